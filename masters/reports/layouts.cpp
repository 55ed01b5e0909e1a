/*
 * Ties each layout name to the work table it prints from and to a factory that builds the layout
 * once it is handed the work database. The layouts are constructed in the lambdas, not in
 * registerLayouts itself.
 */
#include "masters/reports/layouts.h"

#include "masters/reports/rptkokyakudetail.h"
#include "masters/reports/rptkokyakulist.h"
#include "masters/reports/rptsyohinlist.h"
#include "masters/reports/rpttack2601.h"
#include "platform/report/registry.h"

namespace masters {

void registerLayouts()
{
    using report::registerLayout;
    // The list factories capture this header by value, since they run after the local is gone. 区分
    // stays empty and the day is the one on which registration ran.
    const ListReportHeader header{QStringLiteral("平成"), QString(), QDate::currentDate()};
    registerLayout({QStringLiteral("rptTack2601"), {QStringLiteral("wタックシール印刷")},
                    [](db::Database work) { return std::make_unique<rptTack2601>(work, QStringLiteral("暑中お見舞い申し上げます")); }});
    registerLayout({QStringLiteral("rpt顧客一覧"), {QStringLiteral("w顧客一覧印刷")},
                    [header](db::Database work) { return std::make_unique<rpt顧客一覧>(work, header); }});
    registerLayout({QStringLiteral("rpt顧客詳細"), {QStringLiteral("w顧客マスタ")},
                    [header](db::Database work) { return std::make_unique<rpt顧客詳細>(work, header); }});
    registerLayout({QStringLiteral("rpt商品リスト"), {QStringLiteral("w商品マスタ")},
                    [header](db::Database work) { return std::make_unique<rpt商品リスト>(work, header); }});
}

} // namespace masters
