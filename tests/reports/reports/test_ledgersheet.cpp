// The customer ledger sheets over w売上一覧印刷: the page header by start line
// and page, the date boxes, the payment column, zeros, decimals, the lines of
// a sheet and the fitted product names of LG-402.

#include "core/fitfont.h"
#include "reports/reports/rptledgersheet.h"
#include "sheetfixture.h"

#include <memory>

using namespace reports;
using namespace reports_testing;

namespace {

// One row for w売上一覧印刷 as a test gives it. A field left unset goes into the table as NULL. 区分
// decides the column the amount prints in: the tests expect 1 and 23 in txt金額, and 7 and 21 in
// txt入金額.
struct Line
{
    QVariant 日付;
    QVariant 伝票番号;
    int 区分 = 1;
    QString 商品名;
    QVariant 数量, 単価;
    QString 単位;
    QVariant 金額, 残高;
};

struct LedgerSheets : SheetFixture
{
    LedgerSheets()
    {
        list.gList顧客名 = QStringLiteral("株式会社山田商店");
        list.gList日付 = QDate(2001, 5, 20);
        list.gList印刷開始行 = QStringLiteral("1");
        settings.g年号 = QStringLiteral("和暦");
    }

    // Turns a test value into a database value by its QVariant type, so the literal matters:
    // 1200LL is stored as 1200 yen of Currency, while 101 stays a plain integer and 1.5 a double.
    // An invalid QVariant becomes NULL.
    static db::Value value(const QVariant &v)
    {
        if (!v.isValid())
            return {};
        switch (v.typeId()) {
        case QMetaType::QDate: return db::Value(v.toDate());
        case QMetaType::Int: return db::Value(v.toInt());
        case QMetaType::Double: return db::Value(v.toDouble());
        case QMetaType::LongLong: return db::Value(Currency::fromYen(v.toLongLong()));
        // Text dates such as H13/05/21 come through here and are stored as text, not as a date.
        default: return db::Value(v.toString());
        }
    }
    void add(const Line &l)
    {
        // The row is inserted without a 行番号. The two strings are tested with isNull(), so an unset
        // one gives NULL while an empty but set one would be stored as text.
        exec(QStringLiteral("INSERT INTO w売上一覧印刷 (日付, 伝票番号, 伝票区分, 商品名, 数量, 単価, 単位, 金額, 残高) "
                            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
             {value(l.日付), value(l.伝票番号), l.区分, l.商品名.isNull() ? db::Value() : db::Value(l.商品名),
              value(l.数量), value(l.単価), l.単位.isNull() ? db::Value() : db::Value(l.単位), value(l.金額),
              value(l.残高)});
    }
    // What the sales list writes before a print from a start line: the blank
    // rows (numbered on LG-402), then its rows.
    void startAt(int line, bool numbered)
    {
        list.gList印刷開始行 = QString::number(line);
        for (int i = 1; i < line; ++i) {
            exec(numbered ? QStringLiteral("INSERT INTO w売上一覧印刷 (行番号) VALUES (?)")
                          : QStringLiteral("INSERT INTO w売上一覧印刷 (行番号) VALUES (NULL)"),
                 numbered ? db::Params{i} : db::Params{});
        }
    }
    // A ledger of sales, then a payment, with its running balance.
    void ledger(int sales)
    {
        // Sale i adds 1200 * i yen, so three sales show balances of 1200, 3600 and 7200, and the
        // payment after them shows -42800.
        qint64 balance = 0;
        for (int i = 1; i <= sales; ++i) {
            balance += 1200LL * i;
            // Rows 1, 4, 7 and so on carry a date and a slip number, and the rows between leave
            // both NULL. The row number is also the day in May, so the dates are real ones up to
            // row 31.
            add({i == 1 || i % 3 == 1 ? QVariant(QDate(2001, 5, i)) : QVariant(), i % 3 == 1 ? QVariant(100 + i) : QVariant(),
                 1, QStringLiteral("商品%1").arg(i), QVariant(double(i)), QVariant(1200LL), QStringLiteral("個"),
                 QVariant(1200LL * i), QVariant(balance)});
        }
        // The payment is one row on top of the sales asked for: ledger(6) writes seven rows. Its
        // amount is stored as a negative figure.
        add({QVariant(QDate(2001, 5, 20)), {}, 21, QStringLiteral("入金"), {}, {}, {}, QVariant(-50000LL),
             QVariant(balance - 50000)});
    }
    // Loads the model's form and then builds the layout on the fixture's own list, forms and
    // settings. Tests that change the form's title or margins do so after this call, so that the
    // form is already loaded when they write to it.
    std::unique_ptr<LedgerSheet> sheet(LedgerSheet::Model model)
    {
        loadForm(model == LedgerSheet::Model::LG401 ? QStringLiteral("LG401D") : QStringLiteral("LG402D"));
        if (model == LedgerSheet::Model::LG401)
            return std::make_unique<rpt顧客LG401>(work, forms, list, settings);
        return std::make_unique<rpt顧客LG402>(work, forms, list, settings);
    }
    // The tops of the detail's date column on a page, one per printed line.
    static QList<int> lineTops(const report::PageList &pages, int page, const QString &name)
    {
        // Page numbers count from 1 here and from 0 in the page list. The tests ask for txt商品名,
        // which blank rows do not print, so first() is the first ledger row and not a skipped
        // line.
        QList<int> tops;
        for (const report::PageItem &i : pages.page(page - 1).itemsNamed(name))
            tops << i.top;
        return tops;
    }
};

const QStringList kHeader = {QStringLiteral("txt売上一覧タイトル"), QStringLiteral("txt顧客名"), QStringLiteral("txt年"),
                             QStringLiteral("txt月"), QStringLiteral("txt日"), QStringLiteral("lbl伝票番号"),
                             QStringLiteral("lbl品名"), QStringLiteral("lbl金額"), QStringLiteral("lbl入金額")};

} // namespace

// Start lines 1 and 5 on both sheets, the latter running over two sheets.
TEST_F(LedgerSheets, SheetsFromStartLinesOneAndFive)
{
    struct Case
    {
        LedgerSheet::Model model;
        int start;
        const char *expected;
    };
    const Case cases[] = {
        {LedgerSheet::Model::LG401, 1, "rpt顧客LG401-start1.txt"},
        {LedgerSheet::Model::LG401, 5, "rpt顧客LG401-start5.txt"},
        {LedgerSheet::Model::LG402, 1, "rpt顧客LG402-start1.txt"},
        {LedgerSheet::Model::LG402, 5, "rpt顧客LG402-start5.txt"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.expected);
        // The cases share one database, so the rows of the case before have to go first.
        exec(QStringLiteral("DELETE FROM w売上一覧印刷"), {});
        std::unique_ptr<LedgerSheet> layout = sheet(c.model);
        const int lines = layout->linesPerSheet();
        startAt(c.start, c.model == LedgerSheet::Model::LG402);
        // Start line 1: one sheet; start line 5: the rows run onto a second sheet.
        ledger(c.start == 1 ? 6 : lines - 4 + 2);
        const report::PageList pages = runLayout(*layout);
        ASSERT_EQ(pages.count(), c.start == 1 ? 1 : 2);
        expectDump(pages, QString::fromUtf8(c.expected));

        const int top = 380 + (c.model == LedgerSheet::Model::LG401 ? 1800 : 1780);
        const int step = c.model == LedgerSheet::Model::LG401 ? 455 : 547;
        // The first ledger row prints on the start line.
        EXPECT_EQ(lineTops(pages, 1, QStringLiteral("txt商品名")).first(), top + (c.start - 1) * step);
        EXPECT_EQ(pages.page(0).itemsNamed(QStringLiteral("txt商品名")).size(), c.start == 1 ? 7 : lines - 4);
        for (const QString &name : kHeader)
            EXPECT_EQ(textOn(pages, 1, name).isEmpty(), c.start != 1) << qPrintable(name);
        if (c.start != 1) {
            // The next sheet starts at its first line under the full header.
            EXPECT_EQ(lineTops(pages, 2, QStringLiteral("txt商品名")).first(), top);
            for (const QString &name : kHeader)
                EXPECT_FALSE(textOn(pages, 2, name).isEmpty()) << qPrintable(name);
        }
    }
}

// An empty form title falls back to 顧客元帳, and an invalid date leaves its three boxes empty.
// 2019-05-01 is the first day of Reiwa, so R01 checks the change of era on the day itself, with
// the year padded to two digits.
TEST_F(LedgerSheets, TheHeaderShowsTheTitleTheCustomerAndTheDateInItsBoxes)
{
    struct Case
    {
        const char *title;
        const char *年号;
        QDate date;
        QStringList shown;  // title, year, month, day
    };
    const Case cases[] = {
        {"", "和暦", QDate(2001, 5, 20), {"顧客元帳", "H13", "05", "20"}},
        {"売上元帳", "西暦", QDate(2001, 5, 20), {"売上元帳", "2001", "05", "20"}},
        {"", "和暦", QDate(2019, 5, 1), {"顧客元帳", "R01", "05", "01"}},
        {"", "和暦", QDate(), {"顧客元帳", "", "", ""}},
    };
    // One set of rows serves the four cases, as they differ only in title, year style and date.
    ledger(1);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.title);
        std::unique_ptr<LedgerSheet> layout = sheet(LedgerSheet::Model::LG401);
        // These values are set after the layout is built, so the test also needs the layout to
        // read them when it runs and not in its constructor.
        forms.gPrnForm[size_t(forms.gPrnFormSlot)].タイトル1 = QString::fromUtf8(c.title);
        settings.g年号 = QString::fromUtf8(c.年号);
        list.gList日付 = c.date;
        const report::PageList pages = runLayout(*layout);
        EXPECT_EQ((QStringList{textOn(pages, 1, QStringLiteral("txt売上一覧タイトル")), textOn(pages, 1, QStringLiteral("txt年")),
                               textOn(pages, 1, QStringLiteral("txt月")), textOn(pages, 1, QStringLiteral("txt日"))}),
                  c.shown);
        EXPECT_EQ(textOn(pages, 1, QStringLiteral("txt顧客名")), QStringLiteral("株式会社山田商店"));
    }
}

