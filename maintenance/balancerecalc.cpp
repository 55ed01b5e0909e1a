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
    // Customers are walked in groups of about this many rows, one
    // transaction each: a commit waits for the disk, and one per customer
    // would take longer than their walks.
    constexpr qint64 rowsPerCommit = 200000;
    qint64 done = 0;
    for (qsizetype first = 0; first < targets.size();) {
        qsizetype end = first;
        qint64 rows = 0;
        while (end < targets.size() && (end == first || rows + targets[end].rows <= rowsPerCommit))
            rows += targets[end++].rows;
        const qint64 groupStart = done;
        bool whole = false;
        {
            db::Transaction t(data);
            whole = !t.error();
            for (qsizetype i = first; whole && i < end; ++i) {
                if (progress)
                    progress(targets[i].name, done, total);
                whole = !core::Calc残高(data, targets[i].name, recalcStart(), core::MissingCustomer::Leave,
                                        core::UnknownKind::Carry);
                done += targets[i].rows;
            }
            whole = whole && !t.commit();
        }
        if (whole) {
            result.walked += int(end - first);
        } else {
            // A failure rolled the group back: each of its customers is
            // walked again on its own, so that only those that fail stay.
            for (qsizetype i = first; i < end; ++i) {
                if (core::Calc残高_売掛期首(data, targets[i].name, recalcStart()))
                    result.failed << targets[i].name;
                else
                    ++result.walked;
            }
        }
        done = groupStart + rows;
        first = end;
    }
    if (progress)
        progress(QString(), done, total);
    return result;
}

} // namespace maintenance
