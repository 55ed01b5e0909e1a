#include "core/taxrate.h"

#include <gtest/gtest.h>

using namespace core;

namespace {

Settings taxSettings(double rate, const db::Value &from, double rate2)
{
    Settings s;
    s.g税率 = rate;
    s.g税実施 = from;
    s.g税率2 = rate2;
    return s;
}

} // namespace

TEST(TaxRate, EstimatesTakeThreePercentBeforeTheSwitchDate)
{
    const Settings s5 = taxSettings(5, QDate(1997, 4, 1), 0);
    EXPECT_DOUBLE_EQ(GetZeiRate(QDate(1997, 3, 31), s5), 0.03);
    EXPECT_DOUBLE_EQ(GetZeiRate(QDate(1997, 4, 1), s5), 0.05);
    EXPECT_DOUBLE_EQ(GetZeiRate(QStringLiteral("2007/07/02"), s5), 0.05);

    const Settings s8 = taxSettings(8, QDate(2014, 4, 1), 10);
    EXPECT_DOUBLE_EQ(GetZeiRate(QStringLiteral("2014/03/31"), s8), 0.03);
    EXPECT_DOUBLE_EQ(GetZeiRate(QStringLiteral("2014/04/01"), s8), 0.08);
    // A time of day on the switch day, and the era form of the date field.
    EXPECT_DOUBLE_EQ(GetZeiRate(QDateTime(QDate(2014, 4, 1), QTime(9, 30)), s8), 0.08);
    EXPECT_DOUBLE_EQ(GetZeiRate(QStringLiteral("H26.04.01"), s8), 0.08);
    EXPECT_DOUBLE_EQ(GetZeiRate(QStringLiteral("H26.03.31"), s8), 0.03);
}

TEST(TaxRate, EstimatesFallBackToFivePercent)
{
    EXPECT_DOUBLE_EQ(GetZeiRate(db::Value(), taxSettings(8, QDate(2014, 4, 1), 0)), 0.05);
    EXPECT_DOUBLE_EQ(GetZeiRate(QString(), taxSettings(8, QDate(2014, 4, 1), 0)), 0.05);
    EXPECT_DOUBLE_EQ(GetZeiRate(QDate(2020, 1, 1), taxSettings(8, db::Value(), 10)), 0.05);
    EXPECT_DOUBLE_EQ(GetZeiRate(QDate(2020, 1, 1), taxSettings(0, QDate(2014, 4, 1), 8)), 0.05);
    EXPECT_DOUBLE_EQ(GetZeiRate(QDate(2000, 1, 1), taxSettings(0, QDate(2014, 4, 1), 8)), 0.05);
    EXPECT_DOUBLE_EQ(GetZeiRate(QStringLiteral("not a date"), taxSettings(8, QDate(2014, 4, 1), 0)), 0.05);
}

TEST(TaxRate, SecondRateChangesOnlyTheSlipRate)
{
    const Settings a = taxSettings(8, QDate(2019, 10, 1), 10);
    const Settings b = taxSettings(8, QDate(2019, 10, 1), 12);
    for (const QDate d : {QDate(2019, 9, 30), QDate(2019, 10, 1)})
        EXPECT_DOUBLE_EQ(GetZeiRate(d, a), GetZeiRate(d, b));
    EXPECT_DOUBLE_EQ(GetZeiPer(QDate(2019, 10, 1), a), 0.10);
    EXPECT_DOUBLE_EQ(GetZeiPer(QDate(2019, 10, 1), b), 0.12);
}

TEST(TaxRate, SlipRateTakesTheFirstRateBeforeTheSwitchDate)
{
    const Settings s = taxSettings(5, QDate(2008, 4, 1), 8);
    EXPECT_DOUBLE_EQ(GetZeiPer(QStringLiteral("2008/03/31"), s), 0.05);
    EXPECT_DOUBLE_EQ(GetZeiPer(QStringLiteral("2008/04/01"), s), 0.08);
    EXPECT_DOUBLE_EQ(GetZeiPer(QStringLiteral("2008/04/01 09:30:00"), s), 0.08);
    EXPECT_DOUBLE_EQ(GetZeiPer(db::Value(), s), 0.05);
    EXPECT_DOUBLE_EQ(GetZeiPer(QDate(2030, 1, 1), taxSettings(5, db::Value(), 8)), 0.05);
    EXPECT_DOUBLE_EQ(GetZeiPer(QDate(2030, 1, 1), taxSettings(5, QDate(2008, 4, 1), 0)), 0.05);
    EXPECT_DOUBLE_EQ(GetZeiPer(QDate(2000, 1, 1), taxSettings(0, QDate(2008, 4, 1), 8)), 0.05);
    EXPECT_DOUBLE_EQ(GetZeiPer(QDate(2000, 1, 1), taxSettings(3, QDate(2008, 4, 1), 8)), 0.03);
}
