#pragma once

#include "platform/db/error.h"
#include "platform/db/value.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

struct sqlite3;

namespace db {

class Recordset;

// A column as the data file declares it. typeCode is the original engine's
// field-type code (1 yes/no, 2 byte, 3 16-bit, 4 32-bit, 5 currency,
// 6 single, 7 double, 8 date, 10 text, 12 memo); size is the text length.
struct Column
{
    QString name;      // exact case, as declared
    QString declType;  // as declared, e.g. "TEXT(40)"
    int typeCode = 0;
    int size = 0;
    bool primaryKey = false;
};

// The declared SQLite type of a field-type code, text columns NOCASE.
// Empty for a code the data files do not use.
QString declTypeFor(int typeCode, int size);
// The field-type code and size of a declared type.
std::pair<int, int> typeCodeOf(const QString &declType);

// Called when a statement meets a damaged file (the engine reports its
// structure broken), with the path of the connection's main file. One
// handler for the process; none by default.
using DamageHandler = std::function<void(const QString &path)>;
void setDamageHandler(DamageHandler handler);

// One connection to an existing SQLite file. Copies share the connection;
// the last copy closes it. Each connection has the Japanese collation
// "JAPANESE" and the wildcard function jet_like(pattern, text) registered.
class Database
{
public:
    Database() = default;

    // Opens an existing database file read-write. A missing file, or one that
    // is not an SQLite database, is an error: no file is ever created here.
    static Database open(const QString &path, Error *error = nullptr);
    // Creates a new, empty database file; fails when the file exists.
    static Database create(const QString &path, Error *error = nullptr);

    bool isOpen() const;
    QString path() const;
    void close();
    // The engine opened the file read-only (the file may not be written).
    bool isReadOnly() const;
    // Off for a connection that checks a file: its findings go to the caller,
    // not to the damage handler.
    void setReportsDamage(bool on);

    Error exec(const QString &sql, const Params &params = {});
    // Runs several statements without parameters (DDL scripts).
    Error execScript(const QString &sql);
    Recordset query(const QString &sql, const Params &params = {});
    // First column of the first row; Null when there is no row or on failure.
    Value scalar(const QString &sql, const Params &params = {}, Error *error = nullptr);
    // An updatable record set over one table (rowid based): edit, add-new,
    // update and delete write through to the table.
    Recordset table(const QString &table, const QString &where = {}, const Params &params = {},
                    const QString &orderBy = QStringLiteral("rowid"));

    qint64 lastInsertRowId() const;
    int changes() const;

    // Transactions; use the Transaction guard rather than these directly.
    Error begin();
    Error commit();
    Error rollback();
    int transactionDepth() const;

    // Schema introspection and the one schema change the program makes.
    bool hasTable(const QString &name);
    QStringList tables();
    QList<Column> columns(const QString &table);
    Error addColumn(const QString &table, const QString &name, int typeCode, int size);

    // The other file for queries that need both, under an alias.
    Error attach(const QString &path, const QString &alias);
    Error detach(const QString &alias);

    // A consistent copy of this open database into a new file (backup API),
    // checked before it takes the target's name.
    Error backupTo(const QString &targetPath);

    // Compacts the file at path: VACUUM INTO tempPath, then an atomic rename
    // over the original (through a link, over the file it names), which keeps
    // its access rights. No connection may hold the file. A leftover tempPath
    // is removed first; on any failure the original stays untouched.
    static Error compact(const QString &path, const QString &tempPath);
    // True when the file exists and is an SQLite database.
    static bool isDatabaseFile(const QString &path);
    // Removes a database file of the program's own with the journals the
    // engine keeps beside it (-journal, -wal, -shm). False when something
    // stays.
    static bool removeFile(const QString &path);

    sqlite3 *handle() const;

    // Quotes a name for SQL (table and column names come from our own schema).
    static QString quoteName(const QString &name);
    // The original engine's wildcards (* any text, ? one character) as a
    // LIKE pattern with escape '\'; % and _ typed by the user stay literal.
    static QString likePattern(const QString &jetPattern);

private:
    struct Connection;
    std::shared_ptr<Connection> m_conn;
    Error failed(int rc, const QString &what) const;
    friend class Recordset;
};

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
    // Deletes the current row; the position stays, as in the original engine.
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

// A transaction guard: commit() or roll back in the destructor. An inner
// guard leaves the commit to the outer one; a rollback anywhere rolls back
// the whole transaction.
class Transaction
{
public:
    explicit Transaction(Database &db);
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    const Error &error() const { return m_error; }
    Error commit();
    void rollback();

private:
    Database &m_db;
    Error m_error;
    bool m_done = false;
};

} // namespace db
