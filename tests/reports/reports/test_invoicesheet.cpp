// The invoice sheets B-401 to B-405 over w請求明細印刷 and the invoice print
// header: lines a sheet, amounts on the first page and asterisks after it,
// page numbers and counts, copies, the customer and company blocks, the line
// step and the receipt part of B-405.

#include "invoicefixture.h"
#include "reports/reports/rptinvoicesheet.h"

#include <memory>

using namespace reports;
using namespace reports_testing;
using Model = InvoiceSheet::Model;

namespace {

// Ties a model to its dump file's name, the key of its print form and the number of lines that fit
// on one sheet.
struct SheetCase
{
    Model model;
    const char *name;
    const char *key;
    int lines;
};

// Tests look entries up with int(model), so the order here must follow the values of Model; an
// entry out of place would pair a sheet with another sheet's form and line count.
const SheetCase kSheets[] = {
    {Model::B401, "rpt請求明細401", "B401", 38}, {Model::B402, "rpt請求明細402", "B402", 38},
    {Model::B403, "rptB403", "B403", 19},       {Model::B404, "rptB404", "B404", 10},
    {Model::B405, "rptB405", "B405", 14},
};

struct InvoiceSheets : InvoiceFixture
{
    // Builds the sheet class for a model. B405 leaves the switch and is built by the last return,
    // so the function returns a layout on every path.
    std::unique_ptr<report::Layout> make(Model m)
    {
        switch (m) {
        case Model::B401: return std::make_unique<rpt請求明細401>(work, forms, inv, settings);
        case Model::B402: return std::make_unique<rpt請求明細402>(work, forms, inv, settings);
        case Model::B403: return std::make_unique<rptB403>(work, forms, inv, settings);
        case Model::B404: return std::make_unique<rptB404>(work, forms, inv, settings);
        case Model::B405: break;
        }
        return std::make_unique<rptB405>(work, forms, inv, settings);
    }
    // Uses a new layout for each print. Tests that look at the page setup or the error text, or
    // that run one object twice, call make() themselves and keep the layout.
    report::PageList print(Model m)
    {
        std::unique_ptr<report::Layout> layout = make(m);
        return runLayout(*layout);
    }
    // Leaves exactly this many lines in the table; addSheetLines alone would add them to those of
    // the previous case.
    void fresh(int lines)
    {
        exec(QStringLiteral("DELETE FROM w請求明細印刷"), {});
        addSheetLines(lines);
    }
    // The product names printed on a page.
    static int linesOn(const report::PageList &pages, int page)
    {
        // Takes a page number from 1. A line with an empty product name has no such item and is
        // not counted.
        return int(pages.page(page - 1).itemsNamed(QStringLiteral("txt商品名")).size());
    }
};

} // namespace

TEST_F(InvoiceSheets, EachSheetMatchesItsDumpOverTwoPages)
{
    for (const SheetCase &c : kSheets) {
        SCOPED_TRACE(c.name);
        loadForm(QString::fromUtf8(c.key));
        // One line more than a sheet holds, so the dump covers a full first page and a second page
        // with a single line.
        fresh(c.lines + 1);
        // The sheets print the page total from the header, so the test has to set it to match the
        // lines it writes.
        inv.gInvトータルページ = db::Value(2);
        inv.gInv印刷部数 = 2;
        const report::PageList pages = print(c.model);
        ASSERT_EQ(pages.count(), 2);
        expectDump(pages, QString::fromUtf8(c.name) + QStringLiteral("-2pages.txt"));
    }
}

