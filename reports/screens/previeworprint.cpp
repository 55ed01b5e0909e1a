/*
 * Sends finished pages to a preview window or to a printer and reduces the result to one outcome
 * for the caller. The short overload only passes parent a second time as the preview's parent; the
 * long one does the work and hands a failed print to printFailed, which logs, notifies and returns
 * Failed.
 */
#include "reports/screens/previeworprint.h"

#include "core/screens/showmsg.h"
#include "platform/report/previewwindow.h"
#include "platform/report/printing.h"

#include <QPrinter>

namespace reports {

OutputOutcome printFailed(const QString &subject, const QString &why)
{
    qWarning("%s not printed: %s", qPrintable(subject), qPrintable(why));
    core::ShowMsg(QStringLiteral("印刷"), QStringLiteral("失敗"), subject);
    return OutputOutcome::Failed;
}

OutputOutcome previewOrPrint(const report::PageList &pages, bool preview, const QString &subject, QWidget *parent,
                             QPrinter *printer)
{
    return previewOrPrint(pages, preview, subject, parent, parent, printer);
}

OutputOutcome previewOrPrint(const report::PageList &pages, bool preview, const QString &subject, QWidget *parent,
                             QWidget *previewParent, QPrinter *printer)
{
    if (preview) {
        report::showPreview(pages, previewParent);
        return OutputOutcome::Shown;
    }
    // Used only when the caller passes no printer; as a local it lives until printPages has
    // returned.
    QPrinter own(QPrinter::HighResolution);
    QString error;
    switch (report::printPages(pages, printer ? *printer : own, true, parent, &error)) {
    case report::PrintOutcome::Printed: return OutputOutcome::Printed;
    case report::PrintOutcome::Cancelled: return OutputOutcome::Cancelled;
    case report::PrintOutcome::Failed: break;
    }
    return printFailed(subject, error);
}

} // namespace reports
