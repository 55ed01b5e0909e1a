// The invoice list's layout over w請求一覧: every row, ticked or not, under
// the header on every page; the period in the date style of the setting; the
// first page is compared with an expected dump kept beside this test.

#include "invoicing/reports/rptseikyulist.h"
#include "platform/report/textdump.h"
#include "tests/support/datafiles.h"
#include "tests/support/expectedfile.h"

#include <gtest/gtest.h>

namespace {

// Lays out whatever listRow has put into the work table. A test that adds no row prints an empty
// list.
struct InvoiceListReport : testing_support::DataFilesTest
{
    void listRow(const QString &name, qint64 amount, bool ticked)
    {
        // The tick goes into prn; address and telephone number are the same for each row.
        run(work, QStringLiteral("INSERT INTO w請求一覧 (prn, 名称, 金額, 住所1, 電話番号) VALUES (?, ?, ?, '東京都千代田区1-1', '03-1234-5678')"),
            {ticked, name, yen(amount)});
    }
    report::PageList print(const invoicing::請求一覧Header &header)
    {
        // A new layout for each call, so a test can print again under another header. A layout
        // error is recorded as a failure, yet the pages are still returned for the checks that
        // follow.
        invoicing::rpt請求一覧 layout(work, header);
        const report::PageList pages = layout.run();
        EXPECT_TRUE(layout.errorString().isEmpty()) << qPrintable(layout.errorString());
        return pages;
    }
    static QString text(const report::PageList &pages, int page, const char *name)
    {
        // The page is kept in a local so that it outlives the item pointer taken from it. A
        // missing control fails the test and gives an empty text instead of a null pointer.
        const report::Page p = pages.page(page);
        const report::PageItem *i = p.find(QString::fromUtf8(name));
        EXPECT_TRUE(i) << name << " on page " << page;
        return i ? i->text : QString();
    }
};

TEST_F(InvoiceListReport, EveryRowPrintsTickedOrNotUnderTheHeaderOfEveryPage)
{
    // Names run from 顧客00 to 顧客44 and amounts from 1,000 to 45,000. Even numbers are ticked, which
    // makes 23 ticked rows and 22 without a tick.
    for (int i = 0; i < 45; ++i)
        listRow(QStringLiteral("顧客%1").arg(i, 2, 10, QLatin1Char('0')), 1000 * (i + 1), i % 2 == 0);
    const report::PageList pages =
        print({QStringLiteral("西暦"), QStringLiteral("2007/04/21"), QStringLiteral("2007/05/20"), QDate(2007, 5, 25)});
    // With a single page the loop could not show that the header is repeated.
    ASSERT_GT(pages.count(), 1);
    int printed = 0;
    for (int p = 0; p < pages.count(); ++p) {
        SCOPED_TRACE(p);
        EXPECT_EQ(text(pages, p, "txt期間"), QStringLiteral("2007/04/21～2007/05/20"));
        EXPECT_EQ(text(pages, p, "txt印刷日"), QStringLiteral("2007/05/25"));
        EXPECT_EQ(text(pages, p, "txtPage"), QString::number(p + 1));
        EXPECT_EQ(text(pages, p, "txtPages"), QString::number(pages.count()));
        printed += int(pages.page(p).itemsNamed(QStringLiteral("txt名称")).size());
    }
    // A list of the ticked rows alone would give 23.
    EXPECT_EQ(printed, 45);
    // Index 1 is the second row, which has no tick: 1000 * (1 + 1).
    EXPECT_EQ(pages.page(0).itemsNamed(QStringLiteral("txt金額")).at(1).text, QStringLiteral("2,000"));
    // The dump can be compared because the print date is given in the header and not taken from
    // the clock.
    testing_support::expectMatchesFile(report::textDump(pages),
                                       QStringLiteral("tests/invoicing/reports/expected/rpt請求一覧.txt"));
}

TEST_F(InvoiceListReport, TheEraSettingPrintsEraDatesAndAnEmptyPeriodPrintsTheDashAlone)
{
    const report::PageList era =
        print({QStringLiteral("和暦"), QStringLiteral("2007/04/21"), QStringLiteral("2007/05/20"), QDate(2019, 5, 1)});
    // Heisei 1 is 1989, so 2007 is year 19. The print date is the first day of Reiwa, so one sheet
    // shows that each date takes its own era.
    EXPECT_EQ(text(era, 0, "txt期間"), QStringLiteral("平成19年04月21日～平成19年05月20日"));
    EXPECT_EQ(text(era, 0, "txt印刷日"), QStringLiteral("令和01年05月01日"));
    // An empty table prints the page header alone.
    const report::PageList empty = print({QStringLiteral("西暦"), QString(), QString(), QDate(2007, 5, 25)});
    ASSERT_EQ(empty.count(), 1);
    EXPECT_EQ(text(empty, 0, "txt期間"), QStringLiteral("～"));
    EXPECT_TRUE(empty.page(0).itemsNamed(QStringLiteral("txt名称")).isEmpty());
}

} // namespace
