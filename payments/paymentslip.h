#pragma once

// The payment slip: all payments and payment discounts of one day.
//
// Rows of a day in 顧客元帳 (line kinds 21 payment, 23 payment discount):
// slip number 9999999, the day at 23:59:59 (the day key), 請求先名 and 顧客名
// both the customer named on the slip, 行番号 0, 1, 2 … in the order written,
// 商品名 the kind of money, 入金額 the amount. The day's rows are one set:
// the read, the save's replacement and the deletion all take the rows of
// kinds 21 and 23 at the day key, whatever their slip number, so what is
// shown is exactly what is replaced.
//
// The screen's rows live in the work table w入金伝票 (its 行番号 is the rowid
// and is never handed out twice); w入金伝票控 is the copy taken when the day
// was read, w入金伝票バック the recovery copy taken before a save.
//
// Saving (Entry入金伝票):
// 1. The grid is checked (ChkGrid入金): no rows, or a row with an amount
//    whose customer is neither its own nor that of a row above it with an
//    amount, refuses the save before anything is written.
// 2. The grid is copied into w入金伝票バック and the watch record is set
//    (kind 入金伝票, 3 stages, the day); both stay outside the transaction.
// 3. One transaction on the data file; gWatch工程 is the stage entered:
//      (before 1) the kinds of money typed are registered when g入金金種登録
//        is on;
//      1 the day's rows are deleted and the grid's rows with an amount are
//        written;
//      2 the running balances are recomputed from the day key (Calc残高) for
//        every customer the day had or has: the rows deleted, the rows as
//        read (w入金伝票控) and the rows written;
//      3 nothing more: the save is complete.
// 4. Stage 3 reached and committed: the recovery copy is emptied and
//    gWatch正常終了 set. Otherwise: rollback, the copy stays, and the caller
//    closes the screen and shows the watch center.
//
// Deleting (Delete入金伝票) takes the customers of the day's rows, deletes
// the rows and recomputes those customers, in one transaction.

#include "core/settings.h"
#include "core/state.h"
#include "platform/base/currency.h"
#include "platform/db/database.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>

namespace payments {

inline constexpr qint32 k入金伝票番号 = 9999999;
inline constexpr int k入金伝票工程数 = 3;

// The moment of a day's payments: the day at 23:59:59.
QDateTime dayKey(const QDate &day);

// The drop-down tables: w入金名称 the quick customers (クイック "する") by
// reading, w入金金種 the registered kinds of money (入金金種) in code order.
db::Error AddCmdin入金伝票(db::Database &data, db::Database &work);

// Replaces w入金伝票 by the day's payment rows in 行番号 order (customer from
// 請求先名, kind of money from 商品名, 値引き for kind 23), then copies it into
// w入金伝票控. A failed read leaves the rows read so far.
db::Error Read入金伝票(db::Database &data, db::Database &work, const QDate &day);

// The sum of 入金額 over w入金伝票 (none when no row has an amount) and the
// number of rows with an amount.
struct SlipTotals
{
    std::optional<base::Currency> 合計;
    int 件数 = 0;
};
SlipTotals Calc入金伝票(db::Database &work);

// What refuses a save or a deletion.
struct GridCheck
{
    enum class Missing { None, Rows, Customer };
    Missing missing = Missing::None;
    int row = -1;  // Customer: the row (0-based, table order) without one
    bool ok() const { return missing == Missing::None; }
};
// No rows; the first row without a customer; or a row with an amount that
// would be written without a customer (none of its own and none on a row
// above it that has an amount).
GridCheck ChkGrid入金(db::Database &work);
// The subject of the caution for a row without a customer: "１行目の顧客が".
QString missingCustomerSubject(int row);

// True when 顧客マスタ has a customer of that name.
bool Seek顧客in入金伝票(db::Database &data, const QString &name);

// The recovery copy: w入金伝票バック replaced by the rows of w入金伝票 in
// 行番号 order, and back. Best effort: a failing step is passed over.
void BackUp入金伝票明細(db::Database &work);
void Restore入金伝票明細(db::Database &work);

struct PaymentSaveContext
{
    db::Database &data;
    db::Database &work;
    const core::Settings &settings;
    core::WatchRecord &watch;
};

enum class SaveOutcome { Saved, Refused, Failed };

// Saves the slip of w入金伝票 as the payments of day. Refused: the check
// failed (nothing written, the record untouched). Failed: nothing of the
// save is in the data file; gWatch工程 tells the stage it was in.
SaveOutcome Entry入金伝票(PaymentSaveContext &ctx, const QDate &day);

// Deletes the day's payment rows and recomputes the balances of their
// customers, whole or not at all.
db::Error Delete入金伝票(db::Database &data, const QDate &day);

} // namespace payments
