#pragma once

#include "platform/db/database.h"

#include <QString>
#include <QTemporaryDir>

namespace testing_support {

// A program folder of its own for one test: data/ holds fresh copies of the
// template data, work and postal files.
class TestFiles
{
public:
    TestFiles();

    QString folder() const { return m_dir.path(); }           // the program folder
    QString dataFolder() const { return m_dir.path() + QStringLiteral("/data/"); }
    QString dataPath() const { return dataFolder() + QStringLiteral("Rumo2Data2K.mdb"); }
    QString workPath() const { return dataFolder() + QStringLiteral("Rumo2Work2K.mdb"); }
    QString yubinPath() const { return dataFolder() + QStringLiteral("yubin2000.mdb"); }

    db::Database openData() const;
    db::Database openWork() const;

    static QString templateDir();

private:
    QTemporaryDir m_dir;
};

} // namespace testing_support
