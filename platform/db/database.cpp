#include "platform/db/database.h"
#include "platform/db/sqlfunctions.h"

#include <QDir>
#include <QHash>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <sqlite3.h>
#include <vector>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <utility>

namespace db {

namespace {

Error::Kind kindOf(int rc)
{
    switch (rc & 0xff) {
    case SQLITE_CONSTRAINT: return Error::Kind::Constraint;
    case SQLITE_BUSY: case SQLITE_LOCKED: return Error::Kind::Busy;
    case SQLITE_IOERR: case SQLITE_FULL: case SQLITE_READONLY: case SQLITE_CANTOPEN: return Error::Kind::IO;
    case SQLITE_NOTADB: return Error::Kind::Open;
    case SQLITE_CORRUPT: return Error::Kind::Damaged;
    default: return Error::Kind::Statement;
    }
}

Error engineError(sqlite3 *h, int rc, const QString &what)
{
    const QString text = h ? QString::fromUtf8(sqlite3_errmsg(h)) : QString::fromUtf8(sqlite3_errstr(rc));
    return Error(kindOf(rc), what, text, rc);
}

Error bindAll(sqlite3 *h, sqlite3_stmt *st, const Params &params)
{
    const int n = sqlite3_bind_parameter_count(st);
    if (n != params.size())
        return Error(Error::Kind::Statement, QStringLiteral("parameter count mismatch"),
                     QStringLiteral("%1 expected, %2 given").arg(n).arg(params.size()));
    for (int i = 0; i < n; ++i) {
        const Value &v = params[i];
        int rc = SQLITE_OK;
        switch (v.kind()) {
        case Value::Kind::Null: rc = sqlite3_bind_null(st, i + 1); break;
        case Value::Kind::Text: {
            const QString s = v.toString();
            rc = sqlite3_bind_text16(st, i + 1, s.utf16(), int(s.size() * 2), SQLITE_TRANSIENT);
            break;
        }
        case Value::Kind::Int16: case Value::Kind::Int32: case Value::Kind::Int64: case Value::Kind::Bool:
            rc = sqlite3_bind_int64(st, i + 1, v.toLongLong());
            break;
        case Value::Kind::Double: rc = sqlite3_bind_double(st, i + 1, v.toDouble()); break;
        case Value::Kind::Currency: {
            // Whole yen as integers; a fraction as the double that reads back
            // as the same amount. An amount no double carries (a fraction
            // beyond about 550 billion yen) is refused, never changed.
            const Currency c = v.toCurrency();
            if (c.units() % Currency::UnitsPerYen == 0) {
                rc = sqlite3_bind_int64(st, i + 1, c.toYen());
                break;
            }
            if (!Database::storesExactly(c))
                return Error(Error::Kind::Statement, QStringLiteral("an amount that cannot be stored exactly"),
                             c.toString());
            rc = sqlite3_bind_double(st, i + 1, c.toDouble());
            break;
        }
        case Value::Kind::Date: case Value::Kind::DateTime: {
            const QString s = storageDateTime(v.toDateTime());
            rc = sqlite3_bind_text16(st, i + 1, s.utf16(), int(s.size() * 2), SQLITE_TRANSIENT);
            break;
        }
        }
        if (rc != SQLITE_OK)
            return engineError(h, rc, QStringLiteral("binding a parameter failed"));
    }
    return {};
}

Value decode(sqlite3_stmt *st, int i, int typeCode)
{
    const int t = sqlite3_column_type(st, i);
    if (t == SQLITE_NULL)
        return {};
    // The files hold UTF-8: one conversion here instead of the engine's
    // UTF-16 copy of every value and ours of that.
    auto text = [&] {
        const auto *utf8 = reinterpret_cast<const char *>(sqlite3_column_text(st, i));
        return QString::fromUtf8(utf8, sqlite3_column_bytes(st, i));
    };
    switch (typeCode) {
    case 1:
        if (t == SQLITE_TEXT)
            return Value(Value(text()).toBool());
        return Value(sqlite3_column_int64(st, i) != 0);
    case 2: case 3:
        if (t == SQLITE_TEXT)
            return Value(text());  // empty text stays apart from 0
        return Value::int16(int(sqlite3_column_int64(st, i)));
    case 4: {
        if (t == SQLITE_TEXT)
            return Value(text());
        const qint64 v = sqlite3_column_int64(st, i);
        return (v >= INT_MIN && v <= INT_MAX) ? Value(int(v)) : Value(v);
    }
    case 5:
        if (t == SQLITE_INTEGER)
            return Value(Currency::fromYen(sqlite3_column_int64(st, i)));
        if (t == SQLITE_FLOAT)
            return Value(Currency::fromDouble(sqlite3_column_double(st, i)));  // saturates, never wraps
        if (auto c = Currency::fromString(text()))
            return Value(*c);
        return Value(text());
    case 6: case 7:
        if (t == SQLITE_TEXT)
            return Value(text());
        return Value(sqlite3_column_double(st, i));
    case 8:
        if (t == SQLITE_TEXT) {
            const QString s = text();
            if (auto dt = parseStorageDateTime(s))
                return Value(*dt);
            return Value(s);
        }
        return Value(sqlite3_column_double(st, i));
    case 10: case 12:
        return Value(text());
    default:
        switch (t) {
        case SQLITE_INTEGER: {
            const qint64 v = sqlite3_column_int64(st, i);
            return Value(v);
        }
        case SQLITE_FLOAT: return Value(sqlite3_column_double(st, i));
        default: return Value(text());
        }
    }
}

// The type code of a result column's declared type; 0 for an expression.
int declaredCode(sqlite3_stmt *st, int i)
{
    const char *decl = sqlite3_column_decltype(st, i);
    return decl ? typeCodeOf(QString::fromUtf8(decl)).first : 0;
}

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

// A column as the engine holds it, valid until the statement moves.
Database::RawValue rawColumn(sqlite3_stmt *st, int i)
{
    Database::RawValue v;
    switch (sqlite3_column_type(st, i)) {
    case SQLITE_INTEGER:
        v.type = Database::RawValue::Type::Integer;
        v.integer = sqlite3_column_int64(st, i);
        break;
    case SQLITE_FLOAT:
        v.type = Database::RawValue::Type::Float;
        v.real = sqlite3_column_double(st, i);
        break;
    case SQLITE_TEXT: {
        v.type = Database::RawValue::Type::Text;
        const auto *p = reinterpret_cast<const char *>(sqlite3_column_text(st, i));
        v.bytes = QByteArrayView(p, sqlite3_column_bytes(st, i));
        break;
    }
    case SQLITE_BLOB: {
        v.type = Database::RawValue::Type::Blob;
        const auto *p = static_cast<const char *>(sqlite3_column_blob(st, i));
        v.bytes = QByteArrayView(p, sqlite3_column_bytes(st, i));
        break;
    }
    default: break;
    }
    return v;
}

} // namespace

int compareValues(const Database::RawValue &a, const Database::RawValue &b)
{
    using Type = Database::RawValue::Type;
    const auto rank = [](Type t) {
        switch (t) {
        case Type::Null: return 0;
        case Type::Integer:
        case Type::Float: return 1;
        case Type::Text: return 2;
        case Type::Blob: return 3;
        }
        return 0;
    };
    const int ra = rank(a.type), rb = rank(b.type);
    if (ra != rb)
        return ra < rb ? -1 : 1;
    switch (ra) {
    case 0: return 0;
    case 1:
        if (a.type == Type::Integer && b.type == Type::Integer)
            return a.integer < b.integer ? -1 : a.integer > b.integer;
        {
            // Wide enough for every 64-bit whole number and every double.
            const long double x = a.type == Type::Integer ? (long double)a.integer : (long double)a.real;
            const long double y = b.type == Type::Integer ? (long double)b.integer : (long double)b.real;
            return x < y ? -1 : x > y;
        }
    default: {
        const qsizetype n = std::min(a.bytes.size(), b.bytes.size());
        const int c = n > 0 ? std::memcmp(a.bytes.data(), b.bytes.data(), size_t(n)) : 0;
        if (c)
            return c < 0 ? -1 : 1;
        return a.bytes.size() < b.bytes.size() ? -1 : a.bytes.size() > b.bytes.size();
    }
    }
}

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

std::pair<int, int> typeCodeOf(const QString &declType)
{
    const QString u = declType.toUpper();
    static const QRegularExpression sizeRe(QStringLiteral("\\((\\d+)\\)"));
    auto sizeOf = [&](int dflt) {
        const auto m = sizeRe.match(u);
        return m.hasMatch() ? m.captured(1).toInt() : dflt;
    };
    if (u.contains(QLatin1String("BOOL")) || u.contains(QLatin1String("YESNO")) || u.startsWith(QLatin1String("BIT")))
        return {1, 1};
    if (u.startsWith(QLatin1String("TINYINT")) || u.startsWith(QLatin1String("BYTE")))
        return {2, 1};
    if (u.startsWith(QLatin1String("SMALLINT")) || u.startsWith(QLatin1String("SHORT")))
        return {3, 2};
    if (u.contains(QLatin1String("CURRENCY")) || u.contains(QLatin1String("MONEY")))
        return {5, 8};
    if (u.startsWith(QLatin1String("SINGLE")) || u.startsWith(QLatin1String("FLOAT")))
        return {6, 4};
    if (u.startsWith(QLatin1String("DOUBLE")) || u.startsWith(QLatin1String("REAL")))
        return {7, 8};
    if (u.contains(QLatin1String("DATE")) || u.contains(QLatin1String("TIME")))
        return {8, 8};
    if (u.contains(QLatin1String("LONGTEXT")) || u.contains(QLatin1String("MEMO")))
        return {12, 0};
    if (u.contains(QLatin1String("CHAR")) || u.contains(QLatin1String("TEXT")) || u.contains(QLatin1String("CLOB")))
        return {10, sizeOf(255)};
    if (u.contains(QLatin1String("INT")) || u.startsWith(QLatin1String("LONG")))
        return {4, 4};
    return {0, 0};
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

struct Database::Connection
{
    sqlite3 *handle = nullptr;
    QString path;
    int depth = 0;
    bool doomed = false;
    bool reportsDamage = true;
    // Statements of exec() kept prepared by their text: a copy that inserts
    // row by row parses its statement once.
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

    void setCacheSize(const QByteArray &prefix, qint64 size)
    {
        const QByteArray sql = prefix + "cache_size = " + QByteArray::number(size);
        sqlite3_exec(handle, sql.constData(), nullptr, nullptr, nullptr);
    }
    void holdCacheSmall()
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
        const qint64 holdKiB = std::max<qint64>(StreamCacheKiB, used / 1024);
        for (const QByteArray &schema : std::as_const(schemas)) {
            const QByteArray prefix = "PRAGMA \"" + QByteArray(schema).replace('"', "\"\"") + "\".";
            const std::optional<qint64> size = pragmaValue(handle, prefix + "cache_size");
            if (!size)
                continue;
            // A positive size counts pages, a negative one KiB.
            const qint64 kib = *size > 0 ? *size * pragmaValue(handle, prefix + "page_size").value_or(4096) / 1024 : -*size;
            if (kib <= holdKiB)
                continue;
            heldCacheSizes.append({prefix, *size});
            setCacheSize(prefix, -holdKiB);
        }
    }
    void releaseCache()
    {
        if (--streamsReading > 0)
            return;
        if (handle) {
            for (const auto &[prefix, size] : std::as_const(heldCacheSizes))
                setCacheSize(prefix, size);
        }
        heldCacheSizes.clear();
    }

    void forgetPrepared()
    {
        for (sqlite3_stmt *st : std::as_const(prepared))
            sqlite3_finalize(st);
        prepared.clear();
    }
    void closeHandle()
    {
        forgetPrepared();
        if (handle)
            sqlite3_close_v2(handle);
        handle = nullptr;
    }
    ~Connection() { closeHandle(); }
};

// Every connection is used by one thread at a time (the start-up's check
// hands its connections to the program's thread once it has ended), so the
// engine's locks around each call and each allocation are pure cost; they
// are switched off before the engine's first use.
static int connectionFlags()
{
    static const bool configured = [] {
        sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
        return true;
    }();
    (void)configured;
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

void Database::close()
{
    if (m_conn && m_conn->handle)
        m_conn->closeHandle();
    m_conn.reset();
}

static Error notOpen()
{
    return Error(Error::Kind::Open, QStringLiteral("database not open"));
}

// The engine may end a transaction itself (a full disk, an I/O error, a
// conflict that rolls back). The guards still count it open: nothing more
// may run outside it, and the outermost commit fails.
static Error transactionLost(sqlite3 *h, int depth, bool &doomed)
{
    if (depth == 0 || !sqlite3_get_autocommit(h))
        return {};
    doomed = true;
    return Error(Error::Kind::Transaction, QStringLiteral("the transaction was rolled back by the engine"));
}

Error Database::exec(const QString &sql, const Params &params)
{
    if (!isOpen())
        return notOpen();
    sqlite3 *h = m_conn->handle;
    if (Error e = transactionLost(h, m_conn->depth, m_conn->doomed))
        return e;
    // Taken out of the cache while it runs, so that a nested call prepares its own.
    sqlite3_stmt *st = m_conn->prepared.take(sql);
    int rc = SQLITE_OK;
    if (!st) {
        rc = sqlite3_prepare16_v3(h, sql.utf16(), int(sql.size() * 2), SQLITE_PREPARE_PERSISTENT, &st, nullptr);
        if (rc != SQLITE_OK)
            return failed(rc, QStringLiteral("cannot prepare: %1").arg(sql));
    }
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
    ~Statement() { sqlite3_finalize(st); }
};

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

Error Database::Prepared::run(const Params &params)
{
    if (!m_st)
        return m_error ? m_error : notOpen();
    Database &db = m_st->db;
    if (!db.isOpen())
        return notOpen();
    sqlite3 *h = db.m_conn->handle;
    if (Error e = transactionLost(h, db.m_conn->depth, db.m_conn->doomed))
        return e;
    sqlite3_stmt *st = m_st->st;
    Error e = bindAll(h, st, params);
    if (!e) {
        int rc;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {}
        if (rc != SQLITE_DONE)
            e = db.failed(rc, QStringLiteral("statement failed: %1").arg(m_st->sql));
    }
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
    return e;
}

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

// The rows of a statement as a record set holds them: fields named, values
// decoded by their declared types, rowid columns (__rowid) apart.
struct Recordset::Cursor
{
    Database db;
    sqlite3_stmt *st = nullptr;
    QString sql;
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
        sqlite3_finalize(st);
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

    Error prepare(const Params &params)
    {
        sqlite3 *h = db.handle();
        int rc = sqlite3_prepare16_v2(h, sql.utf16(), int(sql.size() * 2), &st, nullptr);
        if (rc != SQLITE_OK)
            return db.failed(rc, QStringLiteral("cannot prepare: %1").arg(sql));
        if (Error e = bindAll(h, st, params))
            return e;
        n = sqlite3_column_count(st);
        for (int i = 0; i < n; ++i) {
            const QString name = QString::fromUtf8(sqlite3_column_name(st, i));
            if (name == QLatin1String("__rowid")) {
                rowidCol = i;
                codes << 0;
                continue;
            }
            fields << name;
            codes << declaredCode(st, i);
        }
        last.resize(size_t(std::max(n, 0)));
        return {};
    }

    // Steps to the next row; false at the end or on error (e set).
    bool step(QList<Value> &row, qint64 &rowId, Error &e)
    {
        if (done)
            return false;
        if (!db.isOpen()) {
            done = true;
            releaseCache();
            e = Error(Error::Kind::Open, QStringLiteral("database not open"));
            return false;
        }
        const int rc = sqlite3_step(st);
        ++index;
        if (rc != SQLITE_ROW) {
            done = true;
            releaseCache();
            if (rc != SQLITE_DONE)
                e = db.failed(rc, QStringLiteral("query failed: %1").arg(sql));
            return false;
        }
        row.resize(fields.size());
        int f = 0;
        for (int i = 0; i < n; ++i) {
            if (i == rowidCol) {
                rowId = sqlite3_column_int64(st, i);
                continue;
            }
            row[f++] = last[size_t(i)].decoded(st, i, codes[i]);
        }
        return true;
    }

    // Back before the first row.
    void restart()
    {
        sqlite3_reset(st);
        index = -1;
        done = false;
        holdCache();
    }
};

static std::shared_ptr<Recordset::Cursor> openCursor(Database &db, const QString &sql, const Params &params, Error &e)
{
    auto c = std::make_shared<Recordset::Cursor>();
    c->db = db;
    c->sql = sql;
    e = c->prepare(params);
    return e ? nullptr : c;
}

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

bool Database::openRecordset(Recordset &rs, const QString &sql, const Params &params)
{
    rs.m_db = *this;
    if (!isOpen()) {
        rs.m_error = notOpen();
        return false;
    }
    if (Error e = transactionLost(m_conn->handle, m_conn->depth, m_conn->doomed)) {
        rs.m_error = e;
        return false;
    }
    Error e;
    rs.m_cursor = openCursor(*this, sql, params, e);
    if (!rs.m_cursor) {
        rs.m_error = e;
        return false;
    }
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
    if (!openRecordset(rs, sql, params))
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
    rs.m_streamEmpty = rs.m_streamAtEnd;
    rs.m_valid = true;
    return rs;
}

Error Database::forEach(const QString &sql, const Params &params,
                        const std::function<bool(const QList<Value> &row)> &fn)
{
    if (!isOpen())
        return notOpen();
    sqlite3 *h = m_conn->handle;
    if (Error e = transactionLost(h, m_conn->depth, m_conn->doomed))
        return e;
    sqlite3_stmt *st = nullptr;
    int rc = sqlite3_prepare16_v2(h, sql.utf16(), int(sql.size() * 2), &st, nullptr);
    if (rc != SQLITE_OK)
        return engineError(h, rc, QStringLiteral("cannot prepare: %1").arg(sql));
    if (Error e = bindAll(h, st, params)) {
        sqlite3_finalize(st);
        return e;
    }
    const int n = sqlite3_column_count(st);
    QList<int> codes;
    for (int i = 0; i < n; ++i)
        codes << declaredCode(st, i);
    QList<Value> row(n);
    // A text equal to the one above it in its column (a date and time, a
    // unit, a tax class over the rows of a slip) keeps the value decoded
    // for that row instead of being decoded again.
    std::vector<QByteArray> lastText(size_t(std::max(n, 0)));
    std::vector<char> lastWasText(size_t(std::max(n, 0)), 0);
    Error e;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        for (int i = 0; i < n; ++i) {
            if (sqlite3_column_type(st, i) != SQLITE_TEXT) {
                lastWasText[size_t(i)] = 0;
                row[i] = decode(st, i, codes[i]);
                continue;
            }
            const char *text = reinterpret_cast<const char *>(sqlite3_column_text(st, i));
            const int bytes = sqlite3_column_bytes(st, i);
            QByteArray &last = lastText[size_t(i)];
            if (lastWasText[size_t(i)] && last.size() == bytes && std::memcmp(last.constData(), text, size_t(bytes)) == 0)
                continue;
            row[i] = decode(st, i, codes[i]);
            last.resize(bytes);  // keeps its room: no allocation per row
            std::memcpy(last.data(), text, size_t(bytes));
            lastWasText[size_t(i)] = 1;
        }
        if (!fn(row)) {
            rc = SQLITE_DONE;
            break;
        }
    }
    if (rc != SQLITE_DONE)
        e = engineError(h, rc, QStringLiteral("query failed: %1").arg(sql));
    sqlite3_finalize(st);
    return e;
}

Error Database::forEachRaw(const QString &sql, const Params &params,
                           const std::function<bool(const QList<RawValue> &row)> &fn)
{
    if (!isOpen())
        return notOpen();
    sqlite3 *h = m_conn->handle;
    if (Error e = transactionLost(h, m_conn->depth, m_conn->doomed))
        return e;
    sqlite3_stmt *st = nullptr;
    int rc = sqlite3_prepare16_v2(h, sql.utf16(), int(sql.size() * 2), &st, nullptr);
    if (rc != SQLITE_OK)
        return engineError(h, rc, QStringLiteral("cannot prepare: %1").arg(sql));
    if (Error e = bindAll(h, st, params)) {
        sqlite3_finalize(st);
        return e;
    }
    const int n = sqlite3_column_count(st);
    QList<RawValue> row(n);
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        for (int i = 0; i < n; ++i)
            row[i] = rawColumn(st, i);
        if (!fn(row)) {
            rc = SQLITE_DONE;
            break;
        }
    }
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE)
        return failed(rc, QStringLiteral("query failed: %1").arg(sql));
    return {};
}

