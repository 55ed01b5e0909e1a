#pragma once

// What the files of the database layer share: the connection, the engine's
// values both ways, and the one way a statement is prepared, bound and
// stepped. Not for use outside platform/db.

#include "platform/db/database.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <cstring>
#include <string_view>
#include <optional>
#include <sqlite3.h>

namespace db {

Error::Kind kindOf(int rc);
Error engineError(sqlite3 *h, int rc, const QString &what);
Error notOpen();
Error bindAll(sqlite3 *h, sqlite3_stmt *st, const Params &params);
// One parameter (i from 0): a value as bindAll binds it, or one as the
// engine holds it, its bytes bound without a copy.
Error bindValue(sqlite3 *h, sqlite3_stmt *st, int i, const Value &v);
Error bindRawValue(sqlite3 *h, sqlite3_stmt *st, int i, const Database::RawValue &v);
// A result column decoded by the field-type code of its declared type.
Value decode(sqlite3_stmt *st, int i, int typeCode);
// The type code of a result column's declared type; 0 for an expression.
int declaredCode(sqlite3_stmt *st, int i);
// The field-type code of a declared type in upper case (typeCodeOf's code).
int typeCodeOfUpper(std::string_view upper);
// A column, and a function's argument, as the engine holds it, valid until
// the statement moves.
Database::RawValue rawColumn(sqlite3_stmt *st, int i);
Database::RawValue rawValue(sqlite3_value *v);

// A column's value, where a text equal to the one above it in its column (a
// prefecture, a unit, a class over many rows) shares that row's value instead
// of being decoded again.
struct LastText
{
    QByteArray bytes;
    Value value;
    bool set = false;

    Value decoded(sqlite3_stmt *st, int i, int code)
    {
        if (sqlite3_column_type(st, i) != SQLITE_TEXT)
            return decode(st, i, code);
        const char *text = reinterpret_cast<const char *>(sqlite3_column_text(st, i));
        const int n = sqlite3_column_bytes(st, i);
        if (!(set && bytes.size() == n && std::memcmp(bytes.constData(), text, size_t(n)) == 0)) {
            value = decode(st, i, code);
            bytes.resize(n);  // keeps its room: no allocation per row
            std::memcpy(bytes.data(), text, size_t(n));
            set = true;
        }
        return value;
    }
};

struct Database::Connection
{
    sqlite3 *handle = nullptr;
    QString path;
    int depth = 0;
    bool doomed = false;
    bool reportsDamage = true;
    // Statements of exec() and of the walks kept prepared by their text: a
    // copy that inserts row by row parses its statement once.
    QHash<QString, sqlite3_stmt *> prepared;
    static constexpr int MaxPrepared = 32;

    // A streamed set reads each page once, yet the page cache kept for the
    // lookups' scans would keep every page it read: a report over a large
    // table held the whole table in memory. While streamed sets read, the
    // cache of every file of the connection grows no further than it stood
    // when the first began, or the engine's default size (2 MB), so pages
    // already kept stay; the last one to finish gives each file its size
    // back.
    static constexpr int StreamCacheKiB = 2000;
    int streamsReading = 0;
    QList<std::pair<QByteArray, qint64>> heldCacheSizes;  // "PRAGMA schema.", its cache_size as it was

    void holdCacheSmall();
    void releaseCache();

    // The engine may end a transaction itself (a full disk, an I/O error, a
    // conflict that rolls back). The guards still count it open: nothing
    // more may run outside it, and the outermost commit fails.
    Error transactionLost();

    void forgetPrepared();
    void closeHandle();
    ~Connection() { closeHandle(); }
};

// The one skeleton of the statements the layer runs outside exec()'s cache
// (every read, the updates with functions of their own): prepared and
// bound, stepped row by row, finalized with it (or, for a kept one, given
// back). A failure is the
// connection's (Database::failed): a damaged file met goes to the damage
// handler.
class Statement
{
public:
    Statement() = default;
    ~Statement() { release(); }
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;

    // Prepares sql on db and binds params; refused on a closed file and in
    // a transaction the engine ended.
    Error prepare(const Database &db, const QString &sql, const Params &params);
    // As prepare(), but the statement is taken from those the connection
    // keeps by their text and given back, reset, when done with, unless it
    // failed: a batch reads the same few statements for every customer, and
    // preparing one cost more than reading its rows. Taken out while it
    // runs, so the same read inside its own walk prepares its own. A kept
    // statement that the schema changed under is prepared again by its
    // first step, so its columns are to be taken at its first row.
    Error prepareKept(const Database &db, const QString &sql, const Params &params);
    // Moves to the next row: true on one; false at the end, and on a
    // failure, which error then holds.
    bool next(Error &error);
    // Runs the statement to its end.
    Error run();
    // Before the first row again.
    void restart() { sqlite3_reset(m_st); }
    // Done with: the statement is finalized.
    void finish() { release(); }

    sqlite3_stmt *handle() const { return m_st; }
    int columnCount() const { return m_st ? sqlite3_column_count(m_st) : 0; }
    // The type codes of the result columns' declared types.
    QList<int> declaredCodes() const;

private:
    Error open(const Database &db, const QString &sql, const Params &params, bool kept);
    void release();

    Database m_db;
    QString m_sql;
    sqlite3_stmt *m_st = nullptr;
    bool m_kept = false;
    bool m_failed = false;
};

} // namespace db
