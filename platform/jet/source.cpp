#include "platform/jet/source.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QTemporaryDir>

namespace jet {

struct SourceDatabase::State
{
    db::Database db;
    SourceFormat format = SourceFormat::Other;
    QString path;
    QString stagedFolder;  // removed with the state
    QList<StageNote> skipped, unreadable;
    // Case-folded table name → staged row → the columns unreadable on it.
    QHash<QString, QHash<qint64, QStringList>> unreadableCells;

    void close()
    {
        db.close();
        if (!stagedFolder.isEmpty())
            QDir(stagedFolder).removeRecursively();
        stagedFolder.clear();
    }
    ~State() { close(); }
};

bool SourceDatabase::isOpen() const { return m_state && m_state->db.isOpen(); }
SourceFormat SourceDatabase::format() const { return m_state ? m_state->format : SourceFormat::Other; }
QString SourceDatabase::path() const { return m_state ? m_state->path : QString(); }
db::Database SourceDatabase::database() const { return m_state ? m_state->db : db::Database(); }
QList<StageNote> SourceDatabase::skippedColumns() const { return m_state ? m_state->skipped : QList<StageNote>(); }
QList<StageNote> SourceDatabase::unreadableValues() const
{
    return m_state ? m_state->unreadable : QList<StageNote>();
}

void SourceDatabase::close()
{
    if (m_state)
        m_state->close();
}

QStringList SourceDatabase::tables() const
{
    if (!isOpen())
        return {};
    return m_state->db.tables();
}

std::optional<QString> SourceDatabase::tableName(const QString &name) const
{
    for (const QString &t : tables())
        if (t.compare(name, Qt::CaseInsensitive) == 0)
            return t;
    return std::nullopt;
}

QStringList SourceDatabase::columns(const QString &table) const
{
    const auto t = tableName(table);
    if (!t)
        return {};
    QStringList names;
    for (const db::Column &c : m_state->db.columns(*t))
        names << c.name;
    return names;
}

std::optional<QString> SourceDatabase::columnName(const QString &table, const QString &column) const
{
    for (const QString &c : columns(table))
        if (c.compare(column, Qt::CaseInsensitive) == 0)
            return c;
    return std::nullopt;
}

QStringList SourceDatabase::unreadableColumns(const QString &table, qint64 row) const
{
    if (!m_state)
        return {};
    return m_state->unreadableCells.value(table.toCaseFolded()).value(row);
}

SourceDatabase::Rows SourceDatabase::select(const QString &table, const QList<OrderKey> &orderBy) const
{
    Rows r;
    const auto t = tableName(table);
    if (!t) {
        r.status = Status::TableMissing;
        r.missing = table;
        return r;
    }
    QStringList order;
    for (const OrderKey &k : orderBy) {
        const auto c = columnName(*t, k.column);
        if (!c) {
            r.status = Status::OrderColumnMissing;
            r.missing = k.column;
            return r;
        }
        order << db::Database::quoteName(*c) + (k.japanese ? QStringLiteral(" COLLATE JAPANESE") : QString());
    }
    QString sql = QStringLiteral("SELECT *");
    if (m_state->unreadableCells.contains(t->toCaseFolded())) {
        // The staged rowid, under a name of its own: a Jet column may be called rowid.
        const QStringList names = columns(*t);
        for (const QString &alias : {QStringLiteral("rowid"), QStringLiteral("_rowid_"), QStringLiteral("oid")}) {
            if (!names.contains(alias, Qt::CaseInsensitive)) {
                sql += QStringLiteral(", ") + alias + QStringLiteral(" AS ") + db::Database::quoteName(RowColumn);
                break;
            }
        }
    }
    sql += QStringLiteral(" FROM ") + db::Database::quoteName(*t);
    if (!order.isEmpty())
        sql += QStringLiteral(" ORDER BY ") + order.join(QStringLiteral(", "));
    else
        sql += QStringLiteral(" ORDER BY rowid");
    r.rows = m_state->db.query(sql);
    r.status = r.rows.isValid() ? Status::Ok : Status::Failed;
    return r;
}

OpenResult openSource(const QString &path, const OpenOptions &options)
{
    OpenResult result;
    const QFileInfo fi(path);
    if (path.isEmpty() || !fi.isFile()) {
        result.status = OpenResult::Status::NotFound;
        return result;
    }
    auto state = std::make_shared<SourceDatabase::State>();
    state->path = fi.absoluteFilePath();
    state->format = detectFileFormat(path);
    db::Error error;
    switch (state->format) {
    case SourceFormat::Other:
        result.status = OpenResult::Status::NotReadable;
        result.detail = QStringLiteral("not a Jet 3, Jet 4 or SQLite file");
        return result;
    case SourceFormat::SQLite:
        state->db = db::Database::openReadOnly(path, &error);
        if (!state->db.isOpen()) {
            result.status = OpenResult::Status::NotReadable;
            result.detail = error.text();
            return result;
        }
        break;
    case SourceFormat::Jet3:
    case SourceFormat::Jet4: {
        const QString base = options.tempFolder.isEmpty() ? QDir::tempPath() : options.tempFolder;
        QTemporaryDir dir(QDir(base).filePath(QStringLiteral("rumo-source-XXXXXX")));
        if (!dir.isValid()) {
            result.detail = QStringLiteral("no temporary folder in ") + base;
            return result;
        }
        dir.setAutoRemove(false);
        state->stagedFolder = dir.path();
        const QString target = QDir(dir.path()).filePath(QStringLiteral("source.sqlite"));
        StageOptions so;
        so.tables = options.tables;
        so.timeoutSeconds = options.timeoutSeconds;
        so.progress = options.progress;
        const StageResult staged = runStager(state->path, target, so);
        result.detail = staged.detail;
        if (staged.outcome != StageResult::Outcome::Staged) {
            result.status = staged.outcome == StageResult::Outcome::NotReadable ? OpenResult::Status::NotReadable
                                                                                : OpenResult::Status::Failed;
            return result;  // the state's end removes the folder
        }
        state->db = db::Database::openReadOnly(target, &error);
        if (!state->db.isOpen()) {
            result.status = OpenResult::Status::NotReadable;
            result.detail = error.text();
            return result;
        }
        state->skipped = staged.skippedColumns;
        state->unreadable = staged.unreadableValues;
        for (const StageNote &n : staged.unreadableValues)
            for (qint64 row : n.rows)
                state->unreadableCells[n.table.toCaseFolded()][row] << n.column;
        break;
    }
    }
    result.status = OpenResult::Status::Opened;
    result.source.m_state = state;
    return result;
}

} // namespace jet