TEST_F(InvoiceSheets, LinesBreakAfterEachSheetsCountWithPageNumbersAndCounts)
{
    for (const SheetCase &c : kSheets) {
        loadForm(QString::fromUtf8(c.key));
        // A top offset must not cost a line; B-404 and B-405 keep theirs under
        // a large one, since the writers count their pages by lines.
        const int large = c.model == Model::B404 || c.model == Model::B405 ? 300 : 60;
        // 33 and 34 lines stay on one page for B-401 and B-402 but need several on the shorter
        // sheets. The pairs with c.lines and c.lines + 1 test the break itself, and 200 lines test
        // a long run.
        for (const auto &[tm, count] : {std::pair{0, 1}, std::pair{60, 33}, std::pair{60, 34}, std::pair{large, c.lines},
                                        std::pair{large, c.lines + 1}, std::pair{large, 200}}) {
            // Overwrites the offset in the loaded form record before each print, so one loadForm
            // serves all the pairs.
            forms.gPrnForm[size_t(forms.gPrnFormSlot)].TM = tm;
            SCOPED_TRACE(QStringLiteral("%1, %2 lines, TM %3").arg(QString::fromUtf8(c.name)).arg(count).arg(tm).toStdString());
            fresh(count);
            // Division rounded up: for B-401, 38 lines give (38 + 37) / 38 = 1 page, 39 give 2 and
            // 200 give 6.
            const int expectedPages = (count + c.lines - 1) / c.lines;
            inv.gInvトータルページ = db::Value(expectedPages);
            const report::PageList pages = print(c.model);
            ASSERT_EQ(pages.count(), expectedPages);
            for (int p = 1; p <= expectedPages; ++p) {
                // The last page holds what the full ones leave over: 200 lines on B-401 fill five
                // pages with 190 and put 10 on the sixth.
                EXPECT_EQ(linesOn(pages, p), p < expectedPages ? c.lines : count - c.lines * (expectedPages - 1));
                EXPECT_EQ(textOn(pages, p, QStringLiteral("Field4")), QString::number(p));
                // The page total sits in an item with a different name on B-404 and B-405.
                const QString total = c.model == Model::B404 || c.model == Model::B405
                                          ? textOn(pages, p, QStringLiteral("txtTotalPage"))
                                          : textOn(pages, p, QStringLiteral("Field5"));
                EXPECT_EQ(total, QString::number(expectedPages));
            }
        }
    }
}

TEST_F(InvoiceSheets, AmountsOnTheFirstPageAndAsterisksOnEveryLaterOne)
{
    struct Expect
    {
        Model model;
        // The tax box has its own string because on B-403 it holds eight asterisks where the other
        // amounts hold nine.
        const char *stars, *taxStars;
        bool carried;
    };
    // B-402 is the one sheet expected to print no carried-forward amount, neither on the first
    // page nor as asterisks later.
    const Expect cases[] = {{Model::B401, "******", "******", true},
                            {Model::B402, "******", "******", false},
                            {Model::B403, "*********", "********", true},
                            {Model::B404, "******", "******", true},
                            {Model::B405, "******", "******", true}};
    for (const Expect &e : cases) {
        const SheetCase &c = kSheets[int(e.model)];
        SCOPED_TRACE(c.name);
        loadForm(QString::fromUtf8(c.key));
        // Two full sheets and one line give three pages, so the asterisks are checked on a full
        // middle page as well as on the last.
        fresh(c.lines * 2 + 1);
        const report::PageList pages = print(e.model);
        ASSERT_EQ(pages.count(), 3);
        EXPECT_EQ(textOn(pages, 1, QStringLiteral("txt前回請求")), QStringLiteral("100,000"));
        EXPECT_EQ(textOn(pages, 1, QStringLiteral("txt入金計")), QStringLiteral("30,000"));
        // 100,000 - 30,000 - 1,000 = 69,000, the previous balance less payment and discount.
        EXPECT_EQ(textOn(pages, 1, QStringLiteral("txt繰越")), e.carried ? QStringLiteral("69,000") : QString());
        EXPECT_EQ(textOn(pages, 1, QStringLiteral("txt入金値引")), QStringLiteral("1,000"));
        EXPECT_EQ(textOn(pages, 1, QStringLiteral("lbl入金値引")), QStringLiteral("入金値引"));
        EXPECT_EQ(textOn(pages, 1, QStringLiteral("txt合計金額")), QStringLiteral("124,000"));
        EXPECT_EQ(textOn(pages, 1, QStringLiteral("txt請求期間")),
                  QStringLiteral("[請求期間] 2007年06月01日 ～ 2007年06月30日"));
        for (int p : {2, 3}) {
            for (const char *box : {"txt前回請求", "txt入金計", "txt売上計", "txt合計金額"})
                EXPECT_EQ(textOn(pages, p, QString::fromUtf8(box)), QString::fromUtf8(e.stars)) << box;
            EXPECT_EQ(textOn(pages, p, QStringLiteral("txt税計")), QString::fromUtf8(e.taxStars));
            EXPECT_EQ(textOn(pages, p, QStringLiteral("txt繰越")), e.carried ? QString::fromUtf8(e.stars) : QString());
            // Every sheet, B-403 too, stars its discount box after the first page.
            EXPECT_EQ(textOn(pages, p, QStringLiteral("txt入金値引")), QStringLiteral("******"));
            // The customer block is the same on every page.
            EXPECT_EQ(textOn(pages, p, QStringLiteral("txt顧客情報")), textOn(pages, 1, QStringLiteral("txt顧客情報")));
        }
    }
}

