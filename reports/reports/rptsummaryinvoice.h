#pragma once

#include "core/settings.h"
#include "core/state.h"
#include "platform/db/database.h"
#include "platform/report/layout.h"

namespace reports {

// The summary invoice on the pre-printed sheet B-601: the rows of
// w合計請求書印刷 in the order written, three to a sheet one above the other,
// each in its part of the sheet moved down by the print settings' part
// offsets. Each run reads the print-form record at gPrnFormSlot of the cache
// and the 年号 setting afresh.
class rpt合計請求書B601 : public report::Layout
{
public:
    rpt合計請求書B601(db::Database work, const core::PrintFormCache &forms, const core::Settings &settings);

    static constexpr int RecordsPerSheet = 3;

private:
    void ActiveReport_ReportStart();
    void Detail_Format();

    const core::PrintFormCache &m_forms;
    const core::Settings &m_settings;
    core::PrnFormRec m_form;
    int m_record = 0;
};

} // namespace reports
