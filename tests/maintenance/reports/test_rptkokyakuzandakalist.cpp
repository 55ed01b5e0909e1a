// The balance list's layout over w顧客残高一覧: rows in the table's order
// under the whole header on every page, the day of printing by the era
// setting, the category; the first page is compared with an expected dump.
#include "maintenance/reports/rptkokyakuzandakalist.h"
#include "maintenance/zandakalist.h"
#include "platform/report/textdump.h"
#include "tests/support/datafiles.h"
#include "tests/support/expectedfile.h"
#include "tests/support/printers.h"

using namespace maintenance;

namespace {

// A test writes customers and ledger rows with owing(), lets Read残高一覧 fill the work table from
// them, and only then calls print(), which lays out what that table holds.
struct BalanceListReport : testing_support::DataFilesTest
{
    // Read when print() builds the layout, so a test changes its fields before that call.
    顧客残高一覧Header header{QStringLiteral("西暦"), QStringLiteral("卸"), QDate(2007, 4, 2)};

    void owing(const QString &name, const QString &reading, qint64 balance, const QString &billing = {})
    {
        const QString billed = billing.isEmpty() ? name : billing;
        // The cached balance is 1 on purpose: the printed amounts must come from the ledger row,
        // and a list taking the cached one would show 1.
        run(data, QStringLiteral("INSERT INTO 顧客マスタ (名称, ふりがな, 請求先名, 残高) VALUES (?, ?, ?, 1)"), {name, reading, billed});
        run(data, QStringLiteral("INSERT INTO 顧客元帳 (請求先名, 顧客名, 日付, 伝票番号, 伝票区分, 行番号, 残高) "
                                 "VALUES (?, ?, '2007-03-01 10:00:00', 1, 1, 0, ?)"),
            {billed, name, yen(balance)});
    }
    report::PageList print()
    {
        // A layout error fails the test, but the pages are still returned, so the checks that
        // follow run and tell more.
        rpt顧客残高一覧 layout(work, header);
        const report::PageList pages = layout.run();
        EXPECT_TRUE(layout.errorString().isEmpty()) << qPrintable(layout.errorString());
        return pages;
    }
    // For an item that must be on the page. A missing one fails the test by name and page and
    // gives an empty string, so the caller goes on.
    static QString text(const report::PageList &pages, int page, const char *name)
    {
        // The page is kept in a variable because find() hands back a pointer, which is read after
        // the call.
        const report::Page p = pages.page(page);
        const report::PageItem *i = p.find(QString::fromUtf8(name));
        EXPECT_TRUE(i) << name << " on page " << page;
        return i ? i->text : QString();
    }
    // For items that repeat or may be absent: none on the page gives an empty list and no failure.
    static QStringList texts(const report::PageList &pages, int page, const char *name)
    {
        QStringList out;
        const report::Page p = pages.page(page);
        for (const report::PageItem &i : p.itemsNamed(QString::fromUtf8(name)))
            out << i.text;
        return out;
    }
};

} // namespace

TEST_F(BalanceListReport, SixtyCustomersPrintOnSeveralPagesInTheListsOrderUnderTheWholeHeader)
{
    // Balances rise with the number, from 1,000,000 to 1,000,059, while the readings sort the
    // other way round from the largest balance. Coming out as 59 first and 00 last therefore shows
    // the order by balance.
    for (int i = 0; i < 60; ++i)
        owing(QStringLiteral("顧客%1").arg(i, 2, 10, QLatin1Char('0')), QStringLiteral("こきゃく%1").arg(i, 2, 10, QLatin1Char('0')),
              1000000 + i);
    ASSERT_FALSE(Read残高一覧(data, work, {}, QStringLiteral("残高順")).error);
    const report::PageList pages = print();
    // On a single page the loop below could not show that the header is repeated.
    ASSERT_GT(pages.count(), 1);
    QStringList names;
    for (int p = 0; p < pages.count(); ++p) {
        SCOPED_TRACE(p);
        EXPECT_EQ(text(pages, p, "fldPage"), QString::number(p + 1));
        EXPECT_EQ(text(pages, p, "fldPages"), QString::number(pages.count()));
        EXPECT_EQ(text(pages, p, "fld印刷日"), QStringLiteral("2007/04/02"));
        EXPECT_EQ(text(pages, p, "fld区分"), QStringLiteral("卸"));
        EXPECT_EQ(text(pages, p, "lbl名称"), QStringLiteral("顧　　客　　名"));
        // Gathered over all pages, so that a row lost or printed twice at a page break shows in
        // the count of 60.
        names << texts(pages, p, "名称");
    }
    ASSERT_EQ(names.size(), 60);
    EXPECT_EQ(names.first(), QStringLiteral("顧客59"));
    EXPECT_EQ(names.last(), QStringLiteral("顧客00"));
    EXPECT_EQ(texts(pages, 0, "残高").first(), QStringLiteral("1,000,059"));
    EXPECT_TRUE(pages.page(pages.count() - 1).itemsNamed(QStringLiteral("txt合計")).empty()) << "the list prints no total";
    testing_support::expectMatchesFile(report::textDump(pages),
                                       QStringLiteral("tests/maintenance/reports/expected/rpt顧客残高一覧.txt"));
}

TEST_F(BalanceListReport, TheEraSettingPrintsAnEraDayAndABillingNameWithoutItsOwnRowPrintsNoName)
{
    // The branch is billed to 加藤本社, which has no customer row of its own, so the list has a
    // balance for that name but no customer name to print.
    owing(QStringLiteral("加藤支店"), QStringLiteral("かとう"), -1500, QStringLiteral("加藤本社"));
    ASSERT_FALSE(Read残高一覧(data, work, {}, QStringLiteral("５０音順")).error);
    header.年号 = QStringLiteral("和暦");
    header.区分.clear();
    const report::PageList pages = print();
    ASSERT_EQ(pages.count(), 1);
    // 2007 is year 19 of 平成, counted from 1989 as year 1.
    EXPECT_EQ(text(pages, 0, "fld印刷日"), QStringLiteral("平成 19年04月02日"));
    // An empty category leaves no item on the page at all, so texts() is asked; text() would fail
    // the test.
    EXPECT_TRUE(texts(pages, 0, "fld区分").isEmpty());
    EXPECT_TRUE(texts(pages, 0, "名称").isEmpty()) << "an empty name prints nothing";
    EXPECT_EQ(texts(pages, 0, "残高"), QStringList{QStringLiteral("-1,500")});
}

TEST_F(BalanceListReport, AnEmptiedListPrintsTheHeaderAlone)
{
    owing(QStringLiteral("青木工業"), QStringLiteral("あおき"), 100);
    ASSERT_FALSE(Read残高一覧(data, work, {}, QStringLiteral("残高順")).error);
    // Emptied after a fill, so the page shows that the earlier row is really gone from the table.
    ASSERT_FALSE(Clear残高一覧(work));
    const report::PageList pages = print();
    // Without any row the layout still gives one page, and counts it as page 1 of 1.
    ASSERT_EQ(pages.count(), 1);
    EXPECT_TRUE(texts(pages, 0, "名称").isEmpty());
    EXPECT_EQ(text(pages, 0, "fldPages"), QStringLiteral("1"));
}
