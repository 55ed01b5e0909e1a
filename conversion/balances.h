#pragma once

// What follows the conversions on the data file alone: the balance
// recalculation after the earlier format, and the class fill of stored slips
// and ledger rows.

#include "conversion/rowtransfer.h"

namespace conversion {

// The balances after the earlier-format conversion: w期首 (work file) is
// emptied and filled with the distinct billing customers (請求先名) of the
// slip headers, and each of them that has ledger rows from 1990/01/01 is
// walked from then by the repairs' walk (core::Calc残高_売掛期首), the
// balances the invoices and the balance list read. Yields once per customer. The error of the first step that failed; the other
// customers are walked all the same.
db::Error Recalc売上残高(db::Database &data, db::Database &work, const QString &dataPath, const Progress &progress = {});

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
