#include "reports/screens/slipoutput.h"

#include "core/screens/printnotice.h"

namespace reports {

SlipPrintOutcome Exec納品書印刷(const QString &paperText, const SlipFields &fields, bool withDate, bool preview,
                                SlipPrintContext &context, QWidget *parent, QPrinter *printer)
{
    const QString subject = QStringLiteral("売上伝票");
    const SlipPaper &paper = slipPaper(paperText);
    const SlipPrintRun run = runSlipPrint(paper, fields, withDate, context);
    if (run.failed())
        return core::printFailed(subject, run.error);
    // A preview window per run, each holding its page's lines and header;
    // a print is one job, so a cancelled dialog sends no page and every page
    // goes to the printer and the copies chosen there.
    return core::previewOrPrint(run.runs, preview, subject, {parent, printer});
}

} // namespace reports
