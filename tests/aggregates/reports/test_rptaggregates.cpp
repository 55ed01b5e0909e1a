// The totals' and the rankings' layouts over their work tables as the reads
// leave them: the header's date styles, the yen sign, empty against 0, the
// rows' formats and Page n/m; one page of each pair is compared with an
// expected dump kept beside this test.

#include "../aggregatefixture.h"
#include "aggregates/rankings.h"
#include "aggregates/reports/rptaggregates.h"
#include "aggregates/salestotals.h"
#include "platform/report/textdump.h"
#include "tests/support/expectedfile.h"

using namespace aggregates;
using aggregates_testing::AggregateFixture;

namespace {

// Drives reports from slip to printed item: a test writes slips into the business data, a read
// turns them into a work table, and print() runs a layout over that table with the shared header.
// The checks then look up the printed items by name through texts(). The header is filled by hand
// and not by the read, so each test has to keep its total, dates and date style in step with the
// data.
struct AggregateReports : AggregateFixture
{
    core::Progress progress;
    集計Header header{QStringLiteral("西暦"), QStringLiteral("2024/05/15"), QStringLiteral("2024/06/14"),
                      QStringLiteral("3,000"), QDate(2024, 7, 2)};

    // The layout is built anew on every call, so a change to the header or the work table shows in
    // the next print. A layout error fails the test but does not stop it, and the pages are still
    // returned.
    template<class L> report::PageList print()
    {
        L layout(work, header);
        const report::PageList pages = layout.run();
        EXPECT_TRUE(layout.errorString().isEmpty()) << qPrintable(layout.errorString());
        return pages;
    }
    // The texts of every item of that name on a page, in print order.
    QStringList texts(const report::PageList &pages, int page, const char *name)
    {
        const report::Page p = pages.page(page);  // a copy: keep it while its items are read
        QStringList out;
        for (const report::PageItem &i : p.itemsNamed(QString::fromUtf8(name)))
            out << i.text;
        return out;
    }
};

} // namespace

TEST_F(AggregateReports, TheMonthlyReportPrintsTheMonthsInTheStyleOfTheSetting)
{
    // The slip of the 3rd counts although the read starts from the 15th: the monthly read takes
    // whole months, here May 2024 to April 2025.
    sale(QDate(2024, 5, 3), 1000);
    sale(QDate(2024, 7, 3), 2000);
    Read月別集計(data, work, QStringLiteral("西暦"), QDate(2024, 5, 15), progress);
    report::PageList pages = print<rpt月別集計>();
    ASSERT_EQ(pages.count(), 1);
    EXPECT_EQ(texts(pages, 0, "lblTitle"), QStringList{"月別売上"});
    EXPECT_EQ(texts(pages, 0, "txt印刷日"), QStringList{"2024/07/02"});
    EXPECT_EQ(texts(pages, 0, "txt開始年月"), QStringList{"24/05"});
    EXPECT_EQ(texts(pages, 0, "txt合計"), QStringList{"¥3,000"});
    EXPECT_EQ(texts(pages, 0, "txt見出し").mid(0, 3), QStringList({"24/05", "24/06", "24/07"}));
    // A month without slips prints its month alone.
    EXPECT_EQ(texts(pages, 0, "txt見出し").size(), 12);
    // Twelve headings but two amounts: a month without slips prints no amount item, so these lists
    // hold May and July only. The shares are 1000/3000 and 2000/3000.
    EXPECT_EQ(texts(pages, 0, "txt金額"), QStringList({"1,000", "2,000"}));
    EXPECT_EQ(texts(pages, 0, "txt構成比"), QStringList({"33.33", "66.67"}));
    EXPECT_EQ(texts(pages, 0, "txt累計"), QStringList({"1,000", "3,000"}));
    testing_support::expectMatchesFile(report::textDump(pages), QStringLiteral("tests/aggregates/reports/expected/rpt月別集計.txt"));

    // The style reaches the read as an argument and the layout through the header, so both have to
    // run again after the change. 2024 is year 6 of the Reiwa era, hence R06.
    header.年号 = QStringLiteral("和暦");
    Read月別集計(data, work, header.年号, QDate(2024, 5, 15), progress);
    pages = print<rpt月別集計>();
    EXPECT_EQ(texts(pages, 0, "txt印刷日"), QStringList{"R06/07/02"});
    EXPECT_EQ(texts(pages, 0, "txt開始年月"), QStringList{"R06/05"});
    EXPECT_EQ(texts(pages, 0, "txt見出し").first(), QStringLiteral("R06/05"));
    // Before any read: an empty table under an empty start and the yen sign alone.
    run(work, QStringLiteral("DELETE FROM w月別集計"));
    header.開始日付.clear();
    header.合計.clear();
    pages = print<rpt月別集計>();
    ASSERT_EQ(pages.count(), 1);
    EXPECT_TRUE(texts(pages, 0, "txt見出し").isEmpty());
    EXPECT_EQ(texts(pages, 0, "txt合計"), QStringList{"¥"});
}