TEST_F(InvoiceSheets, WithoutADiscountItsLabelAndBoxStayEmpty)
{
    inv.gInv入金値引 = {};
    // Paying 120,000 against a balance of 100,000 carries -20,000 forward, so the overpayment must
    // print with its sign.
    inv.gInv入金計 = Currency::fromYen(120000);
    for (const SheetCase &c : kSheets) {
        SCOPED_TRACE(c.name);
        loadForm(QString::fromUtf8(c.key));
        fresh(c.lines + 1);
        const report::PageList pages = print(c.model);
        ASSERT_EQ(pages.count(), 2);
        if (c.model != Model::B402) {
            EXPECT_EQ(textOn(pages, 1, QStringLiteral("txt繰越")), QStringLiteral("-20,000"));
        }
        for (int p : {1, 2}) {
            EXPECT_FALSE(itemOn(pages, p, QStringLiteral("lbl入金値引")));
            // B-404 puts asterisks in its discount box on page 2 even when there is no discount;
            // the other sheets leave the box empty on both pages.
            EXPECT_EQ(textOn(pages, p, QStringLiteral("txt入金値引")),
                      p == 2 && c.model == Model::B404 ? QStringLiteral("******") : QString());
        }
    }
}

TEST_F(InvoiceSheets, ZeroAmountsPrintAsZero)
{
    // Zero header amounts must show as 0, unlike a zero discount or a zero quantity in a line,
    // which print nothing.
    inv.gInv前回請求額 = inv.gInv入金計 = inv.gInv入金値引 = {};
    loadForm(QStringLiteral("B401"));
    fresh(1);
    const report::PageList pages = print(Model::B401);
    EXPECT_EQ(textOn(pages, 1, QStringLiteral("txt前回請求")), QStringLiteral("0"));
    EXPECT_EQ(textOn(pages, 1, QStringLiteral("txt繰越")), QStringLiteral("0"));
}

TEST_F(InvoiceSheets, CustomerBlockByModel)
{
    struct Case
    {
        Model model;
        const char *postal, *address1, *phone, *fax;
        const char *block;
    };
    // The sheets differ in how they treat gaps. B-401 and B-404 keep an empty line for a missing
    // code or address, so the lines below stay in place. B-402 prints the bare postal mark and
    // drops the empty address line. B-403 adds a line for telephone and fax, and leaves out the
    // TEL part when there is no telephone number.
    const Case cases[] = {
        {Model::B401, "1000001", "東京都千代田区千代田1-1", "", "", "〒100-0001\n東京都千代田区千代田1-1\nルモビル3階"},
        // Without a code the first line stays empty; an empty address line stays too.
        {Model::B401, "", "", "", "", "\n\nルモビル3階"},
        {Model::B404, "", "東京都", "", "", "\n東京都\nルモビル3階"},
        {Model::B402, "", "", "", "", "〒\nルモビル3階"},
        {Model::B403, "1000001", "東京都", "03-1234-5678", "03-1234-9999",
         "〒100-0001\n東京都\nルモビル3階\nTEL 03-1234-5678 FAX 03-1234-9999"},
        {Model::B403, "1000001", "東京都", "", "03-1234-9999", "〒100-0001\n東京都\nルモビル3階\nFAX 03-1234-9999"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.block);
        loadForm(QString::fromUtf8(kSheets[int(c.model)].key));
        fresh(1);
        // All four fields are set in each round, empty ones too, since inv keeps the values of the
        // case before.
        inv.gInv郵便番号 = QString::fromUtf8(c.postal);
        inv.gInv住所1 = QString::fromUtf8(c.address1);
        inv.gInv電話番号 = QString::fromUtf8(c.phone);
        inv.gInvFAX = QString::fromUtf8(c.fax);
        const report::PageList pages = print(c.model);
        EXPECT_EQ(textOn(pages, 1, QStringLiteral("txt顧客情報")), QString::fromUtf8(c.block));
    }
    // An empty honorific leaves the name with one blank behind it.
    inv.gInv敬称.clear();
    loadForm(QStringLiteral("B401"));
    // The blank between name and honorific is added even when no honorific follows, and the test
    // holds the sheet to it.
    EXPECT_EQ(textOn(print(Model::B401), 1, QStringLiteral("txt顧客名")), QStringLiteral("株式会社山田商店 "));
}

