#pragma once

// The one write of a 商品マスタ row from a product panel (the masters'
// product detail and the slip's product panel).

#include "platform/db/database.h"

#include <QString>

namespace core {

struct 商品行
{
    QString 名称;
    QString 商品区分;
    QString 単位;
    QString ふりがな;
    db::Value 単価;
    bool 非課税 = false;
    bool クイック = false;
};

// The row under code is changed, or added when no row has it; inside the
// caller's transaction.
db::Error Write商品行(db::Database &data, qint64 code, const 商品行 &row);

} // namespace core
