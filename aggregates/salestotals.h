#pragma once

// The sales totals by month (MonthList) and by day (DaysList): the sum of the
// slip amounts (顧客元帳ヘッダ.金額, every slip of every customer) over each
// month or day of a run, with the running total and each one's share of the
// run's total, written into the work tables w月別集計 and w日別集計.
//
// A row's 金額 and 累計 stay empty when no slip falls in it (a month or day
// whose slips add up to 0 shows 0); 構成比 = 金額 / total × 100, unrounded,
// empty when 金額 is empty, when the total is 0 and when it comes out 0.

#include "core/state.h"
#include "platform/base/currency.h"
#include "platform/db/database.h"

#include <QDate>
#include <QList>
#include <QString>

#include <functional>

namespace aggregates {

// Told each time the shared progress counter moves (its percent).
using ProgressShown = std::function<void(int percent)>;

struct 集計結果
{
    base::Currency 合計;  // the run's total (0 when nothing was found)
    int 行数 = 0;         // rows written into the work table
    db::Error error;      // the work table could not be written
};

// The start of the twelve months when none is given: today one year back
// and one month forward, so that the twelve end with today's month.
QDate 既定開始月(QDate today = QDate::currentDate());

// The number of days of a daily run: the start's month when it is the
// first, else the days up to the same day of the next month (its last day
// when that month is shorter).
int 日別集計日数(QDate start);

// The twelve months from the start's month into w月別集計; 月 "yyyy/mm"
// when 年号 is "西暦", else "gee/mm".
集計結果 Read月別集計(db::Database &data, db::Database &work, const QString &年号, QDate start,
                      core::Progress &progress, const ProgressShown &shown = {});

// The days of the run from start into w日別集計; 日 "yyyy/mm/dd" when 年号
// is "西暦", else "gee/mm/dd".
集計結果 Read日別集計(db::Database &data, db::Database &work, const QString &年号, QDate start,
                      core::Progress &progress, const ProgressShown &shown = {});

} // namespace aggregates