struct Database::Row::Reader
{
    sqlite3_stmt *st = nullptr;
    QList<int> codes;
    std::vector<LastText> last;
};

int Database::Row::size() const { return int(m_reader->codes.size()); }

Database::RawValue Database::Row::raw(int i) const { return rawColumn(m_reader->st, i); }

Value Database::Row::value(int i) const
{
    return m_reader->last[size_t(i)].decoded(m_reader->st, i, m_reader->codes[i]);
}

Error Database::forEachRow(const QString &sql, const Params &params, const std::function<bool(const Row &row)> &fn)
{
    if (!isOpen())
        return notOpen();
    sqlite3 *h = m_conn->handle;
    if (Error e = transactionLost(h, m_conn->depth, m_conn->doomed))
        return e;
    Row::Reader reader;
    int rc = sqlite3_prepare16_v2(h, sql.utf16(), int(sql.size() * 2), &reader.st, nullptr);
    if (rc != SQLITE_OK)
        return engineError(h, rc, QStringLiteral("cannot prepare: %1").arg(sql));
    sqlite3_stmt *st = reader.st;
    if (Error e = bindAll(h, st, params)) {
        sqlite3_finalize(st);
        return e;
    }
    const int n = sqlite3_column_count(st);
    for (int i = 0; i < n; ++i)
        reader.codes << declaredCode(st, i);
    reader.last.resize(size_t(std::max(n, 0)));
    Row row;
    row.m_reader = &reader;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        if (!fn(row)) {
            rc = SQLITE_DONE;
            break;
        }
    }
    Error e;
    if (rc != SQLITE_DONE)
        e = engineError(h, rc, QStringLiteral("query failed: %1").arg(sql));
    sqlite3_finalize(st);
    return e;
}

