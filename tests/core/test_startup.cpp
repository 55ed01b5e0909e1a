/*
 * Runs the program's start against its own set of files for each test and checks what it opens,
 * reports and writes. runStartup takes a folder and a day, fills a Session with paths, connections
 * and settings, and returns ok with an optional notice, or a message. The day matters: on the 1st
 * of a month the files are also backed up and compacted. beginStartupChecks may do the checking
 * beforehand, for runStartup to pick up. The later tests call CreateNewTable directly, which
 * brings an older data file up to the columns listed in テーブル更新情報 and then stamps its version.
 */
#include "core/schemaupgrade.h"
#include "core/settingsload.h"
#include "core/startup.h"
#include "lookup/search.h"
#include "tests/support/damage.h"
#include "tests/support/testfiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace core;
using testing_support::TestFiles;
using testing_support::damageTable;
using testing_support::fileBytes;

namespace {

// The default day lies in the middle of a month, so no backup or compaction runs unless a test
// passes a 1st.
StartupOptions optionsFor(const TestFiles &f, QDate today = QDate(2024, 4, 15))
{
    StartupOptions o;
    o.programFolder = f.folder();
    o.today = today;
    return o;
}

QByteArray contents(const QString &path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

} // namespace

TEST(Startup, OpensTheDefaultFilesWhenKanriHasNoDataPath)
{
    // 管理 empty, holding no DataPath, or missing altogether.
    for (const char *kanri : {"", "INSERT INTO \"管理\" (\"DataPath\") VALUES (NULL)", "DROP TABLE \"管理\""}) {
        SCOPED_TRACE(kanri);
        TestFiles f;
        if (*kanri) {
            ASSERT_FALSE(f.openWork().exec(QString::fromUtf8(kanri)));
        }
        Session s;
        const StartupResult r = runStartup(s, optionsFor(f));
        ASSERT_TRUE(r.ok) << qPrintable(r.message);
        EXPECT_EQ(s.paths.gDataDBPath, f.dataPath());
        EXPECT_EQ(s.paths.gWorkDBPath, f.workPath());
        EXPECT_EQ(s.paths.gYubinDBPath, f.dataFolder() + "yubin2000.mdb");
        // Null tells that 管理 gave no path, so the paths above are the defaults inside the data
        // folder. When a path is given, it is kept here as well as in gDataDBPath.
        EXPECT_TRUE(s.paths.gEnvDataPath.isNull());
        EXPECT_TRUE(s.gDataDB.isOpen());
        EXPECT_TRUE(s.gWorkDB.isOpen());
        EXPECT_EQ(s.settings.g明細行[0].行数, 6);
    }
}

TEST(Startup, FollowsKanriDataPathToAnotherFolderButKeepsBackupsInDataFolder)
{
    TestFiles f;
    QTemporaryDir elsewhere;
    const QString moved = elsewhere.path() + "/会社の帳簿.mdb";
    // Copied, not moved: a usable file stays at the default place too, so the start has a real
    // choice and must be seen to take the path from 管理.
    ASSERT_TRUE(QFile::copy(f.dataPath(), moved));
    {
        db::Database w = f.openWork();
        ASSERT_FALSE(w.exec("INSERT INTO \"管理\" (\"DataPath\") VALUES (?)", {moved}));
    }
    Session s;
    const StartupResult r = runStartup(s, optionsFor(f, QDate(2024, 5, 1)));
    ASSERT_TRUE(r.ok) << qPrintable(r.message);
    EXPECT_EQ(s.paths.gDataDBPath, moved);
    EXPECT_EQ(s.paths.gEnvDataPath.toString(), moved);
    // The 1st of May makes a backup due. It goes to the program's own data folder, even though the
    // data file it copies lies elsewhere.
    EXPECT_TRUE(QFileInfo::exists(f.dataFolder() + "Rumo2DataBack.mdb"));
    EXPECT_FALSE(QFileInfo::exists(elsewhere.path() + "/Rumo2DataBack.mdb"));
}

TEST(Startup, MissingOrForeignFilesFailWithAMessageAndCreateNothing)
{
    {
        TestFiles f;
        QFile::remove(f.dataPath());
        Session s;
        // A 1st, so a backup would be due as well. The missing file has to end the start before
        // that step, or a backup of nothing would appear.
        const StartupResult r = runStartup(s, optionsFor(f, QDate(2024, 6, 1)));
        EXPECT_FALSE(r.ok);
        EXPECT_TRUE(r.message.contains("Rumo2Data2K.mdb"));
        // SQLite by default creates a file that is opened but not there. The start must not do so,
        // or the next one would meet an empty database instead of a missing file.
        EXPECT_FALSE(QFileInfo::exists(f.dataPath()));
        EXPECT_FALSE(QFileInfo::exists(f.dataFolder() + "Rumo2DataBack.mdb"));
    }
    {
        TestFiles f;
        QFile::remove(f.workPath());
        Session s;
        EXPECT_FALSE(runStartup(s, optionsFor(f)).ok);
        EXPECT_FALSE(QFileInfo::exists(f.workPath()));
    }
    {
        TestFiles f;  // a data path in 管理 that names no file
        f.openWork().exec("INSERT INTO \"管理\" (\"DataPath\") VALUES ('/no/such/file.mdb')");
        Session s;
        const StartupResult r = runStartup(s, optionsFor(f));
        EXPECT_FALSE(r.ok);
        EXPECT_FALSE(QFileInfo::exists("/no/such/file.mdb"));
    }
    {
        TestFiles f;  // an SQLite file that is not ours
        QFile::remove(f.dataPath());
        // A sound SQLite file that opens without an error. It is turned down for its tables, so
        // the message says that it is not the program's database, not that it is damaged.
        db::Database::create(f.dataPath()).execScript("CREATE TABLE other (x INTEGER);");
        Session s;
        const StartupResult r = runStartup(s, optionsFor(f));
        EXPECT_FALSE(r.ok);
        EXPECT_TRUE(r.message.contains("ではありません"));
    }
}

namespace {

void addProducts(const TestFiles &f, int n)
{
    db::Database d = f.openData();
    // One transaction around all the rows. Without it SQLite would commit each insert by itself,
    // which is slow for the thousands of rows that some tests ask for.
    db::Transaction t(d);
    for (int i = 1; i <= n; ++i)
        d.exec("INSERT INTO \"商品マスタ\" (\"code\", \"名称\", \"ふりがな\", \"単価\") VALUES (?, ?, ?, ?)",
               {i, QStringLiteral("商品%1").arg(i), QStringLiteral("しょうひん%1").arg(i), db::Currency::fromYen(100 + i)});
    t.commit();
}

// Every file of the data folder with its bytes; a folder counts by its name.
QMap<QString, QByteArray> folderBytes(const QString &folder)
{
    // Keyed by name, so two snapshots differ when a file was added or removed as well as when its
    // bytes changed. Hidden entries are listed too, so that they cannot slip past the comparison.
    QMap<QString, QByteArray> r;
    for (const QFileInfo &fi : QDir(folder).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden))
        r.insert(fi.fileName(), fi.isFile() ? fileBytes(fi.filePath()) : QByteArray("<folder>"));
    return r;
}

void replaceWithSqliteFile(const QString &path, const char *script)
{
    QFile::remove(path);
    db::Database::create(path).execScript(QString::fromUtf8(script));
}

} // namespace

