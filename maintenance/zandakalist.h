#pragma once

// The balance list: every billing customer whose cached balance
// (顧客マスタ.残高) is not zero, optionally of one customer category, each
// with the running balance of its last ledger line; customers whose last line
// shows no balance are left out. Built in w顧客残高一覧ソート, finished in
// w顧客残高一覧 in the chosen order.

#include "platform/base/currency.h"
#include "platform/db/database.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

namespace maintenance {

struct 残高一覧結果
{
    int 件数 = 0;
    std::optional<base::Currency> 合計;  // none for an empty list
    db::Error error;
};

// Empties both work tables and builds the list. 顧客区分 empty: every
// category. 表示順 "残高順": balance descending, then reading; "５０音順":
// by reading (an empty reading first); any other text keeps the order the
// customers were found in.
残高一覧結果 Read残高一覧(db::Database &data, db::Database &work, const QString &顧客区分, const QString &表示順);

// Empties the finished list.
db::Error Clear残高一覧(db::Database &work);

// The sum of 残高 over w顧客残高一覧; none when it has no rows.
std::optional<base::Currency> Sum残高一覧(db::Database &work);

// The customer categories of the code list (kind 顧客区分) in code order,
// rows without a value passed over.
QStringList Read顧客区分(db::Database &data);

// What the list hands the sales list for one of its rows.
struct 売上一覧引渡し
{
    QString 顧客名;  // empty: the billing name has no customer row of its own
    QDate 日付;
    int 締日 = 0;    // 0: the calendar month
};
// 名称 and 締日 as the row holds them; a closing day outside 1–31 (empty
// included) is handed over as 0.
売上一覧引渡し Get売上一覧引渡し(const QVariant &名称, const QVariant &締日, QDate today);

} // namespace maintenance
