#pragma once

#include "platform/db/database.h"

#include <QDateTime>
#include <QString>
#include <optional>

namespace core {

// 残高 as stored in the billing customer's last 顧客元帳 row in the order
// the balance walks use (日付, 伝票番号, 伝票区分, 行番号) among the rows
// dated before `before` (to the second), or among all its rows without a
// moment: the balance a walk from that moment starts from, or the one the
// customer ends with. Null when there is no such row, and when the read
// fails, which error reports.
db::Value storedBalanceBefore(db::Database &data, const QString &billingName, const std::optional<QDateTime> &before,
                              db::Error *error = nullptr);

// The balance of a billing customer just before a moment: 残高 of its last
// 顧客元帳 row dated earlier than the moment (to the second), the last in
// the order the balance walks use (日付, 伝票番号, 伝票区分, 行番号). 0 when
// there is no such row or its 残高 is empty; 0 too when the read fails,
// which error reports for the callers that must not go on from it. Whole yen.
qint64 Get前回残高(db::Database &data, const QString &billingName, const QDateTime &moment,
                  db::Error *error = nullptr);

// The one balance walk of the program: recomputes 残高 of every ledger row
// of the billing customer dated at or after start (to the second), in ledger
// order, from the balance before start, and stores the final balance in
// 顧客マスタ.残高 (adding a customer row holding only 名称 and 残高 when
// the name has none). With no row from start on, the balance before start
// is stored. Names compare as the data file does (Latin case ignored), so
// the walk takes every row its customer's balance is made of. Balances are
// 64-bit whole yen and never wrap. An empty name or an invalid start does
// nothing. Runs inside the caller's transaction; the first failed step ends
// it and is returned.
// What the walk does with the final balance when the name has no customer
// row: the sales side adds one; the payment slip, whose customers come from
// the master, stores it only in a row that exists.
enum class MissingCustomer { Add, Leave };
// What a row of a kind outside the line-kind table does: the sales side
// hands on the 残高 it holds; the maintenance recalculation, which repairs
// balances, carries the running balance through it and stores it there.
enum class UnknownKind { HandOnStored, Carry };
db::Error Calc残高(db::Database &data, const QString &billingName, const QDateTime &start,
                  MissingCustomer missing = MissingCustomer::Add, UnknownKind unknown = UnknownKind::HandOnStored);
// The same walk after a save that changed rows dated from start to
// changedUntil only (to the second): those are walked, and every later row,
// whose balance the last walk left right, moves by the same amount, the one
// by which the first of them moves, in one rewrite. Where the later rows
// are not all of that kind (a row whose kind hands its stored balance on, a
// balance stored other than as whole yen) they are walked too. The balances
// it leaves are those of the walk above.
db::Error Calc残高(db::Database &data, const QString &billingName, const QDateTime &start, const QDateTime &changedUntil,
                  MissingCustomer missing = MissingCustomer::Add, UnknownKind unknown = UnknownKind::HandOnStored);

// The walk of one billing customer from start in a transaction of its own,
// as the repairs run it (no customer row added, an unknown kind carried):
// an interrupted run leaves the customer as it was. An empty name or an
// invalid start does nothing.
db::Error Calc残高_売掛期首(db::Database &data, const QString &billingName, const QDateTime &start);

} // namespace core
