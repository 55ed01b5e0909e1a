#pragma once

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QString>
#include <gtest/gtest.h>

namespace jetfixtures {

inline QString folder()
{
    const QString env = qEnvironmentVariable("RUMO_JET_FIXTURES");
    return env.isEmpty() ? QStringLiteral(RUMO_JET_FIXTURES) : env;
}

// The path of a real Jet file; a failure (never a skip) when it is missing.
inline QString path(const QString &name)
{
    const QString p = QDir(folder()).filePath(name);
    EXPECT_TRUE(QFile::exists(p)) << "Jet test file missing: " << p.toStdString()
                                  << " (shared/fixtures/jet beside the checkout, or RUMO_JET_FIXTURES)";
    return p;
}

inline QString nwind() { return path(QStringLiteral("jet3-nwind.mdb")); }
inline QString datetest() { return path(QStringLiteral("jet4-datetest.mdb")); }

inline QByteArray readAll(const QString &p)
{
    QFile f(p);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline QByteArray digest(const QString &p)
{
    return QCryptographicHash::hash(readAll(p), QCryptographicHash::Sha256);
}

inline QString write(const QString &p, const QByteArray &bytes)
{
    QFile f(p);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
    return p;
}

} // namespace jetfixtures
