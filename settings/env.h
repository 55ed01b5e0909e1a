#pragma once

#include "platform/db/database.h"

#include <QString>

namespace settings {

// The data file named in 管理 (the work file), which the next start opens;
// empty when 管理 names none and the default file in data/ is used.
QString ReadEnvDataPath(db::Database &work);

// True when the path may be stored as the data file's location: empty (the
// default file) or an existing data file of ours.
bool Chkデータパス(const QString &dataPath);

// Rewrites 管理 with one row: DataPath and YubinPath as given, Null when
// empty. The delete and the append run in one transaction, so 管理 keeps its
// old row when anything fails; a data path that Chkデータパス refuses changes
// nothing and is reported.
db::Error EntryEnv(db::Database &work, const QString &dataPath, const QString &yubinPath);

} // namespace settings