// One layout run again for a print from a used sheet: its first sheet
// shows no date left over from the run before.
TEST_F(LedgerSheets, ARunFromAUsedSheetShowsNoHeaderLeftFromTheRunBefore)
{
    // The same layout object must serve both runs, since a fresh one could hold nothing from
    // before.
    std::unique_ptr<LedgerSheet> layout = sheet(LedgerSheet::Model::LG401);
    ledger(1);
    // The first run has to show a year, or the empty boxes of the second run would prove nothing.
    ASSERT_EQ(textOn(runLayout(*layout), 1, QStringLiteral("txt年")), QStringLiteral("H13"));
    exec(QStringLiteral("DELETE FROM w売上一覧印刷"), {});
    startAt(3, false);
    ledger(1);
    const report::PageList pages = runLayout(*layout);
    for (const QString &name : kHeader)
        EXPECT_TRUE(textOn(pages, 1, name).isEmpty()) << qPrintable(name);
}

TEST_F(LedgerSheets, LinesPrintPaymentsInTheirColumnZerosAsNothingAndDatesAsMonthAndDay)
{
    // With quantity decimals on, 1.5 prints as 1.50. With price decimals off, 1200 yen prints as
    // 1,200.
    settings.g数量小数 = true;
    settings.g単価小数 = false;
    add({QVariant(QDate(2001, 5, 20)), QVariant(101), 1, QStringLiteral("りんご"), QVariant(1.5), QVariant(1200LL),
         QStringLiteral("箱"), QVariant(1800LL), QVariant(170000LL)});
    // This date and the next are text, one with an era year and one with a two-digit year. Both
    // must print as month and day, just like the real date above.
    add({QVariant(QStringLiteral("H13/05/21")), {}, 21, QStringLiteral("振込"), {}, {}, {}, QVariant(-50000LL),
         QVariant(120000LL)});
    add({QVariant(QStringLiteral("01/05/22")), {}, 7, QStringLiteral("現金"), {}, {}, {}, QVariant(-20000LL),
         QVariant(100000LL)});
    // Type 23 is negative like the payments but stays in the amount column and keeps its minus
    // sign, whereas types 21 and 7 change column and lose it.
    add({{}, {}, 23, QStringLiteral("値引"), {}, {}, {}, QVariant(-500LL), QVariant(99500LL)});
    // Zero is tested apart from NULL: quantity, price, amount and balance are stored as 0 and must
    // still print nothing.
    add({{}, {}, 1, QStringLiteral("見本"), QVariant(0.0), QVariant(0LL), {}, QVariant(0LL), QVariant(0LL)});
    const report::PageList pages = runLayout(*sheet(LedgerSheet::Model::LG401));

    const QStringList columns = {QStringLiteral("txt日付"), QStringLiteral("txt数量"), QStringLiteral("txt単価"),
                                 QStringLiteral("txt金額"), QStringLiteral("txt入金額"), QStringLiteral("txt残高")};
    // The cells stand in the order of columns above, because the loop matches the two by index.
    const QList<QStringList> rows = {
        {"05/20", "1.50", "1,200", "1800", "", "170000"},
        {"05/21", "", "", "", "50000", "120000"},
        {"05/22", "", "", "", "20000", "100000"},
        {"", "", "", "-500", "", "99500"},
        {"", "", "", "", "", ""},
    };
    const int top = 380 + 1800;
    for (int r = 0; r < rows.size(); ++r) {
        for (int c = 0; c < columns.size(); ++c) {
            QString shown;
            for (const report::PageItem &i : pages.page(0).itemsNamed(columns[c])) {
                // An item belongs to a row when its top lies in that row's band: 2180 to 2634 for
                // the first, 2635 to 3089 for the second. If no item is found, shown stays empty,
                // so a missing item and an empty text count as the same.
                if (i.top >= top + r * 455 && i.top < top + (r + 1) * 455)
                    shown = i.text;
            }
            EXPECT_EQ(shown, rows[r][c]) << "row " << r + 1 << " " << qPrintable(columns[c]);
        }
    }
    // The type steers the amount into its column but is not printed itself.
    EXPECT_TRUE(pages.page(0).itemsNamed(QStringLiteral("txt伝票区分")).isEmpty());
}

