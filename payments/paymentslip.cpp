/*
 * Loads, checks, saves and deletes the payments of one day, which are edited in work tables and
 * stored as rows of 顧客元帳. Reading fills the grid table and a copy of it; saving checks the grid,
 * takes a recovery copy, then replaces the day's ledger rows as a set and recomputes the balances
 * in one transaction. The check and the save both walk the grid in 行番号 order and carry a customer
 * name down to rows without one, so their rules must stay the same. Names of affected customers
 * have to be gathered before the old rows are deleted.
 */
#include "payments/paymentslip.h"

#include "core/codeentry.h"
#include "core/ledger.h"
#include "core/watch.h"
#include "payments/paymentbalance.h"

#include <QSet>

namespace payments {

namespace {

// A day's rows of the payment slip.
const QString kDayRows = QStringLiteral("\"日付\" = ? AND \"伝票区分\" IN (") + core::sqlKinds(core::k入金伝票Kinds) + QStringLiteral(")");
const QString kSelectDay = QStringLiteral(
    "SELECT \"行番号\", \"請求先名\", \"伝票区分\", \"商品名\", \"入金額\" FROM \"顧客元帳\" WHERE ") + kDayRows +
    QStringLiteral(" ORDER BY \"行番号\", rowid");
// Built on the same condition as kSelectDay, so a save removes the very rows that a read shows.
// Both strings are initialised from kDayRows, which must therefore stay defined above them.
const QString kDeleteDay = QStringLiteral("DELETE FROM \"顧客元帳\" WHERE ") + kDayRows;

// The customers of the day's stored payment rows.
QStringList storedCustomers(db::Database &data, const QString &key, db::Error *error)
{
    // To be called before kDeleteDay runs: afterwards a customer whose payments were removed could
    // no longer be found here.
    QStringList names;
    *error = data.forEach(QStringLiteral("SELECT DISTINCT \"請求先名\" FROM \"顧客元帳\" WHERE ") + kDayRows,
                          {key}, [&](const QList<db::Value> &row) {
                              names << row[0].toString();
                              return true;
                          });
    return names;
}

QStringList namesOf(db::Database &work, const QString &table, db::Error *error)
{
    QStringList names;
    *error = work.forEach(QStringLiteral("SELECT \"名称\" FROM %1 ORDER BY \"行番号\"").arg(db::Database::quoteName(table)), {},
                          [&](const QList<db::Value> &row) {
                              // Grid rows without a name of their own give empty texts, which
                              // distinctNames drops before the balances are recomputed.
                              names << row[0].toString();
                              return true;
                          });
    return names;
}

// Replaces the rows of one work table by those of another, in one
// transaction: the copy is whole or the old rows stay.
void copyRows(db::Database &work, const QString &from, const QString &to)
{
    // SELECT * pairs columns by position, so the grid table and its two copies need the same
    // columns in the same order.
    db::Transaction t(work);
    if (work.exec(QStringLiteral("DELETE FROM %1").arg(db::Database::quoteName(to))) ||
        work.exec(QStringLiteral("INSERT INTO %1 SELECT * FROM %2 ORDER BY \"行番号\"")
                      .arg(db::Database::quoteName(to), db::Database::quoteName(from))))
        return;
    t.commit();
}

} // namespace

QDateTime dayKey(const QDate &day)
{
    // An invalid day gives an invalid moment, which Calc残高 answers by doing nothing.
    return day.isValid() ? QDateTime(day, QTime(23, 59, 59)) : QDateTime();
}

db::Error AddCmdin入金伝票(db::Database &data, db::Database &work)
{
    db::UnsyncedWrites scratch(work);
    db::Transaction t(work);
    if (t.error())
        return t.error();
    struct Fill
    {
        QString table, column, select;
        db::Params params;
    };
    // Each entry pairs a one-column work table with the query that feeds it, so one loop serves
    // both lists. The column read must stay first in the SELECT, since only row[0] is copied.
    const Fill fills[] = {
        {QStringLiteral("w入金名称"), QStringLiteral("名称"),
         QStringLiteral("SELECT \"名称\" FROM \"顧客マスタ\" WHERE \"クイック\" = 'する' ORDER BY japanese_key(\"ふりがな\"), rowid"),
         {}},
        {QStringLiteral("w入金金種"), QStringLiteral("sname"),
         QStringLiteral("SELECT \"sname\" FROM \"コードマスタ\" WHERE \"kcode\" = ? AND \"sname\" <> '' ORDER BY \"code\", rowid"),
         {QStringLiteral("入金金種")}},
    };
    for (const Fill &f : fills) {
        if (db::Error e = work.exec(QStringLiteral("DELETE FROM %1").arg(db::Database::quoteName(f.table))))
            return e;
        const QString insert = QStringLiteral("INSERT INTO %1 (%2) VALUES (?)")
                                   .arg(db::Database::quoteName(f.table), db::Database::quoteName(f.column));
        db::Error written;
        const db::Error read = data.forEach(f.select, f.params, [&](const QList<db::Value> &row) {
            written = work.exec(insert, {row[0]});
            return !written;
        });
        if (read)
            return read;
        if (written)
            return written;
    }
    // One commit covers both tables: if the second fill fails, the first keeps its old rows too.
    return t.commit();
}

db::Error Read入金伝票(db::Database &data, db::Database &work, const QDate &day)
{
    if (db::Error e = work.exec(QStringLiteral("DELETE FROM \"w入金伝票\"")))
        return e;
    QSet<qint64> used;
    db::Error written;
    const db::Error read = data.forEach(kSelectDay, {db::storageDateTime(dayKey(day))}, [&](const QList<db::Value> &row) {
        // Rows of the day stored under one line number twice (data brought
        // in from elsewhere) are all shown: the second takes a new number.
        const bool ownNumber = !row[0].isNull() && !used.contains(row[0].toLongLong());
        // With stored line numbers 0, 1, 1 the third row is inserted with a Null 行番号; as that
        // column is the rowid, the engine assigns a number itself instead of rejecting a
        // duplicate.
        if (ownNumber)
            used.insert(row[0].toLongLong());
        const db::Value name = row[1].toString().isEmpty() ? db::Value() : row[1];
        // The line kind becomes a tick in the grid; Entry入金伝票 turns the tick back into the kind.
        const bool discount = row[2].toInt() == core::k入金値引;
        written = work.exec(QStringLiteral("INSERT INTO \"w入金伝票\" (\"行番号\", \"名称\", \"金種\", \"入金額\", \"値引き\") "
                                           "VALUES (?, ?, ?, ?, ?)"),
                            {ownNumber ? row[0] : db::Value(), name, row[3], row[4], discount});
        return !written;
    });
    // This copy remembers the customers as read: when a name is overwritten in the grid, the save
    // still finds the former one here.
    copyRows(work, QStringLiteral("w入金伝票"), QStringLiteral("w入金伝票控"));
    return read ? read : written;
}

SlipTotals Calc入金伝票(db::Database &work)
{
    SlipTotals t;
    work.forEach(QStringLiteral("SELECT \"入金額\" FROM \"w入金伝票\""), {}, [&](const QList<db::Value> &row) {
        // Only Null means no amount. Amounts of 500, Null and 0 give a 合計 of 500 and a 件数 of 2.
        if (row[0].isNull())
            return true;
        base::Currency sum = t.合計.value_or(base::Currency());
        sum.addChecked(row[0].toCurrency());
        t.合計 = sum;
        ++t.件数;
        return true;
    });
    return t;
}

QString missingCustomerSubject(int row)
{
    QString digits = QString::number(row + 1);
    // Shifts each ASCII digit to its full-width form; row 11 becomes 12 and then "１２".
    for (QChar &c : digits)
        c = QChar(c.unicode() - u'0' + u'０');
    return digits + QStringLiteral("行目の顧客が");
}

GridCheck ChkGrid入金(db::Database &work)
{
    GridCheck check;
    QString current;
    int row = 0;
    work.forEach(QStringLiteral("SELECT \"名称\", \"入金額\" FROM \"w入金伝票\" ORDER BY \"行番号\""), {},
                 [&](const QList<db::Value> &r) {
                     const QString name = r[0].toString();
                     const bool amount = !r[1].isNull();
                     // The first row needs a customer even when it has no amount.
                     if (row == 0 && name.isEmpty()) {
                         check = {GridCheck::Missing::Customer, 0};
                         return false;
                     }
                     // A name is carried down only from a row with an amount. If row 0 names a
                     // customer without an amount and row 1 has an amount without a name, row 1 is
                     // refused, because the save would skip row 0 and its name.
                     if (amount && !name.isEmpty())
                         current = name;
                     if (amount && current.isEmpty()) {
                         // The payment would belong to no customer.
                         check = {GridCheck::Missing::Customer, row};
                         return false;
                     }
                     // Rows without an amount are counted as well, so the number reported is the
                     // row's position in the table.
                     ++row;
                     return true;
                 });
    // Zero rows counted and nothing refused means the table was empty; a row refused at position 0
    // also leaves the count at 0, hence the test of ok() first.
    if (check.ok() && row == 0)
        check.missing = GridCheck::Missing::Rows;
    return check;
}

bool Seek顧客in入金伝票(db::Database &data, const QString &name)
{
    // The query selects the constant 1, so a customer found can never look like a Null result.
    return !data.scalar(QStringLiteral("SELECT 1 FROM \"顧客マスタ\" WHERE \"名称\" = ? LIMIT 1"), {name}).isNull();
}

void BackUp入金伝票明細(db::Database &work)
{
    copyRows(work, QStringLiteral("w入金伝票"), QStringLiteral("w入金伝票バック"));
}

void Restore入金伝票明細(db::Database &work)
{
    copyRows(work, QStringLiteral("w入金伝票バック"), QStringLiteral("w入金伝票"));
}

SaveOutcome Entry入金伝票(PaymentSaveContext &ctx, const QDate &day)
{
    // Checked before the recovery copy and the watch record are touched, so a refused slip leaves
    // both as they were.
    if (!day.isValid() || !ChkGrid入金(ctx.work).ok())
        return SaveOutcome::Refused;
    const QString key = db::storageDateTime(dayKey(day));

    // Taken in the work database before the data file's transaction starts, so a rollback there
    // does not take the copy away.
    BackUp入金伝票明細(ctx.work);
    core::WatchRecord &w = ctx.watch;
    core::ClearWatch(w);
    w.gWatch処理区分 = core::kWatch入金伝票.toString();
    w.gWatch処理中 = true;
    w.gWatch工程数 = k入金伝票工程数;
    w.gWatch日付 = day.toString(u"yyyy/MM/dd");

    auto save = [&]() -> db::Error {
        db::Recordset rows = ctx.work.query(
            QStringLiteral("SELECT \"名称\", \"金種\", \"入金額\", \"値引き\" FROM \"w入金伝票\" ORDER BY \"行番号\""));
        if (!rows.isValid())
            return rows.error();
        // Runs inside the transaction, so kinds of money registered here vanish again if a later
        // step fails.
        if (ctx.settings.g入金金種登録) {
            for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
                if (rows.value(1).toString().isEmpty())
                    continue;
                if (db::Error e = core::AutoEntry入金金種(ctx.data, rows.value(1)))
                    return e;
            }
        }

        w.gWatch工程 = 1;
        db::Error e;
        // Balances are due for former customers as well as present ones. If a payment moves from A
        // to B, A comes from the stored rows or the copy as read, and B is added when the new row
        // is written.
        QStringList customers = storedCustomers(ctx.data, key, &e);
        if (e)
            return e;
        customers << namesOf(ctx.work, QStringLiteral("w入金伝票控"), &e);
        if (e)
            return e;
        if ((e = ctx.data.exec(kDeleteDay, {key})))
            return e;
        QString current;
        int line = 0;
        for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
            if (rows.value(2).isNull())
                continue;
            if (!rows.value(0).toString().isEmpty())
                current = rows.value(0).toString();
            const bool discount = rows.value(3).toBool();
            if ((e = ctx.data.exec(
                     QStringLiteral("INSERT INTO \"顧客元帳\" (\"請求先名\", \"顧客名\", \"伝票番号\", \"日付\", \"伝票区分\", "
                                    "\"行番号\", \"商品名\", \"入金額\") VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                     {current, current, k入金伝票番号, key, discount ? core::k入金値引 : core::k入金, line, rows.value(1),
                      rows.value(2)})))
                return e;
            customers << current;
            ++line;
        }

