#include "core/schemaupgrade.h"

#include "core/session.h"

namespace core {

namespace {

const QString kJisya = QStringLiteral("自社情報");

// columns: those of 自社情報, read once for both tests of the stamp's column.
bool isCurrent(db::Database &data, const QList<db::Column> &columns)
{
    bool hasVersion = false;
    for (const db::Column &c : columns)
        if (c.name == QLatin1String("Version"))  // exact case, as the stamp test has always been
            hasVersion = true;
    if (!hasVersion)
        return false;
    const db::Value v = data.scalar(QStringLiteral("SELECT \"Version\" FROM \"自社情報\" ORDER BY rowid LIMIT 1"));
    return !v.isNull() && v.toString() == QLatin1String(kVersion);
}

// Adds what is missing; true when nothing of the catalogue is missing afterwards.
bool upgrade(db::Database &data, db::Database &work)
{
    bool complete = true;
    // The marks are scratch of this run: one transaction instead of a disk
    // sync per marked column.
    db::Transaction marks(work);
    if (work.exec(QStringLiteral("DELETE FROM \"更新テーブル名\"")))
        return false;
    if (work.exec(QStringLiteral("INSERT INTO \"更新テーブル名\" SELECT DISTINCT \"テーブル名\" FROM \"テーブル更新情報\"")))
        return false;
    db::Recordset tables = work.query(QStringLiteral("SELECT \"テーブル名\" FROM \"更新テーブル名\" ORDER BY rowid"));
    if (!tables.isValid())
        return false;
    for (tables.moveFirst(); !tables.eof(); tables.moveNext()) {
        const QString table = tables.value(0).toString();
        if (work.exec(QStringLiteral("UPDATE \"テーブル更新情報\" SET \"存在\" = 0")))
            complete = false;
        if (!data.hasTable(table)) {
            complete = false;  // tables are never created here
            continue;
        }
        for (const db::Column &c : data.columns(table)) {
            // Names compare without regard to Latin letter case, as the catalogue's columns do.
            if (work.exec(QStringLiteral("UPDATE \"テーブル更新情報\" SET \"存在\" = 1 WHERE \"テーブル名\" = ? AND \"フィールド名\" = ?"),
                          {table, c.name}))
                complete = false;
        }
        db::Recordset missing = work.query(
            QStringLiteral("SELECT \"フィールド名\", \"型\", \"長さ\" FROM \"テーブル更新情報\" "
                           "WHERE \"テーブル名\" = ? AND \"存在\" = 0 ORDER BY rowid"),
            {table});
        if (!missing.isValid()) {
            complete = false;
            continue;
        }
        for (missing.moveFirst(); !missing.eof(); missing.moveNext()) {
            const QString name = missing.value(0).toString();
            // A catalogue that names a column twice adds it once.
            bool present = false;
            for (const db::Column &c : data.columns(table))
                present = present || c.name.compare(name, Qt::CaseInsensitive) == 0;
            if (present)
                continue;
            if (data.addColumn(table, name, missing.value(1).toInt(), missing.value(2).toInt()))
                complete = false;
        }
    }
    if (marks.commit())
        complete = false;
    return complete;
}

// Indexes the lookups search by that a file made before them lacks. Built
// once, on the first start that finds one missing; a file that cannot take
// it (read-only, full disk) still works, only its searches scan the table.
void addSearchIndexes(db::Database &data)
{
    struct Index { const char16_t *name, *table, *column; };
    static const Index kIndexes[] = {{u"商品マスタ_ふりがな", u"商品マスタ", u"ふりがな"}};
    for (const Index &i : kIndexes) {
        const QString name = QString::fromUtf16(i.name), table = QString::fromUtf16(i.table);
        if (!data.scalar(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'index' AND name = ?"), {name}).isNull()
            || !data.hasTable(table))
            continue;
        data.exec(QStringLiteral("CREATE INDEX %1 ON %2 (%3)")
                      .arg(db::Database::quoteName(name), db::Database::quoteName(table),
                           db::Database::quoteName(QString::fromUtf16(i.column))));
    }
}

} // namespace

bool CreateNewTable(db::Database &data, db::Database &work)
{
    addSearchIndexes(data);
    QList<db::Column> columns = data.columns(kJisya);
    if (!isCurrent(data, columns)) {
        if (!upgrade(data, work))
            return false;
        columns = data.columns(kJisya);  // the upgrade may have added the stamp's column
    }
    // The stamp needs its column; without it the comparison runs again next time.
    bool hasVersion = false;
    for (const db::Column &c : columns)
        hasVersion = hasVersion || c.name.compare(QLatin1String("Version"), Qt::CaseInsensitive) == 0;
    if (!hasVersion)
        return false;
    const db::Value first = data.scalar(QStringLiteral("SELECT min(rowid) FROM \"自社情報\""));
    db::Error e = first.isNull()
        ? data.exec(QStringLiteral("INSERT INTO \"自社情報\" (\"Version\") VALUES (?)"), {QString::fromLatin1(kVersion)})
        : data.exec(QStringLiteral("UPDATE \"自社情報\" SET \"Version\" = ? WHERE rowid = ?"), {QString::fromLatin1(kVersion), first});
    return !e.isError();
}

} // namespace core
