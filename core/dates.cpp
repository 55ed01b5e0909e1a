#include "core/dates.h"

#include "platform/base/format.h"

namespace core {

namespace {

QString text(QDate d)
{
    return d.toString(QStringLiteral("yyyy/MM/dd"));
}

// The closing date of a month for closing day c.
QDate closingDate(int year, int month, int c)
{
    const QDate first(year, month, 1);
    const int n = first.daysInMonth();
    return QDate(year, month, (c >= 1 && c < 31 && c <= n) ? c : n);
}

} // namespace

std::optional<QDate> dateOf(const db::Value &v)
{
    switch (v.kind()) {
    case db::Value::Kind::Null:
        return std::nullopt;
    case db::Value::Kind::Date:
    case db::Value::Kind::DateTime: {
        const QDate d = v.toDate();
        return d.isValid() ? std::optional(d) : std::nullopt;
    }
    case db::Value::Kind::Text: {
        const QString t = v.toString().trimmed();
        if (t.isEmpty())
            return std::nullopt;
        return base::parseDate(t);
    }
    default:
        return std::nullopt;
    }
}

void Get請求期間(const db::Value &date, int &締日, QString &from, QString &to)
{
    const std::optional<QDate> day = dateOf(date);
    if (!day)
        return;
    // The neighbouring months' closing dates come from the closing day as
    // given, before it is lowered for this month.
    const int c = 締日;
    const QDate thisMonth = closingDate(day->year(), day->month(), c);
    QDate end, previous;
    if (*day <= thisMonth) {
        end = thisMonth;
        const QDate before = day->addMonths(-1);
        previous = closingDate(before.year(), before.month(), c);
    } else {
        const QDate after = QDate(day->year(), day->month(), 1).addMonths(1);
        end = closingDate(after.year(), after.month(), c);
        previous = thisMonth;
    }
    from = text(previous.addDays(1));
    to = text(end);
    const int n = day->daysInMonth();
    if (c != 0 && c != 31 && c >= n)
        締日 = n;
}

db::Value AddDate(const db::Value &date, const QString &interval, int number)
{
    const std::optional<QDate> day = dateOf(date);
    if (!day)
        return date;
    // QDate::addMonths keeps the day or takes the last day of a shorter month.
    if (interval == u"m")
        return db::Value(day->addMonths(number));
    if (interval == u"d")
        return db::Value(day->addDays(number));
    return date;
}

QDate 月初日(QDate today) { return QDate(today.year(), today.month(), 1); }

QDate 月末日(QDate today) { return QDate(today.year(), today.month(), today.daysInMonth()); }

std::pair<QDate, QDate> 請求期間(QDate day, int 締日)
{
    if (!day.isValid())
        return {};
    QString from, to;
    Get請求期間(db::Value(day), 締日, from, to);
    return {QDate::fromString(from, u"yyyy/MM/dd"), QDate::fromString(to, u"yyyy/MM/dd")};
}

std::pair<QDate, QDate> Step請求期間(QDate start, QDate end, int closingDay, int months)
{
    return 請求期間(months < 0 ? start.addDays(-1) : end.addDays(1), closingDay);
}

QString Get月初日(QDate today)
{
    return text(QDate(today.year(), today.month(), 1));
}

QString Get月末日(QDate today)
{
    return text(QDate(today.year(), today.month(), Get月日数(text(today))));
}

qint16 Get月日数(const QString &dateText)
{
    if (dateText.isEmpty())
        return 0;
    int year = 0;
    int month = 0;
    if (const std::optional<QDate> d = base::parseDate(dateText.trimmed())) {
        year = d->year();
        month = d->month();
    } else if (dateText.size() == 10) {
        // Not a readable date but of the long form's length (say
        // 2007/02/30): the year and the month by that form's positions.
        year = dateText.mid(0, 4).toInt();
        month = dateText.mid(5, 2).toInt();
    } else {
        // Not a readable date (say 07/02/30): the fields by position.
        year = dateText.mid(0, 2).toInt();
        month = dateText.mid(3, 2).toInt();
        year += year < 30 ? 2000 : 1900;
    }
    switch (month) {
    case 1: case 3: case 5: case 7: case 8: case 10: case 12:
        return 31;
    case 2: {
        const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
        return leap ? 29 : 28;
    }
    default:
        return 30;
    }
}

} // namespace core
