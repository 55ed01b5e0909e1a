/*
 * Enters the sales list in the report registry under its layout name and work table, with a
 * factory that builds a new report over the work database it is handed.
 */
#include "invoicing/reports/layouts.h"

#include "invoicing/reports/rpturiagelist.h"
#include "platform/report/registry.h"

namespace invoicing {

void registerLayouts()
{
    // The factory captures a copy, so these sample values outlive the function. 印刷日 keeps its
    // default, the day this line runs.
    売上一覧PrintHeader header;
    header.年号 = QStringLiteral("和暦");
    header.顧客名 = QStringLiteral("山田商店");
    header.開始日付 = QStringLiteral("2007/06/21");
    header.終了日付 = QStringLiteral("2007/07/20");
    header.繰越 = QStringLiteral("12,345,678");
    header.合計 = QStringLiteral("98,765,432");
    header.税計 = QStringLiteral("4,938,271");
    header.入金計 = QStringLiteral("87,654,321");
    header.残高計 = QStringLiteral("123,456,789");
    header.伝票枚数 = QStringLiteral("9,999");
    report::registerLayout({QStringLiteral("rpt売上一覧"), {QStringLiteral("w売上一覧")},
                            [header](db::Database work) { return std::make_unique<rpt売上一覧>(work, header); }});
}

} // namespace invoicing
