#pragma once

// Random sales slips for the writers the crash tests kill. Each header's
// remark names how many lines it has, so that the checker can tell a whole
// slip from a torn one.

#include "sales/slipsave.h"
#include "sales/worktables.h"

#include <QRandomGenerator>
#include <QStringList>

namespace crash_writers {

inline const QStringList &customers()
{
    static const QStringList names = {QStringLiteral("A商店"), QStringLiteral("B工業"), QStringLiteral("C'屋")};
    return names;
}

// The header of slip `number`: a day of 2007, a customer, now and then
// another billing customer, a tax handling and a closing day.
inline sales::売上伝票 randomSlip(QRandomGenerator &rng, qint64 number)
{
    sales::売上伝票 slip;
    slip.伝票番号 = QString::number(number);
    slip.日付 = QDate(2007, 1, 1).addDays(rng.bounded(365));
    slip.顧客名 = customers()[rng.bounded(int(customers().size()))];
    if (rng.bounded(4) == 0)
        slip.請求先 = customers()[0];
    slip.税区分 = QStringLiteral("外税");
    slip.税処理 = rng.bounded(2) ? QStringLiteral("伝票") : QStringLiteral("請求書");
    slip.税端数 = QStringLiteral("切り捨て");
    slip.締日 = QString::number(rng.bounded(32));
    return slip;
}

// Slip `number` with one to six random lines in the work file, its tax, a
// payment now and then, and the line count in its remark. False when the
// work lines could not be cleared.
inline bool randomSlipWithLines(db::Database &work, QRandomGenerator &rng, qint64 number, sales::売上伝票 &slip)
{
    if (sales::Clear伝票明細(work))
        return false;
    const int n = 1 + rng.bounded(6);
    qint64 total = 0;
    for (int i = 0; i < n; ++i) {
        const qint64 amount = rng.bounded(2) ? rng.bounded(100000) : -rng.bounded(1000);
        total += amount;
        work.exec(QStringLiteral("UPDATE w売伝明細 SET 商品名 = ?, 商品コード = ?, 数量 = 1, 単価 = ?, 金額 = ? WHERE 行番号 = ?"),
                  {QStringLiteral("品%1").arg(i), 1 + i, amount, amount, i + 1});
    }
    slip = randomSlip(rng, number);
    slip.税計 = db::Value(base::Currency::fromYen(total / 20));
    slip.入金 = rng.bounded(2) ? db::Value(base::Currency::fromYen(rng.bounded(5000))) : db::Value();
    slip.備考 = QStringLiteral("L%1").arg(n);
    return true;
}

} // namespace crash_writers
