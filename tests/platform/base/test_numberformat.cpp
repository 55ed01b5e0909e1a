/*
 * Pins the display rules of the formatting functions with tables of input, format and expected
 * text: doubles, money in ten-thousandths, 64-bit integers, and texts that are first read as a
 * number, a date or a month. Number formats round half away from zero, and a text that cannot be
 * read under its format comes back unchanged. Further cases tell date formats from number formats,
 * count the decimals of a format, and split an amount into a whole part and a fraction text.
 */
#include "platform/base/format.h"

#include "tests/support/printers.h"

#include <gtest/gtest.h>

using namespace base;

namespace {

struct NumberCase
{
    double value;
    const char16_t *format;
    const char16_t *expected;
};

TEST(FormatNumber, FormatsOfTheProgram)
{
    // A # shows a digit where there is one, a 0 fills its place: 0.5 under "###.00" is ".50", and
    // 1200 under "##,###,###.##" loses its bare point. The minus depends on the rounded result, so
    // -0.4 gives "0". Literals between placeholders stay put while digits fill from the right:
    // 1234567 under "000-0000" has 4567 after the dash. A trailing comma divides by a thousand:
    // 1234567 becomes 1234.567 and shows "1,235". An empty negative section falls back to the
    // first one, so -5 under "0;;" is "-5".
    const NumberCase cases[] = {
        // "#,###": zero (and what rounds to zero) shows nothing.
        {0, u"#,###", u""},
        {0.4, u"#,###", u""},
        {-0.4, u"#,###", u""},
        {0.5, u"#,###", u"1"},
        {1234567, u"#,###", u"1,234,567"},
        {-1234567, u"#,###", u"-1,234,567"},
        {999.5, u"#,###", u"1,000"},
        {-2.5, u"#,###", u"-3"},
        // "#,##0" and the long forms.
        {0, u"#,##0", u"0"},
        {-0.4, u"#,##0", u"0"},
        {12, u"#,##0", u"12"},
        {-1234, u"#,##0", u"-1,234"},
        {1234567890123, u"##,###,###,##0", u"1,234,567,890,123"},
        {0, u"###,###,###,##0", u"0"},
        {-5, u"#,###,###,###,##0", u"-5"},
        {0, u"##,###,###,###", u""},
        {100200300, u"###,###,###,###", u"100,200,300"},
        // Decimals.
        {1234.5, u"#,##0.00", u"1,234.50"},
        {-0.005, u"#,##0.00", u"-0.01"},
        {-0.004, u"#,##0.00", u"0.00"},
        {2.675, u"0.00", u"2.68"},   // fifteen digits first: 2.675, then half away
        {1.005, u"0.00", u"1.01"},
        {0.125, u"0.00", u"0.13"},
        {12.3456, u"0.00", u"12.35"},
        {0.5, u"###.00", u".50"},
        {0, u"###.00", u".00"},
        {12.5, u"###.00", u"12.50"},
        {1234.5, u"standard", u"1,234.50"},
        {1234.5, u"Standard", u"1,234.50"},
        {0, u"Standard", u"0.00"},
        {-1234567.891, u"Standard", u"-1,234,567.89"},
        {1200, u"##,###,###.##", u"1,200"},
        {1200.5, u"##,###,###.##", u"1,200.5"},
        {1200.256, u"##,###,###.##", u"1,200.26"},
        {0, u"##,###,###.##", u""},
        {1200, u"##,###,###.00", u"1,200.00"},
        {1200, u"##,###,###", u"1,200"},
        {5.5, u".00", u"5.50"},
        // Plain digits.
        {7, u"0", u"7"},
        {7, u"00", u"07"},
        {7, u"000", u"007"},
        {1234, u"00", u"1234"},
        {2.5, u"0", u"3"},
        {-2.5, u"0", u"-3"},
        {45, u"##", u"45"},
        {0, u"##", u""},
        {-99999, u"####0", u"-99999"},
        {0, u"####0", u"0"},
        {9999999, u"#######", u"9999999"},
        {16777215, u"#########", u"16777215"},
        {999999999999999.0, u"#,##0", u"999,999,999,999,999"},
        {1e15, u"#,##0", u"1,000,000,000,000,000"},
        {-1e14, u"#,##0", u"-100,000,000,000,000"},
        {-0.0, u"#,##0", u"0"},
        // Named formats and literals.
        {1234.5, u"Currency", u"¥1,235"},
        {-1234.5, u"Currency", u"-¥1,235"},
        {0.256, u"Percent", u"25.60%"},
        {3.14159, u"Fixed", u"3.14"},
        {1234.5, u"", u"1234.5"},
        {0.1 + 0.2, u"General Number", u"0.3"},
        {1234, u"#,##0円", u"1,234円"},
        {1234, u"\"計\"#,##0", u"計1,234"},
        {1234567, u"000-0000", u"123-4567"},
        // Sections.
        {-5, u"#,##0;(#,##0)", u"(5)"},
        {5, u"#,##0;(#,##0)", u"5"},
        {0, u"#,##0;-#,##0;\"ゼロ\"", u"ゼロ"},
        {-5, u"0;;", u"-5"},
        // Thousands scaling.
        {1234567, u"#,##0,", u"1,235"},
    };
    for (const NumberCase &c : cases) {
        EXPECT_EQ(formatNumber(c.value, c.format), QString::fromUtf16(c.expected))
            << c.value << " as " << QString::fromUtf16(c.format).toStdString();
    }
}

TEST(FormatNumber, CurrencyAndIntegersAreExact)
{
    // 1.005 as money is exactly 1.005 and rounds half away from zero.
    EXPECT_EQ(formatCurrency(Currency::fromUnits(10050), u"0.00"), u"1.01");
    EXPECT_EQ(formatCurrency(Currency::fromUnits(-10050), u"0.00"), u"-1.01");
    EXPECT_EQ(formatCurrency(Currency::fromUnits(0), u"#,###"), u"");
    // -4999 units are -0.4999, which rounds to zero and so shows neither digit nor sign; one unit
    // further, -0.5 rounds away from zero to -1.
    EXPECT_EQ(formatCurrency(Currency::fromUnits(-4999), u"#,###"), u"");
    EXPECT_EQ(formatCurrency(Currency::fromUnits(-5000), u"#,###"), u"-1");
    // The largest amount is the top 64-bit value read as ten-thousandths, so four decimals show
    // all its digits. A detour through double would lose the last ones.
    EXPECT_EQ(formatCurrency(Currency::max(), u"#,##0.0000"), u"922,337,203,685,477.5807");
    // The smallest amount ends in 477.5808, so rounding away from zero gives 478.
    EXPECT_EQ(formatCurrency(Currency::min(), u"#,##0"), u"-922,337,203,685,478");
    EXPECT_EQ(formatCurrency(Currency::fromYen(1234567), u"standard"), u"1,234,567.00");
    EXPECT_EQ(formatCurrency(Currency::fromUnits(127500), u""), u"12.75");
    // The smallest 64-bit integer has no positive counterpart, so plain negation cannot supply its
    // digits.
    EXPECT_EQ(formatInteger(std::numeric_limits<qint64>::min(), u"#,##0"), u"-9,223,372,036,854,775,808");
    EXPECT_EQ(formatInteger(0, u"#,###"), u"");
    EXPECT_EQ(formatInteger(0, u"#,##0"), u"0");
    EXPECT_EQ(formatInteger(5, u"000"), u"005");
    // Zeros pad the digits alone; the sign comes on top of the three places.
    EXPECT_EQ(formatInteger(-5, u"000"), u"-005");
}

TEST(FormatText, NumberTextsAreFormattedAsWritten)
{
    EXPECT_EQ(formatText(u"12,345", u"#,###"), u"12,345");
    EXPECT_EQ(formatText(u"12345", u"#,##0"), u"12,345");
    EXPECT_EQ(formatText(u"0", u"#,###"), u"");
    EXPECT_EQ(formatText(u"-0.5", u"0.00"), u"-0.50");
    EXPECT_EQ(formatText(u"　", u"#,###"), u"　") << "a blank is no number";
    EXPECT_EQ(formatText(u"", u"#,###"), u"");
    EXPECT_EQ(formatText(u"abc", u"#,##0"), u"abc");
    // Era years count from one: Reiwa 1 is 2019, so 2024 is R06. The other way, Heisei 31 is 1988
    // + 31 = 2019.
    EXPECT_EQ(formatText(u"2024/04/01", u"gee/mm/dd"), u"R06/04/01");
    EXPECT_EQ(formatText(u"H31/04/30", u"yyyy/mm/dd"), u"2019/04/30");
    EXPECT_EQ(formatText(u"2024/04/01 13:05:09", u"hh:nn:ss"), u"13:05:09");
    EXPECT_EQ(formatText(u"not a date", u"yyyy/mm/dd"), u"not a date");
}

TEST(FormatText, MonthTextsUnderMonthFormats)
{
    // A month handed over as text ("yyyy/mm", "gee/mm", the era field's
    // "ggg ee年mm月") is formatted again under a month format.
    const struct { const char16_t *text; const char16_t *format; const char16_t *expected; } cases[] = {
        {u"2019/04", u"yy/mm", u"19/04"},
        {u"2019/04", u"gee/mm", u"H31/04"},
        {u"19/05", u"gee/mm", u"R01/05"},
        {u"H31/04", u"yyyy/mm", u"2019/04"},
        {u"平成 31年04月", u"gee/mm", u"H31/04"},
        {u"令和06年04月", u"yyyy年 mm月", u"2024年 04月"},
        {u"2024/04/01", u"gee/mm", u"R06/04"},
        // A text without a day stays as it is under a format that shows the day.
        {u"04/01", u"yy/mm/dd", u"04/01"},
        {u"2019/04", u"gee/mm/dd", u"2019/04"},
        {u"H31/05", u"yy/mm", u"H31/05"}, // no such era month
    };
    // The era is chosen by the month that was read: "19/05" is May 2019 and already Reiwa, so
    // "R01/05", while "2019/04" is still Heisei, so "H31/04".
    for (const auto &c : cases) {
        EXPECT_EQ(formatText(c.text, c.format), QString::fromUtf16(c.expected))
            << QString::fromUtf16(c.text).toStdString() << " as " << QString::fromUtf16(c.format).toStdString();
    }
}

TEST(FormatText, TellsDateFormatsFromNumberFormats)
{
    for (const char16_t *f : {u"yyyy/mm/dd", u"gee/mm/dd", u"ggg ee年mm月dd日", u"hh:nn:ss", u"mm/dd"})
        EXPECT_TRUE(isDateFormat(f)) << QString::fromUtf16(f).toStdString();
    // Single letters prove nothing: "standard" and "Fixed" contain a d and "General Number" an m,
    // yet they format numbers.
    for (const char16_t *f : {u"#,###", u"standard", u"Currency", u"0.00", u"", u"General Number", u"Fixed"})
        EXPECT_FALSE(isDateFormat(f)) << QString::fromUtf16(f).toStdString();
}

TEST(FormatNumber, DecimalsOfAFormat)
{
    // Optional and forced decimals count alike, and the first section decides: "0.0000;(0.0)"
    // gives 4. The empty format fixes no number of decimals, which -1 tells apart from 0.
    EXPECT_EQ(formatDecimals(u"#,###"), 0);
    EXPECT_EQ(formatDecimals(u"##,###,###.##"), 2);
    EXPECT_EQ(formatDecimals(u"##,###,###.00"), 2);
    EXPECT_EQ(formatDecimals(u"standard"), 2);
    EXPECT_EQ(formatDecimals(u"Currency"), 0);
    EXPECT_EQ(formatDecimals(u"0.0000;(0.0)"), 4);
    EXPECT_EQ(formatDecimals(u""), -1);
}

TEST(SplitDecimal, BothSheetRulesAndTheSign)
{
    // Units are ten-thousandths. TwoDigits takes the fraction from the amount rounded as "0.00"
    // but the whole part from the amount cut toward zero: 21250 is 2.125, so 2 and "13".
    // UpToTwoDigits cuts instead of rounding and drops trailing zeros: 1250 is 0.125, so "12", and
    // 25000 gives "5". The whole part carries the minus; when it is 0 it cannot, so the fraction
    // takes it.
    const struct { qint64 units; FractionDigits rule; qint64 whole; const char16_t *fraction; } cases[] = {
        {25000, FractionDigits::TwoDigits, 2, u"50"},
        {22500, FractionDigits::TwoDigits, 2, u"25"},
        {20500, FractionDigits::TwoDigits, 2, u"05"},
        {30000, FractionDigits::TwoDigits, 3, u"00"},
        {-12500, FractionDigits::TwoDigits, -1, u"25"},
        {21250, FractionDigits::TwoDigits, 2, u"13"},   // "0.00" rounds half away
        {19990, FractionDigits::TwoDigits, 1, u"00"},   // 0.999 shows "1.00": the carry is dropped
        {-5000, FractionDigits::TwoDigits, 0, u"-50"},  // the minus of -0.5
        {-10, FractionDigits::TwoDigits, 0, u"00"},     // -0.001 shows no minus
        {25000, FractionDigits::UpToTwoDigits, 2, u"5"},
        {22500, FractionDigits::UpToTwoDigits, 2, u"25"},
        {20500, FractionDigits::UpToTwoDigits, 2, u"05"},
        {1250, FractionDigits::UpToTwoDigits, 0, u"12"},
        {30000, FractionDigits::UpToTwoDigits, 3, u""},
        {-12500, FractionDigits::UpToTwoDigits, -1, u"25"},
        {-5000, FractionDigits::UpToTwoDigits, 0, u"-5"},
    };
    for (const auto &c : cases) {
        const DecimalSplit s = splitDecimal(Currency::fromUnits(c.units), c.rule);
        EXPECT_EQ(s.whole, c.whole) << c.units;
        EXPECT_EQ(s.fraction, QString::fromUtf16(c.fraction)) << c.units;
    }
}

} // namespace
