/*
 * Binds values to SQLite statements, steps them, and turns columns back into values.
 * Statement::open takes a statement from the connection's cache or prepares one, then binds it;
 * next() steps it and notes a failure; release() returns it to the cache or finalizes it. The
 * walks forEach, forEachRaw and forEachRow differ in what they decode: every column, none, or
 * those the callback asks for. execWith registers functions for the length of one statement and
 * removes them after it. Failures travel as returned Error objects, which test true.
 */
#include "platform/db/database_p.h"

#include <algorithm>
#include <vector>

namespace db {

// Extended result codes carry the primary code in their low byte, so one case covers a whole
// family: 2067 (a UNIQUE violation) & 0xff is 19, SQLITE_CONSTRAINT. Codes without a case become
// Statement errors.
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

// The connection's message belongs to its latest call, so build the error before calling anything
// else on that handle.
Error engineError(sqlite3 *h, int rc, const QString &what)
{
    const QString text = h ? QString::fromUtf8(sqlite3_errmsg(h)) : QString::fromUtf8(sqlite3_errstr(rc));
    return Error(kindOf(rc), what, text, rc);
}

// i counts from 0 while the engine numbers parameters from 1, hence each i + 1.
Error bindValue(sqlite3 *h, sqlite3_stmt *st, int i, const Value &v)
{
    int rc = SQLITE_OK;
    switch (v.kind()) {
    case Value::Kind::Null: rc = sqlite3_bind_null(st, i + 1); break;
    case Value::Kind::Text: {
        const QString s = v.toString();
        // The length is in bytes, two to a UTF-16 unit. SQLITE_TRANSIENT makes the engine copy the
        // text at once, since s is gone when this case ends.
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
            return Error(Error::Kind::Statement, QStringLiteral("an amount that cannot be stored exactly"), c.toString());
        rc = sqlite3_bind_double(st, i + 1, c.toDouble());
        break;
    }
    case Value::Kind::Date: case Value::Kind::DateTime: {
        // Both kinds are stored as text with a time: the date 2024-03-05 goes in as "2024-03-05
        // 00:00:00", 19 characters and so 38 bytes.
        const QString s = storageDateTime(v.toDateTime());
        rc = sqlite3_bind_text16(st, i + 1, s.utf16(), int(s.size() * 2), SQLITE_TRANSIENT);
        break;
    }
    }
    if (rc != SQLITE_OK)
        return engineError(h, rc, QStringLiteral("binding a parameter failed"));
    return {};
}

// SQLITE_STATIC leaves the engine reading the caller's bytes without a copy, so they must stay in
// place and unchanged until the statement is done with them or is bound anew.
Error bindRawValue(sqlite3 *h, sqlite3_stmt *st, int i, const Database::RawValue &v)
{
    using Type = Database::RawValue::Type;
    // Empty bytes may have no address; the engine would bind Null for none.
    const char *bytes = v.bytes.data() ? v.bytes.data() : "";
    int rc = SQLITE_OK;
    switch (v.type) {
    case Type::Null: rc = sqlite3_bind_null(st, i + 1); break;
    case Type::Integer: rc = sqlite3_bind_int64(st, i + 1, v.integer); break;
    case Type::Float: rc = sqlite3_bind_double(st, i + 1, v.real); break;
    case Type::Text: rc = sqlite3_bind_text(st, i + 1, bytes, int(v.bytes.size()), SQLITE_STATIC); break;
    case Type::Blob: rc = sqlite3_bind_blob(st, i + 1, bytes, int(v.bytes.size()), SQLITE_STATIC); break;
    }
    if (rc != SQLITE_OK)
        return engineError(h, rc, QStringLiteral("binding a parameter failed"));
    return {};
}

// The count is checked first because the engine takes an unbound parameter as Null and would run
// the statement with it. The first value that fails to bind ends the loop.
Error bindAll(sqlite3 *h, sqlite3_stmt *st, const Params &params)
{
    const int n = sqlite3_bind_parameter_count(st);
    if (n != params.size())
        return Error(Error::Kind::Statement, QStringLiteral("parameter count mismatch"),
                     QStringLiteral("%1 expected, %2 given").arg(n).arg(params.size()));
    for (int i = 0; i < n; ++i)
        if (Error e = bindValue(h, st, i, params[i]))
            return e;
    return {};
}

Error notOpen()
{
    return Error(Error::Kind::Open, QStringLiteral("database not open"));
}

// The declared type picks the branch, but a column may hold another storage class than it
// declares, so the branches look at t as well. Null is settled first, whatever the declaration.
Value decode(sqlite3_stmt *st, int i, int typeCode)
{
    const int t = sqlite3_column_type(st, i);
    if (t == SQLITE_NULL)
        return {};
    // The files hold UTF-8: one conversion here instead of the engine's
    // UTF-16 copy of every value and ours of that.
    auto text = [&] {
        // Order matters: sqlite3_column_text may convert the value to UTF-8, and only then does
        // sqlite3_column_bytes give the length of that text.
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
        // Whole numbers narrow to int where they fit: 2147483647 becomes an int, 2147483648 stays
        // 64-bit.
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
        // Expressions such as count(*) arrive here with code 0, and the storage class alone picks
        // the kind.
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

int declaredCode(sqlite3_stmt *st, int i)
{
    // The engine names a declared type only for a column taken straight from a table, not for an
    // expression.
    const char *decl = sqlite3_column_decltype(st, i);
    if (!decl)
        return 0;
    // Every statement of a walk asks this of each column: an ASCII type
    // (all the files declare) is read as it stands, any other as typeCodeOf
    // reads it.
    char upper[64];
    // The loop stops at the terminator or after 64 characters. A declaration of exactly 64 is
    // still whole, as decl[64] is then the terminator; a longer one leaves decl[n] non-zero and
    // goes through typeCodeOf.
    size_t n = 0;
    for (; decl[n] && n < sizeof upper; ++n) {
        const unsigned char c = static_cast<unsigned char>(decl[n]);
        if (c >= 0x80)
            return typeCodeOf(QString::fromUtf8(decl)).first;
        upper[n] = c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : char(c);
    }
    if (decl[n])
        return typeCodeOf(QString::fromUtf8(decl)).first;
    return typeCodeOfUpper(std::string_view(upper, n));
}

// The connections run without the engine's mutex, one thread at a time, so
// the column's value is read as it stands: one call into the statement
// where its type and then its contents took two or three.
Database::RawValue rawColumn(sqlite3_stmt *st, int i) { return rawValue(sqlite3_column_value(st, i)); }

// Numbers are copied out, but text and blobs are views into the engine's memory: a column's last
// until the statement is stepped, reset or finalized, an argument's until the function call
// returns. Copy bytes that must live longer.
Database::RawValue rawValue(sqlite3_value *v)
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

// Follows the engine's order across types: Null, numbers, text, blobs, so the integer 9 comes
// before the text "1". Two Nulls compare equal, which SQL's = would not say. Text is compared by
// its bytes, without a collation.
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
        // The shared length decides first, then the shorter value goes first: "ab" against "abc"
        // has 2 equal bytes, then 2 < 3 gives -1. With n = 0 memcmp is skipped, as an empty value
        // may have a null address.
        const qsizetype n = std::min(a.bytes.size(), b.bytes.size());
        const int c = n > 0 ? std::memcmp(a.bytes.data(), b.bytes.data(), size_t(n)) : 0;
        if (c)
            return c < 0 ? -1 : 1;
        return a.bytes.size() < b.bytes.size() ? -1 : a.bytes.size() > b.bytes.size();
    }
    }
}

