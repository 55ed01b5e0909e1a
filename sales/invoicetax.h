#pragma once

// The invoice-period tax row of a billing customer: for slips taxed per
// invoice (税処理 "請求書") the tax of a whole closing period is one ledger
// row dated on the closing day at 23:59:50, kind 15 when there is added tax
// (税区分 "外税", or "混在" with the included tax in 内税額 too), kind 16
// when there is only included tax. Every date belongs to exactly one period,
// from the day after the previous closing date to the closing date, whole
// days, so a slip saved in the last seconds of the closing day is taxed in
// that period, and once. The row, its period and its lines follow one
// closing day, the billing customer's own: slips of delivery customers with
// closing days of their own, or slips showing another closing day, still
// land in the billing customer's periods, so no line is taxed twice or left
// out. Each line is taxed at the rate of its own date, the lines summed per
// rate, so a period across a rate change owes the tax of both rates.
//
// After the customer's closing day changes, rows of the former day remain
// (dated on no closing date of the new one). Such a row holds the lines from
// the day after the former row before it (a month back at most) to its own
// date, less those of every period of the new day that has its own row: the
// new day's row of a period holds all its lines. A recomputation of a period
// recomputes with it every former row holding a day of the period, so each
// line stays taxed once, wherever the closing day moved.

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

// The first and the last moment of the tax rows a recomputation wrote,
// changed or deleted, so that the balance walk starts no later than the
// first and walks at least to the last.
struct TaxRowsTouched
{
    QDateTime first, last;
    void add(const QDateTime &t);
};

// Recomputes the tax row of the period that holds date (its time plays no
// part), by the billing customer's closing day (請求締日) and the tax
// rounding 税端数, and every row of a former closing day that holds a day
// of that period. Both taxes 0 delete a row. touched, when given, gains the
// moments of the rows written, changed or deleted (a period without tax and
// without a row adds none). Runs inside
// the caller's transaction; the first failed step is returned.
db::Error Calc消費税(db::Database &data, const core::Settings &s, const QString &billingName, const QDateTime &date,
                   const QString &税端数, TaxRowsTouched *touched = nullptr);

} // namespace sales
