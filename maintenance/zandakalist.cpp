/*
 * Works out the balance of each billing customer and leaves the result as rows of a work table.
 * The customer table only decides who is a candidate; the amounts come from the ledger, and a sort
 * table in between lets zero balances drop out before the final copy. The copy's insertion order
 * is the display order. Count and total are taken from the finished rows after the commit, and an
 * error reported by the build ends with that list emptied.
 */
#include "maintenance/zandakalist.h"

#include "core/balance.h"

namespace maintenance {

namespace {

const QString kSort = QStringLiteral("w顧客残高一覧ソート");
const QString kList = QStringLiteral("w顧客残高一覧");

// Each order ends in rowid, so customers that tie keep the order in which they were collected.
// japanese_key is not built into SQL; the work connection has to provide it.
QString orderOf(const QString &表示順)
{
    if (表示順 == u"残高順")
        return QStringLiteral(" ORDER BY \"残高\" DESC, japanese_key(\"ふりがな\"), rowid");
    if (表示順 == u"５０音順")
        return QStringLiteral(" ORDER BY japanese_key(\"ふりがな\"), rowid");
    return QStringLiteral(" ORDER BY rowid");
}

} // namespace

db::Error Clear残高一覧(db::Database &work)
{
    return work.exec(QStringLiteral("DELETE FROM \"w顧客残高一覧\""));
}

std::optional<base::Currency> Sum残高一覧(db::Database &work)
{
    std::optional<base::Currency> sum;
    work.forEach(QStringLiteral("SELECT \"残高\" FROM \"w顧客残高一覧\" ORDER BY rowid"), {}, [&](const QList<db::Value> &row) {
        // A Null balance adds nothing but still makes the sum exist: one row with Null gives 0,
        // while no row at all gives none.
        base::Currency s = sum.value_or(base::Currency());
        if (!row[0].isNull())
            s.addChecked(row[0].toCurrency());
        sum = s;
        return true;
    });
    return sum;
}

namespace {

残高一覧結果 build残高一覧(db::Database &data, db::Database &work, const QString &顧客区分, const QString &表示順)
{
    残高一覧結果 result;
    db::UnsyncedWrites scratch(work);
    db::Transaction t(work);
    if ((result.error = t.error()))
        return result;
    for (const QString &table : {kList, kSort}) {
        if ((result.error = work.exec(QStringLiteral("DELETE FROM %1").arg(db::Database::quoteName(table)))))
            return result;
    }

    // The billing customers still owing or owed, by their cached balance.
    QString select = QStringLiteral("SELECT \"請求先名\" FROM \"顧客マスタ\" WHERE \"残高\" <> 0");
    db::Params params;
    if (!顧客区分.isEmpty()) {
        select += QStringLiteral(" AND \"顧客区分\" = ?");
        params << 顧客区分;
    }
    // Three customers billed to one name give one entry, and Null billing names also form one
    // group. The category test applies to the customers grouped here, not to the billing name's
    // own row.
    select += QStringLiteral(" GROUP BY \"請求先名\"");
    QList<db::Value> billing;
    if ((result.error = data.forEach(select, params, [&](const QList<db::Value> &row) {
             billing << row[0];
             return true;
         })))
        return result;

    const QString insert = QStringLiteral("INSERT INTO \"w顧客残高一覧ソート\" (\"請求先名\", \"ふりがな\", \"名称\", \"残高\", \"締日\") "
                                          "VALUES (?, ?, ?, ?, ?)");
    for (const db::Value &name : billing) {
        db::Value reading, own, closing;
        // Zero marks an entry for removal: it stays when the billing name is Null or the ledger
        // gives no amount, and the DELETE after the loop takes such rows out.
        db::Value balance{base::Currency()};
        if (!name.isNull()) {
            // The billing name's own customer row, when it has one.
            data.forEach(QStringLiteral("SELECT \"ふりがな\", \"名称\", \"締日\" FROM \"顧客マスタ\" WHERE \"名称\" = ? "
                                        "ORDER BY rowid LIMIT 1"),
                         {name}, [&](const QList<db::Value> &row) {
                             reading = row[0];
                             own = row[1];
                             closing = row[2];
                             return false;
                         });
            // The balance of its last ledger line.
            const db::Value last = core::storedBalanceBefore(data, name.toString(), std::nullopt);
            if (!last.isNull() && !last.toCurrency().isZero())
                balance = last;
        }
        if ((result.error = work.exec(insert, {name, reading, own, balance, closing})))
            return result;
    }
    // Must run before the copy. A customer cached at 500 whose last ledger line shows 0 is dropped
    // here.
    if ((result.error = work.exec(QStringLiteral("DELETE FROM \"w顧客残高一覧ソート\" WHERE \"残高\" = 0"))))
        return result;
    if ((result.error = work.exec(QStringLiteral("INSERT INTO \"w顧客残高一覧\" (\"請求先名\", \"ふりがな\", \"名称\", \"残高\", \"締日\") "
                                                 "SELECT \"請求先名\", \"ふりがな\", \"名称\", \"残高\", \"締日\" "
                                                 "FROM \"w顧客残高一覧ソート\"")
                                      + orderOf(表示順))))
        return result;
    if ((result.error = t.commit()))
        return result;
    result.件数 = work.scalar(QStringLiteral("SELECT COUNT(*) FROM \"w顧客残高一覧\"")).toInt();
    result.合計 = Sum残高一覧(work);
    return result;
}

} // namespace

残高一覧結果 Read残高一覧(db::Database &data, db::Database &work, const QString &顧客区分, const QString &表示順)
{
    // A failed build leaves an empty list, not the one the last read left.
    残高一覧結果 result = build残高一覧(data, work, 顧客区分, 表示順);
    if (result.error)
        Clear残高一覧(work);
    return result;
}

QStringList Read顧客区分(db::Database &data)
{
    QStringList names;
    data.forEach(QStringLiteral("SELECT \"sname\" FROM \"コードマスタ\" WHERE \"kcode\" = ? AND \"sname\" IS NOT NULL "
                                "ORDER BY \"code\", rowid"),
                 {QStringLiteral("顧客区分")}, [&](const QList<db::Value> &row) {
                     names << row[0].toString();
                     return true;
                 });
    return names;
}

売上一覧引渡し Get売上一覧引渡し(const QVariant &名称, const QVariant &締日, QDate today)
{
    売上一覧引渡し h;
    h.日付 = today;
    if (!名称.isNull())
        h.顧客名 = 名称.toString();
    bool ok = false;
    const double day = 締日.isNull() ? 0 : 締日.toDouble(&ok);
    // The range test comes before int(day), so the conversion cannot overflow. 20 passes, 20.5
    // fails the whole-number test, and 0, 32 or unreadable text leave 締日 at 0.
    if (ok && day >= 1 && day <= 31 && day == int(day))
        h.締日 = int(day);
    return h;
}

} // namespace maintenance
