#include "platform/jet/reader.h"

#include "platform/db/database.h"
#include "platform/jet/format.h"
#include "platform/jet/mdb_p.h"
#include "platform/jet/values.h"

#include <QFile>
#include <QHash>
#include <QSet>
#include <QtEndian>

#include <charconv>
#include <cstring>
#include <memory>

namespace jet {

namespace {

constexpr size_t DefaultBindSize = 16384;

struct HandleCloser
{
    void operator()(MdbHandle *h) const { mdb_close(h); }
};
struct TableFree
{
    void operator()(MdbTableDef *t) const { mdb_free_tabledef(t); }
};
using HandlePtr = std::unique_ptr<MdbHandle, HandleCloser>;
using TablePtr = std::unique_ptr<MdbTableDef, TableFree>;

struct GFree
{
    void operator()(char *p) const { g_free(p); }
};

QString takeText(char *s)
{
    std::unique_ptr<char, GFree> owned(s);
    return s ? QString::fromUtf8(s, qsizetype(qstrlen(s))) : QString();
}

QString objectName(const char *name)
{
    return QString::fromUtf8(name, qsizetype(qstrnlen(name, MDB_MAX_OBJ_NAME)));
}

enum class ColumnRead { Bool, Byte, Int16, Int32, Currency, Single, Double, Date, Text, Memo, Decimal, Guid };

struct StagedColumn
{
    int index = 0;  // in the table's columns
    QString name;
    ColumnRead read = ColumnRead::Text;
    int scale = 0, precision = 0;
    qint64 unreadable = 0;
    QList<qint64> unreadableRows;
};

struct Failure
{
    StageStatus status;
    QString detail;
};

class Stager
{
public:
    Stager(MdbHandle *mdb, qint64 fileSize, db::Database &out, const StageEvents &events)
        : m_mdb(mdb), m_fileSize(fileSize), m_out(out), m_events(events)
    {
        m_pageSize = int(mdb->fmt->pg_size);
    }

    std::optional<Failure> stage(MdbCatalogEntry *entry, TablePtr table);

    qint64 rowsTotal = 0;

private:
    bool inPage(int start, int size) const
    {
        return start >= 0 && size >= 0 && start <= m_pageSize && size <= m_pageSize - start;
    }
    db::Value readValue(StagedColumn &c, const MdbField &f);

