#pragma once

// What follows the conversions on the data file alone: the balance
// recalculation after the earlier format, and the class fill of stored slips
// and ledger rows.

#include "conversion/rowtransfer.h"

namespace conversion {

// The balances after the earlier-format conversion: w期首 (work file) is
// emptied and filled with the distinct billing customers (請求先名) of the
// slip headers, and each of them is walked from 1990/01/01 by the program's
// one balance rule, the walk the balance list and the invoices read. Yields
// once per customer. The error of the first step that failed; the other
// customers are walked all the same.
db::Error Recalc売上残高(db::Database &data, db::Database &work, const QString &dataPath, const Progress &progress = {});

// One billing customer's walk from start: nothing is written when it has no
// ledger row from then on, and no customer row is ever added.
db::Error Calc残高_売上期首(db::Database &data, const QString &billingName, const QDateTime &start);

// Each customer's 顧客区分 into its slip headers (by 名称) and the ledger
// rows billed to it (by 請求先名), then each product's 商品区分 into the
// ledger rows of its name. Classes are only set, never cleared. The number
// of updates that failed.
struct ClassFillResult
{
    qint64 failed = 0;
};
ClassFillResult ExecAdd区分(db::Database &data, const Progress &progress = {});

} // namespace conversion
