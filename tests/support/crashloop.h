#pragma once

#include "platform/db/database.h"
#include "tests/support/testfiles.h"

#include <QString>
#include <functional>

namespace testing_support {

// Crash safety of a write: the write runs in a child process that is killed
// with SIGKILL at growing delays after it starts writing, until it once
// completes before the kill. After each kill
// both files must pass PRAGMA integrity_check and the test's verdict must
// find the write whole or absent.
//
// The child is this test binary again, running only the current test: the
// test body first asks isChild() and, in the child, performs the write on
// childData()/childWork() right after calling ready().
//
//     TEST(CrashSafety, TheProductSaveIsWholeOrAbsent)
//     {
//         if (CrashLoop::isChild()) {
//             db::Database data = CrashLoop::childData(), work = CrashLoop::childWork();
//             CrashLoop::ready();
//             Entry商品マスタ(data, work);
//             return;
//         }
//         CrashLoop loop;
//         loop.prepare = [](TestFiles &f) { ... };
//         loop.verdict = [](TestFiles &f) -> QString { ...; return {} or why };
//         loop.run();
//         EXPECT_GT(loop.kills, 0);
//     }
class CrashLoop
{
public:
    static bool isChild();
    static db::Database childData();
    static db::Database childWork();
    // In the child: the writes start now; the parent's delay counts from here.
    static void ready();

    // Before each run, on fresh template files (the parent; the child sees the result).
    std::function<void(TestFiles &)> prepare;
    // After each run: empty when the write is whole or absent, else what is wrong.
    // completed: the child ended by itself, so the write must be whole.
    std::function<QString(TestFiles &, bool completed)> verdict;
    int maxRuns = 40;

    // Reports failures through gtest; counts what happened.
    void run();
    int kills = 0;
    int completions = 0;
};

// Crash safety of writes that go on without end: a child program, given
// the data and work paths (tests/support/writerchild.h), writes until it is
// killed; it is started and killed `kills` times at growing delays after it
// says "ready", on the same two files, so that the writes pile up. After each
// kill the data file must pass PRAGMA integrity_check and `check` must come
// back empty. `progress` counts what the writes have done so far; while it
// stays 0 the delays double every 20 kills, as a loaded machine writes more
// slowly.
struct KilledWriter
{
    QString child;
    int kills = 150;
    std::function<QString(db::Database &data)> check;
    std::function<qint64(db::Database &data)> progress;

    // Reports failures through gtest; progressed is the last progress.
    void run(TestFiles &files);
    qint64 progressed = 0;
};

} // namespace testing_support
