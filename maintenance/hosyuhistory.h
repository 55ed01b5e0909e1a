#pragma once

// The product sales history of one customer (商品売上実績 of the data file)
// as the maintenance screen edits it: copied into the work table
// w商品売上実績, edited there, and written back as the customer's whole
// history.

#include "platform/db/database.h"

#include <QString>

namespace maintenance {

// Empties w商品売上実績.
db::Error Clear売上実績(db::Database &work);

// Replaces w商品売上実績 with the history of the customer named (by 名称),
// most often sold first; ticks cleared.
db::Error Read売上実績(db::Database &data, db::Database &work, const QString &顧客名);

// Writes w商品売上実績, in its order, as the customer's whole history: the
// customer's old rows go and every work row is appended, in one transaction
// (all or nothing). An empty work table leaves the customer without history.
db::Error Entry商品売上実績(db::Database &data, db::Database &work, const QString &顧客名);

// How many rows of w商品売上実績 are ticked.
int Count売上実績チェック(db::Database &work);

// Deletes the ticked rows of w商品売上実績 (the data file is not touched).
db::Error DeleteChecked売上実績(db::Database &work);

} // namespace maintenance
