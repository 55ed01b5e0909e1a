#pragma once

// The payment list: the ledger's payments of a period (payment-slip rows of
// kinds 21 and 23, payments taken on sales slips, kind 7), for one billing
// customer or all, copied into the work table w入金一覧 in the chosen order,
// at most k入金一覧上限 rows.

#include "core/settings.h"
#include "platform/base/currency.h"
#include "platform/db/database.h"

#include <QDate>
#include <QString>

#include <optional>

namespace payments {

inline constexpr int k入金一覧上限 = 1000;

struct 入金一覧条件
{
    QString 顧客名;          // empty: every customer
    QDate 開始;              // null: no lower bound
    QDate 終了;              // null: no upper bound
    QString 表示順;          // "日付順", "顧客順"; any other text: the engine's order
};

struct 入金一覧結果
{
    int 件数 = 0;
    bool 上限 = false;       // more rows matched than were listed
    std::optional<base::Currency> 合計;  // of the listed amounts; none for an empty list
    db::Error error;
};

// Empties w入金一覧 and fills it from the ledger. 日付 and 表示日付 are date
// texts "yyyy/mm/dd" (表示日付 only where the date and time differ from the
// row before), 名称 the billing customer, 金種 the ledger's 商品名, 入金額
// left empty for 0 when g単価数量ゼロ表示 is on, 伝票区分 "売上伝票" for kind 7
// and "入金伝票" for the others, 残高 the row's balance. "顧客順" orders by
// the customers' reading (顧客マスタ.ふりがな), then date and line number.
入金一覧結果 Read入金一覧(db::Database &data, db::Database &work, const core::Settings &settings,
                          const 入金一覧条件 &conditions);

// The sum of 入金額 over w入金一覧; none when it holds no amount.
std::optional<base::Currency> Sum入金一覧(db::Database &work);

} // namespace payments
