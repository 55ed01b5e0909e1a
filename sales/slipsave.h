#pragma once

// Saving a sales slip.
//
// 1. The slip is checked (EntryCheck) and, when its number belongs to a
//    saved slip that was not read back into the screen, the user is asked
//    whether to replace it; No saves nothing.
// 2. Before anything is written to the data file the slip is copied into
//    the work file's recovery tables (in one work-file transaction that does
//    not wait for the disk: they serve the watch center of this run only)
//    and the watch record is reset and set (kind 売上伝票, 6 stages, the
//    slip's identity). These stay outside the transaction, so a rollback
//    leaves them for the watch center.
// 3. One transaction on the data file, six counted stages; gWatch工程 is
//    the last stage completed:
//      1 registrations (customer, products, remark count), the slip's old
//        rows and header deleted (only the kinds of a sales slip);
//      2 the line rows (every line with a name, wherever it stands),
//        product classes and the product sales history;
//      3 the slip tax row (tax per slip, a tax total shown);
//      4 the payment row and the header;
//      5 the estimate link and the invoice-period tax rows;
//      6 the running balances and the customer's cached balance.
//    A slip saved again under another date or billing customer also
//    recomputes the tax row and the balances it had, from the earlier of
//    the two moments.
//    After the sixth stage, in the same transaction, the counter is raised
//    to the slip's number; a failure there fails the save.
// 4. All done: commit, then the recovery tables are emptied. Otherwise:
//    rollback, and the caller closes the slip screen and shows the watch
//    center.

#include "core/settings.h"
#include "core/state.h"
#include "platform/db/database.h"
#include "sales/slip.h"

#include <QTime>
#include <functional>

namespace sales {

inline constexpr int k売上伝票工程数 = 6;

// The question before a new slip replaces a saved one under its number.
QString replaceQuestion(qint64 number);

// What EntryCheck found missing.
enum class EntryMissing { None, 伝票番号, 日付, 顧客名, 明細 };
struct EntryCheckResult
{
    EntryMissing missing = EntryMissing::None;
    int row = -1;  // for 明細: the line (0-based, in stored order) with an amount but no name
    bool ok() const { return missing == EntryMissing::None; }
};

// The slip may be saved: a sales slip's number, a date, a customer, and no
// line with an amount but without a name (it would be left out of the
// ledger while the totals count it).
EntryCheckResult EntryCheck(db::Database &work, const 売上伝票 &slip);

// Deletes the ledger rows of a sales slip (its kinds only, never the
// opening balances or payments that share a marker number) and its header.
db::Error Del売上伝票(db::Database &data, qint64 number);
db::Error Del顧客元帳ヘッダ(db::Database &data, qint64 number);

enum class SaveOutcome { Saved, Declined, Failed };

struct SaveContext
{
    db::Database &data;
    db::Database &work;
    const core::Settings &settings;
    core::WatchRecord &watch;
    // Asked before a new slip replaces a saved one; unset answers No.
    std::function<bool(qint64 number)> confirmReplace;
    std::function<void(int percent)> progress;
    // The time of day a new slip takes at its first save.
    std::function<QTime()> now = [] { return QTime::currentTime(); };
};

// Saves the slip shown (lines from w売伝明細). On Saved the slip's time of
// first save is in slip.時刻; the screen then starts a new slip. On Failed
// nothing of the save is in the data file and gWatch工程 tells the last
// stage completed.
SaveOutcome Entry売上伝票(SaveContext &ctx, 売上伝票 &slip);

} // namespace sales
