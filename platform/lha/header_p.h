#pragma once

#include "lha.h"

#include <QByteArray>

class QIODevice;

namespace lha {

struct Header : Member
{
    qint64 dataOffset = 0;   // where the packed data starts in the archive
};

enum class HeaderResult { Member, End, Fault };

// Reads the header at the device's position. archiveSize bounds the packed
// data; first says whether an empty device is an archive with no end mark.
HeaderResult readHeader(QIODevice &device, qint64 archiveSize, bool first, Header *header,
                        Fault *fault);

// Fault::None for a name that is one plain file name. Names are Shift-JIS
// bytes: a second byte 0x5C is part of its character.
Fault checkName(const QByteArray &name);

// Whether two member names are the same, ASCII case ignored in one-byte
// characters.
bool sameName(const QByteArray &a, const QByteArray &b);

// The level-2 header we write, its CRC filled in.
QByteArray level2Header(const QByteArray &name, qint64 packedSize, qint64 originalSize,
                        const QDateTime &modified, quint16 dataCrc);

} // namespace lha
