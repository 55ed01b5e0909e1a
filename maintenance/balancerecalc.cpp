#include "maintenance/balancerecalc.h"

#include "core/balance.h"

namespace maintenance {

QDateTime recalcStart() { return QDateTime(QDate(1990, 1, 1), QTime(0, 0)); }

db::Error recalcWhole(db::Database &data, const QString &billingName)
{
    if (billingName.isEmpty())
        return {};
    // From the customer's first row nothing lies before, so the walk starts at 0.
    db::Error e;
    const db::Value first = data.scalar(QStringLiteral("SELECT min(\"日付\") FROM \"顧客元帳\" WHERE \"請求先名\" = ?"),
                                        {billingName}, &e);
    if (e)
        return e;
    const QDateTime start = first.isNull() ? recalcStart() : first.toDateTime();
    return core::Calc残高_売掛期首(data, billingName, start.isValid() ? start : recalcStart());
}

QList<RecalcTarget> recalcTargets(db::Database &data, db::Error *error)
{
    QList<RecalcTarget> out;
    const db::Error e = data.forEach(
        QStringLiteral("SELECT h.n, (SELECT count(*) FROM \"顧客元帳\" l WHERE l.\"請求先名\" = h.n AND l.\"日付\" >= ?) "
                       "FROM (SELECT DISTINCT \"請求先名\" AS n FROM \"顧客元帳ヘッダ\" "
                       "WHERE \"請求先名\" IS NOT NULL AND \"請求先名\" <> '') h ORDER BY h.n"),
        {db::storageDateTime(recalcStart())}, [&](const QList<db::Value> &r) {
            out.append({r[0].toString(), r[1].toLongLong()});
            return true;
        });
    if (error)
        *error = e;
    if (e)
        out.clear();
    return out;
}

RecalcResult Recalc残高(db::Database &data, const RecalcProgress &progress)
{
    RecalcResult result;
    const QList<RecalcTarget> targets = recalcTargets(data, &result.error);
    if (result.error)
        return result;
    qint64 total = 0;
    for (const RecalcTarget &t : targets)
        total += t.rows;
    qint64 done = 0;
    for (const RecalcTarget &t : targets) {
        if (progress)
            progress(t.name, done, total);
        if (core::Calc残高_売掛期首(data, t.name, recalcStart()))
            result.failed << t.name;
        else
            ++result.walked;
        done += t.rows;
    }
    if (progress)
        progress(QString(), done, total);
    return result;
}

} // namespace maintenance
