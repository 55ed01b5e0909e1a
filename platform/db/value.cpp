/*
 * Holds one database value of a known kind and converts it to the type the caller asks for. Whole
 * numbers, Bool and the units of a Currency share m_int, while doubles, texts and dates have
 * fields of their own, so m_kind must be looked at before a field is read. The numeric conversions
 * report failure through an optional ok flag and return zero. Below them stand the writers and
 * parsers of the stored date text, which the date conversions here use too.
 */
#include "platform/db/value.h"

#include <cmath>

namespace db {

// An invalid date leaves the kind at its default. A valid one is held as midnight of that day, so
// Date and DateTime can be compared through one field.
Value::Value(const QDate &v)
{
    if (v.isValid()) {
        m_kind = Kind::Date;
        m_dateTime = QDateTime(v, QTime(0, 0));
    }
}

Value::Value(const QDateTime &v)
{
    if (v.isValid()) {
        m_kind = Kind::DateTime;
        m_dateTime = v;
    }
}

bool Value::isNumeric() const
{
    switch (m_kind) {
    case Kind::Int16: case Kind::Int32: case Kind::Int64: case Kind::Double:
    case Kind::Currency: case Kind::Bool:
        return true;
    default:
        return false;
    }
}

QString Value::toString() const
{
    switch (m_kind) {
    case Kind::Null: return {};
    case Kind::Text: return m_text;
    case Kind::Int16: case Kind::Int32: case Kind::Int64: return QString::number(m_int);
    // Fifteen significant digits hide the binary remainder: 0.1 + 0.2 prints as 0.3.
    case Kind::Double: return QString::number(m_double, 'g', 15);
    case Kind::Currency: return Currency::fromUnits(m_int).toString();
    case Kind::Bool: return m_int ? QStringLiteral("True") : QStringLiteral("False");
    case Kind::Date: return m_dateTime.date().toString(QStringLiteral("yyyy/MM/dd"));
    case Kind::DateTime:
        // A time of exactly midnight is left out, so such a DateTime reads the same as a Date.
        if (m_dateTime.time() == QTime(0, 0))
            return m_dateTime.date().toString(QStringLiteral("yyyy/MM/dd"));
        return m_dateTime.toString(QStringLiteral("yyyy/MM/dd HH:mm:ss"));
    }
    return {};
}

qint64 Value::toLongLong(bool *ok) const
{
    bool good = true;
    qint64 r = 0;
    switch (m_kind) {
    case Kind::Null: good = false; break;
    case Kind::Text: {
        const QString t = m_text.trimmed();
        // Read as a whole number first, so long numbers stay exact: through a double,
        // 9007199254740993 would become 9007199254740992. Only then are forms such as "2.5" or
        // "1e3" tried, with ties to even: 2.5 gives 2, 3.5 gives 4.
        r = t.toLongLong(&good);
        if (!good) {
            const double d = t.toDouble(&good);
            if (good && std::isfinite(d) && std::fabs(d) < 9.2e18)
                r = qint64(std::nearbyint(d));
            else
                good = false;
        }
        break;
    }
    case Kind::Int16: case Kind::Int32: case Kind::Int64: case Kind::Bool: r = m_int; break;
    case Kind::Double:
        // The limit lies just under 2^63 (about 9.223e18), from where the cast to qint64 would be
        // undefined.
        if (std::isfinite(m_double) && std::fabs(m_double) < 9.2e18)
            r = qint64(std::nearbyint(m_double)); // ties to even, as the engine converts
        else
            good = false;
        break;
    case Kind::Currency: r = Currency::fromUnits(m_int).roundedYen(); break;
    case Kind::Date: case Kind::DateTime: good = false; break;
    }
    if (ok) *ok = good;
    return good ? r : 0;
}

int Value::toInt(bool *ok) const
{
    bool good = false;
    const qint64 v = toLongLong(&good);
    // Out of range is a failure, not a cut: 3000000000 gives 0 with ok false.
    if (good && (v < INT_MIN || v > INT_MAX))
        good = false;
    if (ok) *ok = good;
    return good ? int(v) : 0;
}

double Value::toDouble(bool *ok) const
{
    bool good = true;
    double r = 0;
    switch (m_kind) {
    case Kind::Null: good = false; break;
    case Kind::Text: r = m_text.trimmed().toDouble(&good); break;
    case Kind::Int16: case Kind::Int32: case Kind::Int64: case Kind::Bool: r = double(m_int); break;
    case Kind::Double: r = m_double; break;
    case Kind::Currency: r = Currency::fromUnits(m_int).toDouble(); break;
    case Kind::Date: case Kind::DateTime: good = false; break;
    }
    if (ok) *ok = good;
    return good ? r : 0;
}

Currency Value::toCurrency(bool *ok) const
{
    bool good = true;
    Currency r;
    switch (m_kind) {
    case Kind::Null: good = false; break;
    case Kind::Text: {
        const auto c = Currency::fromString(m_text.trimmed());
        good = c.has_value();
        if (good) r = *c;
        break;
    }
    case Kind::Int16: case Kind::Int32: case Kind::Int64: case Kind::Bool:
        // Tested in whole yen before the conversion, so a number outside the range of Currency
        // fails with ok false and a zero amount.
        good = m_int >= Currency::min().toYen() && m_int <= Currency::max().toYen();
        if (good) r = Currency::fromYen(m_int);
        break;
    case Kind::Double: {
        const auto c = Currency::tryFromDouble(m_double);
        good = c.has_value();
        if (good) r = *c;
        break;
    }
    case Kind::Currency: r = Currency::fromUnits(m_int); break;
    case Kind::Date: case Kind::DateTime: good = false; break;
    }
    if (ok) *ok = good;
    return good ? r : Currency();
}

bool Value::toBool() const
{
    switch (m_kind) {
    case Kind::Null: return false;
    case Kind::Text: {
        // Text is true when it says "true" in any letter case or はい, or is a number other than
        // zero: "-1" is true, while "0", "no" and "False" are not.
        const QString t = m_text.trimmed();
        if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 || t == QLatin1String("はい"))
            return true;
        bool ok = false;
        const double d = t.toDouble(&ok);
        return ok && d != 0;
    }
    case Kind::Double: return m_double != 0;
    case Kind::Date: case Kind::DateTime: return true;
    // For Currency m_int is in units, so a fraction of a yen is true as well.
    default: return m_int != 0;
    }
}

