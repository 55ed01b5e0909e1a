/*
 * Ties the layout name rpt顧客残高一覧 and its work table to a factory that builds the report over the
 * work database it is given.
 */
#include "maintenance/reports/layouts.h"

#include "maintenance/reports/rptkokyakuzandakalist.h"
#include "platform/report/registry.h"

namespace maintenance {

void registerLayouts()
{
    const 顧客残高一覧Header header{QStringLiteral("平成"), QStringLiteral("卸売業（関東地区）")};
    report::registerLayout({QStringLiteral("rpt顧客残高一覧"), {QStringLiteral("w顧客残高一覧")},
                            [header](db::Database work) { return std::make_unique<rpt顧客残高一覧>(work, header); }});
}

} // namespace maintenance
