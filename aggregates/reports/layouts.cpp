/*
 * Hands the report registry four layouts, each as a name, the work table it reads and a factory
 * that builds the report over the database given to it.
 */
#include "aggregates/reports/layouts.h"

#include "aggregates/reports/rptaggregates.h"
#include "platform/report/registry.h"

namespace aggregates {

void registerLayouts()
{
    // Each factory keeps its own copy of this header, since it can run after registerLayouts has
    // returned. The print date is not given, so it defaults to the current date at this point.
    const 集計Header header{QStringLiteral("平成"), QStringLiteral("2007/03/01"), QStringLiteral("2007/03/31"),
                           QStringLiteral("12,345,678,901")};
    report::registerLayout({QStringLiteral("rpt月別集計"), {QStringLiteral("w月別集計")},
                            [header](db::Database work) { return std::make_unique<rpt月別集計>(work, header); }});
    report::registerLayout({QStringLiteral("rpt売上日計"), {QStringLiteral("w日別集計")},
                            [header](db::Database work) { return std::make_unique<rpt売上日計>(work, header); }});
    report::registerLayout({QStringLiteral("rpt売上順位"), {QStringLiteral("w顧客別売上順位")},
                            [header](db::Database work) { return std::make_unique<rpt売上順位>(work, header); }});
    report::registerLayout({QStringLiteral("rpt売上商品順位"), {QStringLiteral("w商品別売上順位")},
                            [header](db::Database work) { return std::make_unique<rpt売上商品順位>(work, header); }});
}

} // namespace aggregates