// The skeleton every read and every update with functions of its own runs on.

Error Statement::prepare(const Database &db, const QString &sql, const Params &params)
{
    // Not kept, so the statement is finalized at release. execWith() needs this: a cached
    // statement would outlive the functions its SQL calls.
    return open(db, sql, params, false);
}

Error Statement::prepareKept(const Database &db, const QString &sql, const Params &params)
{
    // The SQL text is the cache key, so keeping pays when the same text returns with other
    // parameters; values written into the SQL would fill the cache with statements used once.
    return open(db, sql, params, true);
}

Error Statement::open(const Database &db, const QString &sql, const Params &params, bool kept)
{
    m_db = db;
    m_sql = sql;
    if (!db.isOpen())
        return notOpen();
    if (Error e = db.m_conn->transactionLost())
        return e;
    sqlite3 *h = db.m_conn->handle;
    m_kept = kept;
    // take() removes the entry, so one Statement has it at a time. A callback that runs the same
    // SQL inside a walk finds nothing here and prepares its own, leaving the outer walk's position
    // alone.
    m_st = kept ? db.m_conn->prepared.take(sql) : nullptr;
    if (!m_st) {
        const int rc = sqlite3_prepare16_v3(h, sql.utf16(), int(sql.size() * 2), kept ? SQLITE_PREPARE_PERSISTENT : 0,
                                            &m_st, nullptr);
        if (rc != SQLITE_OK)
            return db.failed(rc, QStringLiteral("cannot prepare: %1").arg(sql));
    }
    return bindAll(h, m_st, params);
}

