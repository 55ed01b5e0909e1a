#pragma once

// The slip screen's product panel: one product of 商品マスタ added, changed
// or deleted from inside the slip. Each gives the failed database step, so
// that the screen never reports a write that did not happen.

#include "platform/db/database.h"

#include <QString>

namespace sales {

// The panel's fields. An empty code or 0 is a product not yet in 商品マスタ.
struct 商品詳細
{
    db::Value code;
    QString 名称;
    QString 商品区分;
    QString 単位;
    db::Value 単価;
    bool 非課税 = false;
    bool クイック = false;
    QString ふりがな;
};

struct 商品詳細登録結果
{
    enum class Status { Saved, EmptyName, Failed };
    Status status = Status::Failed;
    db::Error error;
    qint32 code = 0;  // the code the product is stored under
};

// Stores the product under its code (a row is added when none has it), or
// a new product under the highest code + 1 (1 in an empty table). The name
// is stored without the blanks around it, the indentation the grid puts
// before names, so that lookups by name find it; a name of blanks only is
// refused. Nothing is written when no 32-bit code is left.
商品詳細登録結果 Entry商品詳細(db::Database &data, const 商品詳細 &d);

struct 商品詳細削除結果
{
    db::Error error;
    bool deleted = false;  // a row of 商品マスタ went
};

// Deletes the product with the code; an empty code or 0 deletes nothing.
商品詳細削除結果 Delete商品詳細(db::Database &data, const db::Value &code);

} // namespace sales
