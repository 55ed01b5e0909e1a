// The invoice of one slip from the slip screen's fields and lines: the paper
// dispatch, the invoice print header, the rows written to the invoice work
// tables (first-line date and number, the decimal digits of each sheet, the
// filters of sheets and A4), the A4 line count, and the invoice read back
// from a PDF.

#include "invoicefixture.h"
#include "platform/report/pdfwriter.h"
#include "reports/reports/slipinvoice.h"

#include <QProcess>
#include <QTemporaryDir>

using namespace reports;
using namespace reports_testing;
using Routine = SlipInvoicePaper::Routine;

namespace {

// Holds a slip as its screen would give it: the fields here, and the lines in w売伝明細. Tests name
// the lines they need with line(), write the invoice with fill() and then read inv or the work
// tables.
struct SlipInvoice : InvoiceFixture
{
    SlipInvoiceFields fields;
    // A fixed day that differs from the slip's date, so a test can tell the print date from the
    // date of the slip.
    const QDate today{2024, 4, 15};

    SlipInvoice()
    {
        fields.伝票番号 = QStringLiteral("1234");
        fields.日付 = QDate(2024, 4, 10);
        fields.郵便番号 = QStringLiteral("1000001");
        fields.住所1 = QStringLiteral("東京都千代田区千代田1-1");
        fields.電話番号 = QStringLiteral("03-1234-5678");
        fields.顧客名 = QStringLiteral("山田商店");
        fields.敬称 = QStringLiteral("様");
        // The three sums agree: 12345 + 1234 = 13579.
        fields.税抜計 = Currency::fromYen(12345);
        fields.税計 = Currency::fromYen(1234);
        fields.合計 = Currency::fromYen(13579);
        // The slip grid: 100 rows, a line a row where a name is given.
        db::Transaction t(work);
        // The rows get only their number, so their names are NULL and they give no invoice line
        // until line() fills them.
        for (int row = 1; row <= 100; ++row)
            exec(QStringLiteral("INSERT INTO w売伝明細 (行番号) VALUES (?)"), {row});
        // commit() gives a value that tests true on failure, hence EXPECT_FALSE. fillSlipInvoice()
        // is checked in the same way.
        EXPECT_FALSE(t.commit());
    }
    // Updates a grid row that already exists, so row has to be 1 to 100; another number would
    // match nothing and leave the grid as it was. Passing a NULL name empties the line again.
    void line(int row, const db::Value &name, const db::Value &quantity = db::Value(), const db::Value &price = db::Value(),
              qint64 amount = 0, bool memo = false)
    {
        exec(QStringLiteral("UPDATE w売伝明細 SET 商品コード = ?, 商品名 = ?, 数量 = ?, 単位 = ?, 単価 = ?, 金額 = ?, メモ = ? "
                            "WHERE 行番号 = ?"),
             {row * 10, name, quantity, QStringLiteral("個"), price, Currency::fromYen(amount), memo, row});
    }
    void fill(const QString &paper, bool withDates = true)
    {
        // The paper text picks the routine, and the call then fills the header in inv and the work
        // table of that paper. A failed ASSERT leaves only this helper, so the calling test goes
        // on with its own checks.
        ASSERT_FALSE(fillSlipInvoice(work, inv, slipInvoicePaper(paper), fields, settings, withDates, today));
    }
    db::Recordset rows(const QString &table)
    {
        // Rowid order shows the lines in the order they were written, whatever their 行番号 says.
        return work.query(QStringLiteral("SELECT * FROM \"%1\" ORDER BY rowid").arg(table));
    }
    static QStringList column(db::Recordset rs, const QString &name)
    {
        QStringList out;
        // NULL is shown as <null> to keep it apart from an empty text, a difference several tests
        // depend on. Each call starts again at the first row, so one recordset can be read for
        // several columns.
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            out << (rs.value(name).isNull() ? QStringLiteral("<null>") : rs.value(name).toString());
        return out;
    }
};

} // namespace

