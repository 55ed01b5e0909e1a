#include "platform/db/recordset.h"
#include "platform/db/sqlfunctions.h"

namespace db {

int Recordset::fieldIndex(const QString &name) const
{
    for (int i = 0; i < m_fields.size(); ++i)
        if (m_fields[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

Value Recordset::value(int index) const
{
    if (m_editMode != EditMode::None && index >= 0 && index < m_editRow.size())
        return m_editRow[index];
    if (m_cursor) {
        if (eof() || m_pos < 0 || index < 0 || index >= m_rows[0].size())
            return {};
        return m_rows[0][index];
    }
    if (m_pos < 0 || m_pos >= m_rows.size() || index < 0 || index >= m_rows[m_pos].size())
        return {};
    return m_rows[m_pos][index];
}

Value Recordset::value(const QString &field) const
{
    return value(fieldIndex(field));
}

bool Recordset::findFirst(const std::function<bool(const Recordset &)> &pred)
{
    if (m_cursor) {
        for (moveFirst(); !eof(); moveNext())
            if (pred(*this))
                return true;
        return false;
    }
    for (m_pos = 0; m_pos < m_rows.size(); ++m_pos)
        if (pred(*this))
            return true;
    return false;
}

bool Recordset::findFirst(const QString &field, const Value &v)
{
    const int idx = fieldIndex(field);
    if (idx < 0) {
        holdAll();
        m_pos = m_rows.size();
        return false;
    }
    // Text is compared as the engine compares it in a criterion: Latin case ignored.
    return findFirst([&](const Recordset &rs) {
        const Value c = rs.value(idx);
        if (c.kind() != Value::Kind::Text || v.kind() != Value::Kind::Text)
            return c == v;
        const QString a = c.toString(), b = v.toString();
        if (a.size() != b.size())
            return false;
        for (qsizetype i = 0; i < a.size(); ++i)
            if (foldLatin(a[i]) != foldLatin(b[i]))
                return false;
        return true;
    });
}

void Recordset::edit()
{
    holdAll();
    if (m_table.isEmpty() || m_pos < 0 || m_pos >= m_rows.size())
        return;
    m_editMode = EditMode::Edit;
    m_editRow = m_rows[m_pos];
    m_editChanged = QList<bool>(m_fields.size(), false);
}

void Recordset::addNew()
{
    holdAll();
    if (m_table.isEmpty())
        return;
    m_editMode = EditMode::AddNew;
    m_editRow = QList<Value>(m_fields.size());
    m_editChanged = QList<bool>(m_fields.size(), false);
}

void Recordset::setValue(const QString &field, const Value &v)
{
    const int idx = fieldIndex(field);
    if (m_editMode == EditMode::None || idx < 0)
        return;
    m_editRow[idx] = v;
    m_editChanged[idx] = true;
}

void Recordset::cancelUpdate()
{
    m_editMode = EditMode::None;
    m_editRow.clear();
    m_editChanged.clear();
}

// The column that is the table's rowid (its one INTEGER PRIMARY KEY), or -1.
static int rowidAliasIndex(const QList<Column> &columns, const QStringList &fields)
{
    int alias = -1, keys = 0;
    for (const Column &c : columns) {
        if (!c.primaryKey)
            continue;
        ++keys;
        if (c.declType.compare(QLatin1String("INTEGER"), Qt::CaseInsensitive) == 0)
            alias = int(fields.indexOf(c.name));
    }
    return keys == 1 ? alias : -1;
}

static Error rowGone()
{
    return Error(Error::Kind::Statement, QStringLiteral("the row is no longer in the table"));
}

Error Recordset::update()
{
    if (m_editMode == EditMode::None)
        return Error(Error::Kind::Statement, QStringLiteral("update without edit or add-new"));
    if (m_table.isEmpty())
        return Error(Error::Kind::Statement, QStringLiteral("record set is not updatable"));
    QStringList names;
    Params params;
    for (int i = 0; i < m_fields.size(); ++i) {
        if (!m_editChanged[i])
            continue;
        names << Database::quoteName(m_fields[i]);
        params << m_editRow[i];
    }
    qint64 rowId = 0;
    Error e;
    if (m_editMode == EditMode::Edit) {
        rowId = m_rowIds.value(m_pos);
        if (!names.isEmpty()) {
            QStringList sets;
            for (const QString &n : names)
                sets << n + QStringLiteral(" = ?");
            params << Value(rowId);
            e = m_db.exec(QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?")
                              .arg(Database::quoteName(m_table), sets.join(QStringLiteral(", "))), params);
            if (!e && m_db.changes() == 0)
                e = rowGone();
            // A new key of its own moves the row's rowid with it.
            const int alias = rowidAliasIndex(m_columns, m_fields);
            if (!e && alias >= 0 && m_editChanged[alias])
                rowId = m_editRow[alias].toLongLong();
        }
    } else {
        if (names.isEmpty()) {
            e = m_db.exec(QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(Database::quoteName(m_table)));
        } else {
            QStringList marks(names.size(), QStringLiteral("?"));
            e = m_db.exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                              .arg(Database::quoteName(m_table), names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
                          params);
        }
        if (!e)
            rowId = m_db.lastInsertRowId();
    }
    if (e)
        return e;  // the edit stays pending, as in the Jet engine
    // Read the row back as stored, so that defaults and conversions show.
    Recordset back = m_db.query(QStringLiteral("SELECT * FROM %1 WHERE rowid = ?").arg(Database::quoteName(m_table)), {Value(rowId)});
    QList<Value> row = m_editRow;
    if (back.isValid() && !back.isEmpty()) {
        back.moveFirst();
        for (int i = 0; i < m_fields.size(); ++i)
            row[i] = back.value(m_fields[i]);
    }
    if (m_editMode == EditMode::Edit) {
        m_rows[m_pos] = row;
        m_rowIds[m_pos] = rowId;
    } else {
        m_rows << row;
        m_rowIds << rowId;
    }
    cancelUpdate();
    return {};
}

Error Recordset::remove()
{
    holdAll();
    if (m_table.isEmpty())
        return Error(Error::Kind::Statement, QStringLiteral("record set is not updatable"));
    if (m_pos < 0 || m_pos >= m_rows.size())
        return Error(Error::Kind::Statement, QStringLiteral("no current row"));
    if (Error e = m_db.exec(QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(Database::quoteName(m_table)),
                            {Value(m_rowIds[m_pos])}))
        return e;
    if (m_db.changes() == 0)
        return rowGone();
    // The next row moves into this position; step back so that moveNext reaches it.
    m_rows.removeAt(m_pos);
    m_rowIds.removeAt(m_pos);
    --m_pos;
    return {};
}

qint64 Recordset::rowId() const
{
    if (m_cursor)
        return eof() || m_pos < 0 ? 0 : m_rowIds.value(0);
    return m_rowIds.value(m_pos, 0);
}

} // namespace db
