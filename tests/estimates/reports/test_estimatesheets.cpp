// The estimate on the sheet E-401 (self-paging, the estimate's box on the
// first sheet only) and on plain A4 (the drawn form, 27 rows a page, page
// subtotals, no page beyond the lines), each against its expected dump and
// on the rules of its header and rows.

#include "estimatefixture.h"
#include "estimates/reports/rptestimatea4.h"

#include "platform/report/fonts.h"

#include <QFontMetricsF>
#include <QRegularExpression>

using namespace estimates;
using namespace estimates_testing;

namespace {

// Runs estimates through both paper layouts and checks the page lists they return. A test fills
// rows of the work table, changes settings, fields or a print form, and then calls sheet() or
// a4(). Each call is a new run over the same shared context, so a change shows only in page lists
// made after it, and whatever a test has set stays set for its later runs. The helpers here count
// pages from 1, while the page list itself counts from 0.
struct EstimateSheets : EstimateFixture
{
    // The totals of an estimate with or without the tax calculation.
    void tax(bool on)
    {
        // The setting and the totals have to change together: 123,456 + 6,172 = 129,628 with tax,
        // 123,456 alone without. The tax is then left empty, not zero.
        settings.g税計算 = on;
        fields.税計 = on ? std::optional(Currency::fromYen(6172)) : std::nullopt;
        fields.合計 = on ? Currency::fromYen(129628) : Currency::fromYen(123456);
    }
    void form(const QString &key, const QString &set)
    {
        // The assignments go into the statement as SQL, so text values bring their own quotes and
        // several columns are parted by commas. Columns not named keep what an earlier call in the
        // test gave them.
        setData(QStringLiteral("UPDATE 印刷フォーム SET %1 WHERE 型番 = '%2'").arg(set, key));
    }
    static int count(const report::PageList &pages, int page, const QString &name)
    {
        return int(pages.page(page - 1).itemsNamed(name).size());
    }
    // Every text of a control over all pages.
    static QStringList allTexts(const report::PageList &pages, const QString &name)
    {
        // Texts are joined in page order, so a comparison with names() finds a row that is lost,
        // doubled or out of place wherever the page break falls.
        QStringList out;
        for (int p = 1; p <= pages.count(); ++p)
            out << textsOn(pages, p, name);
        return out;
    }
};

// Both ends count: names(1, 3) gives 商品1, 商品2, 商品3, the same names that lines(3) writes.
QStringList names(int from, int to)
{
    QStringList out;
    for (int i = from; i <= to; ++i)
        out << QStringLiteral("商品%1").arg(i);
    return out;
}

} // namespace

TEST_F(EstimateSheets, BothPapersForEstimatesOfOneToSixtyLinesWithAndWithoutTax)
{
    // The counts stand around the page breaks. A4 takes 27 rows, so 27 lines fill one page, 28
    // need two, and 60 need three (27 + 27 + 6). The sheet also holds the tax rows among its
    // lines: 28 + 2 still fit the 38 rows of the first sheet, 60 + 2 do not.
    const struct
    {
        int lines;
        int sheetPages, a4Pages;
    } cases[] = {{1, 1, 1}, {27, 1, 1}, {28, 1, 2}, {60, 2, 3}};
    for (const bool withTax : {true, false}) {
        for (const auto &c : cases) {
            SCOPED_TRACE(testing::Message() << c.lines << " lines, tax " << withTax);
            ASSERT_FALSE(Clear見積明細(work));
            lines(c.lines);
            tax(withTax);
            const QString suffix = QStringLiteral("-%1%2.txt").arg(c.lines).arg(withTax ? "-tax" : "");

            const report::PageList sheetPages = sheet();
            ASSERT_EQ(sheetPages.count(), c.sheetPages);
            // Every line once, then the tax rows or the note, in order.
            QStringList expected = names(1, c.lines);
            // On the sheet the tax rows and the note print in the name column, after the lines.
            // The A4 form has a totals block for them, so its name column is compared with the
            // lines alone further down.
            expected << (withTax ? QStringList{kTaxExcludedRow, kTaxRow} : QStringList{kNoTaxRow});
            EXPECT_EQ(allTexts(sheetPages, QStringLiteral("txt商品名")), expected);
            expectDump(sheetPages, QStringLiteral("rpt見積書401") + suffix);

            const report::PageList a4Pages = a4();
            ASSERT_EQ(a4Pages.count(), c.a4Pages);
            EXPECT_EQ(allTexts(a4Pages, QStringLiteral("txt商品名")), names(1, c.lines));
            // The row ruling does not depend on how many rows are filled: with 28 lines the second
            // page holds one line and still has all 27 rules.
            for (int p = 1; p <= c.a4Pages; ++p)
                EXPECT_EQ(count(a4Pages, p, QStringLiteral("Line2")), Rpt見積書A401::RowsPerPage) << "page " << p;
            expectDump(a4Pages, QStringLiteral("Rpt見積書A401") + suffix);
        }
    }
}

