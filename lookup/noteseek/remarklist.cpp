/*
 * Rebuilds the work table of remark phrases from the data file and reads it back; clear before
 * copying, or the phrases pile up.
 */
#include "lookup/noteseek/remarklist.h"

namespace lookup::noteseek {

db::Error clearRemarkList(db::Database &work)
{
    db::UnsyncedWrites scratch(work);  // rebuilt on every read
    return work.exec(QStringLiteral("DELETE FROM \"w売伝備考参照\""));
}

db::Error copyRemarks(db::Database &work, const QString &dataPath)
{
    db::UnsyncedWrites scratch(work);  // rebuilt on every read
    if (db::Error e = work.attach(dataPath, QStringLiteral("src")))
        return e;
    // SELECT * pairs columns by position, so both tables need the same column layout.
    db::Error e = work.exec(QStringLiteral("INSERT INTO \"w売伝備考参照\" SELECT * FROM src.\"売伝備考\" ORDER BY \"cnt\" DESC"));
    // Detached after a failed insert too, freeing the name src.
    work.detach(QStringLiteral("src"));
    return e;
}

QList<Remark> readRemarkList(db::Database &work)
{
    QList<Remark> out;
    db::Recordset rs = work.query(QStringLiteral("SELECT \"sname\", \"cnt\" FROM \"w売伝備考参照\" ORDER BY rowid"));
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        out.append({rs.value(0), rs.value(1)});
    return out;
}

} // namespace lookup::noteseek
