#pragma once

#include "core/settings.h"
#include "core/state.h"
#include "platform/db/database.h"
#include "platform/report/layout.h"
#include "reports/reports/printformsheet.h"

namespace reports {

// The invoice of one customer on plain A4, with its ruling drawn in the
// print settings' rule colour: the rows of w請求明細 in the order written,
// 33 to a page, the last page filled with empty ruled rows. The run prints
// as many pages as gInvページ行数 needs at 33 rows (one when there are none);
// the summary amounts and the period print on the first page only.
class rpt請求書 : public PrintFormSheet
{
public:
    rpt請求書(db::Database work, const core::PrintFormCache &forms, const core::PrintHeader &inv,
            const core::Settings &settings);

    static constexpr int RowsPerPage = 33;

private:
    void ActiveReport_ReportStart();
    void PageHeader_Format();
    void Detail_Format();

    int m_pages = 1;  // m
    int m_rows = 0;   // r: bands on the current page
    int m_headers = 0;  // p
};

} // namespace reports
