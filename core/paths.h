#pragma once

#include "platform/db/value.h"

#include <QString>

namespace core {

// Folder and file paths of the whole system, set at start-up. Folders end
// with the separator, as the path joins expect.
struct Paths
{
    QString gDataFolder;       // <program folder>/data/
    QString gDenpyoImgFolder;  // <program folder>/DenpyoImg/
    QString gYubinDBPath;      // the postal dictionary
    QString gYubinFolder;      // the postal dictionary's folder
    QString gDataDBPath;       // the data file
    QString gWorkDBPath;       // the work file, always in gDataFolder
    db::Value gEnvDataPath;    // 管理.DataPath as read at start-up, or Null
};

} // namespace core
