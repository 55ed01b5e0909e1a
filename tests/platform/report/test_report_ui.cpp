// The engine with fonts: growing text, faces, PDF output read back with
// poppler, the printer through the modal seam, the preview window.

#include "reportfixtures.h"

#include "platform/report/fontcache_p.h"
#include "platform/report/fonts.h"
#include "platform/report/layout.h"
#include "platform/report/output.h"
#include "platform/report/pdfwriter.h"
#include "platform/report/previewwindow.h"
#include "platform/report/printing.h"
#include "platform/ui/modal.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFontMetricsF>
#include <QLabel>
#include <QPaintEngine>
#include <QPrintDialog>
#include <QPrintEngine>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>

using namespace report;
using namespace report_test;

namespace {

// Checks report output from the finished layout to the sheet: growing and shrinking text, font
// lookup, PDF files, printing and the preview window. Most output tests run a layout into a page
// list, write or print it into a PDF in a temporary folder and read that file back with the
// poppler tools. Dialogs go through ui::Modal, whose handler and history are shared by the whole
// process, so a test that installs a handler has to clear both before the next one starts. Twips
// are the common measure, 20 to a point.
QString runTool(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    // A tool that is not installed, runs longer than 30 seconds or ends with a nonzero code gives
    // a null string, so the caller's check on the text fails instead of the test hanging.
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Reads the count from the "Pages:" line of pdfinfo. Gives -1 when the file or the tool is
// missing, a value that no expected count equals.
int pdfPages(const QString &path)
{
    const QString info = runTool("pdfinfo", {path});
    const QRegularExpressionMatch m = QRegularExpression("Pages:\\s+(\\d+)").match(info);
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// A delivery note of three pages: a title, a name per row, page n / m.
class DeliveryNote : public Layout
{
public:
    explicit DeliveryNote(int rowCount = 45)
    {
        setCaption("納品書");
        // Left, top, right, bottom. The left 1200 and the top 1440 return in the position checks
        // of the PDF and printer tests.
        pageSetup().setMargins(1200, 1440, 200, 1440);
        pageHeader().setHeight(1000);
        pageHeader().add({
            {"Lblタイトル", ControlKind::Label, 0, 0, 4000, 400, "ＭＳ ゴシック", 16, Alignment::Left, "", "", "納品書"},
            {"Cp", ControlKind::PageNumber, 8000, 0, 400, 270, "ＭＳ Ｐ明朝", 11.5, Alignment::Right},
            {"Label20", ControlKind::Label, 8400, 0, 300, 270, "ＭＳ Ｐ明朝", 11.5, Alignment::Left, "", "", "/"},
            {"Tcp", ControlKind::PageCount, 8700, 0, 400, 270, "ＭＳ Ｐ明朝", 11.5},
        });
        // A4 is about 16838 twips high; less two margins of 1440 and the header's 1000, 12958
        // remain, and 12958 / 640 gives 20 whole rows. So 45 rows make pages of 20, 20 and 5,
        // starting with 商品1号, 商品21号 and 商品41号.
        detail().setHeight(640);  // twenty rows a page
        detail().add({"txt商品名", ControlKind::Field, 1080, 0, 6000, 300, "ＭＳ Ｐ明朝", 12, Alignment::Left, "", "名称"});
        setDataSource(rows(rowCount, [](int i) { return Row{{"名称", QStringLiteral("商品%1号").arg(i + 1)}}; }));
    }
};

TEST(GrowingText, AGrowingFieldPushesTheControlsBelowItDown)
{
    Layout layout;
    layout.detail().setHeight(1000);
    // The reference is used again below, after three more items have joined the band, so the test
    // relies on it staying valid while the band is filled.
    Control &memo = layout.detail().add({"txtメモ", ControlKind::Field, 0, 100, 2000, 300, "ＭＳ Ｐ明朝", 12});
    memo.setCanGrow(true);
    memo.setWordWrap(true);
    layout.detail().add({"txt下", ControlKind::Label, 0, 500, 2000, 300, "ＭＳ Ｐ明朝", 12, Alignment::Left, "", "", "下"});
    layout.detail().add({"txt横", ControlKind::Label, 3000, 100, 2000, 300, "ＭＳ Ｐ明朝", 12, Alignment::Left, "", "", "横"});
    layout.detail().addLine("Line1", 0, 990, 5000, 990);
    // Row 0 fits the designed box and row 1 does not, so a single page shows both the untouched
    // and the grown band.
    layout.setDataSource(rows(2, [](int i) {
        return Row{{"メモ", i == 0 ? QStringLiteral("短い")
                                   : QStringLiteral("長い備考の文章が何行にも折り返して続きます。まだ続きます。")}};
    }));
    memo.setDataField("メモ");
    const PageList pages = layout.run();
    ASSERT_TRUE(layout.errorString().isEmpty()) << layout.errorString().toStdString();
    const QList<PageItem> memos = pages.page(0).itemsNamed("txtメモ");
    const QList<PageItem> below = pages.page(0).itemsNamed("txt下");
    const QList<PageItem> beside = pages.page(0).itemsNamed("txt横");
    const QList<PageItem> rules = pages.page(0).itemsNamed("Line1");
    ASSERT_EQ(memos.size(), 2);
    // The short text keeps the designed box and the band its height.
    EXPECT_EQ(memos[0].height, 300);
    EXPECT_EQ(below[0].top, 1440 + 500);
    EXPECT_EQ(rules[0].top, 1440 + 990);
    // The long one needs several lines: everything below moves by the growth,
    // the control beside it stays, the next band starts lower.
    const int growth = memos[1].height - 300;
    // More than 300 means the box has over doubled, so the text really wrapped.
    EXPECT_GT(growth, 300);
    // The default top margin of 1440 plus the first band, which did not grow and so takes its
    // designed 1000.
    const int bandTop = 1440 + 1000;
    EXPECT_EQ(memos[1].top, bandTop + 100);
    EXPECT_EQ(below[1].top, bandTop + 500 + growth);
    EXPECT_EQ(rules[1].top, bandTop + 990 + growth);
    EXPECT_EQ(beside[1].top, bandTop + 100);
}

TEST(ShrinkingText, AnAmountTooWideForItsBoxPrintsSmallerAndKeepsEveryDigit)
{
    Layout layout;
    layout.detail().setHeight(300);
    Control &amount = layout.detail().add({"txt金額", ControlKind::Field, 0, 0, 900, 300, "ＭＳ Ｐ明朝", 12,
                                           Alignment::Right, "#,##0", "金額"});
    amount.setShrinkToFit(true);
    // Same field, width and format as the first control but without shrinking, as the counterpart
    // for the last check.
    layout.detail().add({"txt単価", ControlKind::Field, 1000, 0, 900, 300, "ＭＳ Ｐ明朝", 12,
                         Alignment::Right, "#,##0", "金額"});
    layout.setDataSource(rows(3, [](int i) {
        // One amount for each case: 1,200 fits at 12 points, 99,999,999 has to shrink, and the
        // fifteen digits end at the lower limit.
        const qint64 values[] = {1200, 99999999, 999999999999999};
        return Row{{"金額", values[i]}};
    }));
    const PageList pages = layout.run();
    ASSERT_TRUE(layout.errorString().isEmpty()) << layout.errorString().toStdString();
    const QList<PageItem> shrunk = pages.page(0).itemsNamed("txt金額");
    ASSERT_EQ(shrunk.size(), 3);
    // What fits keeps its size; a wider text takes the largest half-point
    // size that fits, and nothing goes below 5 points.
    EXPECT_EQ(shrunk[0].fontSize, 12);
    EXPECT_EQ(shrunk[1].text, "99,999,999");
    EXPECT_LT(shrunk[1].fontSize, 12);
    // Doubling a half-point size gives a whole number: 8.5 becomes 17, while 8.3 would become 16.6
    // and fail.
    EXPECT_EQ(shrunk[1].fontSize * 2, std::floor(shrunk[1].fontSize * 2));
    // twipsFont measures in twips, so the widths compare directly with the box width of 900.
    const auto width = [](const PageItem &i, double size) {
        return QFontMetricsF(twipsFont(i.fontFamily, size, false, false)).horizontalAdvance(i.text);
    };
    EXPECT_LE(width(shrunk[1], shrunk[1].fontSize), 900);
    // Half a point more must no longer fit; without this check any size that is too small would
    // pass as well.
    EXPECT_GT(width(shrunk[1], shrunk[1].fontSize + 0.5), 900);
    EXPECT_EQ(shrunk[2].fontSize, 5);
    // A field not asked to shrink keeps its size.
    EXPECT_EQ(pages.page(0).itemsNamed("txt単価")[1].fontSize, 12);
}

// The widths kept for shrinking fields are the ones measured afresh: short
// texts kept in the table's slots, the longest kept there and longer ones,
// texts of one length that differ in a digit, after the table has grown.
TEST(ShrinkingText, AKeptWidthIsTheWidthMeasuredAfresh)
{
    // The cache is asked with the family that really gets used, so the requested face is resolved
    // first.
    const QString family = substituteFontFamily(kDefaultFace);
    // The last two texts hold more code units than visible characters: two kanji stored as
    // surrogate pairs, and a letter with a combining accent. Taking the length or the width unit
    // by unit would show up here.
    QStringList texts = {QStringLiteral("1"), QStringLiteral("12,345"), QStringLiteral("12,346"),
                         QString(14, u'８'), QString(15, u'８'), QStringLiteral("¥1,234,567,890 様"),
                         QStringLiteral("𠀋𡈽"), QStringLiteral("a\u0301")};
    // Three thousand different numbers force the table to grow, which must not lose or mix up the
    // widths already kept.
    for (int i = 0; i < 3000; ++i)
        texts << QString::number(i * 7919);
    const QFontMetricsF fresh(fontcache::font(family, 11.5, false, false));
    // The first pass fills the table and the second asks for the same texts again, so kept widths
    // are compared as well as new ones.
    for (int pass = 0; pass < 2; ++pass) {
        for (const QString &text : std::as_const(texts))
            ASSERT_EQ(fontcache::advance(family, 11.5, false, false, text), fresh.horizontalAdvance(text)) << qPrintable(text);
    }
    // Another size of the same face is measured for itself.
    EXPECT_EQ(fontcache::advance(family, 9, false, false, texts[1]),
              QFontMetricsF(fontcache::font(family, 9, false, false)).horizontalAdvance(texts[1]));
}

TEST(Faces, OnlyAnInstalledFaceReplacesAFieldsFace)
{
    EXPECT_TRUE(isFontInstalled("ＭＳ Ｐゴシック"));
    EXPECT_TRUE(isFontInstalled("IPAexMincho"));
    EXPECT_FALSE(isFontInstalled("存在しない書体"));
    EXPECT_FALSE(isFontInstalled(""));
    Control field({"txt", ControlKind::Field, 0, 0, 100, 100, "ＭＳ Ｐ明朝", 12});
    // A refused name returns false and leaves the face as it was; the next check relies on that.
    EXPECT_FALSE(field.setFontName("存在しない書体"));
    EXPECT_EQ(field.fontName(), "ＭＳ Ｐ明朝");
    EXPECT_TRUE(field.setFontName("ＭＳ ゴシック"));
    EXPECT_EQ(field.fontName(), "ＭＳ ゴシック");
}

TEST(Pdf, APdfHoldsEveryPageWithItsTextsAtTheirPlaces)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("note.pdf");
    DeliveryNote note;
    const PageList pages = note.run();
    ASSERT_EQ(pages.count(), 3);
    QString error;
    ASSERT_TRUE(writePdf(pages, path, &error)) << error.toStdString();
    EXPECT_EQ(pdfPages(path), 3);

    const QString text = runTool("pdftotext", {"-layout", path, "-"});
    EXPECT_TRUE(text.contains("納品書"));
    EXPECT_TRUE(text.contains("商品1号"));
    EXPECT_TRUE(text.contains("商品45号"));
    // pdftotext ends each page with a form feed, so three pages split into the three sheets plus
    // an empty rest, hence "at least 3".
    const QStringList sheets = text.split('\f');
    ASSERT_GE(sheets.size(), 3);
    // Twenty rows fill the first sheet, so the second starts with number 21.
    EXPECT_TRUE(sheets[1].contains("商品21号")) << sheets[1].toStdString();
    EXPECT_TRUE(sheets[2].contains(QRegularExpression("3\\s*/\\s*3"))) << sheets[2].toStdString();

    // Page size and positions in points: a twip is 1/20 point (the writer
    // rounds the page to whole points).
    const QString info = runTool("pdfinfo", {path});
    EXPECT_TRUE(info.contains(QRegularExpression("Page size:\\s+595(\\.\\d+)? x 84[12](\\.\\d+)? pts"))) << info.toStdString();
    const QString boxes = runTool("pdftotext", {"-bbox", "-f", "1", "-l", "1", path, "-"});
    // Captures the left edge, the top and the bottom of the word box. The right edge is matched
    // but not captured, since it depends on the glyph widths.
    const QRegularExpression word("<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"[\\d.]+\" yMax=\"([\\d.]+)\">商品1号</word>");
    const QRegularExpressionMatch m = word.match(boxes);
    ASSERT_TRUE(m.hasMatch()) << boxes.toStdString();
    // Held in a local so that the page outlives the item pointer taken from it.
    const Page page = pages.page(0);
    const PageItem *item = page.find("txt商品名");
    // Left margin 1200 plus control 1080 is 2280 twips, or 114 points; the top is 1440 + 1000 =
    // 2440 twips, or 122 points.
    EXPECT_NEAR(m.captured(1).toDouble(), item->left / 20.0, 0.05);
    EXPECT_NEAR(m.captured(2).toDouble(), item->top / 20.0, 0.05);
    // The word box is as high as the font size of 12 points.
    EXPECT_NEAR(m.captured(3).toDouble() - m.captured(2).toDouble(), 12.0, 0.05);
}

TEST(Pdf, CustomPaperAndLandscapeKeepTheirSize)
{
    QTemporaryDir dir;
    Layout half;
    // Half of an A4 sheet: 11905.5 / 20 is about 595.3 points and 8418.9 / 20 about 420.9. The
    // pattern takes 420 or 421, since the writer rounds.
    half.pageSetup().setCustomPaper(11905.5, 8418.9);
    half.detail().add({"lbl", ControlKind::Label, 0, 0, 1000, 300, {}, 10, Alignment::Left, "", "", "半"});
    ASSERT_TRUE(writePdf(half.run(), dir.filePath("half.pdf")));
    EXPECT_TRUE(runTool("pdfinfo", {dir.filePath("half.pdf")}).contains(QRegularExpression("Page size:\\s+595(\\.\\d+)? x 42[01](\\.\\d+)? pts")));

    Layout wide;
    // Only the orientation changes, so the A4 sides must come out swapped.
    wide.pageSetup().setOrientation(Orientation::Landscape);
    wide.detail().add({"lbl", ControlKind::Label, 0, 0, 1000, 300, {}, 10, Alignment::Left, "", "", "横"});
    ASSERT_TRUE(writePdf(wide.run(), dir.filePath("wide.pdf")));
    EXPECT_TRUE(runTool("pdfinfo", {dir.filePath("wide.pdf")}).contains(QRegularExpression("Page size:\\s+84[12](\\.\\d+)? x 595(\\.\\d+)? pts")));
}

TEST(Pdf, NoPagesOrAnUnwritablePathIsRefusedWithAReason)
{
    QString error;
    // The refusal has to come from the empty list, before the path matters.
    EXPECT_FALSE(writePdf(PageList(), "/tmp/never.pdf", &error));
    EXPECT_FALSE(error.isEmpty());
    DeliveryNote note(1);
    EXPECT_FALSE(writePdf(note.run(), "/nonexistent-folder/note.pdf", &error));
    // The string still holds the first message at this point, so looking for the path proves that
    // a new reason was written.
    EXPECT_TRUE(error.contains("/nonexistent-folder/note.pdf"));
}

// Fixture for tests that answer the printer dialog by a handler and print into files of a
// temporary folder.
class Printing : public ::testing::Test
{
protected:
    void TearDown() override
    {
        // Handler and history are static, so without this the next test would get this one's
        // answers and count its dialogs.
        ui::Modal::clearHandler();
        ui::Modal::clearHistory();
    }

    // Answers the printer dialog; its printer prints into a PDF file.
    void answerPrinterDialog(int code, const QString &file, int copies = 0, bool collate = true)
    {
        // Captures by value, because the handler runs after this function has returned. It stays
        // installed for later requests until it is replaced or cleared.
        ui::Modal::setHandler([code, file, copies, collate](const ui::ModalRequest &request) {
            EXPECT_EQ(request.kind, "printer");
            if (auto *dialog = qobject_cast<QPrintDialog *>(request.dialog)) {
                dialog->printer()->setOutputFileName(file);
                // Zero leaves the printer's own count alone, so a test can leave the copies to the
                // run.
                if (copies > 0)
                    dialog->printer()->setCopyCount(copies);
                dialog->printer()->setCollateCopies(collate);
            }
            return ui::ModalAnswer::ofCode(code);
        });
    }

    // The first product line of every printed sheet.
    static QStringList firstLines(const QString &file)
    {
        QStringList lines;
        // Skips the empty piece behind the last form feed, which would otherwise count as a sheet.
        const QStringList sheets = runTool("pdftotext", {file, "-"}).split('\f', Qt::SkipEmptyParts);
        for (const QString &sheet : sheets) {
            const QRegularExpressionMatch m = QRegularExpression("商品\\d+号").match(sheet);
            // A sheet without a product line still adds an entry, so the list keeps one entry for
            // each non-empty sheet and the positions stay right.
            lines << (m.hasMatch() ? m.captured(0) : QString());
        }
        return lines;
    }

    QTemporaryDir dir;
};

TEST_F(Printing, TheDialogComesFirstAndCancellingPrintsNothing)
{
    const QString file = dir.filePath("cancelled.pdf");
    // The handler sets the output file even when it rejects, so a print that went ahead anyway
    // would leave a file for the last check to find.
    answerPrinterDialog(QDialog::Rejected, file);
    DeliveryNote note;
    QPrinter printer(QPrinter::HighResolution);
    // The last argument asks for the dialog; later tests pass false to print on the printer as it
    // stands.
    EXPECT_EQ(printReport(note, printer, true), PrintOutcome::Cancelled);
    EXPECT_EQ(ui::Modal::history().size(), 1);
    EXPECT_FALSE(QFile::exists(file));
}

TEST_F(Printing, AnAcceptedDialogPrintsEveryPageAndTheCopiesOfTheRun)
{
    const QString file = dir.filePath("printed.pdf");
    answerPrinterDialog(QDialog::Accepted, file);
    DeliveryNote note;
    // Set by the run itself and not before it, so the print has to take the copies from the
    // finished run.
    note.onReportStart([&] { note.pageSetup().setCopies(2); });
    QPrinter printer(QPrinter::HighResolution);
    QString error;
    ASSERT_EQ(printReport(note, printer, true, nullptr, &error), PrintOutcome::Printed) << error.toStdString();
    EXPECT_EQ(printer.docName(), "納品書");
    // Three pages in two copies.
    EXPECT_EQ(pdfPages(file), 6);
    EXPECT_TRUE(runTool("pdftotext", {file, "-"}).contains("商品45号"));
    // Full page: the printer's margins do not move the texts off their twips.
    const QString boxes = runTool("pdftotext", {"-bbox", "-f", "1", "-l", "1", file, "-"});
    const QRegularExpressionMatch m = QRegularExpression("<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\"[^>]*>商品1号</word>").match(boxes);
    ASSERT_TRUE(m.hasMatch()) << boxes.toStdString();
    // The same 114 and 122 points as in a PDF written directly, as margins and control are the
    // same.
    EXPECT_NEAR(m.captured(1).toDouble(), (1200 + 1080) / 20.0, 0.05);
    EXPECT_NEAR(m.captured(2).toDouble(), (1440 + 1000) / 20.0, 0.05);
}

TEST_F(Printing, TheCopiesChosenInTheDialogHoldForTheLaterPrintsOnThatPrinter)
{
    // A slip printed page by page shows the dialog for its first page only:
    // every page comes out as often as chosen there.
    const QString file = dir.filePath("three.pdf");
    answerPrinterDialog(QDialog::Accepted, file, 3);
    // Five rows fit on one page, so the page count of the file equals the number of copies.
    DeliveryNote note(5);
    QPrinter printer(QPrinter::HighResolution);
    ASSERT_EQ(printReport(note, printer, true), PrintOutcome::Printed);
    EXPECT_EQ(pdfPages(file), 3);

    ui::Modal::clearHistory();
    // Each print starts without the old file, so the count below cannot come from the print
    // before.
    QFile::remove(file);
    ASSERT_EQ(printReport(note, printer, false), PrintOutcome::Printed);
    EXPECT_TRUE(ui::Modal::history().isEmpty());
    // Without a dialog the printer still knows both the file name and the three copies from the
    // first print.
    EXPECT_EQ(pdfPages(file), 3);

    // A run that sets its own copies prints those, and the printer keeps the
    // choice for the next run that does not.
    DeliveryNote twice(5);
    twice.onReportStart([&] { twice.pageSetup().setCopies(2); });
    QFile::remove(file);
    ASSERT_EQ(printReport(twice, printer, false), PrintOutcome::Printed);
    EXPECT_EQ(pdfPages(file), 2);
    QFile::remove(file);
    ASSERT_EQ(printReport(note, printer, false), PrintOutcome::Printed);
    EXPECT_EQ(pdfPages(file), 3);
    // The run with two copies may change the count for its own job but has to put the 3 back.
    EXPECT_EQ(printer.copyCount(), 3);
}

TEST_F(Printing, CopiesComeCollatedOrPageByPageAsTheDialogSays)
{
    struct Case { bool collate; QStringList sheets; };
    // Two copies of three pages: collated gives 1, 21, 41 twice over, uncollated gives each page
    // twice before the next.
    for (const Case &c : {Case{true, {"商品1号", "商品21号", "商品41号", "商品1号", "商品21号", "商品41号"}},
                          Case{false, {"商品1号", "商品1号", "商品21号", "商品21号", "商品41号", "商品41号"}}}) {
        SCOPED_TRACE(c.collate);
        // One file for each case, so a failed print cannot be read as the other case's result.
        const QString file = dir.filePath(c.collate ? "collated.pdf" : "uncollated.pdf");
        answerPrinterDialog(QDialog::Accepted, file, 2, c.collate);
        DeliveryNote note;
        QPrinter printer(QPrinter::HighResolution);
        ASSERT_EQ(printReport(note, printer, true), PrintOutcome::Printed);
        EXPECT_EQ(firstLines(file), c.sheets);
    }
}

// A printer whose engine takes a whole page layout only when its margins
// clear the device's unprintable border of 5 mm, as the print system's
// engine does for a printer without user-defined paper sizes; it takes the
// paper, the orientation and full-page mode one by one. Painting goes
// nowhere.
class StrictPrinter : public QPrinter
{
public:
    // Replaces the engines QPrinter made for itself. QPrinter does not own engines set this way,
    // so they are members here, already constructed when this body runs.
    StrictPrinter() { setEngines(&m_print, &m_paint); }

private:
    class PrintEngine : public QPrintEngine
    {
    public:
        void setProperty(PrintEnginePropertyKey key, const QVariant &value) override
        {
            switch (key) {
            case PPK_QPageLayout: {
                const QPageLayout wanted = value.value<QPageLayout>();
                const QMarginsF m = wanted.margins(QPageLayout::Millimeter);
                // A layout with any margin under 5 mm is dropped without a word, as when all
                // margins are 0. The caller can notice it only by reading the layout back.
                if (m.left() >= 5 && m.top() >= 5 && m.right() >= 5 && m.bottom() >= 5)
                    m_layout = wanted;
                break;
            }
            case PPK_QPageSize:
                // The single settings skip the margin test, so paper, orientation and full-page
                // mode get through even when the whole layout was refused.
                m_layout.setPageSize(value.value<QPageSize>());
                break;
            case PPK_Orientation:
                m_layout.setOrientation(QPageLayout::Orientation(value.toInt()));
                break;
            case PPK_FullPage:
                m_layout.setMode(value.toBool() ? QPageLayout::FullPageMode : QPageLayout::StandardMode);
                break;
            default:
                // Keeps the remaining settings, such as the document name, so that property can
                // hand them back.
                m_values.insert(key, value);
                break;
            }
        }
        QVariant property(PrintEnginePropertyKey key) const override
        {
            switch (key) {
            case PPK_QPageLayout: return QVariant::fromValue(m_layout);
            case PPK_FullPage: return m_layout.mode() == QPageLayout::FullPageMode;
            case PPK_Orientation: return int(m_layout.orientation());
            // Has to agree with the dots per inch in metric, or positions and page size would be
            // scaled differently.
            case PPK_Resolution: return 1200;
            case PPK_SupportsMultipleCopies: return true;
            // One copy until a count has been set; an invalid value would read as 0.
            case PPK_CopyCount: return m_values.value(key, 1);
            default: return m_values.value(key);
            }
        }
        bool newPage() override { return true; }
        bool abort() override { return false; }
        int metric(QPaintDevice::PaintDeviceMetric id) const override
        {
            // Sizes come from the full sheet of the current layout, so an accepted change of paper
            // or orientation reaches the painter at once.
            const QRect full = m_layout.fullRectPixels(1200);
            switch (id) {
            case QPaintDevice::PdmWidth: return full.width();
            case QPaintDevice::PdmHeight: return full.height();
            case QPaintDevice::PdmDpiX: case QPaintDevice::PdmDpiY:
            case QPaintDevice::PdmPhysicalDpiX: case QPaintDevice::PdmPhysicalDpiY: return 1200;
            case QPaintDevice::PdmWidthMM: return int(m_layout.fullRect(QPageLayout::Millimeter).width());
            case QPaintDevice::PdmHeightMM: return int(m_layout.fullRect(QPageLayout::Millimeter).height());
            case QPaintDevice::PdmNumColors: return INT_MAX;
            case QPaintDevice::PdmDepth: return 32;
            case QPaintDevice::PdmDevicePixelRatio: return 1;
            // Qt asks for the ratio as a scaled integer, so a plain 1 would be read as a tiny
            // fraction.
            case QPaintDevice::PdmDevicePixelRatioScaled: return int(QPaintDevice::devicePixelRatioFScale());
            default: return 0;
            }
        }
        QPrinter::PrinterState printerState() const override { return state; }

        // Public because the paint engine switches it when painting begins and ends, and QPrinter
        // reads it through printerState.
        QPrinter::PrinterState state = QPrinter::Idle;

    private:
        // The second set of margins is the layout's minimum, the same 5 mm border that setProperty
        // demands.
        QPageLayout m_layout{QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(5, 5, 5, 5),
                             QPageLayout::Millimeter, QMarginsF(5, 5, 5, 5)};
        QHash<PrintEnginePropertyKey, QVariant> m_values;
    };

    class PaintEngine : public QPaintEngine
    {
    public:
        explicit PaintEngine(PrintEngine &print) : m_print(print) {}
        // Must return true, or QPainter would not start and the print would count as failed.
        bool begin(QPaintDevice *) override { m_print.state = QPrinter::Active; return true; }
        bool end() override { m_print.state = QPrinter::Idle; return true; }
        void updateState(const QPaintEngineState &) override {}
        void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}
        void drawTextItem(const QPointF &, const QTextItem &) override {}
        void drawPath(const QPainterPath &) override {}
        void drawPolygon(const QPointF *, int, PolygonDrawMode) override {}
        Type type() const override { return QPaintEngine::User; }

    private:
        // Refers to the print engine of the same printer, which has to live as long as this one.
        PrintEngine &m_print;
    };

    // Declared before m_paint, which takes a reference to it, so it is constructed first and
    // destroyed last.
    PrintEngine m_print;
    PaintEngine m_paint{m_print};
};

TEST_F(Printing, APrinterThatRefusesBorderlessLayoutsStillGetsThePaperAndOrientation)
{
    Layout half;
    half.setCaption("請求書");
    half.pageSetup().setPaperSize(PaperSize::Custom);
    half.pageSetup().setPaperWidth(11905.5);
    half.pageSetup().setPaperHeight(8418.9);
    half.detail().add({"lbl", ControlKind::Label, 0, 0, 1000, 300, {}, 10, Alignment::Left, "", "", "半"});
    Layout wide;
    wide.pageSetup().setOrientation(Orientation::Landscape);
    wide.detail().add({"lbl", ControlKind::Label, 0, 0, 1000, 300, {}, 10, Alignment::Left, "", "", "横"});

    // Both layouts go to the same printer, so the second job also shows that the first one's
    // custom paper does not stick.
    StrictPrinter printer;
    QString error;
    ASSERT_EQ(printReport(half, printer, false, nullptr, &error), PrintOutcome::Printed) << error.toStdString();
    EXPECT_TRUE(printer.fullPage());
    // 11905.5 twips are 595.275 points, and 595.275 / 72 * 25.4 is 210 mm; 8418.9 twips give 148.5
    // mm in the same way.
    EXPECT_NEAR(printer.pageLayout().fullRect(QPageLayout::Millimeter).width(), 210, 0.1);
    EXPECT_NEAR(printer.pageLayout().fullRect(QPageLayout::Millimeter).height(), 148.5, 0.1);
    ASSERT_EQ(printReport(wide, printer, false, nullptr, &error), PrintOutcome::Printed) << error.toStdString();
    EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Landscape);
    // Back to A4 after the custom sheet, turned by the orientation and not by a swapped paper
    // size.
    EXPECT_EQ(printer.pageLayout().pageSize().id(), QPageSize::A4);
}

