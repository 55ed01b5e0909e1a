// The estimate list's read, ticks and bulk delete over fixture estimates
// written straight into the data file.
#include "estimates/estimatelist.h"
#include "tests/estimates/estimatelistfixture.h"

using namespace estimates;
using estimates_testing::Estimate;

namespace {

// The five estimates are written by a call in each test and not by SetUp, because the thousand-row
// test counts on a data file without them.
struct EstimateList : estimates_testing::EstimateFiles
{
    // Five estimates of two customers over two months.
    void someEstimates()
    {
        // The values run number, date, customer, total, subject, person, rank and slip number.
        // Stored order differs from date order, 101 and 105 share a customer but for letter case,
        // 102 has a zero total and a zero slip number, and 105 has neither person nor rank. The
        // expected lists below rest on these differences, so a changed value moves several of
        // them.
        estimate({101, QDate(2007, 7, 15), "O'Brien", 12345, "事務机の見積", "佐藤", "B"});
        estimate({102, QDate(2007, 7, 1), "阿部工業", 0, "机", "鈴木", "A", "0"});
        estimate({103, QDate(2007, 7, 31), "阿部工業", 500, "机と椅子", "佐藤", "C", "2001"});
        estimate({104, QDate(2007, 8, 1), "阿部工業", 700, "100%_off", "鈴木", "A"});
        estimate({105, QDate(2007, 6, 30), "o'brien", 900, "100%_offer", {}, {}});
    }
    // The comma runs the read first and then lists what it left in the work file. The read's own
    // result is dropped here, so tests of the count or the cap call Read見積一覧 themselves.
    QStringList read(const 見積一覧条件 &c) { return (Read見積一覧(data, work, c), listed()); }
};

struct FilterCase
{
    const char *name;
    // A condition a case does not name keeps its default and does not narrow the list.
    見積一覧条件 conditions;
    QStringList expected;
};

TEST_F(EstimateList, EachConditionSelectsItsEstimatesAndNoneSelectsAll)
{
    someEstimates();
    const QDate jul1(2007, 7, 1), jul31(2007, 7, 31);
    // No case sets an order, so the expected numbers stand as stored: 102 comes before 105
    // although its date is later. The last two cases tell plain characters from SQL wildcards. In
    // "100%_off" a wildcard % would let "0%o" match from a 0 to the o, and a wildcard _ would let
    // "0_" match "00".
    const FilterCase cases[] = {
        {"no condition at all", {}, {"101", "102", "103", "104", "105"}},
        {"a name with an apostrophe, letter case aside", {.顧客名 = "O'BRIEN"}, {"101", "105"}},
        {"the period includes both ends", {.開始 = jul1, .終了 = jul31}, {"101", "102", "103"}},
        {"a period open at its start", {.終了 = jul1}, {"102", "105"}},
        {"a period open at its end", {.開始 = jul31}, {"103", "104"}},
        {"customer and period together", {.顧客名 = "阿部工業", .開始 = jul1, .終了 = jul31}, {"102", "103"}},
        {"the person in charge", {.担当者 = "佐藤"}, {"101", "103"}},
        {"a subject at the start", {.件名 = "机と"}, {"103"}},
        {"a subject anywhere", {.件名 = "机"}, {"101", "102", "103"}},
        {"a subject at the end", {.件名 = "見積"}, {"101"}},
        {"* stands for any text", {.件名 = "事務*見積"}, {"101"}},
        {"? stands for one character", {.件名 = "机?椅子"}, {"103"}},
        {"% and _ are themselves", {.件名 = "%_"}, {"104", "105"}},
        {"% matches no other text", {.件名 = "0%o"}, {}},
        {"_ matches no other character", {.件名 = "0_"}, {}},
    };
    for (const FilterCase &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(read(c.conditions), c.expected);
    }
}

TEST_F(EstimateList, TheChosenOrderListsByDateRankOrPersonAndOtherwiseAsStored)
{
    someEstimates();
    // By date the estimates run June 30, July 1, July 15, July 31 and August 1.
    EXPECT_EQ(read({.表示順 = "日付順"}), (QStringList{"105", "102", "101", "103", "104"}));
    // Ties keep the stored order; no rank or person sorts first.
    EXPECT_EQ(read({.表示順 = "ランク順"}), (QStringList{"105", "102", "104", "101", "103"}));
    // 佐藤 comes before 鈴木, and within each person 101 stays before 103 and 102 before 104.
    EXPECT_EQ(read({.表示順 = "担当者順"}), (QStringList{"105", "101", "103", "102", "104"}));
    EXPECT_EQ(read({.表示順 = ""}), (QStringList{"101", "102", "103", "104", "105"}));
}

TEST_F(EstimateList, ARowCarriesTheHeaderUntickedWithoutAZeroSlipNumber)
{
    someEstimates();
    // A stale list from before is gone.
    run(work, "INSERT INTO w見積一覧 (伝票番号, チェック) VALUES (999, 1)");
    // Reading by date fixes the row positions that the slip number check at the end relies on.
    const 見積一覧結果 r = Read見積一覧(data, work, {.表示順 = "日付順"});
    EXPECT_EQ(r.rows, 5);
    EXPECT_FALSE(r.capped);
    EXPECT_EQ(column(work, "SELECT チェック FROM w見積一覧 WHERE チェック <> 0"), QStringList{});
    db::Recordset rs = work.query("SELECT * FROM w見積一覧 WHERE 伝票番号 = 101");
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs.value("日付").toDate(), QDate(2007, 7, 15));
    EXPECT_EQ(rs.value("顧客名").toString(), "O'Brien");
    EXPECT_EQ(rs.value("名称").toString(), "O'Brien");
    EXPECT_EQ(rs.value("金額").toCurrency(), base::Currency::fromYen(12345));
    EXPECT_EQ(rs.value("件名").toString(), "事務机の見積");
    EXPECT_EQ(rs.value("担当者").toString(), "佐藤");
    EXPECT_EQ(rs.value("ランク").toString(), "B");
    EXPECT_TRUE(rs.value("売上伝票番号").isNull());
    // By date 102 is second and 103 fourth. The "0" stored for 102 therefore has to read as Null,
    // while 2001 comes through for 103.
    EXPECT_EQ(column(work, "SELECT 売上伝票番号 FROM w見積一覧 ORDER BY rowid"),
              (QStringList{"<null>", "<null>", "<null>", "2001", "<null>"}));
}

