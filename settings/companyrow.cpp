/*
 * Opens the row of 自社情報 for writing and stores it; callers set their columns between the two
 * calls.
 */
#include "settings/companyrow.h"

namespace settings {

db::Recordset edit自社情報(db::Database &data)
{
    db::Recordset rs = data.table(QStringLiteral("自社情報"));
    if (!rs.isValid())
        return rs;
    if (rs.isEmpty()) {
        rs.addNew();
    } else {
        rs.moveFirst();
        rs.edit();
    }
    return rs;
}

db::Error update自社情報(db::Recordset &rs)
{
    db::Error e = rs.update();
    // Drops the pending edit; e still holds the update's error.
    if (e)
        rs.cancelUpdate();
    return e;
}

} // namespace settings
