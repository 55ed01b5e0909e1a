#include "platform/report/printing.h"

#include "platform/report/pagepainter.h"
#include "platform/ui/modal.h"

#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

#include <algorithm>

namespace report {

namespace {

PrintOutcome fail(QString *error, const QString &message)
{
    if (error)
        *error = message;
    return PrintOutcome::Failed;
}

void prepare(QPrinter &printer, const PageList &pages)
{
    printer.setFullPage(true);
    printer.setPageLayout(pageLayout(pages.setup()));
    printer.setDocName(pages.caption());
}

// One job: pages first..last, the whole range again for every copy the
// print system does not make itself.
PrintOutcome paint(const PageList &pages, QPrinter &printer, int first, int last, QString *error)
{
    int copies = 1;
    if (!printer.supportsMultipleCopies()) {
        copies = std::max(1, printer.copyCount());
        printer.setCopyCount(1);
    }
    QPainter painter;
    if (!painter.begin(&printer))
        return fail(error, QStringLiteral("cannot start printing on %1").arg(printer.printerName()));
    bool firstPage = true;
    for (int copy = 0; copy < copies; ++copy) {
        for (int i = first; i <= last; ++i) {
            if (!firstPage && !printer.newPage()) {
                painter.end();
                return fail(error, QStringLiteral("the printer refused a new page"));
            }
            firstPage = false;
            painter.resetTransform();
            scaleToTwips(painter, printer.logicalDpiX(), printer.logicalDpiY());
            paintPage(painter, pages.page(i));
        }
    }
    if (!painter.end())
        return fail(error, QStringLiteral("printing on %1 did not finish").arg(printer.printerName()));
    if (error)
        error->clear();
    return PrintOutcome::Printed;
}

} // namespace

PrintOutcome printPages(const PageList &pages, QPrinter &printer, bool showDialog, QWidget *parent,
                        QString *error)
{
    if (pages.isEmpty())
        return fail(error, QStringLiteral("the report has no pages to print"));
    prepare(printer, pages);
    printer.setCopyCount(pages.setup().copies());
    printer.setPrintRange(QPrinter::AllPages);
    printer.setFromTo(1, int(pages.count()));

    if (showDialog) {
        QPrintDialog dialog(&printer, parent);
        dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
        dialog.setMinMax(1, int(pages.count()));
        if (ui::Modal::printer(&dialog) != QDialog::Accepted) {
            if (error)
                error->clear();
            return PrintOutcome::Cancelled;
        }
        // The dialog may have chosen another printer: the paper goes again.
        printer.setFullPage(true);
        printer.setPageLayout(pageLayout(pages.setup()));
    }

    int first = 0, last = int(pages.count()) - 1;
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        first = std::clamp(printer.fromPage() - 1, 0, last);
        last = std::clamp(printer.toPage() - 1, first, last);
    }
    return paint(pages, printer, first, last, error);
}

PrintOutcome printPageRange(const PageList &pages, QPrinter &printer, int first, int last,
                            const QString &jobName, QString *error)
{
    if (first < 0 || last >= pages.count() || first > last)
        return fail(error, QStringLiteral("pages %1 to %2 are not in the report").arg(first + 1).arg(last + 1));
    prepare(printer, pages);
    printer.setDocName(jobName);
    printer.setCopyCount(pages.setup().copies());
    return paint(pages, printer, first, last, error);
}

PrintOutcome printReport(Layout &layout, QPrinter &printer, bool showDialog, QWidget *parent,
                         QString *error)
{
    const PageList pages = layout.run();
    if (!layout.errorString().isEmpty())
        return fail(error, layout.errorString());
    return printPages(pages, printer, showDialog, parent, error);
}

} // namespace report
