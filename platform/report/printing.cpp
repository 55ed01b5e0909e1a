/*
 * Prints page lists on a QPrinter, either in one call or as a job that takes several documents in
 * turn. Both ways set the paper and the job name, settle the copies, can ask through a dialog, and
 * paint page by page at the printer's resolution, repeating pages where the printer makes no
 * copies itself. They share the name of the printer last chosen in a dialog. The printer's copy
 * count is changed for the job; the single calls put a count back before they return, a PrintJob
 * does so in finish or on a cancelled dialog.
 */
#include "platform/report/printing.h"

#include "platform/report/pagepainter.h"
#include "platform/ui/modal.h"

#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

#include <algorithm>

namespace report {

namespace {

// The printer last chosen in a print dialog of this process.
QString &chosenPrinter()
{
    // Empty until a dialog has been accepted, and useCurrentPrinter then leaves the printer as it
    // is.
    static QString name;
    return name;
}

PrintOutcome fail(QString *error, const QString &message)
{
    if (error)
        *error = message;
    return PrintOutcome::Failed;
}

// Full page, then the paper and the orientation one by one: a printer with
// an unprintable border refuses a whole layout without margins (and with it
// the paper and the orientation), while full-page mode alone keeps the
// positions on the paper's corner.
void applyPaper(QPrinter &printer, const PageSetup &setup)
{
    const QPageLayout layout = pageLayout(setup);
    printer.setFullPage(true);
    printer.setPageSize(layout.pageSize());
    printer.setPageOrientation(layout.orientation());
}

void prepare(QPrinter &printer, const PageList &pages)
{
    applyPaper(printer, pages.setup());
    printer.setDocName(pages.caption());
}

// One job of pages first..last, as many copies as the printer is set to.
// Copies the print system does not make itself are painted here, collated
// (the whole range again) or page by page, as the printer says.
PrintOutcome paint(const PageList &pages, QPrinter &printer, int first, int last, QString *error)
{
    // One entry for each page painted: pages 0 and 1 in two copies give 0 1 0 1 collated and 0 0 1
    // 1 otherwise.
    QList<int> order;
    const int copies = std::max(1, printer.copyCount());
    if (printer.supportsMultipleCopies() || copies == 1) {
        for (int i = first; i <= last; ++i)
            order.append(i);
    } else if (printer.collateCopies()) {
        for (int copy = 0; copy < copies; ++copy) {
            for (int i = first; i <= last; ++i)
                order.append(i);
        }
    } else {
        for (int i = first; i <= last; ++i) {
            for (int copy = 0; copy < copies; ++copy)
                order.append(i);
        }
    }
    // The copies are in the list by now, so the count drops to 1 to keep them from being
    // multiplied again. The callers restore it.
    if (!printer.supportsMultipleCopies())
        printer.setCopyCount(1);

    QPainter painter;
    if (!painter.begin(&printer))
        return fail(error, QStringLiteral("cannot start printing on %1").arg(printer.printerName()));
    for (qsizetype k = 0; k < order.size(); ++k) {
        if (k > 0 && !printer.newPage()) {
            painter.end();
            return fail(error, QStringLiteral("the printer refused a new page"));
        }
        painter.resetTransform();
        // Read from the printer only now, since the dialog may have switched to one with another
        // resolution.
        scaleToTwips(painter, printer.logicalDpiX(), printer.logicalDpiY());
        paintPage(painter, pages.page(order[k]));
    }
    if (!painter.end())
        return fail(error, QStringLiteral("printing on %1 did not finish").arg(printer.printerName()));
    if (error)
        error->clear();
    return PrintOutcome::Printed;
}

// The copies of a job: the run's own when its layout set them, otherwise as
// many as the printer was last told, so that the documents of a batch (or
// the pages of a slip printed run by run) after one dialog all come out as
// chosen there.
int jobCopies(const PageList &pages, const QPrinter &printer)
{
    return pages.setup().hasCopies() ? pages.setup().copies() : std::max(1, printer.copyCount());
}

} // namespace

PrintOutcome printPages(const PageList &pages, QPrinter &printer, bool showDialog, QWidget *parent,
                        QString *error)
{
    if (pages.isEmpty())
        return fail(error, QStringLiteral("the report has no pages to print"));
    prepare(printer, pages);
    // The count the printer is left with, read before the run's own copies overwrite it: a printer
    // at 1 and a run that asks for 3 print 3 without a dialog and leave 1.
    int keptCopies = std::max(1, printer.copyCount());
    printer.setCopyCount(jobCopies(pages, printer));
    // A range left from an earlier dialog on this printer would otherwise cut this run too.
    printer.setPrintRange(QPrinter::AllPages);
    printer.setFromTo(1, int(pages.count()));

    if (showDialog) {
        // The dialog opens on the printer chosen last, not the system's first.
        if (printer.outputFormat() == QPrinter::NativeFormat)
            useCurrentPrinter(printer);
        QPrintDialog dialog(&printer, parent);
        dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
        dialog.setMinMax(1, int(pages.count()));
        // Cancelling is no failure: *error is emptied and the copy count goes back.
        if (ui::Modal::printer(&dialog) != QDialog::Accepted) {
            printer.setCopyCount(keptCopies);
            if (error)
                error->clear();
            return PrintOutcome::Cancelled;
        }
        // After an accepted dialog its count is the one to leave behind, where jobCopies finds it
        // for the next print.
        keptCopies = std::max(1, printer.copyCount());
        if (printer.outputFormat() == QPrinter::NativeFormat && !printer.printerName().isEmpty())
            chosenPrinter() = printer.printerName();
        // The dialog may have chosen another printer: the paper goes again.
        applyPaper(printer, pages.setup());
    }

    int first = 0, last = int(pages.count()) - 1;
    // The dialog counts from 1 with both ends included: 3 to 5 of 10 pages become 2..4, and 3 to
    // 99 become 2..9. An end before the start prints the start page alone.
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        first = std::clamp(printer.fromPage() - 1, 0, last);
        last = std::clamp(printer.toPage() - 1, first, last);
    }
    const PrintOutcome outcome = paint(pages, printer, first, last, error);
    printer.setCopyCount(keptCopies);
    return outcome;
}

