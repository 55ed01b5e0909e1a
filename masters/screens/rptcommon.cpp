/*
 * Fills the heading fields common to list reports and sends a layout either to a preview window or
 * to a printer.
 */
#include "masters/screens/rptcommon.h"

#include "platform/base/format.h"
#include "platform/report/layout.h"
#include "platform/report/previewwindow.h"
#include "platform/report/printing.h"

#include <QPrinter>

namespace masters {

QString 印刷日テキスト(const ListReportHeader &header, const QString &eraFormat)
{
    return base::formatDateBySetting(header.印刷日, header.年号, eraFormat);
}

void formatListHeader(report::Layout &layout, const ListReportHeader &header, const QString &eraFormat)
{
    // Runs when the header is formatted, not now. The header data and format are copied in, but
    // the layout is held by reference and must outlive the handler.
    layout.pageHeader().onFormat([&layout, header, eraFormat] {
        layout.control(QStringLiteral("fld印刷日")).setText(印刷日テキスト(header, eraFormat));
        layout.control(QStringLiteral("fld区分")).setText(header.区分);
    });
}

report::PreviewWindow *runReport(report::Layout &layout, bool preview, QWidget *parent)
{
    if (preview)
        return report::previewReport(layout, parent);
    // Printing leaves no window behind, so callers must expect a null result.
    QPrinter printer(QPrinter::HighResolution);
    report::printReport(layout, printer, true, parent);
    return nullptr;
}

} // namespace masters
