/*
 * Refills the work file's memo table from an attached data file, then reads it back as a list.
 * Insertion order carries the code order from ReadMemo to readMemoList, which sorts by rowid
 * alone.
 */
#include "lookup/jotseek/memolist.h"

namespace lookup::jotseek {

db::Error ReadMemo(db::Database &work, const QString &dataPath)
{
    db::UnsyncedWrites scratch(work);  // rebuilt on every read
    db::Error first = work.exec(QStringLiteral("DELETE FROM \"wメモ参照\""));
    db::Error e = work.attach(dataPath, QStringLiteral("src"));
    // A failed copy still reaches the detach; only a failed attach skips it.
    if (!e) {
        e = work.exec(QStringLiteral("INSERT INTO \"wメモ参照\" (\"sname\") SELECT \"sname\" FROM src.\"コードマスタ\" "
                                     "WHERE \"kcode\" = ? AND \"sname\" IS NOT NULL ORDER BY \"code\""),
                      {QStringLiteral("メモ")});
        work.detach(QStringLiteral("src"));
    }
    // The DELETE ran first, so its error outranks one from the attach or copy.
    return first ? first : e;
}

QStringList readMemoList(db::Database &work)
{
    QStringList out;
    db::Recordset rs = work.query(QStringLiteral("SELECT \"sname\" FROM \"wメモ参照\" ORDER BY rowid"));
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        out << rs.value(0).toString();
    return out;
}

} // namespace lookup::jotseek
