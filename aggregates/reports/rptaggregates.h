#pragma once

// The reports of the totals and the rankings, each over its work table in
// the order its screen wrote it, under a header with the conditions and the
// total as the screen shows them when printing.

#include "platform/db/database.h"
#include "platform/report/layout.h"

#include <QDate>
#include <QString>

namespace aggregates {

struct 集計Header
{
    QString 年号;        // the company setting: "西暦" prints Western dates
    QString 開始日付;    // gList開始日付: a date text ("yyyy/mm/dd", or any form a date field shows), or empty
    QString 終了日付;    // gList終了日付 (the rankings)
    QString 合計;        // gList合計, the total as displayed
    QDate 印刷日 = QDate::currentDate();
};

// w月別集計: title "月別売上", the start month, the total; month, amount,
// share and running total per row.
class rpt月別集計 : public report::Layout
{
public:
    rpt月別集計(db::Database work, const 集計Header &header);
};

// w日別集計: title "売上日計", the start's month, the total; day, amount,
// share and running total per row.
class rpt売上日計 : public report::Layout
{
public:
    rpt売上日計(db::Database work, const 集計Header &header);
};

// w顧客別売上順位: title "売上順位", Page n/m, the period, the total; rank,
// customer, amount and share per row.
class rpt売上順位 : public report::Layout
{
public:
    rpt売上順位(db::Database work, const 集計Header &header);
};

// w商品別売上順位: title "商品売上順位", Page n/m, the period, the total;
// rank, product, quantity, amount and share per row.
class rpt売上商品順位 : public report::Layout
{
public:
    rpt売上商品順位(db::Database work, const 集計Header &header);
};

// A header date text reformatted for the reports: "yyyy/mm/dd" (or the
// Western form given) when 年号 is "西暦", else the era form; empty for a
// text that is no date.
QString 集計日付(const QString &text, const QString &年号, QStringView eraFormat, QStringView westernFormat);

} // namespace aggregates
