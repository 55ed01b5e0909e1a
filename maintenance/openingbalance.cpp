/*
 * Keeps the customers' opening balances, which live in the ledger as rows of one slip kind and are
 * edited through a work table. Reading fills the work table from the ledger, the check looks at
 * the date and at repeated names, and entry replaces all opening rows of the ledger with the work
 * rows. Because later balances build on the opening one, entry and line deletion also recalculate
 * the affected customers, inside the same transaction as the ledger change. The check is not
 * called by entry, so the caller has to run it first.
 */
#include "maintenance/openingbalance.h"

#include "core/balance.h"
#include "core/ledger.h"
#include "maintenance/balancerecalc.h"

#include <QHash>
#include <QList>

namespace maintenance {

namespace {

// The balance stays a db::Value so that a NULL amount passes through as NULL instead of turning
// into zero.
struct GridRow
{
    QString name;
    db::Value balance;
};

// The rows of w売上期首 in table order; only the ticked ones when asked.
QList<GridRow> gridRows(db::Database &work, bool tickedOnly, db::Error *error)
{
    QList<GridRow> rows;
    *error = work.forEach(QStringLiteral("SELECT \"請求先名\", \"残高\" FROM \"w売上期首\"%1 ORDER BY rowid")
                              .arg(tickedOnly ? QStringLiteral(" WHERE \"チェック\" <> 0") : QString()),
                          {}, [&](const QList<db::Value> &r) {
                              rows.append({r[0].toString(), r[1]});
                              return true;
                          });
    return rows;
}

// A name as the data file compares it: only the Latin letters A-Z fold
// (SQLite's NOCASE), so full-width letters stay apart.
QString nocaseKey(const QString &name)
{
    QString key = name;
    for (QChar &c : key)
        if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() + (u'a' - u'A'));
    return key;
}

} // namespace

// One second past midnight, so 1 April gives 00:00:01 on that day; entry uses this moment both as
// the stored date and as a starting point for recalculation.
QDateTime openingMoment(const QDate &date) { return QDateTime(date, QTime(0, 0, 1)); }

db::Error AddCmd顧客名in売上期首(db::Database &data, db::Database &work)
{
    QStringList names;
    if (db::Error e = data.forEach(
            QStringLiteral("SELECT \"名称\" FROM \"顧客マスタ\" WHERE \"名称\" IS NOT NULL ORDER BY japanese_key(\"ふりがな\"), rowid"),
            {}, [&](const QList<db::Value> &r) {
                names << r[0].toString();
                return true;
            }))
        return e;
    // The names are read completely beforehand, so a failed read leaves the former list in place.
    db::Transaction t(work);
    if (db::Error e = work.exec(QStringLiteral("DELETE FROM \"w売上期首名称\"")))
        return e;
    for (const QString &n : names)
        if (db::Error e = work.exec(QStringLiteral("INSERT INTO \"w売上期首名称\" (\"名称\") VALUES (?)"), {n}))
            return e;
    return t.commit();
}

std::optional<QDate> Read売上期首(db::Database &data, db::Database &work, db::Error *error)
{
    db::Error e;
    std::optional<QDate> first;
    QList<GridRow> rows;
    // The opening amount is 金額: 残高 also holds whatever came before it.
    e = data.forEach(QStringLiteral("SELECT \"請求先名\", \"金額\", \"日付\" FROM \"顧客元帳\" WHERE \"伝票区分\" = ? ORDER BY rowid"),
                     {core::k期首残高}, [&](const QList<db::Value> &r) {
                         // Only the first row in table order supplies the date; the dates of later
                         // rows are not compared with it.
                         if (!first)
                             first = r[2].toDate();
                         rows.append({r[0].toString(), r[1]});
                         return true;
                     });
    if (!e) {
        db::Transaction t(work);
        e = work.exec(QStringLiteral("DELETE FROM \"w売上期首\""));
        for (const GridRow &r : rows) {
            if (e)
                break;
            // An empty name is stored as NULL, and the ticks start cleared.
            e = work.exec(QStringLiteral("INSERT INTO \"w売上期首\" (\"チェック\", \"請求先名\", \"残高\") VALUES (0, ?, ?)"),
                          {r.name.isEmpty() ? db::Value() : db::Value(r.name), r.balance});
        }
        if (!e)
            e = t.commit();
    }
    if (error)
        *error = e;
    if (e || rows.isEmpty())
        return std::nullopt;
    // Three outcomes: no value for an error or no opening rows, an invalid QDate when rows exist
    // but the first has no usable date, otherwise that date.
    return first->isValid() ? first : std::optional(QDate());
}

std::optional<base::Currency> Calc売上期首(db::Database &work)
{
    const db::Value sum = work.scalar(QStringLiteral("SELECT sum(\"残高\") FROM \"w売上期首\""));
    // SQL's sum is NULL when there are no rows or only NULL balances, which is reported as no
    // total and so differs from a total of zero.
    if (sum.isNull())
        return std::nullopt;
    return sum.toCurrency();
}

