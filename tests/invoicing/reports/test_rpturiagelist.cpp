/*
 * Prints the sales list from w売上一覧 in two ways. One fixture writes rows straight into the work
 * table to check how single values are formatted. The other posts sales to a ledger, has Read売上一覧
 * fill the work table from it, and checks the list over several pages. In both, the period and the
 * totals are texts the test puts into the header, not sums the test takes from the rows.
 */
#include "../ledgerfixture.h"
#include "invoicing/reports/rpturiagelist.h"
#include "invoicing/uriagelist.h"
#include "platform/report/textdump.h"
#include "tests/support/expectedfile.h"

#include "platform/report/pagelist.h"
#include "tests/support/printers.h"
#include "tests/support/testfiles.h"

#include <gtest/gtest.h>

using invoicing::rpt売上一覧;
using invoicing::売上一覧PrintHeader;

namespace {

// A control's text on a page; a control that printed nothing has none.
QString textOf(const report::Page &page, const char16_t *name)
{
    // A missing control and one with empty text give equal results here, so a comparison with
    // QString() accepts both.
    const report::PageItem *item = page.find(QString::fromUtf16(name));
    return item ? item->text : QString();
}

// The files object comes before the database opened from it and outlives it.
struct SalesListReport : ::testing::Test
{
    testing_support::TestFiles files;
    db::Database work = files.openWork();

    void line(const db::Value &day, const QString &name, const db::Value &quantity, qint64 amount)
    {
        // Day and quantity are passed as database values so that a row can leave them NULL. Slip
        // number, price and balance are the same for each row.
        ASSERT_FALSE(work.exec(QStringLiteral("INSERT INTO w売上一覧 (日付, 伝票番号, 商品名, 数量, 単価, 金額, 残高) "
                                              "VALUES (?, 101, ?, ?, 0, ?, 1000)"),
                               {day, name, quantity, db::Value(base::Currency::fromYen(amount))}));
    }
    report::PageList run(const 売上一覧PrintHeader &h)
    {
        // The layout is made anew from the header, so a test can change a setting and print the
        // same rows again.
        rpt売上一覧 layout(work, h);
        report::PageList pages = layout.run();
        EXPECT_TRUE(layout.errorString().isEmpty()) << qPrintable(layout.errorString());
        return pages;
    }
};

TEST_F(SalesListReport, RowsPrintByTheSettingsUnderTheScreensTotals)
{
    // These two rows carry the edge cases: a name of exactly 20 characters, a zero quantity and a
    // negative amount here; a name of 21 characters with its two leading spaces, no day and a
    // fractional quantity in the next.
    line(db::Value(QDate(2019, 5, 1)), QStringLiteral("12345678901234567890"), db::Value(0.0), -300);
    line(db::Value(), QStringLiteral("  123456789012345678X"), db::Value(2.5), 1200);
    売上一覧PrintHeader h;
    // The period crosses the change of era on 1 May 2019, so its two ends need different era
    // letters.
    h.年号 = QStringLiteral("和暦");
    h.顧客名 = QStringLiteral("山田商店");
    h.開始日付 = QStringLiteral("2019/04/21");
    h.終了日付 = QStringLiteral("2019/05/20");
    h.繰越 = QStringLiteral("1,000");
    // Matches the rows, -300 + 1,200, but is set by hand.
    h.合計 = QStringLiteral("900");
    h.残高計 = QStringLiteral("");
    h.印刷日 = QDate(2019, 5, 21);
    const report::PageList pages = run(h);
    ASSERT_EQ(pages.count(), 1);
    EXPECT_EQ(pages.setup().orientation(), report::Orientation::Landscape);
    const report::Page page = pages.page(0);
    // 2019 is Heisei 31 until the end of April and Reiwa 1 after it.
    EXPECT_EQ(textOf(page, u"txt開始日付"), QStringLiteral("H31/04/21"));
    EXPECT_EQ(textOf(page, u"txt終了日付"), QStringLiteral("R01/05/20"));
    EXPECT_EQ(textOf(page, u"txt印刷日"), QStringLiteral("R01/05/21"));
    EXPECT_EQ(textOf(page, u"txt繰越"), QStringLiteral("1,000"));
    EXPECT_EQ(textOf(page, u"txt残高計"), QString());
    const QList<report::PageItem> dates = page.itemsNamed(QStringLiteral("txt日付"));
    // The second row has no day of its own and prints none.
    ASSERT_EQ(dates.size(), 1);
    EXPECT_EQ(dates[0].text, QStringLiteral("R01/05/01"));
    // 20 characters print at 12 points, 21 (the indentation counted) at 11.
    const QList<report::PageItem> names = page.itemsNamed(QStringLiteral("txt商品名"));
    EXPECT_EQ(names[0].fontSize, 12);
    EXPECT_EQ(names[1].fontSize, 11);
    const QList<report::PageItem> quantities = page.itemsNamed(QStringLiteral("txt数量"));
    // A zero quantity prints nothing under "#,###".
    ASSERT_EQ(quantities.size(), 1);
    // 2.5 without decimals becomes 3: the half is rounded up, not to the even number 2.
    EXPECT_EQ(quantities[0].text, QStringLiteral("3"));
    EXPECT_EQ(page.itemsNamed(QStringLiteral("txt金額"))[0].text, QStringLiteral("-300"));

    // The same rows under a changed header. With decimals on, the zero quantity prints as 0.00, so
    // there are now two quantities to find. The date of a row is shortened to 19/05/01 while the
    // period keeps its four-digit year.
    h.年号 = QStringLiteral("西暦");
    h.数量小数 = true;
    const report::Page western = run(h).page(0);
    EXPECT_EQ(textOf(western, u"txt開始日付"), QStringLiteral("2019/04/21"));
    EXPECT_EQ(western.itemsNamed(QStringLiteral("txt日付"))[0].text, QStringLiteral("19/05/01"));
    EXPECT_EQ(western.itemsNamed(QStringLiteral("txt数量"))[0].text, QStringLiteral("0.00"));
    EXPECT_EQ(western.itemsNamed(QStringLiteral("txt数量"))[1].text, QStringLiteral("2.50"));
}

} // namespace

