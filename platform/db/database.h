#pragma once

#include "platform/db/error.h"
#include "platform/db/value.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

struct sqlite3;

namespace db {

class Recordset;

// A column as the data file declares it. typeCode is the Jet engine's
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
// Sends path to the process's handler, as a statement that met damage would.
void reportDamage(const QString &path);
// While it lives, the damage that statements of this thread meet goes to its
// handler instead of the process's one: for work on a thread of its own,
// whose findings the program's thread reports.
class ThreadDamageHandler
{
public:
    explicit ThreadDamageHandler(DamageHandler handler);
    ~ThreadDamageHandler();
    ThreadDamageHandler(const ThreadDamageHandler &) = delete;
    ThreadDamageHandler &operator=(const ThreadDamageHandler &) = delete;

private:
    DamageHandler m_handler;
    DamageHandler *m_previous;
};

// One connection to an existing SQLite file. Copies share the connection;
// the last copy closes it. Each connection has the Japanese collation
// "JAPANESE", its sort key japanese_key(text) and the wildcard function
// jet_like(pattern, text) registered (sqlfunctions.h).
class Database
{
public:
    Database() = default;

    // Opens an existing database file read-write. A missing file, or one that
    // is not an SQLite database, is an error: no file is ever created here.
    static Database open(const QString &path, Error *error = nullptr);
    // Opens an existing database file for reading only; nothing is written to it.
    static Database openReadOnly(const QString &path, Error *error = nullptr);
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
    // A value as the engine holds it, undecoded: its storage class, and for
    // text (UTF-8 as stored) and blobs its bytes, valid until the next row.
    struct RawValue
    {
        enum class Type { Integer, Float, Text, Blob, Null };
        Type type = Type::Null;
        qint64 integer = 0;
        double real = 0;
        QByteArrayView bytes;
    };
    // A statement prepared once and run many times with new parameters, for
    // copies that write row by row (exec finds its statement by its text on
    // every call). Runs as exec runs; a statement that failed to prepare
    // gives that error on every run.
    class Prepared
    {
    public:
        Error run(const Params &params);
        // The same run with its parameters set one at a time (i from 0):
        // bind as run binds a value; bindRaw as the engine holds it (what a
        // walk's Row::raw gives, or text of the caller's as UTF-8), neither
        // decoded nor encoded again, for a copy that passes a column on as
        // it was read. The bytes are read when the statement steps, so they
        // must live until then. step runs the statement, clears what was
        // bound for the next row, and gives the first error of the binds
        // and the run.
        void bind(int i, const Value &value);
        void bindRaw(int i, const RawValue &value);
        Error step();

    private:
        friend class Database;
        struct Statement;
        std::shared_ptr<Statement> m_st;
        Error m_error;
    };
    Prepared prepare(const QString &sql);
    // As prepare, the statement taken from the connection's kept ones by its
    // text (exec's and the walks') and given back when the last copy goes:
    // for a copy made again for every item of a batch.
    Prepared prepareKept(const QString &sql);
    // Runs several statements without parameters (DDL scripts).
    Error execScript(const QString &sql);
    Recordset query(const QString &sql, const Params &params = {});
    // The same rows read as the set moves forward (see Recordset): for
    // readers that walk them once from the first.
    Recordset stream(const QString &sql, const Params &params = {});
    // First column of the first row; Null when there is no row or on failure.
    Value scalar(const QString &sql, const Params &params = {}, Error *error = nullptr);
    // Streams the rows of a query to fn without keeping them: each row decoded
    // as query() decodes it, in a buffer reused from row to row. fn gives
    // false to stop early. The error of the query, if any.
    Error forEach(const QString &sql, const Params &params, const std::function<bool(const QList<Value> &row)> &fn);
    // As forEach, the values undecoded: for lists kept in memory that the
    // engine's own comparisons are run on.
    Error forEachRaw(const QString &sql, const Params &params, const std::function<bool(const QList<RawValue> &row)> &fn);
    // One row of forEachRow: each value undecoded, or decoded as forEach
    // decodes it, only when asked; valid while fn runs.
    class Row
    {
    public:
        int size() const;
        RawValue raw(int i) const;
        Value value(int i) const;