// Each sheet holds its own number of lines whatever room the top offset
// leaves, so a print started part-way down lands on the sheet's lines.
TEST_F(LedgerSheets, ASheetHoldsItsLinesWhateverRoomTheOffsetLeaves)
{
    for (LedgerSheet::Model model : {LedgerSheet::Model::LG401, LedgerSheet::Model::LG402}) {
        exec(QStringLiteral("DELETE FROM w売上一覧印刷"), {});
        std::unique_ptr<LedgerSheet> layout = sheet(model);
        const int lines = layout->linesPerSheet();
        ledger(lines);  // one more line with the payment
        // Moving the sheet up by 600 leaves more room at the bottom, which must not let another
        // line onto the page.
        for (int tm : {0, -600}) {
            SCOPED_TRACE(tm);
            forms.gPrnForm[size_t(forms.gPrnFormSlot)].TM = tm;
            const report::PageList pages = runLayout(*layout);
            ASSERT_EQ(pages.count(), 2);
            EXPECT_EQ(pages.page(0).itemsNamed(QStringLiteral("txt商品名")).size(), lines);
            EXPECT_EQ(pages.page(1).itemsNamed(QStringLiteral("txt商品名")).size(), 1);
        }
        // An offset so high that the last line no longer fits the sheet: that
        // line goes on, and the next sheet still counts its lines from its top.
        forms.gPrnForm[size_t(forms.gPrnFormSlot)].TM = 400;
        const report::PageList pages = runLayout(*layout);
        ASSERT_EQ(pages.count(), 2);
        EXPECT_EQ(pages.page(0).itemsNamed(QStringLiteral("txt商品名")).size(), lines - 1);
        // There are lines + 1 rows, so the line pushed off the first sheet joins the payment on
        // the second.
        EXPECT_EQ(pages.page(1).itemsNamed(QStringLiteral("txt商品名")).size(), 2);
    }
}

