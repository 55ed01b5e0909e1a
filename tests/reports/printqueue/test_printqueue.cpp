// A slip printed through the system's print path and read back (tests/support/printqueue.h).

#include "../reports/slipfixture.h"
#include "reports/screens/slipoutput.h"
#include "tests/support/printqueue.h"

#include <QDateTime>
#include <QRegularExpression>

using namespace reports;
using namespace reports_testing;

namespace {

struct PrintQueue : SlipFixture
{
    // The queue that the slip is printed to; it is set up before each test under the name part
    // "slip" and supplies both the output text and the file that the test inspects.
    testing_support::PdfQueue pdf;
    // A fatal failure inside pdf.setUp ends SetUp as a fatal failure too, and googletest then
    // skips the test body, so no slip is printed without a working queue.
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(pdf.setUp(QStringLiteral("slip"))); }
};

} // namespace

TEST_F(PrintQueue, ASlipGoesThroughThePrintSystemWithEveryLineAndItsTotalsOnA4Portrait)
{
    struct Case { const char *paper; int lines; int sheets; };
    for (const Case &c : {Case{"D-401", 8, 2}, Case{"D-403", 8, 2}, Case{"D-404", 44, 2}, Case{"D-405", 15, 2}, Case{"A4白紙", 33, 2}}) {
        SCOPED_TRACE(c.paper);
        ASSERT_FALSE(sales::Clear伝票明細(work));
        lines(c.lines);
        // A slip number of this run alone finds its job among the queue's output.
        fields.伝票番号 = QString::number(QDateTime::currentMSecsSinceEpoch() % 100000000);
        // Taken before the print, so the job's output cannot be older than the time handed to
        // awaitOutput.
        const QDateTime since = QDateTime::currentDateTime();
        ASSERT_EQ(Exec納品書印刷(QString::fromUtf8(c.paper), fields, true, false, context), SlipPrintOutcome::Printed);
        QString file;
        const QString text = pdf.awaitOutput(fields.伝票番号, since, &file);
        ASSERT_FALSE(text.isEmpty()) << "no output from the queue " << qPrintable(pdf.queue) << " in " << qPrintable(pdf.outdir);
        // Form feeds part the pages; an empty piece behind a closing form feed must be dropped, or
        // it would count as a sheet and become sheets.last().
        const QStringList sheets = text.split(QLatin1Char('\f'), Qt::SkipEmptyParts);
        EXPECT_EQ(sheets.size(), c.sheets);
        for (int i = 1; i <= c.lines; ++i)
            EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("商品%1(?!\\d)").arg(i)))) << "line " << i;
        // The total 129,628 is 123,456 plus 6,172 tax and belongs on the last sheet; finding it on
        // the first would mean the totals were printed too early.
        EXPECT_TRUE(sheets.last().contains(QStringLiteral("129,628")));
        EXPECT_TRUE(sheets.last().contains(QStringLiteral("123,456")));
        EXPECT_FALSE(sheets.first().contains(QStringLiteral("129,628")));
        const QString info = testing_support::runTool(QStringLiteral("pdfinfo"), {file});
        EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Page size:\\s+595(\\.\\d+)? x 84[12](\\.\\d+)? pts"))))
            << qPrintable(info);
        QFile::remove(file);
    }
}
