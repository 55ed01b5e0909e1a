// The estimate list report over w見積一覧 as the list's read fills it: the
// run's page list against an expected dump (RUMO_UPDATE_EXPECTED=1 writes it
// afresh), the date styles of rows and header, paging, and once to PDF.
#include "estimates/estimatelist.h"
#include "estimates/reports/rptmitumorilist.h"
#include "platform/base/format.h"
#include "platform/report/pdfwriter.h"
#include "platform/report/textdump.h"
#include "tests/estimates/estimatelistfixture.h"
#include "tests/support/expectedfile.h"

#include <QProcess>
#include <QTemporaryDir>

using namespace estimates;
using estimates_testing::Estimate;

namespace {

// Checks the estimate list from stored estimates to printed pages. Estimates go into the data
// file, Read見積一覧 fills the work table from them, and runList lays out that table alone, so a
// change to the data shows only after another read. The print date is fixed, which keeps the
// header and the expected dump the same on any day.
struct ListReport : estimates_testing::EstimateFiles
{
    const QDate printed{2026, 12, 19};

    void threeEstimates(bool zeroBlank = true)
    {
        estimate({101, QDate(2007, 7, 15), "株式会社山田商店", 12345, "机", "佐藤", "A"});
        estimate({102, QDate(2007, 7, 20), "阿部工業", 0, "椅子", "鈴木", "B"});
        estimate({103, QDate(2007, 7, 31), "阿部工業", 0, {}, {}, {}});
        // Has to come before the update. The read empties the zero totals of both 102 and 103, and
        // the update then puts a 0 back on 103 alone; in the other order the read would undo it.
        Read見積一覧(data, work, {.表示順 = "日付順", .ゼロ金額空白 = zeroBlank});
        // One zero total kept as stored, the other emptied by the setting.
        run(work, "UPDATE w見積一覧 SET 金額 = 0 WHERE 伝票番号 = 103");
    }
    report::PageList runList(const QString &年号, const QString &from = "2007/07/01", const QString &to = "2007/07/31")
    {
        // The customer name is text for the header and filters nothing: rows of 株式会社山田商店 print
        // under 阿部工業 as well.
        rpt見積一覧 layout(work, {年号, "阿部工業", from, to, printed});
        const report::PageList pages = layout.run();
        EXPECT_TRUE(layout.errorString().isEmpty()) << qPrintable(layout.errorString());
        return pages;
    }
    static QStringList texts(const report::PageList &pages, int page, const QString &name)
    {
        QStringList out;
        for (const report::PageItem &i : pages.page(page - 1).itemsNamed(name))
            out << i.text;
        return out;
    }
};

TEST_F(ListReport, OneLineAnEstimateWithNameAndRankUnderTheListsHeader)
{
    threeEstimates();
    const report::PageList pages = runList("西暦");
    ASSERT_EQ(pages.count(), 1);
    testing_support::expectMatchesFile(report::textDump(pages), "tests/estimates/reports/expected/rpt見積一覧.txt");
    EXPECT_EQ(pages.caption(), "見積一覧");
    EXPECT_EQ(texts(pages, 1, "txt日付"), (QStringList{"07/07/15", "07/07/20", "07/07/31"}));
    EXPECT_EQ(texts(pages, 1, "txt名称"), (QStringList{"株式会社山田商店", "阿部工業", "阿部工業"}));
    // An empty value gives no item, so the missing rank of the third estimate shortens the list
    // instead of leaving a blank in it.
    EXPECT_EQ(texts(pages, 1, "txtランク"), (QStringList{"A", "B"}));
    // 12345 grouped, an emptied amount blank, a stored 0 as 0.
    EXPECT_EQ(texts(pages, 1, "txt金額"), (QStringList{"12,345", "0"}));
    EXPECT_EQ(texts(pages, 1, "txt顧客名"), QStringList{"阿部工業"});
    EXPECT_EQ(texts(pages, 1, "txt開始日付"), QStringList{"2007/07/01"});
    EXPECT_EQ(texts(pages, 1, "txt終了日付"), QStringList{"2007/07/31"});
    EXPECT_EQ(texts(pages, 1, "txt印刷日"), QStringList{"2026/12/19"});
}

TEST_F(ListReport, RowsAndHeaderFollowTheDateStyleEachByItsOwnRule)
{
    threeEstimates();
    struct Case
    {
        const char *年号;
        const char *row;
        const char *from;
        const char *printedOn;
    };
    // Era years count the first year as 1: 2007 is 2007 - 1988 = 19 in Heisei, and 2026 is 2026 -
    // 2018 = 8 in Reiwa, padded to two digits.
    const Case cases[] = {
        {"和暦", "H19/07/15", "H19/07/01", "R08/12/19"},
        {"西暦", "07/07/15", "2007/07/01", "2026/12/19"},
        // Any other value: Western rows under an era header.
        {"", "07/07/15", "H19/07/01", "R08/12/19"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.年号);
        const report::PageList pages = runList(c.年号);
        // value(0) gives an empty string when no row was printed, so the check fails without
        // reading past the list.
        EXPECT_EQ(texts(pages, 1, "txt日付").value(0), c.row);
        EXPECT_EQ(texts(pages, 1, "txt開始日付"), QStringList{c.from});
        EXPECT_EQ(texts(pages, 1, "txt印刷日"), QStringList{c.printedOn});
    }
    // A period left open prints no date on that side.
    const report::PageList open = runList("西暦", "", "2007/07/31");
    EXPECT_TRUE(texts(open, 1, "txt開始日付").isEmpty());
    EXPECT_EQ(texts(open, 1, "txt終了日付"), QStringList{"2007/07/31"});
}

TEST_F(ListReport, ALongListPagesWithPageXOfYAndAnEmptyOnePrintsTheHeaderAlone)
{
    db::Transaction t(data);
    for (int i = 1; i <= 100; ++i)
        estimate({i, QDate(2007, 7, 1), "阿部工業", i * 100});
    // commit() returns an error that tests false on success, hence the negative form. The hundred
    // inserts share this one commit.
    ASSERT_FALSE(t.commit());
    Read見積一覧(data, work, {});
    const report::PageList pages = runList("西暦");
    ASSERT_EQ(pages.count(), 3);
    EXPECT_EQ(texts(pages, 2, "Field2"), QStringList{"2"});
    EXPECT_EQ(texts(pages, 2, "Field3"), QStringList{"3"});
    // The sum over the three pages shows that no row is lost or printed twice at a page break.
    EXPECT_EQ(texts(pages, 1, "txt伝票番号").size() + texts(pages, 2, "txt伝票番号").size()
                  + texts(pages, 3, "txt伝票番号").size(),
              100);
    EXPECT_EQ(texts(pages, 3, "txt伝票番号").last(), "100");

    Clear見積一覧(work);
    const report::PageList empty = runList("西暦");
    // An empty list still prints one page, unlike an A4 estimate without lines, which gives none.
    ASSERT_EQ(empty.count(), 1);
    EXPECT_TRUE(texts(empty, 1, "txt伝票番号").isEmpty());
    EXPECT_EQ(texts(empty, 1, "Label1"), QStringList{"見積一覧"});
}

TEST_F(ListReport, TheListReadsBackFromItsPdf)
{
    threeEstimates();
    const report::PageList pages = runList("西暦");
    QTemporaryDir dir;
    const QString pdf = dir.filePath("list.pdf");
    ASSERT_TRUE(report::writePdf(pages, pdf));
    QProcess text;
    text.start("pdftotext", {"-layout", pdf, "-"});
    // Fails as well when the tool cannot be started, not only when it runs past ten seconds.
    ASSERT_TRUE(text.waitForFinished(10000));
    const QString out = QString::fromUtf8(text.readAllStandardOutput());
    for (const char *expected : {"見積一覧", "株式会社山田商店", "阿部工業", "12,345", "07/07/15", "2007/07/01", "佐藤"})
        EXPECT_TRUE(out.contains(QString::fromUtf8(expected))) << expected << "\n" << qPrintable(out);
}

} // namespace
