/*
 * Gives a test its own temporary folder filled from the templates, and opens the databases copied
 * there. Failed copies and opens are recorded with EXPECT_TRUE, so the test carries on and a
 * caller can receive a database that is not open.
 */
#include "tests/support/testfiles.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace testing_support {

QString TestFiles::templateDir()
{
    return QStringLiteral(RUMO_TEMPLATE_DIR);
}

TestFiles::TestFiles()
{
    // Must come before the copying, since QFile::copy does not create missing folders.
    QDir(m_dir.path()).mkpath(QStringLiteral("data"));
    QDir(m_dir.path()).mkpath(QStringLiteral("DenpyoImg"));
    for (const char *name : {"Rumo2Data2K.mdb", "Rumo2Work2K.mdb", "yubin2000.mdb"}) {
        const QString src = templateDir() + QLatin1Char('/') + QLatin1String(name);
        // An absent template is skipped without failing the test.
        if (QFile::exists(src)) {
            EXPECT_TRUE(QFile::copy(src, dataFolder() + QLatin1String(name))) << qPrintable(src);
        }
    }
}

db::Database TestFiles::openData() const
{
    db::Error e;
    db::Database d = db::Database::open(dataPath(), &e);
    EXPECT_TRUE(d.isOpen()) << qPrintable(e.text());
    return d;
}

db::Database TestFiles::openWork() const
{
    db::Error e;
    db::Database d = db::Database::open(workPath(), &e);
    EXPECT_TRUE(d.isOpen()) << qPrintable(e.text());
    return d;
}

} // namespace testing_support
