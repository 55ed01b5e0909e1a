#pragma once

// The data of one invoice of the invoice list's batch run: the customer's
// ledger lines of the period copied into w請求明細, the invoice totals summed
// from the ledger, and the invoice print header with, for the pre-printed
// sheets, the printed lines in w請求明細印刷. Functions over the two files and
// plain values; the batch print (invoicing/screens/batchinvoiceprint.h)
// calls them per ticked customer and runs the paper's layout.
//
// Invariants:
// 1. Every sum is over the ledger rows whose 請求先名 is the billing
//    customer (whatever delivery customer a row names), dated from the
//    period's first day 00:00:00 to its last day 23:59:59.
// 2. The previous balance is the stored 残高 of the customer's last row
//    before the period, plus the opening balances dated inside the period,
//    so that the amount due is the ledger balance at the period's end.
// 3. A work table is emptied and refilled in one transaction: when a step
//    fails, the table keeps its earlier rows and the caller must not print
//    them under this customer's name.

#include "core/settings.h"
#include "core/state.h"
#include "platform/base/currency.h"
#include "platform/db/database.h"

#include <QDate>
#include <QString>

namespace invoicing {

using base::Currency;

// The totals of one invoice. 外税 and 内税表示 are the two parts of 税計; the
// displayed inner tax is not part of the amount due, the sales lines already
// holding it.
struct InvoiceTotals
{
    Currency 前回請求額;
    Currency 売上計;
    Currency 外税;
    Currency 内税表示;
    Currency 税計;
    Currency 入金計;
    Currency 合計金額;
};

// The totals of a billing customer and period. An empty name or a null
// date gives all zeros. 税端数 rounds the inner tax of the lines taxed per
// invoice; empty takes the company's setting.
db::Error Calc請求書合計(db::Database &data, const core::Settings &s, const QString &name, const QDate &start,
                      const QDate &end, const QString &税端数, InvoiceTotals &out);

// The customer's ledger lines of the period into w請求明細, in ledger order:
// payments as minus their 入金額, no slip number on payments and opening
// balances, a zero price or quantity empty unless zeros are shown. The
// included tax lines of kind 5 are left out. A payment without a kind of
// money keeps its line with an empty name. *count: the rows written.
db::Error Fill請求明細_一括請求(db::Database &data, db::Database &work, const core::Settings &s, const QString &name,
                            const QDate &start, const QDate &end, int *count);

// What the builders read from the invoice list besides the customer: the
// period fields' texts as shown, and the invoice date field (null: empty).
struct BatchInvoiceDates
{
    QString 開始;
    QString 終了;
    QDate 請求書印刷日;
    QDate today;
};

// A period text as a date; null when it holds none.
QDate periodDate(const QString &text);

// The header for a pre-printed sheet, and the printed lines from
// w請求明細 into w請求明細印刷: a date or slip number printed once for the
// lines that repeat it, the decimals of quantity and price split off when
// the settings show them. Receipt values and page count are emptied.
db::Error SetPrnData請求書専用伝票_一括請求(db::Database &data, db::Database &work, const core::Settings &s,
                                      core::PrintHeader &inv, const QString &name, const BatchInvoiceDates &dates);

// The header for the plain-A4 invoice, which reads w請求明細 itself: the
// period texts as the fields show them, no print date, the receipt values
// left alone.
db::Error SetPrnData請求書A4_一括請求(db::Database &data, const core::Settings &s, core::PrintHeader &inv,
                                  const QString &name, const BatchInvoiceDates &dates);

// The paper of the batch: its 印刷フォーム row, its layout, and whether the
// A4 builder fills it. A paper outside the six known prints on A4 with the
// sheet builder's header.
struct BatchInvoicePaper
{
    QString formKey;
    QString layout;
    bool a4Builder = false;
};
BatchInvoicePaper batchInvoicePaper(const QString &paper);

} // namespace invoicing
