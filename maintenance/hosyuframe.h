#pragma once

// What the maintenance screen's frame reads and writes itself: the customer
// names of its two customer lists, and the delivered hint texts put back.

#include "platform/db/database.h"

#include <QStringList>

namespace maintenance {

// Every customer's 名称 by reading (rows without a 名称 passed over); empty
// when the read fails.
QStringList AddCmd顧客名(db::Database &data);

// Replaces every hint text of the work file's RuHint by the texts as
// delivered, the data file's RuHint, in one transaction: a failed copy
// leaves the hints as they were.
db::Error RestoreHints(db::Database &data, db::Database &work);

} // namespace maintenance
