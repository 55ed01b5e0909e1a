// An estimate printed through the system's print path and read back (tests/support/printqueue.h).

#include "../reports/estimatefixture.h"
#include "estimates/screens/mitumoriprint.h"
#include "tests/support/printqueue.h"

#include <QDateTime>
#include <QRegularExpression>

using namespace estimates;
using namespace estimates_testing;

namespace {

// Prints a sixty-line estimate through a print queue and checks the text and page size of what
// comes out. SetUp readies the queue, and a fatal failure there keeps the test body from running.
// For each paper the test then prints, waits for the output that carries its own estimate number,
// reads it, and removes the file before the next paper.
struct EstimatePrintQueue : EstimateFixture
{
    testing_support::PdfQueue pdf;
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(pdf.setUp(QStringLiteral("estimate"))); }
};

} // namespace

TEST_F(EstimatePrintQueue, AnEstimateGoesThroughThePrintSystemOnBothPapers)
{
    struct Case { const char *paper; int sheets; bool totalOnEverySheet; };
    lines(60);
    for (const Case &c : {Case{"E-401", 2, false}, Case{"A4白紙", 3, true}}) {
        SCOPED_TRACE(c.paper);
        // An estimate number of this run alone finds its job among the queue's output.
        fields.伝票番号 = QString::number(QDateTime::currentMSecsSinceEpoch() % 100000000);
        const QDateTime since = QDateTime::currentDateTime();
        ASSERT_EQ(printEstimate(QString::fromUtf8(c.paper), fields, false, context), EstimatePrintOutcome::Printed);
        QString file;
        const QString text = pdf.awaitOutput(fields.伝票番号, since, &file);
        ASSERT_FALSE(text.isEmpty()) << "no output from the queue " << qPrintable(pdf.queue) << " in " << qPrintable(pdf.outdir);
        const QStringList sheets = text.split(QLatin1Char('\f'), Qt::SkipEmptyParts);
        ASSERT_EQ(sheets.size(), c.sheets);
        // The lookahead keeps 商品1 from being found inside 商品10 when its own line is lost.
        for (int i = 1; i <= 60; ++i)
            EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("商品%1(?!\\d)").arg(i)))) << "line " << i;
        // The yen sign prints as such, before the grand total.
        EXPECT_TRUE(sheets.first().contains(QStringLiteral("¥129,628")));
        // E-401 carries the total on its first sheet alone, so its second must lack it; A4 repeats
        // it in every page header.
        EXPECT_EQ(sheets.last().contains(QStringLiteral("¥129,628")), c.totalOnEverySheet);
        EXPECT_TRUE(sheets.first().contains(QStringLiteral("株式会社山田商店")));
        const QString info = testing_support::runTool(QStringLiteral("pdfinfo"), {file});
        EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Page size:\\s+595(\\.\\d+)? x 84[12](\\.\\d+)? pts"))))
            << qPrintable(info);
        QFile::remove(file);
    }
}