TEST_F(Printing, OnePageAsANamedJob)
{
    DeliveryNote note;
    const PageList pages = note.run();
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFileName(dir.filePath("page2.pdf"));
    // First and last page count from 0 and both are included, so 1, 1 is the second page with rows
    // 21 to 40.
    ASSERT_EQ(printPageRange(pages, printer, 1, 1, "PrintLG402"), PrintOutcome::Printed);
    EXPECT_EQ(printer.docName(), "PrintLG402");
    EXPECT_EQ(pdfPages(dir.filePath("page2.pdf")), 1);
    const QString text = runTool("pdftotext", {dir.filePath("page2.pdf"), "-"});
    EXPECT_TRUE(text.contains("商品21号"));
    // The name is searched with its 商品 prefix, so 商品21号 does not match by accident.
    EXPECT_FALSE(text.contains("商品1号"));
    QString error;
    // Three pages end at index 2. A range that runs past the end fails as a whole and is not cut
    // down to the page that exists.
    EXPECT_EQ(printPageRange(pages, printer, 2, 5, "x", &error), PrintOutcome::Failed);
    EXPECT_FALSE(error.isEmpty());
}

TEST_F(Printing, AFailedRunPrintsNothingAndSaysWhy)
{
    answerPrinterDialog(QDialog::Accepted, dir.filePath("never.pdf"));
    Layout layout;
    // Asking for a control the layout does not have makes the run fail, and the name ends up in
    // the error text.
    layout.detail().onFormat([&] { layout.control("txt無い"); });
    QPrinter printer(QPrinter::HighResolution);
    QString error;
    EXPECT_EQ(printReport(layout, printer, true, nullptr, &error), PrintOutcome::Failed);
    EXPECT_TRUE(error.contains("txt無い"));
    // The handler would have accepted, but no dialog came up: the layout has to run through before
    // the user is asked.
    EXPECT_TRUE(ui::Modal::history().isEmpty());
}

