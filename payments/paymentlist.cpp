/*
 * Fills w入金一覧 from the payment rows of 顧客元帳 and totals them. The conditions and their bound values
 * are collected side by side, then the ledger rows are read one at a time, reshaped and inserted
 * into the work table within one transaction. The total is taken from the work table after the
 * commit, so it covers exactly the rows listed and not those past the cap.
 */
#include "payments/paymentlist.h"

#include "core/ledger.h"

namespace payments {

std::optional<base::Currency> Sum入金一覧(db::Database &work)
{
    std::optional<base::Currency> sum;
    work.forEach(QStringLiteral("SELECT \"入金額\" FROM \"w入金一覧\" ORDER BY rowid"), {}, [&](const QList<db::Value> &row) {
        // The sum comes into being with the first amount found, so a table holding only Null
        // amounts gives none rather than 0.
        if (!row[0].isNull()) {
            base::Currency s = sum.value_or(base::Currency());
            s.addChecked(row[0].toCurrency());
            sum = s;
        }
        return true;
    });
    return sum;
}

入金一覧結果 Read入金一覧(db::Database &data, db::Database &work, const core::Settings &settings,
                          const 入金一覧条件 &c)
{
    入金一覧結果 result;
    QStringList where = {QStringLiteral("l.\"伝票区分\" IN (") + core::sqlKinds({core::k伝票入金, core::k入金, core::k入金値引}) + QStringLiteral(")")};
    db::Params params;
    if (!c.顧客名.isEmpty()) {
        where << QStringLiteral("l.\"請求先名\" = ?");
        // Values are bound by position: each one must be appended in the same order as its
        // condition joins the list.
        params << c.顧客名;
    }
    if (c.開始.isValid()) {
        where << QStringLiteral("l.\"日付\" >= ?");
        params << db::storageDateTime(QDateTime(c.開始, QTime(0, 0)));
    }
    if (c.終了.isValid()) {
        where << QStringLiteral("l.\"日付\" <= ?");
        // The upper bound runs to the last second of the day because payment slips are stored at
        // 23:59:59; a bound at midnight would drop the last day's slips.
        params << db::storageDateTime(QDateTime(c.終了, QTime(23, 59, 59)));
    }
    QString order;
    if (c.表示順 == u"日付順")
        order = QStringLiteral(" ORDER BY l.\"日付\", l.\"行番号\"");
    else if (c.表示順 == u"顧客順")
        // The ledger keeps no reading: the billing customer's own row gives it.
        order = QStringLiteral(" ORDER BY japanese_key((SELECT k.\"ふりがな\" FROM \"顧客マスタ\" k "
                               "WHERE k.\"名称\" = l.\"請求先名\" ORDER BY k.rowid LIMIT 1)), l.\"日付\", l.\"行番号\"");
    // One row past the cap tells that the list was cut.
    const QString sql = QStringLiteral("SELECT l.\"日付\", l.\"伝票番号\", l.\"請求先名\", l.\"商品名\", l.\"入金額\", "
                                       "l.\"伝票区分\", l.\"残高\" FROM \"顧客元帳\" l WHERE %1%2 LIMIT %3")
                            .arg(where.join(QStringLiteral(" AND ")), order)
                            .arg(k入金一覧上限 + 1);

    db::UnsyncedWrites scratch(work);
    db::Transaction t(work);
    if ((result.error = t.error()))
        return result;
    if ((result.error = work.exec(QStringLiteral("DELETE FROM \"w入金一覧\""))))
        return result;
    const QString insert = QStringLiteral("INSERT INTO \"w入金一覧\" (\"日付\", \"表示日付\", \"伝票番号\", \"名称\", \"金種\", "
                                          "\"入金額\", \"伝票区分\", \"残高\") VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
    QString previous;  // the full date and time of the row before
    db::Error written;
    const db::Error read = data.forEach(sql, params, [&](const QList<db::Value> &row) {
        // With 1000 rows listed, row 1001 only sets the flag and ends the read; it is not
        // inserted.
        if (result.件数 == k入金一覧上限) {
            result.上限 = true;
            return false;
        }
        const QDateTime moment = row[0].isNull() ? QDateTime() : row[0].toDateTime();
        const QString when = moment.isValid() ? db::storageDateTime(moment) : QString();
        const QString date = moment.isValid() ? moment.date().toString(u"yyyy/MM/dd") : QString();
        // The whole moment is compared, not the date: payments at 10:00 and 15:00 of one day both
        // show it, while rows sharing a moment show it once. The test on 件数 lets the first row
        // through even when it has no date and so equals the empty start value.
        const db::Value shown = when != previous || result.件数 == 0 ? db::Value(date) : db::Value();
        previous = when;
        db::Value paid = row[4];
        // An amount blanked here is also passed over by Sum入金一覧, so a list of nothing but zeros
        // then has no total.
        if (!paid.isNull() && paid.toCurrency().isZero() && settings.g単価数量ゼロ表示)
            paid = db::Value();
        const QString kind = row[5].toInt() == core::k伝票入金 ? QStringLiteral("売上伝票") : QStringLiteral("入金伝票");
        written = work.exec(insert, {date.isEmpty() ? db::Value() : db::Value(date), shown, row[1], row[2],
                                     row[3].isNull() ? db::Value() : row[3], paid, kind, row[6]});
        if (written)
            return false;
        ++result.件数;
        return true;
    });
    // Leaving without the commit also undoes the DELETE, so after a failure the work table keeps
    // its earlier list.
    if ((result.error = read ? read : written))
        return result;
    if ((result.error = t.commit()))
        return result;
    result.合計 = Sum入金一覧(work);
    return result;
}

} // namespace payments
