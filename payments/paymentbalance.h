#pragma once

// The payment slip's balance recomputation: from the balance just before a
// day's payments, forward over every later row of each customer concerned,
// through the program's one balance walk (core::Calc残高). The cached
// balance 顧客マスタ.残高 follows in the customer's own row; a name without
// one gets none.

#include "platform/db/database.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace payments {

// The balance of the customer just before the day key: 残高 of its last
// ledger row dated earlier, in the order 日付, 伝票番号, 伝票区分, 行番号; 0
// when there is none.
qint64 Get顧客残高(db::Database &data, const QString &customer, const QDateTime &dayKey,
                  db::Error *error = nullptr);

// The customers of w入金伝票 as the save writes them: a row with an amount
// and a name makes it the current customer; every row with an amount counts
// the current customer. Each name once (Latin case ignored), in table order.
QStringList customersOf(db::Database &work, db::Error *error = nullptr);

// Recomputes the balances of the customers from the day key on; each name
// once. An empty day key does nothing. The first failed step ends it.
db::Error Calc残高(db::Database &data, const QStringList &customers, const QDateTime &dayKey);

// The distinct names of a list, Latin case ignored, first spelling kept.
QStringList distinctNames(const QStringList &names);

} // namespace payments
