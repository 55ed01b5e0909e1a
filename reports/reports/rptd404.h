#pragma once

// The single sales-slip sheet D-404: one page of the slip with up to 43
// lines, the header in the page header and the totals in the page footer,
// printed on the last page only.

#include "core/fitfont.h"
#include "core/settings.h"
#include "core/state.h"
#include "platform/db/database.h"
#include "platform/report/layout.h"
#include "reports/reports/printformsheet.h"

namespace reports {

class rptD404 : public PrintFormSheet
{
public:
    rptD404(db::Database work, const core::PrintFormCache &forms, const core::PrintHeader &prn,
            const core::Settings &settings);

    static constexpr int TopMargin = 380;
    static constexpr int FooterHeight = 1245;
    // The footer's fields end here; below is room a top offset may take.
    static constexpr int FooterFieldsEnd = 300;

private:
    void ActiveReport_ReportStart();
    void PageHeader_Format();
    void Detail_Format();
    void PageFooter_Format();

};

} // namespace reports