QDate Value::toDate() const
{
    if (m_kind == Kind::Date || m_kind == Kind::DateTime)
        return m_dateTime.date();
    if (m_kind == Kind::Text) {
        if (auto dt = parseStorageDateTime(m_text))
            return dt->date();
        // The form toString() writes for a Date, so a date turned into text reads back.
        const QDate d = QDate::fromString(m_text.trimmed(), QStringLiteral("yyyy/MM/dd"));
        if (d.isValid())
            return d;
    }
    return {};
}

QDateTime Value::toDateTime() const
{
    if (m_kind == Kind::Date || m_kind == Kind::DateTime)
        return m_dateTime;
    if (m_kind == Kind::Text) {
        if (auto dt = parseStorageDateTime(m_text))
            return *dt;
        const QDate d = toDate();
        if (d.isValid())
            return QDateTime(d, QTime(0, 0));
    }
    return {};
}

bool Value::operator==(const Value &o) const
{
    // The order of these tests matters: the kinds that need a comparison of their own are dealt
    // with before m_int is compared. Null equals Null, unlike in SQL, and text equals only text,
    // so "1" differs from 1.
    if (isNull() || o.isNull())
        return isNull() && o.isNull();
    if (m_kind == Kind::Text || o.m_kind == Kind::Text)
        return m_kind == o.m_kind && m_text == o.m_text;
    if ((m_kind == Kind::Date || m_kind == Kind::DateTime) || (o.m_kind == Kind::Date || o.m_kind == Kind::DateTime))
        return (o.m_kind == Kind::Date || o.m_kind == Kind::DateTime)
               && (m_kind == Kind::Date || m_kind == Kind::DateTime) && m_dateTime == o.m_dateTime;
    // m_int of a Currency counts units, so both sides are brought to Currency first; the Int32 5
    // then equals an amount of 5 yen.
    if (m_kind == Kind::Currency || o.m_kind == Kind::Currency)
        return toCurrency() == o.toCurrency();
    if (m_kind == Kind::Double || o.m_kind == Kind::Double)
        return toDouble() == o.toDouble();
    return m_int == o.m_int;
}

QVariant Value::toVariant() const
{
    switch (m_kind) {
    case Kind::Null: return {};
    case Kind::Text: return m_text;
    case Kind::Int16: case Kind::Int32: return int(m_int);
    case Kind::Int64: return m_int;
    case Kind::Double: return m_double;
    case Kind::Currency: return QVariant::fromValue(Currency::fromUnits(m_int));
    case Kind::Bool: return bool(m_int);
    case Kind::Date: return m_dateTime.date();
    case Kind::DateTime: return m_dateTime;
    }
    return {};
}

Value Value::fromVariant(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return {};
    // Asked before the switch: Currency has no constant of its own there, and the default branch
    // would turn it into text.
    if (v.metaType() == QMetaType::fromType<Currency>())
        return Value(v.value<Currency>());
    switch (v.typeId()) {
    case QMetaType::QString: return Value(v.toString());
    // A UShort fits an int; a UInt may not (4000000000), so it goes the 64-bit way.
    case QMetaType::Int: case QMetaType::Short: case QMetaType::UShort: return Value(v.toInt());
    case QMetaType::LongLong: case QMetaType::UInt: case QMetaType::Long: return Value(v.toLongLong());
    case QMetaType::Double: case QMetaType::Float: return Value(v.toDouble());
    case QMetaType::Bool: return Value(v.toBool());
    case QMetaType::QDate: return Value(v.toDate());
    case QMetaType::QDateTime: return Value(v.toDateTime());
    default: return Value(v.toString());
    }
}

