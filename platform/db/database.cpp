/*
 * Opens, queries and maintains SQLite files. Copies of a Database share one Connection, and with
 * it the engine handle, the transaction depth and the statements kept for reuse, so closing one
 * copy closes them all. exec and the Prepared statements run through that connection and refuse
 * work once the engine has dropped an open transaction; their engine failures pass through failed,
 * which can also tell a damage handler. backupTo and compact write a new file under another name,
 * check it and then rename it over the target.
 */
#include "platform/db/database_p.h"
#include "platform/db/sqlfunctions.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <utility>

namespace db {


// COLLATE NOCASE makes comparisons on text columns ignore ASCII case. A text size of 0 or less
// becomes 255, and an unknown code gives an empty string, which addColumn refuses.
QString declTypeFor(int typeCode, int size)
{
    switch (typeCode) {
    case 1: return QStringLiteral("BOOLEAN");
    case 2: return QStringLiteral("TINYINT");
    case 3: return QStringLiteral("SMALLINT");
    case 4: return QStringLiteral("INTEGER");
    case 5: return QStringLiteral("CURRENCY");
    case 6: return QStringLiteral("SINGLE");
    case 7: return QStringLiteral("DOUBLE");
    case 8: return QStringLiteral("DATETIME");
    case 10: return QStringLiteral("TEXT(%1) COLLATE NOCASE").arg(size > 0 ? size : 255);
    case 12: return QStringLiteral("LONGTEXT COLLATE NOCASE");
    default: return {};
    }
}

// Expects upper case, and the order of the tests matters: the first hit wins. 0 means that no word
// matched.
int typeCodeOfUpper(std::string_view u)
{
    const auto has = [&](std::string_view w) { return u.find(w) != std::string_view::npos; };
    const auto starts = [&](std::string_view w) { return u.substr(0, w.size()) == w; };
    if (has("BOOL") || has("YESNO") || starts("BIT"))
        return 1;
    if (starts("TINYINT") || starts("BYTE"))
        return 2;
    if (starts("SMALLINT") || starts("SHORT"))
        return 3;
    if (has("CURRENCY") || has("MONEY"))
        return 5;
    if (starts("SINGLE") || starts("FLOAT"))
        return 6;
    if (starts("DOUBLE") || starts("REAL"))
        return 7;
    if (has("DATE") || has("TIME"))
        return 8;
    // Must come before the two tests below: LONGTEXT also contains TEXT and starts with LONG.
    if (has("LONGTEXT") || has("MEMO"))
        return 12;
    if (has("CHAR") || has("TEXT") || has("CLOB"))
        return 10;
    if (has("INT") || starts("LONG"))
        return 4;
    return 0;
}

// Gives the code and a size: bytes for the fixed types, characters for text, 0 for long text and
// unknown types. "TEXT(40) COLLATE NOCASE" gives {10, 40}, plain "TEXT" gives {10, 255}.
std::pair<int, int> typeCodeOf(const QString &declType)
{
    const QString u = declType.toUpper();
    // The words are ASCII: in UTF-8 they match where they match in the text.
    const QByteArray bytes = u.toUtf8();
    const int code = typeCodeOfUpper(std::string_view(bytes.constData(), size_t(bytes.size())));
    switch (code) {
    case 1: case 2: return {code, 1};
    case 3: return {3, 2};
    case 4: case 6: return {code, 4};
    case 5: case 7: case 8: return {code, 8};
    case 10: {
        static const QRegularExpression sizeRe(QStringLiteral("\\((\\d+)\\)"));
        const auto m = sizeRe.match(u);
        return {10, m.hasMatch() ? m.captured(1).toInt() : 255};
    }
    default: return {code, 0};
    }
}

DamageHandler &damageHandler()
{
    static DamageHandler h;
    return h;
}

void setDamageHandler(DamageHandler handler)
{
    damageHandler() = std::move(handler);
}

void reportDamage(const QString &path)
{
    if (damageHandler())
        damageHandler()(path);
}

namespace {
thread_local DamageHandler *t_threadDamageHandler = nullptr;
}

// Remembers the handler it covers, so these objects can nest. They must end in reverse order and
// on the thread that made them, or the pointer would outlive its object.
ThreadDamageHandler::ThreadDamageHandler(DamageHandler handler)
    : m_handler(std::move(handler)), m_previous(t_threadDamageHandler)
{
    t_threadDamageHandler = &m_handler;
}

ThreadDamageHandler::~ThreadDamageHandler()
{
    t_threadDamageHandler = m_previous;
}

// The number a pragma gives, if it gives one.
static std::optional<qint64> pragmaValue(sqlite3 *h, const QByteArray &sql)
{
    sqlite3_stmt *st = nullptr;
    std::optional<qint64> value;
    if (sqlite3_prepare_v2(h, sql.constData(), -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
        value = sqlite3_column_int64(st, 0);
    sqlite3_finalize(st);
    return value;
}


// Readers are counted: the first lowers the page caches, the ones after it just add to the count.
// Each call needs one releaseCache to match.
void Database::Connection::holdCacheSmall()
{
    if (streamsReading++ > 0 || !handle)
        return;
    QList<QByteArray> schemas;
    sqlite3_stmt *list = nullptr;
    if (sqlite3_prepare_v2(handle, "SELECT name FROM pragma_database_list", -1, &list, nullptr) == SQLITE_OK) {
        while (sqlite3_step(list) == SQLITE_ROW)
            schemas << QByteArray(reinterpret_cast<const char *>(sqlite3_column_text(list, 0)));
    }
    sqlite3_finalize(list);
    int used = 0, highest = 0;
    sqlite3_db_status(handle, SQLITE_DBSTATUS_CACHE_USED, &used, &highest, 0);
    // The limit does not go below what the connection's caches hold already, so lowering it need
    // not throw out pages that were read before.
    const qint64 holdKiB = std::max<qint64>(StreamCacheKiB, used / 1024);
    const auto setCacheSize = [&](const QByteArray &prefix, qint64 size) {
        const QByteArray sql = prefix + "cache_size = " + QByteArray::number(size);
        sqlite3_exec(handle, sql.constData(), nullptr, nullptr, nullptr);
    };
    for (const QByteArray &schema : std::as_const(schemas)) {
        const QByteArray prefix = "PRAGMA \"" + QByteArray(schema).replace('"', "\"\"") + "\".";
        const std::optional<qint64> size = pragmaValue(handle, prefix + "cache_size");
        if (!size)
            continue;
        // A positive size counts pages, a negative one KiB.
        const qint64 kib = *size > 0 ? *size * pragmaValue(handle, prefix + "page_size").value_or(4096) / 1024 : -*size;
        // 2000 pages of 4096 bytes count as 8000 KiB. A cache within the limit is neither changed
        // nor remembered, so releaseCache leaves it alone.
        if (kib <= holdKiB)
            continue;
        heldCacheSizes.append({prefix, *size});
        setCacheSize(prefix, -holdKiB);
    }
}

// The last reader puts the sizes back. On a closed handle there is nothing to restore, but the
// list is still cleared.
void Database::Connection::releaseCache()
{
    if (--streamsReading > 0)
        return;
    if (handle) {
        for (const auto &[prefix, size] : std::as_const(heldCacheSizes)) {
            const QByteArray sql = prefix + "cache_size = " + QByteArray::number(size);
            sqlite3_exec(handle, sql.constData(), nullptr, nullptr, nullptr);
        }
    }
    heldCacheSizes.clear();
}

void Database::holdStreamCache()
{
    if (m_conn)
        m_conn->holdCacheSmall();
}

void Database::releaseStreamCache()
{
    if (m_conn)
        m_conn->releaseCache();
}

// Depth counts an open transaction while the engine is back in autocommit: it rolled back by
// itself, as it may on a full disk. Without this test the next statements would each be stored on
// their own.
Error Database::Connection::transactionLost()
{
    if (depth == 0 || !sqlite3_get_autocommit(handle))
        return {};
    // Makes the outermost commit fail as well, even if the caller ignores this error.
    doomed = true;
    return Error(Error::Kind::Transaction, QStringLiteral("the transaction was rolled back by the engine"));
}

void Database::Connection::forgetPrepared()
{
    for (sqlite3_stmt *st : std::as_const(prepared))
        sqlite3_finalize(st);
    prepared.clear();
}

// The kept statements go first. sqlite3_close_v2 accepts that a Prepared elsewhere still holds a
// statement: the engine frees the connection when the last one is finalised.
void Database::Connection::closeHandle()
{
    forgetPrepared();
    if (handle)
        sqlite3_close_v2(handle);
    handle = nullptr;
}

// are switched off before the engine's first use.
static int connectionFlags()
{
    // sqlite3_config has to run before SQLite is initialised; the static makes it run once, even
    // when two threads open their first files together.
    static const bool configured = [] {
        sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
        return true;
    }();
    (void)configured;
    // SQLite does no locking of its own for such a connection, so two threads must not use one at
    // the same time.
    return SQLITE_OPEN_NOMUTEX;
}

static Error setUp(sqlite3 *h)
{
    sqlite3_busy_timeout(h, 2000);
    sqlite3_extended_result_codes(h, 1);
    addSqlFunctions(h);
    // The lookups scan whole tables on every search: a page cache that holds
    // a large master keeps the second search off the disk. It grows only as
    // pages are read.
    sqlite3_exec(h, "PRAGMA cache_size = -65536", nullptr, nullptr, nullptr);
    // A foreign file opens without complaint; the first read tells.
    char *msg = nullptr;
    const int rc = sqlite3_exec(h, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, &msg);
    sqlite3_free(msg);
    if (rc != SQLITE_OK)
        return engineError(h, rc, QStringLiteral("not a database file"));
    return {};
}

Database Database::open(const QString &path, Error *error)
{
    return openWith(path, SQLITE_OPEN_READWRITE, error);
}

Database Database::openReadOnly(const QString &path, Error *error)
{
    Database db = openWith(path, SQLITE_OPEN_READONLY, error);
    // query_only makes the engine refuse changes on the whole connection, in addition to the
    // read-only open.
    if (db.isOpen())
        db.exec(QStringLiteral("PRAGMA query_only = ON"));
    return db;
}

Database Database::openWith(const QString &path, int flags, Error *error)
{
    Database db;
    auto fail = [&](Error e) {
        if (error) *error = e;
        return Database();
    };
    const QFileInfo fi(path);
    // SQLite would take an empty path for a private temporary database, so it is refused here.
    if (path.isEmpty() || !fi.exists())
        return fail(Error(Error::Kind::Open, QStringLiteral("file not found: %1").arg(path)));
    if (!fi.isFile())
        return fail(Error(Error::Kind::Open, QStringLiteral("not a file: %1").arg(path)));
    auto conn = std::make_shared<Connection>();
    const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &conn->handle, flags | connectionFlags(), nullptr);
    if (rc != SQLITE_OK)
        return fail(engineError(conn->handle, rc, QStringLiteral("cannot open %1").arg(path)));
    if (Error e = setUp(conn->handle)) {
        // Busy, damaged or unreadable keep their kind; anything else is no database.
        const Error::Kind kind = e.kind() == Error::Kind::Statement ? Error::Kind::Open : e.kind();
        e = Error(kind, QStringLiteral("cannot read %1").arg(path), e.engineText(), e.nativeCode());
        return fail(e);
    }
    conn->path = fi.absoluteFilePath();
    db.m_conn = conn;
    if (error) *error = {};
    return db;
}

// An existing file is refused rather than opened, because the CREATE flag alone would accept it.
Database Database::create(const QString &path, Error *error)
{
    if (QFileInfo::exists(path)) {
        if (error) *error = Error(Error::Kind::Open, QStringLiteral("file exists: %1").arg(path));
        return {};
    }
    auto conn = std::make_shared<Connection>();
    const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &conn->handle,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | connectionFlags(), nullptr);
    if (rc != SQLITE_OK) {
        if (error) *error = engineError(conn->handle, rc, QStringLiteral("cannot create %1").arg(path));
        return {};
    }
    if (Error e = setUp(conn->handle)) {
        if (error) *error = e;
        return {};
    }
    Database db;
    conn->path = QFileInfo(path).absoluteFilePath();
    db.m_conn = conn;
    if (error) *error = {};
    return db;
}

bool Database::isOpen() const { return m_conn && m_conn->handle; }
bool Database::isReadOnly() const { return isOpen() && sqlite3_db_readonly(m_conn->handle, "main") == 1; }
void Database::setReportsDamage(bool on) { if (m_conn) m_conn->reportsDamage = on; }

// A failed statement; a damaged file also goes to the damage handler, which
// may close this very connection.
Error Database::failed(int rc, const QString &what) const
{
    Error e = engineError(m_conn->handle, rc, what);
    // Extended codes hold the primary one in the low byte: 779, a damaged index, & 0xff is 11,
    // SQLITE_CORRUPT.
    const int primary = rc & 0xff;
    if ((primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB) && m_conn->reportsDamage) {
        const QString path = m_conn->path;
        if (t_threadDamageHandler)
            (*t_threadDamageHandler)(path);
        else if (damageHandler())
            damageHandler()(path);
    }
    return e;
}
QString Database::path() const { return m_conn ? m_conn->path : QString(); }
sqlite3 *Database::handle() const { return m_conn ? m_conn->handle : nullptr; }

// The shared handle is closed for the other copies too; they keep the Connection, but isOpen
// answers false for them.
void Database::close()
{
    if (m_conn && m_conn->handle)
        m_conn->closeHandle();
    m_conn.reset();
}

// Runs a single statement and throws its rows away. Its compiled form is kept under the SQL text,
// so text that varies only in its values should use parameters.
Error Database::exec(const QString &sql, const Params &params)
{
    if (!isOpen())
        return notOpen();
    sqlite3 *h = m_conn->handle;
    if (Error e = m_conn->transactionLost())
        return e;
    // Taken out of the cache while it runs, so that a nested call prepares its own.
    sqlite3_stmt *st = m_conn->prepared.take(sql);
    int rc = SQLITE_OK;
    if (!st) {
        // The length is in bytes, two for each UTF-16 unit. What follows the first statement in
        // the text is not run; execScript handles several.
        rc = sqlite3_prepare16_v3(h, sql.utf16(), int(sql.size() * 2), SQLITE_PREPARE_PERSISTENT, &st, nullptr);
        if (rc != SQLITE_OK)
            return failed(rc, QStringLiteral("cannot prepare: %1").arg(sql));
    }
    // After a failed binding the statement is not run, but its compiled form is intact and can go
    // back to the kept ones.
    Error e = bindAll(h, st, params);
    if (!e) {
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {}
        if (rc != SQLITE_DONE) {
            sqlite3_finalize(st);
            return failed(rc, QStringLiteral("statement failed: %1").arg(sql));
        }
    }
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
    if (!st || !m_conn->handle) {
        sqlite3_finalize(st);
        return e;
    }
    if (m_conn->prepared.size() >= Connection::MaxPrepared)
        m_conn->forgetPrepared();
    m_conn->prepared.insert(sql, st);
    return e;
}

struct Database::Prepared::Statement
{
    Database db;
    QString sql;
    sqlite3_stmt *st = nullptr;
    bool kept = false;  // given back to the connection's kept statements
    Error bound;  // the first failure of bind or bindRaw since the last step
    ~Statement()
    {
        Connection *c = db.m_conn.get();
        // Goes back to the connection only if no statement with the same SQL is kept there
        // already; inserting over that one would lose its pointer without finalising it.
        if (!kept || !c || !c->handle || c->prepared.contains(sql)) {
            sqlite3_finalize(st);
            return;
        }
        sqlite3_reset(st);
        sqlite3_clear_bindings(st);
        if (c->prepared.size() >= Connection::MaxPrepared)
            c->forgetPrepared();
        c->prepared.insert(sql, st);
    }

