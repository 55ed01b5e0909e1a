#include "core/balance.h"

#include "core/ledger.h"
#include "platform/db/transaction.h"

#include <limits>

namespace core {

namespace {

qint64 yenOf(const db::Value &v)
{
    bool ok = false;
    const base::Currency c = v.toCurrency(&ok);
    return ok ? c.roundedYen() : 0;
}

qint64 saturatingAdd(qint64 a, qint64 b)
{
    qint64 r;
    if (__builtin_add_overflow(a, b, &r))
        return b > 0 ? std::numeric_limits<qint64>::max() : std::numeric_limits<qint64>::min();
    return r;
}

} // namespace

qint64 Get前回残高(db::Database &data, const QString &billingName, const QDateTime &moment, db::Error *error)
{
    if (error)
        *error = {};
    if (!moment.isValid())
        return 0;
    // The walk that carries this balance forward reads the rows ascending in
    // this key order, so its starting row is the last one in the same order.
    db::Error e;
    const db::Value balance = data.scalar(
        QStringLiteral("SELECT \"残高\" FROM \"顧客元帳\" WHERE \"請求先名\" = ? AND \"日付\" < ? "
                       "ORDER BY \"日付\" DESC, \"伝票番号\" DESC, \"伝票区分\" DESC, \"行番号\" DESC LIMIT 1"),
        {billingName, db::storageDateTime(moment)}, &e);
    if (error)
        *error = e;
    return balance.isNull() ? 0 : yenOf(balance);
}

db::Error Calc残高(db::Database &data, const QString &billingName, const QDateTime &start, MissingCustomer missing,
                  UnknownKind unknown)
{
    if (billingName.isEmpty() || !start.isValid())
        return {};
    db::Error e;
    qint64 balance = Get前回残高(data, billingName, start, &e);
    if (e)
        return e;

    const QString from = db::storageDateTime(start);
    QHash<qint64, db::Value> balances;
    e = data.forEach(
        QStringLiteral("SELECT rowid, \"伝票区分\", \"金額\", \"入金額\", \"税区分\", \"メモ\", \"残高\" FROM \"顧客元帳\" "
                       "WHERE \"請求先名\" = ? AND \"日付\" >= ? "
                       "ORDER BY \"日付\", \"伝票番号\", \"伝票区分\", \"行番号\""),
        {billingName, from}, [&](const QList<db::Value> &row) {
            const qint64 rowid = row[0].toLongLong();
            const LedgerLineKind *kind = row[1].isNull() ? nullptr : ledgerLineKind(row[1].toInt());
            if (!kind && unknown == UnknownKind::HandOnStored) {
                // A row of a kind the walk does not know keeps its balance
                // and hands it on.
                if (!row[6].isNull())
                    balance = yenOf(row[6]);
                return true;
            }
            if (!kind) {
                balances.insert(rowid, db::Value(base::Currency::fromYen(balance)));
                return true;
            }
            const db::Value &amount = row[2];
            const db::Value &paid = row[3];
            const QString taxKind = row[4].toString();
            switch (kind->effect) {
            case BalanceEffect::Add金額:
                // A memo line carries no money, whatever its amount column holds.
                if (!amount.isNull() && !(kind->kind == k売上明細 && row[5].toBool()))
                    balance = saturatingAdd(balance, yenOf(amount));
                break;
            case BalanceEffect::Add外税金額:
                if (!amount.isNull() && taxKind == u"外税")
                    balance = saturatingAdd(balance, yenOf(amount));
                break;
            case BalanceEffect::Add外税混在金額:
                if (!amount.isNull() && (taxKind == u"外税" || taxKind == u"混在"))
                    balance = saturatingAdd(balance, yenOf(amount));
                break;
            case BalanceEffect::Sub入金額:
                if (!paid.isNull())
                    balance = saturatingAdd(balance, -yenOf(paid));
                break;
            case BalanceEffect::Carry:
                break;
            }
            balances.insert(rowid, db::Value(base::Currency::fromYen(balance)));
            return true;
        });
    if (e)
        return e;
    if ((e = data.updateByRowId(QStringLiteral("顧客元帳"), QStringLiteral("残高"), balances,
                                QStringLiteral("\"請求先名\" = ? AND \"日付\" >= ?"), {billingName, from})))
        return e;

    const db::Value cached(base::Currency::fromYen(balance));
    if ((e = data.exec(QStringLiteral("UPDATE \"顧客マスタ\" SET \"残高\" = ? WHERE \"名称\" = ?"), {cached, billingName})))
        return e;
    if (data.changes() == 0 && missing == MissingCustomer::Add)
        e = data.exec(QStringLiteral("INSERT INTO \"顧客マスタ\" (\"名称\", \"残高\") VALUES (?, ?)"), {billingName, cached});
    return e;
}

db::Error Calc残高_売掛期首(db::Database &data, const QString &billingName, const QDateTime &start)
{
    if (billingName.isEmpty() || !start.isValid())
        return {};
    db::Transaction t(data);
    if (t.error())
        return t.error();
    if (db::Error e = Calc残高(data, billingName, start, MissingCustomer::Leave, UnknownKind::Carry))
        return e;
    return t.commit();
}

} // namespace core
