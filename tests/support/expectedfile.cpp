/*
 * Compares a text with a stored file under RUMO_SOURCE_DIR, or rewrites that file when the
 * environment asks for it.
 */
#include "tests/support/expectedfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace testing_support {

void expectMatchesFile(const QString &actual, const QString &sourcePath)
{
    const QString root = qEnvironmentVariable("RUMO_SOURCE_DIR");
    // A failed assertion here returns from this function only; the calling test goes on.
    ASSERT_FALSE(root.isEmpty()) << "RUMO_SOURCE_DIR is not set";
    const QString path = root + QLatin1Char('/') + sourcePath;
    if (qEnvironmentVariableIntValue("RUMO_UPDATE_EXPECTED") == 1) {
        // A new expected file may sit in a folder that does not exist yet, and opening it would
        // then fail.
        QDir().mkpath(QFileInfo(path).path());
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate)) << qPrintable(path);
        out.write(actual.toUtf8());
        return;
    }
    QFile in(path);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly)) << qPrintable(path) << " (RUMO_UPDATE_EXPECTED=1 writes it)\n"
                                              << actual.toStdString();
    // Compared as std::string so that a failure shows both texts line by line.
    EXPECT_EQ(actual.toStdString(), QString::fromUtf8(in.readAll()).toStdString()) << qPrintable(sourcePath);
}

} // namespace testing_support
