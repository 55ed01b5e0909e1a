#include "reports/screens/slipinvoiceoutput.h"

#include "core/printform.h"
#include "core/screens/showmsg.h"
#include "platform/report/previewwindow.h"
#include "platform/report/printing.h"

#include <QPrinter>

namespace reports {

namespace {

SlipPrintOutcome failed(const QString &why)
{
    qWarning("invoice print failed: %s", qPrintable(why));
    core::ShowMsg(QStringLiteral("印刷"), QStringLiteral("失敗"), QStringLiteral("請求書"));
    return SlipPrintOutcome::Failed;
}

} // namespace

SlipPrintOutcome Exec請求書印刷(const QString &paperText, const SlipInvoiceFields &fields, bool withDates,
                                bool preview, const QDate &today, SlipPrintContext &context, QWidget *parent,
                                QPrinter *printer)
{
    const SlipInvoicePaper paper = slipInvoicePaper(paperText);
    if (const db::Error e = fillSlipInvoice(context.work, context.prn, paper, fields, context.settings, withDates, today))
        return failed(e.message());
    context.forms.gPrnFormSlot = core::Read印刷フォーム(context.data, context.forms, paper.formKey);
    if (context.forms.gPrnFormSlot <= 0)
        return failed(QStringLiteral("no print-form slot for ") + paper.formKey);

    std::unique_ptr<report::Layout> layout =
        makeSlipInvoiceLayout(paper, context.work, context.forms, context.prn, context.settings);
    const report::PageList pages = layout->run();
    if (pages.isEmpty())
        return failed(layout->errorString());
    if (preview) {
        report::showPreview(pages, parent);
        return SlipPrintOutcome::Shown;
    }
    QPrinter own(QPrinter::HighResolution);
    QString error;
    switch (report::printPages(pages, printer ? *printer : own, true, parent, &error)) {
    case report::PrintOutcome::Printed: return SlipPrintOutcome::Printed;
    case report::PrintOutcome::Cancelled: return SlipPrintOutcome::Cancelled;
    case report::PrintOutcome::Failed: break;
    }
    return failed(error);
}

} // namespace reports
