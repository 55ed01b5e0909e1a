#pragma once

#include "jetfiles.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QString>
#include <gtest/gtest.h>

namespace jetfixtures {

// The path of a real Jet file; a failure when it is missing.
inline QString path(const QString &name)
{
    const QString p = QDir(folder()).filePath(name);
    EXPECT_TRUE(QFile::exists(p)) << "Jet test file missing: " << p.toStdString();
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

// The first statement of a test that reads the real files (and the further
// ones named): the files are not part of the repository, so without them the
// test is skipped (failed under CI).
#define RUMO_NEEDS_JET_FILES(...)                                                                      \
    do {                                                                                               \
        if (const std::string why = jetfixtures::missingLine(QStringList{__VA_ARGS__}); !why.empty()) { \
            if (jetfixtures::requiredHere())                                                           \
                FAIL() << why;                                                                         \
            GTEST_SKIP() << why;                                                                       \
        }                                                                                              \
    } while (false)