// --- E-401.

TEST_F(EstimateSheets, TheSheetPrintsTheEstimateBoxOnTheFirstSheetOnly)
{
    lines(60);
    // The third stamp title is left out on purpose of the four; its item must then be missing from
    // the sheet, while the second and fourth keep their own places.
    form(QStringLiteral("E401"), QStringLiteral("印鑑タイトル1 = '社長', 印鑑タイトル2 = '部長', 印鑑タイトル4 = '担当'"));
    const report::PageList pages = sheet();
    ASSERT_EQ(pages.count(), 2);
    const char *const box[] = {"txt有効期限", "txt支払条件", "txt受渡場所", "txt件名", "txt納期",
                               "txt印鑑1",    "txt印鑑2",    "txt印鑑4",    "txt合計金額"};
    for (const char *name : box) {
        EXPECT_FALSE(textOn(pages, 1, QString::fromUtf8(name)).isEmpty()) << name;
        EXPECT_TRUE(textOn(pages, 2, QString::fromUtf8(name)).isEmpty()) << name;
    }
    EXPECT_EQ(textOn(pages, 1, QStringLiteral("txt合計金額")), u"¥129,628");
    EXPECT_EQ(textOn(pages, 1, QStringLiteral("txt納期")), u"2007/07/20");
    EXPECT_EQ(textOn(pages, 1, QStringLiteral("txt印鑑2")), u"部長");
    EXPECT_FALSE(itemOn(pages, 1, QStringLiteral("txt印鑑3")));
    // Both sheets repeat the title, number, date, company and customer, and count the pages.
    for (int p = 1; p <= 2; ++p) {
        EXPECT_EQ(textOn(pages, p, QStringLiteral("lblタイトル")), u"お見積書");
        EXPECT_EQ(textOn(pages, p, QStringLiteral("txtNo")), u"57");
        EXPECT_EQ(textOn(pages, p, QStringLiteral("txtcday")), u"2007/07/01");
        EXPECT_EQ(textOn(pages, p, QStringLiteral("txt自社名")), u"有限会社ルモ商事");
        EXPECT_EQ(textOn(pages, p, QStringLiteral("txt顧客名")), u"株式会社山田商店 御中");
        EXPECT_EQ(textOn(pages, p, QStringLiteral("Field4")), QString::number(p));
        EXPECT_EQ(textOn(pages, p, QStringLiteral("Field5")), u"2");
    }
    // 38 rows on the first sheet at no top offset.
    EXPECT_EQ(count(pages, 1, QStringLiteral("txt商品名")), 38);

    // A larger top offset moves rows to the next sheet and loses none.
    form(QStringLiteral("E401"), QStringLiteral("TM = 300"));
    const report::PageList lower = sheet();
    EXPECT_EQ(count(lower, 1, QStringLiteral("txt商品名")), 37);
    // The name column ends with the tax rows, so only the first 60 texts are compared with the
    // lines.
    EXPECT_EQ(allTexts(lower, QStringLiteral("txt商品名")).mid(0, 60), names(1, 60));

    // An empty total leaves the box empty.
    fields.合計.reset();
    EXPECT_FALSE(itemOn(sheet(), 1, QStringLiteral("txt合計金額")));
}

