// Parsing of display texts back into dates and numbers (declared in format.h).

#include "platform/base/format.h"

#include "platform/base/decimal_p.h"

#include <QRegularExpression>

#include <charconv>
#include <string>

namespace base {

namespace {

// An era by its letter, name or abbreviation.
constexpr QStringView kEraDesignator = u"([A-Za-z]|明治|大正|昭和|平成|令和|明|大|昭|平|令)";

// Years 00 to 29 fall in the 2000s and 30 to 99 in the 1900s: 29 gives 2029, 30 gives 1930.
int widenYear(int twoDigits)
{
    return twoDigits < 30 ? 2000 + twoDigits : 1900 + twoDigits;
}

// The number of digits decides, not the value: "5" becomes 2005, while "0005" stays the year 5.
int westernYear(const QString &digits)
{
    const int y = digits.toInt();
    return digits.size() <= 2 ? widenYear(y) : y;
}

// 元 stands for year 1. Other text that is no number gives 0, which the callers refuse with y < 1.
int eraYearValue(const QString &text)
{
    return text == u"元" ? 1 : text.toInt();
}

// The date of an era year, refused when the day is not in that era.
std::optional<QDate> eraDate(const QString &designator, const QString &year, int month, int day)
{
    const auto era = eraByDesignator(designator);
    const int y = eraYearValue(year);
    if (!era || y < 1)
        return std::nullopt;
    const QDate date(era->westernYear(y), month, day);
    // The era is looked up again from the finished date: 平成31年5月1日 gives 2019-05-01, which lies in
    // 令和, so the text is refused.
    const auto actual = eraOf(date);
    if (!date.isValid() || !actual || !(*actual == *era))
        return std::nullopt;
    return date;
}

// QDate checks the calendar, so 2023-02-30 comes back empty instead of moving into March.
std::optional<QDate> westernDate(int year, int month, int day)
{
    const QDate date(year, month, day);
    if (!date.isValid())
        return std::nullopt;
    return date;
}

QString prepared(QStringView text)
{
    return detail::foldWidth(text).trimmed();
}

// Tries the era forms first, then the western ones. Each pattern is anchored at both ends, so text
// left over before or after the date makes it fail.
std::optional<QDate> parseDateOnly(const QString &s)
{
    // One set per thread: matching a shared QRegularExpression from several
    // threads is not safe.
    thread_local const QRegularExpression eraSeparated(
        QStringLiteral("^%1\\s*(\\d{1,2}|元)\\s*([/.\\-])\\s*(\\d{1,2})\\s*\\3\\s*(\\d{1,2})$").arg(kEraDesignator));
    thread_local const QRegularExpression eraKanji(
        QStringLiteral("^%1\\s*(\\d{1,2}|元)\\s*年\\s*(\\d{1,2})\\s*月\\s*(\\d{1,2})\\s*日?$").arg(kEraDesignator));
    // One letter and six digits: R060501 is era year 6, month 5, day 1.
    thread_local const QRegularExpression eraCompact(QStringLiteral("^([A-Za-z])(\\d{2})(\\d{2})(\\d{2})$"));
    // \2 repeats the separator found first, so 2024/5/1 matches and 2024/5-1 does not.
    thread_local const QRegularExpression separated(
        QStringLiteral("^(\\d{4}|\\d{1,2})\\s*([/.\\-])\\s*(\\d{1,2})\\s*\\2\\s*(\\d{1,2})$"));
    thread_local const QRegularExpression kanji(
        QStringLiteral("^(\\d{4}|\\d{1,2})\\s*年\\s*(\\d{1,2})\\s*月\\s*(\\d{1,2})\\s*日?$"));
    thread_local const QRegularExpression compact(QStringLiteral("^(\\d{4})(\\d{2})(\\d{2})$"));

    QRegularExpressionMatch m;
    if ((m = eraSeparated.match(s)).hasMatch())
        return eraDate(m.captured(1), m.captured(2), m.captured(4).toInt(), m.captured(5).toInt());
    if ((m = eraKanji.match(s)).hasMatch() || (m = eraCompact.match(s)).hasMatch())
        return eraDate(m.captured(1), m.captured(2), m.captured(3).toInt(), m.captured(4).toInt());
    if ((m = separated.match(s)).hasMatch())
        return westernDate(westernYear(m.captured(1)), m.captured(3).toInt(), m.captured(4).toInt());
    if ((m = kanji.match(s)).hasMatch() || (m = compact.match(s)).hasMatch())
        return westernDate(westernYear(m.captured(1)), m.captured(2).toInt(), m.captured(3).toInt());
    return std::nullopt;
}

// valid tells a time that is out of range from one that was not given: both callers refuse the
// first and accept the second.
struct DateAndTime
{
    QString date;
    std::optional<QTime> time; // empty: no time given
    bool valid = true;
};

// Splits a trailing time of day ("13:05" or "13:05:09", after a blank or "T").
DateAndTime splitTime(const QString &s)
{
    // A T counts only straight after a digit, and the pattern is tied to the end of the text, so
    // the date part is left for parseDateOnly to judge.
    thread_local const QRegularExpression timePart(
        QStringLiteral("(?:\\s+|(?<=\\d)T)(\\d{1,2}):(\\d{1,2})(?::(\\d{1,2}))?$"));
    const QRegularExpressionMatch m = timePart.match(s);
    if (!m.hasMatch())
        return {s, std::nullopt, true};
    const QTime time(m.captured(1).toInt(), m.captured(2).toInt(),
                     m.hasCaptured(3) ? m.captured(3).toInt() : 0);
    // The match starts at the blank or the T, so neither stays in the date. 25:10 fits the pattern
    // but is no valid QTime, which clears valid.
    return {s.left(m.capturedStart()).trimmed(), time, time.isValid()};
}

} // namespace

// A time after the date is dropped, yet it must be a real one: "2024/5/1 25:00" is refused as a
// whole.
std::optional<QDate> parseDate(QStringView text)
{
    const DateAndTime parts = splitTime(prepared(text));
    if (!parts.valid)
        return std::nullopt;
    return parseDateOnly(parts.date);
}

std::optional<QDateTime> parseDateTime(QStringView text)
{
    const DateAndTime parts = splitTime(prepared(text));
    if (!parts.valid)
        return std::nullopt;
    const auto date = parseDateOnly(parts.date);
    if (!date)
        return std::nullopt;
    return QDateTime(*date, parts.time.value_or(QTime(0, 0)));
}

std::optional<QDate> parseMonth(QStringView text)
{
    thread_local const QRegularExpression eraMonth(
        QStringLiteral("^%1\\s*(\\d{1,2}|元)\\s*(?:[/.\\-]\\s*(\\d{1,2})|年\\s*(\\d{1,2})\\s*月)$").arg(kEraDesignator));
    thread_local const QRegularExpression month(
        QStringLiteral("^(\\d{4}|\\d{1,2})\\s*(?:[/.\\-]\\s*(\\d{1,2})|年\\s*(\\d{1,2})\\s*月)$"));
    thread_local const QRegularExpression compact(QStringLiteral("^(\\d{4})(\\d{2})$"));

    const QString s = prepared(text);
    QRegularExpressionMatch m;
    if ((m = eraMonth.match(s)).hasMatch()) {
        const auto era = eraByDesignator(m.captured(1));
        const int y = eraYearValue(m.captured(2));
        // The month is in group 3 after a separator and in group 4 between 年 and 月.
        const int mon = (m.hasCaptured(3) ? m.captured(3) : m.captured(4)).toInt();
        if (!era || y < 1)
            return std::nullopt;
        const QDate first(era->westernYear(y), mon, 1);
        if (!first.isValid())
            return std::nullopt;
        // A month in which the era changes belongs to both eras. 昭和64年1月 passes by its first day
        // and 平成1年1月 by its last, and both give 1989-01-01.
        const QDate last = first.addMonths(1).addDays(-1);
        const auto a = eraOf(first);
        const auto b = eraOf(last);
        if ((a && *a == *era) || (b && *b == *era))
            return first;
        return std::nullopt;
    }
    int year = 0;
    int mon = 0;
    if ((m = month.match(s)).hasMatch()) {
        year = westernYear(m.captured(1));
        mon = (m.hasCaptured(2) ? m.captured(2) : m.captured(3)).toInt();
    } else if ((m = compact.match(s)).hasMatch()) {
        year = m.captured(1).toInt();
        mon = m.captured(2).toInt();
    } else {
        return std::nullopt;
    }
    const QDate first(year, mon, 1);
    if (!first.isValid())
        return std::nullopt;
    return first;
}

std::optional<double> parseNumber(QStringView text)
{
    const auto decimal = detail::parseDecimal(text);
    if (!decimal)
        return std::nullopt;
    if (decimal->isZero())
        return 0.0;
    // "0.<digits>e<pointPos>", read correctly rounded and locale-free.
    std::string s = decimal->negative ? "-0." : "0.";
    // Digits 125 with pointPos 2 make "0.125e2", which reads as 12.5.
    s += decimal->digits;
    s += "e" + std::to_string(decimal->pointPos);
    double value = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    // A value beyond the range of double sets ec and is refused, not turned into infinity or zero.
    if (ec != std::errc() || end != s.data() + s.size())
        return std::nullopt;
    return value;
}

std::optional<Currency> parseCurrency(QStringView text)
{
    return Currency::fromString(text);
}

} // namespace base