// Postal code, two address lines and telephone with fax, at the print
// form's size or larger, under a long or short name and the form's offsets:
// each line prints whole in the block's box, above the name.
TEST_F(InvoiceSheets, EveryLineOfB403sCustomerBlockPrintsWholeAboveTheName)
{
    struct Case
    {
        const char *address2, *name;
        // Font size of the customer block and the form's left and top offsets; a size of 0 leaves
        // the choice to the sheet.
        int size, lm, tm;
    };
    const Case cases[] = {
        {"ルモビル3階", "株式会社山田商店", 0, 0, 0},
        {"ルモビル3階", "株式会社山田商店ホールディングス大阪北支店営業第二課", 12, 300, 400},
        {"", "山田", 0, -200, -100},
        {"", "株式会社山田商店ホールディングス大阪北支店営業第二課", 14, 0, 0},
    };
    inv.gInv電話番号 = QStringLiteral("0120-123-4567");
    inv.gInvFAX = QStringLiteral("0120-123-4568");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        core::PrnFormRec &form = loadForm(QStringLiteral("B403"));
        form.顧客情報サイズ = c.size;
        form.LM = c.lm;
        form.TM = c.tm;
        fresh(1);
        inv.gInv住所2 = QString::fromUtf8(c.address2);
        inv.gInv名称 = QString::fromUtf8(c.name);
        const report::PageList pages = print(Model::B403);
        const std::optional<report::PageItem> block = itemOn(pages, 1, QStringLiteral("txt顧客情報"));
        const std::optional<report::PageItem> name = itemOn(pages, 1, QStringLiteral("txt顧客名"));
        // Both items must exist before they are read below, as itemOn gives an empty optional for
        // an item that did not print.
        ASSERT_TRUE(block && name);
        EXPECT_TRUE(block->text.endsWith(QStringLiteral("TEL 0120-123-4567 FAX 0120-123-4568")));
        EXPECT_EQ(overflowOf(*block), QString());
        // The block may touch the name's top edge but not run into it.
        EXPECT_LE(block->top + block->height, name->top);
        // The distance of 922 must hold for every size, name length and offset, which shows that
        // block and name move together.
        EXPECT_EQ(name->top - block->top, 1560 - 638);
        // A block that fits keeps the print form's size.
        if (inv.gInv住所2.isEmpty() && c.size == 0) {
            // Just the third case gets here, with no second address line and a size of 0, and it
            // must come out at the default of 11 without being shrunk.
            EXPECT_EQ(block->fontSize, 11);
        }
    }
}

