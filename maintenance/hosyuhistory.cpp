/*
 * Moves one customer's sales rows between the data file and a work table. Reading clears the work
 * table and fills it, counting and deleting ticked rows touch the work table alone, and entry
 * swaps the customer's rows in the data file for the work rows. Both directions share one row
 * copier, run inside a transaction on the database being written. The copy stores no customer
 * name, so entry must be given the name that was last read.
 */
#include "maintenance/hosyuhistory.h"

namespace maintenance {

namespace {

// The selects and inserts share this list, so values line up by position; a column added here
// needs one more ? in both inserts.
const QString kColumns = QStringLiteral("\"code\", \"名称\", \"商品区分\", \"単位\", \"単価\", \"非課税\", \"回数\"");

} // namespace

db::Error Clear売上実績(db::Database &work)
{
    return work.exec(QStringLiteral("DELETE FROM \"w商品売上実績\""));
}

namespace {

// Each row that select reads from `from` is written into `to` by insert,
// after the leading values; the first failed read or write is returned.
db::Error copyRows(db::Database &from, const QString &select, const db::Params &selectParams, db::Database &to,
                   const QString &insert, const db::Params &leading = {})
{
    db::Error written;
    const db::Error read = from.forEach(select, selectParams, [&](const QList<db::Value> &row) {
        db::Params p = leading;
        p << row;
        // Returning false on a failed write stops the read; the error is kept here because the
        // read itself may end without one.
        written = to.exec(insert, p);
        return !written;
    });
    return read ? read : written;
}

db::Error copyHistory(db::Database &data, db::Database &work, const QString &顧客名)
{
    db::Transaction t(work);
    if (t.error())
        return t.error();
    if (db::Error e = Clear売上実績(work))
        return e;
    if (db::Error e = copyRows(data,
                               QStringLiteral("SELECT %1 FROM \"商品売上実績\" WHERE \"顧客名称\" = ? "
                                              "ORDER BY \"回数\" DESC, rowid")
                                   .arg(kColumns),
                               {顧客名}, work,
                               QStringLiteral("INSERT INTO \"w商品売上実績\" (\"チェック\", %1) VALUES (0, ?, ?, ?, ?, ?, ?, ?)")
                                   .arg(kColumns)))
        return e;
    return t.commit();
}

} // namespace

db::Error Read売上実績(db::Database &data, db::Database &work, const QString &顧客名)
{
    // A failed copy leaves the edit copy empty, never the last customer's
    // rows, which 登録 would write under this name.
    const db::Error e = copyHistory(data, work, 顧客名);
    // The transaction inside copyHistory is over by now and its rollback has brought the former
    // rows back, so they are cleared again outside it.
    if (e)
        Clear売上実績(work);
    return e;
}

db::Error Entry商品売上実績(db::Database &data, db::Database &work, const QString &顧客名)
{
    db::Transaction t(data);
    if (t.error())
        return t.error();
    if (db::Error e = data.exec(QStringLiteral("DELETE FROM \"商品売上実績\" WHERE \"顧客名称\" = ?"), {顧客名}))
        return e;
    if (db::Error e = copyRows(work, QStringLiteral("SELECT %1 FROM \"w商品売上実績\" ORDER BY rowid").arg(kColumns), {},
                               data,
                               QStringLiteral("INSERT INTO \"商品売上実績\" (\"顧客名称\", %1) VALUES (?, ?, ?, ?, ?, ?, ?, ?)")
                                   .arg(kColumns),
                               {db::Value(顧客名)}))
        return e;
    return t.commit();
}

// Uses the same condition as the delete below, so it counts the rows that would go; a NULL tick
// matches neither.
int Count売上実績チェック(db::Database &work)
{
    return work.scalar(QStringLiteral("SELECT COUNT(*) FROM \"w商品売上実績\" WHERE \"チェック\" <> 0")).toInt();
}

db::Error DeleteChecked売上実績(db::Database &work)
{
    return work.exec(QStringLiteral("DELETE FROM \"w商品売上実績\" WHERE \"チェック\" <> 0"));
}

} // namespace maintenance
