#pragma once

// The one way a document leaves a screen: to a preview window of its own,
// or, after the printer dialog, to a printer. Every print and preview button
// of the program comes through here; what it tells the clerk on a failure is
// the caller's (core/screens/printnotice.h says it for the screens).

#include "platform/report/layout.h"
#include "platform/report/pagelist.h"

#include <QList>
#include <QString>

class QPrinter;
class QWidget;

namespace report {

// What became of a document asked for on screen. Nothing: it had no page,
// and nothing was shown or asked.
enum class OutputOutcome { Printed, Shown, Nothing, Cancelled, Failed };

// Where a document goes.
struct OutputTarget
{
    // The printer dialog's parent, and the preview window's unless
    // previewApart.
    QWidget *parent = nullptr;
    // The printer of the print (it keeps the dialog's choice for a later
    // one); null: a new one at high resolution on the default printer.
    QPrinter *printer = nullptr;
    // The preview is a window apart, owned by no screen.
    bool previewApart = false;
};

// The pages to a new preview window (Shown), or to the printer after its
// dialog (Printed, Cancelled, or Failed with the reason in *error).
OutputOutcome previewOrPrint(const PageList &pages, bool preview, const OutputTarget &target = {},
                             QString *error = nullptr);

// A document in several runs (a slip run page by page): a preview window for
// each run that has pages, or one print job of the pages of every run under
// the caption and paper of the first, so that one dialog asks for all and a
// cancel sends nothing.
OutputOutcome previewOrPrint(const QList<PageList> &runs, bool preview, const OutputTarget &target = {},
                             QString *error = nullptr);

// Runs the layout first; a run that fails is Failed with the run's error.
OutputOutcome previewOrPrint(Layout &layout, bool preview, const OutputTarget &target = {}, QString *error = nullptr);

} // namespace report