// A file that cannot be used is named with its own reason, the start ends,
// and nothing in the data folder changes, the last backup included, also
// on the 1st of a month.
TEST(Startup, AnUnusableFileIsReportedByItsReasonAndEveryFileStaysAsItWas)
{
    struct Case { const char *name; const char *reported; std::function<void(TestFiles &)> spoil; };
    // Lives outside the cases because its lock must outlast the function that takes it: the
    // exclusive transaction has to be open during all the starts of that case. It is closed at the
    // end of each round, before the next case begins.
    db::Database holder;
    const Case cases[] = {
        {"a data file holding only 自社情報 with one column", "データファイル", [](TestFiles &f) {
             replaceWithSqliteFile(f.dataPath(), "CREATE TABLE \"自社情報\" (\"自社名\" TEXT);");
         }},
        {"a data file whose customers have no names", "は本プログラムのデータベースではありません", [](TestFiles &f) {
             ASSERT_FALSE(f.openData().exec("ALTER TABLE \"顧客マスタ\" RENAME COLUMN \"名称\" TO \"氏名\""));
         }},
        {"a work file holding only the catalogue's name", "作業ファイル", [](TestFiles &f) {
             replaceWithSqliteFile(f.workPath(), "CREATE TABLE \"テーブル更新情報\" (\"テーブル名\" TEXT);");
         }},
        {"a folder in place of the data file", "はファイルではありません", [](TestFiles &f) {
             QFile::remove(f.dataPath());
             QDir().mkpath(f.dataPath());
         }},
        {"a folder in place of the work file", "作業ファイル", [](TestFiles &f) {
             QFile::remove(f.workPath());
             QDir().mkpath(f.workPath());
         }},
        {"a data file another program writes", "他のプログラムが使用中です", [&holder](TestFiles &f) {
             holder = f.openData();
             holder.exec("BEGIN EXCLUSIVE");
         }},
        {"a data file with damaged product pages", "は壊れています。バックアップ", [](TestFiles &f) {
             addProducts(f, 5000);
             // Makes sure that the damage took hold. Otherwise the case would run on a sound file
             // and fail later with a misleading result.
             ASSERT_GT(damageTable(f.dataPath(), "商品マスタ"), 10);
         }},
        {"a damaged work file", "作業ファイル", [](TestFiles &f) {
             db::Database w = f.openWork();
             w.execScript("CREATE TABLE \"大きい\" (v LONGTEXT);");
             for (int i = 0; i < 200; ++i)
                 w.exec("INSERT INTO \"大きい\" VALUES (?)", {QString(300, QChar(u'字'))});
             // Closed before the damage is done, so that the rows are in the file and no
             // connection has it open while its bytes are changed.
             w.close();
             ASSERT_GT(damageTable(f.workPath(), "大きい"), 10);
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TestFiles f;
        {
            QFile back(f.dataFolder() + "Rumo2DataBack.mdb");  // last month's good copy
            ASSERT_TRUE(QFile::copy(f.dataPath(), back.fileName()));
        }
        c.spoil(f);
        // Taken after the spoiling, so the spoiled state is what must be kept. It is taken once
        // for the four starts that follow, two days with two ways each, so a change made by one of
        // them still shows after the later ones.
        const QMap<QString, QByteArray> before = folderBytes(f.dataFolder());
        for (const QDate day : {QDate(2024, 6, 1), QDate(2024, 6, 3)}) {
            // The look at the load itself, and the look begun on its own thread beforehand.
            for (const bool begun : {false, true}) {
                Session s;
                if (begun)
                    beginStartupChecks(f.folder(), day);
                // The same folder and day as in the call to beginStartupChecks, so that the begun
                // look belongs to this start.
                const StartupResult r = runStartup(s, optionsFor(f, day));
                EXPECT_FALSE(r.ok);
                EXPECT_TRUE(r.message.contains(QString::fromUtf8(c.reported))) << qPrintable(r.message);
                EXPECT_FALSE(s.gDataDB.isOpen());
                EXPECT_FALSE(s.gWorkDB.isOpen());
                // Compared inside EXPECT_TRUE because EXPECT_EQ would print the bytes of whole
                // files when they differ.
                EXPECT_TRUE(folderBytes(f.dataFolder()) == before)
                    << "no file changed on " << qPrintable(day.toString()) << (begun ? " (begun)" : "");
            }
        }
        holder.close();
    }
}

// The look begun while the program builds its windows hands its connections
// to the load, which follows 管理's data path as it reads it itself.
TEST(Startup, BegunChecksHandTheirVerdictAndConnectionsToTheLoad)
{
    TestFiles f;
    QTemporaryDir elsewhere;
    const QString moved = elsewhere.path() + "/会社の帳簿.mdb";
    ASSERT_TRUE(QFile::copy(f.dataPath(), moved));
    ASSERT_FALSE(f.openWork().exec("INSERT INTO \"管理\" (\"DataPath\") VALUES (?)", {moved}));
    {
        // A file of an older version, without the search index: the begun look brings it up to date.
        db::Database d = db::Database::open(moved);
        ASSERT_FALSE(d.exec("UPDATE \"自社情報\" SET \"Version\" = '2.70'"));
        d.exec("DROP INDEX IF EXISTS \"商品マスタ_ふりがな\"");
    }
    // The day equals the default of optionsFor, so the load can take over this look as it is. The
    // second half of the test uses two different days on purpose.
    beginStartupChecks(f.folder(), QDate(2024, 4, 15));
    Session s;
    const StartupResult r = runStartup(s, optionsFor(f));
    ASSERT_TRUE(r.ok) << qPrintable(r.message);
    EXPECT_EQ(s.paths.gDataDBPath, moved);
    // Asks the connections themselves and not just the paths: the data connection must be on the
    // file named by 管理, and the work connection on the default work file.
    EXPECT_EQ(s.gDataDB.path(), moved);
    EXPECT_EQ(s.gWorkDB.path(), f.workPath());
    EXPECT_EQ(s.gDataDB.scalar("SELECT \"Version\" FROM \"自社情報\"").toString(), QString::fromLatin1(kVersion));
    EXPECT_FALSE(s.gDataDB.scalar("SELECT 1 FROM sqlite_master WHERE name = '商品マスタ_ふりがな'").isNull());
    EXPECT_EQ(s.settings.g明細行[0].行数, 6);

    // Begun for another day (midnight passed before the load): the load looks
    // again at the depth of its own day, and the 1st's backup is made.
    closeDatabases(s);
    beginStartupChecks(f.folder(), QDate(2024, 4, 30));
    ASSERT_TRUE(runStartup(s, optionsFor(f, QDate(2024, 5, 1))).ok);
    EXPECT_TRUE(QFileInfo::exists(f.dataFolder() + "Rumo2DataBack.mdb"));
}

TEST(Startup, AFileTooLargeToReadWholeAtEveryStartStillHasItsMasterTablesChecked)
{
    TestFiles f;
    addProducts(f, 3000);
    {
        db::Database d = f.openData();
        d.execScript("CREATE TABLE \"大きい\" (v BLOB);");
        // zeroblob lets SQLite write that many zero bytes itself. With the rest of the file on
        // top, the size is sure to pass kWholeCheckBytes, which the assertion below confirms.
        d.exec("INSERT INTO \"大きい\" VALUES (zeroblob(?))", {int(kWholeCheckBytes)});
    }
    ASSERT_GT(QFileInfo(f.dataPath()).size(), kWholeCheckBytes);
    // The sound file passes first, so the failure further down comes from the damage and not from
    // the size.
    EXPECT_EQ(checkDataFile(f.dataPath(), CheckDepth::Sized), FileState::Ours);
    // The damage is in 商品マスタ and not in the big table. A start that skipped all checking of large
    // files would therefore miss it.
    ASSERT_GT(damageTable(f.dataPath(), "商品マスタ"), 0);
    Session s;
    const StartupResult r = runStartup(s, optionsFor(f));
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.message.contains("は壊れています")) << qPrintable(r.message);
}

TEST(Startup, ADamagedDataFileNamesTheBackupToRestoreFrom)
{
    TestFiles f;
    addProducts(f, 2000);
    ASSERT_GT(damageTable(f.dataPath(), "商品マスタ"), 0);
    Session s;
    StartupResult r = runStartup(s, optionsFor(f));
    // The advice depends on whether the backup file exists. Here there is none, so the text says
    // so. After the copy below, the same damaged file gives a message that ends with the place to
    // restore from.
    EXPECT_EQ(r.message, QStringLiteral("データファイル %1 は壊れています。バックアップ %2 はまだありません。")
                             .arg(f.dataPath(), f.dataFolder() + "Rumo2DataBack.mdb"));
    QFile::copy(TestFiles::templateDir() + "/Rumo2Data2K.mdb", f.dataFolder() + "Rumo2DataBack.mdb");
    r = runStartup(s, optionsFor(f));
    EXPECT_TRUE(r.message.endsWith(QStringLiteral("バックアップ %1 から復元してください。").arg(f.dataFolder() + "Rumo2DataBack.mdb")))
        << qPrintable(r.message);
}

TEST(Startup, AFileThatMayNotBeReadOrWrittenIsSaidSo)
{
    TestFiles f;
    // Root may read anything: the check runs with an ordinary user's rights.
    const bool root = ::geteuid() == 0;
    if (root) {
        // Opens the folders and the work file to all users, since 0x7777 sets read, write and
        // execute for owner, user, group and others. After the change of user, the data file's own
        // permissions are then the one thing left to stop the start.
        for (const QString &p : {f.folder(), f.dataFolder(), f.workPath()})
            QFile::setPermissions(p, QFileDevice::Permissions(0x7777));
    }
    QFile::setPermissions(f.dataPath(), QFileDevice::ReadOwner);  // read-only
    const QByteArray before = fileBytes(f.dataPath());
    if (root) {
        // Only the effective user changes. The process keeps root as its saved user, which is what
        // allows the way back below. The permissions have to be set before this point, while the
        // rights to do so are still there.
        ASSERT_EQ(::seteuid(65534), 0);
    }
    Session s;
    const StartupResult r = runStartup(s, optionsFor(f));
    closeDatabases(s);
    if (root) {
        ASSERT_EQ(::seteuid(0), 0);
    }
    EXPECT_FALSE(r.ok);
    // A read-only file is refused and not opened just for reading, since the program needs to
    // write to it as well.
    EXPECT_TRUE(r.message.contains("を読み書きする権限がありません")) << qPrintable(r.message);
    EXPECT_EQ(fileBytes(f.dataPath()), before);
}

TEST(Startup, FirstOfMonthBacksUpAndCompactsBothFilesAndRemovesLeftovers)
{
    TestFiles f;
    // Something to compact away, and a leftover of an interrupted run.
    {
        db::Database d = f.openData();
        d.execScript("CREATE TABLE junk (v LONGTEXT);");
        for (int i = 0; i < 100; ++i)
            d.exec("INSERT INTO junk VALUES (?)", {QString(2000, 'x')});
        // Dropping the table leaves its pages in the file as free space: 100 rows of 2000
        // characters, about 200 KB. The compaction gives this back, which the size check further
        // down relies on.
        d.exec("DROP TABLE junk");
    }
    QFile leftover(f.dataFolder() + "Rumo2WorkCompct.mdb");
    leftover.open(QIODevice::WriteOnly);
    leftover.write("half a file");
    leftover.close();
    const QByteArray before = contents(f.dataPath());

    Session s;
    StartupOptions o = optionsFor(f, QDate(2024, 7, 1));
    QList<std::pair<QString, int>> reported;
    o.progress = [&](const QString &step, int percent) { reported.append({step, percent}); };
    ASSERT_TRUE(runStartup(s, o).ok);
    // Each step from 0 to 100, never going back, in the order they run.
    QStringList steps;
    // A change of name marks a new step. It must begin at 0, and the one before it must have
    // reached 100. Within a step the percentage may stand still but not fall.
    for (qsizetype i = 0; i < reported.size(); ++i) {
        const auto &[step, percent] = reported[i];
        if (steps.isEmpty() || steps.last() != step) {
            EXPECT_EQ(percent, 0) << qPrintable(step);
            if (!steps.isEmpty()) {
                EXPECT_EQ(reported[i - 1].second, 100) << qPrintable(steps.last());
            }
            steps << step;
        } else {
            EXPECT_GE(percent, reported[i - 1].second) << qPrintable(step);
        }
    }
    // The backup comes before the compaction of the data file, so a good copy exists by the time
    // that file is rewritten.
    EXPECT_EQ(steps, (QStringList{QString::fromUtf16(kStepCompactWork), QString::fromUtf16(kStepBackupData),
                                  QString::fromUtf16(kStepCompactData)}));
    // Must stop the test here, because last() may not be called on an empty list. The loop checks
    // the end of a step when the next one begins, so the final 100 needs its own check.
    ASSERT_FALSE(reported.isEmpty());
    EXPECT_EQ(reported.last().second, 100);
    EXPECT_TRUE(QFileInfo::exists(f.dataFolder() + "Rumo2DataBack.mdb"));
    EXPECT_FALSE(QFileInfo::exists(f.dataFolder() + "Rumo2WorkCompct.mdb"));
    EXPECT_FALSE(QFileInfo::exists(f.dataFolder() + "Rumo2DataCompct.mdb"));
    EXPECT_LT(QFileInfo(f.dataPath()).size(), before.size());
    // The backup is the data file as it was before.
    db::Database back = db::Database::open(f.dataFolder() + "Rumo2DataBack.mdb");
    ASSERT_TRUE(back.isOpen());
    EXPECT_TRUE(back.hasTable("自社情報"));
    EXPECT_EQ(back.scalar("SELECT \"Version\" FROM \"自社情報\"").toString(), "2.80");
}

// The caution of a backup that could not be made, as a clerk reads it.
TEST(Startup, AFailedBackupIsToldInJapaneseWithFiguresThatShowTheShortfall)
{
    QTemporaryDir dir;
    const QString kept = dir.filePath("Rumo2DataBack.mdb");
    // An empty file will do, because the text depends on whether a backup is there and not on what
    // it holds. The other path lies in a folder that is not made.
    QFile last(kept);
    ASSERT_TRUE(last.open(QIODevice::WriteOnly));
    last.close();
    const QString none = dir.filePath("none/Rumo2DataBack.mdb");

    constexpr qint64 KB = 1024, MB = 1024 * KB;
    const db::Error full(db::Error::Kind::IO, "the copy failed", "database or disk is full", 13);
    const db::Error io(db::Error::Kind::IO, "the copy failed", "disk I/O error", 10 | (3 << 8));
    const db::Error rename(db::Error::Kind::IO, "cannot replace", "No such file or directory", 2);
    struct Case
    {
        qint64 needed, free;
        db::Error error;
        const char *why;
    };
    // The need is rounded up to whole megabytes and the room down: 4.9 needed and 4.6 free become
    // 5 and 4, and 600 KB against 300 KB become 1 and 0. Too little room gives this text even for
    // a plain I/O error. A room of -1 is not taken as a shortage, so it gives no figures.
    const Case cases[] = {
        // Within one megabyte of each other: the room is shown below the need.
        {qint64(4.9 * MB), qint64(4.6 * MB), full, "ディスクの空き容量が足りません（空き 4 MB、必要 約 5 MB）。"},
        {600 * KB, 300 * KB, io, "ディスクの空き容量が足りません（空き 0 MB、必要 約 1 MB）。"},
        {5 * MB, 5 * MB - 1, full, "ディスクの空き容量が足りません（空き 4 MB、必要 約 5 MB）。"},
        // The engine found the disk full, but the room (measured once the
        // copy was removed) is not short: no figures that contradict it.
        {5 * MB, 5 * MB, full, "ディスクの空き容量が足りません。"},
        {5 * MB, 900 * MB, full, "ディスクの空き容量が足りません。"},
        {5 * MB, -1, full, "ディスクの空き容量が足りません。"},
        // Any other failure, without the engine's or the system's English.
        {5 * MB, 900 * MB, io, "書き込みに失敗しました。"},
        {5 * MB, -1, rename, "書き込みに失敗しました。"},
    };
    for (const Case &c : cases) {
        for (const QString &backup : {kept, none}) {
            const QString text = backupFailureText(backup, c.needed, c.free, c.error);
            SCOPED_TRACE(text.toStdString());
            const QStringList lines = text.split("\r\n");
            ASSERT_EQ(lines.size(), 3);
            EXPECT_EQ(lines[0], QString("月初めのバックアップ %1 を作成できませんでした。").arg(backup));
            EXPECT_EQ(lines[1], QString::fromUtf8(c.why));
            EXPECT_EQ(lines[2], backup == kept ? QString("データファイルの最適化も行いませんでした。前回のバックアップはそのまま残っています。")
                                               : QString("データファイルの最適化も行いませんでした。以前のバックアップもありません。"));
            // The path and the unit may hold Latin letters, so they are taken out first. Any
            // letter left over would come from the English text of the error.
            QString rest = text;
            rest.remove(backup).remove("MB");
            EXPECT_FALSE(rest.contains(QRegularExpression("[A-Za-z]")));
        }
    }
}

// A copy that cannot take the backup's place (a folder stands there): the
// start goes on, the data file is not compacted, and the caution neither
// quotes the system nor claims a backup that is not there.
TEST(Startup, ABackupThatCannotReplaceTheLastOneIsToldWithoutClaimingOne)
{
    TestFiles f;
    const QString backup = f.dataFolder() + "Rumo2DataBack.mdb";
    // A folder with something in it cannot be replaced by renaming a file onto it. The copy itself
    // can still be made, so the failure comes at the last step.
    ASSERT_TRUE(QDir().mkpath(backup + "/inside"));
    const QByteArray before = contents(f.dataPath());
    Session s;
    const StartupResult r = runStartup(s, optionsFor(f, QDate(2024, 7, 1)));
    // A failed backup does not stop the start: the caution comes in notice, while message is for a
    // start that failed. The folder does not count as an earlier backup.
    ASSERT_TRUE(r.ok) << qPrintable(r.message);
    EXPECT_EQ(r.notice, QString("月初めのバックアップ %1 を作成できませんでした。\r\n書き込みに失敗しました。\r\n"
                                "データファイルの最適化も行いませんでした。以前のバックアップもありません。")
                            .arg(backup))
        << qPrintable(r.notice);
    // Closed first, so that the bytes compared are those the program leaves behind. They also show
    // that the compaction was left out.
    closeDatabases(s);
    EXPECT_EQ(contents(f.dataPath()), before);
    // The copy is built under the name .part and then renamed. After the failed rename it must be
    // removed, or it would take up room for nothing.
    EXPECT_FALSE(QFileInfo::exists(backup + ".part"));
}

TEST(Startup, LeftoversOfAnInterruptedRunAndStaleSuperJournalsAreRemoved)
{
    TestFiles f;
    auto leave = [&](const QString &name, const QByteArray &bytes) {
        QFile file(f.dataFolder() + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    };
    const QStringList leftovers = {
        "Rumo2WorkCompct.mdb", "Rumo2WorkCompct.mdb-journal", "Rumo2DataCompct.mdb-journal",
        "Rumo2DataBack.mdb.part", "Rumo2DataBack.mdb.part-journal", "Rumo2Data2K.mdb.compact",
        "Rumo2Data2K.mdb-mj0A1B2C3D", "Rumo2Work2K.mdb-mjFFFFFFFF",
    };
    for (const QString &n : leftovers)
        leave(n, n.contains("-mj") ? (f.dataFolder() + "Rumo2Data2K.mdb-journal").toUtf8() + '\0' : QByteArray("half a file"));
    // Kept: a super-journal whose journal is still there, and files not ours.
    leave("Rumo2Data2K.mdb-mj00000001", (f.dataFolder() + "other.mdb-journal").toUtf8() + '\0');
    leave("other.mdb-journal", "a journal of another program");
    leave("other.mdb-mj12345678", "");
    const QByteArray back = fileBytes(f.dataPath());

    Session s;
    // The 9th is an ordinary day, so the clearing up does not wait for the monthly maintenance.
    ASSERT_TRUE(runStartup(s, optionsFor(f, QDate(2024, 7, 9))).ok);
    for (const QString &n : leftovers)
        EXPECT_FALSE(QFileInfo::exists(f.dataFolder() + n)) << qPrintable(n);
    for (const char *n : {"Rumo2Data2K.mdb-mj00000001", "other.mdb-journal", "other.mdb-mj12345678"})
        EXPECT_TRUE(QFileInfo::exists(f.dataFolder() + n)) << n;
}

TEST(Startup, OtherDaysAndReloadsTouchNoFile)
{
    TestFiles f;
    Session s;
    int reports = 0;
    StartupOptions o = optionsFor(f, QDate(2024, 7, 2));
    o.progress = [&](const QString &, int) { ++reports; };
    ASSERT_TRUE(runStartup(s, o).ok);
    EXPECT_FALSE(QFileInfo::exists(f.dataFolder() + "Rumo2DataBack.mdb"));
    StartupOptions reload = optionsFor(f, QDate(2024, 8, 1));
    // The 1st of August would make a backup due. Turning the maintenance off must be enough to
    // prevent it, and to keep the shared counter at 0 over both starts.
    reload.monthlyMaintenance = false;
    reload.progress = o.progress;
    ASSERT_TRUE(runStartup(s, reload).ok);
    EXPECT_FALSE(QFileInfo::exists(f.dataFolder() + "Rumo2DataBack.mdb"));
    EXPECT_EQ(reports, 0);
}

TEST(Startup, YubinDataPathReplacesThePostalPathAfterTheSettingsLoad)
{
    TestFiles f;
    f.openData().exec("UPDATE \"自社情報\" SET \"YubinDataPath\" = '/opt/post/yubin.mdb'");
    Session s;
    ASSERT_TRUE(runStartup(s, optionsFor(f)).ok);
    // The value from the settings wins over the default yubin2000.mdb in the data folder. The
    // folder is taken from the new path and keeps its slash at the end.
    EXPECT_EQ(s.paths.gYubinDBPath, "/opt/post/yubin.mdb");
    EXPECT_EQ(s.paths.gYubinFolder, "/opt/post/");
}

// ---- schema upgrade ----

namespace {

// Holds both files open so that the tests can call CreateNewTable without a whole start, change
// the catalogue in the work file, and look at the data file afterwards.
struct UpgradeTest : ::testing::Test
{
    TestFiles f;
    db::Database data, work;
    void SetUp() override
    {
        data = f.openData();
        work = f.openWork();
    }
    QStringList columnNames(const QString &table)
    {
        QStringList r;
        for (const db::Column &c : data.columns(table))
            r << c.name;
        return r;
    }
};

} // namespace

TEST_F(UpgradeTest, TheCatalogueListsEveryColumnOfTheDataFile)
{
    int expected = 0;
    for (const QString &t : data.tables())
        expected += data.columns(t).size();
    EXPECT_EQ(work.scalar("SELECT count(*) FROM \"テーブル更新情報\"").toInt(), expected);
    // Keeps the comparison above from passing with 0 on both sides.
    EXPECT_GT(expected, 90);
}

TEST_F(UpgradeTest, AStampedFileIsLeftAloneAndStampedAgain)
{
    work.exec("INSERT INTO \"テーブル更新情報\" VALUES ('自社情報', 'NewCol', 10, 20, 0)");
    // The stamp is already the current one, so the catalogue is not applied: NewCol is listed
    // there, yet it is not added. A new column therefore reaches existing files only together with
    // a new version.
    EXPECT_TRUE(CreateNewTable(data, work));
    EXPECT_FALSE(columnNames("自社情報").contains("NewCol"));
}

TEST_F(UpgradeTest, AnOlderFileGetsItsMissingColumnsWithTypesAndIsStamped)
{
    // An older data file: no 年号 and no 税率2, an extra column of its own, an older stamp.
    ASSERT_FALSE(data.exec("ALTER TABLE \"自社情報\" DROP COLUMN \"年号\""));
    ASSERT_FALSE(data.exec("ALTER TABLE \"自社情報\" DROP COLUMN \"税率2\""));
    ASSERT_FALSE(data.exec("ALTER TABLE \"自社情報\" ADD COLUMN \"Own\" INTEGER"));
    data.exec("UPDATE \"自社情報\" SET \"Version\" = '2.70'");
    EXPECT_TRUE(CreateNewTable(data, work));
    const QList<db::Column> cols = data.columns("自社情報");
    auto find = [&](const QString &n) {
        for (const db::Column &c : cols)
            if (c.name == n)
                return c;
        // A column that was not found comes back as a default one, so the checks below fail on its
        // type instead of reading something that is not there.
        return db::Column();
    };
    // Type and length come from the catalogue: 年号 is entered as type 10 with length 50. The file's
    // own extra column is neither dropped nor changed.
    EXPECT_EQ(find("年号").typeCode, 10);
    EXPECT_EQ(find("年号").size, 50);
    EXPECT_EQ(find("税率2").typeCode, 7);
    EXPECT_EQ(find("Own").typeCode, 4);
    EXPECT_EQ(data.scalar("SELECT \"Version\" FROM \"自社情報\"").toString(), "2.80");
    // Empty text is allowed in an added text column.
    EXPECT_FALSE(data.exec("UPDATE \"自社情報\" SET \"年号\" = ''"));
}

TEST_F(UpgradeTest, PresenceIgnoresLetterCaseAndADoubleEntryIsAddedOnce)
{
    // SQLite treats column names that differ in case as the same, so adding FAX beside fax would
    // fail. The upgrade has to see that the column is there and leave its spelling alone.
    ASSERT_FALSE(data.exec("ALTER TABLE \"自社情報\" RENAME COLUMN \"FAX\" TO \"fax\""));
    data.exec("UPDATE \"自社情報\" SET \"Version\" = NULL");
    work.exec("INSERT INTO \"テーブル更新情報\" VALUES ('自社情報', 'Extra', 4, 4, 0), ('自社情報', 'EXTRA', 4, 4, 0)");
    // A null stamp counts as an older file. The result must be true although Extra is listed
    // twice: the second entry is passed over and not counted as a failure.
    EXPECT_TRUE(CreateNewTable(data, work));
    const QStringList names = columnNames("自社情報");
    EXPECT_TRUE(names.contains("fax"));
    EXPECT_FALSE(names.contains("FAX"));
    EXPECT_EQ(names.filter("extra", Qt::CaseInsensitive).size(), 1);
}

TEST_F(UpgradeTest, AnIncompleteUpgradeIsNotStampedAndIsRetried)
{
    data.exec("UPDATE \"自社情報\" SET \"Version\" = '2.70'");
    work.exec("INSERT INTO \"テーブル更新情報\" VALUES ('自社情報', 'Bad', 99, 0, 0), ('自社情報', 'Good', 4, 4, 0)");
    // The unknown type 99 fails for one column, so the result is false and the stamp stays at
    // 2.70. That old stamp is what makes the next call try again; a new one would leave Bad out
    // for good.
    EXPECT_FALSE(CreateNewTable(data, work));
    EXPECT_TRUE(columnNames("自社情報").contains("Good"));  // the others are still added
    EXPECT_EQ(data.scalar("SELECT \"Version\" FROM \"自社情報\"").toString(), "2.70");
    // Once the catalogue is mended, the next start completes and stamps.
    work.exec("UPDATE \"テーブル更新情報\" SET \"型\" = 10, \"長さ\" = 10 WHERE \"フィールド名\" = 'Bad'");
    // Good is already there from the first try and is skipped, so repeating an upgrade that got
    // halfway does no harm.
    EXPECT_TRUE(CreateNewTable(data, work));
    EXPECT_EQ(data.scalar("SELECT \"Version\" FROM \"自社情報\"").toString(), "2.80");
}

TEST_F(UpgradeTest, AnEmptyCompanyTableGetsARowHoldingOnlyTheStamp)
{
    data.exec("DELETE FROM \"自社情報\"");
    EXPECT_TRUE(CreateNewTable(data, work));
    EXPECT_EQ(data.scalar("SELECT count(*) FROM \"自社情報\"").toInt(), 1);
    EXPECT_EQ(data.scalar("SELECT \"Version\" FROM \"自社情報\"").toString(), "2.80");
    // The other columns stay null, so that loading the settings still applies its defaults, such
    // as 内税 for this one.
    EXPECT_TRUE(data.scalar("SELECT \"税区分\" FROM \"自社情報\"").isNull());
}

TEST_F(UpgradeTest, AFileWithoutTheReadingIndexGetsItOnceAndTheKanaSearchUsesIt)
{
    // An older file, already stamped: the index comes whatever the stamp.
    ASSERT_FALSE(data.exec("DROP INDEX \"商品マスタ_ふりがな\""));
    ASSERT_FALSE(data.exec("INSERT INTO \"商品マスタ\" (\"code\", \"名称\", \"ふりがな\") VALUES (1, '緑茶', 'りょくちゃ')"));
    // The file carries the current stamp, so the index cannot depend on the version check. Calling
    // twice shows that an index already there is no error and is not made again.
    EXPECT_TRUE(CreateNewTable(data, work));
    EXPECT_TRUE(CreateNewTable(data, work));  // present: nothing to do
    EXPECT_EQ(data.scalar("SELECT count(*) FROM sqlite_master WHERE name = '商品マスタ_ふりがな'").toInt(), 1);
    EXPECT_EQ(data.scalar("SELECT \"名称\" FROM \"商品マスタ\" WHERE \"ふりがな\" LIKE 'り%'").toString(), "緑茶");
    // The kana buttons' prefix condition (three spellings, an escape) searches the index.
    db::Recordset plan = data.query("EXPLAIN QUERY PLAN SELECT \"code\" FROM \"商品マスタ\" WHERE "
                                        + lookup::kanaPrefixCondition("ふりがな"),
                                    lookup::kanaPrefixParams("か"));
    QString steps;
    // Column 3 of each row of the query plan holds its description. The three spellings must each
    // be searched through the index. If one of them could not use it, the count would drop below 3
    // and the search would read the whole table.
    for (plan.moveFirst(); !plan.eof(); plan.moveNext())
        steps += plan.value(3).toString() + '\n';
    EXPECT_EQ(steps.count("USING INDEX 商品マスタ_ふりがな"), 3) << qPrintable(steps);
}