// The same two rows are printed on both sheets, a long name first and a short one after it.
TEST_F(LedgerSheets, LG402FitsProductNamesIntoTwoLinesLG401KeepsItsSize)
{
    const QString longName = QStringLiteral("特選国産有機栽培こしひかり新米十キログラム入り化粧箱贈答用のし付き");
    add({{}, {}, 1, longName, {}, {}, {}, QVariant(5000LL), QVariant(5000LL)});
    add({{}, {}, 1, QStringLiteral("米"), {}, {}, {}, QVariant(5000LL), QVariant(10000LL)});
    // The expected size comes from the fitting routine itself, with a width of 50 and two lines,
    // so the test follows that routine and holds no fixed number.
    core::FitState fit;
    fit.gFitText = longName;
    fit.gFitWidth = 50;
    fit.gFitLines = 2;
    core::FitFontSize(fit);
    // The long name must really need a smaller size, or the check on LG-402 would pass without any
    // fitting.
    ASSERT_LT(fit.gFitSize, 12);

    report::PageList pages = runLayout(*sheet(LedgerSheet::Model::LG402));
    QList<report::PageItem> names = pages.page(0).itemsNamed(QStringLiteral("txt商品名"));
    ASSERT_EQ(names.size(), 2);
    EXPECT_EQ(names[0].fontSize, fit.gFitSize);
    // The short name is back at 12, which shows that the size fitted for one row does not carry
    // over to the next.
    EXPECT_EQ(names[1].fontSize, 12);
    EXPECT_TRUE(names[0].wordWrap);

    pages = runLayout(*sheet(LedgerSheet::Model::LG401));
    names = pages.page(0).itemsNamed(QStringLiteral("txt商品名"));
    // LG-401 prints the long and the short name alike at 11.5.
    EXPECT_EQ(names[0].fontSize, 11.5);
    EXPECT_EQ(names[1].fontSize, 11.5);
}

