#pragma once

#include <QByteArrayView>
#include <QString>

namespace jet {

// What a source file is, told by its first bytes alone.
enum class SourceFormat { Jet3, Jet4, SQLite, Other };

// The header of a file: the first page, or at least its first 32 bytes.
SourceFormat detectFormat(QByteArrayView header);
// Reads the first bytes of the file; a missing or unreadable file is Other.
SourceFormat detectFileFormat(const QString &path);

QString formatName(SourceFormat format);

} // namespace jet