TEST_F(InvoiceSheets, CompanyBlockFontsTitleAndIssueDate)
{
    // Refers to the cached record, so the changes to f further down take effect in the later
    // prints without loading the form again.
    core::PrnFormRec &f = loadForm(QStringLiteral("B402"));
    fresh(1);
    f.タイトル1.clear();
    f.自社情報印刷 = true;
    // A size of 0 means the sheet's default: the checks below expect 16 for the two names and 11
    // for the two blocks.
    f.顧客名サイズ = 0;
    f.自社名サイズ = 0;
    f.自社情報サイズ = 0;
    f.顧客情報サイズ = 0;
    f.顧客名太字 = true;
    report::PageList pages = print(Model::B402);
    // The second bank has full-width blanks in place of the caption, so that it stands under the
    // first. Every line of this block ends with a line break.
    EXPECT_EQ(textOn(pages, 1, QStringLiteral("txt自社情報")),
              QStringLiteral("〒530-0001\n大阪府大阪市北区梅田1-1\nTEL 06-1111-2222  FAX 06-1111-3333\n"
                             "取引銀行 北浜銀行 本店 普通 1234567\n　　　　 梅田信金 駅前 当座 7654321\n"));
    EXPECT_EQ(textOn(pages, 1, QStringLiteral("txtTitle")), QStringLiteral("請求書"));
    EXPECT_EQ(textOn(pages, 1, QStringLiteral("txt印刷日付")), QStringLiteral("[発行日]  2007年07月02日"));
    EXPECT_EQ(itemOn(pages, 1, QStringLiteral("txt自社情報"))->top, 540 + 1485);
    EXPECT_EQ(itemOn(pages, 1, QStringLiteral("txt顧客名"))->fontSize, 16);
    EXPECT_TRUE(itemOn(pages, 1, QStringLiteral("txt顧客名"))->bold);
    EXPECT_EQ(itemOn(pages, 1, QStringLiteral("txt自社名"))->fontSize, 16);
    EXPECT_FALSE(itemOn(pages, 1, QStringLiteral("txt自社名"))->bold);
    EXPECT_EQ(itemOn(pages, 1, QStringLiteral("txt自社名2"))->fontSize, 11);
    EXPECT_EQ(itemOn(pages, 1, QStringLiteral("txt顧客情報"))->fontSize, 11);

    // Fax without telephone starts its line with two blanks; no second name
    // moves the block up; the era style; no issue date.
    settings.g電話番号.clear();
    settings.g取引銀行1.clear();
    settings.g取引銀行2.clear();
    settings.g自社名2.clear();
    settings.g年号 = QStringLiteral("和暦");
    // 2019-05-01 is the first day of 令和, so the year must already read 01 of the new era and not
    // 31 of 平成.
    inv.gInv印刷日付 = QDate(2019, 5, 1);
    f.タイトル1 = QStringLiteral("御請求書");
    pages = print(Model::B402);
    EXPECT_EQ(textOn(pages, 1, QStringLiteral("txt自社情報")),
              QStringLiteral("〒530-0001\n大阪府大阪市北区梅田1-1\n  FAX 06-1111-3333\n"));
    // 285 higher than the first print, 1200 against 1485, because the second company name no
    // longer needs its line.
    EXPECT_EQ(itemOn(pages, 1, QStringLiteral("txt自社情報"))->top, 540 + 1200);
    EXPECT_EQ(textOn(pages, 1, QStringLiteral("txtTitle")), QStringLiteral("御請求書"));
    EXPECT_EQ(textOn(pages, 1, QStringLiteral("txt印刷日付")), QStringLiteral("[発行日]  令和01年05月01日"));

    inv.gInv印刷日付 = QDate();
    // An invalid date hides the issue date, and a period without its end is left out whole, as on
    // the A4 invoice.
    inv.gInv請求期間終了.clear();
    f.自社情報印刷 = false;
    pages = print(Model::B402);
    EXPECT_FALSE(itemOn(pages, 1, QStringLiteral("txt印刷日付")));
    EXPECT_FALSE(itemOn(pages, 1, QStringLiteral("txt請求期間")));
    for (const char *name : {"txt自社名", "txt自社名2", "txt自社情報"})
        EXPECT_FALSE(itemOn(pages, 1, QString::fromUtf8(name))) << name;
}

