// End to end: the built program started as a user would start it, on the
// offscreen platform, from program folders of its own.
#include "tests/support/damage.h"
#include "tests/support/testfiles.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>
#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

using testing_support::TestFiles;

namespace {

// RUMO_PROGRAM_DIR has to be set by whoever runs the tests; unset, the path becomes "/PrjRumo2".
QString builtProgram()
{
    return qEnvironmentVariable("RUMO_PROGRAM_DIR") + QStringLiteral("/PrjRumo2");
}

// The program finds its files beside itself, so each run gets its own copy.
QString installProgramInto(const QString &folder)
{
    // QFile::copy keeps the permissions, so the copy can be run, and it does not overwrite, so a
    // folder can take the program only once.
    const QString target = QDir(folder).filePath(QStringLiteral("PrjRumo2"));
    EXPECT_TRUE(QFile::copy(builtProgram(), target)) << qPrintable(builtProgram());
    return target;
}

// The local socket and the runtime folder live in a temporary folder of
// the test's own, so runs in parallel do not meet.
class ProgramRun
{
public:
    ProgramRun()
    {
        QDir(tmp.path()).mkpath(QStringLiteral("runtime"));
        // A runtime folder has to be open to its owner alone, as XDG_RUNTIME_DIR requires.
        QFile::setPermissions(tmp.filePath(QStringLiteral("runtime")),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    // Programs started through the same ProgramRun share the temporary folder and so meet at the
    // same socket; separate ones do not see each other. The ASSERT leaves only this method, not
    // the test that called it.
    void start(QProcess &p, const QString &program, const QString &today = {})
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Without a date, RUMO_TODAY stays as the test's own environment has it.
        if (!today.isEmpty())
            env.insert(QStringLiteral("RUMO_TODAY"), today);
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("RUMO_UNATTENDED"), QStringLiteral("1"));
        // QDir::tempPath follows TMPDIR, which puts the program's local socket where
        // waitUntilListening looks for it.
        env.insert(QStringLiteral("TMPDIR"), tmp.path());
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), tmp.filePath(QStringLiteral("runtime")));
        p.setProcessEnvironment(env);
        p.setWorkingDirectory(QFileInfo(program).absolutePath());
        p.start(program, {});
        ASSERT_TRUE(p.waitForStarted(10000));
    }

    // The running copy takes connections once its local socket listens.
    bool waitUntilListening(const QProcess &p, int ms = 20000)
    {
        // Has to match the name the program gives its socket: the title, a dash and the user's
        // number.
        const QString socket = tmp.filePath(QStringLiteral("PrjRumo2-%1").arg(::getuid()));
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < ms && p.state() == QProcess::Running) {
            // A socket whose connect failed is not used again; each try takes a new one.
            const int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
            sockaddr_un addr{};
            addr.sun_family = AF_UNIX;
            // The structure starts zeroed and one byte is held back, so the path always ends in a
            // zero.
            std::strncpy(addr.sun_path, QFile::encodeName(socket).constData(), sizeof addr.sun_path - 1);
            // Only the connection is tried. Nothing is sent, and it is closed at once.
            const bool up = ::connect(s, reinterpret_cast<sockaddr *>(&addr), sizeof addr) == 0;
            ::close(s);
            if (up)
                return true;
            QThread::msleep(50);
        }
        return false;
    }

    // Removes its folder when destroyed. The tests declare their ProgramRun before the QProcess,
    // so the process object goes first and the folder outlives it.
    QTemporaryDir tmp;
};

// Hidden files count, and the names are sorted, so two lists of an unchanged folder are equal.
QStringList entries(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
}

