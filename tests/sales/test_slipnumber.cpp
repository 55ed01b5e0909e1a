/*
 * Checks which values count as slip numbers, as integers and as text, and which number is proposed
 * next from the stored counter.
 */
#include "sales/slipnumber.h"
#include "salesfixture.h"

using namespace sales;
using sales_testing::SalesFixture;

TEST(SlipNumber, TheMarkersOfOtherDocumentsAreNoSlipNumbers)
{
    // The limits are tried from both sides: 9999998 and 10000000 pass but 9999999 between them
    // does not, and 2147483648 is one past the 32-bit signed maximum.
    const struct
    {
        qint64 number;
        bool slip;
    } cases[] = {
        {0, false}, {-1, false}, {1, true}, {9999998, true}, {9999999, false}, {10000000, true},
        {2147483647, true}, {2147483648LL, false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(is売上伝票番号(c.number), c.slip) << c.number;
    // Leading zeros do not matter, and text holding a marker or nothing gives no number.
    EXPECT_EQ(売上伝票番号Of(QStringLiteral("0042")), 42);
    EXPECT_FALSE(売上伝票番号Of(QStringLiteral("9999999")));
    EXPECT_FALSE(売上伝票番号Of(QStringLiteral("0")));
    EXPECT_FALSE(売上伝票番号Of(QString()));
}

using NewSlipNumber = SalesFixture;

TEST_F(NewSlipNumber, IsTheCounterPlusOneAndNeverAMarker)
{
    // A null counter counts as 0, so 1 comes first; at 9999998 the result is empty, not a skip to
    // 10000000.
    const struct
    {
        db::Value counter;
        std::optional<qint64> proposed;
    } cases[] = {
        {db::Value(), 1},
        {db::Value(41), 42},
        {db::Value(9999997), 9999998},
        {db::Value(9999998), std::nullopt},  // the next would be the payments' number
        {db::Value(9999999), 10000000},
        {db::Value(qint64(2147483647)), std::nullopt},
    };
    for (const auto &c : cases) {
        run(data, QStringLiteral("UPDATE 自社情報 SET 売上伝票番号MAX = ?"), {c.counter});
        EXPECT_EQ(Get新売上伝票番号(data), c.proposed) << c.counter.toString().toStdString();
    }
    EXPECT_EQ(data.scalar(QStringLiteral("SELECT 売上伝票番号MAX FROM 自社情報")).toLongLong(), 2147483647)
        << "a proposal reserves nothing";
}
