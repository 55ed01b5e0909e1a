#pragma once

#include "core/settings.h"
#include "platform/db/database.h"

#include <QString>

namespace masters {

// One product as the detail panel holds it. An empty code or 0 is a new product.
struct 商品詳細
{
    db::Value code;
    QString 名称;
    QString ふりがな;
    QString 商品区分;
    QString 単位;
    db::Value 単価;
    bool 非課税 = false;
    bool クイック = false;
};

struct 商品詳細登録結果
{
    enum class Status { Saved, EmptyName, Failed };
    Status status = Status::Failed;
    db::Error error;
    qint32 code = 0;          // the code the product was saved under
    bool unitAdded = false;   // the unit joined the code list
    bool classAdded = false;  // the category joined the code list
};

// Saves the panel as one product: a new product gets the highest code of
// 商品マスタ plus 1 (1 in an empty table); a given code edits that product or
// creates it under that code. A product without a name is not saved. Then
// the unit and the category are registered in the code lists (switches of
// 単位 and 商品区分).
商品詳細登録結果 Entry商品詳細(db::Database &data, const core::Settings &s, const 商品詳細 &d);

struct 商品詳細削除結果
{
    db::Error error;
    bool deleted = false; // a product row was removed
};

// Deletes the product with the code; an empty code or 0 deletes nothing.
商品詳細削除結果 Delete商品詳細(db::Database &data, const db::Value &code);

} // namespace masters
