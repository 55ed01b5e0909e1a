#pragma once

#include "platform/db/database.h"

#include <QStringList>

namespace lookup::jotseek {

// ReadMemo: empties wメモ参照 of the work file and copies into it, from the
// data file at dataPath, the memo phrases (コードマスタ kind メモ, free slots
// left out) in code order. A step that fails is skipped; the first error is
// answered.
db::Error ReadMemo(db::Database &work, const QString &dataPath);

// The rows of wメモ参照 in the order they were inserted.
QStringList readMemoList(db::Database &work);

} // namespace lookup::jotseek
