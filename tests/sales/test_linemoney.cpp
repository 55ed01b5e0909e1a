/*
 * Pins the arithmetic behind a slip's money: tax and grand total from two sums, line amounts from
 * quantity and price, and prices scaled by a customer's rate. These parts need no database;
 * amounts in the tables are decimal text parsed by money, so that no expected amount passes
 * through a double. The last two tests use the fixture's databases, one to sum the lines of the
 * work table and one to read products by name into a record that earlier lookups have already
 * filled.
 */
#include "sales/linemoney.h"
#include "sales/worktables.h"
#include "salesfixture.h"

using namespace sales;
using base::Currency;
using sales_testing::SalesFixture;

namespace {

Currency yen(qint64 y) { return Currency::fromYen(y); }
// The parsed value is taken without a check, so the text passed here must be a valid decimal
// number.
Currency money(const char *text) { return *Currency::fromString(QString::fromLatin1(text)); }

// The fields up to taxable are handed to Calc伝票合計; those after it are the expected result.
struct TotalsCase
{
    const char *税処理;
    const char *税区分;
    // An empty text still rounds: 61.7 becomes 62, not 61 as under 切り捨て.
    const char *税端数;
    double rate;
    // Includes the exempt lines, which taxable leaves out: 1500 with 1000 taxable at 8 % owes 80
    // and comes to 1580.
    const char *total;
    const char *taxable;
    // With 内税 the rounded tax is taken out of the total, so 1000 less 47 leaves 953 and less 48
    // leaves 952. With 外税 it equals the total.
    const char *税抜計;
    const char *税計;  // nullptr: empty field
    const char *合計;  // nullptr: empty field
    bool green;
};

// Every tax handling against every tax kind, the three roundings with both
// signs, and sums that cancel out.
const TotalsCase kTotals[] = {
    // Nothing to sum: no tax, no grand total.
    {"伝票", "外税", "切り捨て", 0.05, "0", "0", "0", nullptr, nullptr, false},
    // Amounts that cancel out still owe the tax of their taxable part.
    {"伝票", "外税", "切り捨て", 0.05, "0", "1000", "0", "50", "50", false},
    {"伝票", "内税", "切り捨て", 0.05, "0", "1000", "-47", "47", "0", false},
    // Added tax per slip: 1,234 × 5 % = 61.7.
    {"伝票", "外税", "切り捨て", 0.05, "1234", "1234", "1234", "61", "1295", false},
    {"伝票", "外税", "四捨五入", 0.05, "1234", "1234", "1234", "62", "1296", false},
    {"伝票", "外税", "切り上げ", 0.05, "1234", "1234", "1234", "62", "1296", false},
    {"伝票", "外税", "", 0.05, "1234", "1234", "1234", "62", "1296", false},
    // A return: towards zero, half away, away from zero.
    {"伝票", "外税", "切り捨て", 0.05, "-1234", "-1234", "-1234", "-61", "-1295", false},
    {"伝票", "外税", "四捨五入", 0.05, "-1234", "-1234", "-1234", "-62", "-1296", false},
    {"伝票", "外税", "切り上げ", 0.05, "-1234", "-1234", "-1234", "-62", "-1296", false},
    // Only exempt lines.
    {"伝票", "外税", "切り捨て", 0.05, "500", "0", "500", "0", "500", false},
    // Tax on the taxable part only.
    {"伝票", "外税", "切り捨て", 0.08, "1500", "1000", "1500", "80", "1580", false},
    // Included tax per slip: 1,000 − 952.381 = 47.619.
    {"伝票", "内税", "切り捨て", 0.05, "1000", "1000", "953", "47", "1000", false},
    {"伝票", "内税", "四捨五入", 0.05, "1000", "1000", "952", "48", "1000", false},
    {"伝票", "内税", "切り上げ", 0.05, "1000", "1000", "952", "48", "1000", false},
    {"伝票", "内税", "切り上げ", 0.05, "-1000", "-1000", "-952", "-48", "-1000", false},
    // 105 / 1.05 leaves a binary tail that the four decimals drop: exactly 5.
    {"伝票", "内税", "切り上げ", 0.05, "105", "105", "100", "5", "105", false},
    {"伝票", "内税", "切り捨て", 0.08, "1080", "1080", "1000", "80", "1080", false},
    {"伝票", "非課税", "切り捨て", 0.05, "1000", "1000", "1000", nullptr, "1000", false},
    // Per invoice: added tax is worked out per period, included tax shows green.
    {"請求書", "外税", "切り捨て", 0.05, "1000", "1000", "1000", nullptr, "1000", false},
    {"請求書", "内税", "切り捨て", 0.05, "1000", "1000", "953", "47", "1000", true},
    {"請求書", "非課税", "切り捨て", 0.05, "1000", "1000", "1000", nullptr, "1000", false},
    // Fractional amounts sum exactly.
    {"伝票", "外税", "四捨五入", 0.1, "0.3", "0.3", "0.3", "0", "0.3", false},
};

} // namespace

