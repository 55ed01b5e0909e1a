#include "platform/db/recordset.h"
#include "platform/db/database_p.h"
#include "platform/db/sqlfunctions.h"

#include <utility>
#include <vector>

namespace db {

// The rows of a statement as a record set holds them: fields named, values
// decoded by their declared types, rowid columns (__rowid) apart.
struct Recordset::Cursor
{
    Database db;
    Statement st;
    QStringList fields;
    QList<int> codes;
    int rowidCol = -1;
    int n = 0;
    // The row the statement stands on: -1 before the first, and the end.
    qint64 index = -1;
    bool done = false;
    std::vector<LastText> last;
    // A streamed set's cursor holds its connection's page cache small while
    // it reads (Connection::holdCacheSmall).
    bool streamed = false;
    bool holdsCache = false;

    ~Cursor()
    {
        st.finish();
        releaseCache();
    }

    void holdCache()
    {
        if (streamed && !holdsCache && db.m_conn) {
            holdsCache = true;
            db.m_conn->holdCacheSmall();
        }
    }
    void releaseCache()
    {
        if (holdsCache) {
            holdsCache = false;
            db.m_conn->releaseCache();
        }
    }

    // A kept statement (a streamed set's) is described at its first step:
    // one the schema changed under is prepared again there.
    Error prepare(const QString &sql, const Params &params, bool kept)
    {
        if (Error e = kept ? st.prepareKept(db, sql, params) : st.prepare(db, sql, params))
            return e;
        if (!kept)
            describe();
        return {};
    }

    bool described = false;
    void describe()
    {
        described = true;
        fields.clear();
        codes.clear();
        rowidCol = -1;
        n = st.columnCount();
        const QList<int> declared = st.declaredCodes();
        for (int i = 0; i < n; ++i) {
            const QString name = QString::fromUtf8(sqlite3_column_name(st.handle(), i));
            if (name == QLatin1String("__rowid")) {
                rowidCol = i;
                codes << 0;
                continue;
            }
            fields << name;
            codes << declared[i];
        }
        last.assign(size_t(std::max(n, 0)), LastText());
    }

    // Steps to the next row; false at the end or on error (e set).
    bool step(QList<Value> &row, qint64 &rowId, Error &e)
    {
        if (done)
            return false;
        const bool found = st.next(e);
        if (!described)
            describe();
        ++index;
        if (!found) {
            done = true;
            releaseCache();
            return false;
        }
        row.resize(fields.size());
        int f = 0;
        for (int i = 0; i < n; ++i) {
            if (i == rowidCol) {
                rowId = sqlite3_column_int64(st.handle(), i);
                continue;
            }
            row[f++] = last[size_t(i)].decoded(st.handle(), i, codes[i]);
        }
        return true;
    }

    // Back before the first row.
    void restart()
    {
        st.restart();
        index = -1;
        done = false;
        holdCache();
    }
};

// The moves of a streamed set, beside its statement.
void Recordset::readCurrent()
{
    Cursor &c = *m_cursor;
    // Copies of a set share its statement: one that stands elsewhere
    // starts it over.
    if (c.index > m_pos || (c.done && c.index < m_pos))
        c.restart();
    Error e;
    bool found = c.index == m_pos && !c.done;
    while (!found && !c.done && c.index < m_pos)
        found = c.step(m_rows[0], m_rowIds[0], e) && c.index == m_pos;
    m_streamAtEnd = !found;
    if (e)
        m_error = e;
}

void Recordset::moveFirst()
{
    if (!m_cursor) {
        m_pos = 0;
        return;
    }
    if (m_pos == 0 && m_cursor->index == 0 && !m_streamAtEnd)
        return;
    m_pos = 0;
    readCurrent();
}

void Recordset::moveNext()
{
    if (!m_cursor) {
        if (m_pos < m_rows.size())
            ++m_pos;
        return;
    }
    if (m_streamAtEnd)
        return;
    ++m_pos;
    readCurrent();
}

void Recordset::holdAll() const
{
    if (!m_cursor)
        return;
    auto *self = const_cast<Recordset *>(this);
    const std::shared_ptr<Cursor> c = std::move(self->m_cursor);
    const bool atEnd = m_streamAtEnd;
    c->restart();
    QList<QList<Value>> rows;
    QList<qint64> ids;
    QList<Value> row;
    qint64 id = 0;
    Error e;
    while (c->step(row, id, e)) {
        rows << row;
        ids << id;
    }
    if (e)
        self->m_error = e;
    self->m_rows = std::move(rows);
    self->m_rowIds = std::move(ids);
    if (atEnd)
        self->m_pos = int(m_rows.size());
}

bool Database::openRecordset(Recordset &rs, const QString &sql, const Params &params, bool kept)
{
    rs.m_db = *this;
    auto c = std::make_shared<Recordset::Cursor>();
    c->db = *this;
    if (Error e = c->prepare(sql, params, kept)) {
        rs.m_error = e;
        return false;
    }
    rs.m_cursor = std::move(c);
    rs.m_fields = rs.m_cursor->fields;
    return true;
}

Recordset Database::query(const QString &sql, const Params &params)
{
    Recordset rs;
    if (!openRecordset(rs, sql, params))
        return rs;
    // Every row is read here: the set keeps no cursor.
    const std::shared_ptr<Recordset::Cursor> c = std::exchange(rs.m_cursor, nullptr);
    Error e;
    QList<Value> row;
    qint64 rowId = 0;
    while (c->step(row, rowId, e)) {
        rs.m_rows << row;
        if (c->rowidCol >= 0)
            rs.m_rowIds << rowId;
    }
    if (e) {
        rs.m_error = e;
        rs.m_rows.clear();
        rs.m_rowIds.clear();
    } else {
        rs.m_valid = true;
    }
    return rs;
}

Recordset Database::stream(const QString &sql, const Params &params)
{
    Recordset rs;
    // Its statement kept prepared: a report streams the same few for
    // every invoice of a batch.
    if (!openRecordset(rs, sql, params, true))
        return rs;
    rs.m_cursor->streamed = true;
    rs.m_cursor->holdCache();
    Error e;
    // The first row is read at once: an empty set and a failing read show at open.
    rs.m_pos = 0;
    rs.m_rows = {QList<Value>()};
    rs.m_rowIds = {0};
    rs.m_streamAtEnd = !rs.m_cursor->step(rs.m_rows[0], rs.m_rowIds[0], e);
    if (e) {
        rs.m_error = e;
        rs.m_cursor.reset();
        rs.m_rows.clear();
        rs.m_rowIds.clear();
        return rs;
    }
    rs.m_fields = rs.m_cursor->fields;  // as the first step described them
    rs.m_streamEmpty = rs.m_streamAtEnd;
    rs.m_valid = true;
    return rs;
}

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
