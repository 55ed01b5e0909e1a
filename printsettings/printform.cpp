/*
 * Reads and writes a single settings row of the 印刷フォーム table, picked by its 型番. The read hands
 * back the whole row as a hash by column name, and the write upserts just the columns it is given.
 * Identifiers are quoted into the SQL, while the key and the values are bound as parameters.
 */
#include "printsettings/printform.h"

#include <QStringList>

namespace printsettings {

namespace {
const QString kTable = QStringLiteral("印刷フォーム");
const QString kKey = QStringLiteral("型番");
} // namespace

std::optional<PrintFormRow> fetchPrintForm(db::Database &data, const QString &key, db::Error *error)
{
    // Cleared up front, so that an empty result with no error means the key has no row.
    if (error)
        *error = {};
    db::Recordset rs = data.query(QStringLiteral("SELECT * FROM %1 WHERE %2 = ? ORDER BY rowid LIMIT 1")
                                      .arg(db::Database::quoteName(kTable), db::Database::quoteName(kKey)),
                                  {key});
    if (!rs.isValid()) {
        if (error)
            *error = rs.error().isError() ? rs.error()
                                          : db::Error(db::Error::Kind::Statement, QStringLiteral("印刷フォーム"));
        return std::nullopt;
    }
    if (rs.isEmpty())
        return std::nullopt;
    rs.moveFirst();
    PrintFormRow row;
    for (const QString &f : rs.fieldNames())
        row.insert(f, rs.value(f));
    return row;
}

db::Error writePrintForm(db::Database &data, const QString &key,
                         const QList<std::pair<QString, db::Value>> &columns)
{
    QStringList names{db::Database::quoteName(kKey)};
    QStringList marks{QStringLiteral("?")};
    // The key assigns itself, so the SET list has an entry even when no columns are given.
    QStringList sets{QStringLiteral("%1 = excluded.%1").arg(db::Database::quoteName(kKey))};
    // The key's parameter comes first and each value follows in step with its name and mark, since
    // binding goes by position.
    db::Params params{key};
    for (const auto &[column, value] : columns) {
        const QString q = db::Database::quoteName(column);
        names << q;
        marks << QStringLiteral("?");
        sets << QStringLiteral("%1 = excluded.%1").arg(q);
        params << value;
    }
    // 型番 is unique, so one upsert edits the row or adds it.
    return data.exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3) ON CONFLICT(%4) DO UPDATE SET %5")
                         .arg(db::Database::quoteName(kTable), names.join(QStringLiteral(", ")),
                              marks.join(QStringLiteral(", ")), db::Database::quoteName(kKey),
                              sets.join(QStringLiteral(", "))),
                     params);
}

} // namespace printsettings