    // Runs with the parameters as bound, then clears them.
    Error step()
    {
        // The reset also follows a failure, so the statement can run again, and the cleared
        // bindings keep one row's values out of the next.
        Error e = run();
        sqlite3_reset(st);
        sqlite3_clear_bindings(st);
        return e;
    }
    Error run()
    {
        if (!db.isOpen())
            return notOpen();
        if (Error e = db.m_conn->transactionLost())
            return e;
        int rc;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {}
        if (rc != SQLITE_DONE)
            return db.failed(rc, QStringLiteral("statement failed: %1").arg(sql));
        return {};
    }
};

// A failure leaves m_st empty and sets m_error, which run and step then return, so a caller may
// check there once.
Database::Prepared Database::prepare(const QString &sql)
{
    Prepared p;
    if (!isOpen()) {
        p.m_error = notOpen();
        return p;
    }
    auto st = std::make_shared<Prepared::Statement>();
    st->db = *this;
    st->sql = sql;
    const int rc = sqlite3_prepare16_v3(m_conn->handle, sql.utf16(), int(sql.size() * 2), SQLITE_PREPARE_PERSISTENT, &st->st,
                                        nullptr);
    if (rc != SQLITE_OK)
        p.m_error = failed(rc, QStringLiteral("cannot prepare: %1").arg(sql));
    else
        p.m_st = std::move(st);
    return p;
}

// Takes the statement out of the kept ones, so that two users of the same SQL get separate
// statements. The Statement's destructor gives it back.
Database::Prepared Database::prepareKept(const QString &sql)
{
    if (!isOpen())
        return prepare(sql);
    sqlite3_stmt *st = m_conn->prepared.take(sql);
    if (!st) {
        Prepared p = prepare(sql);
        if (p.m_st)
            p.m_st->kept = true;
        return p;
    }
    Prepared p;
    p.m_st = std::make_shared<Prepared::Statement>();
    p.m_st->db = *this;
    p.m_st->sql = sql;
    p.m_st->st = st;
    p.m_st->kept = true;
    return p;
}

Error Database::Prepared::run(const Params &params)
{
    if (!m_st)
        return m_error ? m_error : notOpen();
    Database &db = m_st->db;
    if (!db.isOpen())
        return notOpen();
    if (Error e = db.m_conn->transactionLost())
        return e;
    if (Error e = bindAll(db.m_conn->handle, m_st->st, params)) {
        sqlite3_reset(m_st->st);
        sqlite3_clear_bindings(m_st->st);
        return e;
    }
    return m_st->step();
}

// The first failure is held and the bindings after it are skipped, so a row can be bound without
// checks and step reports. With a closed database nothing is bound, and step says so.
void Database::Prepared::bind(int i, const Value &value)
{
    if (m_st && !m_st->bound && m_st->db.isOpen()) {
        if (Error e = bindValue(m_st->db.m_conn->handle, m_st->st, i, value))
            m_st->bound = std::move(e);
    }
}

void Database::Prepared::bindRaw(int i, const RawValue &value)
{
    if (m_st && !m_st->bound && m_st->db.isOpen()) {
        if (Error e = bindRawValue(m_st->db.m_conn->handle, m_st->st, i, value))
            m_st->bound = std::move(e);
    }
}

Error Database::Prepared::step()
{
    if (!m_st)
        return m_error ? m_error : notOpen();
    // The row is not run. Taking the error out also clears it, so the next row starts afresh.
    if (m_st->bound) {
        sqlite3_reset(m_st->st);
        sqlite3_clear_bindings(m_st->st);
        return std::exchange(m_st->bound, Error());
    }
    return m_st->step();
}

// Runs several statements in turn and stops at the first failure; what ran before it stays done
// unless a transaction is open.
Error Database::execScript(const QString &sql)
{
    if (!isOpen())
        return notOpen();
    char *msg = nullptr;
    const int rc = sqlite3_exec(m_conn->handle, sql.toUtf8().constData(), nullptr, nullptr, &msg);
    QString text = msg ? QString::fromUtf8(msg) : QString();
    sqlite3_free(msg);
    if (rc != SQLITE_OK)
        return Error(kindOf(rc), QStringLiteral("script failed"), text, rc);
    return {};
}

// First field of the first row. No row gives an empty Value just as a failure does; error tells
// the two apart.
Value Database::scalar(const QString &sql, const Params &params, Error *error)
{
    Recordset rs = query(sql, params);
    if (error) *error = rs.error();
    if (!rs.isValid() || rs.isEmpty() || rs.fieldNames().isEmpty())
        return {};
    return rs.value(0);
}

// where and orderBy go into the SQL as they stand, so values belong in params.
Recordset Database::table(const QString &table, const QString &where, const Params &params, const QString &orderBy)
{
    // The rowid comes first under a name of its own, so field 0 is __rowid and the table's columns
    // follow.
    QString sql = QStringLiteral("SELECT rowid AS __rowid, * FROM ") + quoteName(table);
    if (!where.isEmpty())
        sql += QStringLiteral(" WHERE ") + where;
    if (!orderBy.isEmpty())
        sql += QStringLiteral(" ORDER BY ") + orderBy;
    Recordset rs = query(sql, params);
    if (rs.isValid()) {
        rs.m_table = table;
        rs.m_columns = columns(table);
    }
    return rs;
}

qint64 Database::lastInsertRowId() const { return isOpen() ? sqlite3_last_insert_rowid(m_conn->handle) : 0; }
int Database::changes() const { return isOpen() ? sqlite3_changes(m_conn->handle) : 0; }
int Database::transactionDepth() const { return m_conn ? m_conn->depth : 0; }

// Only the outermost begin reaches the engine; inner ones add to the depth. After a failure the
// depth is unchanged, so no rollback is owed.
Error Database::begin()
{
    if (!isOpen())
        return notOpen();
    if (m_conn->depth == 0) {
        if (Error e = exec(QStringLiteral("BEGIN")))
            return Error(Error::Kind::Transaction, QStringLiteral("cannot begin a transaction"), e.engineText(), e.nativeCode());
        m_conn->doomed = false;
    }
    ++m_conn->depth;
    return {};
}

// An inner commit only lowers the depth and succeeds, even in a doomed transaction; the outermost
// one tells. begin, begin, rollback, commit ends in a ROLLBACK and an error.
Error Database::commit()
{
    if (!isOpen())
        return notOpen();
    if (m_conn->depth == 0)
        return Error(Error::Kind::Transaction, QStringLiteral("no transaction to commit"));
    // Lowered before the statements below, so that depth 0 lets them pass the transactionLost
    // check in exec.
    if (--m_conn->depth > 0)
        return {};
    if (m_conn->doomed) {
        exec(QStringLiteral("ROLLBACK"));
        m_conn->doomed = false;
        return Error(Error::Kind::Transaction, QStringLiteral("the transaction was rolled back"));
    }
    if (Error e = exec(QStringLiteral("COMMIT"))) {
        // A failed COMMIT, for instance a busy one, can leave the transaction open; the ROLLBACK
        // ends it so that a later begin works.
        exec(QStringLiteral("ROLLBACK"));
        return Error(Error::Kind::Transaction, QStringLiteral("cannot commit"), e.engineText(), e.nativeCode());
    }
    return {};
}

Error Database::rollback()
{
    if (!isOpen())
        return notOpen();
    if (m_conn->depth == 0)
        return {};
    if (--m_conn->depth > 0) {
        // ROLLBACK would undo the outer work too, so an inner call marks the whole transaction to
        // fail at its end.
        m_conn->doomed = true;
        return {};
    }
    m_conn->doomed = false;
    return exec(QStringLiteral("ROLLBACK"));
}

bool Database::hasTable(const QString &name)
{
    return scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type='table' AND name = ? COLLATE NOCASE"),
                  {name}).toInt() > 0;
}

