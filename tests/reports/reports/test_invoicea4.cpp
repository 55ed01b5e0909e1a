// The invoice on plain A4 over w請求明細: 33 ruled rows a page, empty ruled
// rows to the foot of the last page, the page count from the rows handed
// over, the summary row and period on the first page only, the rule colour,
// dates by the era setting and the unit cut.

#include "invoicefixture.h"
#include "reports/reports/rptinvoicea4.h"

using namespace reports;
using namespace reports_testing;

namespace {

struct InvoiceA4 : InvoiceFixture
{
    InvoiceA4() { loadForm(QStringLiteral("BA4")); }

    // Refers to the record in the cache at the current slot, so a change made through it shows in
    // the next print(). The slot must be inside the cache when this is called.
    core::PrnFormRec &form() { return forms.gPrnForm[size_t(forms.gPrnFormSlot)]; }

    // Builds a new layout for each call, after the test has changed inv, settings or the form, so
    // one test can print several variants in turn. The layout is gone on return; a test that needs
    // its error text has to build its own.
    report::PageList print()
    {
        rpt請求書 layout(work, forms, inv, settings);
        return runLayout(layout);
    }
    // Bands on a page: the bottom rule prints on data and empty rows alike.
    static int bandsOn(const report::PageList &pages, int page)
    {
        // Pages count from 1 in these helpers and in textOn, but from 0 in PageList, hence the
        // subtraction.
        return int(pages.page(page - 1).itemsNamed(QStringLiteral("Line25")).size());
    }
    static int rowsOn(const report::PageList &pages, int page)
    {
        // An empty ruled row has no product name item, so this counts data rows where bandsOn
        // counts both kinds.
        return int(pages.page(page - 1).itemsNamed(QStringLiteral("txt商品名")).size());
    }
    static QString pageLabel(const report::PageList &pages, int page)
    {
        // Joins the four items in reading order; the blanks in the expected "Page  1/ 2" come from
        // the items' own texts, so a changed caption shows up here as well.
        return textOn(pages, page, QStringLiteral("Label19")) + textOn(pages, page, QStringLiteral("Field1")) +
               textOn(pages, page, QStringLiteral("Label20")) + textOn(pages, page, QStringLiteral("tcp"));
    }
};

} // namespace

TEST_F(InvoiceA4, OneThirtyThreeAndThirtyFourRowsMatchTheirDumps)
{
    // One row leaves 32 empty rows under it, 33 fill the page exactly, and 34 put a single row on
    // a second page.
    for (int count : {1, 33, 34}) {
        SCOPED_TRACE(count);
        // addA4Rows appends, so rows of the previous count would otherwise stay in the table and
        // print with the new ones.
        exec(QStringLiteral("DELETE FROM w請求明細"), {});
        addA4Rows(count);
        const report::PageList pages = print();
        expectDump(pages, QStringLiteral("rpt請求書-%1.txt").arg(count));
    }
}

TEST_F(InvoiceA4, PagesOfThirtyThreeBandsFilledWithEmptyRows)
{
    struct Case
    {
        int rows;
        int pages;
    };
    // The cases sit on both sides of the page limit: 33 and 66 rows must not open an extra page,
    // while 34 must. 200 rows fill six pages with 198 and leave 2 for the seventh.
    for (const Case c : {Case{1, 1}, Case{20, 1}, Case{33, 1}, Case{34, 2}, Case{66, 2}, Case{200, 7}}) {
        SCOPED_TRACE(c.rows);
        exec(QStringLiteral("DELETE FROM w請求明細"), {});
        addA4Rows(c.rows);
        const report::PageList pages = print();
        ASSERT_EQ(pages.count(), c.pages);
        for (int p = 1; p <= c.pages; ++p) {
            EXPECT_EQ(bandsOn(pages, p), 33) << p;
            // Pages before the last are full; the last holds the rest, for example 34 - 33 * 1 = 1
            // row on page 2, with 32 empty rows making up the 33 bands.
            EXPECT_EQ(rowsOn(pages, p), p < c.pages ? 33 : c.rows - 33 * (c.pages - 1)) << p;
            EXPECT_EQ(pageLabel(pages, p), QStringLiteral("Page  %1/ %2").arg(p).arg(c.pages));
            // Summary and period on the first page; their captions on every page.
            EXPECT_EQ(textOn(pages, p, QStringLiteral("txt前回請求額")), p == 1 ? QStringLiteral("100,000") : QString());
            // Both sides are booleans: the period must be filled on page 1 and empty on every page
            // after it.
            EXPECT_EQ(textOn(pages, p, QStringLiteral("txt請求期間")).isEmpty(), p > 1);
            EXPECT_EQ(textOn(pages, p, QStringLiteral("Label36")), QStringLiteral("前回御請求額"));
            EXPECT_EQ(textOn(pages, p, QStringLiteral("txt顧客名")), QStringLiteral("株式会社山田商店"));
        }
    }
}

