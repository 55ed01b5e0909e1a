#pragma once

#include "platform/report/layout.h"
#include "platform/report/pagelist.h"

#include <QString>

#include <memory>
#include <optional>

class QPainter;
class QPrinter;
class QWidget;

namespace report {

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

// One print job fed document by document, each painted as it comes, so
// that a batch (the invoices of a month) goes out as one job, its pages in
// order, and a file printed to holds every document. The first document
// brings the paper and, when asked, the printer dialog (printer, copies,
// collation; no page range, the count of pages being unknown then).
// Copies are those of the first document as printPages reckons them: a
// print system that makes copies repeats the whole job; otherwise each
// document is painted again (collated) or page by page.
class PrintJob
{
public:
    explicit PrintJob(QPrinter &printer, bool showDialog = true, QWidget *parent = nullptr);
    ~PrintJob();
    PrintJob(const PrintJob &) = delete;
    PrintJob &operator=(const PrintJob &) = delete;

    // Cancelled: the dialog was cancelled, nothing is printed and later
    // documents are refused alike. Failed: the job cannot go on.
    PrintOutcome add(const PageList &pages, QString *error = nullptr);
    // Ends the job; a job without a document prints nothing.
    PrintOutcome finish(QString *error = nullptr);

    int documents() const { return m_documents; }
    int pagesPainted() const { return m_painted; }

private:
    PrintOutcome start(const PageList &pages, QString *error);

    QPrinter &m_printer;
    bool m_showDialog;
    QWidget *m_parent;
    std::unique_ptr<QPainter> m_painter;
    std::optional<PrintOutcome> m_stopped;
    int m_keptCopies = 1;
    int m_copies = 1;
    bool m_paintCopies = false;
    bool m_collate = true;
    int m_documents = 0;
    int m_painted = 0;
};

// Runs the layout, then prints the run as printPages does; a failed run
// prints nothing and reports the run's error.
PrintOutcome printReport(Layout &layout, QPrinter &printer, bool showDialog,
                         QWidget *parent = nullptr, QString *error = nullptr);

} // namespace report
