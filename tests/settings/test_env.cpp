/*
 * Checks how the two file locations are kept in 管理, directly on the functions and without a
 * screen. EntryEnv replaces the content of the table with one row, ReadEnvDataPath reads the data
 * path back, and a startup then uses it. A refused or failed write must leave the earlier row as
 * it was.
 */
#include "settings/env.h"

#include "core/startup.h"
#include "tests/support/testfiles.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace settings;
using testing_support::TestFiles;

namespace {

struct EnvTest : ::testing::Test
{
    TestFiles f;
    // Declared after f because it is opened from it; members are initialised in this order.
    db::Database work = f.openWork();

    int rows() { return work.scalar("SELECT count(*) FROM \"管理\"").toInt(); }
    db::Value kanri(const char *col)
    {
        return work.scalar(QStringLiteral("SELECT \"%1\" FROM \"管理\" ORDER BY rowid LIMIT 1").arg(QString::fromUtf8(col)));
    }
};

} // namespace

TEST_F(EnvTest, RewritesKanriWithExactlyOneRowAndNullForEmptyBoxes)
{
    // Starts with two rows, so a count of 1 afterwards shows that old rows are removed.
    ASSERT_FALSE(work.exec("INSERT INTO \"管理\" VALUES ('a', 'b'), ('c', 'd')"));
    ASSERT_FALSE(EntryEnv(work, "", ""));
    EXPECT_EQ(rows(), 1);
    EXPECT_TRUE(kanri("DataPath").isNull());
    EXPECT_TRUE(kanri("YubinPath").isNull());
    EXPECT_EQ(ReadEnvDataPath(work), "");

    ASSERT_FALSE(EntryEnv(work, f.dataPath(), "/辞書/どこか/yubin2000.mdb"));
    EXPECT_EQ(rows(), 1);
    EXPECT_EQ(kanri("DataPath").toString(), f.dataPath());
    EXPECT_EQ(kanri("YubinPath").toString(), "/辞書/どこか/yubin2000.mdb");  // kept as typed, never checked
    EXPECT_EQ(ReadEnvDataPath(work), f.dataPath());
}

TEST_F(EnvTest, APathThatIsNoDataFileOfOursIsRefusedAndKanriKeepsItsRow)
{
    ASSERT_FALSE(EntryEnv(work, f.dataPath(), ""));
    QTemporaryDir dir;
    const QString text = dir.path() + "/memo.mdb";
    {
        QFile file(text);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not a database");
    }
    // The four cases are a missing file, a text file, the wrong database of this program and a
    // folder.
    for (const QString &bad : {dir.path() + "/none.mdb", text, f.workPath(), dir.path()}) {
        EXPECT_FALSE(Chkデータパス(bad)) << qPrintable(bad);
        EXPECT_TRUE(EntryEnv(work, bad, "").isError()) << qPrintable(bad);
        EXPECT_EQ(rows(), 1);
        EXPECT_EQ(ReadEnvDataPath(work), f.dataPath());
    }
    // Opening a missing SQLite file can create it, so the check must not leave one behind.
    EXPECT_FALSE(QFile::exists(dir.path() + "/none.mdb"));
}

TEST_F(EnvTest, AFailedAppendLeavesTheOldRow)
{
    ASSERT_FALSE(EntryEnv(work, f.dataPath(), "y"));
    // Blocks just the insert, so the removal of the old row must be undone together with it.
    ASSERT_FALSE(work.exec("CREATE TRIGGER refuse BEFORE INSERT ON \"管理\" BEGIN SELECT RAISE(ABORT, 'full disk'); END"));
    EXPECT_TRUE(EntryEnv(work, "", "").isError());
    EXPECT_EQ(rows(), 1);
    EXPECT_EQ(kanri("DataPath").toString(), f.dataPath());
    EXPECT_EQ(kanri("YubinPath").toString(), "y");
}

TEST_F(EnvTest, ANewDataPathTakesEffectAtTheNextStartup)
{
    QTemporaryDir elsewhere;
    const QString moved = elsewhere.path() + "/帳簿.mdb";
    ASSERT_TRUE(QFile::copy(f.dataPath(), moved));
    ASSERT_FALSE(EntryEnv(work, moved, ""));
    // Closed before the startup opens the files for itself.
    work.close();

    core::Session s;
    core::StartupOptions o;
    o.programFolder = f.folder();
    o.monthlyMaintenance = false;
    const core::StartupResult r = core::runStartup(s, o);
    ASSERT_TRUE(r.ok) << qPrintable(r.message);
    EXPECT_EQ(s.paths.gDataDBPath, moved);
    EXPECT_EQ(s.gDataDB.path(), moved);
}
