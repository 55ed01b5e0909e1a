/*
 * Enters the invoice list in the report registry, with a factory that builds it over the given
 * work database.
 */
#include "invoicing/reports/seikyulistlayouts.h"

#include "invoicing/reports/rptseikyulist.h"
#include "platform/report/registry.h"

namespace invoicing {

void registerSeikyuListLayouts()
{
    // Three values are given; 印刷日 falls to its default, today.
    const 請求一覧Header header{QStringLiteral("和暦"), QStringLiteral("2007/04/21"), QStringLiteral("2007/05/20")};
    report::registerLayout({QStringLiteral("rpt請求一覧"), {QStringLiteral("w請求一覧")},
                            [header](db::Database work) { return std::make_unique<rpt請求一覧>(work, header); }});
}

} // namespace invoicing