QString currentPrinterName() { return chosenPrinter(); }

// The output format is not looked at here; the calls in printPages and PrintJob::start check for a
// native printer first.
void useCurrentPrinter(QPrinter &printer)
{
    if (!chosenPrinter().isEmpty())
        printer.setPrinterName(chosenPrinter());
}

// Prints without a dialog. first and last count from 0, both included, and a range outside the
// report is refused rather than clamped, which also turns away an empty list.
PrintOutcome printPageRange(const PageList &pages, QPrinter &printer, int first, int last,
                            const QString &jobName, QString *error)
{
    if (first < 0 || last >= pages.count() || first > last)
        return fail(error, QStringLiteral("pages %1 to %2 are not in the report").arg(first + 1).arg(last + 1));
    prepare(printer, pages);
    // After prepare, which has just set the caption as the name.
    printer.setDocName(jobName);
    const int keptCopies = std::max(1, printer.copyCount());
    printer.setCopyCount(jobCopies(pages, printer));
    const PrintOutcome outcome = paint(pages, printer, first, last, error);
    printer.setCopyCount(keptCopies);
    return outcome;
}

// Opens nothing yet: dialog and painter wait for the first document, which gives the paper. The
// printer has to outlive the job.
PrintJob::PrintJob(QPrinter &printer, bool showDialog, QWidget *parent)
    : m_printer(printer), m_showDialog(showDialog), m_parent(parent)
{
}

// Closes the painter of a job dropped without finish; how that went is not reported.
PrintJob::~PrintJob()
{
    if (m_painter && m_painter->isActive())
        m_painter->end();
}

