#pragma once

#include "core/screens/navigation.h"
#include "core/session.h"
#include "tests/support/screenkit.h"

#include <QCoreApplication>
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
        modal.answerWith([this](const ui::ModalRequest &r) { return answer(r); });
    }

    void TearDown() override
    {
        testing_support::unloadScreens();
        for (const QString &name : std::as_const(registered))
            core::unregisterScreen(name);
        testing_support::closeSession();
    }

    void registerScreen(const QString &name, core::ScreenFactory factory)
    {
        registered << name;
        core::registerScreen(name, std::move(factory));
    }

    static void settle() { testing_support::settle(); }
    static void click(QWidget *screen, const char *button) { testing_support::click(screen, QString::fromUtf8(button)); }

    // The texts of the message boxes asked so far.
    static QStringList messages() { return testing_support::messageTexts(ui::Modal::history(), QStringLiteral(": ")); }

    virtual ui::ModalAnswer answer(const ui::ModalRequest &) { return ui::ModalAnswer::ofCode(messageAnswer); }

    testing_support::TestFiles files;
    testing_support::ModalScript modal;
    QStringList registered;
    int messageAnswer = ui::Yes;
};

} // namespace helperstest
