/*
 * Fills the customer work list and acts on the ticks set in it. Reading copies rows from the data
 * file in one transaction, ticking and counting touch only the work table, and deletion walks the
 * ticked names, asking the ledger about each before removing it from the data file. Deletion does
 * not change the work list, so deleted names stay listed until the list is read again.
 */
#include "masters/kokyaku.h"

#include "core/smallhelpers.h"
#include "core/sqltext.h"

namespace masters {

namespace {

// The select and the insert both use this list, and values are passed by position. The insert's
// seven question marks have to match its length.
const QStringList kListColumns = {
    QStringLiteral("名称"), QStringLiteral("ふりがな"), QStringLiteral("郵便番号"), QStringLiteral("住所1"),
    QStringLiteral("住所2"), QStringLiteral("電話番号"), QStringLiteral("敬称"),
};

} // namespace

int Read顧客一覧(db::Database &data, db::Database &work, const QString &区分,
                const std::function<void(int percent)> &progress)
{
    db::UnsyncedWrites scratch(work);  // rebuilt on every read
    if (Clear顧客一覧(work))
        return 0;

    const bool filtered = !区分.isEmpty();
    const QString where = filtered ? QStringLiteral(" WHERE \"顧客区分\" = ?") : QString();
    const db::Params params = filtered ? db::Params{区分} : db::Params{};
    core::Progress counts;
    // Counted under the same condition as the query below, so the percentage relates to the rows
    // that will be copied.
    counts.gProgressTotal = data.scalar(QStringLiteral("SELECT COUNT(*) FROM \"顧客マスタ\"") + where, params).toLongLong();

    db::Recordset rs = data.query(QStringLiteral("SELECT %1 FROM \"顧客マスタ\"%2 ORDER BY japanese_key(\"ふりがな\"), rowid")
                                      .arg(core::columnList(kListColumns), where),
                                  params);
    if (!rs.isValid())
        return 0;

    const QString insert = QStringLiteral("INSERT INTO \"w顧客一覧\" (%1) VALUES (?, ?, ?, ?, ?, ?, ?)")
                               .arg(core::columnList(kListColumns));
    // One transaction for the copy: a work table, rebuilt from scratch, and
    // twenty thousand single-row commits would take seconds.
    db::Transaction t(work);
    int counter = 0;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        db::Params row;
        row.reserve(kListColumns.size());
        for (int i = 0; i < kListColumns.size(); ++i)
            row << rs.value(i);
        if (work.exec(insert, row))
            break;  // the list stays as far as it got
        core::CalcProgress(counts, counter);
        if (progress)
            progress(counts.gProgressPercent);
        ++counter;
    }
    // Also reached after a failed insert, so the rows copied up to then are committed and counted.
    if (t.commit())
        return 0;
    return counter;
}

db::Error Clear顧客一覧(db::Database &work)
{
    return work.exec(QStringLiteral("DELETE FROM \"w顧客一覧\""));
}

db::Error OnOff顧客リスト(db::Database &work, bool on)
{
    return work.exec(QStringLiteral("UPDATE \"w顧客一覧\" SET \"チェック\" = ?"), {on});
}

int Count顧客チェック(db::Database &work)
{
    // Read顧客一覧 does not write チェック. A row whose tick is Null is not counted, because Null <> 0 is
    // not true.
    return work.scalar(QStringLiteral("SELECT COUNT(*) FROM \"w顧客一覧\" WHERE \"チェック\" <> 0")).toInt();
}

bool Has顧客元帳(db::Database &data, const QString &請求先名, bool *failed)
{
    db::Error e;
    const db::Value v = data.scalar(QStringLiteral("SELECT 1 FROM \"顧客元帳\" WHERE \"請求先名\" = ? LIMIT 1"),
                                    {請求先名}, &e);
    if (failed)
        *failed = e.isError();
    // A look-up error answers true just like a found row, so a caller that must tell them apart
    // has to pass failed.
    return e.isError() || !v.isNull();
}

QStringList 顧客削除結果::names(Outcome outcome) const
{
    QStringList list;
    for (const Item &item : items) {
        if (item.outcome == outcome)
            list << item.名称;
    }
    return list;
}

顧客削除結果 Del顧客削除(db::Database &data, db::Database &work)
{
    using Outcome = 顧客削除結果::Outcome;
    顧客削除結果 result;
    db::Recordset rs = work.query(QStringLiteral("SELECT \"名称\" FROM \"w顧客一覧\" WHERE \"チェック\" <> 0 ORDER BY rowid"));
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        const QString name = rs.value(0).toString();
        bool failed = false;
        if (Has顧客元帳(data, name, &failed)) {
            result.items.append({name, failed ? Outcome::Failed : Outcome::Refused});
            continue;
        }
        // Deleted means the statement ran without an error; the number of rows it removed is not
        // looked at.
        const bool deleted = !data.exec(QStringLiteral("DELETE FROM \"顧客マスタ\" WHERE \"名称\" = ?"), {name});
        result.items.append({name, deleted ? Outcome::Deleted : Outcome::Failed});
    }
    return result;
}

} // namespace masters
