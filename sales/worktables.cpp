/*
 * Fills and empties the work tables behind the slip's grid. The two product lists are copied
 * inside SQL: the data file is attached to the work connection and one INSERT ... SELECT crosses
 * over. The code lists are instead read through the data connection and inserted value by value.
 * Refills empty their table first, so a later failure leaves no old rows. An Error that tests true
 * means failure, hence the early returns.
 */
#include "sales/worktables.h"

#include "platform/db/transaction.h"

namespace sales {

using db::Database;
using db::Error;

namespace {

const QString kDataAlias = QStringLiteral("rumo_slipdata");

// The data file attached to the work connection for one cross-file copy.
class Attached
{
public:
    Attached(Database &work, const QString &path) : m_db(work)
    {
        // The result is ignored, since having nothing to detach is the normal case.
        m_db.detach(kDataAlias); // a leftover of an interrupted run
        m_error = m_db.attach(path, kDataAlias);
    }
    ~Attached()
    {
        // Detaches only what this object attached; after a failed attach there is nothing to undo.
        if (!m_error)
            m_db.detach(kDataAlias);
    }
    const Error &error() const { return m_error; }

private:
    Database &m_db;
    Error m_error;
};

} // namespace

Error Clear伝票明細(Database &work)
{
    db::Transaction t(work);
    if (Error e = work.exec(QStringLiteral("DELETE FROM w売伝明細")))
        return e;
    for (int i = 1; i <= k伝票明細行数; ++i) {
        // Only the line number is bound; the columns not named here get their defaults.
        if (Error e = work.exec(QStringLiteral("INSERT INTO w売伝明細 (行番号, 非課税, メモ, Bold, 実績取得) "
                                               "VALUES (?, 0, 0, 0, 0)"),
                                {i}))
            return e;
    }
    return t.commit();
}

Error Clear商品参照(Database &work, const QString &table)
{
    db::UnsyncedWrites scratch(work);  // rebuilt on every fill
    return work.exec(QStringLiteral("DELETE FROM %1").arg(Database::quoteName(table)));
}

Error Read商品名(Database &data, Database &work, const QString &mode, const QString &table)
{
    db::UnsyncedWrites scratch(work);  // rebuilt on every fill
    if (Error e = Clear商品参照(work, table))
        return e;
    Attached a(work, data.path());
    if (a.error())
        return a.error();
    // "クイック" puts the WHERE clause into %2; "すべて" puts in an empty string, so the whole table is
    // copied.
    const QString where = mode == u"クイック" ? QStringLiteral(" WHERE クイック = 1") : QString();
    // Rows go in by reading, with the master's rowid settling equal readings.
    return work.exec(QStringLiteral("INSERT INTO %3 (名称, 単位, 単価, code) "
                                    "SELECT 名称, 単位, 単価, code FROM %1.商品マスタ%2 "
                                    "ORDER BY japanese_key(ふりがな), rowid")
                         .arg(kDataAlias, where, Database::quoteName(table)));
}

Error Read売上実績(Database &data, Database &work, const QString &顧客名, const QString &table)
{
    // Tested before the clear, so the list keeps its rows and the call counts as a success.
    if (顧客名.isEmpty())
        return {};
    db::UnsyncedWrites scratch(work);  // rebuilt on every fill
    if (Error e = Clear商品参照(work, table))
        return e;
    Attached a(work, data.path());
    if (a.error())
        return a.error();
    return work.exec(QStringLiteral("INSERT INTO %2 (名称, 単位, 単価) "
                                    "SELECT 名称, 単位, 単価 FROM %1.商品売上実績 WHERE 顧客名称 = ? "
                                    "ORDER BY 回数 DESC")
                         .arg(kDataAlias, Database::quoteName(table)),
                     {顧客名});
}

QStringList Read参照リスト(Database &data, Database &work, const QString &kind, const QString &table)
{
    QStringList written;
    db::UnsyncedWrites scratch(work);  // rebuilt on every fill
    if (work.exec(QStringLiteral("DELETE FROM %1").arg(Database::quoteName(table))))
        return written;
    const QStringList values = Readコードリスト(data, kind);
    db::Transaction t(work);
    for (const QString &v : values) {
        // The first failed insert ends the loop, not the transaction: if the second of three
        // values fails, the first is still committed and returned.
        if (work.exec(QStringLiteral("INSERT INTO %1 (sname) VALUES (?)").arg(Database::quoteName(table)), {v}))
            break;
        written << v;
    }
    // Without the commit none of the inserts hold, so the result must not name them.
    if (t.commit())
        written.clear();
    return written;
}

std::optional<QStringList> AddCmd顧客名(Database &data)
{
    db::Recordset rs = data.query(QStringLiteral(
        "SELECT 名称 FROM 顧客マスタ WHERE クイック = 'する' ORDER BY japanese_key(ふりがな), rowid"));
    if (!rs.isValid() || rs.isEmpty())
        return std::nullopt;
    QStringList names;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        // Null names are skipped, so rows that have only null names give an empty list, not
        // nullopt.
        const db::Value v = rs.value(0);
        if (!v.isNull())
            names << v.toString();
    }
    return names;
}

} // namespace sales
