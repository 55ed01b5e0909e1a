/*
 * Resolves a postal code to an address with one query on a dictionary file, and formats codes for
 * display from the text alone.
 */
#include "core/postal.h"

#include "platform/db/database.h"

#include <QFileInfo>

namespace core {

QString Seek住所with郵便番号(const QString &yubinDBPath, const QString &postalCode)
{
    if (yubinDBPath.isEmpty() || !QFileInfo(yubinDBPath).isFile())
        return {};
    db::Database dict = db::Database::open(yubinDBPath);
    if (!dict.isOpen())
        return {};
    db::Recordset rs = dict.query(
        QStringLiteral("SELECT \"県漢字\", \"市町村漢字\", \"町名漢字\" FROM \"郵便番号\" WHERE \"番号\" = ? ORDER BY rowid LIMIT 1"),
        {postalCode});
    QString address;
    // A failed query and an unknown code both pass this by with the address still empty, so the
    // dictionary is closed on every path from here.
    if (rs.isValid() && !rs.isEmpty()) {
        rs.moveFirst();
        address = rs.value(0).toString() + rs.value(1).toString() + rs.value(2).toString();
    }
    dict.close();
    return address;
}

QString Fmt郵便番号(const QString &postalCode)
{
    if (postalCode.contains(u'-') || postalCode.size() != 7)
        return postalCode;
    return postalCode.left(3) + u'-' + postalCode.right(4);
}

} // namespace core
