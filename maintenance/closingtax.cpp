/*
 * Lists one billing customer's invoice tax lines in a work table and deletes the ticked ones from
 * the ledger. The list and the ledger are reached through two separate connections, so each
 * function finishes reading one side before it writes to the other. The date links the two: the
 * ticked rows of w締日消費税 supply the dates at which LineDelete締日消費税 deletes, and the ledger is
 * committed before the list is touched.
 */
#include "maintenance/closingtax.h"

#include "core/ledger.h"
#include "maintenance/balancerecalc.h"

#include <QDateTime>
#include <QList>

namespace maintenance {

db::Error Read月締消費税(db::Database &data, db::Database &work, const QString &billingName,
                       const std::optional<QDate> &from, const std::optional<QDate> &to)
{
    if (billingName.isEmpty())
        return {};
    // A kind-16 row holds its tax in 内税額 only.
    QString sql = QStringLiteral("SELECT \"日付\", \"商品名\", CASE WHEN \"伝票区分\" = ? THEN \"内税額\" ELSE \"金額\" END "
                                 "FROM \"顧客元帳\" WHERE \"請求先名\" = ? AND \"伝票区分\" IN (") +
                  core::sqlKinds(core::k請求書税Kinds) + QStringLiteral(")");
    // The first placeholder sits in the CASE, ahead of the WHERE, so the kind is bound before the
    // name.
    db::Params params{core::k請求書内税, billingName};
    if (from && from->isValid()) {
        sql += QStringLiteral(" AND \"日付\" >= ?");
        params.append(db::storageDateTime(QDateTime(*from, QTime(0, 0))));
    }
    if (to && to->isValid()) {
        sql += QStringLiteral(" AND \"日付\" <= ?");
        // The bound is the last second of the day because these lines are stamped 23:59:50: with
        // to at 31 March, a bound at midnight would miss that day's own line.
        params.append(db::storageDateTime(QDateTime(*to, QTime(23, 59, 59))));
    }
    sql += QStringLiteral(" ORDER BY \"日付\", rowid");
    QList<QList<db::Value>> rows;
    if (db::Error e = data.forEach(sql, params, [&](const QList<db::Value> &r) {
            rows.append(r);
            return true;
        }))
        return e;
    db::Transaction t(work);
    if (db::Error e = work.exec(QStringLiteral("DELETE FROM \"w締日消費税\"")))
        return e;
    for (const QList<db::Value> &r : rows)
        if (db::Error e = work.exec(
                QStringLiteral("INSERT INTO \"w締日消費税\" (\"チェック\", \"日付\", \"商品名\", \"金額\") VALUES (0, ?, ?, ?)"),
                {r[0], r[1], r[2]}))
            return e;
    return t.commit();
}

db::Error LineDelete締日消費税(db::Database &data, db::Database &work, const QString &billingName)
{
    if (billingName.isEmpty())
        return {};
    QList<QDateTime> dates;
    if (db::Error e = work.forEach(QStringLiteral("SELECT \"日付\" FROM \"w締日消費税\" WHERE \"チェック\" <> 0 ORDER BY rowid"), {},
                                   [&](const QList<db::Value> &r) {
                                       dates.append(r[0].toDateTime());
                                       return true;
                                   }))
        return e;
    if (dates.isEmpty())
        return {};
    {
        db::Transaction t(data);
        if (t.error())
            return t.error();
        for (const QDateTime &d : dates) {
            if (!d.isValid())
                continue;
            // A tick selects by date, so all kind-15 and kind-16 lines of the customer at that
            // moment go together.
            if (db::Error e = data.exec(
                    QStringLiteral("DELETE FROM \"顧客元帳\" WHERE \"請求先名\" = ? AND \"日付\" = ? AND \"伝票区分\" IN (") +
                        core::sqlKinds(core::k請求書税Kinds) + QStringLiteral(")"),
                    {billingName, db::storageDateTime(d)}))
                return e;
        }
        // One walk after every deletion gives what a walk after each would.
        if (db::Error e = recalcWhole(data, billingName))
            return e;
        if (db::Error e = t.commit())
            return e;
    }
    // Reached only after the commit, so a failed deletion keeps its ticks for another attempt.
    return work.exec(QStringLiteral("DELETE FROM \"w締日消費税\" WHERE \"チェック\" <> 0"));
}

} // namespace maintenance
