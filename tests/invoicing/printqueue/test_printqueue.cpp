// A batch of invoices through the system's print path (tests/support/printqueue.h):
// one dialog, then one job for the batch on the queue the dialog chose.

#include "../invoicefixture.h"
#include "invoicing/screens/batchinvoiceprint.h"
#include "tests/support/printqueue.h"

#include <QDateTime>

using namespace invoicing;
using namespace invoicing_testing;

namespace {

struct BatchPrintQueue : InvoiceFixture
{
    testing_support::PdfQueue pdf;
    core::PrintFormCache forms;
    core::PrintHeader prn;
    InvoicePrintContext context{data, work, forms, prn, settings};
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(pdf.setUp(QStringLiteral("batchinvoice"))); }
};

} // namespace

TEST_F(BatchPrintQueue, EveryTickedCustomersInvoiceGoesThroughThePrintSystem)
{
    // Names of this run alone find its jobs among the queue's output.
    const QString stamp = QString::number(QDateTime::currentMSecsSinceEpoch() % 100000000);
    const QString first = QStringLiteral("青山商店") + stamp;
    const QString last = QStringLiteral("赤坂商事") + stamp;
    customer(first);
    customer(last);
    sale(first, at(2024, 5, 1), 1001, 12345, 1234);
    sale(last, at(2024, 4, 1), 901, 30000, 3000);
    sale(last, at(2024, 5, 2), 1002, 45678, 4567);
    BatchInvoiceRequest request;
    request.customers = {first, last};
    request.開始 = QStringLiteral("2024/04/21");
    request.終了 = QStringLiteral("2024/05/20");
    for (const char *paper : {"B-401", "A4白紙"}) {
        SCOPED_TRACE(paper);
        request.paper = QString::fromUtf8(paper);
        const QDateTime since = QDateTime::currentDateTime();
        const BatchPrintResult r = Prn一括請求書(request, context);
        ASSERT_EQ(r.outcome, BatchPrintOutcome::Printed);
        EXPECT_EQ(r.printed, 2);
        // One job for the batch: the queue's file holds both invoices in order.
        QString file;
        const QString text = pdf.awaitOutput(last, since, &file);
        ASSERT_FALSE(text.isEmpty()) << "no output from the queue " << qPrintable(pdf.queue);
        EXPECT_TRUE(text.contains(QStringLiteral("83,245")));
        EXPECT_TRUE(text.contains(QStringLiteral("45,678")));
        EXPECT_TRUE(text.contains(QStringLiteral("12,345")));
        EXPECT_LT(text.indexOf(first), text.indexOf(last));
        QFile::remove(file);
    }
}
