#pragma once

// The sales list's invoices on the pre-printed sheets and its summary
// invoice, as its invoice panel calls them: sw (preview) true opens the
// preview window, false prints after the printer dialog. An invoice that
// cannot be prepared or laid out says so and prints nothing.

#include "core/state.h"
#include "invoicing/reports/invoicelayouts.h"
#include "invoicing/salesinvoice.h"
#include "invoicing/summaryinvoice.h"
#include "platform/report/output.h"

class QPrinter;
class QWidget;

namespace invoicing {

using report::OutputOutcome;

// B-401 or B-402 by the paper field; any other paper prints nothing.
OutputOutcome SetPrnData請求書専用伝票_売上一覧(const SalesListInvoiceFields &f, bool sw, InvoicePrintContext &context,
                                                core::CurrentRecords &current, QWidget *parent = nullptr,
                                                QPrinter *printer = nullptr);
OutputOutcome SetPrnDataB403(const SalesListInvoiceFields &f, bool sw, InvoicePrintContext &context,
                                   core::CurrentRecords &current, QWidget *parent = nullptr, QPrinter *printer = nullptr);
// With the page count at 10 lines a page and the copies of the panel.
OutputOutcome SetPrnDataB404(const SalesListInvoiceFields &f, bool sw, InvoicePrintContext &context,
                                   core::CurrentRecords &current, QWidget *parent = nullptr, QPrinter *printer = nullptr);
// With the receipt part, the page count at 14 lines a page and the copies.
OutputOutcome SetPrnDataB405(const SalesListInvoiceFields &f, bool sw, InvoicePrintContext &context,
                                   core::CurrentRecords &current, QWidget *parent = nullptr, QPrinter *printer = nullptr);

// The listing on plain A4 (rpt請求書); the copies field is not read.
OutputOutcome SetPrnData請求書A4_売上一覧(const SalesListInvoiceFields &f, bool sw, InvoicePrintContext &context,
                                          core::CurrentRecords &current, QWidget *parent = nullptr,
                                          QPrinter *printer = nullptr);

// The summary invoice of the listed customer on B-601.
OutputOutcome SetPrnData合計請求書B601(const SalesListSummaryFields &f, bool preview, InvoicePrintContext &context,
                                         core::CurrentRecords &current, QWidget *parent = nullptr,
                                         QPrinter *printer = nullptr);

} // namespace invoicing
