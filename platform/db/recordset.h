#pragma once

#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/db/value.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

namespace db {

// A record set in the engine's manner: rows read at open, the current
// position, BOF/EOF, field access by name (letter case ignored), find-first,
// and, for a set opened by Database::table, edit/add-new/update/delete.
//
// A set opened by Database::stream reads its rows as it moves forward and
// keeps only the current one, for readers that walk from the first row to
// the last (reports, lists, prints): memory stays flat however many rows
// there are. Its statement stays open while the set lives. moveFirst() and
// findFirst() read again from the first row; whatever needs every row at
// once (recordCount, moveLast, movePrevious, move, rows, editing) reads
// them all, from the first, and the set holds them from then on.
class Recordset
{
public:
    Recordset() = default;

    bool isValid() const { return m_valid; }
    const Error &error() const { return m_error; }

    bool bof() const { return isEmpty() || m_pos < 0; }
    bool eof() const { return isEmpty() || (m_cursor ? m_streamAtEnd : m_pos >= m_rows.size()); }
    bool isEmpty() const { return m_cursor ? m_streamEmpty : m_rows.isEmpty(); }
    int recordCount() const { holdAll(); return m_rows.size(); }
    int position() const { return m_pos; }
    // Whether the rows are read as the set moves forward.
    bool isStreamed() const { return bool(m_cursor); }

    void moveFirst();
    void moveLast() { holdAll(); m_pos = m_rows.isEmpty() ? 0 : m_rows.size() - 1; }
    void moveNext();
    void movePrevious() { holdAll(); if (m_pos >= 0) --m_pos; }
    void move(int pos) { holdAll(); m_pos = pos; }

    const QStringList &fieldNames() const { return m_fields; }
    int fieldIndex(const QString &name) const;
    Value value(const QString &field) const;
    Value value(int index) const;
    Value operator[](const QString &field) const { return value(field); }
    // Every row as read, in fieldNames() order (shared, not copied).
    const QList<QList<Value>> &rows() const { holdAll(); return m_rows; }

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

    struct Cursor;

private:
    friend class Database;
    // A streamed set reads every row from the first and holds them.
    void holdAll() const;
    // A streamed set's current row: the row at m_pos read into m_rows[0].
    void readCurrent();
    std::shared_ptr<Cursor> m_cursor;
    bool m_streamAtEnd = false;
    bool m_streamEmpty = false;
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