TEST_F(InvoiceSheets, LineStepMemoBoldUnitCutAndFitting)
{
    const char *const longName = "とても長い商品名の見本で幅に収まらないほど長い名前を持つ商品ですよ";
    // Four lines for four rules: a memo with a long unit, a name too long for its box, an ordinary
    // line to show that nothing carries over from the one before, and an empty line with a null
    // unit.
    exec(QStringLiteral("INSERT INTO w請求明細印刷 (商品名, 単位, メモ, 数量) VALUES (?, ?, ?, ?), (?, ?, ?, ?), (?, ?, ?, ?), (?, ?, ?, ?)"),
         {QStringLiteral("メモの行"), QStringLiteral("ダース箱"), true, 0,
          QString::fromUtf8(longName), QStringLiteral("ｹｰｽ"), false, 12,
          QStringLiteral("普通の行"), QStringLiteral("ＫＧ"), false, 0,
          QStringLiteral(""), db::Value(), false, 0});
    settings.gメモ太字 = true;
    struct Case
    {
        Model model;
        bool memoBold;
        const char *unit;
    };
    // Memo lines turn bold on B-401 and B-402 alone, and B-401 alone cuts the unit to ダー; the
    // other sheets print it whole.
    for (const Case &c : {Case{Model::B401, true, "ダー"}, Case{Model::B402, true, "ダース箱"},
                          Case{Model::B403, false, "ダース箱"}, Case{Model::B404, false, "ダース箱"},
                          Case{Model::B405, false, "ダース箱"}}) {
        SCOPED_TRACE(kSheets[int(c.model)].name);
        loadForm(QString::fromUtf8(kSheets[int(c.model)].key));
        const report::PageList pages = print(c.model);
        const QList<report::PageItem> names = pages.page(0).itemsNamed(QStringLiteral("txt商品名"));
        ASSERT_EQ(names.size(), 3);  // the empty name prints nothing
        EXPECT_EQ(names[0].bold, c.memoBold);
        EXPECT_FALSE(names[1].bold);
        // The null unit of the fourth line adds no item, so three units are listed for four lines.
        EXPECT_EQ(textsOn(pages, 1, QStringLiteral("txt単位")),
                  (QStringList{QString::fromUtf8(c.unit), QStringLiteral("ｹｰｽ"), QStringLiteral("ＫＧ")}));
        // A zero quantity prints nothing.
        EXPECT_EQ(textsOn(pages, 1, QStringLiteral("txt数量")), QStringList{QStringLiteral("12")});
        // B-403 keeps 12 points for the long name. The other sheets shrink it, and the next line
        // must be back at 12, so a reduced size may not stick to the lines after it.
        if (c.model == Model::B403) {
            EXPECT_EQ(names[1].fontSize, 12);
        } else {
            EXPECT_LT(names[1].fontSize, 12);
            EXPECT_EQ(names[2].fontSize, 12);
        }
    }
    // Off, no line prints bold.
    settings.gメモ太字 = false;
    loadForm(QStringLiteral("B401"));
    // The first line is still flagged as a memo in the table, so it is the setting that decides
    // here.
    EXPECT_FALSE(print(Model::B401).page(0).itemsNamed(QStringLiteral("txt商品名"))[0].bold);
}

TEST_F(InvoiceSheets, DatesAndSlipNumbersOfTheLines)
{
    // The date column holds a real date, a text with a two-digit year and a null, to cover each
    // form a line may carry.
    exec(QStringLiteral("INSERT INTO w請求明細印刷 (日付, 伝票番号, 商品名, 金額) VALUES (?, ?, ?, ?), (?, ?, ?, ?), (?, ?, ?, ?)"),
         {QDate(2007, 6, 5), 12345, QStringLiteral("一"), Currency::fromYen(-5000),
          QStringLiteral("07/06/09"), db::Value(), QStringLiteral("二"), Currency::fromYen(0),
          db::Value(), db::Value(), QStringLiteral("三"), Currency::fromYen(1234567)});
    loadForm(QStringLiteral("B401"));
    const report::PageList pages = print(Model::B401);
    // Both the date value and the text come out as month and day, and the null adds nothing.
    EXPECT_EQ(textsOn(pages, 1, QStringLiteral("txt日付")), (QStringList{QStringLiteral("06/05"), QStringLiteral("06/09")}));
    EXPECT_EQ(textsOn(pages, 1, QStringLiteral("Field3")), QStringList{QStringLiteral("12345")});
    // The zero amount of the second line prints nothing, while the negative one keeps its sign and
    // the large one gets both separators.
    EXPECT_EQ(textsOn(pages, 1, QStringLiteral("txt金額")),
              (QStringList{QStringLiteral("-5,000"), QStringLiteral("1,234,567")}));
}

