#pragma once

#include <QByteArray>
#include <QCryptographicHash>
#include <QtEndian>

namespace core {

// The stamp of a template file that a file brought up to it carries in its
// header (user_version). It leaves out the 100-byte header, which the stamp
// itself and every commit change, so the build can stamp the template too
// and a fresh copy of it has nothing to do. Positive, never 0 (unstamped).
inline int templateStamp(const QByteArray &fileBytes)
{
    const QByteArray digest = QCryptographicHash::hash(fileBytes.mid(100), QCryptographicHash::Sha1);
    const int s = int(qFromBigEndian<quint32>(digest.constData()) & 0x7fffffffu);
    return s == 0 ? 1 : s;
}

} // namespace core
