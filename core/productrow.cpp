#include "core/productrow.h"

namespace core {

db::Error Write商品行(db::Database &data, qint64 code, const 商品行 &row)
{
    db::Recordset rs = data.table(QStringLiteral("商品マスタ"), QStringLiteral("code = ?"), {code});
    if (!rs.isValid())
        return rs.error();
    if (rs.isEmpty())
        rs.addNew();
    else
        rs.edit();
    rs.setValue(QStringLiteral("code"), db::Value(int(code)));
    rs.setValue(QStringLiteral("名称"), row.名称);
    rs.setValue(QStringLiteral("商品区分"), row.商品区分);
    rs.setValue(QStringLiteral("単位"), row.単位);
    rs.setValue(QStringLiteral("単価"), row.単価);
    rs.setValue(QStringLiteral("非課税"), row.非課税);
    rs.setValue(QStringLiteral("クイック"), row.クイック);
    rs.setValue(QStringLiteral("ふりがな"), row.ふりがな);
    return rs.update();
}

} // namespace core
