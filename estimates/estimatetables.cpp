/*
 * Resets the work table to its fixed set of numbered rows, and keeps estimate numbers, typed or
 * taken from the counter, between 1 and the 32-bit limit.
 */
#include "estimates/estimatetables.h"

#include "core/counters.h"
#include "platform/db/transaction.h"

#include <limits>

namespace estimates {

db::Error Clear見積明細(db::Database &work)
{
    db::Transaction t(work);
    if (db::Error e = work.exec(QStringLiteral("DELETE FROM w見積明細")))
        return e;
    for (int i = 1; i <= k見積明細行数; ++i) {
        if (db::Error e = work.exec(QStringLiteral("INSERT INTO w見積明細 (行番号) VALUES (?)"), {i}))
            return e;
    }
    return t.commit();
}

std::optional<qint32> 見積番号Of(const QString &text)
{
    // Ten digits are enough for 2147483647 and cannot overflow the 64-bit conversion below;
    // 4000000000 gets through here and is refused by the range test.
    if (text.isEmpty() || text.size() > 10)
        return std::nullopt;
    // Signs, blanks and full-width digits are refused.
    for (QChar c : text)
        if (c < u'0' || c > u'9')
            return std::nullopt;
    const qint64 n = text.toLongLong();
    if (n < 1 || n > std::numeric_limits<qint32>::max())
        return std::nullopt;
    return qint32(n);
}

QString Get新見積番号(db::Database &data)
{
    const qint64 n = core::Ctl番号MAX(data, QStringLiteral("見積書番号"), QStringLiteral("Get"));
    if (n < 1 || n > std::numeric_limits<qint32>::max())
        return {};
    return QString::number(n);
}

} // namespace estimates
