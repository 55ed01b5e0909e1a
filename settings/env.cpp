/*
 * Keeps the data file's location in one row of 管理: a read of the first row, a test of a path, and
 * a writer that applies the test before it opens its transaction.
 */
#include "settings/env.h"

#include "core/startup.h"

namespace settings {

QString ReadEnvDataPath(db::Database &work)
{
    return work.scalar(QStringLiteral("SELECT \"DataPath\" FROM \"管理\" ORDER BY rowid LIMIT 1")).toString();
}

bool Chkデータパス(const QString &dataPath)
{
    return dataPath.isEmpty() || core::isDataFile(dataPath);
}

db::Error EntryEnv(db::Database &work, const QString &dataPath, const QString &yubinPath)
{
    if (!Chkデータパス(dataPath))
        return db::Error(db::Error::Kind::Open, QStringLiteral("%1 はデータファイルではありません").arg(dataPath));
    auto orNull = [](const QString &t) { return t.isEmpty() ? db::Value() : db::Value(t); };
    db::Transaction t(work);
    if (t.error())
        return t.error();
    // Clears all rows, not just the first, so the row inserted next is the one ReadEnvDataPath
    // finds with LIMIT 1.
    if (db::Error e = work.exec(QStringLiteral("DELETE FROM \"管理\"")))
        return e;
    if (db::Error e = work.exec(QStringLiteral("INSERT INTO \"管理\" (\"DataPath\", \"YubinPath\") VALUES (?, ?)"),
                                {orNull(dataPath), orNull(yubinPath)}))
        return e;
    return t.commit();
}

} // namespace settings