TEST_F(EstimateSheets, TheSheetOffsetsTitleAndFontsComeFromItsPrintForm)
{
    lines(1);
    form(QStringLiteral("E401"), QStringLiteral("LM = 100, TM = -40, T1 = 50, タイトル1 = '御見積書', 顧客名サイズ = 9, "
                                                "自社名サイズ = 0, 顧客名太字 = 1"));
    report::PageList pages = sheet();
    const report::PageItem no = *itemOn(pages, 1, QStringLiteral("txtNo"));
    // The offsets apply to the sheet as a whole: its top of 440, seen with no offset in the
    // company block test, becomes 400 with the -40 set above. The title adds its own 50 to that,
    // giving 400 + 170 + 50 = 620, and the number does not.
    EXPECT_EQ(no.left, 880 + 7512);
    EXPECT_EQ(no.top, 400 + 1063);
    const report::PageItem title = *itemOn(pages, 1, QStringLiteral("lblタイトル"));
    EXPECT_EQ(title.text, u"御見積書");
    EXPECT_EQ(title.top, 400 + 170 + 50);
    const report::PageItem customer = *itemOn(pages, 1, QStringLiteral("txt顧客名"));
    EXPECT_EQ(customer.fontSize, 9);
    EXPECT_TRUE(customer.bold);
    EXPECT_EQ(itemOn(pages, 1, QStringLiteral("txt自社名"))->fontSize, 16);  // 0: the sheet's own size
    EXPECT_FALSE(itemOn(pages, 1, QStringLiteral("txt自社名"))->bold);
    // An empty print-form row gives the cache's sizes.
    form(QStringLiteral("E401"), QStringLiteral("顧客名サイズ = NULL, 顧客名太字 = NULL"));
    pages = sheet();
    EXPECT_EQ(itemOn(pages, 1, QStringLiteral("txt顧客名"))->fontSize, 12);
    EXPECT_FALSE(itemOn(pages, 1, QStringLiteral("txt顧客名"))->bold);
}

// The page list shows a block's line breaks as "\n".
TEST_F(EstimateSheets, TheSheetsCompanyAndCustomerBlocks)
{
    lines(1);
    report::PageList pages = sheet();
    EXPECT_EQ(textOn(pages, 1, QStringLiteral("txt自社情報")),
              u"〒530-0001\n大阪府大阪市北区梅田1-1\nTEL 06-1111-2222  FAX 06-1111-3333\n"
              u"   　　　　　　担当  佐藤");
    EXPECT_EQ(itemOn(pages, 1, QStringLiteral("txt自社情報"))->top, 440 + 2415);
    EXPECT_EQ(textOn(pages, 1, QStringLiteral("txt顧客情報")),
              u"〒100-0001\n東京都千代田区千代田1-1\n千代田ビル3階\nTEL 03-1234-5678    \n");

    // Telephone alone ends its line; no second name moves the block up.
    settings.gFAX.clear();
    settings.g自社名2.clear();
    // Empties every field, the address and the person in charge among them, so that the blocks are
    // seen with those lines gone. They must close up without leaving blank lines between the
    // remaining ones.
    fields = {};
    fields.電話番号 = QStringLiteral("03-1234-5678");
    fields.FAX = QStringLiteral("03-9999-0000");
    pages = sheet();
    EXPECT_EQ(textOn(pages, 1, QStringLiteral("txt自社情報")),
              u"〒530-0001\n大阪府大阪市北区梅田1-1\nTEL 06-1111-2222\n");
    // With the second company name the block starts at 2415; without it, it starts 285 higher.
    EXPECT_EQ(itemOn(pages, 1, QStringLiteral("txt自社情報"))->top, 440 + 2130);
    EXPECT_EQ(textOn(pages, 1, QStringLiteral("txt顧客情報")), u"TEL 03-1234-5678    FAX  03-9999-0000\n");
    EXPECT_EQ(textOn(pages, 1, QStringLiteral("txt顧客名")), u" ");  // the blank before an empty honorific

    // Without the company block nothing of the company prints, the person in charge neither.
    fields.担当 = QStringLiteral("佐藤");
    form(QStringLiteral("E401"), QStringLiteral("自社情報印刷 = 0"));
    pages = sheet();
    for (const char *name : {"txt自社情報", "txt自社名", "txt自社名2"})
        EXPECT_FALSE(itemOn(pages, 1, QString::fromUtf8(name))) << name;
}