TEST(SlipTotals, FollowTheTaxSettingsForEveryKindHandlingAndRounding)
{
    for (const TotalsCase &c : kTotals) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3 %4/%5").arg(QString::fromUtf8(c.税処理), QString::fromUtf8(c.税区分),
                                                            QString::fromUtf8(c.税端数), QString::fromLatin1(c.total),
                                                            QString::fromLatin1(c.taxable)).toStdString());
        int asked = 0;
        // The settings take 税区分 before 税処理, the reverse of the table's columns, and a swap would
        // still compile since both are strings. The rate is passed as a callable, which lets the
        // test count how often it is read.
        const 伝票合計 r = Calc伝票合計(money(c.total), money(c.taxable),
                                      {QString::fromUtf8(c.税区分), QString::fromUtf8(c.税処理), QString::fromUtf8(c.税端数)},
                                      [&] { ++asked; return c.rate; });
        EXPECT_EQ(r.税抜計, money(c.税抜計));
        // No tax and a tax of 0 are different results: 非課税 leaves the field empty, while a slip of
        // only exempt lines under 外税 gives 0.
        EXPECT_EQ(r.税計, c.税計 ? std::optional(money(c.税計)) : std::nullopt);
        EXPECT_EQ(r.合計, c.合計 ? std::optional(money(c.合計)) : std::nullopt);
        EXPECT_EQ(r.green, c.green);
        EXPECT_EQ(asked, c.税計 ? 1 : 0) << "the rate is read only when a tax is computed";
    }
}

// 2.5 × 99.5 is 248.75: the settings give 248 or 249 by mode, while 金額切り上げ goes away from zero to
// 249, or to -249 for a negative quantity, whatever the mode.
TEST(LineAmounts, RoundByTheSettingsOrUpToWholeYen)
{
    struct Case
    {
        std::optional<double> 数量;
        const char *単価;
        const char *mode;
        // Names the digit that is rounded off, not the last one kept: 小数点１位 leaves whole yen, １の位
        // leaves tens (1234 up to 1240) and １０の位 leaves hundreds (1250 to 1300).
        const char *position;
        const char *bySettings;
        const char *movedUp;
    };
    const Case cases[] = {
        {3, "1200", "切り捨て", "小数点１位", "3600", "3600"},
        {2.5, "99.5", "切り捨て", "小数点１位", "248", "249"},
        {2.5, "99.5", "四捨五入", "小数点１位", "249", "249"},
        {2.5, "99.5", "切り上げ", "小数点１位", "249", "249"},
        {-2.5, "99.5", "切り捨て", "小数点１位", "-248", "-249"},
        {-2.5, "99.5", "四捨五入", "小数点１位", "-249", "-249"},
        {1234, "1", "切り上げ", "１の位", "1240", "1234"},
        {1250, "1", "四捨五入", "１０の位", "1300", "1250"},
        // 1.15 × 100 is 114.99999999999999 in doubles.
        {100, "1.15", "切り捨て", "小数点１位", "115", "115"},
        // Beyond the rounding's range the amount is 0.
        {999999.99, "99999999.99", "切り捨て", "小数点１位", "0", "0"},
    };
    // Shared by all rows: each pass overwrites both rounding fields, and the checks after the loop
    // run with those of the last row.
    core::Settings s;
    for (const Case &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 × %2 %3 %4").arg(*c.数量).arg(QString::fromLatin1(c.単価),
                                                        QString::fromUtf8(c.mode), QString::fromUtf8(c.position)).toStdString());
        s.g金額端数 = QString::fromUtf8(c.mode);
        s.g金額端数丸め位置 = QString::fromUtf8(c.position);
        EXPECT_EQ(金額by設定(c.数量, money(c.単価), s), money(c.bySettings));
        EXPECT_EQ(金額切り上げ(c.数量, money(c.単価)), money(c.movedUp));
    }
    // A missing quantity or price gives an empty amount, unlike a product out of range, which
    // gives 0.
    EXPECT_EQ(金額by設定(std::nullopt, yen(100), s), std::nullopt);
    EXPECT_EQ(金額切り上げ(2.0, std::nullopt), std::nullopt);
}

