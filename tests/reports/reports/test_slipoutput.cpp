// The slip print as the screen's buttons run it: a preview window per
// sheet page, one print job after one printer dialog, a cancel that sends
// nothing, and a print that cannot go out saying so.

#include "reports/screens/slipoutput.h"
#include "slipfixture.h"
#include "tests/support/screenkit.h"

#include <QFile>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>

using namespace reports;
using namespace reports_testing;

namespace {

// Runs the slip print through Exec納品書印刷 and checks the outcome it returns against what reached the
// screen or the printer. A test first fills slip lines through the fixture, then scripts the
// printer dialog with answerPrinter, and last calls exec, because the script has to be in place
// before the dialog opens. Accepted prints go into a PDF under the test's own temporary directory,
// which pdfText turns back into text. Previews are collected as page lists instead.
struct SlipOutput : SlipFixture
{
    testing_support::ModalScript modal;
    QTemporaryDir dir;
    int dialogs = 0;

    // Closes preview windows a test has not taken, so that they do not show up in the next test's
    // takePreviews.
    ~SlipOutput() override { testing_support::closePreviews(); }

    // The printer dialog answered: into a PDF file, or cancelled.
    void answerPrinter(int code, const QString &file, int copies = 1)
    {
        modal.answerWith([this, code, file, copies](const ui::ModalRequest &r) {
            if (r.kind == u"printer") {
                ++dialogs;
                // The dialog's own printer is redirected before the accepting code goes back, so
                // the pages that follow land in the file and not on a real device.
                if (auto *d = qobject_cast<QPrintDialog *>(r.dialog)) {
                    d->printer()->setOutputFormat(QPrinter::PdfFormat);
                    d->printer()->setOutputFileName(file);
                    d->printer()->setCopyCount(copies);
                }
                return ui::ModalAnswer::ofCode(code);
            }
            return ui::ModalAnswer::ofCode(QDialog::Accepted);
        });
    }
    SlipPrintOutcome exec(const QString &paper, bool preview)
    {
        return Exec納品書印刷(paper, fields, true, preview, context);
    }
    static QString pdfText(const QString &file)
    {
        QProcess p;
        // The final "-" makes pdftotext write to standard output, and -layout keeps the text in
        // its printed arrangement. The tool has to be on the path; without it the text is empty
        // and the sheet count in the caller fails.
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")});
        p.waitForFinished(30000);
        return QString::fromUtf8(p.readAllStandardOutput());
    }
};

} // namespace

TEST_F(SlipOutput, APreviewShowsEveryPageInAWindowOfItsOwnAndNeverOffersThePrinter)
{
    // Thirteen lines at six to a page make pages of 6, 6 and 1, hence three windows.
    lines(13);
    EXPECT_EQ(exec(QStringLiteral("D-401"), true), SlipPrintOutcome::Shown);
    const QList<report::PageList> shown = testing_support::takePreviews();
    ASSERT_EQ(shown.size(), 3);
    QStringList pages;
    for (const report::PageList &w : shown) {
        EXPECT_EQ(w.caption(), QStringLiteral("売上伝票"));
        ASSERT_EQ(w.count(), 1);
        pages << w.page(0).find(QStringLiteral("txtカレントページ"))->text;
    }
    // Sorted so that the check does not depend on the order in which the windows are listed.
    pages.sort();
    EXPECT_EQ(pages, (QStringList{"1", "2", "3"}));
    EXPECT_EQ(dialogs, 0);
}

TEST_F(SlipOutput, APrintOffersTheDialogOnceAndSendsEveryPageAsOneJob)
{
    lines(8);
    const QString file = dir.filePath(QStringLiteral("slip.pdf"));
    answerPrinter(QDialog::Accepted, file, 2);
    EXPECT_EQ(exec(QStringLiteral("D-402"), false), SlipPrintOutcome::Printed);
    EXPECT_EQ(dialogs, 1);
    // Two sheets, twice, collated.
    const QStringList sheets = pdfText(file).split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    // Eight lines fill two sheets, and two copies make four. Sheet 2 starting again at 商品1 is what
    // shows the collation: uncollated output would have 商品8 there.
    ASSERT_EQ(sheets.size(), 4);
    EXPECT_TRUE(sheets[0].contains(QStringLiteral("商品1")));
    EXPECT_TRUE(sheets[1].contains(QStringLiteral("商品8")));
    EXPECT_TRUE(sheets[2].contains(QStringLiteral("商品1")));
}

TEST_F(SlipOutput, ACancelledDialogSendsNoPage)
{
    lines(8);
    const QString file = dir.filePath(QStringLiteral("never.pdf"));
    answerPrinter(QDialog::Rejected, file);
    EXPECT_EQ(exec(QStringLiteral("D-401"), false), SlipPrintOutcome::Cancelled);
    EXPECT_EQ(dialogs, 1);
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_TRUE(modal.messages().isEmpty());
}

TEST_F(SlipOutput, NoLinesPrintsNothingAndAsksNothing)
{
    answerPrinter(QDialog::Accepted, dir.filePath(QStringLiteral("x.pdf")));
    EXPECT_EQ(exec(QStringLiteral("D-401"), false), SlipPrintOutcome::Nothing);
    // Plain A4 runs its layout even for an empty slip and gets a run with no pages, so this checks
    // that such a run also counts as nothing to print.
    EXPECT_EQ(exec(QStringLiteral("A4白紙"), true), SlipPrintOutcome::Nothing);
    EXPECT_EQ(dialogs, 0);
    EXPECT_TRUE(testing_support::takePreviews().isEmpty());
}

TEST_F(SlipOutput, APrintThatCannotGoOutSaysSo)
{
    lines(2);
    const QString file = dir.filePath(QStringLiteral("never.pdf"));
    answerPrinter(QDialog::Accepted, file);
    // A sheet whose layout is not there.
    EXPECT_EQ(exec(QStringLiteral("D-404"), false), SlipPrintOutcome::Failed);
    EXPECT_EQ(modal.messages(), QStringList{QStringLiteral("印刷の失敗 | 売上伝票 を印刷できませんでした。")});
    EXPECT_EQ(dialogs, 0);
    EXPECT_FALSE(QFile::exists(file));
}
