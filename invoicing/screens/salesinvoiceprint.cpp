/*
 * Prints or previews one invoice run for the sales list. Each entry point first fills the shared
 * context (header or work table, and print form slot) and only then has the layout built from that
 * context. A failure goes through printFailed with its reason, nothing to print returns Nothing
 * without a message from here, and otherwise the outcome of the preview or print call is passed
 * on. The pre-printed sheets share one path; the A4 and summary invoices have their own fills and
 * join it at the output step.
 */
#include "invoicing/screens/salesinvoiceprint.h"

#include "core/printform.h"
#include "core/screens/printnotice.h"
#include "invoicing/invoicedata.h"
#include "invoicing/salesinvoicea4.h"

namespace invoicing {

namespace {

using core::printFailed;

// The layout run once, to the preview or to the printer after the dialog.
OutputOutcome output(const QString &layoutName, const QString &subject, bool preview, InvoicePrintContext &context,
                     QWidget *parent, QPrinter *printer)
{
    // The layout gets its data through context, so the tables and gPrnFormSlot must be filled
    // before this call.
    std::unique_ptr<report::Layout> layout = makeInvoiceLayout(layoutName, context);
    const report::PageList pages = layout->run();
    // No pages counts as a failure, reported with the layout's own error text, so no preview or
    // print is started for an empty document.
    if (pages.isEmpty())
        return printFailed(subject, layout->errorString());
    return core::previewOrPrint(pages, preview, subject, {parent, printer});
}

OutputOutcome sheetInvoice(const std::optional<SalesListSheet> &sheet, const SalesListInvoiceFields &f, bool sw,
                                 InvoicePrintContext &c, core::CurrentRecords &current, QWidget *parent,
                                 QPrinter *printer)
{
    const QString subject = QStringLiteral("請求書");
    // An empty sheet ends here, before the header or the work tables are touched.
    if (!sheet)
        return OutputOutcome::Nothing;
    bool ready = false;
    if (db::Error e = SetPrnData請求書_売上一覧(c.data, c.work, c.settings, c.forms, current, c.prn, *sheet, f, &ready))
        return printFailed(subject, e.text());
    // No error but not ready is the case of the empty customer.
    if (!ready)
        return OutputOutcome::Nothing;
    return output(sheet->layout, subject, sw, c, parent, printer);
}

} // namespace

OutputOutcome SetPrnData請求書専用伝票_売上一覧(const SalesListInvoiceFields &f, bool sw, InvoicePrintContext &context,
                                                core::CurrentRecords &current, QWidget *parent, QPrinter *printer)
{
    // Only these two papers are looked up: with f.paper "B-403" the sheet stays empty and the
    // result is Nothing, although salesListSheet knows that paper too.
    std::optional<SalesListSheet> sheet;
    if (f.paper == u"B-401" || f.paper == u"B-402")
        sheet = salesListSheet(f.paper);
    return sheetInvoice(sheet, f, sw, context, current, parent, printer);
}

// The function fixes the sheet here; f.paper has no part in choosing it.
OutputOutcome SetPrnDataB403(const SalesListInvoiceFields &f, bool sw, InvoicePrintContext &context,
                                   core::CurrentRecords &current, QWidget *parent, QPrinter *printer)
{
    return sheetInvoice(salesListSheet(QStringLiteral("B-403")), f, sw, context, current, parent, printer);
}

OutputOutcome SetPrnDataB404(const SalesListInvoiceFields &f, bool sw, InvoicePrintContext &context,
                                   core::CurrentRecords &current, QWidget *parent, QPrinter *printer)
{
    return sheetInvoice(salesListSheet(QStringLiteral("B-404")), f, sw, context, current, parent, printer);
}

OutputOutcome SetPrnDataB405(const SalesListInvoiceFields &f, bool sw, InvoicePrintContext &context,
                                   core::CurrentRecords &current, QWidget *parent, QPrinter *printer)
{
    return sheetInvoice(salesListSheet(QStringLiteral("B-405")), f, sw, context, current, parent, printer);
}

OutputOutcome SetPrnData請求書A4_売上一覧(const SalesListInvoiceFields &f, bool sw, InvoicePrintContext &c,
                                          core::CurrentRecords &current, QWidget *parent, QPrinter *printer)
{
    const QString subject = QStringLiteral("請求書");
    bool ready = false;
    if (db::Error e = Fill請求書A4_売上一覧(c.data, c.work, c.settings, c.forms, current, c.prn, f,
                                             QDate::currentDate(), &ready))
        return printFailed(subject, e.text());
    if (!ready)
        return OutputOutcome::Nothing;
    // The same paper key from which the fill takes its form key, so that print form and layout
    // stay a pair; change both together.
    return output(batchInvoicePaper(QStringLiteral("A4白紙")).layout, subject, sw, c, parent, printer);
}

OutputOutcome SetPrnData合計請求書B601(const SalesListSummaryFields &f, bool preview, InvoicePrintContext &c,
                                         core::CurrentRecords &current, QWidget *parent, QPrinter *printer)
{
    const QString subject = QStringLiteral("合計請求書");
    bool filled = false;
    if (db::Error e = Fill合計請求書_売上一覧(c.data, c.work, c.settings, current, f, &filled))
        return printFailed(subject, e.text());
    if (!filled)
        return OutputOutcome::Nothing;
    c.forms.gPrnFormSlot = core::Read印刷フォーム(c.data, c.forms, QStringLiteral("B601"));
    // A slot of zero or less means no usable form, so the run stops before a layout is built on
    // it.
    if (c.forms.gPrnFormSlot <= 0)
        return printFailed(subject, QStringLiteral("no print-form slot for B601"));
    // A negative count writes no row: no blank sheet is fed.
    if (c.work.scalar(QStringLiteral("SELECT COUNT(*) FROM w合計請求書印刷")).toLongLong() == 0)
        return OutputOutcome::Nothing;
    return output(QStringLiteral("rpt合計請求書B601"), subject, preview, c, parent, printer);
}

} // namespace invoicing
