/*
 * Registers three report layouts, each with its name, the work table listed for it and a factory
 * that builds the report on the work database when called, so no report is constructed at
 * registration.
 */
#include "estimates/reports/layouts.h"

#include "core/session.h"
#include "estimates/estimatelines.h"
#include "estimates/reports/rptestimatea4.h"
#include "estimates/reports/rptestimatesheet.h"
#include "estimates/reports/rptmitumorilist.h"
#include "platform/report/registry.h"

namespace estimates {

void registerLayouts()
{
    using report::registerLayout;
    registerLayout({QStringLiteral("rpt見積書401"), {QStringLiteral("w見積書明細印刷")}, [](db::Database work) {
                        core::Session &s = core::session();
                        return std::make_unique<rpt見積書401>(work, s.prnForm, s.prn, s.settings);
                    }});
    registerLayout({QStringLiteral("Rpt見積書A401"), {QStringLiteral("w見積明細")}, [](db::Database work) {
                        core::Session &s = core::session();
                        // The line count its caller hands over.
                        s.prn.gPrn明細数 = GetLineNum見積明細(work);
                        // The line count has to be in s.prn before the run starts, because
                        // ActiveReport_ReportStart works out the number of pages from it.
                        return std::make_unique<Rpt見積書A401>(work, s.prnForm, s.prn, s.settings);
                    }});
    const 見積一覧ヘッダ listHeader{QStringLiteral("和暦"), QStringLiteral("株式会社山田商店"), QStringLiteral("2019/04/01"),
                                QStringLiteral("2019/04/30"), QDate::currentDate()};
    // listHeader is captured by copy, since the local is gone once registerLayouts returns.
    registerLayout({QStringLiteral("rpt見積一覧"), {QStringLiteral("w見積一覧")},
                    [listHeader](db::Database work) { return std::make_unique<rpt見積一覧>(work, listHeader); }});
}

} // namespace estimates
