#include "reports/reports/layouts.h"

#include "core/session.h"
#include "platform/report/registry.h"
#include "reports/reports/rptledgersheet.h"
#include "reports/reports/rptdeliverynote.h"
#include "reports/reports/rptslipsheet.h"
#include "reports/reports/rptsummaryinvoice.h"
#include "reports/slipprint.h"

namespace reports {

void registerLayouts()
{
    using report::registerLayout;
    registerLayout({QStringLiteral("rpt合計請求書B601"), {QStringLiteral("w合計請求書印刷")}, [](db::Database work) {
                        core::Session &s = core::session();
                        return std::make_unique<rpt合計請求書B601>(work, s.prnForm, s.settings);
                    }});
    registerLayout({QStringLiteral("rpt顧客LG401"), {QStringLiteral("w売上一覧印刷")}, [](db::Database work) {
                        core::Session &s = core::session();
                        return std::make_unique<rpt顧客LG401>(work, s.prnForm, s.list, s.settings);
                    }});
    registerLayout({QStringLiteral("rpt顧客LG402"), {QStringLiteral("w売上一覧印刷")}, [](db::Database work) {
                        core::Session &s = core::session();
                        return std::make_unique<rpt顧客LG402>(work, s.prnForm, s.list, s.settings);
                    }});
    registerLayout({QStringLiteral("rpt売上伝票"), {QStringLiteral("w売伝明細印刷")}, [](db::Database work) {
                        core::Session &s = core::session();
                        return std::make_unique<rpt売上伝票>(work, s.prnForm, s.prn, s.settings);
                    }});
    registerLayout({QStringLiteral("rptD402"), {QStringLiteral("w売伝明細印刷")}, [](db::Database work) {
                        core::Session &s = core::session();
                        return std::make_unique<rptD402>(work, s.prnForm, s.prn, s.settings);
                    }});
    registerLayout({QStringLiteral("rpt納品書A401"), {QStringLiteral("w売伝明細")}, [](db::Database work) {
                        core::Session &s = core::session();
                        // The line count its caller hands over.
                        s.prn.gPrn明細数 = a4LineCount(work);
                        return std::make_unique<rpt納品書A401>(work, s.prnForm, s.prn, s.settings);
                    }});
}

} // namespace reports
