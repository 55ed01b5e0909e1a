/*
 * Sends finished pages to preview windows or to a printer. The three public overloads funnel into
 * the one taking a list of runs: a layout is run first and a single page list is wrapped in a list
 * of one. Runs of 2, 0 and 3 pages give two preview windows, or one print job of 5 pages.
 */
#include "platform/report/output.h"

#include "platform/report/previewwindow.h"
#include "platform/report/printing.h"

#include <QPrinter>

#include <algorithm>

namespace report {

namespace {

OutputOutcome print(const PageList &pages, const OutputTarget &target, QString *error)
{
    // Serves only when the target brings no printer; being local, it loses the dialog's choices on
    // return.
    QPrinter own(QPrinter::HighResolution);
    switch (printPages(pages, target.printer ? *target.printer : own, true, target.parent, error)) {
    case PrintOutcome::Printed: return OutputOutcome::Printed;
    case PrintOutcome::Cancelled: return OutputOutcome::Cancelled;
    case PrintOutcome::Failed: break;
    }
    return OutputOutcome::Failed;
}

} // namespace

OutputOutcome previewOrPrint(const PageList &pages, bool preview, const OutputTarget &target, QString *error)
{
    return previewOrPrint(QList<PageList>{pages}, preview, target, error);
}

OutputOutcome previewOrPrint(const QList<PageList> &runs, bool preview, const OutputTarget &target, QString *error)
{
    // Cleared up front so that a message from an earlier call cannot be taken for this one's.
    if (error)
        error->clear();
    const auto hasPages = [](const PageList &run) { return !run.isEmpty(); };
    // Also true of an empty list, so runs.first() below has an element to return.
    if (std::none_of(runs.begin(), runs.end(), hasPages))
        return OutputOutcome::Nothing;
    if (preview) {
        for (const PageList &run : runs) {
            if (!run.isEmpty())
                showPreview(run, target.previewApart ? nullptr : target.parent);
        }
        return OutputOutcome::Shown;
    }
    if (runs.size() == 1)
        return print(runs.first(), target, error);
    QList<Page> pages;
    for (const PageList &run : runs) {
        for (qsizetype i = 0; i < run.count(); ++i)
            pages.append(run.page(i));
    }
    // The first run lends its caption and setup, copies included, even when it has no pages
    // itself.
    const PageList &first = runs.first();
    return print(PageList(first.caption(), first.setup(), pages), target, error);
}

OutputOutcome previewOrPrint(Layout &layout, bool preview, const OutputTarget &target, QString *error)
{
    const PageList pages = layout.run();
    if (!layout.errorString().isEmpty()) {
        if (error)
            *error = layout.errorString();
        return OutputOutcome::Failed;
    }
    return previewOrPrint(pages, preview, target, error);
}

} // namespace report
