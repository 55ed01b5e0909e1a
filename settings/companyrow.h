#pragma once

// The one row of 自社情報 that the settings, the profile and the paper
// choice are saved into.

#include "platform/db/database.h"

namespace settings {

// The row open for writing: the first row in edit, or a new row when the
// table has none. Invalid, with its error, when the table cannot be read.
db::Recordset edit自社情報(db::Database &data);

// Writes the row; a failed write is cancelled and returned.
db::Error update自社情報(db::Recordset &rs);

} // namespace settings
