/*
 * Reads dates, months, numbers and money back from typed and displayed text. Tables with fixed
 * results stand beside round trips, which write a value with the formatting functions and read it
 * again, so a format that the parsers do not follow shows up here. The parsers return an optional,
 * and an empty one means the text was refused as a whole.
 */
#include "platform/base/format.h"

#include "tests/support/printers.h"

#include <gtest/gtest.h>

using namespace base;

namespace {

TEST(ParseDate, ClerkAndDisplayTexts)
{
    // Era years are added to the year before the era's first: R06 is 2018 + 6, M01 is 1867 + 1,
    // and 元 stands for 1. Full-width digits, letters and slashes are read like their ASCII forms,
    // and a valid time after the date is dropped.
    const struct { const char16_t *text; QDate expected; } cases[] = {
        {u"2024/04/01", QDate(2024, 4, 1)},
        {u"2024-04-01", QDate(2024, 4, 1)},
        {u"2024.4.1", QDate(2024, 4, 1)},
        {u"24/4/1", QDate(2024, 4, 1)},
        {u"20240401", QDate(2024, 4, 1)},
        {u"2024年4月1日", QDate(2024, 4, 1)},
        {u"2024年 04月 01日", QDate(2024, 4, 1)},
        {u"２０２４／０４／０１", QDate(2024, 4, 1)},
        {u" 2024/04/01 ", QDate(2024, 4, 1)},
        {u"2024/04/01 13:05:09", QDate(2024, 4, 1)},
        {u"2024-04-01T13:05:09", QDate(2024, 4, 1)},
        {u"R06.04.01", QDate(2024, 4, 1)},
        {u"R6/4/1", QDate(2024, 4, 1)},
        {u"r6/4/1", QDate(2024, 4, 1)},
        {u"R 06/04/01", QDate(2024, 4, 1)},
        {u"Ｒ０６／０４／０１", QDate(2024, 4, 1)},
        {u"R060401", QDate(2024, 4, 1)},
        {u"令和6年4月1日", QDate(2024, 4, 1)},
        {u"令和 6年 4月 1日", QDate(2024, 4, 1)},
        {u"令和 06年04月01日", QDate(2024, 4, 1)},
        {u"令和06年04月01日", QDate(2024, 4, 1)},
        {u"令和元年5月1日", QDate(2019, 5, 1)},
        {u"平成19年07月10日", QDate(2007, 7, 10)},
        {u"H31/04/30", QDate(2019, 4, 30)},
        {u"H01/01/08", QDate(1989, 1, 8)},
        {u"S64/01/07", QDate(1989, 1, 7)},
        {u"M01/01/01", QDate(1868, 1, 1)},
        {u"T01/07/30", QDate(1912, 7, 30)},
        {u"2024/02/29", QDate(2024, 2, 29)},
        // Two-digit years: 00–29 → 2000–2029, 30–99 → 1930–1999.
        {u"00/01/01", QDate(2000, 1, 1)},
        {u"29/12/31", QDate(2029, 12, 31)},
        {u"30/01/01", QDate(1930, 1, 1)},
        {u"99/12/31", QDate(1999, 12, 31)},
        {u"07/07/10", QDate(2007, 7, 10)},
    };
    for (const auto &c : cases) {
        const auto d = parseDate(c.text);
        // Stops the case before an empty optional would be dereferenced below.
        ASSERT_TRUE(d) << QString::fromUtf16(c.text).toStdString();
        EXPECT_EQ(*d, c.expected) << QString::fromUtf16(c.text).toStdString();
    }
}

TEST(ParseDate, RefusesInvalidDates)
{
    // Era dates must fall inside their era: H01/01/07 is one day early, S64/01/08 one day late,
    // and R01/04/30 still belongs to Heisei. A date followed by an impossible time or stray
    // characters is refused, not cut down to its date.
    for (const char16_t *text : {u"", u"　", u"2023/02/29", u"2024/13/01", u"2024/04/31", u"2024/4-1",
                                 u"H01/01/07", u"S64/01/08", u"H31/05/01", u"R01/04/30", u"令和0年5月1日",
                                 u"X06/04/01", u"04/01", u"2024/04", u"abc", u"2024/04/01 25:00",
                                 u"2024/04/01 x", u"202404011", u"1867/12/31x"})
        EXPECT_FALSE(parseDate(text)) << QString::fromUtf16(text).toStdString();
}

TEST(ParseDate, RoundTripsEveryFullDateFormat)
{
    // Last and first days of eras stand side by side here, such as 1989-01-07 and 1989-01-08,
    // because an era limit that is off by one day would change the written year or make the
    // reading fail.
    const QDate dates[] = {QDate(1868, 1, 1),  QDate(1912, 7, 29), QDate(1912, 7, 30), QDate(1926, 12, 25),
                           QDate(1930, 1, 1),  QDate(1989, 1, 7),  QDate(1989, 1, 8),  QDate(1999, 12, 31),
                           QDate(2000, 2, 29), QDate(2019, 4, 30), QDate(2019, 5, 1),  QDate(2029, 12, 31),
                           QDate(2024, 4, 1)};
    const char16_t *westernShort = u"yy/mm/dd"; // holds only 1930–2029
    for (const char16_t *format : {u"yyyy/mm/dd", u"yyyy年mm月dd日", u"yyyymmdd", u"ggg ee年mm月dd日",
                                   u"gggee年mm月dd日", u"ggg ee年 mm月 dd日", u"g ee/mm/dd", u"gee/mm/dd",
                                   u"ge.m.d", u"gg ee/mm/dd", u"ggg e年 m月 d日", u"yyyy/mm/dd hh:nn:ss",
                                   westernShort}) {
        for (const QDate &d : dates) {
            // Two digits cannot tell centuries apart: 1868 would be written "68" and come back as
            // 1968. The pointers are compared, which works because the list holds westernShort
            // itself.
            if (format == westernShort && (d.year() < 1930 || d.year() > 2029))
                continue;
            const QString text = formatDate(d, format);
            const auto back = parseDate(text);
            ASSERT_TRUE(back) << text.toStdString();
            EXPECT_EQ(*back, d) << text.toStdString();
        }
    }
}

TEST(ParseDateTime, DateAndTime)
{
    EXPECT_EQ(parseDateTime(u"2024/04/01 13:05:09"), QDateTime(QDate(2024, 4, 1), QTime(13, 5, 9)));
    // Missing seconds count as zero, and so does a missing time in the next check.
    EXPECT_EQ(parseDateTime(u"2024-04-01 13:05"), QDateTime(QDate(2024, 4, 1), QTime(13, 5)));
    EXPECT_EQ(parseDateTime(u"R06/04/01"), QDateTime(QDate(2024, 4, 1), QTime(0, 0)));
    // Hours end at 23; 24:00:00 is refused and not taken for the next midnight.
    EXPECT_FALSE(parseDateTime(u"2024/04/01 24:00:00"));
}

TEST(ParseMonth, MonthTexts)
{
    // The result is the first day of the month, whatever era that day belongs to. An era month is
    // valid when the era covers some part of it.
    const struct { const char16_t *text; QDate expected; } cases[] = {
        {u"2019/04", QDate(2019, 4, 1)},
        {u"19/04", QDate(2019, 4, 1)},
        {u"201904", QDate(2019, 4, 1)},
        {u"2019年 04月", QDate(2019, 4, 1)},
        {u"H31/04", QDate(2019, 4, 1)},
        {u"R01/05", QDate(2019, 5, 1)},
        {u"平成31年04月", QDate(2019, 4, 1)},
        {u"令和 06年 04月", QDate(2024, 4, 1)},
        {u"H01/01", QDate(1989, 1, 1)},   // Heisei began on the 8th
    };
    for (const auto &c : cases) {
        const auto d = parseMonth(c.text);
        ASSERT_TRUE(d) << QString::fromUtf16(c.text).toStdString();
        EXPECT_EQ(*d, c.expected) << QString::fromUtf16(c.text).toStdString();
    }
    // Heisei has no day in May 2019 and Reiwa none in April 2019, so both texts are refused. A
    // full date is no month either.
    for (const char16_t *text : {u"H31/05", u"R01/04", u"2019/13", u"", u"2019/04/01"})
        EXPECT_FALSE(parseMonth(text)) << QString::fromUtf16(text).toStdString();
}

TEST(ParseMonth, RoundTripsEveryMonthFormat)
{
    // First days of months at and around the era changes.
    const QDate months[] = {QDate(1868, 1, 1), QDate(1912, 7, 1),  QDate(1912, 8, 1), QDate(1926, 12, 1),
                            QDate(1930, 1, 1), QDate(1989, 1, 1),  QDate(1989, 2, 1), QDate(2019, 4, 1),
                            QDate(2019, 5, 1), QDate(2029, 12, 1), QDate(2099, 12, 1)};
    for (const char16_t *format : {u"yyyy/mm", u"yyyy年mm月", u"yyyy年 mm月", u"gee/mm", u"gee年mm月",
                                   u"ggg ee年mm月", u"ggg ee年 mm月", u"gggee年mm月", u"yy/mm"}) {
        for (const QDate &m : months) {
            // QStringView compares the characters; two equal literals need not share one address.
            // The year 2099 would be written "99" and read as 1999.
            if (QStringView(format) == u"yy/mm" && (m.year() < 1930 || m.year() > 2029))
                continue;
            const QString text = formatDate(m, format);
            const auto back = parseMonth(text);
            ASSERT_TRUE(back) << text.toStdString();
            EXPECT_EQ(*back, m) << text.toStdString();
        }
    }
}

TEST(ParseNumber, DisplayTextsBack)
{
    // The minus in "−3" is the mathematical sign U+2212, not the ASCII hyphen, and it has to count
    // as a minus too.
    const struct { const char16_t *text; double value; } cases[] = {
        {u"1,234", 1234},
        {u"-1,234.5", -1234.5},
        {u"¥1,000", 1000},
        {u"１，２３４", 1234},
        {u"  12 ", 12},
        {u".50", 0.5},
        {u"−3", -3},
        {u"0.1", 0.1},
        {u"1,234,567.89", 1234567.89},
    };
    for (const auto &c : cases) {
        const auto v = parseNumber(c.text);
        ASSERT_TRUE(v) << QString::fromUtf16(c.text).toStdString();
        EXPECT_EQ(*v, c.value) << QString::fromUtf16(c.text).toStdString();
    }
    // A comma with nothing after it and a gap between digits make the text no number. Brackets are
    // not read as a minus, although a format's negative section can write them.
    for (const char16_t *text : {u"", u"　", u"-", u"1 2", u"1,2,", u"12a", u"(1,234)"})
        EXPECT_FALSE(parseNumber(text)) << QString::fromUtf16(text).toStdString();
}

TEST(ParseNumber, RoundTripsDisplayFormats)
{
    for (double v : {0.0, 1.0, -1.0, 1234.5, -1234567.25, 0.5, 999999999.99}) {
        for (const char16_t *format : {u"#,##0.00", u"standard", u"##,###,###.##", u"0.00", u"###.00"}) {
            const QString text = formatNumber(v, format);
            if (text.isEmpty() && v == 0)
                continue; // "##,###,###.##" shows 0 as nothing, which reads as empty
            // An empty optional is unequal to a number, so a refused text fails this check as
            // well.
            EXPECT_EQ(parseNumber(text), v) << text.toStdString();
        }
    }
    // Formats without decimals get whole numbers, since 0.5 would be written as 1. Currency puts
    // the yen sign after the minus, "-¥1,234", and the parser has to accept that order.
    for (double v : {1.0, -1234.0, 1234567.0}) {
        for (const char16_t *format : {u"#,###", u"#,##0", u"##,###,###,##0", u"0", u"Currency"})
            EXPECT_EQ(parseNumber(formatNumber(v, format)), v) << QString::fromUtf16(format).toStdString();
    }
    // These units are -1234.5678; with four decimals none of them is lost on the way through the
    // text.
    const Currency price = Currency::fromUnits(-12345678);
    EXPECT_EQ(parseCurrency(formatCurrency(price, u"#,##0.0000")), price);
    EXPECT_EQ(parseCurrency(u"12.7500"), Currency::fromUnits(127500));
    EXPECT_FALSE(parseCurrency(u"　"));
}

} // namespace