TEST_F(EstimateSheets, TheSheetsLinesFitTheirNamesAndShowDecimalsBySetting)
{
    settings.g数量小数 = true;
    // Row 1 splits 12.5 into 12 and 50, and is marked as a memo. Row 2 has a name too long for its
    // box at full size. Row 3 has a quantity whose whole part is zero, so its minus sign has only
    // the decimals to stand on.
    line(1, QStringLiteral("短い名前"), 12.5, Currency::fromDouble(1500.25), Currency::fromYen(18753), QStringLiteral("個"), true);
    line(2, QStringLiteral("とても長い商品名の見積明細行がここに入りますので小さくなります"), 3.0, Currency::fromYen(10));
    line(3, QStringLiteral("返品"), -0.5, Currency::fromYen(10), Currency::fromYen(-5));
    settings.gメモ太字 = true;
    report::PageList pages = sheet();
    const QList<report::PageItem> names = pages.page(0).itemsNamed(QStringLiteral("txt商品名"));
    // Stops the test before the indexing below if fewer than two names were printed.
    ASSERT_GE(names.size(), 2);
    EXPECT_EQ(names[0].fontSize, 12);
    EXPECT_LT(names[1].fontSize, 12);
    // The first line is a memo and the setting for bold memos is on, yet the sheet prints it
    // plain. Only the A4 form follows that setting.
    for (const report::PageItem &n : names)
        EXPECT_FALSE(n.bold);
    EXPECT_EQ(textsOn(pages, 1, QStringLiteral("txt数量")).mid(0, 2), (QStringList{QStringLiteral("12"), QStringLiteral("3")}));
    // A quantity between -1 and 0 keeps its minus on the digits.
    EXPECT_EQ(textsOn(pages, 1, QStringLiteral("txt数量小数部")),
              (QStringList{QStringLiteral("50"), QStringLiteral("00"), QStringLiteral("-50")}));
    // Prices without their decimals setting print the whole part alone.
    EXPECT_EQ(textOn(pages, 1, QStringLiteral("txt単価")), u"1,500");
    EXPECT_TRUE(textsOn(pages, 1, QStringLiteral("txt単価小数部")).isEmpty());
    // The tax row is the last on the sheet, so the last amount is the tax and not the -5 of the
    // third line.
    EXPECT_EQ(textsOn(pages, 1, QStringLiteral("txt金額")).last(), u"6,172");
}

// --- Plain A4.