TEST_F(InvoiceSheets, HalfA4SheetAndCopies)
{
    loadForm(QStringLiteral("B404"));
    fresh(1);
    for (int copies : {3, 0}) {
        inv.gInv印刷部数 = copies;
        // Keeps the layout instead of calling print(), since the copies and the paper height are
        // read from it after the run.
        std::unique_ptr<report::Layout> layout = make(Model::B404);
        runLayout(*layout);
        // A header with 0 copies must still ask for one.
        EXPECT_EQ(layout->pageSetup().copies(), std::max(copies, 1));
        EXPECT_NEAR(layout->pageSetup().paperHeight(), 8418.9, 0.01);
    }
    // The full sheets leave the printer's own count alone.
    loadForm(QStringLiteral("B401"));
    std::unique_ptr<report::Layout> b401 = make(Model::B401);
    runLayout(*b401);
    // No count at all is set here, which is different from setting it to 1.
    EXPECT_FALSE(b401->pageSetup().hasCopies());
}

TEST_F(InvoiceSheets, OneObjectRunsInvoiceAfterInvoiceFromAFirstPage)
{
    for (const SheetCase &c : kSheets) {
        SCOPED_TRACE(c.name);
        loadForm(QString::fromUtf8(c.key));
        fresh(c.lines + 1);
        std::unique_ptr<report::Layout> layout = make(c.model);
        runLayout(*layout);
        // The first run ends on page 2, where the amounts are asterisks. If the layout kept its
        // page state, this run would start with asterisks instead of 100,000.
        const report::PageList second = runLayout(*layout);
        ASSERT_EQ(second.count(), 2);
        EXPECT_EQ(textOn(second, 1, QStringLiteral("txt前回請求")), QStringLiteral("100,000"));
    }
}

TEST_F(InvoiceSheets, AnInvoiceWithoutLinesPrintsItsHeaderPage)
{
    for (const SheetCase &c : kSheets) {
        SCOPED_TRACE(c.name);
        loadForm(QString::fromUtf8(c.key));
        // No lines are written in this test; the empty table must still give one page with the
        // header's total, not an empty run.
        const report::PageList pages = print(c.model);
        ASSERT_EQ(pages.count(), 1);
        EXPECT_EQ(textOn(pages, 1, QStringLiteral("txt合計金額")), QStringLiteral("124,000"));
    }
}

TEST_F(InvoiceSheets, ASlotOutsideTheCacheFailsTheRunAndSendsNothing)
{
    // The slot is set once, and no form is loaded afterwards, so each of the five models meets the
    // same bad slot.
    forms.gPrnFormSlot = 25;
    for (const SheetCase &c : kSheets) {
        std::unique_ptr<report::Layout> layout = make(c.model);
        // Calls run() on a layout kept here, because the error text is read from the same object
        // afterwards.
        EXPECT_EQ(layout->run().count(), 0) << c.name;
        EXPECT_FALSE(layout->errorString().isEmpty());
    }
}

