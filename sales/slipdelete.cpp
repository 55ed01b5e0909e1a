/*
 * Removes a stored slip and brings the ledger back into step, in a single transaction. DeleteUden
 * first notes which billing customers the slip touches and from which date, then deletes the rows
 * and the header, and finally recomputes tax and balances for the customers noted. The notes must
 * be complete before the deletion, since they are read from the very rows it removes.
 */
#include "sales/slipdelete.h"

#include "core/balance.h"
#include "core/ledger.h"
#include "sales/invoicetax.h"
#include "sales/slipnumber.h"
#include "sales/slipsave.h"

namespace sales {

namespace {

// A billing customer whose tax row and balances follow the deletion.
struct Recompute
{
    QString 請求先名;
    QDate 日付;
    QString 税端数;
};

} // namespace

bool is保存済み(db::Database &data, qint64 number)
{
    db::Error e;
    const db::Value v = data.scalar(
        QStringLiteral("SELECT EXISTS (SELECT 1 FROM \"顧客元帳ヘッダ\" WHERE \"伝票番号\" = ?1) "
                       "OR EXISTS (SELECT 1 FROM \"顧客元帳\" WHERE \"伝票番号\" = ?1 AND \"伝票区分\" IN (") + core::sqlKinds(core::k売上伝票Kinds) +
            QStringLiteral("))"),
        {number}, &e);
    return e || v.toBool();
}

DeleteOutcome DeleteUden(db::Database &data, const core::Settings &s, qint64 number, const 売上伝票 &shown)
{
    if (!is売上伝票番号(number))
        return DeleteOutcome::NotSaved;
    db::Transaction t(data);
    if (t.error())
        return DeleteOutcome::Failed;

    db::Recordset header = data.query(QStringLiteral("SELECT \"請求先名\", \"日付\", \"税端数\" FROM \"顧客元帳ヘッダ\" "
                                                     "WHERE \"伝票番号\" = ? LIMIT 1"),
                                      {number});
    // The rows by billing customer (names as the data file compares them).
    db::Recordset rows = data.query(QStringLiteral("SELECT \"請求先名\", min(\"日付\") FROM \"顧客元帳\" "
                                                   "WHERE \"伝票番号\" = ? AND \"伝票区分\" IN (") + core::sqlKinds(core::k売上伝票Kinds) +
                                        QStringLiteral(") GROUP BY \"請求先名\" ORDER BY min(\"日付\")"),
                                    {number});
    if (!header.isValid() || !rows.isValid())
        return DeleteOutcome::Failed;
    if (header.isEmpty() && rows.isEmpty())
        return DeleteOutcome::NotSaved;

    QList<Recompute> recompute;
    QString 税端数 = shown.税端数;
    if (!header.isEmpty()) {
        header.moveFirst();
        const QString stored = header.value(2).toString();
        // A stored header without a rounding takes the company's setting; the screen's value stays
        // in use just when there is no header.
        税端数 = stored.isEmpty() ? s.g税端数 : stored;
        QDate date = header.value(1).toDate();
        // The rows come sorted by their earliest date, so the first one supplies the date a header
        // lacks.
        if (!date.isValid() && !rows.isEmpty()) {
            rows.moveFirst();
            date = rows.value(1).toDate();
        }
        const QString billing = header.value(0).toString();
        if (!billing.isEmpty() && date.isValid())
            recompute << Recompute{billing, date, 税端数};
    }
    for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
        const QString billing = rows.value(0).toString();
        // The header's customer can appear among the rows too, perhaps in other case; a second
        // entry would recompute the same ledger twice.
        const bool listed = std::any_of(recompute.cbegin(), recompute.cend(), [&](const Recompute &r) {
            return r.請求先名.compare(billing, Qt::CaseInsensitive) == 0;
        });
        const QDate date = rows.value(1).toDate();
        if (!listed && !billing.isEmpty() && date.isValid())
            recompute << Recompute{billing, date, 税端数};
    }

    // Both calls return an error that counts as true when set, so a failed first deletion skips
    // the second. Returning without the commit undoes the work.
    if (Del売上伝票(data, number) || Del顧客元帳ヘッダ(data, number))
        return DeleteOutcome::Failed;
    for (const Recompute &r : recompute) {
        const QDateTime day(r.日付, QTime(0, 0));
        TaxRowsTouched taxRows;
        // Tax comes before balances, because the tax rows it changes are themselves ledger rows
        // that the running balance adds up.
        if (Calc消費税(data, s, r.請求先名, day, r.税端数, &taxRows))
            return DeleteOutcome::Failed;
        // A row of a former closing day may lie before the slip.
        if (core::Calc残高(data, r.請求先名, taxRows.first.isValid() ? std::min(day, taxRows.first) : day))
            return DeleteOutcome::Failed;
    }
    // commit returns an error too: a true value here means that the deletion did not go through.
    return t.commit() ? DeleteOutcome::Failed : DeleteOutcome::Deleted;
}

} // namespace sales
