#pragma once

#include "core/screens/navigation.h"
#include "core/session.h"
#include "platform/ui/modal.h"
#include "tests/support/testfiles.h"

#include <QApplication>
#include <QPushButton>
#include <QWidget>
#include <gtest/gtest.h>

namespace helperstest {

// A fresh program folder with both files open in the session, screens
// registered for the test, and every modal window answered by answer().
class ScreenTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        core::session() = core::Session{};
        core::session().gDataDB = files.openData();
        core::session().gWorkDB = files.openWork();
        ui::Modal::clearHistory();
        ui::Modal::setHandler([this](const ui::ModalRequest &r) { return answer(r); });
    }

    void TearDown() override
    {
        core::setShutdownInProgress(true);
        for (QWidget *w : core::loadedScreens())
            core::unloadScreen(w);
        settle();
        core::setShutdownInProgress(false);
        for (const QString &name : std::as_const(registered))
            core::unregisterScreen(name);
        ui::Modal::clearHandler();
        ui::Modal::clearHistory();
        core::session() = core::Session{};
    }

    void registerScreen(const QString &name, core::ScreenFactory factory)
    {
        registered << name;
        core::registerScreen(name, std::move(factory));
    }

    static void settle()
    {
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }

    static void click(QWidget *screen, const char *button)
    {
        ASSERT_TRUE(screen);
        auto *b = screen->findChild<QPushButton *>(QString::fromUtf8(button));
        ASSERT_TRUE(b) << button;
        b->click();
    }

    // The texts of the message boxes asked so far.
    static QStringList messages()
    {
        QStringList out;
        for (const ui::ModalRequest &r : ui::Modal::history())
            if (r.kind == u"message")
                out << r.title + QStringLiteral(": ") + r.text;
        return out;
    }

    virtual ui::ModalAnswer answer(const ui::ModalRequest &) { return ui::ModalAnswer::ofCode(messageAnswer); }

    testing_support::TestFiles files;
    QStringList registered;
    int messageAnswer = ui::Yes;
};

} // namespace helperstest
