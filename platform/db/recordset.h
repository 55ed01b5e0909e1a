#pragma once

#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/db/value.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace db {

// A record set in the engine's manner: rows read at open, the current
// position, BOF/EOF, field access by name (letter case ignored), find-first,
// and, for a set opened by Database::table, edit/add-new/update/delete.
class Recordset
{
public:
    Recordset() = default;

    bool isValid() const { return m_valid; }
    const Error &error() const { return m_error; }

    bool bof() const { return m_rows.isEmpty() || m_pos < 0; }
    bool eof() const { return m_rows.isEmpty() || m_pos >= m_rows.size(); }
    bool isEmpty() const { return m_rows.isEmpty(); }
    int recordCount() const { return m_rows.size(); }
    int position() const { return m_pos; }

    void moveFirst() { m_pos = m_rows.isEmpty() ? 0 : 0; }
    void moveLast() { m_pos = m_rows.isEmpty() ? 0 : m_rows.size() - 1; }
    void moveNext() { if (m_pos < m_rows.size()) ++m_pos; }
    void movePrevious() { if (m_pos >= 0) --m_pos; }
    void move(int pos) { m_pos = pos; }

    const QStringList &fieldNames() const { return m_fields; }
    int fieldIndex(const QString &name) const;
    Value value(const QString &field) const;
    Value value(int index) const;
    Value operator[](const QString &field) const { return value(field); }
    // Every row as read, in fieldNames() order (shared, not copied).
    const QList<QList<Value>> &rows() const { return m_rows; }

    // Moves to the first row from the start for which pred is true; false
    // (and the position past the last row) when none matches.
    bool findFirst(const std::function<bool(const Recordset &)> &pred);
    // The first row whose field equals v; text as SQL compares it (Latin case ignored).
    bool findFirst(const QString &field, const Value &v);

    // Editing (only for Database::table): edit() or addNew(), setValue(), update().
    void edit();
    void addNew();
    void setValue(const QString &field, const Value &v);
    Error update();
    void cancelUpdate();
    // Deletes the current row; the position stays, as in the Jet engine.
    Error remove();
    qint64 rowId() const;

private:
    friend class Database;
    bool m_valid = false;
    Error m_error;
    Database m_db;
    QString m_table;
    QStringList m_fields;
    QList<Column> m_columns;  // only for table sets
    QList<QList<Value>> m_rows;
    QList<qint64> m_rowIds;
    int m_pos = 0;
    enum class EditMode { None, Edit, AddNew } m_editMode = EditMode::None;
    QList<Value> m_editRow;
    QList<bool> m_editChanged;
};

} // namespace db
