/*
 * Tests how copies of a program started under the same name settle which of them runs: the first
 * listens, a later one hands over or gives up, and leftovers of an ended copy do not stand in the
 * way. All copies live in this one process, and plain Unix sockets, files and locks in the
 * temporary folder play the other copies where a state is hard to bring about. Each test that
 * starts a copy takes a name of its own, so tests do not meet. Signals arrive through the event
 * loop, which waitFor keeps turning.
 */
#include "app/singleinstance.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QUuid>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <cstring>
#include <thread>
#include <vector>

using app::SingleInstance;

namespace {

QString uniqueName()
{
    // Id128 gives 32 hex digits without braces or dashes, so the name has 41 characters and leaves
    // room for the folder in a socket address, whose path is limited to about a hundred bytes.
    return QStringLiteral("RumoTest-") + QUuid::createUuid().toString(QUuid::Id128);
}

// Takes the flag by reference because a slot changes it during processEvents; a copy would stay as
// it was. On a timeout it returns the flag, still false.
bool waitFor(const bool &flag, int ms = 5000)
{
    QElapsedTimer t;
    t.start();
    while (!flag && t.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return flag;
}

TEST(SingleInstance, ALaterStartAsksTheRunningCopyToComeForwardAndDoesNotRun)
{
    const QString name = uniqueName();
    SingleInstance first(name);
    bool asked = false;
    // Connected before the start, so no request can be missed.
    QObject::connect(&first, &SingleInstance::activationRequested, [&] { asked = true; });
    ASSERT_EQ(first.start(), SingleInstance::Outcome::Running);
    EXPECT_TRUE(first.isListening());

    SingleInstance second(name);
    EXPECT_EQ(second.start(), SingleInstance::Outcome::HandedOver);
    EXPECT_FALSE(second.isListening());
    EXPECT_TRUE(waitFor(asked));
}

TEST(SingleInstance, ASocketLeftByACopyThatEndedAbruptlyIsTakenOver)
{
    const QString name = uniqueName();
    const QString stale = QDir(QDir::tempPath()).filePath(name);
    {
        // An empty plain file takes the socket's place: the name exists, but nobody answers behind
        // it.
        QFile f(stale);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    SingleInstance copy(name);
    EXPECT_EQ(copy.start(), SingleInstance::Outcome::Running);
    EXPECT_TRUE(copy.isListening());
}

TEST(SingleInstance, ACopyThatTakesNoHandOverKeepsItsNameAndTheLaterStartEnds)
{
    // A running copy too busy to take connections: it listens, accepts
    // nothing, and its queue is full.
    const QString name = uniqueName();
    const QByteArray path = QFile::encodeName(QDir(QDir::tempPath()).filePath(name));
    const int busy = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::strncpy(addr.sun_path, path.constData(), sizeof addr.sun_path - 1);
    ASSERT_EQ(::bind(busy, reinterpret_cast<sockaddr *>(&addr), sizeof addr), 0);
    // A queue length of 0 lets very few connections wait, so the four below fill it.
    ASSERT_EQ(::listen(busy, 0), 0);
    std::vector<int> queued;
    for (int i = 0; i < 4; ++i) {
        // Non-blocking, or the test itself would hang on the full queue. The results do not
        // matter, and the sockets stay open so that the queue stays full.
        const int c = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0);
        (void)::connect(c, reinterpret_cast<sockaddr *>(&addr), sizeof addr);
        queued.push_back(c);
    }
    struct stat before {};
    ASSERT_EQ(::stat(path.constData(), &before), 0);

    // Twice, because a first start that removed the name would let the second one run.
    for (int start = 0; start < 2; ++start) {
        SingleInstance later(name);
        EXPECT_EQ(later.start(), SingleInstance::Outcome::NoAnswer);
        EXPECT_FALSE(later.isListening());
    }
    struct stat after {};
    ASSERT_EQ(::stat(path.constData(), &after), 0) << "the running copy's name was removed";
    // A name removed and bound again would normally have another inode.
    EXPECT_EQ(after.st_ino, before.st_ino) << "a later start took the name over";

    for (int c : queued)
        ::close(c);
    ::close(busy);
    ::unlink(path.constData());
}

// A start in progress holds the lock beside the name: a second start waits
// for it and then finds the first listening. A lock file left by a start
// that ended abruptly holds nothing, and a start leaves none behind.
TEST(SingleInstance, AStartWaitsForOneInProgressAndALeftLockFileHoldsNothing)
{
    const QString name = uniqueName();
    const QByteArray lockPath = QFile::encodeName(QDir(QDir::tempPath()).filePath(name + QStringLiteral(".lock")));
    {
        const int left = ::open(lockPath.constData(), O_RDWR | O_CREAT, 0600);
        ASSERT_GE(left, 0);
        ASSERT_EQ(::write(left, "12345\n", 6), 6);
        ::close(left);
    }
    QElapsedTimer t;
    t.start();
    SingleInstance first(name);
    ASSERT_EQ(first.start(), SingleInstance::Outcome::Running);
    EXPECT_LT(t.elapsed(), 1000) << "a left lock file made the start wait";
    // access answers other than 0 when the file is gone.
    EXPECT_NE(::access(lockPath.constData(), F_OK), 0) << "the lock file stayed";

    // Another start in progress: the lock held for 300 ms.
    const int held = ::open(lockPath.constData(), O_RDWR | O_CREAT, 0600);
    ASSERT_GE(held, 0);
    // flock belongs to the opened file, not to the process, so it also holds off a start made in
    // this same process. Closing the descriptor in the thread releases it.
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    std::thread release([held] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        ::close(held);
    });
    t.restart();
    SingleInstance second(name);
    // EXPECT and not ASSERT from here to the join: leaving the test with the thread unjoined would
    // end the whole program.
    EXPECT_EQ(second.start(), SingleInstance::Outcome::HandedOver);
    // 250 and not 300, since the clock is restarted only after the thread began its sleep.
    EXPECT_GE(t.elapsed(), 250) << "the start did not wait for the one in progress";
    release.join();
}

TEST(SingleInstance, TheNameHoldsTheTitleAndTheUser)
{
    const QString a = SingleInstance::serverNameFor("PrjRumo2");
    // Only the beginning is compared, as the rest depends on the user running the tests.
    EXPECT_TRUE(a.startsWith("PrjRumo2-"));
    EXPECT_NE(a, SingleInstance::serverNameFor("Other"));
}

} // namespace
