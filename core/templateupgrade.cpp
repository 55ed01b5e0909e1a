/*
 * Brings an open work or data file up to a template database embedded in the program. The
 * template's stamp is compared with the file's user_version, and a match ends the work there.
 * Otherwise the template's bytes go to a temporary file, which is attached under kAlias; bringUp
 * then creates or remakes tables from its schema, and the new stamp is committed in the same
 * transaction. The TemplatePolicy passed down decides which existing tables may be touched.
 */
#include "core/templateupgrade.h"

#include "core/templatestamp.h"

#include <QDebug>
#include <QFile>
#include <QResource>
#include <QtEndian>
#include <QTemporaryFile>

namespace core {

namespace {

const QString kAlias = QStringLiteral("shipped");

// A stamp of 0 means that no template bytes were found; upgradeFromBytes then refuses to run.
struct Template
{
    QByteArray bytes;
    int stamp = 0;
};

int stampOf(const QByteArray &bytes)
{
    return templateStamp(bytes);
}

// The stamp the build wrote into a template's header (user_version); 0 for
// an unstamped one.
int headerStamp(const QByteArray &bytes)
{
    if (bytes.size() < 100)
        return 0;
    // SQLite keeps user_version as a big-endian 32-bit number at offset 60 of the file header.
    const quint32 v = qFromBigEndian<quint32>(bytes.constData() + 60);
    return v <= 0x7fffffffu ? int(v) : 0;
}

// The templates are stored unpacked in the program: a start whose files are
// up to date reads the stamp from the header alone, and neither unpacks nor
// hashes the whole template.
const Template &shippedTemplate(const char *resource)
{
    // A resource that is not found is cached too, with stamp 0. The returned reference points into
    // this hash, and inserting another resource may move its entries, so use it before asking for
    // a different template.
    static QHash<QByteArray, Template> cache;
    auto it = cache.find(resource);
    if (it == cache.end()) {
        Template t;
        const QResource r(QString::fromLatin1(resource));
        // fromRawData does not copy: the bytes stay a view of the resource's own data.
        if (r.isValid() && r.compressionAlgorithm() == QResource::NoCompression)
            t.bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(r.data()), qsizetype(r.size()));
        else if (r.isValid())
            t.bytes = r.uncompressedData();
        if (!t.bytes.isEmpty()) {
            t.stamp = headerStamp(t.bytes);
            if (t.stamp == 0)
                t.stamp = stampOf(t.bytes);
        }
        it = cache.insert(resource, t);
    }
    return *it;
}

int stampIn(db::Database &d)
{
    // A file never stamped reads 0, which templateStamp never gives, so it cannot pass for up to
    // date.
    return d.scalar(QStringLiteral("PRAGMA user_version")).toInt();
}

// Makes the table in main, where SQLite puts an unqualified CREATE TABLE. The rows are copied
// before the triggers exist, so the copy does not fire them. SELECT * fits because both tables
// come from the same DDL. Indexes that SQLite makes itself for a key have no sql; the table's DDL
// has already brought them.
db::Error createLike(db::Database &target, const QString &table, const QString &ddl)
{
    if (db::Error e = target.exec(ddl))
        return e;
    const QString q = db::Database::quoteName(table);
    if (db::Error e = target.exec(QStringLiteral("INSERT INTO main.%1 SELECT * FROM %2.%1").arg(q, kAlias)))
        return e;
    db::Recordset rs = target.query(
        QStringLiteral("SELECT sql FROM %1.sqlite_master WHERE type IN ('index', 'trigger') AND tbl_name = ? "
                       "AND sql IS NOT NULL ORDER BY rowid").arg(kAlias),
        {table});
    if (!rs.isValid())
        return db::Error(db::Error::Kind::Statement, QStringLiteral("cannot read the template's indexes of %1").arg(table));
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        if (db::Error e = target.exec(rs.value(0).toString()))
            return e;
    return {};
}

// Lists "name type" in column order, so a renamed, retyped, added or moved column counts as a
// difference, while a changed default or constraint does not.
QStringList columnsOf(db::Database &d, const QString &schema, const QString &table)
{
    QStringList out;
    db::Recordset rs = d.query(QStringLiteral("SELECT name, type FROM pragma_table_info(?, ?) ORDER BY cid"), {table, schema});
    for (rs.moveFirst(); rs.isValid() && !rs.eof(); rs.moveNext())
        out << rs.value(0).toString() + QLatin1Char(' ') + rs.value(1).toString();
    return out;
}

// Within the open transaction, with the template attached.
db::Error bringUp(db::Database &target, const TemplatePolicy &policy)
{
    // The underscore is escaped because LIKE takes a bare one for any character. SQLite's internal
    // tables, such as sqlite_sequence, are skipped, since their names are reserved and their DDL
    // cannot be run.
    db::Recordset rs = target.query(
        QStringLiteral("SELECT name, sql FROM %1.sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' "
                       "ORDER BY rowid").arg(kAlias));
    if (!rs.isValid())
        return db::Error(db::Error::Kind::Statement, QStringLiteral("cannot read the template's tables"));
    QList<std::pair<QString, QString>> tables;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        tables.append({rs.value(0).toString(), rs.value(1).toString()});
    for (const auto &[table, ddl] : tables) {
        // SQLite matches table names without regard to ASCII case; an exact comparison would miss
        // a table spelled otherwise, and its CREATE would then fail.
        const bool exists = target.scalar(
            QStringLiteral("SELECT count(*) FROM main.sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE"),
            {table}).toInt() > 0;
        if (exists && !policy.replacedWhole.contains(table)) {
            if (!policy.holdsUserRows)
                continue;  // existing tables are left alone
            if (columnsOf(target, QStringLiteral("main"), table) == columnsOf(target, kAlias, table))
                continue;
            // Another build's columns: a scratch table is made again (its
            // rows are remade on every use), a table of the user's only
            // while it holds no row.
            if (policy.holdsUserRows(table)
                && target.scalar(QStringLiteral("SELECT count(*) FROM main.%1").arg(db::Database::quoteName(table))).toInt() > 0) {
                qWarning("work table %s has another build's columns and holds rows; left as it is", qPrintable(table));
                // The run still succeeds and the file gets the stamp, so this table is not looked
                // at again until the template's stamp changes.
                continue;
            }
        }
        // Dropped with its indexes; an older build's columns may differ.
        if (exists)
            if (db::Error e = target.exec(QStringLiteral("DROP TABLE main.%1").arg(db::Database::quoteName(table))))
                return e;
        if (db::Error e = createLike(target, table, ddl))
            return e;
    }
    // A table left as it was lacks the triggers added to the template since
    // (they keep records that readers rely on being complete).
    db::Recordset triggers = target.query(
        QStringLiteral("SELECT t.sql FROM %1.sqlite_master AS t WHERE t.type = 'trigger' AND t.sql IS NOT NULL "
                       "AND EXISTS (SELECT 1 FROM main.sqlite_master AS m WHERE m.type = 'table' AND m.name = t.tbl_name COLLATE NOCASE) "
                       "AND NOT EXISTS (SELECT 1 FROM main.sqlite_master AS m WHERE m.type = 'trigger' AND m.name = t.name COLLATE NOCASE) "
                       "ORDER BY t.rowid").arg(kAlias));
    if (!triggers.isValid())
        return db::Error(db::Error::Kind::Statement, QStringLiteral("cannot read the template's triggers"));
    // Collected before the first one is run, because each CREATE TRIGGER adds a row to the
    // main.sqlite_master that the query reads.
    QStringList ddls;
    for (triggers.moveFirst(); !triggers.eof(); triggers.moveNext())
        ddls << triggers.value(0).toString();
    for (const QString &ddl : ddls)
        if (db::Error e = target.exec(ddl))
            return e;
    return {};
}

bool upgradeFromBytes(db::Database &target, const Template &t, const TemplatePolicy &policy, const char *what)
{
    if (!target.isOpen() || t.stamp == 0)
        return false;
    // Stamps are hashes and have no order, so the test is for equality: a file last stamped by a
    // newer build is also brought to this build's template.
    if (stampIn(target) == t.stamp)
        return true;
    // The engine opens files only: the template goes to a temporary file.
    QTemporaryFile file;
    if (!file.open() || file.write(t.bytes) != t.bytes.size() || !file.flush()) {
        qWarning("%s: cannot write the template to a temporary file", what);
        return false;
    }
    // Closing does not delete the file; QTemporaryFile removes it when it is destroyed, after
    // upgradeFromTemplate has detached it.
    file.close();
    const bool ok = upgradeFromTemplate(target, file.fileName(), policy);
    if (!ok)
        qWarning("%s: not brought up to this build's template; left as it was", what);
    return ok;
}

} // namespace