TEST_F(SlipInvoice, ThePaperTextChoosesTheRoutine)
{
    struct Case
    {
        const char *paper;
        Routine routine;
        const char *key;
    };
    // B-401 and B-402 share a routine but have a form each. B-404, B-405, A4白紙 and an empty paper
    // text all come to the A4 routine with the form BA4.
    for (const Case &c : {Case{"B-401", Routine::Sheet, "B401"}, Case{"B-402", Routine::Sheet, "B402"},
                          Case{"B-403", Routine::B403, "B403"}, Case{"B-404", Routine::A4, "BA4"},
                          Case{"B-405", Routine::A4, "BA4"}, Case{"A4白紙", Routine::A4, "BA4"},
                          Case{"", Routine::A4, "BA4"}}) {
        const SlipInvoicePaper p = slipInvoicePaper(QString::fromUtf8(c.paper));
        EXPECT_EQ(p.routine, c.routine) << c.paper;
        EXPECT_EQ(p.formKey, QString::fromUtf8(c.key)) << c.paper;
    }
}

TEST_F(SlipInvoice, HeaderFromTheScreenWithNothingFromAnEarlierInvoice)
{
    // What an earlier ledger invoice left.
    inv.gInv入金値引 = Currency::fromYen(700);
    // One named line is enough here, as the checks below look only at the header in inv.
    line(1, QStringLiteral("一"));
    fill(QStringLiteral("B-401"));
    EXPECT_EQ(inv.gInv名称, QStringLiteral("山田商店"));
    EXPECT_EQ(inv.gInv郵便番号, QStringLiteral("1000001"));
    // A slip has no earlier bill and no payments, so these must be zero, including the 700 yen set
    // above.
    EXPECT_TRUE(inv.gInv前回請求額.isZero());
    EXPECT_TRUE(inv.gInv入金計.isZero());
    EXPECT_TRUE(inv.gInv入金値引.isZero());
    EXPECT_EQ(inv.gInv売上計, Currency::fromYen(12345));
    EXPECT_EQ(inv.gInv合計金額, Currency::fromYen(13579));
    EXPECT_TRUE(inv.gInv請求期間開始.isEmpty());
    EXPECT_EQ(inv.gInv印刷日付, today);
    // The phone number is left out for B-401 and filled for B-403 below, although the slip has one
    // both times.
    EXPECT_TRUE(inv.gInv電話番号.isEmpty());

    // A missing sum must give zero and not keep the 12345 from the fill before. Filling without
    // dates also has to clear the print date.
    fields.税抜計.reset();
    fill(QStringLiteral("B-403"), false);
    EXPECT_TRUE(inv.gInv売上計.isZero());
    EXPECT_FALSE(inv.gInv印刷日付.isValid());
    EXPECT_EQ(inv.gInv電話番号, QStringLiteral("03-1234-5678"));
    EXPECT_TRUE(inv.gInvFAX.isEmpty());
}

TEST_F(SlipInvoice, SheetLinesCarryDateAndNumberOnTheFirstGridRowOnly)
{
    line(1, QStringLiteral("一"));
    line(2, QStringLiteral(""));  // an empty name gives a line on the sheets
    // Grid row 3 has no name and gives no line. The lines written keep their grid numbers 1, 2 and
    // 4 and are not counted anew.
    line(4, QStringLiteral("四"), 1, db::Value(), 0, true);
    fill(QStringLiteral("B-401"));
    db::Recordset rs = rows(QStringLiteral("w請求明細印刷"));
    EXPECT_EQ(column(rs, QStringLiteral("商品名")), (QStringList{"一", "", "四"}));
    EXPECT_EQ(column(rs, QStringLiteral("行番号")), (QStringList{"1", "2", "4"}));
    EXPECT_EQ(column(rs, QStringLiteral("伝票番号")), (QStringList{"1234", "<null>", "<null>"}));
    EXPECT_EQ(column(rs, QStringLiteral("日付")).first(), QStringLiteral("2024/04/10"));
    EXPECT_EQ(column(rs, QStringLiteral("商品コード")), (QStringList{"10", "20", "40"}));
    EXPECT_EQ(column(rs, QStringLiteral("メモ")), (QStringList{"False", "False", "True"}));

    // Without dates the first line keeps its number; B-403 takes no code or flags.
    fill(QStringLiteral("B-403"), false);
    rs = rows(QStringLiteral("w請求明細印刷"));
    EXPECT_EQ(column(rs, QStringLiteral("日付")).first(), QStringLiteral("<null>"));
    EXPECT_EQ(column(rs, QStringLiteral("伝票番号")).first(), QStringLiteral("1234"));
    EXPECT_EQ(column(rs, QStringLiteral("商品コード")).first(), QStringLiteral("<null>"));
    EXPECT_EQ(column(rs, QStringLiteral("メモ")).last(), QStringLiteral("False"));

    // A first grid row without a name: no line carries date or number.
    line(1, db::Value());
    fill(QStringLiteral("B-402"));
    rs = rows(QStringLiteral("w請求明細印刷"));
    // Rows 2 and 4 are left. Row 2 is now the first line written but gets neither value, since
    // they belong to grid row 1 and do not move down.
    EXPECT_EQ(column(rs, QStringLiteral("伝票番号")), (QStringList{"<null>", "<null>"}));
    EXPECT_EQ(column(rs, QStringLiteral("日付")), (QStringList{"<null>", "<null>"}));
}

