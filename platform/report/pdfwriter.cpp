/*
 * Paints a run's pages one after another through one painter into a PDF, and hands back the first
 * step that fails as text.
 */
#include "platform/report/pdfwriter.h"

#include "platform/report/pagepainter.h"

#include <QPainter>
#include <QPdfWriter>

namespace report {

namespace {
// A twip, 1/1440 inch, comes to 5/6 of a dot at this resolution.
constexpr int PdfResolution = 1200;
}

bool writePdf(const PageList &pages, const QString &path, QString *error)
{
    auto fail = [error](const QString &message) {
        if (error)
            *error = message;
        return false;
    };
    if (pages.isEmpty())
        return fail(QStringLiteral("the report has no pages to write"));

    QPdfWriter writer(path);
    writer.setResolution(PdfResolution);
    writer.setTitle(pages.caption());
    writer.setCreator(QStringLiteral("PrjRumo2"));
    writer.setPageLayout(pageLayout(pages.setup()));

    QPainter painter;
    if (!painter.begin(&writer))
        return fail(QStringLiteral("cannot write the PDF file %1").arg(path));
    for (qsizetype i = 0; i < pages.count(); ++i) {
        // The first page is there once the painter has begun.
        if (i > 0 && !writer.newPage()) {
            painter.end();
            return fail(QStringLiteral("cannot add a page to the PDF file %1").arg(path));
        }
        // The painter keeps its transform from page to page; without the reset the last page's
        // scale would still be in it.
        painter.resetTransform();
        scaleToTwips(painter, PdfResolution, PdfResolution);
        paintPage(painter, pages.page(i));
    }
    if (!painter.end())
        return fail(QStringLiteral("cannot finish the PDF file %1").arg(path));
    if (error)
        error->clear();
    return true;
}

} // namespace report