TEST_F(InvoiceA4, NoRowsGiveOnePageOfEmptyRowsWithTheSummary)
{
    // No rows are written in this test, and a count of 0 must still give one page rather than
    // none.
    inv.gInvページ行数 = 0;
    // The page must come out with and without a previous balance. The total stays at 124,000 in
    // both rounds because it is printed from the header and not worked out from the changed
    // amount.
    for (qint64 previous : {10000, 0}) {
        inv.gInv前回請求額 = Currency::fromYen(previous);
        const report::PageList pages = print();
        ASSERT_EQ(pages.count(), 1);
        EXPECT_EQ(bandsOn(pages, 1), 33);
        EXPECT_EQ(pageLabel(pages, 1), QStringLiteral("Page  1/ 1"));
        EXPECT_EQ(textOn(pages, 1, QStringLiteral("txt残高計")), QStringLiteral("124,000"));
    }
}

TEST_F(InvoiceA4, SummaryRowDiscountAndCarriedForward)
{
    inv.gInv入金値引 = Currency::fromYen(500);
    addA4Rows(34);
    report::PageList pages = print();
    // 100,000 - 30,000 - 500 = 69,500: the discount counts against the previous balance just as
    // the payment does.
    EXPECT_EQ(textOn(pages, 1, QStringLiteral("txt繰越")), QStringLiteral("69,500"));
    EXPECT_EQ(textOn(pages, 1, QStringLiteral("txt入金値引")), QStringLiteral("500"));
    EXPECT_TRUE(itemOn(pages, 1, QStringLiteral("lbl入金値引")));
    // On later pages the discount's caption stays and its amount goes, as for the other summary
    // boxes.
    EXPECT_TRUE(itemOn(pages, 2, QStringLiteral("lbl入金値引")));
    EXPECT_FALSE(itemOn(pages, 2, QStringLiteral("txt入金値引")));

    // With a discount of zero the caption goes too, on both pages, so no caption is left standing
    // beside an empty box.
    inv.gInv入金値引 = {};
    pages = print();
    for (int p : {1, 2}) {
        EXPECT_FALSE(itemOn(pages, p, QStringLiteral("lbl入金値引")));
        EXPECT_FALSE(itemOn(pages, p, QStringLiteral("txt入金値引")));
    }
}

TEST_F(InvoiceA4, DatesByTheEraSetting)
{
    // The second row has an empty date and must add no date item, which is why the lists below
    // hold one entry for two rows.
    exec(QStringLiteral("INSERT INTO w請求明細 (日付, 商品名) VALUES (?, ?), (?, ?)"),
         {QStringLiteral("2005/04/01"), QStringLiteral("一"), QStringLiteral(""), QStringLiteral("二")});
    inv.gInvページ行数 = 2;
    inv.gInv請求日 = QStringLiteral("2005/04/01");
    inv.gInv請求期間開始 = QStringLiteral("2005/03/01");
    inv.gInv請求期間終了 = QStringLiteral("2005/03/31");
    report::PageList pages = print();
    EXPECT_EQ(textOn(pages, 1, QStringLiteral("txtCday")), QStringLiteral("2005/04/01"));
    EXPECT_EQ(textOn(pages, 1, QStringLiteral("txt請求期間")),
              QStringLiteral("[請求期間] 2005年03月01日 ～ 2005年03月31日"));
    EXPECT_EQ(textsOn(pages, 1, QStringLiteral("txt日付")), QStringList{QStringLiteral("05/04/01")});

    settings.g年号 = QStringLiteral("和暦");
    pages = print();
    // 2005 is year 17 of 平成. The invoice date has a blank between era and year, the period has
    // none, and the row date shows the bare year, 17 in place of 05.
    EXPECT_EQ(textOn(pages, 1, QStringLiteral("txtCday")), QStringLiteral("平成 17年04月01日"));
    EXPECT_EQ(textOn(pages, 1, QStringLiteral("txt請求期間")),
              QStringLiteral("[請求期間] 平成17年03月01日 ～ 平成17年03月31日"));
    EXPECT_EQ(textsOn(pages, 1, QStringLiteral("txt日付")), QStringList{QStringLiteral("17/04/01")});

    // No invoice date hides its caption; a period without its end prints nothing.
    inv.gInv請求日.clear();
    inv.gInv請求期間終了.clear();
    pages = print();
    EXPECT_FALSE(itemOn(pages, 1, QStringLiteral("lbl印刷日付")));
    EXPECT_FALSE(itemOn(pages, 1, QStringLiteral("txtCday")));
    EXPECT_FALSE(itemOn(pages, 1, QStringLiteral("txt請求期間")));
}