// The rate is a percentage, so 80 of 1000 gives 800. A rate of 0 does not make the goods free; it
// is read like an empty one.
TEST(RatedPrices, TakeTheCustomerRateWithEmptyOrZeroAsFullPrice)
{
    core::Settings s;
    s.g掛率端数 = QStringLiteral("四捨五入");
    s.g掛率端数丸め位置 = QStringLiteral("小数点１位");
    EXPECT_EQ(掛率単価(yen(1000), 80, s), yen(800));
    EXPECT_EQ(掛率単価(yen(1000), db::Value(), s), yen(1000));
    EXPECT_EQ(掛率単価(yen(1000), 0, s), yen(1000));
    EXPECT_EQ(掛率単価(yen(1000), 100.0, s), yen(1000));
    EXPECT_EQ(掛率単価(yen(999), 85, s), yen(849));  // 849.15
    s.g掛率端数 = QStringLiteral("切り上げ");
    EXPECT_EQ(掛率単価(yen(999), 85, s), yen(850));
    s.g掛率端数丸め位置 = QStringLiteral("小数点３位");
    // Rounding off the third decimal keeps two, so 849.15 has nothing to round up and comes back
    // unchanged.
    EXPECT_EQ(掛率単価(yen(999), 85, s), money("849.15"));
    s.g掛率端数 = QStringLiteral("切り捨て");
    s.g掛率端数丸め位置 = QStringLiteral("１の位");
    // With the ones digit cut off, 849.15 falls to 840.
    EXPECT_EQ(掛率単価(yen(999), 85, s), yen(840));
}

using LineMoney = SalesFixture;

TEST_F(LineMoney, SumsCountEveryAmountAndTaxOnlyTheTaxableLines)
{
    // A true result is an error. Clearing provides the numbered rows that the updates below
    // address.
    ASSERT_FALSE(Clear伝票明細(work));
    run(work, QStringLiteral("UPDATE w売伝明細 SET 金額 = 0.1 WHERE 行番号 IN (1, 2, 3)"));
    run(work, QStringLiteral("UPDATE w売伝明細 SET 金額 = 1000, 非課税 = 1 WHERE 行番号 = 4"));
    run(work, QStringLiteral("UPDATE w売伝明細 SET 金額 = -200, 非課税 = NULL WHERE 行番号 = 5"));
    run(work, QStringLiteral("UPDATE w売伝明細 SET 商品名 = 'メモ' WHERE 行番号 = 6"));
    const 明細合計 s = Sum明細(work, QStringLiteral("w売伝明細"));
    EXPECT_EQ(s.total, money("800.3"));
    EXPECT_EQ(s.taxable, money("0.3"));
    // A table that does not exist ends in a zero total.
    const 明細合計 none = Sum明細(work, QStringLiteral("no such table"));
    EXPECT_EQ(none.total, Currency());
}

TEST_F(LineMoney, ProductByNameBringsNothingOfThePreviousProduct)
{
    run(data, QStringLiteral("INSERT INTO 商品マスタ (code, 名称, ふりがな, 商品区分, 単位, 単価, 非課税, クイック) "
                             "VALUES (5, 'りんご', 'りんご', '果物', '個', 1200, 1, 1)"));
    run(data, QStringLiteral("INSERT INTO 商品マスタ (code, 名称) VALUES (6, '箱')"));
    // One record serves all the lookups, so a field that a lookup fails to overwrite shows up as a
    // leftover of the product before.
    core::CurrentRecords r;
    r.gSyohin名称 = QStringLiteral("りんご");
    Seek商品with商品名(data, r);
    EXPECT_EQ(r.gSyohincode, 5);
    EXPECT_EQ(r.gSyohin単位, "個");
    EXPECT_EQ(r.gSyohin商品区分.toString(), "果物");
    EXPECT_EQ(r.gSyohin単価, yen(1200));
    EXPECT_TRUE(r.gSyohin非課税);
    EXPECT_EQ(r.gSyohinふりがな.toString(), "りんご");
    EXPECT_TRUE(r.gSyohinクイック.toBool());

    // A product with empty columns: empty unit and class, price 0, taxable.
    r.gSyohin名称 = QStringLiteral("箱");
    // The record still holds the unit 個, the price 1200 and the exempt flag of りんご; they must be
    // replaced although 箱 was stored without such values.
    Seek商品with商品名(data, r);
    EXPECT_EQ(r.gSyohincode, 6);
    EXPECT_EQ(r.gSyohin単位, "");
    EXPECT_EQ(r.gSyohin商品区分.toString(), "");
    EXPECT_EQ(r.gSyohin単価, Currency());
    EXPECT_FALSE(r.gSyohin非課税);
    // Unlike the unit and the class, which become empty text, ふりがな comes back null.
    EXPECT_TRUE(r.gSyohinふりがな.isNull());

    // No such product: code 0; the name and the quick flag stay.
    r.gSyohin名称 = QStringLiteral("りんご");
    // Filling the record from りんご again gives the failing lookup something to clear; after 箱 the
    // unit, price and flag would be blank already.
    Seek商品with商品名(data, r);
    r.gSyohin名称 = QStringLiteral("みかん");
    Seek商品with商品名(data, r);
    EXPECT_EQ(r.gSyohincode, 0);
    EXPECT_EQ(r.gSyohin名称.toString(), "みかん");
    EXPECT_EQ(r.gSyohin単位, "");
    EXPECT_EQ(r.gSyohin単価, Currency());
    EXPECT_FALSE(r.gSyohin非課税);
    EXPECT_TRUE(r.gSyohinふりがな.isNull());
    EXPECT_TRUE(r.gSyohinクイック.toBool());
}