// The one preview-or-print switch of the screens.
TEST_F(Printing, ADocumentOfSeveralRunsPrintsAsOneJobAndPreviewsRunByRun)
{
    const auto previews = [] {
        QList<PreviewWindow *> open;
        // topLevelWidgets also lists hidden windows, and a closed preview may still exist until
        // its deletion, so only visible ones count.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *p = qobject_cast<PreviewWindow *>(w); p && p->isVisible())
                open << p;
        return open;
    };
    // One page, none and three pages; the empty run in the middle must neither stop the job nor
    // add a sheet.
    const QList<PageList> runs = {DeliveryNote(5).run(), PageList(), DeliveryNote(45).run()};

    const QString file = dir.filePath("runs.pdf");
    answerPrinterDialog(QDialog::Accepted, file);
    QPrinter printer(QPrinter::HighResolution);
    QString error;
    ASSERT_EQ(previewOrPrint(runs, false, {.printer = &printer}, &error), OutputOutcome::Printed) << error.toStdString();
    EXPECT_EQ(ui::Modal::history().size(), 1);  // one dialog for every run
    // The single sheet of the first run, then the three of the last, all in one file.
    EXPECT_EQ(firstLines(file), (QStringList{"商品1号", "商品1号", "商品21号", "商品41号"}));
    EXPECT_TRUE(previews().isEmpty());

    ui::Modal::clearHistory();
    EXPECT_EQ(previewOrPrint(runs, true), OutputOutcome::Shown);
    const QList<PreviewWindow *> shown = previews();
    ASSERT_EQ(shown.size(), 2);  // the empty run opens none
    // Closed here because the checks further down expect no visible preview.
    for (PreviewWindow *p : shown)
        p->close();
    EXPECT_TRUE(ui::Modal::history().isEmpty());

    // No page: nothing shown, nothing asked.
    EXPECT_EQ(previewOrPrint(QList<PageList>{PageList(), PageList()}, false), OutputOutcome::Nothing);
    EXPECT_EQ(previewOrPrint(PageList(), true), OutputOutcome::Nothing);
    EXPECT_TRUE(ui::Modal::history().isEmpty());
    EXPECT_TRUE(previews().isEmpty());

    // A layout that fails shows nothing and says why.
    Layout broken;
    broken.detail().onFormat([&] { broken.control("txt無い"); });
    EXPECT_EQ(previewOrPrint(broken, true, {}, &error), OutputOutcome::Failed);
    EXPECT_TRUE(error.contains("txt無い"));
    EXPECT_TRUE(previews().isEmpty());
}