// The sheets write two digits where B-403 drops a trailing zero: 1.5 gives 50 and 5. For a whole 2
// the sheets write 00 and B-403 two spaces. Zero has NULL digits on the sheets but spaces on
// B-403.
TEST_F(SlipInvoice, DecimalDigitsOfEachSheet)
{
    struct Case
    {
        double quantity;
        const char *sheetWhole, *sheetDigits, *b403Digits;
    };
    const Case cases[] = {
        {1.5, "1", "50", "5"},   {2, "2", "00", "  "},  {0, "0", "<null>", "  "}, {1.25, "1", "25", "25"},
        {1.05, "1", "05", "05"}, {-1.25, "-1", "25", "25"}, {2.75, "2", "75", "75"},
    };
    settings.g数量小数 = true;
    int row = 1;
    for (const Case &c : cases)
        line(row++, QStringLiteral("品"), c.quantity);
    // The cases took rows 1 to 7, so this is row 8. It has a name but no quantity, and both its
    // whole part and its digits must be NULL.
    line(row, QStringLiteral("null"), db::Value());
    QStringList whole, digits, b403;
    for (const Case &c : cases) {
        whole << QString::fromUtf8(c.sheetWhole);
        digits << QString::fromUtf8(c.sheetDigits);
        b403 << QString::fromUtf8(c.b403Digits);
    }
    whole << "<null>";
    digits << "<null>";
    b403 << "<null>";
    fill(QStringLiteral("B-401"));
    EXPECT_EQ(column(rows(QStringLiteral("w請求明細印刷")), QStringLiteral("数量")), whole);
    EXPECT_EQ(column(rows(QStringLiteral("w請求明細印刷")), QStringLiteral("数量小数部")), digits);
    fill(QStringLiteral("B-403"));
    EXPECT_EQ(column(rows(QStringLiteral("w請求明細印刷")), QStringLiteral("数量小数部")), b403);

    // With the setting off: whole parts only.
    settings.g数量小数 = false;
    fill(QStringLiteral("B-403"));
    EXPECT_EQ(column(rows(QStringLiteral("w請求明細印刷")), QStringLiteral("数量")), whole);
    // With the setting off the digits are NULL in every row, even where B-403 wrote two spaces
    // before.
    EXPECT_EQ(column(rows(QStringLiteral("w請求明細印刷")), QStringLiteral("数量小数部")), QStringList(whole.size(), "<null>"));
}

// Without price decimals 1200.5 is cut to 1200 and its digits are NULL. With them B-403 writes 5
// and not 50, as it does for quantities.
TEST_F(SlipInvoice, UnitPriceDecimalsOnB403)
{
    line(1, QStringLiteral("品"), 1, Currency::fromUnits(12005000));  // 1,200.5
    fill(QStringLiteral("B-403"));
    EXPECT_EQ(column(rows(QStringLiteral("w請求明細印刷")), QStringLiteral("単価")), QStringList{"1200"});
    EXPECT_EQ(column(rows(QStringLiteral("w請求明細印刷")), QStringLiteral("単価小数部")), QStringList{"<null>"});
    settings.g単価小数 = true;
    fill(QStringLiteral("B-403"));
    EXPECT_EQ(column(rows(QStringLiteral("w請求明細印刷")), QStringLiteral("単価小数部")), QStringList{"5"});
}

