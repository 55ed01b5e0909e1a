#pragma once

// Checks of a ledger after a writer was killed: every slip whole or absent,
// every stored balance equal to a recomputation from the rows alone.

#include "platform/db/database.h"

#include <QHash>
#include <QString>

namespace crash_checks {


// The balance of each row recomputed from the rows alone, in ledger order.
inline QString balanceMismatch(db::Database &data)
{
    QHash<QString, qint64> running;
    QString bad;
    data.forEach(QStringLiteral("SELECT 請求先名, 伝票区分, 金額, 入金額, 税区分, メモ, 残高, rowid FROM 顧客元帳 "
                                "ORDER BY 請求先名, 日付, 伝票番号, 伝票区分, 行番号"),
                 {}, [&](const QList<db::Value> &r) {
                     qint64 &b = running[r[0].toString().toLower()];
                     const int kind = r[1].toInt();
                     const qint64 amount = r[2].toCurrency().roundedYen();
                     const qint64 paid = r[3].toCurrency().roundedYen();
                     const QString tax = r[4].toString();
                     if (kind == 1 && !r[5].toBool())
                         b += amount;
                     else if (kind == 5 && tax == u"外税")
                         b += amount;
                     else if (kind == 15 && (tax == u"外税" || tax == u"混在"))
                         b += amount;
                     else if (kind == 7 || kind == 21 || kind == 23)
                         b -= paid;
                     if (r[6].toCurrency().roundedYen() != b || r[6].isNull()) {
                         bad = QStringLiteral("row %1 of %2: %3 stored, %4 recomputed")
                                   .arg(r[7].toLongLong()).arg(r[0].toString()).arg(r[6].toString()).arg(b);
                         return false;
                     }
                     return true;
                 });
    if (!bad.isEmpty())
        return bad;
    for (auto it = running.cbegin(); it != running.cend(); ++it) {
        const db::Value cached = data.scalar(QStringLiteral("SELECT 残高 FROM 顧客マスタ WHERE 名称 = ?"), {it.key()});
        if (cached.toCurrency().roundedYen() != it.value())
            return QStringLiteral("cached balance of %1: %2, recomputed %3").arg(it.key(), cached.toString()).arg(it.value());
    }
    return {};
}

// Every header has exactly the lines its remark names and its tax row;
// no slip row is without a header.
inline QString tornSlip(db::Database &data)
{
    const db::Value torn = data.scalar(QStringLiteral(
        "SELECT h.伝票番号 FROM 顧客元帳ヘッダ h WHERE "
        "(SELECT count(*) FROM 顧客元帳 l WHERE l.伝票番号 = h.伝票番号 AND l.伝票区分 = 1) != CAST(substr(h.備考, 2) AS INTEGER) "
        "OR (h.税処理 = '伝票') != EXISTS (SELECT 1 FROM 顧客元帳 l WHERE l.伝票番号 = h.伝票番号 AND l.伝票区分 = 5) "
        "UNION ALL SELECT l.伝票番号 FROM 顧客元帳 l WHERE l.伝票区分 IN (1, 5, 7) AND NOT EXISTS "
        "(SELECT 1 FROM 顧客元帳ヘッダ h WHERE h.伝票番号 = l.伝票番号) LIMIT 1"));
    return torn.isNull() ? QString() : QStringLiteral("slip %1 is torn").arg(torn.toString());
}

} // namespace crash_checks