// Runs one statement to its end outside the statement cache: the updates
// below call functions that are unregistered afterwards.
static Error runUncached(sqlite3 *h, int depth, bool &doomed, const QString &sql, const Params &params)
{
    if (Error lost = transactionLost(h, depth, doomed))
        return lost;
    sqlite3_stmt *st = nullptr;
    int rc = sqlite3_prepare16_v2(h, sql.utf16(), int(sql.size() * 2), &st, nullptr);
    Error e;
    if (rc != SQLITE_OK) {
        e = engineError(h, rc, QStringLiteral("cannot prepare: %1").arg(sql));
    } else if (!(e = bindAll(h, st, params))) {
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {}
        if (rc != SQLITE_DONE)
            e = engineError(h, rc, QStringLiteral("statement failed: %1").arg(sql));
    }
    sqlite3_finalize(st);
    return e;
}

namespace {

Database::RawValue rawOf(sqlite3_value *v)
{
    Database::RawValue r;
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
        r.type = Database::RawValue::Type::Integer;
        r.integer = sqlite3_value_int64(v);
        break;
    case SQLITE_FLOAT:
        r.type = Database::RawValue::Type::Float;
        r.real = sqlite3_value_double(v);
        break;
    case SQLITE_TEXT: {
        r.type = Database::RawValue::Type::Text;
        const auto *p = reinterpret_cast<const char *>(sqlite3_value_text(v));
        r.bytes = QByteArrayView(p, sqlite3_value_bytes(v));
        break;
    }
    case SQLITE_BLOB: {
        r.type = Database::RawValue::Type::Blob;
        const auto *p = static_cast<const char *>(sqlite3_value_blob(v));
        r.bytes = QByteArrayView(p, sqlite3_value_bytes(v));
        break;
    }
    default: break;
    }
    return r;
}

} // namespace