const QStringList &workTablesReplacedWhole()
{
    static const QStringList tables = {
        QStringLiteral("テーブル更新情報"),
        QStringLiteral("専用伝票"),
        QStringLiteral("専用伝票HELP"),
    };
    return tables;
}

bool workTableHoldsUserRows(const QString &table)
{
    // The suffix test takes in any table whose name ends in バック, so a new backup table named that
    // way is covered without a change here.
    return table == QLatin1String("管理") || table == QLatin1String("RuHint") || table.endsWith(QStringLiteral("バック"));
}

bool upgradeFromTemplate(db::Database &target, const QString &templatePath, const TemplatePolicy &policy)
{
    int stamp = 0;
    {
        QFile f(templatePath);
        if (!f.open(QIODevice::ReadOnly))
            return false;
        // Hashed from the contents, not read from the header. The build must stamp with the same
        // templateStamp: otherwise the check in upgradeFromBytes would not match the value written
        // here, and each start would write and hash the temporary file before stopping at the
        // check below.
        stamp = stampOf(f.readAll());
    }
    if (stampIn(target) == stamp)
        return true;
    if (target.attach(templatePath, kAlias))
        return false;
    bool ok = false;
    {
        // The block ends the transaction before the detach, as SQLite refuses to detach a database
        // that a transaction still uses.
        db::Transaction tx(target);
        // A db::Error is true on failure, so each step runs only if the one before succeeded. The
        // stamp is set last and inside the transaction, so a file cannot carry it without the
        // tables it stands for.
        ok = !bringUp(target, policy)
            && !target.exec(QStringLiteral("PRAGMA main.user_version = %1").arg(stamp))
            && !tx.commit();
    }
    target.detach(kAlias);
    return ok;
}

bool UpgradeWorkFile(db::Database &work)
{
    TemplatePolicy policy;
    policy.replacedWhole = workTablesReplacedWhole();
    policy.holdsUserRows = &workTableHoldsUserRows;
    return upgradeFromBytes(work, shippedTemplate(":/schema/Rumo2Work2K.mdb"), policy, "work file");
}

bool AddMissingDataTables(db::Database &data)
{
    // The empty policy replaces no table and has no holdsUserRows, so bringUp passes over every
    // existing table except to add missing triggers.
    return upgradeFromBytes(data, shippedTemplate(":/schema/Rumo2Data2K.mdb"), TemplatePolicy{}, "data file");
}

} // namespace core
