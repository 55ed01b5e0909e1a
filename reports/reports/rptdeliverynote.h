#pragma once

// The delivery note on plain A4: the slip screen's own lines (w売伝明細) in
// 31 ruled rows a page, the ruling drawn in the print form's colour, the
// page count from the slip's line count and the totals on the last page.

#include "core/settings.h"
#include "core/state.h"
#include "platform/db/database.h"
#include "platform/report/layout.h"
#include "reports/reports/printformsheet.h"

namespace reports {

class rpt納品書A401 : public PrintFormSheet
{
public:
    rpt納品書A401(db::Database work, const core::PrintFormCache &forms, const core::PrintHeader &prn,
                  const core::Settings &settings);

    static constexpr int RowsPerPage = 31;

private:
    void ActiveReport_ReportStart();
    void PageHeader_Format();
    void Detail_Format();
    void Detail_BeforePrint();
    void PageFooter_BeforePrint();
    void ActiveReport_ReportEnd();

    int m_pages = 0;   // N
    int m_rows = 0;    // r
    int m_limit = 31;
    int m_headers = 0; // p
};

} // namespace reports
