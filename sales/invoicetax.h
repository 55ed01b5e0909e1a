#pragma once

// The invoice-period tax row of a billing customer: for slips taxed per
// invoice (税処理 "請求書") the tax of a whole closing period is one ledger
// row dated on the closing day at 23:59:50, kind 15 when there is added tax
// (税区分 "外税", or "混在" with the included tax in 内税額 too), kind 16
// when there is only included tax. Every date belongs to exactly one period:
// from the day after the previous closing date (or after the customer's
// latest tax row before the closing day, when that is later) to the closing
// date, whole days, so a slip saved in the last seconds of the closing day
// is taxed in that period, and once.

#include "core/settings.h"
#include "platform/db/database.h"

#include <QDateTime>
#include <QString>

namespace sales {

// Recomputes the tax row of the period that holds date (its time plays no
// part), for the closing day 締日 (Null or 0: month end) and the tax
// rounding 税端数, at the rate of that date. Both taxes 0 delete the row.
// Runs inside the caller's transaction; the first failed step is returned.
db::Error Calc消費税(db::Database &data, const core::Settings &s, const QString &billingName,
                   const QDateTime &date, const db::Value &締日, const QString &税端数);

// Where that row stands: the closing day of the period that holds date, at
// 23:59:50. Invalid when the period cannot be told.
QDateTime taxRowMoment(const QDateTime &date, const db::Value &締日);

} // namespace sales