TEST(Program, ASecondStartHandsOverToTheRunningCopyAndOpensNoFile)
{
    ProgramRun run;
    TestFiles firstFolder;
    QProcess first;
    run.start(first, installProgramInto(firstFolder.folder()));
    // The second start has to come after this, or it could find nobody to hand over to.
    ASSERT_TRUE(run.waitUntilListening(first)) << first.readAllStandardError().constData();

    // The second copy's folder has no data/: touching any file would fail it.
    QTemporaryDir secondFolder;
    const QString second = installProgramInto(secondFolder.path());
    QProcess again;
    QElapsedTimer t;
    t.start();
    run.start(again, second);
    ASSERT_TRUE(again.waitForFinished(10000));
    // The clock started before the launch, so the limit covers the whole run of the second copy.
    EXPECT_LT(t.elapsed(), 5000);
    EXPECT_EQ(again.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(again.exitCode(), 0) << again.readAllStandardError().constData();
    // The program file put there by the test is still the only entry.
    EXPECT_EQ(entries(secondFolder.path()), QStringList({"PrjRumo2"}));

    EXPECT_EQ(first.state(), QProcess::Running) << "the running copy goes on";
    // The running copy would go on waiting for its user, so the test ends it.
    first.kill();
    first.waitForFinished(5000);
}

TEST(Program, AStartWithoutItsFilesIsReportedEndsWithAFailureCodeAndCreatesNothing)
{
    enum class Damage { NoDataFile, NoWorkFile, ForeignDataFile, DataPathToNowhere };
    struct Case { const char *name; Damage damage; const char *reported; };
    const Case cases[] = {
        {"no data file", Damage::NoDataFile, "Rumo2Data2K.mdb"},
        {"no work file", Damage::NoWorkFile, "Rumo2Work2K.mdb"},
        {"a data file that is not ours", Damage::ForeignDataFile, "Rumo2Data2K.mdb"},
        {"管理.DataPath names a missing file", Damage::DataPathToNowhere, "帳簿.mdb"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TestFiles files;
        QByteArray foreign;
        // Lies in a folder that does not exist, so the check at the end also shows that the
        // program did not create it.
        const QString nowhere = files.folder() + QStringLiteral("/別の場所/帳簿.mdb");
        switch (c.damage) {
        case Damage::NoDataFile: ASSERT_TRUE(QFile::remove(files.dataPath())); break;
        case Damage::NoWorkFile: ASSERT_TRUE(QFile::remove(files.workPath())); break;
        case Damage::ForeignDataFile: {
            ASSERT_TRUE(QFile::remove(files.dataPath()));
            QFile f(files.dataPath());
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            foreign = "not a database of ours";
            f.write(foreign);
            break;
        }
        case Damage::DataPathToNowhere: {
            db::Database w = files.openWork();
            // exec's answer tests false when the statement went through. The connection lives only
            // in this block and is gone before the program starts.
            ASSERT_FALSE(w.exec("INSERT INTO \"管理\" (\"DataPath\") VALUES (?)", {nowhere}));
            break;
        }
        }
        // Taken after the damage, so a removed file is missing from this list and would stand out
        // if the program made a new one.
        const QStringList before = entries(files.dataFolder());

        ProgramRun run;
        QProcess p;
        run.start(p, installProgramInto(files.folder()));
        ASSERT_TRUE(p.waitForFinished(30000));
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
        EXPECT_NE(p.exitCode(), 0);
        const QString err = QString::fromUtf8(p.readAllStandardError());
        // The message must appear on standard error and name the file concerned, so that a failure
        // for some other reason does not pass.
        EXPECT_TRUE(err.contains("modal message") && err.contains(QString::fromUtf8(c.reported)))
            << qPrintable(err);
        EXPECT_EQ(entries(files.dataFolder()), before) << "no file is created in its place";
        EXPECT_FALSE(QFileInfo::exists(nowhere));
        // Only the case with the foreign file fills this; there the file must keep its bytes as
        // well as its name.
        if (!foreign.isEmpty()) {
            QFile f(files.dataPath());
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            EXPECT_EQ(f.readAll(), foreign);
        }
    }
}

// Every file of a folder with its bytes.
QMap<QString, QByteArray> folderBytes(const QString &folder)
{
    // A map compares names and contents together, so a file added, removed or changed makes two
    // snapshots differ. Folders get a fixed mark and their contents are not read.
    QMap<QString, QByteArray> r;
    for (const QFileInfo &fi : QDir(folder).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden))
        r.insert(fi.fileName(), fi.isFile() ? testing_support::fileBytes(fi.filePath()) : QByteArray("<folder>"));
    return r;
}

TEST(Program, AnUnusableDataFileEndsTheStartWithItsReasonAndChangesNoFile)
{
    enum class Spoil { Foreign, Damaged, Busy, Folder };
    struct Case { const char *name; Spoil spoil; const char *reported; };
    const Case cases[] = {
        {"someone else's file with a table named 自社情報", Spoil::Foreign, "は本プログラムのデータベースではありません"},
        {"damaged product pages", Spoil::Damaged, "は壊れています。バックアップ"},
        {"held by another program", Spoil::Busy, "他のプログラムが使用中です"},
        {"a folder", Spoil::Folder, "はファイルではありません"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TestFiles files;
        db::Database holder;
        switch (c.spoil) {
        case Spoil::Foreign:
            ASSERT_TRUE(QFile::remove(files.dataPath()));
            db::Database::create(files.dataPath()).execScript("CREATE TABLE \"自社情報\" (\"自社名\" TEXT);");
            break;
        case Spoil::Damaged: {
            {
                // The inner block ends the connection and its transaction before damageTable
                // changes the file underneath.
                db::Database d = files.openData();
                // One transaction for all 5000 rows spares a commit for each.
                db::Transaction t(d);
                for (int i = 1; i <= 5000; ++i)
                    d.exec("INSERT INTO \"商品マスタ\" (\"code\", \"名称\") VALUES (?, ?)", {i, QStringLiteral("商品%1").arg(i)});
                t.commit();
            }
            // The answer must be above 10, which makes sure that real damage was done; the rows
            // inserted before give the table enough to damage.
            ASSERT_GT(testing_support::damageTable(files.dataPath(), "商品マスタ"), 10);
            break;
        }
        case Spoil::Busy:
            break;  // once the bytes are taken: closing any descriptor of the file drops its locks
        case Spoil::Folder:
            ASSERT_TRUE(QFile::remove(files.dataPath()));
            ASSERT_TRUE(QDir().mkpath(files.dataPath()));
            break;
        }
        // Last month's good copy, which the 1st of this month must not replace.
        ASSERT_TRUE(QFile::copy(files.workPath(), files.dataFolder() + "Rumo2DataBack.mdb"));
        // Taken once, after the spoiling and with the backup in place. Both days are compared with
        // it, so a change made on the first would still show on the second.
        const QMap<QString, QByteArray> before = folderBytes(files.dataFolder());
        const QString program = installProgramInto(files.folder());
        // The 1st of a month, and a day whose start also brings the files up to date beside the menu's set-up.
        for (const char *day : {"2024-06-01", "2024-06-03"}) {
            SCOPED_TRACE(day);
            if (c.spoil == Spoil::Busy) {
                // Taken again: reading the bytes below closed a descriptor of the file.
                holder.close();
                holder = files.openData();
                // Has to be held while the program runs. The bytes are compared only after the
                // program has ended, when losing the lock no longer matters.
                ASSERT_FALSE(holder.exec("BEGIN EXCLUSIVE"));
            }
            ProgramRun run;
            QProcess p;
            run.start(p, program, QString::fromLatin1(day));
            // A program that hangs is ended before the test fails, so it does not run on, and its
            // output so far goes into the message.
            if (!p.waitForFinished(30000)) {
                p.kill();
                p.waitForFinished(5000);
                FAIL() << "still running: " << p.readAllStandardError().constData();
            }
            EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
            // Exactly 1 here, while the test above accepts any code but 0.
            EXPECT_EQ(p.exitCode(), 1);
            const QString err = QString::fromUtf8(p.readAllStandardError());
            EXPECT_TRUE(err.contains("modal message") && err.contains(files.dataPath()) && err.contains(QString::fromUtf8(c.reported)))
                << qPrintable(err);
            // The comparison is made inside EXPECT_TRUE, so a failure does not print whole files.
            EXPECT_TRUE(folderBytes(files.dataFolder()) == before) << "every file byte for byte, the backup included";
        }
        holder.close();
    }
}

} // namespace