        w.gWatch工程 = 2;
        // Comes after the inserts and in the same transaction, because the walk works from the
        // ledger rows as they now stand.
        if ((e = Calc残高(ctx.data, customers, dayKey(day))))
            return e;

        w.gWatch工程 = 3;
        return {};
    };

    {
        db::Transaction t(ctx.data);
        db::Error failed = t.error();
        if (!failed)
            failed = save();
        // The order of the tests matters: the commit is tried only when no step failed and the
        // last stage was reached. A failing commit takes the same path as a failed step.
        if (failed || w.gWatch工程 != w.gWatch工程数 || t.commit()) {
            // gWatch工程 keeps the stage reached, and the recovery copy is left in place for
            // Restore入金伝票明細.
            t.rollback();
            w.gWatch処理中 = false;
            w.gWatch正常終了 = false;
            return SaveOutcome::Failed;
        }
    }
    w.gWatch処理中 = false;
    w.gWatch正常終了 = true;
    // Emptied only once the commit has succeeded; until then the copy is what the slip can be
    // restored from.
    ctx.work.exec(QStringLiteral("DELETE FROM \"w入金伝票バック\""));
    return SaveOutcome::Saved;
}

db::Error Delete入金伝票(db::Database &data, const QDate &day)
{
    if (!day.isValid())
        return {};
    const QString key = db::storageDateTime(dayKey(day));
    db::Transaction t(data);
    if (t.error())
        return t.error();
    db::Error e;
    // Read before the DELETE, which removes the only rows that name these customers. A day without
    // payments gives an empty list, and the recomputation then has nothing to do.
    const QStringList customers = storedCustomers(data, key, &e);
    if (e)
        return e;
    if ((e = data.exec(kDeleteDay, {key})))
        return e;
    // A failed recomputation returns before the commit, so the deleted rows come back along with
    // the old balances.
    if ((e = Calc残高(data, customers, dayKey(day))))
        return e;
    return t.commit();
}

} // namespace payments
