#pragma once

#include "platform/report/layout.h"
#include "platform/report/pagelist.h"

#include <QString>

class QPrinter;
class QWidget;

namespace report {

class PreviewWindow;

enum class PrintOutcome { Printed, Cancelled, Failed };

// Prints a page list on a printer. The run's paper and orientation go to
// the printer first, and its copies when its layout set them (otherwise the
// printer's own count stands); with showDialog the printer dialog (through
// the modal seam) may change the printer, the copies, their collation and
// the pages, and cancelling it prints nothing. The printer keeps what was
// chosen, so a caller that prints several documents, or a slip run by run,
// shows the dialog once and passes the same printer again without it: the
// later jobs go to that printer with those copies. Positions keep to the
// paper's corner: the printer's unprintable border does not move them.
PrintOutcome printPages(const PageList &pages, QPrinter &printer, bool showDialog,
                        QWidget *parent = nullptr, QString *error = nullptr);

// The current printer of the session: the one last chosen in a print
// dialog (printPages records it), empty for the system default until one is
// chosen. A print to a file chooses no printer.
QString currentPrinterName();

// Points a printer at the session's current printer, for a print that
// shows no dialog; with none chosen yet the printer is left as it is.
void useCurrentPrinter(QPrinter &printer);

// Pages first to last (0-based, inclusive) as one print job of this name,
// without a dialog.
PrintOutcome printPageRange(const PageList &pages, QPrinter &printer, int first, int last,
                            const QString &jobName, QString *error = nullptr);

// Runs the layout, then prints the run as printPages does; a failed run
// prints nothing and reports the run's error.
PrintOutcome printReport(Layout &layout, QPrinter &printer, bool showDialog,
                         QWidget *parent = nullptr, QString *error = nullptr);

// Runs the layout once: with preview a preview window of its own opens and
// the call returns at once (the window, or null when the run failed);
// otherwise the run goes to the default printer at high resolution after the
// printer dialog (null).
PreviewWindow *runReport(Layout &layout, bool preview, QWidget *parent = nullptr);

} // namespace report
