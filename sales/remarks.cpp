/*
 * Looks up the phrase's row, then inserts or updates by that result, stopping at a failed lookup.
 */
#include "sales/remarks.h"

namespace sales {

db::Error Entry売伝備考(db::Database &data, const QString &phrase)
{
    db::Error e;
    // Among duplicates, the lowest rowid alone is counted.
    const db::Value found = data.scalar(QStringLiteral("SELECT rowid FROM 売伝備考 WHERE sname = ? ORDER BY rowid LIMIT 1"),
                                        {phrase}, &e);
    if (e)
        return e;
    if (found.isNull())
        return data.exec(QStringLiteral("INSERT INTO 売伝備考 (sname, cnt) VALUES (?, 1)"), {phrase});
    // A NULL cnt counts as 0 and becomes 1.
    return data.exec(QStringLiteral("UPDATE 売伝備考 SET cnt = COALESCE(cnt, 0) + 1 WHERE rowid = ?"), {found});
}

} // namespace sales