TEST_F(EstimateSheets, TheA4PagesFollowTheLinesUpToTheLastFilledOne)
{
    // Pages are counted up to the last filled row, not by the number of filled rows: 90 rows need
    // four pages (3 × 27 = 81, 9 over). An estimate with no lines gives no page at all, not even
    // one with the header.
    const struct
    {
        const char *what;
        // Kept as a function and called in the loop after the table is cleared. Filling the table
        // while the array is built would mix the rows of all cases.
        std::function<void()> fill;
        int pages;
        QString lastName;
    } cases[] = {
        {"no lines", [] {}, 0, {}},
        {"10 lines", [this] { lines(10); }, 1, QStringLiteral("商品10")},
        {"90 lines", [this] { lines(90); }, 4, QStringLiteral("商品90")},
        // A gap in the grid neither ends the count nor drops the page after it.
        {"a gap at line 6", [this] { lines(5); lines(34, 7); }, 2, QStringLiteral("商品40")},
        // A last line with an amount and no name is a line too.
        {"an amount below the last name", [this] { lines(27); line(28, db::Value(), db::Value(), db::Value()); }, 2, QStringLiteral("商品27")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_FALSE(Clear見積明細(work));
        c.fill();
        const report::PageList pages = a4();
        ASSERT_EQ(pages.count(), c.pages);
        // With no pages there is nothing to look up, and the checks below would ask for a page
        // that does not exist.
        if (c.pages == 0)
            continue;
        const QStringList printed = allTexts(pages, QStringLiteral("txt商品名"));
        // Calling last() on an empty list is not allowed, so a run that printed no names is
        // compared as an empty string and fails as an ordinary mismatch.
        EXPECT_EQ(printed.isEmpty() ? QString() : printed.last(), c.lastName);
        for (int p = 1; p <= c.pages; ++p) {
            EXPECT_EQ(count(pages, p, QStringLiteral("Line2")), 27) << "page " << p;
            EXPECT_EQ(textOn(pages, p, QStringLiteral("Field1")), QString::number(p));
            EXPECT_EQ(textOn(pages, p, QStringLiteral("tcp")), QString::number(c.pages));
        }
    }
}

TEST_F(EstimateSheets, TheA4PageSubtotalLeavesSubtotalLinesOut)
{
    line(1, QStringLiteral("りんご"), 1.0, Currency::fromYen(1000), Currency::fromYen(1000));
    line(2, QStringLiteral("みかん"), 1.0, Currency::fromYen(2500), Currency::fromYen(2500));
    // Carries the sum of the two lines above it, 1,000 + 2,500. Counted as an amount it would
    // double the page's subtotal to 7,000.
    line(3, QStringLiteral("小 計"), db::Value(), db::Value(), Currency::fromYen(3500));
    // Rows 28 to 54 make the second page and row 55 opens the third. The notes in rows 54 and 55
    // hold the two sides of that break without adding any amount, so page 2 sums to the 600 of row
    // 29.
    line(28, QStringLiteral("見出し"), db::Value(), db::Value(), db::Value());
    line(29, QStringLiteral("ぶどう"), 2.0, Currency::fromYen(300), Currency::fromYen(600));
    line(54, QStringLiteral("注記"), db::Value(), db::Value(), db::Value());
    line(55, QStringLiteral("注記"), db::Value(), db::Value(), db::Value());
    const report::PageList pages = a4();
    ASSERT_EQ(pages.count(), 3);
    EXPECT_EQ(textOn(pages, 1, QStringLiteral("txt小計")), u"3,500");
    EXPECT_EQ(textOn(pages, 2, QStringLiteral("txt小計")), u"600");
    EXPECT_FALSE(itemOn(pages, 3, QStringLiteral("txt小計")));  // no amounts on the page
    // Every page header repeats the totals.
    for (int p = 1; p <= 3; ++p)
        EXPECT_EQ(textOn(pages, p, QStringLiteral("txt合計金額")), u"¥129,628");
}

TEST_F(EstimateSheets, TheA4TotalsBlockFollowsTheTaxSetting)
{
    lines(1);
    const int top = 1440;
    report::PageList pages = a4();
    EXPECT_EQ(itemOn(pages, 1, QStringLiteral("lbl税抜計"))->top, top + 3430);
    EXPECT_EQ(itemOn(pages, 1, QStringLiteral("lbl税"))->top, top + 3730);
    EXPECT_EQ(itemOn(pages, 1, QStringLiteral("lbl合計"))->top, top + 4000);
    EXPECT_EQ(itemOn(pages, 1, QStringLiteral("txt合計金額"))->top, top + 3980);
    EXPECT_EQ(itemOn(pages, 1, QStringLiteral("Line合計"))->top, top + 4290);
    EXPECT_EQ(textOn(pages, 1, QStringLiteral("txt税抜計")), u"123,456");
    EXPECT_EQ(textOn(pages, 1, QStringLiteral("txt税額")), u"6,172");
    EXPECT_FALSE(itemOn(pages, 1, QStringLiteral("Lbl税メッセージ")));

    tax(false);
    pages = a4();
    EXPECT_FALSE(itemOn(pages, 1, QStringLiteral("lbl税抜計")));
    EXPECT_FALSE(itemOn(pages, 1, QStringLiteral("lbl税")));
    EXPECT_FALSE(itemOn(pages, 1, QStringLiteral("txt税抜計")));
    EXPECT_FALSE(itemOn(pages, 1, QStringLiteral("txt税額")));
    // Without the two tax lines the total closes up, but not by one common step: the label rises
    // by 400, the amount by 420 and the line by 380. Each position is therefore checked on its
    // own.
    EXPECT_EQ(itemOn(pages, 1, QStringLiteral("lbl合計"))->top, top + 3600);
    EXPECT_EQ(itemOn(pages, 1, QStringLiteral("txt合計金額"))->top, top + 3560);
    EXPECT_EQ(itemOn(pages, 1, QStringLiteral("Line合計"))->top, top + 3910);
    EXPECT_EQ(textOn(pages, 1, QStringLiteral("Lbl税メッセージ")), u"但し消費税は含まれていません。");
    EXPECT_EQ(itemOn(pages, 1, QStringLiteral("Lbl税メッセージ"))->top, top + 4110);
}

TEST_F(EstimateSheets, TheA4RulingColourAndPrintForm)
{
    lines(1);
    form(QStringLiteral("EA4"), QStringLiteral("白紙罫線色 = 255, LM = 500, TM = 500, 顧客名太字 = 1, 自社名太字 = 0, "
                                               "顧客名サイズ = 0"));
    const report::PageList pages = a4();
    // The stored colour has red in its lowest byte, so 255 is pure red. Read in the usual RGB
    // order the same number would be blue.
    const QColor red(255, 0, 0);
    for (const char *name : {"Line1", "Shape1", "Shape2", "Line6", "Line12", "Line2", "Line17", "Line20", "lblタイトル",
                             "Label3", "Label27", "Label29", "lbl合計", "Label2"})
        EXPECT_EQ(itemOn(pages, 1, QString::fromUtf8(name))->color, red) << name;
    // The ruling colour reaches lines, shapes and some of the labels; printed values and these
    // other labels stay black.
    for (const char *name : {"Label9", "Label14", "Label19", "Label20", "txtNo", "txt商品名", "txt合計金額", "Field1"})
        EXPECT_EQ(itemOn(pages, 1, QString::fromUtf8(name))->color, QColor(Qt::black)) << name;
    // The offsets do not move the plain form.
    EXPECT_EQ(itemOn(pages, 1, QStringLiteral("txtNo"))->left, 1200 + 7830);
    EXPECT_EQ(itemOn(pages, 1, QStringLiteral("txtNo"))->top, 1440 + 950);
    EXPECT_EQ(textOn(pages, 1, QStringLiteral("lblタイトル")), u"見積書");
    const report::PageItem customer = *itemOn(pages, 1, QStringLiteral("txt顧客名"));
    EXPECT_TRUE(customer.bold);
    EXPECT_EQ(customer.fontSize, 16);  // a size of 0 keeps the designed size
    EXPECT_FALSE(itemOn(pages, 1, QStringLiteral("txt自社名"))->bold);
    EXPECT_EQ(textOn(pages, 1, QStringLiteral("txt担当")), u"担当  佐藤");
    // The plain form prints the honorific as an item of its own, where the sheet joins it to the
    // name as 株式会社山田商店 御中.
    EXPECT_EQ(textOn(pages, 1, QStringLiteral("txt顧客名")), u"株式会社山田商店");
    EXPECT_EQ(textOn(pages, 1, QStringLiteral("txt敬称")), u"御中");
    EXPECT_EQ(itemOn(pages, 1, QStringLiteral("txt自社情報"))->top, 1440 + 1980);

    // The person in charge is a separate item on this form, yet goes with the company block when
    // that is turned off.
    form(QStringLiteral("EA4"), QStringLiteral("自社情報印刷 = 0"));
    const report::PageList plain = a4();
    for (const char *name : {"txt自社情報", "txt自社名", "txt自社名2", "txt担当"})
        EXPECT_FALSE(itemOn(plain, 1, QString::fromUtf8(name))) << name;
}

TEST_F(EstimateSheets, TheA4RowsShowMemoLinesBoldAndDecimalsBySetting)
{
    line(1, QStringLiteral("　打合せ事項"), db::Value(), db::Value(), db::Value(), db::Value(), true);
    line(2, QStringLiteral("商品"), 12.0, Currency::fromYen(1000), Currency::fromYen(12000));
    line(3, QStringLiteral("無償品"), 0.0, Currency::fromYen(0), Currency::fromYen(0));
    settings.gメモ太字 = true;
    report::PageList pages = a4();
    QList<report::PageItem> names = pages.page(0).itemsNamed(QStringLiteral("txt商品名"));
    ASSERT_EQ(names.size(), 3);
    EXPECT_TRUE(names[0].bold);
    EXPECT_FALSE(names[1].bold);
    EXPECT_EQ(textsOn(pages, 1, QStringLiteral("txt数量")), QStringList{QStringLiteral("12")});  // 0 prints nothing
    // A price of 0 is left out like a quantity of 0, while an amount of 0 does print, as the next
    // check shows.
    EXPECT_EQ(textsOn(pages, 1, QStringLiteral("txt単価")), QStringList{QStringLiteral("1,000")});
    EXPECT_EQ(textsOn(pages, 1, QStringLiteral("txt金額")), (QStringList{QStringLiteral("12,000"), QStringLiteral("0")}));

    settings.gメモ太字 = false;
    settings.g数量小数 = true;
    settings.g単価小数 = true;
    pages = a4();
    names = pages.page(0).itemsNamed(QStringLiteral("txt商品名"));
    EXPECT_FALSE(names[0].bold);
    // With decimals on, a zero prints as 0.00. The empty values of the memo row still print
    // nothing, so three rows give two texts.
    EXPECT_EQ(textsOn(pages, 1, QStringLiteral("txt数量")), (QStringList{QStringLiteral("12.00"), QStringLiteral("0.00")}));
    EXPECT_EQ(textsOn(pages, 1, QStringLiteral("txt単価")), (QStringList{QStringLiteral("1,000.00"), QStringLiteral("0.00")}));
}

// --- Both papers.

TEST_F(EstimateSheets, EveryTextFitsItsBoxOnBothPapersWithAndWithoutTax)
{
    // Wide values of every box: the header fields at their limits, a large total.
    fields.住所1 = QStringLiteral("東京都千代田区千代田一丁目一番一号");
    fields.件名 = QStringLiteral("事務用品一式の納入について");
    fields.合計 = Currency::fromYen(999999999);
    fields.税抜計 = Currency::fromYen(999999999);
    form(QStringLiteral("E401"), QStringLiteral("印鑑タイトル1 = '社長', 印鑑タイトル2 = '部長', 印鑑タイトル3 = '課長', "
                                                "印鑑タイトル4 = '担当'"));
    form(QStringLiteral("EA4"), QStringLiteral("印鑑タイトル1 = '社長', 印鑑タイトル2 = '部長', 印鑑タイトル3 = '課長', "
                                               "印鑑タイトル4 = '担当'"));
    // The amount is not quantity times price. The figures are printed as stored, and here only
    // their width matters.
    line(1, QStringLiteral("事務用品"), 99999.0, Currency::fromYen(9999999), Currency::fromYen(999999999),
         QStringLiteral("ダース"));
    for (const bool withTax : {true, false}) {
        tax(withTax);
        // Both runs are finished before the body starts, and the list holding them lives until the
        // loop ends, so the reference stays valid.
        for (const report::PageList &pages : {sheet(), a4()}) {
            // Gathered over the whole page, so that one failure names every text that is too wide.
            QStringList faults;
            for (const report::PageItem &i : pages.page(0).items()) {
                // Word-wrapped texts break to the width of their box, so the length of a line says
                // nothing about them.
                if (i.kind != report::PageItem::Kind::Text || i.text.isEmpty() || i.wordWrap)
                    continue;
                // Measured in the font the item itself carries, so a text that was shrunk to fit
                // is judged at its reduced size.
                const QFontMetricsF fm(report::twipsFont(i.fontFamily, i.fontSize, i.bold, i.italic));
                // Each line of a block is measured alone, since the block as one string would come
                // out far too wide. The 1 added to the width leaves room for rounding.
                for (const QString &l : i.text.split(QLatin1Char('\n')))
                    if (fm.horizontalAdvance(l) > i.width + 1)
                        faults << i.name + QStringLiteral(" \"") + l + QStringLiteral("\"");
            }
            EXPECT_TRUE(faults.isEmpty()) << "tax " << withTax << ": " << qPrintable(faults.join(u", "));
        }
    }
}
