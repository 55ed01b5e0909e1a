#pragma once

// Checks of a ledger after a writer was killed: every slip whole or absent,
// every stored balance equal to a recomputation from the rows alone.

#include "platform/db/database.h"
#include "tests/support/ledgercheck.h"

#include <QString>

namespace crash_checks {

using testing_support::balanceMismatch;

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

// Every slip whole or absent, then every balance right: the first fault.
inline QString slipsAndBalances(db::Database &data)
{
    const QString torn = tornSlip(data);
    return torn.isEmpty() ? balanceMismatch(data) : torn;
}

} // namespace crash_checks
