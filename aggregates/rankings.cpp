#include "aggregates/rankings.h"

#include "aggregates/shares.h"
#include "core/ledger.h"
#include "core/smallhelpers.h"

#include <optional>

namespace aggregates {

namespace {

db::Value bound(QDate day, QTime time) { return db::storageDateTime(QDateTime(day, time)); }

// Adds a nullable amount to the total; false when the total would overflow.
bool addTo(base::Currency &total, const db::Value &amount)
{
    return amount.isNull() || total.addChecked(amount.toCurrency());
}

db::Error overflow()
{
    return db::Error(db::Error::Kind::Statement, QStringLiteral("the total is beyond what an amount holds"));
}

// Copies the sorted rows into the ranking, numbered from 1, up to the limit,
// each with its share of the total; the amount is the row's last value.
// Then commits and hands the total on.
void writeRanked(db::Database &work, db::Transaction &t, const QString &select, const QString &insert,
                 const base::Currency &total, int limit, 順位結果 &result)
{
    db::Error written;
    const db::Error read = work.forEach(select, {}, [&](const QList<db::Value> &row) {
        if (result.行数 >= limit)
            return false;
        const db::Value &amount = row.last();
        db::Value share;
        if (!amount.isNull()) {
            if (const std::optional<double> s = 構成比(amount.toCurrency(), total))
                share = *s;
        }
        db::Params values{result.行数 + 1};
        values << row;
        values << share;
        written = work.exec(insert, values);
        if (written)
            return false;
        ++result.行数;
        return true;
    });
    if ((result.error = written ? written : read))
        return;
    if ((result.error = t.commit()))
        return;
    result.合計 = total;
}

} // namespace

順位結果 Read売上順位表(db::Database &data, db::Database &work, const 順位条件 &c, core::Progress &progress,
                        const ProgressShown &shown)
{
    順位結果 result;
    progress.gProgressTotal = 0;
    progress.gProgressPercent = 0;
    QString sql = QStringLiteral("SELECT \"名称\", SUM(\"税抜計\") FROM \"顧客元帳ヘッダ\" WHERE \"日付\" >= ? AND \"日付\" <= ?");
    db::Params params{bound(c.開始, QTime(0, 0)), bound(c.終了, QTime(23, 59, 59))};
    if (!c.区分.isEmpty()) {
        sql += QStringLiteral(" AND \"顧客区分\" = ?");
        params << c.区分;
    }
    sql += QStringLiteral(" GROUP BY \"名称\"");
    // The groups first, so that the progress knows how many there are; a
    // failed read leaves an empty ranking.
    QList<std::pair<db::Value, db::Value>> groups;
    data.forEach(sql, params, [&](const QList<db::Value> &row) {
        groups.append({row[0], row[1]});
        return true;
    });

    db::UnsyncedWrites scratch(work);
    db::Transaction t(work);
    if ((result.error = t.error()))
        return result;
    if ((result.error = work.exec(QStringLiteral("DELETE FROM \"w顧客別売上順位\""))) ||
        (result.error = work.exec(QStringLiteral("DELETE FROM \"w顧客別売上順位ソート\""))))
        return result;
    progress.gProgressTotal = groups.size();
    base::Currency total;
    for (const auto &[name, amount] : groups) {
        if ((result.error = work.exec(QStringLiteral("INSERT INTO \"w顧客別売上順位ソート\" (\"名称\", \"金額\") VALUES (?, ?)"),
                                      {name, amount})))
            return result;
        if (!addTo(total, amount)) {
            result.error = overflow();
            return result;
        }
        ++result.件数;
        core::CalcProgress(progress, result.件数);
        if (shown)
            shown(progress.gProgressPercent);
    }
    // An empty sum comes last; equal sums in the names' reading.
    const QString insert = QStringLiteral("INSERT INTO \"w顧客別売上順位\" (\"No\", \"名称\", \"金額\", \"構成比\") VALUES (?, ?, ?, ?)");
    writeRanked(work, t,
                QStringLiteral("SELECT \"名称\", \"金額\" FROM \"w顧客別売上順位ソート\" ORDER BY \"金額\" DESC, japanese_key(\"名称\"), rowid"),
                insert, total, c.上限, result);
    return result;
}

順位結果 Read商品売上順位(db::Database &data, db::Database &work, const 順位条件 &c)
{
    順位結果 result;
    // Lines without an amount take no part, not even with their quantity.
    // The kind is kept off its index (+): the engine would otherwise take it
    // over the date's and read the sales lines of every year for one period.
    QString sql = QStringLiteral("SELECT \"商品名\", SUM(\"金額\"), SUM(\"数量\") FROM \"顧客元帳\" "
                                 "WHERE \"日付\" >= ? AND \"日付\" <= ? AND +\"伝票区分\" = ") + core::sqlKind(core::k売上明細) +
                                 QStringLiteral(" AND \"金額\" <> 0");
    db::Params params{bound(c.開始, QTime(0, 0)), bound(c.終了, QTime(23, 59, 59))};
    if (!c.区分.isEmpty()) {
        sql += QStringLiteral(" AND \"商品区分\" = ?");
        params << c.区分;
    }
    sql += QStringLiteral(" GROUP BY \"商品名\"");

    db::UnsyncedWrites scratch(work);
    db::Transaction t(work);
    if ((result.error = t.error()))
        return result;
    if ((result.error = work.exec(QStringLiteral("DELETE FROM \"w商品別売上順位\""))) ||
        (result.error = work.exec(QStringLiteral("DELETE FROM \"w商品別売上順位ソート\""))))
        return result;
    base::Currency total;
    db::Error written;
    data.forEach(sql, params, [&](const QList<db::Value> &row) {
        written = work.exec(QStringLiteral("INSERT INTO \"w商品別売上順位ソート\" (\"品名\", \"数量\", \"金額\") VALUES (?, ?, ?)"),
                            {row[0], row[2], row[1]});
        if (!written && !addTo(total, row[1]))
            written = overflow();
        if (written)
            return false;
        ++result.件数;
        return true;
    });
    if ((result.error = written))
        return result;
    const QString key = c.表示順序 == u"数量" ? QStringLiteral("\"数量\"") : QStringLiteral("\"金額\"");
    const QString insert = QStringLiteral("INSERT INTO \"w商品別売上順位\" (\"No\", \"品名\", \"数量\", \"金額\", \"構成比\") "
                                          "VALUES (?, ?, ?, ?, ?)");
    writeRanked(work, t,
                QStringLiteral("SELECT \"品名\", \"数量\", \"金額\" FROM \"w商品別売上順位ソート\" ORDER BY %1 DESC, japanese_key(\"品名\"), rowid")
                    .arg(key),
                insert, total, c.上限, result);
    return result;
}

} // namespace aggregates