namespace {

// A function of one statement as the engine calls it: its arguments
// undecoded in a list kept from call to call.
struct Registered
{
    const Database::StatementFunction *function;
    QList<Database::RawValue> arguments;
};

void callFunction(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    auto *r = static_cast<Registered *>(sqlite3_user_data(ctx));
    r->arguments.resize(argc);
    for (int i = 0; i < argc; ++i)
        r->arguments[i] = rawOf(argv[i]);
    const Database::FunctionValue v = r->function->call(r->arguments);
    switch (v.type) {
    case Database::FunctionValue::Type::Null: sqlite3_result_null(ctx); break;
    case Database::FunctionValue::Type::Integer: sqlite3_result_int64(ctx, v.integer); break;
    case Database::FunctionValue::Type::Float: sqlite3_result_double(ctx, v.real); break;
    case Database::FunctionValue::Type::Argument:
        if (v.argument >= 0 && v.argument < argc)
            sqlite3_result_value(ctx, argv[v.argument]);
        else
            sqlite3_result_null(ctx);
        break;
    }
}

} // namespace

Error Database::execWith(const QString &sql, const Params &params, const QList<StatementFunction> &functions)
{
    if (!isOpen())
        return notOpen();
    sqlite3 *h = m_conn->handle;
    std::vector<Registered> registered;
    registered.reserve(size_t(functions.size()));
    Error e;
    for (const StatementFunction &f : functions) {
        registered.push_back({&f, {}});
        const int rc = sqlite3_create_function_v2(h, f.name.constData(), f.arguments, SQLITE_UTF8, &registered.back(),
                                                  callFunction, nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) {
            e = engineError(h, rc, QStringLiteral("cannot register the function %1").arg(QString::fromUtf8(f.name)));
            registered.pop_back();
            break;
        }
    }
    if (!e)
        e = runUncached(h, m_conn->depth, m_conn->doomed, sql, params);
    // The statement is finalized by now: the functions can go.
    for (const Registered &r : registered)
        sqlite3_create_function_v2(h, r.function->name.constData(), r.function->arguments, SQLITE_UTF8, nullptr, nullptr,
                                   nullptr, nullptr, nullptr);
    return e;
}

