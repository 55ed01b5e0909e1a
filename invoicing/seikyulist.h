#pragma once

// The invoice list: the customers of a closing day whose ledger balance at
// the end of a period is not zero, written to the work table w請求一覧 for
// the clerk to tick, and what the screen does with the list besides
// printing (its conditions, its month steps, ticking all or none, the
// hand-over of a row to the sales list).

#include "core/dates.h"
#include "core/state.h"
#include "platform/db/database.h"

#include <QDate>
#include <QString>

#include <functional>
#include <optional>

namespace invoicing {

// The closing-day field read as a number: nothing for an empty field, and
// std::nullopt inside for a text that is no number.
struct 締日入力
{
    bool empty = true;
    std::optional<double> value;
};
締日入力 Read締日(const QString &text);

// The closing day a period rule works with: the field's number truncated,
// 0 (the calendar month) for an empty field or one that is no closing day.
int 締日of(const 締日入力 &closing);

// What Chk請求条件 found; the screen shows the caution and moves the focus.
enum class 請求条件 { OK, 締日範囲外, 開始日付なし, 終了日付なし };

// Checks the conditions and completes the empty dates in place: without a
// closing day an empty start becomes the first and an empty end the last
// day of today's month; with a closing day and both dates empty, the period
// becomes the closing period before the one that holds today.
請求条件 Chk請求条件(const 締日入力 &closing, std::optional<QDate> &start, std::optional<QDate> &end,
                     QDate today = QDate::currentDate());

// The month step of the list screens (core/dates.h).
using core::Step請求期間;

struct 請求一覧結果
{
    int 件数 = 0;
    db::Error error;
};

// Rebuilds w請求一覧: the customers that the closing day selects (0 or 31:
// the month-end customers, whose closing day is 0, 31 or none; another day: those of that day
// whose cached balance is not 0; none: every customer whose cached balance
// is not 0), in the order of their reading, each listed with the balance of
// its last ledger row up to the end of the period when that is not 0.
// progress(percent) follows CalcProgress after each customer examined.
請求一覧結果 Calc請求書(db::Database &data, db::Database &work, const 締日入力 &closing, QDate end,
                       const std::function<void(int percent)> &progress = {});

// Ticks or unticks every row of the list, in one statement.
db::Error OnOff請求一覧(db::Database &work, bool tick);

// The hand-over of one row to the sales list: the customer (empty when the
// row is no list row), its closing day from the customer master (0 when it
// has none, so the sales list shows the customer's own closing day), the
// period as it stands (an empty field hands over no date) and no reference
// date, so that the sales list lists exactly that period.
void Set請求一覧引渡し(core::HandOver &h, db::Database &data, const QString &name, bool listRow,
                      std::optional<QDate> start, std::optional<QDate> end);

} // namespace invoicing