TEST_F(InvoiceA4, RowsUnitsDecimalsAndNegativeAmounts)
{
    exec(QStringLiteral("INSERT INTO w請求明細 (商品名, 数量, 単位, 単価, 金額) VALUES (?, ?, ?, ?, ?), (?, ?, ?, ?, ?), (?, ?, ?, ?, ?)"),
         {QStringLiteral("一"), 12, QStringLiteral("ダース箱"), Currency::fromYen(1200), Currency::fromYen(14400),
          QStringLiteral("入金"), 0, QStringLiteral("ｹｰｽ"), Currency::fromYen(0), Currency::fromYen(-5000),
          QStringLiteral("三"), 1.5, QStringLiteral("ＫＧ"), Currency::fromYen(100), Currency::fromYen(150)});
    inv.gInvページ行数 = 3;
    report::PageList pages = print();
    // The results fit a limit of four half-width columns: ダース箱 is cut after two full-width
    // characters, while the three half-width ones of ｹｰｽ and the two full-width ones of ＫＧ stay
    // whole.
    EXPECT_EQ(textsOn(pages, 1, QStringLiteral("txt単位")),
              (QStringList{QStringLiteral("ダー"), QStringLiteral("ｹｰｽ"), QStringLiteral("ＫＧ")}));
    // Without decimals 1.5 is rounded to 2 and a quantity of 0 prints nothing, so three rows give
    // two items.
    EXPECT_EQ(textsOn(pages, 1, QStringLiteral("txt数量")), (QStringList{QStringLiteral("12"), QStringLiteral("2")}));
    EXPECT_EQ(textsOn(pages, 1, QStringLiteral("txt金額")),
              (QStringList{QStringLiteral("14,400"), QStringLiteral("-5,000"), QStringLiteral("150")}));
    settings.g数量小数 = true;
    settings.g単価小数 = true;
    pages = print();
    // With decimals on, the zero quantity does print, as 0.00, so all three rows appear.
    EXPECT_EQ(textsOn(pages, 1, QStringLiteral("txt数量")),
              (QStringList{QStringLiteral("12.00"), QStringLiteral("0.00"), QStringLiteral("1.50")}));
    EXPECT_EQ(textsOn(pages, 1, QStringLiteral("txt単価")).first(), QStringLiteral("1,200.00"));
}

TEST_F(InvoiceA4, RuleColourCompanyBlockAndFonts)
{
    form().白紙罫線色 = 0x0000FF;  // red in the lowest byte
    form().自社情報印刷 = true;
    form().タイトル1 = QStringLiteral("御請求書");
    settings.g自社名2.clear();
    addA4Rows(1);
    report::PageList pages = print();
    EXPECT_EQ(textOn(pages, 1, QStringLiteral("Lblタイトル")), QStringLiteral("御請求書"));
    for (const char *name : {"Lblタイトル", "Label36", "Label6"})
        EXPECT_EQ(itemOn(pages, 1, QString::fromUtf8(name))->color, QColor(Qt::red)) << name;
    for (const char *name : {"Line1", "Line25", "Line33", "Shape2", "Shape3", "Shape4"})
        EXPECT_EQ(itemOn(pages, 1, QString::fromUtf8(name))->color, QColor(Qt::red)) << name;
    // The rule colour reaches captions, lines and shapes but not the data, which stays black.
    EXPECT_EQ(itemOn(pages, 1, QStringLiteral("txt商品名"))->color, QColor(Qt::black));
    EXPECT_EQ(itemOn(pages, 1, QStringLiteral("txt自社情報"))->top, 1000 + 1140);
    // The code gets its mark and hyphen, and each line ends with a line break, the last one
    // included; the blocks of the B-401 to B-405 sheets have no break at their end.
    EXPECT_EQ(textOn(pages, 1, QStringLiteral("txt顧客情報")),
              QStringLiteral("〒100-0001\n東京都千代田区千代田1-1\nルモビル3階\n"));

    form().自社情報印刷 = false;
    form().タイトル1.clear();
    pages = print();
    // An empty title in the form falls back to the built-in 請求書.
    EXPECT_EQ(textOn(pages, 1, QStringLiteral("Lblタイトル")), QStringLiteral("請求書"));
    for (const char *name : {"txt自社名", "txt自社名2", "txt自社情報"})
        EXPECT_FALSE(itemOn(pages, 1, QString::fromUtf8(name))) << name;
}

TEST_F(InvoiceA4, RowsPastTheHandedOverCountAreLeftOut)
{
    addA4Rows(40);
    // The count decides the number of pages, and 10 rows need one. That page still takes rows from
    // the table until its 33 bands are full, so rows 11 to 33 print and rows 34 to 40 are the ones
    // left out.
    inv.gInvページ行数 = 10;
    const report::PageList pages = print();
    ASSERT_EQ(pages.count(), 1);
    EXPECT_EQ(rowsOn(pages, 1), 33);
}

TEST_F(InvoiceA4, ASlotOutsideTheCacheFailsTheRun)
{
    forms.gPrnFormSlot = 20;
    rpt請求書 layout(work, forms, inv, settings);
    // Runs the layout directly because print() would drop it together with its error text; a
    // failed run gives no pages and a message.
    EXPECT_EQ(layout.run().count(), 0);
    EXPECT_FALSE(layout.errorString().isEmpty());
}
