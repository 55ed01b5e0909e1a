#pragma once

// The ledger checked against itself, after writes or a killed writer.

#include "platform/db/database.h"

#include <QHash>
#include <QString>

namespace testing_support {

enum class CachedBalances { Required, WhereKept };

// Every stored balance against a recomputation from the rows alone, in
// ledger order; and every cached balance of a customer row against the
// last one (Required: an empty one counts as 0; WhereKept: an empty one is
// passed over). Empty when all agree, else the first difference.
inline QString balanceMismatch(db::Database &data, CachedBalances cached = CachedBalances::Required)
{
    QHash<QString, qint64> running;
    QHash<QString, QString> spelling;
    QString bad;
    data.forEach(QStringLiteral("SELECT 請求先名, 伝票区分, 金額, 入金額, 税区分, メモ, 残高, rowid FROM 顧客元帳 "
                                "ORDER BY 請求先名, 日付, 伝票番号, 伝票区分, 行番号"),
                 {}, [&](const QList<db::Value> &r) {
                     // Names group as the data file compares them: only A-Z fold.
                     QString key = r[0].toString();
                     for (QChar &c : key)
                         if (c >= u'A' && c <= u'Z')
                             c = QChar(c.unicode() + (u'a' - u'A'));
                     spelling.insert(key, r[0].toString());
                     qint64 &b = running[key];
                     const int kind = r[1].isNull() ? -1 : r[1].toInt();  // no kind moves nothing
                     const qint64 amount = r[2].toCurrency().roundedYen();
                     const qint64 paid = r[3].toCurrency().roundedYen();
                     const QString tax = r[4].toString();
                     if (kind == 0 || (kind == 1 && !r[5].toBool()))
                         b += amount;
                     else if (kind == 5 && tax == u"外税")
                         b += amount;
                     else if (kind == 15 && (tax == u"外税" || tax == u"混在"))
                         b += amount;
                     else if (kind == 7 || kind == 21 || kind == 23)
                         b -= paid;
                     if (r[6].isNull() || r[6].toCurrency().roundedYen() != b) {
                         bad = QStringLiteral("row %1 of %2: %3 stored, %4 recomputed")
                                   .arg(r[7].toLongLong()).arg(r[0].toString()).arg(r[6].toString()).arg(b);
                         return false;
                     }
                     return true;
                 });
    if (!bad.isEmpty())
        return bad;
    for (auto it = running.cbegin(); it != running.cend(); ++it) {
        const db::Value kept = data.scalar(QStringLiteral("SELECT 残高 FROM 顧客マスタ WHERE 名称 = ?"), {spelling.value(it.key())});
        if (kept.isNull() && cached == CachedBalances::WhereKept)
            continue;
        if (kept.toCurrency().roundedYen() != it.value())
            return QStringLiteral("cached balance of %1: %2, recomputed %3").arg(it.key(), kept.toString()).arg(it.value());
    }
    return {};
}

} // namespace testing_support
