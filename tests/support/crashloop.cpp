/*
 * Runs a writer in a second process, kills it with SIGKILL and inspects the database files it
 * leaves. CrashLoop restarts this test binary on the current test, passing the folder of the files
 * in an environment variable; the child prints "ready" and the parent times its kill from that
 * moment. Each of its rounds has fresh files. KilledWriter instead starts a separate program
 * repeatedly on the same two files and checks the data file between rounds.
 */
#include "tests/support/crashloop.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QThread>
#include <gtest/gtest.h>
#include <csignal>
#include <cstdio>
#include <ctime>

namespace testing_support {

namespace {

const char *const kChildVariable = "RUMO_CRASH_CHILD";

// One variable does two jobs: its value tells the child where the files are, and its being set at
// all is what isChild() tests.
QString childFolder()
{
    return qEnvironmentVariable(kChildVariable);
}

// On failure the closed database is still returned; the reason goes to stderr, which the parent
// prints if "ready" never comes.
db::Database openIn(const QString &name)
{
    db::Error e;
    db::Database d = db::Database::open(childFolder() + QStringLiteral("/data/") + name, &e);
    if (!d.isOpen()) {
        std::fprintf(stderr, "crash child: %s\n", qPrintable(e.text()));
        std::fflush(stderr);
    }
    return d;
}

// Returns an empty string for a sound file, otherwise the open error or the first line of the
// check's result with any query error.
QString integrity(const QString &path)
{
    db::Error e;
    db::Database d = db::Database::open(path, &e);  // a hot journal is played back here
    if (!d.isOpen())
        return e.text();
    const QString r = d.scalar(QStringLiteral("PRAGMA integrity_check"), {}, &e).toString();
    return r == QLatin1String("ok") ? QString() : r + e.text();
}

void sleepMicroseconds(long us)
{
    // The nanosecond part must stay below one second: 1500000 µs becomes 1 s and 500000000 ns.
    timespec t{us / 1000000, (us % 1000000) * 1000};
    // A signal can end the sleep early; nanosleep then leaves the remaining time in t, and the
    // loop sleeps that off.
    while (nanosleep(&t, &t) != 0) {}
}

} // namespace

bool CrashLoop::isChild() { return !childFolder().isEmpty(); }
db::Database CrashLoop::childData() { return openIn(QStringLiteral("Rumo2Data2K.mdb")); }
db::Database CrashLoop::childWork() { return openIn(QStringLiteral("Rumo2Work2K.mdb")); }

void CrashLoop::ready()
{
    std::fputs("ready\n", stdout);
    // Output to a pipe is buffered, so without the flush the parent would not see the line in
    // time.
    std::fflush(stdout);
}

void CrashLoop::run()
{
    const ::testing::TestInfo *test = ::testing::UnitTest::GetInstance()->current_test_info();
    ASSERT_TRUE(test);
    const QString filter = QStringLiteral("--gtest_filter=%1.%2").arg(QString::fromUtf8(test->test_suite_name()),
                                                                       QString::fromUtf8(test->name()));
    long delay = 0;  // microseconds after ready
    // A write that finishes before the first kill lands (a quick save on an
    // idle moment) is tried again at no delay: the loop needs a kill as much
    // as a completion.
    for (int run = 0; run < maxRuns && (completions == 0 || (kills == 0 && run < 50)); ++run) {
        TestFiles files;
        if (prepare)
            prepare(files);
        // A failed assertion inside prepare leaves only that function, so it has to be checked
        // here.
        if (::testing::Test::HasFatalFailure())
            return;
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(kChildVariable), files.folder());
        // Together with --gtest_repeat=1 this keeps inherited gtest settings from making the child
        // shuffle or repeat its one test.
        env.remove(QStringLiteral("GTEST_SHUFFLE"));
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::SeparateChannels);
        child.start(QCoreApplication::applicationFilePath(), {filter, QStringLiteral("--gtest_repeat=1")});
        ASSERT_TRUE(child.waitForStarted(10000));
        QByteArray out;
        // The line may come after gtest's own output or in pieces, so everything read is gathered
        // until it appears or the child ends.
        while (!out.contains("ready\n") && child.state() == QProcess::Running)
            if (child.waitForReadyRead(10000))
                out += child.readAllStandardOutput();
        ASSERT_TRUE(out.contains("ready\n")) << "the child never began: " << child.readAllStandardError().constData();
        sleepMicroseconds(delay);
        const bool killed = child.state() == QProcess::Running && ::kill(pid_t(child.processId()), SIGKILL) == 0;
        ASSERT_TRUE(child.waitForFinished(20000));
        // The child can finish between the state check and the signal. The kill then reports
        // success, but a normal exit still shows that the write completed.
        const bool completed = !killed || child.exitStatus() == QProcess::NormalExit;
        if (completed) {
            ++completions;
            EXPECT_EQ(child.exitCode(), 0) << child.readAllStandardError().constData();
        } else {
            ++kills;
        }
        for (const QString &path : {files.dataPath(), files.workPath()}) {
            const QString damage = integrity(path);
            EXPECT_TRUE(damage.isEmpty()) << "after a kill at " << delay << " µs: " << qPrintable(path) << ": "
                                          << qPrintable(damage);
        }
        if (verdict) {
            const QString wrong = verdict(files, completed);
            EXPECT_TRUE(wrong.isEmpty()) << (completed ? "completed: " : "killed at ") << delay << " µs: "
                                         << qPrintable(wrong);
        }
        if (::testing::Test::HasFailure())
            return;
        // The delay stays 0 until a first kill lands, then runs 50, 100, 150, 200, 300, 450 and so
        // on: fine steps at the start, longer ones to reach a completion within maxRuns.
        if (kills > 0)
            delay = delay < 200 ? delay + 50 : delay * 3 / 2;
    }
    EXPECT_GE(completions, 1) << "the write never finished within the delays tried";
}

void KilledWriter::run(TestFiles &files)
{
    int scale = 1;
    for (int i = 0; i < kills; ++i) {
        // Also applies when no progress function is set, since progressed then stays 0. The scale
        // reaches its limit of 64 at round 120.
        if (progressed == 0 && i > 0 && i % 20 == 0 && scale < 64)
            scale *= 2;
        QProcess writer;
        writer.start(child, {files.dataPath(), files.workPath()});
        ASSERT_TRUE(writer.waitForStarted()) << qPrintable(child);
        ASSERT_TRUE(writer.waitForReadyRead(60000)) << "the writer never said ready";
        // The delay is a sawtooth that drifts upward: at scale 1, round 0 waits 2000 µs, round 39
        // waits 64400 and round 40 drops to 6000. Kills thus land early and late in the writing.
        QThread::usleep(static_cast<unsigned long>(scale) * (2000 + (i % 40) * 1500 + i * 100));
        writer.kill();
        ASSERT_TRUE(writer.waitForFinished());

        // Lives for one round only, so this handle is gone before the next writer starts on the
        // same files.
        db::Database data = files.openData();
        ASSERT_TRUE(data.isOpen());
        EXPECT_EQ(data.scalar(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok")) << "kill " << i;
        if (check) {
            const QString wrong = check(data);
            ASSERT_TRUE(wrong.isEmpty()) << "kill " << i << ": " << qPrintable(wrong);
        }
        if (progress)
            progressed = progress(data);
    }
}

} // namespace testing_support
