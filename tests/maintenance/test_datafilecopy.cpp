/*
 * Tests copying the data file out to a chosen path and reading such a copy back in as the data
 * file. The fixture builds a session over the test's own files, SaveDataFileTo writes the copy,
 * and ReadDataFileFrom replaces the data file and refreshes the session, or reports NotOurs and
 * leaves things as they were. refusedCopyPath is checked separately, as the guard against choosing
 * a file that is in use.
 */
#include "maintenancefixture.h"

#include "core/settingsload.h"
#include "maintenance/datafilecopy.h"

#include <QFile>
#include <QTemporaryDir>

using namespace maintenance;
using maintenance_testing::MaintenanceFixture;

namespace {

// The program's session over the test's files, as the core holds it.
struct DataFileCopy : MaintenanceFixture
{
    core::Session s;
    QTemporaryDir elsewhere;

    void SetUp() override
    {
        s.gDataDB = data;
        s.gWorkDB = work;
        s.paths.gDataFolder = files.dataFolder();
        s.paths.gDataDBPath = files.dataPath();
        s.paths.gWorkDBPath = files.workPath();
        customer(QStringLiteral("山田"));
        run(data, QStringLiteral("UPDATE 自社情報 SET 自社名 = '元の店'"));
    }
    QString away(const QString &name) const { return elsewhere.path() + QLatin1Char('/') + name; }
    // Reads through the session's connection, the one ReadDataFileFrom works on, so it also shows
    // that this connection is still usable.
    QStringList customers() { return column(s.gDataDB, QStringLiteral("SELECT 名称 FROM 顧客マスタ ORDER BY rowid")); }
};

} // namespace

TEST_F(DataFileCopy, TheDataFileInUseAndTheWorkFileAreRefusedHoweverSpelled)
{
    ASSERT_TRUE(QFile::link(files.dataPath(), away(QStringLiteral("link.mdb"))));
    // Leaves the data folder and comes back in, so the text differs from dataPath while the file
    // is the same; comparing strings would miss this and the link.
    const QString dotted = files.dataFolder() + QStringLiteral("../data/Rumo2Data2K.mdb");
    for (const QString &p : {files.dataPath(), dotted, away(QStringLiteral("link.mdb"))})
        EXPECT_EQ(refusedCopyPath(s.paths, p), CopyRefusal::DataFileInUse) << qPrintable(p);
    EXPECT_EQ(refusedCopyPath(s.paths, files.workPath()), CopyRefusal::WorkFile);
    // Similar names are allowed, even one in the data folder that differs from the data file only
    // in the case of a letter.
    for (const QString &p : {away(QStringLiteral("Rumo2data.mdb")), files.dataFolder() + QStringLiteral("rumo2data2K.mdb"),
                             away(QStringLiteral("名前 に 空白"))})
        EXPECT_EQ(refusedCopyPath(s.paths, p), CopyRefusal::None) << qPrintable(p);
}

TEST_F(DataFileCopy, ACopyOutComesBackWithItsSettingsAndTheConnectionWorksOn)
{
    const QString copy = away(QStringLiteral("控え 1"));  // no extension, a blank: used as typed
    ASSERT_FALSE(SaveDataFileTo(s.gDataDB, copy));
    // Copying out again replaces the earlier copy.
    customer(QStringLiteral("青木"));
    ASSERT_FALSE(SaveDataFileTo(s.gDataDB, copy));
    // The data file is changed after the copy was made, so the customers and the shop name
    // expected below can only come from the copy.
    run(data, QStringLiteral("DELETE FROM 顧客マスタ"));
    run(data, QStringLiteral("UPDATE 自社情報 SET 自社名 = '後の店'"));
    // Loads 後の店 into the settings first; finding 元の店 after the replacement then proves that they
    // were read again.
    core::Load設定(s.gDataDB, s.settings);
    // The work connection holds the data file attached, as a cross-file copy does.
    ASSERT_FALSE(s.gWorkDB.attach(files.dataPath(), QStringLiteral("d")));

    EXPECT_EQ(ReadDataFileFrom(s, copy), ReplaceOutcome::Replaced);
    // 青木 was added between the two copies, so its presence shows that the second copy replaced the
    // first.
    EXPECT_EQ(customers(), QStringList({QStringLiteral("山田"), QStringLiteral("青木")}));
    EXPECT_EQ(s.settings.g自社名, QStringLiteral("元の店"));
    EXPECT_EQ(s.gDataDB.path(), files.dataPath());
    EXPECT_FALSE(s.gDataDB.exec(QStringLiteral("INSERT INTO 顧客マスタ (名称) VALUES ('新')")));
    // The attachment must be gone, or the work connection would still hold the data file that was
    // replaced.
    EXPECT_EQ(count(s.gWorkDB, QStringLiteral("SELECT COUNT(*) FROM pragma_database_list WHERE name = 'd'")), 0);
    EXPECT_FALSE(QFile::exists(stagedDataPath(s.paths)));
    // The chosen file is only read.
    EXPECT_TRUE(QFile::exists(copy));
}

TEST_F(DataFileCopy, AFileThatIsNoDataFileOfOursLeavesTheDataFileInUse)
{
    QFile text(away(QStringLiteral("text.mdb")));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("not a database");
    text.close();
    ASSERT_TRUE(QFile::copy(files.workPath(), away(QStringLiteral("work.mdb"))));
    ASSERT_FALSE(SaveDataFileTo(s.gDataDB, away(QStringLiteral("damaged.mdb"))));
    {
        // The inner block closes the file, and so flushes the write, before the copy is read.
        QFile f(away(QStringLiteral("damaged.mdb")));
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        // The damage starts at the middle and leaves the beginning of the file intact, so a look
        // at the header alone would not find it.
        f.seek(f.size() / 2);
        f.write(QByteArray(8192, '\x5a'));
    }
    // Four ways to fail: no database, a database with other tables, a damaged copy, and a path
    // that was never created. All run on one session, so each refusal must leave it fit for the
    // next.
    for (const char *name : {"text.mdb", "work.mdb", "damaged.mdb", "missing.mdb"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(ReadDataFileFrom(s, away(QString::fromLatin1(name))), ReplaceOutcome::NotOurs);
        EXPECT_EQ(customers(), QStringList{QStringLiteral("山田")});
        EXPECT_FALSE(QFile::exists(stagedDataPath(s.paths)));
    }
    // SetUp does not load the settings, so the name is still empty; a reload would have put 元の店
    // here.
    EXPECT_EQ(s.settings.g自社名, QString());  // not read again: nothing changed
}
