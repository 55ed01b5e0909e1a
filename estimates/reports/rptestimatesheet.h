#pragma once

// The estimate on the pre-printed sheet E-401: text only, into the sheet's
// boxes. The lines of w見積書明細印刷 flow over as many sheets as they need
// (38 rows a sheet at no top offset); every sheet repeats the title, number,
// date, company and customer, while the estimate's own box (subject,
// validity, terms, delivery place and date, seal captions, grand total)
// prints on the first sheet only.

#include "core/settings.h"
#include "core/state.h"
#include "platform/db/database.h"
#include "platform/report/layout.h"
#include "reports/reports/printformsheet.h"

namespace estimates {

class rpt見積書401 : public reports::PrintFormSheet
{
public:
    rpt見積書401(db::Database work, const core::PrintFormCache &forms, const core::PrintHeader &prn,
                 const core::Settings &settings);

private:
    void ActiveReport_ReportStart();
    void PageHeader_Format();
    void Detail_Format();

    int m_headers = 1;  // the page header being formatted, from 1
};

} // namespace estimates