namespace {

// A type of its own, because googletest wants one fixture class per suite and this test needs the
// ledger.
struct SalesListPages : invoicing_testing::LedgerFixture
{
};

} // namespace

TEST_F(SalesListPages, ALongListPrintsEveryRowUnderTheWholeHeaderOnEachPage)
{
    // Two lines to a slip and four rows to a day: slips 100 to 129 on 1 to 15 July. The amounts
    // run from 1,000 to 1,059 and add up to 60,000 + 1,770 = 61,770, the total given in the header
    // below.
    for (int i = 0; i < 60; ++i)
        sale(100 + i / 2, at(2007, 7, 1 + i / 4, 9 + i % 4), QStringLiteral("山田商店"), 1000 + i, 1000 * (i + 1), 1 + i % 2);
    // Has to come before the layout, which reads the work table this call fills from the ledger.
    ASSERT_FALSE(invoicing::Read売上一覧(data, work, settings,
                                         {QStringLiteral("山田商店"), QStringLiteral("請求先"), QDate(2007, 7, 1), QDate(2007, 7, 31),
                                          QString(), QStringLiteral("日付正順")})
                     .error);
    売上一覧PrintHeader h;
    h.年号 = QStringLiteral("西暦");
    h.顧客名 = QStringLiteral("山田商店");
    h.開始日付 = QStringLiteral("2007/07/01");
    h.終了日付 = QStringLiteral("2007/07/31");
    h.合計 = QStringLiteral("61,770");
    // 60 rows at two to a slip.
    h.伝票枚数 = QStringLiteral("30");
    h.印刷日 = QDate(2007, 8, 1);
    rpt売上一覧 layout(work, h);
    const report::PageList pages = layout.run();
    ASSERT_GT(pages.count(), 1);
    int printed = 0;
    for (int p = 0; p < pages.count(); ++p) {
        SCOPED_TRACE(p);
        const report::Page page = pages.page(p);
        EXPECT_EQ(textOf(page, u"txtPage"), QString::number(p + 1));
        EXPECT_EQ(textOf(page, u"txtPages"), QString::number(pages.count()));
        EXPECT_EQ(textOf(page, u"txt顧客名"), QStringLiteral("山田商店"));
        EXPECT_EQ(textOf(page, u"txt伝票枚数"), QStringLiteral("30"));
        printed += int(page.itemsNamed(QStringLiteral("txt金額")).size());
    }
    // Counted over the pages together, so a row lost or printed twice at a page break shows up.
    EXPECT_EQ(printed, 60);
    testing_support::expectMatchesFile(report::textDump(pages),
                                       QStringLiteral("tests/invoicing/reports/expected/rpt売上一覧.txt"));
}