    MdbHandle *m_mdb;
    qint64 m_fileSize;
    int m_pageSize = 0;
    db::Database &m_out;
    const StageEvents &m_events;
    qint64 m_rowsDone = 0;
};

template<typename T> T little(const unsigned char *p)
{
    return qFromLittleEndian<T>(p);
}

db::Value Stager::readValue(StagedColumn &c, const MdbField &f)
{
    auto bad = [&]() {
        ++c.unreadable;
        return db::Value();
    };
    if (c.read == ColumnRead::Bool)  // stored in the null mask: set means yes (-1)
        return db::Value(jetYesNo(db::Value(f.is_null ? 0 : -1)).value_or(false));
    if (f.is_null)
        return {};
    unsigned char *pg = m_mdb->pg_buf;
    const int start = f.start, size = f.siz;
    auto fixed = [&](int n) { return size >= n && inPage(start, n); };
    switch (c.read) {
    case ColumnRead::Bool:
        break;
    case ColumnRead::Byte:
        return fixed(1) ? db::Value(int(pg[start])) : bad();
    case ColumnRead::Int16:
        return fixed(2) ? db::Value::int16(little<qint16>(pg + start)) : bad();
    case ColumnRead::Int32:
        return fixed(4) ? db::Value(int(little<qint32>(pg + start))) : bad();
    case ColumnRead::Single: {
        if (!fixed(4))
            return bad();
        const float v = little<float>(pg + start);
        if (!std::isfinite(v))
            return bad();
        // The decimal the user typed: the shortest text that gives the same single.
        char buf[32];
        const auto r = std::to_chars(buf, buf + sizeof buf, v);
        return db::Value(std::strtod(std::string(buf, r.ptr).c_str(), nullptr));
    }
    case ColumnRead::Double: {
        if (!fixed(8))
            return bad();
        const double v = little<double>(pg + start);
        return std::isfinite(v) ? db::Value(v) : bad();
    }
    case ColumnRead::Date: {
        if (!fixed(8))
            return bad();
        const auto dt = jetDateTime(little<double>(pg + start));
        return dt ? db::Value(*dt) : bad();
    }
    case ColumnRead::Currency: {
        if (!fixed(8))
            return bad();
        const auto v = parseJetCurrency(takeText(mdb_money_to_string(m_mdb, start)));
        // An amount the staged copy cannot hold exactly counts as unreadable:
        // it could not be stored in the data file either.
        return v && db::Database::storesExactly(*v) ? db::Value(*v) : bad();
    }
    case ColumnRead::Decimal:
        if (!fixed(17))
            return bad();
        return db::Value(takeText(mdb_numeric_to_string(m_mdb, start, c.scale, c.precision)));
    case ColumnRead::Guid:
        if (!fixed(16))
            return bad();
        return db::Value(takeText(mdb_col_to_string(m_mdb, pg, start, MDB_REPID, size)));
    case ColumnRead::Text:
        if (!inPage(start, size))
            return bad();
        if (size == 0)
            return db::Value(QStringLiteral(""));
        return db::Value(takeText(mdb_col_to_string(m_mdb, pg, start, MDB_TEXT, size)));
    case ColumnRead::Memo: {
        if (!inPage(start, size) || size < MDB_MEMO_OVERHEAD)
            return bad();
        const qint64 length = little<quint32>(pg + start) & 0x3fffffff;
        if (length > m_fileSize)
            return bad();
        if (length == 0)
            return db::Value(QStringLiteral(""));
        // The library cuts a memo at the bind size: room for every byte to
        // become three. Never below the default, which reading the catalog
        // needs (with less it writes past its buffer).
        mdb_set_bind_size(m_mdb, std::max<size_t>(DefaultBindSize, size_t(length) * 3 + 64));
        QString text = takeText(mdb_col_to_string(m_mdb, pg, start, MDB_MEMO, size));
        mdb_set_bind_size(m_mdb, DefaultBindSize);
        // A character takes at most three bytes, mode switches included:
        // less text than that means pages of the memo could not be read.
        if (text.size() * 3 + 2 < length)
            return bad();
        return db::Value(text);
    }
    }
    return bad();
}

std::optional<Failure> Stager::stage(MdbCatalogEntry *entry, TablePtr table)
{
    const QString tableName = objectName(entry->object_name);
    auto damaged = [&](const QString &why) {
        return Failure{StageStatus::Damaged, tableName + QStringLiteral(": ") + why};
    };
    MdbTableDef *t = table.get();
    if (!t->columns || t->columns->len != t->num_cols || t->num_cols > MDB_MAX_COLS)
        return damaged(QStringLiteral("column list"));

    QList<StagedColumn> cols;
    QStringList defs;
    QSet<QString> seen;
    const bool jet4 = m_mdb->f->jet_version != MDB_VER_JET3;
    for (unsigned i = 0; i < t->num_cols; ++i) {
        const auto *col = static_cast<MdbColumn *>(g_ptr_array_index(t->columns, i));
        StagedColumn c;
        c.index = int(i);
        c.name = objectName(col->name);
        if (c.name.isEmpty() || seen.contains(c.name.toCaseFolded()))
            return damaged(QStringLiteral("column names"));
        seen.insert(c.name.toCaseFolded());
        QString decl;
        switch (col->col_type) {
        case MDB_BOOL: c.read = ColumnRead::Bool; decl = db::declTypeFor(1, 0); break;
        case MDB_BYTE: c.read = ColumnRead::Byte; decl = db::declTypeFor(2, 0); break;
        case MDB_INT: c.read = ColumnRead::Int16; decl = db::declTypeFor(3, 0); break;
        case MDB_LONGINT: c.read = ColumnRead::Int32; decl = db::declTypeFor(4, 0); break;
        case MDB_MONEY: c.read = ColumnRead::Currency; decl = db::declTypeFor(5, 0); break;
        case MDB_FLOAT: c.read = ColumnRead::Single; decl = db::declTypeFor(6, 0); break;
        case MDB_DOUBLE: c.read = ColumnRead::Double; decl = db::declTypeFor(7, 0); break;
        case MDB_DATETIME: c.read = ColumnRead::Date; decl = db::declTypeFor(8, 0); break;
        case MDB_TEXT: {
            // Jet 4 gives the size in bytes of two-byte characters.
            const int chars = jet4 ? col->col_size / 2 : col->col_size;
            c.read = ColumnRead::Text;
            decl = db::declTypeFor(10, std::clamp(chars, 1, 255));
            break;
        }
        case MDB_MEMO: c.read = ColumnRead::Memo; decl = db::declTypeFor(12, 0); break;
        case MDB_NUMERIC:
            c.read = ColumnRead::Decimal;
            c.scale = col->col_scale;
            c.precision = col->col_prec;
            decl = QStringLiteral("DECIMAL");
            break;
        case MDB_REPID: c.read = ColumnRead::Guid; decl = QStringLiteral("TEXT(38)"); break;
        default:
            if (m_events.skippedColumn)
                m_events.skippedColumn(tableName, c.name, col->col_type == MDB_OLE ? QStringLiteral("OLE object")
                                                          : col->col_type == MDB_BINARY ? QStringLiteral("binary")
                                                          : QStringLiteral("type %1").arg(col->col_type));
            continue;
        }
        defs << db::Database::quoteName(c.name) + QLatin1Char(' ') + decl;
        cols << c;
    }
    if (cols.isEmpty())
        return damaged(QStringLiteral("no readable column"));
    if (db::Error e = m_out.exec(QStringLiteral("CREATE TABLE %1 (%2)")
                                     .arg(db::Database::quoteName(tableName), defs.join(QStringLiteral(", ")))))
        return Failure{StageStatus::Damaged, tableName + QStringLiteral(": ") + e.text()};
    QStringList names, marks;
    for (const auto &c : cols) {
        names << db::Database::quoteName(c.name);
        marks << QStringLiteral("?");
    }
    const QString insert = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                               .arg(db::Database::quoteName(tableName), names.join(QStringLiteral(", ")),
                                    marks.join(QStringLiteral(", ")));

    std::vector<int> fieldOf(t->num_cols);
    std::vector<MdbField> fields(MDB_MAX_COLS);
    qint64 rows = 0;
    mdb_rewind_table(t);
    while (mdb_fetch_row(t)) {
        if (++rows > qint64(t->num_rows))
            return damaged(QStringLiteral("more rows than the table holds"));
        int start = 0;
        size_t len = 0;
        if (t->cur_row == 0 || mdb_find_row(m_mdb, int(t->cur_row) - 1, &start, &len) != 0
            || !inPage(start, int(std::min<size_t>(len, size_t(m_pageSize) + 1))))
            return damaged(QStringLiteral("row position"));
        const int n = mdb_crack_row(t, start, len, fields.data());
        if (n <= 0 || n > int(t->num_cols))
            return damaged(QStringLiteral("row layout"));
        std::fill(fieldOf.begin(), fieldOf.end(), -1);
        for (int i = 0; i < n; ++i)
            if (fields[i].colnum >= 0 && fields[i].colnum < int(t->num_cols))
                fieldOf[fields[i].colnum] = i;
        db::Params values(cols.size());
        // Memos last: reading one moves through other pages.
        for (int pass = 0; pass < 2; ++pass) {
            for (qsizetype k = 0; k < cols.size(); ++k) {
                StagedColumn &c = cols[k];
                if ((c.read == ColumnRead::Memo) != (pass == 1))
                    continue;
                const int fi = fieldOf[c.index];
                const qint64 before = c.unreadable;
                if (fi < 0)
                    ++c.unreadable;
                else
                    values[k] = readValue(c, fields[fi]);
                // A fresh table numbers its rows 1, 2, … as they are inserted.
                if (c.unreadable != before)
                    c.unreadableRows << rows;
            }
        }
        if (db::Error e = m_out.exec(insert, values))
            return Failure{StageStatus::WriteFailed, tableName + QStringLiteral(": ") + e.text()};
        if (++m_rowsDone % 500 == 0 && m_events.progress)
            m_events.progress(m_rowsDone, rowsTotal);
    }
    if (rows != qint64(t->num_rows))
        return damaged(QStringLiteral("%1 rows read of %2").arg(rows).arg(t->num_rows));
    for (const auto &c : cols)
        if (c.unreadable && m_events.unreadable)
            m_events.unreadable(tableName, c.name, c.unreadableRows);
    if (m_events.progress)
        m_events.progress(m_rowsDone, rowsTotal);
    return std::nullopt;
}

} // namespace

StageStatus stageJetFile(const QString &source, const QString &target, const QStringList &tables,
                         const StageEvents &events, QString *detail)
{
    auto fail = [&](StageStatus s, const QString &why) {
        if (detail)
            *detail = why;
        return s;
    };
    QFile file(source);
    if (!file.open(QIODevice::ReadOnly))
        return fail(StageStatus::NotJet, QStringLiteral("cannot open the file"));
    const QByteArray page0 = file.read(4096);
    const qint64 fileSize = file.size();
    file.close();
    const SourceFormat format = detectFormat(page0);
    if (format != SourceFormat::Jet3 && format != SourceFormat::Jet4)
        return fail(StageStatus::NotJet, QStringLiteral("not a Jet 3 or Jet 4 file"));
    // Jet 3 text is in the file's own code page; the library reads it at open.
    if (format == SourceFormat::Jet3)
        qputenv("MDB_JET3_CHARSET", charsetForCodePage(jetCodePage(page0).value_or(1252)));

    HandlePtr mdb(mdb_open(QFile::encodeName(source).constData(), MDB_NOFLAGS));
    if (!mdb || !mdb->f || !mdb->fmt)
        return fail(StageStatus::Damaged, QStringLiteral("the header cannot be read"));
    if (mdb->f->jet_version != (format == SourceFormat::Jet3 ? MDB_VER_JET3 : MDB_VER_JET4))
        return fail(StageStatus::Damaged, QStringLiteral("engine version"));
    // The engine writes whole pages: anything else is a cut file.
    if (mdb->fmt->pg_size <= 0 || fileSize % mdb->fmt->pg_size != 0)
        return fail(StageStatus::Damaged, QStringLiteral("the file ends inside a page"));
    if (!mdb_read_catalog(mdb.get(), MDB_TABLE) || !mdb->catalog)
        return fail(StageStatus::Damaged, QStringLiteral("the list of tables cannot be read"));

    QList<MdbCatalogEntry *> userTables;
    QSet<QString> seen;
    for (guint i = 0; i < mdb->catalog->len; ++i) {
        auto *e = static_cast<MdbCatalogEntry *>(g_ptr_array_index(mdb->catalog, i));
        if (!e || e->object_type != MDB_TABLE || mdb_is_system_table(e))
            continue;
        const QString name = objectName(e->object_name);
        if (name.isEmpty() || seen.contains(name.toCaseFolded()))
            return fail(StageStatus::Damaged, QStringLiteral("table names"));
        seen.insert(name.toCaseFolded());
        userTables << e;
    }
    QList<MdbCatalogEntry *> chosen;
    if (tables.isEmpty()) {
        chosen = userTables;
    } else {
        for (const QString &want : tables)
            for (auto *e : userTables)
                if (objectName(e->object_name).compare(want, Qt::CaseInsensitive) == 0 && !chosen.contains(e))
                    chosen << e;
    }

    db::Error error;
    db::Database out = db::Database::create(target, &error);
    if (!out.isOpen())
        return fail(StageStatus::WriteFailed, error.text());
    // A scratch file: if this process dies, the program throws it away.
    out.exec(QStringLiteral("PRAGMA journal_mode = OFF"));
    out.exec(QStringLiteral("PRAGMA synchronous = OFF"));
    // Written at once, so that a file without tables is still a database.
    out.exec(QStringLiteral("PRAGMA user_version = 1"));

    std::vector<TablePtr> defs;
    Stager stager(mdb.get(), fileSize, out, events);
    for (auto *e : chosen) {
        TablePtr t(mdb_read_table(e));
        if (!t || !mdb_read_columns(t.get()))
            return fail(StageStatus::Damaged, objectName(e->object_name) + QStringLiteral(": definition"));
        stager.rowsTotal += t->num_rows;
        defs.push_back(std::move(t));
    }
    if (db::Error e = out.begin())
        return fail(StageStatus::WriteFailed, e.text());
    for (qsizetype i = 0; i < chosen.size(); ++i) {
        if (auto f = stager.stage(chosen[i], std::move(defs[size_t(i)]))) {
            out.rollback();
            return fail(f->status, f->detail);
        }
    }
    if (db::Error e = out.commit())
        return fail(StageStatus::WriteFailed, e.text());
    out.close();
    return StageStatus::Ok;
}

} // namespace jet
