#pragma once

// What a slip save registers besides its ledger rows, inside the save's
// transaction: the slip's customer and its typed products in the masters
// (each under its company switch), the product sales history of the
// customer and the use count of the slip's remark phrase. Each gives the
// first failed database step, for the save to fail its stage on.

#include "core/settings.h"
#include "platform/db/database.h"
#include "sales/slip.h"

namespace sales {

// 顧客登録 on: the customer named on the slip gets the header's values
// (added when no customer has that name; its code and balance stay).
db::Error AutoEntry顧客マスタ(db::Database &data, const core::Settings &s, const 売上伝票 &slip);

// One column a document's save writes into its customer; newOnly: only a
// customer added by the save takes it, a known one keeps its own.
struct 顧客Column
{
    QString name;
    db::Value value;
    bool newOnly = false;
};
// The customer of that name gets the columns (the first of that name when
// there are several); added when there is none, its code given by the table.
db::Error Register顧客(db::Database &data, const QString &名称, const QList<顧客Column> &columns);

// The lines a product registration reads and what it gives a product.
struct 商品登録Lines
{
    QString table = QStringLiteral("w売伝明細");
    bool writes商品区分 = true;  // a product takes the line's class as well
};
// 商品登録 on: every line with a product name that is neither a memo nor
// taken from the history (an empty flag counts as No), and with a price or
// a quantity, registers its product by name (blanks at both ends dropped):
// a known product takes the line's unit, class and price where the line
// has one; a new one gets the highest code + 1, which is written back into
// the line's 商品コード.
db::Error AutoEntry商品(db::Database &data, db::Database &work, const core::Settings &s,
                       const 商品登録Lines &lines = {});


// One saved line of the slip, as the history needs it.
struct 売上実績Line
{
    db::Value 商品コード;
    db::Value 商品名;
    db::Value 商品区分;
    db::Value 単位;
    db::Value 単価;
};

// Counts the line's product for the customer in 商品売上実績 and keeps the
// line's name, class, unit and price there. A line without a product code
// (empty or 0) counts nothing.
db::Error Entry売上実績(db::Database &data, const QString &顧客名, const 売上実績Line &line);

// Raises the use count of the remark when it is a stored phrase; never adds one.
db::Error CountUp売伝備考(db::Database &data, const QString &備考);

} // namespace sales
