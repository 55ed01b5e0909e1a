#pragma once

// Recovery of an interrupted slip save. Before its transaction the save
// copies the slip into the work file (header: w顧客元帳ヘッダバック, lines:
// w売伝明細バック) and its identity into the watch record; the watch
// center's 再表示 reopens the slip screen, which refills itself from the
// copies. The copies are best effort: a failing step is passed over.

#include "core/state.h"
#include "platform/db/database.h"
#include "sales/slip.h"

namespace sales {

void BackUp売上伝票ヘッダ(db::Database &work, const 売上伝票 &slip);
void BackUp売上伝票明細(db::Database &work);
void Shelter売上伝票(core::WatchRecord &w, const 売上伝票 &slip);

// Refills slip from the header copy (columns left empty put the opening's
// values back or the blanks the recovery names) and replaces the lines of
// w売伝明細 with the copied ones, in their order. Nothing is recalculated.
// False when there was no header copy (the header then stays as it is).
bool Restore売上伝票(db::Database &work, 売上伝票 &slip);

} // namespace sales
