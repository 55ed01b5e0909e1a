/*
 * Checks a money type that holds its amount as a 64-bit count of ten-thousandths of a yen. Doubles
 * and texts are rounded to that unit with ties going to the even neighbour, and the same rule
 * applies again when an amount is rounded to whole yen. At the ends of the range there are two
 * behaviours: the try and checked forms report failure, while the plain conversions and operators
 * stop at the largest or smallest value.
 */
#include "platform/base/currency.h"

#include "tests/support/printers.h"

#include <QDebug>
#include <QVariant>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using base::Currency;

namespace {

struct DoubleCase
{
    double value;
    // Expected amount in ten-thousandths, so 1.0 is 10000.
    qint64 units;
};

// Ties go to the even ten-thousandth, but only true ties: the double's exact
// binary value decides, not its shortest decimal form.
TEST(Currency, FromDoubleRoundsTheExactBinaryValueHalfToEven)
{
    // A plain multiplication by 10000 in double is not enough. For 1.00025 the product would be
    // rounded to exactly 10002.5, and the tie would then go to 10002 instead of the 10003 expected
    // here.
    const DoubleCase cases[] = {
        {0.0, 0},
        {1.0, 10000},
        {-1.0, -10000},
        {0.00005, 1},      // 0.50000000000000002 units: above the tie
        {-0.00005, -1},
        {2.5e-5, 0},       // 0.25000000000000001 units
        {1.00015, 10002},  // 10001.500000000000945 units: above the tie
        {1.00025, 10003},  // 10002.500000000000835 units
        {2.00005, 20000},  // 20000.499999999998835 units: below the tie
        {0.00015, 1},      // 1.4999999999999998686 units
        {0.00125, 13},     // 12.500000000000000260 units
        {123.45675, 1234567}, // 1234567.4999999999955 units
        {0.5, 5000},
        {0.125, 1250},
        {1.15 * 100, 1150000}, // 114.99999999999999
        {1234.5678, 12345678},
        {-1234.5678, -12345678},
        {std::ldexp(1.0, -15), 0},   // 0.305... units
        {std::ldexp(3.0, -15), 1},   // 0.915... units
    };
    for (const DoubleCase &c : cases)
        EXPECT_EQ(Currency::fromDouble(c.value).units(), c.units) << c.value;
}

TEST(Currency, FromDoubleExactTiesGoToEven)
{
    // 0.03125 = 2^-5 is 312.5 units exactly: ties to 312.
    EXPECT_EQ(Currency::fromDouble(0.03125).units(), 312);
    // 0.09375 = 3 * 2^-5 is 937.5 units: ties to 938.
    EXPECT_EQ(Currency::fromDouble(0.09375).units(), 938);
    // Negative ties mirror the positive ones, since even is judged on the magnitude: -312.5 gives
    // -312 and -937.5 gives -938.
    EXPECT_EQ(Currency::fromDouble(-0.03125).units(), -312);
    EXPECT_EQ(Currency::fromDouble(-0.09375).units(), -938);
}

TEST(Currency, FromDoubleOutOfRange)
{
    // Too large, infinite and not-a-number inputs all give an empty result here.
    EXPECT_FALSE(Currency::tryFromDouble(1e20));
    EXPECT_FALSE(Currency::tryFromDouble(std::numeric_limits<double>::infinity()));
    EXPECT_FALSE(Currency::tryFromDouble(std::nan("")));
    // The form without a result to test clamps to the nearer end by sign, and turns not-a-number
    // into a default Currency.
    EXPECT_EQ(Currency::fromDouble(1e20), Currency::max());
    EXPECT_EQ(Currency::fromDouble(-1e20), Currency::min());
    EXPECT_EQ(Currency::fromDouble(std::nan("")), Currency());
    // The double closest to this value is off by less than a millionth, under a hundredth of a
    // unit, so rounding restores the exact decimals.
    EXPECT_EQ(Currency::tryFromDouble(9999999999.99)->units(), 99999999999900);
    // The range ends between these two doubles.
    EXPECT_EQ(Currency::tryFromDouble(922337203685477.5)->units(), 9223372036854775000);
    EXPECT_FALSE(Currency::tryFromDouble(922337203685478.0));
    EXPECT_EQ(Currency::tryFromDouble(-922337203685477.5)->units(), -9223372036854775000);
}

TEST(Currency, FromStringAcceptsClerkTexts)
{
    // Here the decimal digits decide, not a binary value: 0.00005 is a true tie and goes to 0,
    // whereas the double written the same way gives 1 above. The last entry's magnitude is one
    // unit more than the maximum, so it cannot be read as a positive amount and negated
    // afterwards.
    const struct { const char16_t *text; qint64 units; } cases[] = {
        {u"1,234.5", 12345000},
        {u"-12", -120000},
        {u"¥1,000", 10000000},
        {u"￥1,000", 10000000},
        {u"-¥1,000", -10000000},
        {u"¥-1,000", -10000000},
        {u"  12.7500 ", 127500},
        {u"１２３", 1230000},
        {u"−5", -50000},
        {u"+.5", 5000},
        {u"1.23455", 12346},   // tie to even: 1.2346
        {u"1.23445", 12344},   // tie to even: 1.2344
        {u"1.234451", 12345},
        {u"0.00005", 0},
        {u"922337203685477.5807", std::numeric_limits<qint64>::max()},
        {u"-922337203685477.5808", std::numeric_limits<qint64>::min()},
    };
    for (const auto &c : cases) {
        const auto v = Currency::fromString(c.text);
        ASSERT_TRUE(v) << QString::fromUtf16(c.text).toStdString();
        EXPECT_EQ(v->units(), c.units) << QString::fromUtf16(c.text).toStdString();
    }
}

TEST(Currency, FromStringRefusesOtherTexts)
{
    // A comma needs digits on both sides, a sign may not follow the number, and a sign or yen mark
    // alone is no amount. The long number is one unit beyond the maximum: text out of range is
    // refused, not clamped.
    for (const char16_t *text : {u"", u" ", u"　", u"abc", u"1,", u",1", u"1..2", u"1-", u"--1", u"1e5",
                                 u"922337203685477.5808", u"(1,234)", u"¥", u"-"})
        EXPECT_FALSE(Currency::fromString(text)) << QString::fromUtf16(text).toStdString();
}

TEST(Currency, YenAndText)
{
    // yen drops the fraction towards zero, while rounded takes ties to the even yen: 1234.5 gives
    // 1234, 1235.5 gives 1236, and 1234.5001 is past the tie and gives 1235. For -0.5 both are 0,
    // yet the text keeps its sign.
    const struct { qint64 units; qint64 yen; qint64 rounded; const char *text; } cases[] = {
        {0, 0, 0, "0"},
        {12345000, 1234, 1234, "1234.5"},
        {12355000, 1235, 1236, "1235.5"},
        {12345001, 1234, 1235, "1234.5001"},
        {-12345000, -1234, -1234, "-1234.5"},
        {-12355000, -1235, -1236, "-1235.5"},
        {-12345001, -1234, -1235, "-1234.5001"},
        {5000, 0, 0, "0.5"},
        {-5000, 0, 0, "-0.5"},
        {15000, 1, 2, "1.5"},
        {1, 0, 0, "0.0001"},
        {-1, 0, 0, "-0.0001"},
        {std::numeric_limits<qint64>::min(), -922337203685477, -922337203685478, "-922337203685477.5808"},
    };
    for (const auto &c : cases) {
        const Currency v = Currency::fromUnits(c.units);
        EXPECT_EQ(v.toYen(), c.yen) << c.units;
        EXPECT_EQ(v.roundedYen(), c.rounded) << c.units;
        EXPECT_EQ(v.toString(), QLatin1String(c.text)) << c.units;
        // The text form loses nothing: reading it back gives the same units, even for the smallest
        // value.
        EXPECT_EQ(Currency::fromString(v.toString()), v) << c.units;
    }
    EXPECT_EQ(Currency::fromYen(-7).units(), -70000);
    EXPECT_EQ(Currency::fromUnits(12345678).toDouble(), 1234.5678);
}

TEST(Currency, TravelsInAVariant)
{
    const QVariant v = QVariant::fromValue(Currency::fromUnits(127500));
    EXPECT_EQ(v.value<Currency>(), Currency::fromUnits(127500));
    EXPECT_EQ(v, QVariant::fromValue(Currency::fromUnits(127500)));
    // A difference of one unit must show, so the variant has to compare the amounts themselves.
    EXPECT_NE(v, QVariant::fromValue(Currency::fromUnits(127501)));
    QString text;
    // The temporary stream ends with this statement, so its output is complete in text before the
    // check.
    QDebug(&text) << v;
    EXPECT_TRUE(text.contains(u"12.75")) << text.toStdString();
}

TEST(Currency, ArithmeticNeverWraps)
{
    const Currency a = Currency::fromYen(100);
    const Currency b = Currency::fromUnits(2500);
    // 100 yen are 1000000 units, and b adds 2500, a quarter of a yen.
    EXPECT_EQ((a + b).units(), 1002500);
    EXPECT_EQ((a - b).units(), 997500);
    EXPECT_EQ((-a).units(), -1000000);
    EXPECT_EQ((b * 3).units(), 7500);
    EXPECT_EQ((-3 * b).units(), -7500);
    EXPECT_LT(b, a);
    EXPECT_EQ(a, Currency::fromUnits(1000000));

    Currency big = Currency::max();
    // The checked forms return false when the result does not fit.
    EXPECT_FALSE(big.addChecked(Currency::fromUnits(1)));
    EXPECT_EQ(big, Currency::max()) << "a refused addition leaves the value";
    EXPECT_EQ(big + Currency::fromUnits(1), Currency::max());
    Currency small = Currency::min();
    EXPECT_FALSE(small.subtractChecked(Currency::fromUnits(1)));
    EXPECT_EQ(small - Currency::fromUnits(1), Currency::min());
    // The exact negation would be one unit above the maximum, so it stops there; min * -1 below
    // meets the same limit.
    EXPECT_EQ(-Currency::min(), Currency::max());
    EXPECT_FALSE(big.multiplyChecked(2));
    // The end is chosen by the sign of the true product, which is negative here, not by the sign
    // of the left operand.
    EXPECT_EQ(Currency::max() * -2, Currency::min());
    EXPECT_EQ(Currency::min() * -1, Currency::max());
    Currency sum = Currency::fromYen(1);
    EXPECT_TRUE(sum.addChecked(Currency::fromYen(2)));
    EXPECT_EQ(sum, Currency::fromYen(3));
}

} // namespace