// A kept statement goes back reset and unbound, so it is neither active nor holding old values. It
// is finalized instead after a failed step, when the connection is gone, or when a nested use of
// the same SQL has already put its own statement back; inserting over that one would lose its
// pointer.
void Statement::release()
{
    if (!m_st)
        return;
    Database::Connection *c = m_db.m_conn.get();
    if (!m_kept || m_failed || !c || !c->handle || c->prepared.contains(m_sql)) {
        sqlite3_finalize(m_st);
    } else {
        sqlite3_reset(m_st);
        sqlite3_clear_bindings(m_st);
        if (c->prepared.size() >= Database::Connection::MaxPrepared)
            c->forgetPrepared();
        c->prepared.insert(m_sql, m_st);
    }
    m_st = nullptr;
}

// True with a row ready to read, false both at the end and on failure. error is written only on
// failure, so callers pass in a fresh Error and look at it after the loop.
bool Statement::next(Error &error)
{
    if (!m_db.isOpen()) {
        error = notOpen();
        return false;
    }
    const int rc = sqlite3_step(m_st);
    if (rc == SQLITE_ROW)
        return true;
    if (rc != SQLITE_DONE) {
        m_failed = true;
        error = m_db.failed(rc, (sqlite3_stmt_readonly(m_st) ? QStringLiteral("query failed: %1") : QStringLiteral("statement failed: %1"))
                                    .arg(m_sql));
    }
    return false;
}

Error Statement::run()
{
    Error e;
    while (next(e)) {}
    return e;
}

QList<int> Statement::declaredCodes() const
{
    QList<int> codes;
    for (int i = 0; i < columnCount(); ++i)
        codes << declaredCode(m_st, i);
    return codes;
}

// The walks over a query's rows, on that skeleton.

Error Database::forEach(const QString &sql, const Params &params,
                        const std::function<bool(const QList<Value> &row)> &fn)
{
    Statement st;
    if (Error e = st.prepareKept(*this, sql, params))
        return e;
    QList<int> codes;
    int n = -1;  // the columns as at the first row
    QList<Value> row;
    // A text equal to the one above it in its column (a date and time, a
    // unit, a tax class over the rows of a slip) keeps the value decoded
    // for that row instead of being decoded again.
    std::vector<LastText> last;
    Error e;
    while (st.next(e)) {
        // Asked after the first step, not at prepare: the engine may prepare a cached statement
        // again inside that step when the schema has changed, and the columns of a SELECT * can
        // then differ.
        if (n < 0) {
            codes = st.declaredCodes();
            n = int(codes.size());
            row.resize(n);
            last.resize(size_t(n));
        }
        for (int i = 0; i < n; ++i)
            row[i] = last[size_t(i)].decoded(st.handle(), i, codes[i]);
        if (!fn(row))
            break;
    }
    return e;
}

