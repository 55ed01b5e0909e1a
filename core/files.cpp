/*
 * Gives a file's size in bytes, with -1 keeping failure apart from an empty file's 0.
 */
#include "core/files.h"

#include <QFileInfo>

namespace core {

qint64 GetFileSizeOf(const QString &path)
{
    if (path.isEmpty())
        return -1;
    const QFileInfo info(path);
    if (!info.exists() || !info.isFile())
        return -1;
    return info.size();
}

} // namespace core