Value Database::scalar(const QString &sql, const Params &params, Error *error)
{
    Recordset rs = query(sql, params);
    if (error) *error = rs.error();
    if (!rs.isValid() || rs.isEmpty() || rs.fieldNames().isEmpty())
        return {};
    return rs.value(0);
}

Recordset Database::table(const QString &table, const QString &where, const Params &params, const QString &orderBy)
{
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

Error Database::commit()
{
    if (!isOpen())
        return notOpen();
    if (m_conn->depth == 0)
        return Error(Error::Kind::Transaction, QStringLiteral("no transaction to commit"));
    if (--m_conn->depth > 0)
        return {};
    if (m_conn->doomed) {
        exec(QStringLiteral("ROLLBACK"));
        m_conn->doomed = false;
        return Error(Error::Kind::Transaction, QStringLiteral("the transaction was rolled back"));
    }
    if (Error e = exec(QStringLiteral("COMMIT"))) {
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
    if (!QFileInfo(path).isFile())
        return Error(Error::Kind::Open, QStringLiteral("file not found: %1").arg(path));
    return exec(QStringLiteral("ATTACH DATABASE ? AS %1").arg(quoteName(alias)), {path});
}

Error Database::detach(const QString &alias)
{
    return exec(QStringLiteral("DETACH DATABASE %1").arg(quoteName(alias)));
}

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
        rc = sqlite3_backup_step(b, progress ? kPagesPerStep : -1);
        const int total = sqlite3_backup_pagecount(b);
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

bool Database::removeFile(const QString &path)
{
    bool gone = true;
    for (const char *suffix : {"", "-journal", "-wal", "-shm"}) {
        const QString p = path + QLatin1String(suffix);
        if (QFileInfo(p).isFile() || QFileInfo(p).isSymLink())
            gone = QFile::remove(p) && gone;
    }
    return gone;
}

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

Error Database::compact(const QString &linkOrPath, const QString &tempPath, const ProgressFn &progress)
{
    // Through a link, the file it names is the one replaced; the link stays.
    const QFileInfo named(linkOrPath);
    const QString path = named.isSymLink() && !named.canonicalFilePath().isEmpty() ? named.canonicalFilePath()
                                                                                     : linkOrPath;
    if (!removeFile(tempPath))
        return Error(Error::Kind::IO, QStringLiteral("cannot remove %1").arg(tempPath));
    {
        Error e;
        Database src = open(path, &e);
        if (!src.isOpen())
            return e;
        src.setReportsDamage(false);
        CompactWatch watch{&progress, tempPath, QFileInfo(path).size()};
        if (progress) {
            progress(0);
            sqlite3_progress_handler(src.m_conn->handle, 20000, compactProgress, &watch);
        }
        Error ve = src.exec(QStringLiteral("VACUUM INTO ?"), {tempPath});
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

QString Database::quoteName(const QString &name)
{
    QString n = name;
    n.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + n + QLatin1Char('"');
}

bool Database::storesExactly(const Currency &amount)
{
    return amount.units() % Currency::UnitsPerYen == 0 || Currency::tryFromDouble(amount.toDouble()) == amount;
}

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
