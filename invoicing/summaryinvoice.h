#pragma once

// The summary invoices of sheet B-601: the rows of w合計請求書印刷, one per
// customer and copy in the order printed. The batch of the invoice list sums
// every amount from the ledger; the single of the sales list takes the
// list's header totals. Both empty and refill the table in one transaction,
// so that a failure never leaves another print's rows to be printed.

#include "core/settings.h"
#include "core/state.h"
#include "invoicing/invoicedata.h"
#include "platform/db/database.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace invoicing {

// The amounts of one batch summary invoice.
struct SummaryAmounts
{
    Currency 前回請求額;
    Currency 税抜額;
    Currency 税額;
    Currency 入金額;
    Currency 入金値引き;
    Currency 繰越額;
    Currency 合計金額;
};

// The ledger sums of a billing customer and period for the batch, counted
// as the batch invoice counts them (ledgerread::periodTerms): sales, the
// tax added to the amount due, payments and discounts; an opening balance
// inside the period joins the previous balance. Nothing is rounded.
db::Error Calc合計請求書(db::Database &data, const QString &name, const QDate &start, const QDate &end,
                      SummaryAmounts &out);

// The print panel's count as the batch reads it: 1 when empty, else the
// number entered, unchanged (0 or less prints no row).
int batchSummaryCopies(const QString &countText);

// The batch: for each name in order, as many rows as the count. The period
// texts are the fields' as shown and both must hold a date; printDate null
// prints today.
db::Error Fill合計請求書_一括(db::Database &data, db::Database &work, const core::Settings &s,
                          const QStringList &names, const QString &開始, const QString &終了,
                          const QString &countText, const QDate &printDate, const QDate &today);

// What the single summary reads from the sales list: the customer of its
// last read, the customer field's text, the header boxes as shown, the tax
// of its last totals that the balance counts (the tax box less the included
// tax it shows unless 内税消費税表示 is "しない"), the period fields, the
// count and the print date (null: none printed).
struct SalesListSummaryFields
{
    QString customer;   // the name the list was last read for
    QString 顧客名;     // cmb顧客名 as shown
    QString 繰越, 売上計;
    Currency 外税;
    QString 入金額, 入金値引, 残高;
    QString 開始, 終了;
    QString countText;
    QDate printDate;
};

// The single: the customer read again by name into the current record, so
// that name, block and amounts come from one customer; an empty customer
// writes nothing and gives false in *filled.
db::Error Fill合計請求書_売上一覧(db::Database &data, db::Database &work, const core::Settings &s,
                              core::CurrentRecords &current, const SalesListSummaryFields &f, bool *filled);

} // namespace invoicing
