/*
 * Prepares and outputs the invoice in a fixed order: the paper text picks the paper,
 * fillSlipInvoice prepares the data, the form slot is read, and the layout turns these into pages.
 * A step that fails ends the run with a notice, so no page goes out after it.
 */
#include "reports/screens/slipinvoiceoutput.h"

#include "core/printform.h"
#include "core/screens/printnotice.h"

namespace reports {

SlipPrintOutcome Exec請求書印刷(const QString &paperText, const SlipInvoiceFields &fields, bool withDates,
                                bool preview, const QDate &today, SlipPrintContext &context, QWidget *parent,
                                QPrinter *printer)
{
    const QString subject = QStringLiteral("請求書");
    const SlipInvoicePaper paper = slipInvoicePaper(paperText);
    if (const db::Error e = fillSlipInvoice(context.work, context.prn, paper, fields, context.settings, withDates, today))
        return core::printFailed(subject, e.message());
    // Stored before the layout is made, because the layout is given context.forms.
    context.forms.gPrnFormSlot = core::Read印刷フォーム(context.data, context.forms, paper.formKey);
    if (context.forms.gPrnFormSlot <= 0)
        return core::printFailed(subject, QStringLiteral("no print-form slot for ") + paper.formKey);

    std::unique_ptr<report::Layout> layout =
        makeSlipInvoiceLayout(paper, context.work, context.forms, context.prn, context.settings);
    const report::PageList pages = layout->run();
    if (pages.isEmpty())
        return core::printFailed(subject, layout->errorString());
    return core::previewOrPrint(pages, preview, subject, {parent, printer});
}

} // namespace reports
