#pragma once

// The watch record and the recovery of an interrupted slip save.
//
// 1. A save copies its slip into the backup tables of the work file
//    (sales slip: w顧客元帳ヘッダバック and w売伝明細バック; payment slip:
//    w入金伝票バック), calls ClearWatch, sets the kind and the number of
//    steps and the slip's data, and raises gWatch工程 as each step of its
//    transaction completes.
// 2. A save that ends short of its steps rolls back, closes its slip screen
//    and shows the watch center, which names the slip from the record.
// 3. 再表示 (Reopen): the kind's reopen flag goes on and the slip screen is
//    shown; its load restores the slip from the backups and turns the flag
//    off, so exactly one load restores.
// 4. 中止 (Discard): the kind's backup tables are emptied and its flag goes
//    off.
// 5. 閉じる: nothing changes; the next save of that kind replaces the
//    backups.
// The record lives in memory only; the flags of the two kinds are
// independent.

#include "core/state.h"
#include "platform/db/database.h"

#include <QString>
#include <QStringView>

namespace core {

// The kinds of gWatch処理区分.
inline constexpr QStringView kWatch売上伝票 = u"売上伝票";
inline constexpr QStringView kWatch入金伝票 = u"入金伝票";

// Resets the record at the start of a save: steps, slip data, flags of the
// run and totals. The kind and the two reopen flags stay.
void ClearWatch(WatchRecord &w);

// The watch center's message (LblTitleMsg) and its lines naming the slip
// (LblProcName).
QString watchTitleMessage();
QString watchProcName(const WatchRecord &w);

// 再表示: turns on the reopen flag of the record's kind and gives the object
// name of the slip screen to show ("Uden" or "Nden"); an empty text for any
// other kind, which changes nothing.
QString ReopenWatchSlip(WatchRecord &w);

// 中止: empties the backup tables of the record's kind and turns its reopen
// flag off; false for any other kind, which changes nothing. A failed delete
// leaves the backups for the next save to replace and is not reported.
bool DiscardWatchSlip(db::Database &work, WatchRecord &w);

} // namespace core
