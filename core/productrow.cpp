/*
 * Writes a product's columns as one insert or update through an editable recordset.
 */
#include "core/productrow.h"

#include "platform/db/recordset.h"

namespace core {

db::Error writeProductRow(db::Database &data, qint32 code, const ProductFields &f)
{
    db::Recordset rs = data.table(QStringLiteral("商品マスタ"), QStringLiteral("code = ?"), {code});
    if (!rs.isValid())
        return rs.error();
    // An empty result means the code is free.
    if (rs.isEmpty())
        rs.addNew();
    else
        rs.edit();
    // A new row needs its code; in an edited row this writes back the value the filter matched.
    rs.setValue(QStringLiteral("code"), db::Value(int(code)));
    rs.setValue(QStringLiteral("名称"), f.名称);
    rs.setValue(QStringLiteral("商品区分"), f.商品区分);
    rs.setValue(QStringLiteral("単位"), f.単位);
    rs.setValue(QStringLiteral("単価"), f.単価);
    rs.setValue(QStringLiteral("非課税"), f.非課税);
    rs.setValue(QStringLiteral("クイック"), f.クイック);
    rs.setValue(QStringLiteral("ふりがな"), f.ふりがな);
    return rs.update();
}

} // namespace core
