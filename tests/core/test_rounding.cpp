/*
 * Fixes the results of rounding an amount by a mode and a digit position. The position names the
 * digit that is rounded away, so 小数点３位 keeps two decimals and １の位 rounds to tens. Amounts come in
 * as binary doubles and leave as decimal currency, and many cases sit where the two disagree.
 * RoundYen is then held to the same results as Round端数 at 小数点１位.
 */
#include "core/rounding.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace core;
using base::Currency;

namespace {

// One row of the table; name serves only to identify the row in a failure message.
struct Case
{
    const char *name;
    double amount;
    const char *mode;
    const char *position;
    const char *expected;  // decimal text of the currency result
};

// The text must be a valid decimal number, because the parsed result is dereferenced directly.
// Comparing currencies and not strings makes "1683" and "1683.00" the same expectation.
Currency cur(const char *text)
{
    return *Currency::fromString(QString::fromUtf8(text));
}

const Case kCases[] = {
    {"half up at units", 1234.5, "四捨五入", "小数点１位", "1235"},
    {"half away from zero, negative", -1234.5, "四捨五入", "小数点１位", "-1235"},
    {"negative half", -2.5, "四捨五入", "小数点１位", "-3"},
    {"zero truncated", 0, "切り捨て", "小数点１位", "0"},
    {"zero half", 0, "四捨五入", "小数点１位", "0"},
    {"zero up", 0, "切り上げ", "小数点１位", "0"},
    {"1.005 is just below the half in binary", 1.005, "四捨五入", "小数点３位", "1"},
    {"4.35 at one decimal", 4.35, "四捨五入", "小数点２位", "4.4"},
    {"1.15 × 100 lifted to 115", 1.15, "切り捨て", "小数点３位", "1.15"},
    {"negative truncation is not lifted", -1.15, "切り捨て", "小数点３位", "-1.14"},
    {"-0.29 loses a hundredth", -0.29, "切り捨て", "小数点３位", "-0.28"},
    {"0.29 stays", 0.29, "切り捨て", "小数点３位", "0.29"},
    {"truncate at one decimal", 1234.567, "切り捨て", "小数点２位", "1234.5"},
    {"a fraction below 0.00001 is dropped when rounding up", 1.000001, "切り上げ", "小数点１位", "1"},
    {"rounding up a small fraction", 1.00002, "切り上げ", "小数点１位", "2"},
    {"rounding up a negative amount", -1.2, "切り上げ", "小数点１位", "-2"},
    {"up to tens", 1234, "切り上げ", "１の位", "1240"},
    {"half up to hundreds", 1250, "四捨五入", "１０の位", "1300"},
    {"below the half at hundreds", 1249.99, "四捨五入", "１０の位", "1200"},
    {"negative half at hundreds", -1250, "四捨五入", "１０の位", "-1300"},
    {"the upper end is inside the range", 9999999999.99, "切り捨て", "小数点１位", "9999999999"},
    {"the lower end is inside the range", -9999999999.99, "切り捨て", "小数点１位", "-9999999999"},
    {"beyond the range gives 0", 10000000000.0, "切り捨て", "小数点１位", "0"},
    {"below the range gives 0", -10000000000.0, "四捨五入", "小数点１位", "0"},
    {"an unknown mode rounds up", 123.456, "切上げ", "小数点１位", "124"},
    {"an empty mode rounds up", 123.456, "", "小数点１位", "124"},
    {"an unknown position gives 0", 123.456, "四捨五入", "小数点4位", "0"},
    {"an empty position gives 0", 123.456, "切り捨て", "", "0"},
    {"half-width digits are not a position", 123.456, "切り捨て", "小数点1位", "0"},
    {"a rated price: 1980 × 0.85 at two decimals", 1980 * 0.85, "切り捨て", "小数点３位", "1683"},
    {"0.1 + 0.2 rounded up keeps 0.30", 0.1 + 0.2, "切り上げ", "小数点３位", "0.3"},
    {"2.675 truncated at two decimals", 2.675, "切り捨て", "小数点３位", "2.67"},
};

} // namespace

TEST(Rounding, EveryModeAndPosition)
{
    // EXPECT_EQ lets the loop go on after a mismatch, so one run reports all failing rows.
    for (const Case &c : kCases) {
        EXPECT_EQ(Round端数(c.amount, QString::fromUtf8(c.mode), QString::fromUtf8(c.position)), cur(c.expected))
            << c.name;
    }
}

TEST(Rounding, RoundYenIsRoundingAtUnits)
{
    EXPECT_EQ(RoundYen(1234.5, QStringLiteral("四捨五入")), cur("1235"));
    EXPECT_EQ(RoundYen(1234.5, QStringLiteral("切り上げ")), cur("1235"));
    EXPECT_EQ(RoundYen(1234.5, QStringLiteral("切り捨て")), cur("1234"));
    // The double just below 500 is lifted back to 500 when truncated.
    EXPECT_EQ(RoundYen(std::nextafter(500.0, 0.0), QStringLiteral("切り捨て")), cur("500"));
    // Not a number gives 0, like an amount beyond the range.
    EXPECT_EQ(RoundYen(std::nan(""), QStringLiteral("切り捨て")), cur("0"));
    // A negative half, a value just under a half, and two large halves that a double still holds
    // exactly.
    for (double amount : {-7.5, 7.4999, 1e9 + 0.5, -1e9 - 0.5}) {
        for (const char *mode : {"切り捨て", "四捨五入", "切り上げ"}) {
            const QString m = QString::fromUtf8(mode);
            EXPECT_EQ(RoundYen(amount, m), Round端数(amount, m, QStringLiteral("小数点１位"))) << amount << mode;
        }
    }
}