OpeningCheck Chk売上期首(db::Database &work, const std::optional<QDate> &date)
{
    if (!date || !date->isValid())
        return {OpeningCheck::Problem::NoDate, {}};
    // Among several repeated names the one that appears first is reported: for rows B, A, A, B the
    // smallest rowids are 1 for B and 2 for A, so B is returned. Nameless rows may repeat.
    const db::Value dup = work.scalar(
        QStringLiteral("SELECT \"請求先名\" FROM \"w売上期首\" WHERE \"請求先名\" IS NOT NULL AND \"請求先名\" <> '' "
                       "GROUP BY \"請求先名\" HAVING count(*) > 1 ORDER BY min(rowid) LIMIT 1"));
    if (!dup.isNull())
        return {OpeningCheck::Problem::Duplicate, dup.toString()};
    return {};
}

db::Error Entry売上期首(db::Database &data, db::Database &work, const QDate &date)
{
    db::Error e;
    const QList<GridRow> rows = gridRows(work, false, &e);
    // An empty work table ends here without an error and leaves the ledger's opening rows as they
    // are; it does not mean deleting them all.
    if (e || rows.isEmpty())
        return e;
    const QDateTime moment = openingMoment(date);

    db::Transaction t(data);
    if (t.error())
        return t.error();
    // Where each customer's balances must be walked from; names compare as
    // the data file does.
    QList<QString> order;
    // Keyed by the folded name, while order keeps the first spelling seen, so two spellings that
    // differ only in A-Z case are recalculated once.
    QHash<QString, QDateTime> from;
    // Keeps the earliest moment per customer: noted with 1 April 2024 and then 1 April 2023, a
    // customer is walked from 2023.
    auto note = [&](const QString &name, const QDateTime &when) {
        const QString key = nocaseKey(name);
        if (!from.contains(key)) {
            order.append(name);
            from.insert(key, when);
        } else if (when < from.value(key)) {
            from.insert(key, when);
        }
    };
    // Must run before the delete below, since customers whose opening row disappears without a
    // successor in the work table need recalculating too. If the opening moves from 2023 to 2024,
    // the walk starts at the old 2023 row; a row without a valid date falls back to recalcStart().
    e = data.forEach(QStringLiteral("SELECT \"請求先名\", \"日付\" FROM \"顧客元帳\" WHERE \"伝票区分\" = ? ORDER BY rowid"),
                     {core::k期首残高}, [&](const QList<db::Value> &r) {
                         const QDateTime when = r[1].toDateTime();
                         if (!r[0].toString().isEmpty())
                             note(r[0].toString(), when.isValid() ? std::min(when, moment) : recalcStart());
                         return true;
                     });
    if (e)
        return e;
    if ((e = data.exec(QStringLiteral("DELETE FROM \"顧客元帳\" WHERE \"伝票区分\" = ?"), {core::k期首残高})))
        return e;

    const QString day = db::storageDateTime(moment);
    for (const GridRow &r : rows) {
        if (r.name.isEmpty())
            continue;
        // A NULL or zero amount gets no ledger row, but the customer is still added to the master
        // if unknown and still recalculated.
        const bool hasAmount = !r.balance.isNull() && !r.balance.toCurrency().isZero();
        // The amount goes into both 金額 and 残高; Read売上期首 later takes it back from 金額.
        if (hasAmount
            && (e = data.exec(QStringLiteral("INSERT INTO \"顧客元帳\" (\"日付\", \"伝票番号\", \"伝票区分\", \"行番号\", \"商品名\", "
                                             "\"請求先名\", \"顧客名\", \"金額\", \"残高\") VALUES (?, 0, ?, 0, '売上期首', ?, ?, ?, ?)"),
                              {day, core::k期首残高, r.name, r.name, r.balance, r.balance})))
            return e;
        // A name the master does not know is added as a customer billed under its own name.
        const db::Value known = data.scalar(QStringLiteral("SELECT count(*) FROM \"顧客マスタ\" WHERE \"名称\" = ?"), {r.name}, &e);
        if (e)
            return e;
        if (known.toLongLong() == 0
            && (e = data.exec(QStringLiteral("INSERT INTO \"顧客マスタ\" (\"名称\", \"請求先名\") VALUES (?, ?)"), {r.name, r.name})))
            return e;
        note(r.name, moment);
    }
    // Runs only after every opening row is in place, and before the commit, so a failed
    // recalculation also undoes the replaced rows.
    for (const QString &name : order)
        if ((e = core::Calc残高(data, name, from.value(nocaseKey(name)), core::MissingCustomer::Leave,
                               core::UnknownKind::Carry)))
            return e;
    return t.commit();
}

db::Error LineDelete(db::Database &data, db::Database &work)
{
    db::Error e;
    const QList<GridRow> ticked = gridRows(work, true, &e);
    if (e)
        return e;
    if (!ticked.isEmpty()) {
        db::Transaction t(data);
        if (t.error())
            return t.error();
        // Nameless rows have no ledger entry to look up, so they are skipped here and removed only
        // from the work table.
        for (const GridRow &r : ticked) {
            if (r.name.isEmpty())
                continue;
            if ((e = data.exec(QStringLiteral("DELETE FROM \"顧客元帳\" WHERE \"請求先名\" = ? AND \"伝票区分\" = ?"),
                               {r.name, core::k期首残高})))
                return e;
            if ((e = recalcWhole(data, r.name)))
                return e;
        }
        if ((e = t.commit()))
            return e;
    }
    // Comes after the ledger commit: if anything fails before it, the ticked rows are still there
    // and the deletion can be repeated.
    return work.exec(QStringLiteral("DELETE FROM \"w売上期首\" WHERE \"チェック\" <> 0"));
}

} // namespace maintenance
