/*
 * Lists the customer names of the data file in reading order, and overwrites the work file's hint
 * rows with those of the data file.
 */
#include "maintenance/hosyuframe.h"

#include <QList>

namespace maintenance {

QStringList AddCmd顧客名(db::Database &data)
{
    QStringList names;
    const db::Error e = data.forEach(
        QStringLiteral("SELECT \"名称\" FROM \"顧客マスタ\" WHERE \"名称\" IS NOT NULL ORDER BY japanese_key(\"ふりがな\"), rowid"), {},
        [&](const QList<db::Value> &r) {
            names << r[0].toString();
            return true;
        });
    // Names gathered before a read breaks off are dropped, so a caller does not get a partial
    // list.
    return e ? QStringList() : names;
}

db::Error RestoreHints(db::Database &data, db::Database &work)
{
    QList<QList<db::Value>> rows;
    if (db::Error e = data.forEach(QStringLiteral("SELECT \"FormName\", \"CtlName\", \"FormTitle\", \"Contents\" FROM \"RuHint\" ORDER BY rowid"),
                                   {}, [&](const QList<db::Value> &r) {
                                       rows.append(r);
                                       return true;
                                   }))
        return e;
    // The rows are all in memory before this transaction opens, so a failed read returns without
    // touching the work file. A source without rows leaves the hints empty.
    db::Transaction t(work);
    if (t.error())
        return t.error();
    if (db::Error e = work.exec(QStringLiteral("DELETE FROM \"RuHint\"")))
        return e;
    for (const QList<db::Value> &r : rows)
        if (db::Error e = work.exec(
                QStringLiteral("INSERT INTO \"RuHint\" (\"FormName\", \"CtlName\", \"FormTitle\", \"Contents\") VALUES (?, ?, ?, ?)"), r))
            return e;
    return t.commit();
}

} // namespace maintenance
