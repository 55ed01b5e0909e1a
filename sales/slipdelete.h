#pragma once

// Deleting a saved sales slip. One transaction on the data file: the slip's
// ledger rows (its kinds only, never the opening balances or payments that
// share a marker number) and its header go, then the invoice-period tax rows
// of its period (those of a former closing day among them) and the running
// balances of its billing customer are recomputed from its date on, or from
// the first tax row changed when that is earlier. The recomputation follows the slip as it was
// stored (billing customer, date, closing day, tax rounding), whatever the
// screen shows by now; the screen's values count only for ledger rows left
// without a header. Any failure rolls everything back.

#include "core/settings.h"
#include "platform/db/database.h"
#include "sales/slip.h"

namespace sales {

enum class DeleteOutcome {
    Deleted,
    NotSaved,  // nothing is stored under the number: nothing was changed
    Failed,    // rolled back: the data file is as it was
};

// Whether a slip is stored under the number (a header or rows of its kinds).
// A read that fails counts as stored, so that the deletion is tried and
// reports the failure.
bool is保存済み(db::Database &data, qint64 number);

// Deletes the slip number. shown is the slip as the screen holds it, for
// rows without a header. A number that is no sales slip's (the markers)
// gives NotSaved and touches nothing.
DeleteOutcome DeleteUden(db::Database &data, const core::Settings &s, qint64 number, const 売上伝票 &shown);

} // namespace sales