// A figure wider than the sheet's box prints smaller with every digit,
// never cut at the box's left edge.
TEST_F(LedgerSheets, AFigureTooWideForItsBoxKeepsEveryDigit)
{
    add({{}, {}, 1, QStringLiteral("機械"), QVariant(1.0), QVariant(1234567LL), QStringLiteral("台"),
         QVariant(1234567LL), QVariant(123456789012LL)});
    const report::PageList pages = runLayout(*sheet(LedgerSheet::Model::LG402));
    const std::optional<report::PageItem> price = itemOn(pages, 1, QStringLiteral("txt単価"));
    const std::optional<report::PageItem> balance = itemOn(pages, 1, QStringLiteral("txt残高"));
    // Both items are dereferenced below, so the test stops here if either was not printed.
    ASSERT_TRUE(price && balance);
    EXPECT_EQ(price->text, QStringLiteral("1,234,567"));
    EXPECT_LT(price->fontSize, 10);
    EXPECT_EQ(balance->text, QStringLiteral("123456789012"));
    // The amount has as many digits as the price but keeps its size of 12, so shrinking is decided
    // box by box.
    EXPECT_EQ(pages.page(0).find(QStringLiteral("txt金額"))->fontSize, 12);
}

// LM is added to the left edge and TM to the top, and a negative TM moves the print up. The title
// is expected at 920 + 30 + 3780 = 4730 and 380 - 40 + 213 = 553, and the first line at 380 - 40 +
// 1780 = 2120.
TEST_F(LedgerSheets, MarginsComeFromThePrintForm)
{
    ledger(1);
    std::unique_ptr<LedgerSheet> layout = sheet(LedgerSheet::Model::LG402);
    forms.gPrnForm[size_t(forms.gPrnFormSlot)].LM = 30;
    forms.gPrnForm[size_t(forms.gPrnFormSlot)].TM = -40;
    const report::PageList pages = runLayout(*layout);
    const std::optional<report::PageItem> title = itemOn(pages, 1, QStringLiteral("txt売上一覧タイトル"));
    ASSERT_TRUE(title);
    EXPECT_EQ(title->left, 920 + 30 + 3780);
    EXPECT_EQ(title->top, 380 - 40 + 213);
    EXPECT_EQ(lineTops(pages, 1, QStringLiteral("txt商品名")).first(), 380 - 40 + 1780);
}
