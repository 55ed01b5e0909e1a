#pragma once

// The sales list: the customer-ledger rows of one customer, or of every
// customer, over a period, turned into display rows of the work table
// w売上一覧; the seven header totals of the same customer and period, worked
// out from the ledger itself; and the copy of the rows for the ledger sheets
// (w売上一覧印刷). Functions over the two files and plain values, called by
// the screen UriageList and by tests alike. docs/invoicing.md says what each
// box holds and where the list departs from the sums of the ledger.

#include "core/settings.h"
#include "platform/base/currency.h"
#include "platform/db/database.h"

#include <QDate>
#include <QString>

#include <optional>

namespace invoicing {

using base::Currency;

// The conditions of one read, as the screen shows them.
struct 売上一覧条件
{
    QString 顧客名;     // empty: every customer
    QString 表示区分;   // "請求先": 請求先名 is the customer; any other text: 顧客名
    QDate 開始;         // both days are given whenever a read runs
    QDate 終了;
    QString 商品名;     // part of a product name; * and ? are wildcards
    QString 読込順;     // "日付正順", "日付逆順", "納品先別日付正順", "納品先別日付逆順"

    bool 請求先() const { return 表示区分 == u"請求先"; }
};

struct 売上一覧結果
{
    int 件数 = 0;
    db::Error error;  // a failed read or write: w売上一覧 is left empty
};

// Empties w売上一覧 and writes one row per selected ledger row in the
// reading order: the day only where the date and time change or the
// document changes, the slip number on the first row of each slip, payments
// negated, the tax that matters on invoice-period tax rows, memo and sales
// lines indented, zero quantities and prices left empty unless the setting
// shows them, and the running balance only when a customer is chosen.
// Invoice-period inner-tax rows (kind 16) are never listed; per-slip
// inner-tax rows only when 内税消費税表示 is not "しない".
// With a header, fills it as CalcHeader would, from the same walk where the
// header's rows are the list's (the billing view, or every customer).
struct 売上一覧Header;
売上一覧結果 Read売上一覧(db::Database &data, db::Database &work, const core::Settings &settings,
                          const 売上一覧条件 &conditions, 売上一覧Header *header = nullptr);

// The seven header boxes. An empty optional is an empty box.
struct 売上一覧Header
{
    std::optional<Currency> 繰越;   // none without a customer
    Currency 売上計;
    Currency 税計;
    Currency 外税;                  // the tax the balance counts: 税計 without the included tax it shows
    Currency 入金額;
    Currency 入金値引;
    std::optional<Currency> 残高;   // none in the 納品先 view
    qint64 伝票枚数 = 0;
    bool grey = false;              // 繰越 and 残高 stand for no single customer
};

// The totals of the customer and period from the ledger: the carry-over
// (the billing customer's last balance before the start plus every opening
// balance of the period), the sales and the slip count under the view's
// customer, the tax, the payments and the discounts under the billing
// customer, and the balance at the end. Neither the product text nor the
// reading order changes them. A failed query counts as 0.
売上一覧Header CalcHeader(db::Database &data, const core::Settings &settings, const 売上一覧条件 &conditions);

// The ledger sheets and their lines per sheet.
enum class LedgerSheet { LG401, LG402 };
int linesPerSheet(LedgerSheet sheet);

struct 元帳印刷結果
{
    int 行数 = 0;       // rows written that carry a 行番号 (LG-402's line count)
    int ページ数 = 0;   // sheets for those rows
    db::Error error;    // a failed write: the sheet must not print
};

// Empties w売上一覧印刷 and fills it for a sheet print from startLine on:
// a blank row for each line above it (LG-402 numbers them 1, 2, …), then
// every row of w売上一覧 in its order, column by column.
元帳印刷結果 Fill売上一覧印刷(db::Database &work, LedgerSheet sheet, int startLine);

} // namespace invoicing