TEST_F(EstimateList, AZeroTotalListsNoAmountOnlyUnderTheZeroSetting)
{
    someEstimates();
    const QString zero = "SELECT 金額 FROM w見積一覧 WHERE 伝票番号 = 102";
    Read見積一覧(data, work, {});
    EXPECT_EQ(column(work, zero), QStringList{"0"});
    // The second read replaces the first list, so the same query now sees the amount under the new
    // setting.
    Read見積一覧(data, work, {.ゼロ金額空白 = true});
    EXPECT_EQ(column(work, zero), QStringList{"<null>"});
    EXPECT_EQ(column(work, "SELECT 金額 FROM w見積一覧 WHERE 伝票番号 = 103"), QStringList{"500"});
}

TEST_F(EstimateList, AReadStopsAtAThousandRowsInTheChosenOrderAndSaysSo)
{
    // One transaction holds all the inserts, so the thousand and one estimates are committed once
    // instead of one by one.
    db::Transaction t(data);
    // Dates run against the numbers: 1001 falls on January 1 and 1 falls a thousand days later. A
    // read that cut the list before sorting would keep 1 to 1000 and lose 1001, which must come
    // first.
    for (int i = 1; i <= 1001; ++i)
        estimate({i, QDate(2007, 1, 1).addDays(1001 - i), "顧客", i});
    ASSERT_FALSE(t.commit());
    見積一覧結果 r = Read見積一覧(data, work, {.表示順 = "日付順"});
    EXPECT_EQ(r.rows, 1000);
    EXPECT_TRUE(r.capped);
    const QStringList numbers = listed();
    ASSERT_EQ(numbers.size(), 1000);
    EXPECT_EQ(numbers.first(), "1001");  // the earliest date first
    // Estimate 1 has the latest date, so it is the row beyond the limit.
    EXPECT_EQ(numbers.last(), "2");

    // Exactly a thousand estimates remain. A full list alone must not count as capped; there has
    // to be one more.
    run(data, "DELETE FROM 見積書ヘッダ WHERE 伝票番号 = 1");
    r = Read見積一覧(data, work, {});
    EXPECT_EQ(r.rows, 1000);
    EXPECT_FALSE(r.capped);
}

TEST_F(EstimateList, TicksGoOnAndOffForEveryRow)
{
    someEstimates();
    Read見積一覧(data, work, {});
    ASSERT_FALSE(OnOff見積一覧(work, true));
    EXPECT_EQ(Count見積一覧チェック(work), 5);
    ASSERT_FALSE(OnOff見積一覧(work, false));
    EXPECT_EQ(Count見積一覧チェック(work), 0);
}

TEST_F(EstimateList, DeletingRemovesTheTickedEstimatesFromBothTablesAndNothingElse)
{
    someEstimates();
    // The counter stands at the highest number, so the last check can show that a delete leaves it
    // alone.
    run(data, "UPDATE 自社情報 SET 見積書番号MAX = 105");
    Read見積一覧(data, work, {});
    run(work, "UPDATE w見積一覧 SET チェック = 1 WHERE 伝票番号 IN (101, 103)");
    EXPECT_EQ(ticked見積番号(work), (QList<qint32>{101, 103}));
    ASSERT_FALSE(Delete見積一覧(data, work));
    EXPECT_EQ(headers(), (QStringList{"102", "104", "105"}));
    EXPECT_EQ(linesOf(), (QStringList{"102", "104", "105"}));
    EXPECT_EQ(column(data, "SELECT 見積書番号MAX FROM 自社情報"), QStringList{"105"});
}

TEST_F(EstimateList, ADeleteThatFailsPartWayLeavesEveryEstimate)
{
    someEstimates();
    Read見積一覧(data, work, {});
    run(work, "UPDATE w見積一覧 SET チェック = 1 WHERE 伝票番号 IN (101, 104)");
    // ABORT undoes just the statement that raised it. If 101 has already been deleted when 104 is
    // refused, it comes back only if the whole delete shares one transaction that is rolled back.
    run(data, "CREATE TRIGGER refuse BEFORE DELETE ON 見積書ヘッダ WHEN old.伝票番号 = 104 "
              "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    EXPECT_TRUE(Delete見積一覧(data, work).isError());
    EXPECT_EQ(headers(), (QStringList{"101", "102", "103", "104", "105"}));
    EXPECT_EQ(linesOf(), (QStringList{"101", "102", "103", "104", "105"}));
}

} // namespace
