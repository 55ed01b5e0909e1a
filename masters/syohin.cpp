/*
 * Moves the product list between the data file and the work file: it fills w商品マスタ for editing,
 * writes edited rows back, deletes ticked ones and refills the unit and class lists. 元code keeps
 * the code a row was read under, which lets the save tell a kept code from a changed one and the
 * deletion find the stored product. Statements that span both files run inside the lifetime of an
 * Attached object. An Error tests true on failure, so a bare exec in an if is the failure branch.
 */
#include "masters/syohin.h"

#include "core/records.h"

#include <limits>

namespace masters {

using db::Database;
using db::Error;
using db::Value;

namespace {

// The other file attached to a connection for one cross-file statement group.
class Attached
{
public:
    // The outcome of the attach is kept, and callers must check error() before using the alias in
    // a statement.
    Attached(Database &db, const QString &path, const QString &alias) : m_db(db), m_alias(alias)
    {
        m_db.detach(alias); // a leftover of an interrupted run
        m_error = m_db.attach(path, alias);
    }
    // The save and the deletion declare their Attached before the Transaction, so it is destroyed
    // after it. Keep that order: SQLite refuses to detach a database in the middle of a
    // transaction.
    ~Attached()
    {
        if (!m_error)
            m_db.detach(m_alias);
    }
    const Error &error() const { return m_error; }

private:
    Database &m_db;
    QString m_alias;
    Error m_error;
};

const QString kDataAlias = QStringLiteral("rumo_data");
const QString kWorkAlias = QStringLiteral("rumo_work");

// A row that the save writes: it has a code, and it was read or was named.
const char *const kSavedRow =
    "w.code IS NOT NULL AND w.code <> 0 AND (w.元code IS NOT NULL OR COALESCE(w.名称, '') <> '')";

qint64 count(Database &db, const QString &sql, const db::Params &params = {})
{
    return db.scalar(sql, params).toLongLong();
}

// Returns the names in the order they were inserted. If the delete or the query fails the result
// is empty; if an insert fails, the loop stops and the names before it are still committed and
// returned.
QStringList refillList(Database &data, Database &work, const QString &kind, const QString &table)
{
    db::UnsyncedWrites scratch(work);  // rebuilt on every read
    QStringList values;
    if (work.exec(QStringLiteral("DELETE FROM %1").arg(Database::quoteName(table))))
        return values;
    db::Recordset rs = data.query(
        QStringLiteral("SELECT sname FROM コードマスタ WHERE kcode = ? AND sname IS NOT NULL ORDER BY code, rowid"), {kind});
    if (!rs.isValid())
        return values;
    db::Transaction t(work);
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        const QString v = rs.value(0).toString();
        if (work.exec(QStringLiteral("INSERT INTO %1 (sname) VALUES (?)").arg(Database::quoteName(table)), {v}))
            break;
        values << v;
    }
    t.commit();
    return values;
}

} // namespace

// With 12 listed of 340 the filtered text is "12 / 340"; unfiltered, just the listed count is
// shown.
QString 商品数Text(const 商品件数 &c, bool filtered)
{
    if (filtered)
        return QStringLiteral("%1 / %2").arg(c.listed).arg(c.total);
    return QString::number(c.listed);
}

Error Clear商品マスタ(Database &work)
{
    return work.exec(QStringLiteral("DELETE FROM w商品マスタ"));
}

// The listed count comes from the work table, so it includes rows not yet saved; the total counts
// stored products.
商品件数 Count商品マスタ(Database &data, Database &work)
{
    return {count(work, QStringLiteral("SELECT COUNT(*) FROM w商品マスタ")),
            count(data, QStringLiteral("SELECT COUNT(*) FROM 商品マスタ"))};
}

