#pragma once

#include "platform/db/database.h"

namespace core {

// Brings the data file's columns up to the field catalogue of the work file
// when its stamp is not the current version, then stamps it. Only columns
// are added; tables are never created or dropped. The stamp is written only
// when every catalogue column is present afterwards, so a failed upgrade is
// tried again at the next start. Indexes the searches need are added when
// missing, whatever the stamp. Returns true when the data file is current.
bool CreateNewTable(db::Database &data, db::Database &work);

} // namespace core
