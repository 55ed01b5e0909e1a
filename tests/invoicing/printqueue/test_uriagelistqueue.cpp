// The sales list's invoices through the system's print path: after the
// printer dialog, one job on the queue it chose, for every paper.

#include "../salesfixture.h"
#include "invoicing/screens/salesinvoiceprint.h"
#include "tests/support/printqueue.h"

#include <QDateTime>

using namespace invoicing;
using namespace invoicing_testing;

namespace {

// The context is built from members of the base fixture, which exist by the time this initialiser
// runs.
struct SalesListPrintQueue : SalesListFixture
{
    testing_support::PdfQueue pdf;
    InvoicePrintContext context{data, work, forms, inv, settings};
    void SetUp() override
    {
        // This override replaces the base one, so it has to be called here: it makes and empties
        // w売上一覧 and adds the customer 青山商店.
        SalesListFixture::SetUp();
        ASSERT_NO_FATAL_FAILURE(pdf.setUp(QStringLiteral("uriagelist")));
    }
};

} // namespace

TEST_F(SalesListPrintQueue, EveryPaperPrintsTheListingOnTheChosenQueue)
{
    using Fn = OutputOutcome (*)(const SalesListInvoiceFields &, bool, InvoicePrintContext &, core::CurrentRecords &,
                                       QWidget *, QPrinter *);
    // One signature for the five print functions lets a single loop run the six papers; B-401 and
    // B-402 share a function.
    struct Case { const char *paper; Fn fn; };
    for (const Case &c : {Case{"A4白紙", &SetPrnData請求書A4_売上一覧}, Case{"B-401", &SetPrnData請求書専用伝票_売上一覧},
                          Case{"B-402", &SetPrnData請求書専用伝票_売上一覧}, Case{"B-403", &SetPrnDataB403},
                          Case{"B-404", &SetPrnDataB404}, Case{"B-405", &SetPrnDataB405}}) {
        SCOPED_TRACE(c.paper);
        // A product name of this run alone finds its job among the queue's output.
        const QString token = QStringLiteral("杉板") + QString::number(QDateTime::currentMSecsSinceEpoch() % 100000000);
        // Without this the rows of the papers before would be printed again.
        run(work, QStringLiteral("DELETE FROM w売上一覧"));
        // 4 at 5,625 make 22,500, the same figure the panel fields hold as text.
        row({.day = QDate(2024, 5, 1), .number = 1001, .product = token, .quantity = 4, .price = 5625, .amount = 22500});
        f.paper = QString::fromUtf8(c.paper);
        const QDateTime since = QDateTime::currentDateTime();
        ASSERT_EQ(c.fn(f, false, context, current, nullptr, nullptr), OutputOutcome::Printed);
        QString file;
        const QString text = pdf.awaitOutput(token, since, &file);
        ASSERT_FALSE(text.isEmpty()) << "no output from the queue " << qPrintable(pdf.queue);
        // No row holds 21,570. It stands only in the panel fields, so finding it shows that they
        // reach the paper along with the row.
        EXPECT_TRUE(text.contains(QStringLiteral("21,570"))) << qPrintable(text);
        EXPECT_TRUE(text.contains(QStringLiteral("青山商店")));
        QFile::remove(file);
    }
}
