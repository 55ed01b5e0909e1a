#pragma once

// The invoice list's two batch prints, as its print panel calls them: one
// invoice per ticked customer on the chosen paper, and the summary invoices
// of sheet B-601. Each asks for the printer once, before the first page,
// and goes out as one print job.
//
// Invariants:
// 1. An invoice goes to the printer only when its lines and its header were
//    prepared for that customer; one that was not is left out and named at
//    the end of the run, never printed with another customer's lines.
// 2. Cancelling the printer dialog ends the run with nothing printed.
// 3. A period field without a date prints nothing and says which field.

#include "invoicing/reports/invoicelayouts.h"
#include "platform/report/pagelist.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>

class QPrinter;
class QWidget;

namespace invoicing {

// The screen's values a batch reads: the paper as the panel resolved it
// (its list's text, or the setting 請求書用紙 when that is empty), the ticked
// customers' 名称 in list order, the period fields' texts as shown, the copy
// count's text and the invoice date (null: the field is empty).
struct BatchInvoiceRequest
{
    QString paper;
    QStringList customers;
    QString 開始;
    QString 終了;
    QString 部数;
    QDate 請求書印刷日;
    QDate today = QDate::currentDate();
};

enum class BatchPrintOutcome { Printed, Nothing, Cancelled, MissingStart, MissingEnd, Failed };

struct BatchPrintResult
{
    BatchPrintOutcome outcome = BatchPrintOutcome::Nothing;
    int printed = 0;         // invoices (or summary sheets' runs) sent
    QStringList skipped;     // customers whose invoice could not be prepared
};

// The copy count of the batch invoices: 1 for an empty field or a number
// below 1, else the number.
int batchInvoiceCopies(const QString &countText);

// The batch invoices laid out one by one: for each customer the lines and
// header prepared, the paper's layout run, and the pages handed to sink
// (false from it stops the run, as a cancelled printer dialog does). A
// customer whose invoice cannot be prepared or laid out goes to skipped.
BatchPrintResult runBatchInvoices(const BatchInvoiceRequest &request, InvoicePrintContext &context,
                                  const std::function<bool(const QString &customer, const report::PageList &pages)> &sink);

// The batch invoices to the printer as one print job: the printer dialog
// before the first invoice, then every invoice's pages in order with the
// copies chosen (each invoice whole again, or page by page, when the
// printer makes no copies itself). The period check, the cancel and the
// skipped customers say what happened.
// printer: nullptr for a new one on the default printer.
BatchPrintResult Prn一括請求書(const BatchInvoiceRequest &request, InvoicePrintContext &context,
                             QWidget *parent = nullptr, QPrinter *printer = nullptr);

// The summary invoices of the ticked customers in one run of
// rpt合計請求書B601 (three to a sheet), after one printer dialog. The
// paper of the request plays no part.
BatchPrintResult Prn一括合計請求書(const BatchInvoiceRequest &request, InvoicePrintContext &context,
                                QWidget *parent = nullptr, QPrinter *printer = nullptr);

} // namespace invoicing
