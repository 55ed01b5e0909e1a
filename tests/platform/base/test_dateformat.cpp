/*
 * Checks how dates and times are written from patterns, in the Western calendar or by Japanese
 * era, and how the era of a date is found. Era patterns depend on the era table: the era in force
 * on the date supplies the name or letter, and its start year the year number. A setting can
 * switch an era pattern to a Western one, so callers state the era form and get whichever the user
 * chose.
 */
#include "platform/base/format.h"

#include "tests/support/printers.h"

#include <gtest/gtest.h>

using namespace base;

namespace {

struct DateCase
{
    QDate date;
    const char16_t *format;
    const char16_t *expected;
};

TEST(FormatDate, WesternAndEraFormats)
{
    const QDate d(2024, 4, 1);
    // One to three g give the letter, the first character or the full name: R, 令, 令和. e is the
    // year in the era and ee pads it to two digits: 2024 - 2019 + 1 = 6, or 06. Pattern letters
    // work in either case, quoted text is copied as it is, and an invalid date gives an empty
    // text.
    const DateCase cases[] = {
        {d, u"yyyy/mm/dd", u"2024/04/01"},
        {d, u"yy/mm/dd", u"24/04/01"},
        {d, u"mm/dd", u"04/01"},
        {d, u"yyyy年mm月dd日", u"2024年04月01日"},
        {d, u"yyyy年 mm月", u"2024年 04月"},
        {d, u"yyyy/mm", u"2024/04"},
        {d, u"yy/mm", u"24/04"},
        {d, u"yyyymmdd", u"20240401"},
        {d, u"YYYY/MM/DD", u"2024/04/01"},
        {d, u"yyyy/m/d", u"2024/4/1"},
        {d, u"ggg ee年mm月dd日", u"令和 06年04月01日"},
        {d, u"gggee年mm月dd日", u"令和06年04月01日"},
        {d, u"ggg ee年 mm月 dd日", u"令和 06年 04月 01日"},
        {d, u"ggg ee年 mm月", u"令和 06年 04月"},
        {d, u"gggee年mm月", u"令和06年04月"},
        {d, u"gee年mm月", u"R06年04月"},
        {d, u"g ee/mm/dd", u"R 06/04/01"},
        {d, u"gee/mm/dd", u"R06/04/01"},
        {d, u"gee/mm", u"R06/04"},
        {d, u"ee/mm/dd", u"06/04/01"},
        {d, u"ggg", u"令和"},
        {d, u"gg", u"令"},
        {d, u"g", u"R"},
        {d, u"ee", u"06"},
        {d, u"e", u"6"},
        {d, u"ggge年", u"令和6年"},
        {d, u"\"d\"dd", u"d01"},
        // Era boundaries: the first year prints 01, never 元年.
        {QDate(1989, 1, 7), u"gee/mm/dd", u"S64/01/07"},
        {QDate(1989, 1, 8), u"gee/mm/dd", u"H01/01/08"},
        {QDate(2019, 4, 30), u"gee/mm/dd", u"H31/04/30"},
        {QDate(2019, 5, 1), u"gee/mm/dd", u"R01/05/01"},
        {QDate(2019, 5, 1), u"ggg ee年mm月dd日", u"令和 01年05月01日"},
        {QDate(1926, 12, 24), u"gee/mm/dd", u"T15/12/24"},
        {QDate(1926, 12, 25), u"gee/mm/dd", u"S01/12/25"},
        {QDate(1912, 7, 29), u"ggg ee", u"明治 45"},
        {QDate(1912, 7, 30), u"ggg ee", u"大正 01"},
        {QDate(1868, 1, 1), u"gee/mm/dd", u"M01/01/01"},
        {QDate(1868, 9, 8), u"gee/mm/dd", u"M01/09/08"},
        {QDate(1867, 12, 31), u"gee/mm/dd", u"1867/12/31"}, // before Meiji: no era
        {QDate(2099, 12, 31), u"gee/mm/dd", u"R81/12/31"},
        {QDate(), u"yyyy/mm/dd", u""},
    };
    for (const DateCase &c : cases) {
        EXPECT_EQ(formatDate(c.date, c.format), QString::fromUtf16(c.expected))
            << c.date.toString(Qt::ISODate).toStdString() << " as " << QString::fromUtf16(c.format).toStdString();
    }
}

TEST(FormatDate, TimesAndTheMinuteM)
{
    const QDateTime t(QDate(2007, 7, 10), QTime(9, 5, 3));
    // mm has two meanings in this one pattern: after yyyy it is the month, 07, and after hh the
    // minute, 05. nn stands for the minute without depending on its neighbours.
    EXPECT_EQ(formatDateTime(t, u"yyyy/mm/dd hh:mm:ss"), u"2007/07/10 09:05:03");
    EXPECT_EQ(formatDateTime(t, u"hh:nn:ss"), u"09:05:03");
    EXPECT_EQ(formatDateTime(t, u"hh:mm:ss"), u"09:05:03");
    EXPECT_EQ(formatDateTime(t, u"h:n:s"), u"9:5:3");
    EXPECT_EQ(formatDateTime(t, u"yyyy/mm/dd"), u"2007/07/10");
    EXPECT_EQ(formatTime(QTime(23, 59, 59), u"hh:nn:ss"), u"23:59:59");
    // A date without a time counts as midnight when the pattern asks for hours.
    EXPECT_EQ(formatDate(QDate(2007, 7, 10), u"yyyy/mm/dd hh:nn:ss"), u"2007/07/10 00:00:00");
    EXPECT_EQ(formatDateTime(QDateTime(), u"yyyy"), u"");
}

TEST(FormatDate, BySetting)
{
    const QDate d(2007, 7, 10);
    // Under 西暦 the era pattern is set aside and yyyy/mm/dd used in its place.
    EXPECT_EQ(formatDateBySetting(d, QStringLiteral("西暦"), u"gee/mm/dd"), u"2007/07/10");
    EXPECT_EQ(formatDateBySetting(d, QStringLiteral("和暦"), u"gee/mm/dd"), u"H19/07/10");
    EXPECT_EQ(formatDateBySetting(d, QStringLiteral("和暦"), u"ggg ee年mm月dd日"), u"平成 19年07月10日");
    // The fourth argument replaces that Western pattern. It is needed when the era pattern shows
    // less than a full date, as the day would otherwise appear under 西暦.
    EXPECT_EQ(formatDateBySetting(d, QStringLiteral("西暦"), u"gee/mm", u"yyyy/mm"), u"2007/07");
}

TEST(Eras, TableAndLookup)
{
    // Stops the test on a wrong size, because first() and last() need a table that is not empty.
    ASSERT_EQ(eras().size(), 5);
    EXPECT_EQ(eras().first().name, u"明治");
    EXPECT_EQ(eras().last().start, QDate(2019, 5, 1));
    // Dates before the first era, like invalid ones, give an empty result, which must be tested
    // before it is dereferenced.
    EXPECT_FALSE(eraOf(QDate(1867, 12, 31)));
    EXPECT_FALSE(eraOf(QDate()));
    EXPECT_EQ(eraOf(QDate(1868, 1, 1))->letter, QLatin1Char('M'));
    // An era's start date already belongs to it, and the day before still to the previous one:
    // January 7, 1989 is S, January 8 is H.
    EXPECT_EQ(eraOf(QDate(1989, 1, 7))->letter, QLatin1Char('S'));
    EXPECT_EQ(eraOf(QDate(1989, 1, 8))->letter, QLatin1Char('H'));
    EXPECT_EQ(eraOf(QDate(2019, 4, 30))->letter, QLatin1Char('H'));
    EXPECT_EQ(eraOf(QDate(2019, 5, 1))->letter, QLatin1Char('R'));
    // The starting year counts as year 1, whatever the month, so 2024 is 2024 - 2019 + 1 = 6.
    EXPECT_EQ(eraOf(QDate(2019, 5, 1))->yearOf(QDate(2024, 4, 1)), 6);
    // An era is found by its letter in either case or by the first character of its name; an
    // unknown letter gives an empty result.
    EXPECT_EQ(eraByDesignator(u"h")->name, u"平成");
    EXPECT_EQ(eraByDesignator(u"昭")->letter, QLatin1Char('S'));
    EXPECT_FALSE(eraByDesignator(u"X"));
}

} // namespace
