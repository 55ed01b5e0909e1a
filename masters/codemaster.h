#pragma once

#include "platform/db/database.h"

#include <QString>
#include <QStringList>

namespace masters {

// The code lists: every kind has the 99 slots "01" to "99" in コードマスタ; a
// free slot holds no name (Null), never an empty text. The screen edits one
// kind at a time in the work table wコードマスタ, and only registration and
// deletion write the data file. Each of those rewrites the whole kind inside
// one transaction, so a failure leaves the stored kind as it was.

inline constexpr int kコード枠数 = 99;

// The 13 kinds, in the order the kind list offers them.
const QStringList &コード区分一覧();

// Empties wコードマスタ and fills it with 99 free, unticked slots 01 to 99.
db::Error Clearコード明細(db::Database &work);

// Shows a kind: 99 free slots, then the n-th stored row of the kind (in code
// order) fills the n-th slot. The number of stored rows taken (at most 99);
// a failed read leaves the free slots and gives 0.
int Readコードマスタ(db::Database &data, db::Database &work, const QString &kind);

// Registers the kind: code n takes the name and rate of the n-th row of
// wコードマスタ in code order; an empty name is a free slot. Exactly 99 rows.
db::Error Entryコードマスタ(db::Database &data, db::Database &work, const QString &kind);

// Deletes the ticked rows of wコードマスタ and registers the rest under the
// codes 01 onward, free slots at the end; then shows the kind as stored.
// On failure the data file and wコードマスタ stay as they were.
db::Error Deleteコードマスタ(db::Database &data, db::Database &work, const QString &kind);

// The remark phrases of sales slips, edited in w売伝備考.
db::Error Clearコード売伝備考明細(db::Database &work);
// Copies every phrase of 売伝備考 into w売伝備考, highest count first.
void Read売伝備考(db::Database &data, db::Database &work);
// Replaces every phrase of 売伝備考 by the rows of w売伝備考 (rows without
// values included), highest count first.
db::Error Entry売伝備考(db::Database &data, db::Database &work);

} // namespace masters
