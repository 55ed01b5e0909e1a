#pragma once

// The estimate on the screen (work table w見積明細 and the tables behind its
// drop-downs) and the estimate number. Functions over the connections, so
// that the screen and tests call them alike.

#include "platform/db/database.h"

#include <QString>

#include <optional>

namespace estimates {

// The rows of a cleared estimate.
inline constexpr int k見積明細行数 = 100;

// The work tables of the estimate grid.
inline const QString k見積明細 = QStringLiteral("w見積明細");
inline const QString k見積商品 = QStringLiteral("w見積商品");
inline const QString k見積単位参照 = QStringLiteral("w見積単位参照");
inline const QString k見積商品区分 = QStringLiteral("w見積商品区分");

// Rebuilds w見積明細 as 100 rows numbered 1 to 100 with every other column
// empty (the flags too: a cleared line holds no value). One transaction: the
// table is rebuilt whole or left as it was.
db::Error Clear見積明細(db::Database &work);

// The number of an estimate-number field's text: digits only, 1 up to the
// 32-bit limit of the number columns; nullopt for anything else.
std::optional<qint32> 見積番号Of(const QString &text);

// The number a new estimate is offered: the counter's next number, which is
// not reserved until an estimate is saved under it; an empty text when that
// number is past the limit of the number columns.
QString Get新見積番号(db::Database &data);

} // namespace estimates
