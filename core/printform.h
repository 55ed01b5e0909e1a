#pragma once

#include "core/state.h"
#include "platform/db/database.h"

#include <QString>

#include <optional>

namespace core {

// Loads the 印刷フォーム row of a layout into the key's slot of the cache
// and returns the slot (1 to 19): the slot already holding the key, else the
// first never filled. Every call reads the row afresh; empty columns take
// the cache's defaults. A key without a row gets its slot unfilled; a column
// that cannot be read keeps the slot's previous value. 0 when all 19 slots
// hold other keys. A print routine stores the result in gPrnFormSlot right
// before it runs a report.
int Read印刷フォーム(db::Database &data, PrintFormCache &cache, const QString &key);

// What the cache takes for a size or yes/no column stored Null, the look a
// shipped row prints with; nothing for another column (its Null is empty
// text or 0).
std::optional<int> printFormNullSize(const QString &column);
std::optional<bool> printFormNullFlag(const QString &column);

// The help text of a layout's settings screen: 内容 of the 専用伝票HELP row
// of the key, for the kind "印刷設定"; an empty text otherwise.
QString Read専用伝票HELP(db::Database &work, const QString &kind, const QString &key);

} // namespace core
