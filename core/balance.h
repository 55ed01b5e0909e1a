#pragma once

#include "platform/db/database.h"

#include <QDateTime>
#include <QString>

namespace core {

// The balance of a billing customer just before a moment: 残高 of its last
// 顧客元帳 row dated earlier than the moment (to the second), the last in
// the order the balance walks use (日付, 伝票番号, 伝票区分, 行番号). 0 when
// there is no such row, its 残高 is empty, or the read fails. Whole yen.
qint64 Get前回残高(db::Database &data, const QString &billingName, const QDateTime &moment);

} // namespace core
