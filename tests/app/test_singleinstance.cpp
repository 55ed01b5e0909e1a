#include "app/singleinstance.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QUuid>
#include <gtest/gtest.h>

using app::SingleInstance;

namespace {

QString uniqueName()
{
    return QStringLiteral("RumoTest-") + QUuid::createUuid().toString(QUuid::Id128);
}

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
    QObject::connect(&first, &SingleInstance::activationRequested, [&] { asked = true; });
    ASSERT_TRUE(first.start());
    EXPECT_TRUE(first.isListening());

    SingleInstance second(name);
    EXPECT_FALSE(second.start());
    EXPECT_FALSE(second.isListening());
    EXPECT_TRUE(waitFor(asked));
}

TEST(SingleInstance, ASocketLeftByACopyThatEndedAbruptlyIsTakenOver)
{
    const QString name = uniqueName();
    const QString stale = QDir(QDir::tempPath()).filePath(name);
    {
        QFile f(stale);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    SingleInstance copy(name);
    EXPECT_TRUE(copy.start());
    EXPECT_TRUE(copy.isListening());
}

TEST(SingleInstance, TheNameHoldsTheTitleAndTheUser)
{
    const QString a = SingleInstance::serverNameFor("PrjRumo2");
    EXPECT_TRUE(a.startsWith("PrjRumo2-"));
    EXPECT_NE(a, SingleInstance::serverNameFor("Other"));
}

} // namespace
