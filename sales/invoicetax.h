#pragma once

// The invoice-period tax row of a billing customer: for slips taxed per
// invoice (税処理 "請求書") the tax of a whole closing period is one ledger
// row dated on the closing day at 23:59:50, kind 15 when there is added tax
// (税区分 "外税", or "混在" with the included tax in 内税額 too), kind 16
// when there is only included tax. Every date belongs to exactly one period:
// from the day after the previous closing date (or after the customer's
// latest tax row before the closing day, when that is later) to the closing
// date, whole days, so a slip saved in the last seconds of the closing day
// is taxed in that period, and once. The row, its period and its lines
// follow one closing day, the billing customer's own: slips of delivery
// customers with closing days of their own, or slips showing another
// closing day, still land in the billing customer's periods, so no line is
// taxed twice or left out. Each line is
// taxed at the rate of its own date, the lines summed per rate, so a period
// across a rate change owes the tax of both rates.

#include "core/settings.h"
#include "platform/db/database.h"

#include <QDateTime>
#include <QString>

namespace sales {

// The closing day of a billing customer's periods: its own, from its master
// row (no row, empty or 0: month end), whichever customer a slip is for and
// whatever closing day the slip shows, so that the rows are where the
// customer's invoices close.
db::Value 請求締日(db::Database &data, const QString &billingName, db::Error *error = nullptr);

// Recomputes the tax row of the period that holds date (its time plays no
// part), by the billing customer's closing day (請求締日) and the tax
// rounding 税端数. Both taxes 0 delete the row. rowAt, when given, gets the
// moment of the row written, changed or deleted, so that the balance walk
// can start no later, and is invalid when there was none to delete. Runs inside the caller's transaction; the first failed
// step is returned.
db::Error Calc消費税(db::Database &data, const core::Settings &s, const QString &billingName, const QDateTime &date,
                   const QString &税端数, QDateTime *rowAt = nullptr);

} // namespace sales
