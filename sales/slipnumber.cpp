/*
 * Keeps one test of the numbers a sales slip may carry and puts both typed text and the counter's
 * proposal through it.
 */
#include "sales/slipnumber.h"

#include "core/counters.h"

#include <limits>

namespace sales {

bool is売上伝票番号(qint64 number)
{
    return number > k期首伝票番号 && number != k入金伝票番号 && number <= std::numeric_limits<qint32>::max();
}

std::optional<qint64> 売上伝票番号Of(const QString &text)
{
    // " 12 " gives 12; "12a" and "0" give nullopt.
    bool ok = false;
    const qint64 n = text.trimmed().toLongLong(&ok);
    if (!ok || !is売上伝票番号(n))
        return std::nullopt;
    return n;
}

std::optional<qint64> Get新売上伝票番号(db::Database &data)
{
    const qint64 n = core::Ctl番号MAX(data, QStringLiteral("売伝番号"), QStringLiteral("Get"));
    if (!is売上伝票番号(n))
        return std::nullopt;
    return n;
}

} // namespace sales
