/*
 * Checks how a tax rate is picked from a first rate, a switch date and a second rate held in
 * Settings. Rates go in as whole percents and come back as fractions, so 8 becomes 0.08. One test
 * holds GetZeiRate to GetZeiPer, the other fixes the values of GetZeiPer itself.
 */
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

// One rate setting: estimates and batch invoices take the slip's rate for
// the same settings and date.
TEST(TaxRate, EstimatesAndInvoicesTakeTheSlipsRate)
{
    const Settings shipped = taxSettings(8, QDate(2019, 10, 1), 10);
    EXPECT_DOUBLE_EQ(GetZeiRate(QDate(2019, 9, 30), shipped), 0.08);
    EXPECT_DOUBLE_EQ(GetZeiRate(QDate(2019, 10, 1), shipped), 0.10);
    EXPECT_DOUBLE_EQ(GetZeiRate(QDateTime(QDate(2019, 10, 1), QTime(9, 30)), shipped), 0.10);
    // Reiwa 1 is 2019, so this era text is the day before the switch and still takes 8%.
    EXPECT_DOUBLE_EQ(GetZeiRate(QStringLiteral("R01.09.30"), shipped), 0.08);
    EXPECT_DOUBLE_EQ(GetZeiRate(QDate(1997, 3, 31), taxSettings(5, QDate(1997, 4, 1), 0)), 0.05);

    const QList<Settings> settings = {shipped, taxSettings(5, QDate(1997, 4, 1), 0), taxSettings(8, db::Value(), 10),
                                      taxSettings(0, QDate(2014, 4, 1), 8), taxSettings(3, QDate(2008, 4, 1), 8)};
    const QList<db::Value> dates = {QDate(1997, 3, 31), QDate(2014, 4, 1), QDate(2019, 9, 30), QDate(2019, 10, 1),
                                    QStringLiteral("2008/04/01 09:30:00"), db::Value(), QStringLiteral("not a date")};
    // All 35 pairs must agree; for a null or unreadable date this loop fixes no particular rate.
    for (const Settings &s : settings)
        for (const db::Value &d : dates)
            EXPECT_DOUBLE_EQ(GetZeiRate(d, s), GetZeiPer(d, s)) << d.toString().toStdString();
}

TEST(TaxRate, SlipRateTakesTheFirstRateBeforeTheSwitchDate)
{
    const Settings s = taxSettings(5, QDate(2008, 4, 1), 8);
    EXPECT_DOUBLE_EQ(GetZeiPer(QStringLiteral("2008/03/31"), s), 0.05);
    EXPECT_DOUBLE_EQ(GetZeiPer(QStringLiteral("2008/04/01"), s), 0.08);
    EXPECT_DOUBLE_EQ(GetZeiPer(QStringLiteral("2008/04/01 09:30:00"), s), 0.08);
    EXPECT_DOUBLE_EQ(GetZeiPer(db::Value(), s), 0.05);
    // Without a switch date, or with a second rate of 0, the first rate stays in force however
    // late the slip.
    EXPECT_DOUBLE_EQ(GetZeiPer(QDate(2030, 1, 1), taxSettings(5, db::Value(), 8)), 0.05);
    EXPECT_DOUBLE_EQ(GetZeiPer(QDate(2030, 1, 1), taxSettings(5, QDate(2008, 4, 1), 0)), 0.05);
    // A first rate of 0 gives 5%, but 3 is used as it stands.
    EXPECT_DOUBLE_EQ(GetZeiPer(QDate(2000, 1, 1), taxSettings(0, QDate(2008, 4, 1), 8)), 0.05);
    EXPECT_DOUBLE_EQ(GetZeiPer(QDate(2000, 1, 1), taxSettings(3, QDate(2008, 4, 1), 8)), 0.03);
}
