/*
 * Registers the payment list's layout by name, together with its work table and a factory that
 * builds the report from a work database and fixed sample conditions.
 */
#include "payments/reports/layouts.h"

#include "payments/reports/rptnyukinlist.h"
#include "platform/report/registry.h"

namespace payments {

void registerLayouts()
{
    const 入金一覧Header header{QStringLiteral("平成"), QStringLiteral("山田商店"), QStringLiteral("2007/03/01"),
                               QStringLiteral("2007/03/31"), QStringLiteral("1,234,567")};
    report::registerLayout({QStringLiteral("rpt入金一覧"), {QStringLiteral("w入金一覧")},
                            [header](db::Database work) { return std::make_unique<rpt入金一覧>(work, header); }});
}

} // namespace payments