// The views in row point into the statement's memory and hold only during the callback. A callback
// that returns false ends the walk without an error.
Error Database::forEachRaw(const QString &sql, const Params &params,
                           const std::function<bool(const QList<RawValue> &row)> &fn)
{
    Statement st;
    if (Error e = st.prepareKept(*this, sql, params))
        return e;
    int n = -1;  // the columns as at the first row
    QList<RawValue> row;
    Error e;
    while (st.next(e)) {
        if (n < 0) {
            n = st.columnCount();
            row.resize(n);
        }
        for (int i = 0; i < n; ++i)
            row[i] = rawColumn(st.handle(), i);
        if (!fn(row))
            break;
    }
    return e;
}

// The state a Row reads through. It lives on the stack of forEachRow(), so a Row may be used only
// inside the callback.
struct Database::Row::Reader
{
    Statement st;
    QList<int> codes;
    std::vector<LastText> last;
};

int Database::Row::size() const { return int(m_reader->codes.size()); }

Database::RawValue Database::Row::raw(int i) const { return rawColumn(m_reader->st.handle(), i); }

// Decoding happens on request, so columns the callback passes over are not decoded. i must lie in
// 0 to size() - 1, as the vector is indexed without a check.
Value Database::Row::value(int i) const
{
    return m_reader->last[size_t(i)].decoded(m_reader->st.handle(), i, m_reader->codes[i]);
}

Error Database::forEachRow(const QString &sql, const Params &params, const std::function<bool(const Row &row)> &fn)
{
    Row::Reader reader;
    if (Error e = reader.st.prepareKept(*this, sql, params))
        return e;
    Row row;
    row.m_reader = &reader;
    bool described = false;  // the columns as at the first row
    Error e;
    while (reader.st.next(e)) {
        if (!described) {
            reader.codes = reader.st.declaredCodes();
            reader.last.resize(size_t(reader.codes.size()));
            described = true;
        }
        if (!fn(row))
            break;
    }
    return e;
}

namespace {

// A function of one statement as the engine calls it: its arguments
// undecoded in a list kept from call to call.
struct Registered
{
    const Database::StatementFunction *function;
    QList<Database::RawValue> arguments;
};

// The user data is the Registered whose address execWith() gave the engine. The arguments are
// views for this call only, so the function may not keep them.
void callFunction(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    auto *r = static_cast<Registered *>(sqlite3_user_data(ctx));
    r->arguments.resize(argc);
    for (int i = 0; i < argc; ++i)
        r->arguments[i] = rawValue(argv[i]);
    const Database::FunctionValue v = r->function->call(r->arguments);
    switch (v.type) {
    case Database::FunctionValue::Type::Null: sqlite3_result_null(ctx); break;
    case Database::FunctionValue::Type::Integer: sqlite3_result_int64(ctx, v.integer); break;
    case Database::FunctionValue::Type::Float: sqlite3_result_double(ctx, v.real); break;
    case Database::FunctionValue::Type::Argument:
        // The function names an argument by position and the engine passes that value on with its
        // own type. A position outside the list gives Null: with argc 2, only 0 and 1 name one.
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
    // The engine holds the address of each element, so the vector must not move them; with room
    // for all the functions, no push_back reallocates.
    registered.reserve(size_t(functions.size()));
    Error e;
    for (const StatementFunction &f : functions) {
        // The entry must exist before registration takes its address. If that fails it is taken
        // out again, so the last loop removes just the functions that were registered.
        registered.push_back({&f, {}});
        const int rc = sqlite3_create_function_v2(h, f.name.constData(), f.arguments, SQLITE_UTF8, &registered.back(),
                                                  callFunction, nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) {
            e = engineError(h, rc, QStringLiteral("cannot register the function %1").arg(QString::fromUtf8(f.name)));
            registered.pop_back();
            break;
        }
    }
    if (!e) {
        Statement st;
        e = st.prepare(*this, sql, params);
        if (!e)
            e = st.run();
    }
    // The statement is finalized by now: the functions can go.
    for (const Registered &r : registered)
        sqlite3_create_function_v2(h, r.function->name.constData(), r.function->arguments, SQLITE_UTF8, nullptr, nullptr,
                                   nullptr, nullptr, nullptr);
    return e;
}

} // namespace db