QString Value::debugString() const
{
    // Indexed by the number of the kind, so the names must stay in the order of Value::Kind.
    static const char *names[] = {"Null", "Text", "Int16", "Int32", "Int64", "Double", "Currency", "Bool", "Date", "DateTime"};
    if (isNull())
        return QStringLiteral("Null");
    return QString::fromLatin1(names[int(m_kind)]) + QLatin1Char('(') + toString() + QLatin1Char(')');
}

namespace {

// "yyyy-MM-dd HH:mm:ss" without the locale machinery of QDate::toString,
// which a list of many rows pays for on every one, nor a formatted print;
// years beyond four digits or before 1 take that way.
QString formatStorage(const QDate &d, const QTime &t)
{
    int year = 0, month = 0, day = 0;
    d.getDate(&year, &month, &day);  // one calendar reckoning, not three
    // The empty result is the signal on which both callers turn to Qt's own formatting.
    if (!d.isValid() || year < 1 || year > 9999 || !t.isValid())
        return {};
    char16_t text[19];
    // Fills from the right and pads with zeros: put(5, 3, 2) sets text[6] to '3', then text[5] to
    // '0'.
    const auto put = [&](int at, int value, int width) {
        for (int i = at + width - 1; i >= at; --i, value /= 10)
            text[i] = char16_t(u'0' + value % 10);
    };
    put(0, year, 4);
    text[4] = u'-';
    put(5, month, 2);
    text[7] = u'-';
    put(8, day, 2);
    text[10] = u' ';
    put(11, t.hour(), 2);
    text[13] = u':';
    put(14, t.minute(), 2);
    text[16] = u':';
    put(17, t.second(), 2);
    return QString(reinterpret_cast<const QChar *>(text), 19);
}

} // namespace

QString storageDateTime(const QDateTime &dt)
{
    if (dt.isValid()) {
        const QString fast = formatStorage(dt.date(), dt.time());
        if (!fast.isEmpty())
            return fast;
    }
    return dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QString storageDate(const QDate &d)
{
    const QString fast = formatStorage(d, QTime(0, 0));
    if (!fast.isEmpty())
        return fast;
    return d.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00");
}

std::optional<QDateTime> parseStorageDateTime(QStringView text)
{
    // "YYYY-MM-DD HH:MM:SS" or "YYYY-MM-DD"
    if (text.size() != 19 && text.size() != 10)
        return std::nullopt;
    // The length is 10 or 19 by now, so these fixed positions exist.
    if (text[4] != u'-' || text[7] != u'-')
        return std::nullopt;
    const QDate d(text.mid(0, 4).toInt(), text.mid(5, 2).toInt(), text.mid(8, 2).toInt());
    // QDate refuses days the calendar lacks, such as 2023-02-30.
    if (!d.isValid())
        return std::nullopt;
    if (text.size() == 10)
        return QDateTime(d, QTime(0, 0));
    if (text[10] != u' ' || text[13] != u':' || text[16] != u':')
        return std::nullopt;
    const QTime t(text.mid(11, 2).toInt(), text.mid(14, 2).toInt(), text.mid(17, 2).toInt());
    if (!t.isValid())
        return std::nullopt;
    return QDateTime(d, t);
}

// Reads the same two forms straight from UTF-8 bytes, without building a QString or a QDateTime.
// Anything but ASCII digits in a number's place gives nullopt.
std::optional<StoredMoment> parseUsualStorageDateTime(QByteArrayView t)
{
    if (t.size() != 19 && t.size() != 10)
        return std::nullopt;
    const auto digits = [&](qsizetype at, qsizetype n, int &out) {
        out = 0;
        for (qsizetype i = at; i < at + n; ++i) {
            if (t[i] < '0' || t[i] > '9')
                return false;
            out = out * 10 + (t[i] - '0');
        }
        return true;
    };
    int y, m, d;
    // The || stops at the first mismatch, so y, m and d are read below only after digits() has
    // filled all three.
    if (t[4] != '-' || t[7] != '-' || !digits(0, 4, y) || !digits(5, 2, m) || !digits(8, 2, d))
        return std::nullopt;
    const QDate date(y, m, d);
    if (!date.isValid())
        return std::nullopt;
    if (t.size() == 10)
        return StoredMoment{date, QTime(0, 0)};
    int h, min, s;
    if (t[10] != ' ' || t[13] != ':' || t[16] != ':' || !digits(11, 2, h) || !digits(14, 2, min) || !digits(17, 2, s))
        return std::nullopt;
    const QTime time(h, min, s);
    if (!time.isValid())
        return std::nullopt;
    return StoredMoment{date, time};
}

} // namespace db
