#pragma once

// What the totals and the rankings share: a share of a total, the row
// limit of 表示順位 and the period a ranking reads.

#include "platform/base/currency.h"

#include <QDate>
#include <QString>

#include <optional>

namespace aggregates {

// amount / total × 100, unrounded; none when the total is 0.
std::optional<double> 構成比(base::Currency amount, base::Currency total);

// The rows a ranking shows for the text of 表示順位: "すべて" (and any text
// that is no number) every row, else the number ("１０", "５０", "１００").
int 表示順位上限(const QString &text);
inline constexpr int k全順位 = 999999;

// A ranking's period as its fields hold it, completed: both empty, today's
// month; the end empty, the end of the start's month; the start empty, the
// start of the end's month.
struct 期間
{
    QDate 開始, 終了;
};
期間 既定期間(QDate start, QDate end, QDate today = QDate::currentDate());

} // namespace aggregates
