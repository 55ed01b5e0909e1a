#include "masters/screens/rptcommon.h"

#include "platform/base/format.h"
#include "platform/report/previewwindow.h"
#include "platform/report/printing.h"

#include <QPrinter>

namespace masters {

QString 印刷日テキスト(const ListReportHeader &header, const QString &eraFormat)
{
    return base::formatDateBySetting(header.印刷日, header.年号, eraFormat);
}

report::PreviewWindow *runReport(report::Layout &layout, bool preview, QWidget *parent)
{
    if (preview)
        return report::previewReport(layout, parent);
    QPrinter printer(QPrinter::HighResolution);
    report::printReport(layout, printer, true, parent);
    return nullptr;
}

} // namespace masters