TEST_F(InvoiceSheets, TheReceiptOfB405IsFilledOnTheFirstPageOnly)
{
    core::PrnFormRec &f = loadForm(QStringLiteral("B405"));
    f.領収書番号印刷 = true;
    // As in the invoice part, 0 asks for the defaults: the checks below expect 14 for the names,
    // 11 for the company block and 20 for the amount.
    f.領収書顧客名サイズ = 0;
    f.領収書自社名サイズ = 0;
    f.領収書自社情報サイズ = 0;
    f.領収書金額サイズ = 0;
    f.顧客名太字 = true;
    inv.gInv領収書番号 = 4711;
    inv.gInv領収日付 = QStringLiteral("2019/05/07");
    inv.gInv但書 = QStringLiteral("品代として");
    settings.g年号 = QStringLiteral("和暦");
    // At 14 lines a sheet, 29 lines give pages of 14, 14 and 1, so the receipt is checked against
    // two later pages.
    fresh(29);
    report::PageList pages = print(Model::B405);
    ASSERT_EQ(pages.count(), 3);
    EXPECT_EQ(textOn(pages, 1, QStringLiteral("txt領収書番号")), QStringLiteral("4711"));
    EXPECT_EQ(textOn(pages, 1, QStringLiteral("txt領収書顧客名")), QStringLiteral("株式会社山田商店"));
    EXPECT_EQ(textOn(pages, 1, QStringLiteral("txt領収書金額")), QStringLiteral("124,000"));
    EXPECT_EQ(textOn(pages, 1, QStringLiteral("txt但書")), QStringLiteral("品代として"));
    // The era shows as its letter and a two-digit year: 2019 is year 1 of 令和, hence R01.
    EXPECT_EQ(textOn(pages, 1, QStringLiteral("txtYY")), QStringLiteral("R01"));
    EXPECT_EQ(textOn(pages, 1, QStringLiteral("txtMM")), QStringLiteral("05"));
    EXPECT_EQ(textOn(pages, 1, QStringLiteral("txtDD")), QStringLiteral("07"));
    EXPECT_EQ(textOn(pages, 1, QStringLiteral("txt領収書自社情報")),
              QStringLiteral("〒530-0001\n大阪府大阪市北区梅田1-1\nTEL 06-1111-2222  FAX 06-1111-3333\n"));
    EXPECT_EQ(itemOn(pages, 1, QStringLiteral("txt領収書自社情報"))->top - itemOn(pages, 1, QStringLiteral("txt領収書自社名2"))->top, 290);
    // Captures pages by reference, so it reads whichever print was assigned to pages last.
    const auto size = [&](const char *name) { return itemOn(pages, 1, QString::fromUtf8(name))->fontSize; };
    EXPECT_EQ(size("txt領収書顧客名"), 14);
    EXPECT_TRUE(itemOn(pages, 1, QStringLiteral("txt領収書顧客名"))->bold);
    EXPECT_EQ(size("txt領収書自社名"), 14);
    EXPECT_EQ(size("txt領収書自社情報"), 11);
    EXPECT_EQ(size("txt領収書金額"), 20);
    for (int p : {2, 3})
        for (const char *name : {"txt領収書番号", "txtYY", "txt領収書顧客名", "txt領収書金額", "txt但書", "txt領収書自社名",
                                 "txt領収書自社情報"})
            EXPECT_FALSE(itemOn(pages, p, QString::fromUtf8(name))) << p << name;

    // Western years, no number, no date, an amount of 0, no second name line.
    settings.g年号 = QStringLiteral("西暦");
    settings.g自社名2.clear();
    settings.g郵便番号.clear();
    f.領収書番号印刷 = false;
    f.領収書顧客名サイズ = 16;
    // A total of zero leaves the receipt amount empty, although an invoice amount of zero prints
    // as 0.
    inv.gInv合計金額 = {};
    pages = print(Model::B405);
    EXPECT_FALSE(itemOn(pages, 1, QStringLiteral("txt領収書番号")));
    EXPECT_FALSE(itemOn(pages, 1, QStringLiteral("txt領収書金額")));
    EXPECT_EQ(textOn(pages, 1, QStringLiteral("txtYY")), QStringLiteral("2019"));
    // With no second company name the block is placed by a fixed distance from the note, as there
    // is no name line to measure from.
    EXPECT_EQ(itemOn(pages, 1, QStringLiteral("txt領収書自社情報"))->top, itemOn(pages, 1, QStringLiteral("txt但書"))->top + 1160);
    // Without a postal code the receipt's company block starts directly with the address and keeps
    // no empty first line.
    EXPECT_EQ(textOn(pages, 1, QStringLiteral("txt領収書自社情報")).section(QLatin1Char('\n'), 0, 0),
              QStringLiteral("大阪府大阪市北区梅田1-1"));
    EXPECT_EQ(itemOn(pages, 1, QStringLiteral("txt領収書顧客名"))->fontSize, 16);
    // Without a receipt date the year box must not print at all.
    inv.gInv領収日付.clear();
    pages = print(Model::B405);
    EXPECT_FALSE(itemOn(pages, 1, QStringLiteral("txtYY")));

    // A top offset moves the lines, never the receipt on its part of the sheet.
    const int noteTop = itemOn(pages, 1, QStringLiteral("txt但書"))->top;
    const int blockTop = itemOn(pages, 1, QStringLiteral("txt領収書自社情報"))->top;
    // Changes the cached form, so the next print uses the new offset; the note and the company
    // block of the receipt must stay exactly where they were.
    f.TM = 300;
    pages = print(Model::B405);
    EXPECT_EQ(itemOn(pages, 1, QStringLiteral("txt但書"))->top, noteTop);
    EXPECT_EQ(itemOn(pages, 1, QStringLiteral("txt領収書自社情報"))->top, blockTop);
}
