/*
 * Checks three helpers for estimates: the reset of the work table to a fixed block of blank lines,
 * the parsing of a typed estimate number, and the proposal of the next number from the stored
 * counter. The reset runs on the work database and the proposal on the data database, while the
 * parsing needs neither. The fixture opens both anew for each test, so a counter set in one test
 * is not seen by another.
 */
#include "estimates/estimatetables.h"
#include "tests/support/testfiles.h"

#include <gtest/gtest.h>

using namespace estimates;

namespace {

struct EstimateTables : ::testing::Test
{
    // Stays first: both databases are opened from it, and members are built in this order and
    // destroyed in reverse.
    testing_support::TestFiles files;
    db::Database data = files.openData();
    db::Database work = files.openWork();
};

} // namespace

TEST_F(EstimateTables, AClearedEstimateHasAHundredLinesThatHoldNothing)
{
    // An old row with a flag set shows that clearing replaces what was there: topping up would
    // leave 古い behind.
    ASSERT_FALSE(work.exec(QStringLiteral("INSERT INTO w見積明細 (行番号, 商品名, 非課税) VALUES (1, '古い', 1)")));
    ASSERT_FALSE(Clear見積明細(work));
    EXPECT_EQ(work.scalar(QStringLiteral("SELECT count(*) FROM w見積明細")).toInt(), 100);
    EXPECT_EQ(work.scalar(QStringLiteral("SELECT group_concat(行番号) FROM (SELECT 行番号 FROM w見積明細 ORDER BY rowid)"))
                  .toString()
                  .section(QLatin1Char(','), 0, 2),
              QString("1,2,3"));
    EXPECT_EQ(work.scalar(QStringLiteral("SELECT max(行番号) FROM w見積明細")).toInt(), 100);
    // Every other column, the four flags too, is empty, not No.
    EXPECT_EQ(work.scalar(QStringLiteral("SELECT count(*) FROM w見積明細 WHERE coalesce(商品コード, 商品名, 商品名DD, "
                                         "商品区分, 単位, 数量, 単価, 金額, 非課税, メモ, Bold, 実績取得, かな, クイック, "
                                         "小計) IS NOT NULL"))
                  .toInt(),
              0);
}

TEST_F(EstimateTables, EstimateNumbersAreDigitsFromOneToTheColumnLimit)
{
    const struct
    {
        const char *text;
        // Empty where the text must be refused.
        std::optional<qint32> number;
    } cases[] = {
        {"1", 1},          {"57", 57},        {"0057", 57},      {"2147483647", 2147483647},
        {"2147483648", {}}, {"0", {}},         {"", {}},          {"-3", {}},
        {"12a", {}},       {" 12", {}},       {"１２", {}},      {"99999999999", {}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(見積番号Of(QString::fromUtf8(c.text)), c.number) << c.text;
}

TEST_F(EstimateTables, TheNextNumberIsProposedWithoutBeingTaken)
{
    const auto setCounter = [&](const db::Value &v) {
        ASSERT_FALSE(data.exec(QStringLiteral("UPDATE 自社情報 SET 見積書番号MAX = ?"), {v}));
    };
    // A NULL counter counts as zero, so the first proposal is 1.
    setCounter(db::Value());
    EXPECT_EQ(Get新見積番号(data), QString("1"));
    setCounter(40);
    EXPECT_EQ(Get新見積番号(data), QString("41"));
    EXPECT_EQ(Get新見積番号(data), QString("41")) << "a proposal changes nothing";
    // One more would be 2147483648, which no longer fits a qint32.
    setCounter(qint64(2147483647));
    EXPECT_EQ(Get新見積番号(data), QString()) << "past the limit nothing is proposed";
}
