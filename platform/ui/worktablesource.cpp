/*
 * Serves a grid from one database table, addressing rows by rowid and fields by their position in
 * m_fields. The constructor reads the column names once, so columns added to the table later are
 * not seen. Ids from rowids() go to fetch(), which returns values in the order asked; update() and
 * append() take the same field positions as keys. A write that runs stores its outcome in m_error,
 * so success replaces an earlier error, while the reads set it on failure only.
 */
#include "platform/ui/worktablesource.h"

#include <QHash>

namespace ui {

using db::Database;
using db::Value;

QVariant variantFromValue(const Value &v)
{
    return v.toVariant();
}

Value valueFromVariant(const QVariant &v)
{
    return Value::fromVariant(v);
}

WorkTableSource::WorkTableSource(Database database, const QString &table)
    : m_db(std::move(database)), m_table(table)
{
    // Names come from m_db because the database argument has already been moved from.
    QStringList quoted;
    for (const db::Column &c : m_db.columns(table)) {
        m_fields << c.name;
        quoted << Database::quoteName(c.name);
    }
    m_selectList = quoted.join(QStringLiteral(", "));
}

QVector<qint64> WorkTableSource::rowids()
{
    QVector<qint64> ids;
    db::Recordset rs = m_db.query(QStringLiteral("SELECT rowid FROM %1 ORDER BY rowid").arg(Database::quoteName(m_table)));
    if (!rs.isValid()) {
        m_error = rs.error();
        return ids;
    }
    ids.reserve(rs.recordCount());
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        ids.append(rs.value(0).toLongLong());
    return ids;
}

QVector<QVector<QVariant>> WorkTableSource::fetch(const QVector<qint64> &ids)
{
    QVector<QVector<QVariant>> out(ids.size());
    if (ids.isEmpty() || m_fields.isEmpty())
        return out;
    // The two extremes bound one range query: ids {7, 3, 9} read rowids 3 to 9. An empty list must
    // have returned above, as its end iterators cannot be dereferenced.
    const auto [lo, hi] = std::minmax_element(ids.begin(), ids.end());
    db::Recordset rs = m_db.query(
        QStringLiteral("SELECT rowid AS __rowid, %1 FROM %2 WHERE rowid BETWEEN ? AND ? ORDER BY rowid")
            .arg(m_selectList, Database::quoteName(m_table)),
        {Value(*lo), Value(*hi)});
    if (!rs.isValid()) {
        m_error = rs.error();
        return out;
    }
    // Maps a rowid back to its place in ids, so rows inside the range that were not asked for are
    // skipped. An id without a row keeps an empty list in out; of duplicate ids only the last
    // place is filled.
    QHash<qint64, int> at;
    for (int i = 0; i < ids.size(); ++i)
        at.insert(ids[i], i);
    const int n = int(m_fields.size());
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        auto it = at.find(rs.rowId());
        if (it == at.end())
            continue;
        QVector<QVariant> row(n);
        for (int f = 0; f < n; ++f)
            row[f] = variantFromValue(rs.value(f));
        out[it.value()] = std::move(row);
    }
    return out;
}

bool WorkTableSource::update(qint64 rowid, const QHash<int, QVariant> &values)
{
    if (values.isEmpty())
        return true;
    QStringList sets;
    db::Params params;
    // The hash has no fixed order, so each name and its value are added in the same pass to keep
    // marks and parameters paired; the rowid goes last, for the WHERE.
    for (auto it = values.begin(); it != values.end(); ++it) {
        if (it.key() < 0 || it.key() >= m_fields.size())
            return false;
        sets << Database::quoteName(m_fields[it.key()]) + QStringLiteral(" = ?");
        params << valueFromVariant(it.value());
    }
    params << Value(rowid);
    m_error = m_db.exec(QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?")
                            .arg(Database::quoteName(m_table), sets.join(QStringLiteral(", "))),
                        params);
    // A rowid that matches no row is no SQL error, so the change count is needed to report it as
    // false.
    return !m_error && m_db.changes() == 1;
}

bool WorkTableSource::remove(qint64 rowid)
{
    m_error = m_db.exec(QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(Database::quoteName(m_table)),
                        {Value(rowid)});
    return !m_error && m_db.changes() == 1;
}

std::optional<qint64> WorkTableSource::append(const QHash<int, QVariant> &values)
{
    QStringList names, marks;
    db::Params params;
    for (auto it = values.begin(); it != values.end(); ++it) {
        if (it.key() < 0 || it.key() >= m_fields.size())
            return std::nullopt;
        names << Database::quoteName(m_fields[it.key()]);
        marks << QStringLiteral("?");
        params << valueFromVariant(it.value());
    }
    // An empty column list is not valid in SQLite's INSERT, hence the separate form for a row of
    // defaults.
    if (names.isEmpty())
        m_error = m_db.exec(QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(Database::quoteName(m_table)));
    else
        m_error = m_db.exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                .arg(Database::quoteName(m_table), names.join(QStringLiteral(", ")),
                                     marks.join(QStringLiteral(", "))),
                            params);
    if (m_error)
        return std::nullopt;
    return m_db.lastInsertRowId();
}

} // namespace ui