QStringList Database::tables()
{
    QStringList r;
    Recordset rs = query(QStringLiteral("SELECT name FROM sqlite_master WHERE type='table' AND name NOT LIKE 'sqlite_%' ORDER BY rowid"));
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        r << rs.value(0).toString();
    return r;
}

QList<Column> Database::columns(const QString &table)
{
    QList<Column> r;
    Recordset rs = query(QStringLiteral("SELECT name, type, pk FROM pragma_table_info(?) ORDER BY cid"), {table});
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        Column c;
        c.name = rs.value(0).toString();
        c.declType = rs.value(1).toString();
        const auto [code, size] = typeCodeOf(c.declType);
        c.typeCode = code;
        c.size = size;
        // In a key of several columns pk counts 1, 2 and so on, so each of them is marked.
        c.primaryKey = rs.value(2).toInt() > 0;
        r << c;
    }
    return r;
}

Error Database::addColumn(const QString &table, const QString &name, int typeCode, int size)
{
    const QString decl = declTypeFor(typeCode, size);
    if (decl.isEmpty())
        return Error(Error::Kind::Statement, QStringLiteral("unknown field type %1 for %2.%3").arg(typeCode).arg(table, name));
    if (name.trimmed().isEmpty())
        return Error(Error::Kind::Statement, QStringLiteral("empty column name"));
    return exec(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3").arg(quoteName(table), quoteName(name), decl));
}

Error Database::attach(const QString &path, const QString &alias)
{
    // ATTACH would create a missing file, so it is refused first.
    if (!QFileInfo(path).isFile())
        return Error(Error::Kind::Open, QStringLiteral("file not found: %1").arg(path));
    return exec(QStringLiteral("ATTACH DATABASE ? AS %1").arg(quoteName(alias)), {path});
}

Error Database::detach(const QString &alias)
{
    return exec(QStringLiteral("DETACH DATABASE %1").arg(quoteName(alias)));
}

// The target stays as it was until the finished and checked .part file is renamed over it.
Error Database::backupTo(const QString &targetPath, const ProgressFn &progress)
{
    if (!isOpen())
        return notOpen();
    const QString temp = targetPath + QStringLiteral(".part");
    removeFile(temp);  // a leftover journal would be played into the new copy
    sqlite3 *dest = nullptr;
    int rc = sqlite3_open_v2(QFile::encodeName(temp).constData(), &dest, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | connectionFlags(), nullptr);
    if (rc != SQLITE_OK) {
        Error e = engineError(dest, rc, QStringLiteral("cannot create %1").arg(temp));
        sqlite3_close_v2(dest);
        removeFile(temp);
        return e;
    }
    sqlite3_backup *b = sqlite3_backup_init(dest, "main", m_conn->handle, "main");
    if (!b) {
        Error e = engineError(dest, sqlite3_errcode(dest), QStringLiteral("cannot start the copy"));
        sqlite3_close_v2(dest);
        removeFile(temp);
        return e;
    }
    // In steps, so that a long copy can say how far it is.
    constexpr int kPagesPerStep = 1024;
    if (progress)
        progress(0);
    do {
        // -1 copies the rest in one step. A busy or locked source also ends the loop and counts as
        // failure.
        rc = sqlite3_backup_step(b, progress ? kPagesPerStep : -1);
        const int total = sqlite3_backup_pagecount(b);
        // With 5000 pages and 3976 left, 1024 * 100 / 5000 gives 20; 64 bits keep the product from
        // overflowing.
        if (progress && rc == SQLITE_OK && total > 0)
            progress(int(qint64(total - sqlite3_backup_remaining(b)) * 100 / total));
    } while (rc == SQLITE_OK);
    sqlite3_backup_finish(b);
    const int closeRc = sqlite3_close_v2(dest);
    if (rc != SQLITE_DONE || closeRc != SQLITE_OK) {
        removeFile(temp);
        return Error(kindOf(rc), QStringLiteral("the copy failed"), QString::fromUtf8(sqlite3_errstr(rc)), rc);
    }
    {
        Database check = open(temp);
        // A damaged copy says nothing about the user's own file, so no handler is told.
        check.setReportsDamage(false);
        const bool whole = check.isOpen() && check.scalar(QStringLiteral("PRAGMA quick_check")).toString() == QLatin1String("ok");
        check.close();
        if (!whole) {
            removeFile(temp);
            return Error(Error::Kind::Damaged, QStringLiteral("the copy is damaged"));
        }
    }
    if (std::rename(QFile::encodeName(temp).constData(), QFile::encodeName(targetPath).constData()) != 0) {
        removeFile(temp);
        return Error(Error::Kind::IO, QStringLiteral("cannot replace %1").arg(targetPath), QString::fromLocal8Bit(strerror(errno)), errno);
    }
    if (progress)
        progress(100);
    return {};
}

// Removes the side files too, since SQLite would apply an old journal to a new file of that name.
// Files that are not there count as removed.
bool Database::removeFile(const QString &path)
{
    bool gone = true;
    for (const char *suffix : {"", "-journal", "-wal", "-shm"}) {
        const QString p = path + QLatin1String(suffix);
        // isSymLink also catches a link whose target is gone. remove stands before gone, so it
        // runs even after an earlier failure.
        if (QFileInfo(p).isFile() || QFileInfo(p).isSymLink())
            gone = QFile::remove(p) && gone;
    }
    return gone;
}

// Opening includes a first read, so a locked or unreadable file answers false, while an empty file
// counts as a database.
bool Database::isDatabaseFile(const QString &path)
{
    Error e;
    Database db = open(path, &e);
    return db.isOpen();
}

namespace {

// Reports the growth of the compacted file while VACUUM INTO writes it.
struct CompactWatch
{
    const Database::ProgressFn *progress;
    QString tempPath;
    qint64 sourceSize;
    int last = -1;
};

int compactProgress(void *p)
{
    auto *w = static_cast<CompactWatch *>(p);
    // The file grows as it is written: 50 MB of a 100 MB source give 50 * 95 / 100, so 47.
    const qint64 written = QFileInfo(w->tempPath).size();
    // The check and the rename are still to come: the bar stops short.
    const int percent = w->sourceSize > 0 ? int(std::min<qint64>(95, written * 95 / w->sourceSize)) : 0;
    if (percent != w->last) {
        w->last = percent;
        (*w->progress)(percent);
    }
    return 0;
}

} // namespace

// Until the final rename the old file is untouched, so each failure before it leaves the data as
// it was.
Error Database::compact(const QString &linkOrPath, const QString &tempPath, const ProgressFn &progress)
{
    // Through a link, the file it names is the one replaced; the link stays.
    const QFileInfo named(linkOrPath);
    const QString path = named.isSymLink() && !named.canonicalFilePath().isEmpty() ? named.canonicalFilePath()
                                                                                     : linkOrPath;
    // VACUUM INTO refuses a target that already has content.
    if (!removeFile(tempPath))
        return Error(Error::Kind::IO, QStringLiteral("cannot remove %1").arg(tempPath));
    {
        Error e;
        Database src = open(path, &e);
        if (!src.isOpen())
            return e;
        // Damage in the source comes back as the returned error and does not reach a handler.
        src.setReportsDamage(false);
        CompactWatch watch{&progress, tempPath, QFileInfo(path).size()};
        if (progress) {
            progress(0);
            sqlite3_progress_handler(src.m_conn->handle, 20000, compactProgress, &watch);
        }
        Error ve = src.exec(QStringLiteral("VACUUM INTO ?"), {tempPath});
        // watch ends with this block, so the handler that points to it has to go first.
        if (progress && src.isOpen())
            sqlite3_progress_handler(src.m_conn->handle, 0, nullptr, nullptr);
        if (ve) {
            src.close();
            removeFile(tempPath);
            return ve;
        }
    }
    {
        Error e;
        Database check = open(tempPath, &e);
        check.setReportsDamage(false);
        if (!check.isOpen() || check.scalar(QStringLiteral("PRAGMA quick_check")).toString() != QLatin1String("ok")) {
            check.close();
            removeFile(tempPath);
            return Error(Error::Kind::Damaged, QStringLiteral("the compacted file is damaged"));
        }
    }
    // The new file takes the place of the old one with its access rights, as
    // a copy over it would have kept them.
    QFile::setPermissions(tempPath, QFile::permissions(path));
    // Same folder: one atomic rename. Another file system: copy beside the
    // old file first, so that it is replaced by a rename too.
    if (std::rename(QFile::encodeName(tempPath).constData(), QFile::encodeName(path).constData()) == 0) {
        if (progress)
            progress(100);
        return {};
    }
    const QString beside = path + QStringLiteral(".compact");
    removeFile(beside);
    if (!QFile::copy(tempPath, beside)) {
        QFile::remove(beside);
        removeFile(tempPath);
        return Error(Error::Kind::IO, QStringLiteral("cannot copy %1").arg(tempPath));
    }
    removeFile(tempPath);
    if (std::rename(QFile::encodeName(beside).constData(), QFile::encodeName(path).constData()) != 0) {
        QFile::remove(beside);
        return Error(Error::Kind::IO, QStringLiteral("cannot replace %1").arg(path));
    }
    if (progress)
        progress(100);
    return {};
}

// A double quote in the name is doubled: a"b becomes "a""b".
QString Database::quoteName(const QString &name)
{
    QString n = name;
    n.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + n + QLatin1Char('"');
}

// Whole yen pass at once; an amount with a fraction is turned into a double and back and must come
// out the same.
bool Database::storesExactly(const Currency &amount)
{
    return amount.units() % Currency::UnitsPerYen == 0 || Currency::tryFromDouble(amount.toDouble()) == amount;
}

// SQLite knows no escape character by default, so the LIKE needs ESCAPE '\'. "50%*" becomes
// "50\%%": a literal percent sign, then anything.
QString Database::likePattern(const QString &jetPattern)
{
    QString r;
    r.reserve(jetPattern.size() + 4);
    for (const QChar c : jetPattern) {
        if (c == u'\\' || c == u'%' || c == u'_') {
            r += QLatin1Char('\\');
            r += c;
        } else if (c == u'*') {
            r += QLatin1Char('%');
        } else if (c == u'?') {
            r += QLatin1Char('_');
        } else {
            r += c;
        }
    }
    return r;
}

} // namespace db
