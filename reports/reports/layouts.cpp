/*
 * Fills the layout registry with one entry per sheet: a name, the work tables it belongs to and a
 * factory that builds the sheet on a database handle. The factories fetch the session when they
 * are called, so registering reads nothing from it, and a sheet gets the session's parts as they
 * are at that moment. The entries differ mainly in which header they pass on: the print header,
 * the list header or none.
 */
#include "reports/reports/layouts.h"

#include "core/session.h"
#include "platform/report/registry.h"
#include "reports/reports/rptinvoicea4.h"
#include "reports/reports/rptinvoicesheet.h"
#include "reports/reports/rptledgersheet.h"
#include "reports/reports/rptdeliverynote.h"
#include "reports/reports/rptslipsheet.h"
#include "reports/reports/rptsummaryinvoice.h"
#include "reports/slipprint.h"

namespace reports {

namespace {

// The invoices read the print-form cache, the invoice print header and the settings.
template <class L>
void registerInvoice(const QString &name, const QString &table)
{
    // L must be constructible from the database, the print-form cache, the print header and the
    // settings, in that order. The factory captures nothing, since L is fixed by the template
    // argument and the name and table go into the entry itself.
    report::registerLayout({name, {table}, [](db::Database work) {
                                core::Session &s = core::session();
                                return std::make_unique<L>(work, s.prnForm, s.prn, s.settings);
                            }});
}

} // namespace

void registerLayouts()
{
    using report::registerLayout;
    // The summary invoice takes no header from the session, just the cache and the settings, so
    // registerInvoice doesn't fit it.
    registerLayout({QStringLiteral("rpt合計請求書B601"), {QStringLiteral("w合計請求書印刷")}, [](db::Database work) {
                        core::Session &s = core::session();
                        return std::make_unique<rpt合計請求書B601>(work, s.prnForm, s.settings);
                    }});
    // Both customer ledgers take s.list where the invoices take s.prn.
    registerLayout({QStringLiteral("rpt顧客LG401"), {QStringLiteral("w売上一覧印刷")}, [](db::Database work) {
                        core::Session &s = core::session();
                        return std::make_unique<rpt顧客LG401>(work, s.prnForm, s.list, s.settings);
                    }});
    registerLayout({QStringLiteral("rpt顧客LG402"), {QStringLiteral("w売上一覧印刷")}, [](db::Database work) {
                        core::Session &s = core::session();
                        return std::make_unique<rpt顧客LG402>(work, s.prnForm, s.list, s.settings);
                    }});
    registerInvoice<rpt請求明細401>(QStringLiteral("rpt請求明細401"), QStringLiteral("w請求明細印刷"));
    registerInvoice<rpt請求明細402>(QStringLiteral("rpt請求明細402"), QStringLiteral("w請求明細印刷"));
    registerInvoice<rptB403>(QStringLiteral("rptB403"), QStringLiteral("w請求明細印刷"));
    registerInvoice<rptB404>(QStringLiteral("rptB404"), QStringLiteral("w請求明細印刷"));
    registerInvoice<rptB405>(QStringLiteral("rptB405"), QStringLiteral("w請求明細印刷"));
    // This invoice reads w請求明細, not the w請求明細印刷 table of the five entries above it.
    registerInvoice<rpt請求書>(QStringLiteral("rpt請求書"), QStringLiteral("w請求明細"));
    registerLayout({QStringLiteral("rpt売上伝票"), {QStringLiteral("w売伝明細印刷")}, [](db::Database work) {
                        core::Session &s = core::session();
                        return std::make_unique<rpt売上伝票>(work, s.prnForm, s.prn, s.settings);
                    }});
    registerLayout({QStringLiteral("rptD402"), {QStringLiteral("w売伝明細印刷")}, [](db::Database work) {
                        core::Session &s = core::session();
                        return std::make_unique<rptD402>(work, s.prnForm, s.prn, s.settings);
                    }});
    registerLayout({QStringLiteral("rpt納品書A401"), {QStringLiteral("w売伝明細")}, [](db::Database work) {
                        // Unlike the other factories, this one writes to the session. The count
                        // must be stored before the layout is built, so that the sheet is handed a
                        // header that already holds it. The value stays in s.prn afterwards, where
                        // a later reader finds it until it is set again.
                        core::Session &s = core::session();
                        // The line count its caller hands over.
                        s.prn.gPrn明細数 = a4LineCount(work);
                        return std::make_unique<rpt納品書A401>(work, s.prnForm, s.prn, s.settings);
                    }});
}

} // namespace reports