TEST(Preview, EachRunOpensItsOwnWindowThatTurnsZoomsAndKeepsItsPages)
{
    DeliveryNote note;
    QString error;
    // QPointer turns null when the window is deleted, which is how the end of this test sees that
    // closing also deletes it.
    QPointer<PreviewWindow> first = previewReport(note, nullptr, &error);
    ASSERT_TRUE(first) << error.toStdString();
    // Changes the layout the first window came from. That window must go on showing its own three
    // pages.
    note.setDataSource(numberedRows(2));
    QPointer<PreviewWindow> second = previewReport(note, nullptr, &error);
    ASSERT_TRUE(second);
    EXPECT_NE(first, second);
    EXPECT_TRUE(first->isVisible());
    EXPECT_FALSE(first->isModal());
    EXPECT_EQ(first->windowTitle(), "納品書");
    EXPECT_EQ(first->pages().count(), 3);
    EXPECT_EQ(second->pages().count(), 1);

    // The widgets are looked up by object name, so renaming one in the window breaks these tests.
    auto *label = first->findChild<QLabel *>("pageLabel");
    auto *next = first->findChild<QPushButton *>("nextPage");
    auto *previous = first->findChild<QPushButton *>("previousPage");
    auto *last = first->findChild<QPushButton *>("lastPage");
    ASSERT_TRUE(label && next && previous && last);
    EXPECT_EQ(label->text(), "1 / 3");
    EXPECT_FALSE(previous->isEnabled());
    QTest::mouseClick(next, Qt::LeftButton);
    // currentPage counts from 0 while the label counts from 1.
    EXPECT_EQ(first->currentPage(), 1);
    EXPECT_EQ(label->text(), "2 / 3");
    QTest::mouseClick(last, Qt::LeftButton);
    EXPECT_EQ(label->text(), "3 / 3");
    EXPECT_FALSE(next->isEnabled());
    QTest::keyClick(first, Qt::Key_Home);
    EXPECT_EQ(first->currentPage(), 0);
    QTest::keyClick(first, Qt::Key_PageDown);
    EXPECT_EQ(first->currentPage(), 1);

    QWidget *view = first->findChild<QWidget *>("pageView");
    ASSERT_TRUE(view);
    // Taken before the zoom, because the width at the starting zoom depends on the screen.
    const int width = view->width();
    QTest::keyClick(first, Qt::Key_Plus, Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(first->zoom(), 1.5);
    EXPECT_GT(view->width(), width);
    EXPECT_EQ(first->findChild<QComboBox *>("zoom")->currentText(), "150%");
    // The page paints without trouble at the new size.
    EXPECT_FALSE(view->grab().isNull());

    first->close();
    // Lets a deletion posted by the close take place before the pointer is checked.
    QApplication::processEvents();
    EXPECT_TRUE(first.isNull());
    // This window was not closed, so it is deleted by hand.
    delete second.data();
}

TEST(Preview, PrintingFromThePreviewShowsThePrinterDialogAndSaysWhenItFails)
{
    QTemporaryDir dir;
    QString file = dir.filePath("preview.pdf");
    // Captures file by reference, so the later change of path reaches the same handler. The
    // handler must therefore be cleared before the test returns.
    ui::Modal::setHandler([&](const ui::ModalRequest &request) {
        if (auto *dialog = qobject_cast<QPrintDialog *>(request.dialog))
            dialog->printer()->setOutputFileName(file);
        // Accepts the printer dialog and answers OK to a message, so the error box of the second
        // print does not wait for a user.
        return ui::ModalAnswer::ofCode(request.kind == "printer" ? int(QDialog::Accepted) : int(ui::Ok));
    });
    DeliveryNote note;
    PreviewWindow window(note.run());
    window.show();
    QTest::mouseClick(window.findChild<QPushButton *>("print"), Qt::LeftButton);
    ASSERT_EQ(ui::Modal::history().size(), 1);
    EXPECT_EQ(pdfPages(file), 3);

    file = "/nonexistent-folder/preview.pdf";
    QTest::mouseClick(window.findChild<QPushButton *>("print"), Qt::LeftButton);
    // One dialog from the first print, then a second printer dialog and the message about the
    // failure.
    ASSERT_EQ(ui::Modal::history().size(), 3);
    EXPECT_EQ(ui::Modal::history().last().kind, "message");
    EXPECT_TRUE(ui::Modal::history().last().text.startsWith("印刷できませんでした。"));
    // No fixture cleans up here, as this is a plain TEST.
    ui::Modal::clearHandler();
    ui::Modal::clearHistory();
}

TEST(Preview, ARunWithoutPagesShowsAnEmptyWindow)
{
    Layout layout;
    // A layout without data still gives one page; removing it at the end of the run leaves a list
    // with none.
    layout.onReportEnd([&] { layout.removePage(0); });
    PreviewWindow window(layout.run());
    // -1 stands for no page, since 0 would already be the first one.
    EXPECT_EQ(window.currentPage(), -1);
    EXPECT_EQ(window.findChild<QLabel *>("pageLabel")->text(), "0 / 0");
    EXPECT_FALSE(window.findChild<QPushButton *>("print")->isEnabled());
    // Painting has to cope with having no page to draw.
    EXPECT_FALSE(window.grab().isNull());
}

} // namespace