// An empty name is skipped on A4, although it gives a line on the sheets. Rows 1 and 4 and the
// forty rows 10 to 49 make 42, while the highest grid number is 49.
TEST_F(SlipInvoice, A4RowsSkipEmptyNamesAndCountEveryRowWritten)
{
    line(1, QStringLiteral("一"), 1.5, Currency::fromYen(100), 150);
    line(2, QStringLiteral(""));
    line(4, QStringLiteral("四"));
    for (int row = 10; row < 50; ++row)
        line(row, QStringLiteral("品%1").arg(row));
    fill(QStringLiteral("A4白紙"));
    db::Recordset rs = rows(QStringLiteral("w請求明細"));
    EXPECT_EQ(rs.recordCount(), 42);
    // A gap in the grid leaves no row out of the count, so no page is lost.
    EXPECT_EQ(inv.gInvページ行数, 42);
    EXPECT_EQ(inv.gInv請求日, QStringLiteral("2024/04/10"));
    // On A4 the date and the slip number stand on every row, not just on that of the first grid
    // row.
    EXPECT_EQ(column(rs, QStringLiteral("日付")), QStringList(42, QStringLiteral("2024/04/10")));
    EXPECT_EQ(column(rs, QStringLiteral("伝票番号")), QStringList(42, QStringLiteral("1234")));
    // The quantity stays whole in one column here, with no separate column for its digits.
    EXPECT_EQ(column(rs, QStringLiteral("数量")).first(), QStringLiteral("1.5"));

    // Without dates the billing date is empty text in inv and NULL in the rows.
    fill(QStringLiteral("B-404"), false);
    EXPECT_TRUE(inv.gInv請求日.isEmpty());
    EXPECT_EQ(column(rows(QStringLiteral("w請求明細")), QStringLiteral("日付")), QStringList(42, QStringLiteral("<null>")));
    // Printing again replaces the rows.
    EXPECT_EQ(rows(QStringLiteral("w請求明細")).recordCount(), 42);
}

// With no named row the work table stays empty, but the layout must still give one page, because
// the total comes from inv and not from the lines.
TEST_F(SlipInvoice, AnEmptySlipPrintsItsHeader)
{
    fill(QStringLiteral("B-401"));
    EXPECT_EQ(rows(QStringLiteral("w請求明細印刷")).recordCount(), 0);
    loadForm(QStringLiteral("B401"));
    std::unique_ptr<report::Layout> layout = makeSlipInvoiceLayout(slipInvoicePaper("B-401"), work, forms, inv, settings);
    const report::PageList pages = runLayout(*layout);
    ASSERT_EQ(pages.count(), 1);
    EXPECT_EQ(textOn(pages, 1, QStringLiteral("txt合計金額")), QStringLiteral("13,579"));
}

TEST_F(SlipInvoice, TheInvoiceOfASlipReadBackFromItsPdf)
{
    line(1, QStringLiteral("ボールペン"), 3, Currency::fromYen(120), 360);
    line(2, QStringLiteral("ノート"), 5, Currency::fromYen(200), 1000);
    QTemporaryDir dir;
    // One paper for each of the three routines. They share the same two lines, and each one is
    // filled, laid out and written to a PDF of its own.
    for (const char *paper : {"A4白紙", "B-401", "B-403"}) {
        SCOPED_TRACE(paper);
        const SlipInvoicePaper p = slipInvoicePaper(QString::fromUtf8(paper));
        // The fill comes before the layout runs, as it writes both the rows and the header that
        // the layout prints.
        fill(QString::fromUtf8(paper));
        loadForm(p.formKey);
        std::unique_ptr<report::Layout> layout = makeSlipInvoiceLayout(p, work, forms, inv, settings);
        const report::PageList pages = runLayout(*layout);
        ASSERT_EQ(pages.count(), 1);
        const QString pdf = dir.filePath(p.formKey + QStringLiteral(".pdf"));
        ASSERT_TRUE(report::writePdf(pages, pdf));
        QProcess text;
        // pdftotext has to be installed and on the path. The last argument, a dash, sends the text
        // to standard output, where it is read below.
        text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        // This also fails when the program could not be started or needs more than ten seconds.
        ASSERT_TRUE(text.waitForFinished(10000));
        const QString out = QString::fromUtf8(text.readAllStandardOutput());
        for (const char *expected : {"山田商店", "ボールペン", "ノート", "1,000", "13,579", "12,345"})
            EXPECT_TRUE(out.contains(QString::fromUtf8(expected))) << expected << "\n" << qPrintable(out);
        // A4 prints the date with its year, while the sheets are searched only for month and day.
        // The shorter text would also be found inside a full date.
        EXPECT_TRUE(out.contains(p.routine == Routine::A4 ? QStringLiteral("2024/04/10") : QStringLiteral("04/10")))
            << qPrintable(out);
    }
}
