#pragma once

#include "core/screens/mainmenu.h"
#include "core/screens/navigation.h"
#include "core/screens/wrappers.h"
#include "core/session.h"
#include "tests/support/screenkit.h"

#include <QApplication>
#include <QCloseEvent>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

namespace shelltest {

// What the stand-in screens saw when they were unloaded.
struct UnloadLog
{
    QStringList order;           // screen names in the order they unloaded
    QList<bool> databasesOpen;   // whether a connection was still open then
    QList<bool> menuLoaded;      // whether the menu was loaded then
};

// A working screen with the three navigation buttons and a button that
// opens the next screen with a history entry.
class WorkScreen : public QWidget
{
public:
    WorkScreen(UnloadLog *log, QString next = {}) : m_log(log), m_next(std::move(next))
    {
        auto *lay = new QVBoxLayout(this);
        add(lay, QStringLiteral("cmdメニュー"), QStringLiteral("ﾒﾆｭｰ"), [this] { core::navigateMenu(this); });
        add(lay, QStringLiteral("cmd戻る"), QStringLiteral("戻る"), [this] { core::navigateBack(this); });
        add(lay, QStringLiteral("cmd閉じる"), QStringLiteral("閉じる"), [this] { core::navigateClose(this); });
        add(lay, QStringLiteral("cmd次へ"), QStringLiteral("次へ"), [this] {
            core::FormStack(QStringLiteral("PUSH"), this);
            core::showScreen(m_next);
        });
    }
    bool refuseClose = false;

protected:
    void closeEvent(QCloseEvent *e) override
    {
        if (refuseClose) {
            e->ignore();
            return;
        }
        if (m_log) {
            m_log->order << objectName();
            m_log->databasesOpen << (core::session().gDataDB.isOpen() || core::session().gWorkDB.isOpen());
            m_log->menuLoaded << (core::loadedScreen(QString::fromLatin1(core::kMainMenuName)) != nullptr);
        }
        e->accept();
    }

private:
    template<typename F> void add(QVBoxLayout *lay, const QString &name, const QString &caption, F f)
    {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(name);
        lay->addWidget(b);
        QObject::connect(b, &QPushButton::clicked, this, f);
    }
    UnloadLog *m_log;
    QString m_next;
};

using testing_support::click;
// Lets queued closes and the keep-a-screen-shown check run, and deletes
// what was unloaded.
using testing_support::settle;

// A fresh program folder, session and registry for each test; modal windows
// answered from a script, the process end recorded instead of done.
class ShellTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        core::session() = core::Session{};
        core::MenuEnvironment &env = core::menuEnvironment();
        env.programFolder = files.folder();
        env.today = [this] { return today; };
        env.loadedBefore = false;
        modal.answerWith([this](const ui::ModalRequest &r) { return answer(r); });
        core::setProcessEndHandler([this](int code) { endCodes << code; });
        core::registerScreen(QStringLiteral("MainMenu"), &core::createMainMenu);
    }

    void TearDown() override
    {
        testing_support::unloadScreens();
        for (const QString &name : std::as_const(registered))
            core::unregisterScreen(name);
        core::unregisterScreen(QStringLiteral("MainMenu"));
        core::setHintKeysHandler(nullptr);
        core::setProcessEndHandler(nullptr);
        core::closeDatabases(core::session());
    }

    // Registers stand-in working screens; next names the screen that the
    // "次へ" button opens.
    void registerWorkScreen(const QString &name, const QString &next = {})
    {
        registered << name;
        core::registerScreen(name, [this, next] { return new WorkScreen(&log, next); });
    }

    QWidget *menu() const { return core::loadedScreen(QStringLiteral("MainMenu")); }
    QStringList history() const
    {
        QStringList out;
        for (const QString &e : core::session().formStack.entries())
            out << e;
        return out;
    }

    virtual ui::ModalAnswer answer(const ui::ModalRequest &r)
    {
        Q_UNUSED(r);
        return ui::ModalAnswer::ofCode(messageAnswer);
    }

    testing_support::TestFiles files;
    testing_support::ModalScript modal;
    QDate today = QDate(2024, 4, 15);
    int messageAnswer = ui::Yes;
    UnloadLog log;
    QList<int> endCodes;
    QStringList registered;
};

} // namespace shelltest