TEST_F(AggregateReports, TheDailyReportPrintsEveryDayAndTheStartsMonth)
{
    sale(QDate(2024, 5, 15), 1000);
    sale(QDate(2024, 6, 14), 2000);
    // The period ends on the day before the same day of the next month, 14 June: 17 days in May
    // and 14 in June make the 31 checked below.
    Read日別集計(data, work, QStringLiteral("西暦"), QDate(2024, 5, 15), progress);
    // An amount a clerk changed in the grid prints as changed.
    run(work, QStringLiteral("UPDATE w日別集計 SET 金額 = 1500 WHERE 日 = '2024/05/15'"));
    const report::PageList pages = print<rpt売上日計>();
    QStringList days, amounts;
    for (int p = 0; p < pages.count(); ++p) {
        days << texts(pages, p, "txt見出し");
        amounts << texts(pages, p, "txt金額");
    }
    ASSERT_EQ(days.size(), 31);
    EXPECT_EQ(days.first(), QStringLiteral("24/05/15"));
    EXPECT_EQ(days.last(), QStringLiteral("24/06/14"));
    EXPECT_EQ(amounts, QStringList({"1,500", "2,000"}));
    EXPECT_EQ(texts(pages, 0, "txt開始年月"), QStringList{"24/05"});
    // The share stays as the read stored it, 1000 of 3000. Worked out again from the changed
    // amount it would be 1500 of 3500, or 42.86.
    EXPECT_EQ(texts(pages, 0, "txt構成比").first(), QStringLiteral("33.33"));
    EXPECT_EQ(texts(pages, 0, "lblTitle"), QStringList{"売上日計"});
}

TEST_F(AggregateReports, TheRankingsPrintTheirPeriodAndPageNumbersOnEveryPage)
{
    // The value after tax is 0 throughout, so the order can come only from the amount before tax.
    // The last customer has the most, 1000 + 69 * 10 = 1690, and must print first.
    for (int i = 0; i < 70; ++i)
        slip(QDate(2024, 5, 15), QStringLiteral("顧客%1").arg(i, 2, 10, QLatin1Char('0')), 1000 + i * 10, 0);
    Read売上順位表(data, work, {QDate(2024, 5, 15), QDate(2024, 6, 14)}, progress);
    const report::PageList pages = print<rpt売上順位>();
    ASSERT_GT(pages.count(), 1);
    int printed = 0;
    for (int p = 0; p < pages.count(); ++p) {
        SCOPED_TRACE(p);
        EXPECT_EQ(texts(pages, p, "txtPage"), QStringList{QString::number(p + 1)});
        EXPECT_EQ(texts(pages, p, "txtPages"), QStringList{QString::number(pages.count())});
        EXPECT_EQ(texts(pages, p, "txt開始日付"), QStringList{"2024/05/15"});
        EXPECT_EQ(texts(pages, p, "txt終了日付"), QStringList{"2024/06/14"});
        // The rows of all pages together must make 70, so a row lost or doubled at a page break
        // changes the sum.
        printed += int(texts(pages, p, "txtNo").size());
    }
    EXPECT_EQ(printed, 70);
    EXPECT_EQ(texts(pages, 0, "txtNo").first(), QStringLiteral("1"));
    EXPECT_EQ(texts(pages, 0, "txt名称").first(), QStringLiteral("顧客69"));
    EXPECT_EQ(texts(pages, 0, "txt金額").first(), QStringLiteral("1,690"));
    testing_support::expectMatchesFile(report::textDump(pages), QStringLiteral("tests/aggregates/reports/expected/rpt売上順位.txt"));
}

TEST_F(AggregateReports, TheProductRankingPrintsQuantitiesWholeAndEraPeriods)
{
    // A half rounds up: 2.5 prints as 3, where rounding to the even number would give 2, and 0.4
    // prints as 0. The shares come from the amounts, 250/290 and 40/290, not from the quantities.
    line(QDateTime(QDate(2024, 5, 20), QTime(9, 0)), QStringLiteral("りんご"), 2.5, yen(250));
    line(QDateTime(QDate(2024, 5, 21), QTime(9, 0)), QStringLiteral("みかん"), 0.4, yen(40));
    Read商品売上順位(data, work, {QDate(2024, 5, 15), QDate(2024, 6, 14)});
    header.年号 = QStringLiteral("和暦");
    header.合計 = QStringLiteral("290");
    const report::PageList pages = print<rpt売上商品順位>();
    ASSERT_EQ(pages.count(), 1);
    EXPECT_EQ(texts(pages, 0, "lblTitle"), QStringList{"商品売上順位"});
    EXPECT_EQ(texts(pages, 0, "txt開始日付"), QStringList{"R06/05/15"});
    EXPECT_EQ(texts(pages, 0, "txt印刷日"), QStringList{"R06/07/02"});
    EXPECT_EQ(texts(pages, 0, "txt品名"), QStringList({"りんご", "みかん"}));
    EXPECT_EQ(texts(pages, 0, "txt数量"), QStringList({"3", "0"}));
    EXPECT_EQ(texts(pages, 0, "txt構成比"), QStringList({"86.21", "13.79"}));
    EXPECT_EQ(texts(pages, 0, "txt合計"), QStringList{"¥290"});
    testing_support::expectMatchesFile(report::textDump(pages),
                                       QStringLiteral("tests/aggregates/reports/expected/rpt売上商品順位.txt"));
}