商品件数 Read商品マスタ(Database &data, Database &work, const QString &filter, const ProgressFn &progress)
{
    db::UnsyncedWrites scratch(work);  // rebuilt on every read
    if (progress)
        progress(10);
    if (!Clear商品マスタ(work)) {
        // One statement copies the list across the files in name order, so a
        // long list costs one sort and no round trip per row.
        Attached a(work, data.path(), kDataAlias);
        if (!a.error()) {
            // The code is written twice, as the editable code and as 元code. An empty filter takes
            // the whole list, and equal names are ordered by code. The statement runs on the work
            // connection, so japanese_key must be available there.
            work.exec(QStringLiteral(
                          "INSERT INTO w商品マスタ (チェック, code, 名称, 商品区分, 単位, 単価, 非課税, ふりがな, クイック, 元code) "
                          "SELECT 0, code, 名称, 商品区分, 単位, 単価, 非課税, ふりがな, クイック, code FROM %1.商品マスタ "
                          "WHERE ? = '' OR 商品区分 = ? ORDER BY japanese_key(名称), code")
                          .arg(kDataAlias),
                      {filter, filter});
        }
    }
    if (progress)
        progress(100);
    return Count商品マスタ(data, work);
}

QStringList Read商品マスタ単位(Database &data, Database &work)
{
    return refillList(data, work, QStringLiteral("単位"), QStringLiteral("w商品マスタ単位"));
}

QStringList Read商品区分(Database &data, Database &work)
{
    return refillList(data, work, QStringLiteral("商品区分"), QStringLiteral("w商品マスタ区分"));
}

// Finds the lowest free code from start upwards. With start 5 and products 5, 6 and 8 stored, the
// candidates are 5, 6, 7 and 9; 5 and 6 are taken, so 7 is returned. A result outside 1 to
// 2147483647 gives nullopt.
std::optional<qint32> New商品コード(Database &data, Database &work)
{
    const qint64 start = core::GetNew商品コード(work);
    bool ok = false;
    const qint64 code = data.scalar(QStringLiteral(
                                        "SELECT MIN(c) FROM (SELECT ? AS c UNION ALL "
                                        "SELECT code + 1 FROM 商品マスタ WHERE code >= ?) AS t "
                                        "WHERE NOT EXISTS (SELECT 1 FROM 商品マスタ AS m WHERE m.code = t.c)"),
                                    {start, start})
                            .toLongLong(&ok);
    if (!ok || code < 1 || code > std::numeric_limits<qint32>::max())
        return std::nullopt;
    return qint32(code);
}

