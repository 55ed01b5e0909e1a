#pragma once

// The remark phrases of sales slips (売伝備考): a phrase registered from the
// slip's remark field, with its use count.

#include "platform/db/database.h"

#include <QString>

namespace sales {

// Adds the phrase with the count 1, or raises the count of the stored
// phrase by 1. Written at once; the error of a failed write.
db::Error Entry売伝備考(db::Database &data, const QString &phrase);

} // namespace sales
