#pragma once

// The sales rankings of a period. Customers (KokyakuJuni) rank by the sum
// of their slips' totals before tax (顧客元帳ヘッダ.税抜計), told apart by the
// name on the slip header and filtered by the class saved on it; products
// (SyohinJuni) rank by the sum of their sales lines' amounts or quantities
// (顧客元帳, kind 1, amounts other than 0), told apart by the product name
// on the line and filtered by the category saved on it.
//
// Each read fills a sort table with one row per name (w…ソート), then the
// ranking table with the first `上限` rows in rank order, numbered 1, 2, …
// without shared ranks; equal sums follow the name's reading. 構成比 is the
// share of the total over every name, shown or not.

#include "aggregates/salestotals.h"
#include "platform/base/currency.h"
#include "platform/db/database.h"

#include <QDate>
#include <QString>

namespace aggregates {

struct 順位条件
{
    QDate 開始, 終了;      // whole days, both included
    QString 区分;          // 顧客区分 or 商品区分; empty: every one
    int 上限 = 999999;     // rows of the ranking
    QString 表示順序;      // products only: "数量" ranks by quantity, else by amount
};

struct 順位結果
{
    base::Currency 合計;
    int 件数 = 0;          // names found (rows of the sort table)
    int 行数 = 0;          // rows of the ranking
    db::Error error;       // a work table could not be written
};

// w顧客別売上順位ソート and w顧客別売上順位.
順位結果 Read売上順位表(db::Database &data, db::Database &work, const 順位条件 &conditions,
                        core::Progress &progress, const ProgressShown &shown = {});

// w商品別売上順位ソート and w商品別売上順位.
順位結果 Read商品売上順位(db::Database &data, db::Database &work, const 順位条件 &conditions);

} // namespace aggregates