商品登録結果 Entry商品マスタ(Database &data, Database &work, const ProgressFn &progress)
{
    商品登録結果 r;
    if (progress)
        progress(10);
    Attached a(data, work.path(), kWorkAlias);
    if (a.error()) {
        r.error = a.error();
        return r;
    }
    const QString w = kWorkAlias + QStringLiteral(".w商品マスタ");
    // A row with code 12 and 元code 12 passes even with its name blanked; a new row with code 13
    // and no name is passed over.
    const QString saved = QString::fromUtf8(kSavedRow);

    // Two rows under one code: the later row is the one to mend.
    db::Recordset dup = data.query(QStringLiteral("SELECT w.code FROM %1 AS w WHERE %2 GROUP BY w.code "
                                                  "HAVING COUNT(*) > 1 ORDER BY MIN(w.rowid) LIMIT 1")
                                       .arg(w, saved));
    if (!dup.isValid()) {
        r.error = dup.error();
        return r;
    }
    if (!dup.isEmpty()) {
        r.refusal = 商品登録結果::Refusal::Duplicate;
        r.code = dup.value(0).toLongLong();
        // OFFSET 1 skips the first holder of the code: if rowids 3 and 7 share it, 7 is reported.
        r.rowid = data.scalar(QStringLiteral("SELECT w.rowid FROM %1 AS w WHERE %2 AND w.code = ? "
                                             "ORDER BY w.rowid LIMIT 1 OFFSET 1").arg(w, saved),
                              {r.code})
                      .toLongLong();
        return r;
    }
    // A code that the row was not read under and that a stored product holds.
    db::Recordset taken = data.query(QStringLiteral("SELECT w.rowid, w.code FROM %1 AS w WHERE %2 "
                                                    "AND (w.元code IS NULL OR w.元code <> w.code) "
                                                    "AND EXISTS (SELECT 1 FROM main.商品マスタ AS m WHERE m.code = w.code) "
                                                    "ORDER BY w.rowid LIMIT 1")
                                         .arg(w, saved));
    if (!taken.isValid()) {
        r.error = taken.error();
        return r;
    }
    if (!taken.isEmpty()) {
        r.refusal = 商品登録結果::Refusal::Taken;
        r.rowid = taken.value(0).toLongLong();
        r.code = taken.value(1).toLongLong();
        return r;
    }

    db::Transaction t(data);
    if (t.error()) {
        r.error = t.error();
        return r;
    }
    // The update runs before the insert, which takes just the codes not yet stored. The other way
    // round, the update would also match the rows just inserted and count them twice.
    if ((r.error = data.exec(QStringLiteral(
             "UPDATE main.商品マスタ AS m SET 名称 = w.名称, 商品区分 = w.商品区分, 単位 = w.単位, 単価 = w.単価, "
             "非課税 = COALESCE(w.非課税, 0), ふりがな = w.ふりがな, クイック = COALESCE(w.クイック, 0) "
             "FROM %1 AS w WHERE m.code = w.code AND %2").arg(w, saved))))
        return r;
    // changes() covers the latest statement alone, so it is read before the insert runs; 3 updated
    // and 2 inserted give 5.
    r.saved = data.changes();
    if ((r.error = data.exec(QStringLiteral(
             "INSERT INTO main.商品マスタ (code, 名称, 商品区分, 単位, 単価, 非課税, ふりがな, クイック) "
             "SELECT w.code, w.名称, w.商品区分, w.単位, w.単価, COALESCE(w.非課税, 0), w.ふりがな, COALESCE(w.クイック, 0) "
             "FROM %1 AS w WHERE %2 AND NOT EXISTS (SELECT 1 FROM main.商品マスタ AS m WHERE m.code = w.code) "
             "ORDER BY w.rowid").arg(w, saved))))
        return r;
    r.saved += data.changes();
    r.error = t.commit();
    if (r.error)
        r.saved = 0;
    if (progress)
        progress(100);
    return r;
}

qint64 Countチェック(Database &work)
{
    return count(work, QStringLiteral("SELECT COUNT(*) FROM w商品マスタ WHERE COALESCE(チェック, 0) <> 0"));
}

// Counts products and list rows separately, because a ticked row may never have been stored: two
// stored products and one new row ticked give deleted 2 and rows 3. A failed commit sets both to
// 0.
商品削除結果 LineDelete商品マスタ(Database &data, Database &work)
{
    商品削除結果 r;
    Attached a(data, work.path(), kWorkAlias);
    if ((r.error = a.error()))
        return r;
    const QString w = kWorkAlias + QStringLiteral(".w商品マスタ");
    // Both files change in one transaction: the products and their rows go together.
    db::Transaction t(data);
    if ((r.error = t.error()))
        return r;
    // Goes first because its subquery needs the ticked rows that the next statement removes. It
    // matches on 元code, so a row whose code was edited still deletes the product it was read from.
    if ((r.error = data.exec(QStringLiteral("DELETE FROM main.商品マスタ WHERE code IN "
                                            "(SELECT 元code FROM %1 WHERE COALESCE(チェック, 0) <> 0 AND 元code IS NOT NULL)")
                                 .arg(w))))
        return r;
    r.deleted = data.changes();
    if ((r.error = data.exec(QStringLiteral("DELETE FROM %1 WHERE COALESCE(チェック, 0) <> 0").arg(w))))
        return r;
    r.rows = data.changes();
    if ((r.error = t.commit())) {
        r.deleted = r.rows = 0;
    }
    return r;
}

} // namespace masters
