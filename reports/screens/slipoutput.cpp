#include "reports/screens/slipoutput.h"

#include "core/screens/showmsg.h"
#include "platform/report/previewwindow.h"
#include "platform/report/printing.h"

#include <QPrinter>

namespace reports {

namespace {

SlipPrintOutcome failed(const QString &why)
{
    qWarning("slip print failed: %s", qPrintable(why));
    core::ShowMsg(QStringLiteral("印刷"), QStringLiteral("失敗"), QStringLiteral("売上伝票"));
    return SlipPrintOutcome::Failed;
}

} // namespace

SlipPrintOutcome Exec納品書印刷(const QString &paperText, const SlipFields &fields, bool withDate, bool preview,
                                SlipPrintContext &context, QWidget *parent, QPrinter *printer)
{
    const SlipPaper &paper = slipPaper(paperText);
    const SlipPrintRun run = runSlipPrint(paper, fields, withDate, context);
    if (run.failed())
        return failed(run.error);

    QList<report::Page> pages;
    for (const report::PageList &r : run.runs) {
        for (qsizetype i = 0; i < r.count(); ++i)
            pages.append(r.page(i));
    }
    if (pages.isEmpty())
        return SlipPrintOutcome::Nothing;

    if (preview) {
        // A window per run, each holding its page's lines and header.
        for (const report::PageList &r : run.runs) {
            if (!r.isEmpty())
                report::showPreview(r, parent);
        }
        return SlipPrintOutcome::Shown;
    }

    // One job: a cancelled dialog sends no page, and every page goes to the
    // printer and the copies chosen there.
    const report::PageList &first = run.runs.first();
    const report::PageList job(first.caption(), first.setup(), pages);
    QPrinter own(QPrinter::HighResolution);
    QString error;
    switch (report::printPages(job, printer ? *printer : own, true, parent, &error)) {
    case report::PrintOutcome::Printed: return SlipPrintOutcome::Printed;
    case report::PrintOutcome::Cancelled: return SlipPrintOutcome::Cancelled;
    case report::PrintOutcome::Failed: break;
    }
    return failed(error);
}

} // namespace reports
