#include "estimates/reports/layouts.h"

#include "estimates/reports/rptmitumorilist.h"
#include "platform/report/registry.h"

namespace estimates {

void registerLayouts()
{
    using report::registerLayout;
    const 見積一覧ヘッダ listHeader{QStringLiteral("和暦"), QStringLiteral("株式会社山田商店"), QStringLiteral("2019/04/01"),
                                QStringLiteral("2019/04/30"), QDate::currentDate()};
    registerLayout({QStringLiteral("rpt見積一覧"), {QStringLiteral("w見積一覧")},
                    [listHeader](db::Database work) { return std::make_unique<rpt見積一覧>(work, listHeader); }});
}

} // namespace estimates
