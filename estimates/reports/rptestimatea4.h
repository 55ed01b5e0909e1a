#pragma once

// The estimate on plain A4: the form drawn by the layout in the print
// form's ruling colour, the grid's own rows of w見積明細 as they stand, 27
// ruled rows a page (empty rows included, and empty ruled rows to the foot
// of the last page), the totals in every page header, the sum of the page's
// amounts in every page footer, and no page beyond the pages the estimate's
// lines need.

#include "core/settings.h"
#include "core/state.h"
#include "platform/base/currency.h"
#include "platform/db/database.h"
#include "platform/report/layout.h"
#include "reports/reports/printformsheet.h"

namespace estimates {

class Rpt見積書A401 : public reports::PrintFormSheet
{
public:
    Rpt見積書A401(db::Database work, const core::PrintFormCache &forms, const core::PrintHeader &prn,
                  const core::Settings &settings);

    static constexpr int RowsPerPage = 27;

private:
    void ActiveReport_ReportStart();
    void PageHeader_Format();
    void Detail_Format();
    void Detail_BeforePrint();
    void PageFooter_Format();
    void ActiveReport_ReportEnd();

    int m_rows = 0;       // rows printed on the current page
    int m_pages = 0;      // pages that hold estimate lines
    base::Currency m_subtotal;  // amounts printed on the current page
};

} // namespace estimates