    private:
        friend class Database;
        struct Reader;
        Reader *m_reader = nullptr;
    };
    // As forEach, each value taken in the form the reader needs: for long
    // walks that read the usual storage of a column themselves and leave the
    // rest, and the columns a row does not use, to the decoder.
    Error forEachRow(const QString &sql, const Params &params, const std::function<bool(const Row &row)> &fn);
    // What a function of one statement (execWith) gives back: a number,
    // Null, or one of its own arguments as it came.
    struct FunctionValue
    {
        enum class Type { Null, Integer, Float, Argument };
        Type type = Type::Null;
        qint64 integer = 0;
        double real = 0;
        int argument = 0;
        static FunctionValue ofInteger(qint64 v) { return {Type::Integer, v, 0, 0}; }
        static FunctionValue ofFloat(double v) { return {Type::Float, 0, v, 0}; }
        static FunctionValue ofArgument(int i) { return {Type::Argument, 0, 0, i}; }
    };
    // A function the SQL of one statement calls: its name, how many
    // arguments it takes (-1: any number) and what it does with them,
    // given undecoded.
    struct StatementFunction
    {
        QByteArray name;
        int arguments = -1;
        std::function<FunctionValue(const QList<RawValue> &arguments)> call;
    };
    // Runs one statement with functions of its own, registered while it
    // runs and only then: for updates whose values are computed as the rows
    // are visited. The engine chooses the order of the visit.
    Error execWith(const QString &sql, const Params &params, const QList<StatementFunction> &functions);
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

    // How far a long copy has come, 0 to 100, called on the working thread.
    using ProgressFn = std::function<void(int percent)>;

    // A consistent copy of this open database into a new file (backup API),
    // checked before it takes the target's name.
    Error backupTo(const QString &targetPath, const ProgressFn &progress = {});

    // Compacts the file at path: VACUUM INTO tempPath, then an atomic rename
    // over the file at path (through a link, over the file it names), which
    // keeps its access rights. No connection may hold the file. A leftover
    // tempPath is removed first; on any failure the file stays untouched. The
    // progress is the new file's size against the old one's (it is never
    // larger), 100 once it replaced the old file.
    static Error compact(const QString &path, const QString &tempPath, const ProgressFn &progress = {});
    // True when the file exists and is an SQLite database.
    static bool isDatabaseFile(const QString &path);
    // Removes a database file of the program's own with the journals the
    // engine keeps beside it (-journal, -wal, -shm). False when something
    // stays.
    static bool removeFile(const QString &path);

    sqlite3 *handle() const;

    // Quotes a name for SQL (table and column names come from our own schema).
    static QString quoteName(const QString &name);
    // The Jet engine's wildcards (* any text, ? one character) as a
    // LIKE pattern with escape '\'; % and _ typed by the user stay literal.
    static QString likePattern(const QString &jetPattern);
    // Whether an amount is stored as it is: whole yen always; a fraction only
    // where a double carries it (about 550 billion yen). Others are refused.
    static bool storesExactly(const Currency &amount);

private:
    static Database openWith(const QString &path, int flags, Error *error);
    // The opening that query() and stream() share: the set bound to this
    // file, its statement prepared as its cursor and its fields named; false,
    // with the set's error, when the file is closed, its transaction lost or
    // the statement bad.
    bool openRecordset(Recordset &rs, const QString &sql, const Params &params, bool kept = false);
    struct Connection;
    std::shared_ptr<Connection> m_conn;
    Error failed(int rc, const QString &what) const;
    // What StreamCacheHold holds: the caches as a streamed set holds them.
    void holdStreamCache();
    void releaseStreamCache();
    friend class Recordset;
    friend class Statement;
    friend class StreamCacheHold;
};

// The engine's order of two values compared without a collation: Null
// first, then numbers (whole and real compared as numbers), then text, then
// blobs, text and blobs by their bytes; below 0, 0 or above 0.
int compareValues(const Database::RawValue &a, const Database::RawValue &b);

} // namespace db

// A connection's record sets and transactions come with it.
#include "platform/db/recordset.h"
#include "platform/db/transaction.h"
