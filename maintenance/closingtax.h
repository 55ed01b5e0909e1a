#pragma once

// The invoice-period tax lines (line kinds 15 and 16, dated the closing day
// at 23:59:50) of one billing customer, as the maintenance screen's tax tab
// lists them in w締日消費税 (チェック, 日付, 商品名, 金額: the tax of the
// line, 内税額 for kind 16) and deletes the ticked ones.
//
// The deletion works on the customer the list was read for, not on what the
// customer field holds by then: a line is identified by that customer, its
// 日付 and kind 15 or 16. The customer's balances are then walked again from
// its first row, all in one transaction. The cached balance follows in the
// customer's own row, as after every other walk.

#include "platform/db/database.h"

#include <QDate>
#include <QString>

#include <optional>

namespace maintenance {

// Replaces w締日消費税 by the customer's kind-15 and kind-16 lines from the
// start of from to the end of to (either may be missing), oldest first,
// unticked. An empty name does nothing.
db::Error Read月締消費税(db::Database &data, db::Database &work, const QString &billingName,
                       const std::optional<QDate> &from, const std::optional<QDate> &to);

// Deletes the customer's kind-15 and kind-16 lines at the dates of the
// ticked rows, walks the customer's balances again, then removes the ticked
// rows. An empty name or no ticked row changes nothing. Nothing changes when
// it fails.
db::Error LineDelete締日消費税(db::Database &data, db::Database &work, const QString &billingName);

} // namespace maintenance
