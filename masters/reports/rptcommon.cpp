/*
 * Supplies the date text and the header handler that the list layouts have in common.
 */
#include "masters/reports/rptcommon.h"

#include "platform/base/format.h"
#include "platform/report/layout.h"

namespace masters {

QString 印刷日テキスト(const ListReportHeader &header, const QString &eraFormat)
{
    return base::formatDateBySetting(header.印刷日, header.年号, eraFormat);
}

void formatListHeader(report::Layout &layout, const ListReportHeader &header, const QString &eraFormat)
{
    // The callback outlives this call, so header and eraFormat are copied; layout is held by
    // reference and must stay at its address.
    layout.pageHeader().onFormat([&layout, header, eraFormat] {
        layout.control(QStringLiteral("fld印刷日")).setText(印刷日テキスト(header, eraFormat));
        layout.control(QStringLiteral("fld区分")).setText(header.区分);
    });
}

} // namespace masters
