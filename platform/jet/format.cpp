#include "platform/jet/format.h"

#include <QFile>

namespace jet {

SourceFormat detectFormat(QByteArrayView header)
{
    static constexpr char sqliteMagic[] = "SQLite format 3";  // with its NUL: 16 bytes
    if (header.size() >= 16 && header.first(16) == QByteArrayView(sqliteMagic, 16))
        return SourceFormat::SQLite;
    // "\0\1\0\0Standard Jet DB\0", then the engine version at 0x14.
    static constexpr char jetMagic[] = "Standard Jet DB";
    if (header.size() > 0x14 && header.sliced(4, 16) == QByteArrayView(jetMagic, 16)) {
        switch (static_cast<unsigned char>(header[0x14])) {
        case 0: return SourceFormat::Jet3;
        case 1: return SourceFormat::Jet4;
        default: return SourceFormat::Other;  // later engines
        }
    }
    return SourceFormat::Other;
}

SourceFormat detectFileFormat(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return SourceFormat::Other;
    return detectFormat(f.read(64));
}

QString formatName(SourceFormat format)
{
    switch (format) {
    case SourceFormat::Jet3: return QStringLiteral("Jet 3");
    case SourceFormat::Jet4: return QStringLiteral("Jet 4");
    case SourceFormat::SQLite: return QStringLiteral("SQLite");
    case SourceFormat::Other: break;
    }
    return QStringLiteral("other");
}

} // namespace jet