// Runs once, from the first add that has pages. Its document gives the paper and the job name for
// the whole job, and copies and collation are fixed here. Printed means only that the job is open;
// any other outcome goes to m_stopped and bars later documents.
PrintOutcome PrintJob::start(const PageList &pages, QString *error)
{
    prepare(m_printer, pages);
    m_keptCopies = std::max(1, m_printer.copyCount());
    m_printer.setCopyCount(jobCopies(pages, m_printer));
    m_printer.setPrintRange(QPrinter::AllPages);
    if (m_showDialog) {
        if (m_printer.outputFormat() == QPrinter::NativeFormat)
            useCurrentPrinter(m_printer);
        QPrintDialog dialog(&m_printer, m_parent);
        dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
        if (ui::Modal::printer(&dialog) != QDialog::Accepted) {
            m_printer.setCopyCount(m_keptCopies);
            if (error)
                error->clear();
            m_stopped = PrintOutcome::Cancelled;
            return PrintOutcome::Cancelled;
        }
        if (m_printer.outputFormat() == QPrinter::NativeFormat && !m_printer.printerName().isEmpty())
            chosenPrinter() = m_printer.printerName();
        applyPaper(m_printer, pages.setup());
    }
    // Taken before the count drops to 1 below. With 3 copies on a printer that makes none itself,
    // add paints each page three times; otherwise it paints each once.
    m_copies = std::max(1, m_printer.copyCount());
    m_collate = m_printer.collateCopies();
    m_paintCopies = !m_printer.supportsMultipleCopies() && m_copies > 1;
    if (!m_printer.supportsMultipleCopies())
        m_printer.setCopyCount(1);
    m_painter = std::make_unique<QPainter>();
    if (!m_painter->begin(&m_printer)) {
        m_stopped = PrintOutcome::Failed;
        return fail(error, QStringLiteral("cannot start printing on %1").arg(m_printer.printerName()));
    }
    return PrintOutcome::Printed;
}

PrintOutcome PrintJob::add(const PageList &pages, QString *error)
{
    // After a cancelled dialog each further document is turned away quietly, while a failed or
    // finished job answers with an error.
    if (m_stopped)
        return *m_stopped == PrintOutcome::Cancelled ? PrintOutcome::Cancelled
                                                     : fail(error, QStringLiteral("the print job has ended"));
    // This does not end the job: m_stopped stays unset and the next document can still be added.
    if (pages.isEmpty())
        return fail(error, QStringLiteral("the report has no pages to print"));
    if (!m_painter) {
        if (const PrintOutcome o = start(pages, error); o != PrintOutcome::Printed)
            return o;
    }
    // Copies are made within each document, so all copies of one come out before the next begins.
    QList<int> order;
    const int count = int(pages.count());
    const int copies = m_paintCopies ? m_copies : 1;
    if (m_collate) {
        for (int copy = 0; copy < copies; ++copy)
            for (int i = 0; i < count; ++i)
                order.append(i);
    } else {
        for (int i = 0; i < count; ++i)
            for (int copy = 0; copy < copies; ++copy)
                order.append(i);
    }
    for (const int i : order) {
        // Counted over the whole job, so a later document's first page gets a new sheet as well.
        if (m_painted > 0 && !m_printer.newPage()) {
            m_painter->end();
            m_stopped = PrintOutcome::Failed;
            return fail(error, QStringLiteral("the printer refused a new page"));
        }
        m_painter->resetTransform();
        scaleToTwips(*m_painter, m_printer.logicalDpiX(), m_printer.logicalDpiY());
        paintPage(*m_painter, pages.page(i));
        ++m_painted;
    }
    ++m_documents;
    if (error)
        error->clear();
    return PrintOutcome::Printed;
}

PrintOutcome PrintJob::finish(QString *error)
{
    // No document got as far as the painter, or the dialog was cancelled: there is nothing to end
    // or put back.
    if (!m_painter)
        return m_stopped.value_or(PrintOutcome::Printed);
    // A painter that never began or was ended by a refused page is inactive and is not ended
    // again.
    const bool ended = !m_painter->isActive() || m_painter->end();
    m_printer.setCopyCount(m_keptCopies);
    // An earlier failure stands, and a second call gives the first one's outcome.
    if (m_stopped)
        return *m_stopped;
    m_stopped = ended ? PrintOutcome::Printed : PrintOutcome::Failed;
    if (!ended)
        return fail(error, QStringLiteral("printing on %1 did not finish").arg(m_printer.printerName()));
    if (error)
        error->clear();
    return PrintOutcome::Printed;
}

PrintOutcome printReport(Layout &layout, QPrinter &printer, bool showDialog, QWidget *parent,
                         QString *error)
{
    // A failed run prints nothing and passes its error on; a run that merely has no pages is
    // refused by printPages.
    const PageList pages = layout.run();
    if (!layout.errorString().isEmpty())
        return fail(error, layout.errorString());
    return printPages(pages, printer, showDialog, parent, error);
}

} // namespace report
