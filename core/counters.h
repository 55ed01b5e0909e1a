#pragma once

#include "platform/db/database.h"

#include <QString>

namespace core {

// The document-number counters of 自社情報's first row. Kinds: "売伝番号"
// (売上伝票番号MAX), "見積書番号" (見積書番号MAX), "顧客コード" (顧客番号MAX),
// "仕入先コード" (仕入先番号MAX), "発注伺番号" (発注伺番号MAX), "支払伺番号"
// (支払伺番号MAX). Modes, compared exactly:
//  "Get": the counter plus 1, or 1 when the counter is empty; writes nothing,
//         so a number is a proposal until a document is saved under it.
//  "Set": an empty counter becomes 1; otherwise the counter is raised to the
//         saved number when that is larger; value is that number.
// Every other call, a missing row, an unknown kind or mode and a failed read
// give 1 and write nothing. A failed write is reported through error.
qint64 Ctl番号MAX(db::Database &data, const QString &kind, const QString &mode, const db::Value &value = {},
                 db::Error *error = nullptr);

} // namespace core
