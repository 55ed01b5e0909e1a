#include "payments/paymentbalance.h"

#include "core/balance.h"

#include <QSet>

namespace payments {

qint64 Get顧客残高(db::Database &data, const QString &customer, const QDateTime &dayKey, db::Error *error)
{
    // The core's previous balance takes the same row: the last before the
    // moment in the walk's own order, 伝票番号 included.
    return core::Get前回残高(data, customer, dayKey, error);
}

QStringList distinctNames(const QStringList &names)
{
    QStringList out;
    QSet<QString> seen;
    for (const QString &n : names) {
        if (n.isEmpty())
            continue;
        // The data file compares names without regard to Latin letter case.
        const QString key = n.toLower();
        if (seen.contains(key))
            continue;
        seen.insert(key);
        out << n;
    }
    return out;
}

QStringList customersOf(db::Database &work, db::Error *error)
{
    QStringList names;
    QString current;
    const db::Error e = work.forEach(QStringLiteral("SELECT \"名称\", \"入金額\" FROM \"w入金伝票\" ORDER BY \"行番号\""), {},
                                     [&](const QList<db::Value> &row) {
                                         if (row[1].isNull())
                                             return true;
                                         if (!row[0].toString().isEmpty())
                                             current = row[0].toString();
                                         names << current;
                                         return true;
                                     });
    if (error)
        *error = e;
    return distinctNames(names);
}

db::Error Calc残高(db::Database &data, const QStringList &customers, const QDateTime &dayKey)
{
    if (!dayKey.isValid())
        return {};
    for (const QString &name : distinctNames(customers)) {
        // The day's payments are its only rows that changed: the later ones
        // move by what they changed.
        if (db::Error e = core::Calc残高(data, name, dayKey, dayKey, core::MissingCustomer::Leave))
            return e;
    }
    return {};
}

} // namespace payments
