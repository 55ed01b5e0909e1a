#pragma once

#include <QString>

namespace core {

// The size in bytes of the file at path, or -1 when no file is there (a
// folder counts as none). The whole 64-bit size is given: a cut to 32 bits
// would make large files look small or negative.
qint64 GetFileSizeOf(const QString &path);

} // namespace core
