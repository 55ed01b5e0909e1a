#pragma once

// The one write of a product's row of 商品マスタ, as the product screen and
// the slip's product panel register it; each decides the code and the name.

#include "platform/db/database.h"

#include <QString>

namespace core {

struct ProductFields
{
    QString 名称;
    QString 商品区分;
    QString 単位;
    db::Value 単価;
    bool 非課税 = false;
    bool クイック = false;
    QString ふりがな;
};

// Stores the fields in the row with the code, adding the row when none has
// it. Runs inside the caller's transaction.
db::Error writeProductRow(db::Database &data, qint32 code, const ProductFields &fields);

} // namespace core
