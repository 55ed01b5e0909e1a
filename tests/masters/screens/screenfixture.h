#pragma once

#include "core/session.h"
#include "platform/ui/grid.h"
#include "tests/masters/fixture.h"
#include "tests/support/screenkit.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <memory>

namespace masters_testing {

// A screen over fresh files, its message boxes answered from a script.
template<class S>
struct ScreenFixture : MastersFixture
{
    std::unique_ptr<S> screen;
    QList<int> answers;  // answers to the questions, in order; Yes when none is left
    QStringList texts;   // every box's text, in order

    testing_support::ModalScript modal;

    void SetUp() override
    {
        core::session().gDataDB = data;
        core::session().gWorkDB = work;
        core::session().paths.gDataDBPath = files.dataPath();
        core::session().paths.gWorkDBPath = files.workPath();
        core::session().settings = core::Settings{};
        modal.answerWith([this](const ui::ModalRequest &q) {
            texts << q.text;
            if (q.buttons == ui::MsgButtons::YesNo && !answers.isEmpty())
                return ui::ModalAnswer::ofCode(answers.takeFirst());
            return ui::ModalAnswer::ofCode(ui::Yes);
        });
    }
    void TearDown() override
    {
        screen.reset();
        core::session().gDataDB = {};
        core::session().gWorkDB = {};
    }
    void open()
    {
        screen = std::make_unique<S>();
        screen->show();
        QApplication::setActiveWindow(screen.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(screen.get()));
    }
    template<class W = QWidget> W *child(const char *name)
    {
        return testing_support::child<W>(screen.get(), QString::fromUtf8(name));
    }
    void click(const char *button) { testing_support::click(screen.get(), QString::fromUtf8(button)); }
    void key(int k)
    {
        settle();
        QWidget *w = QApplication::focusWidget() ? QApplication::focusWidget() : screen.get();
        QTest::keyClick(w, Qt::Key(k));
    }

    // Lets closed grid editors go, as the event loop does between two keys.
    static void settle() { testing_support::settle(); }
    // Types a text into a cell as the user would and ends the edit with Enter.
    void type(ui::Grid *grid, int row, int column, const QString &text, bool enter = true)
    {
        settle();
        grid->setFocus();
        ASSERT_TRUE(grid->setCurrentCell(row, column));
        QTest::keyClicks(grid, text.left(1));
        QTest::keyClicks(QApplication::focusWidget(), text.mid(1));
        if (enter)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        settle();
    }
    void doubleClick(ui::Grid *grid, int row, int column)
    {
        const QRect r = grid->visualRect(grid->model()->index(row, column));
        // A real double click starts with a press and a release.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, r.center());
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, r.center());
    }
};

} // namespace masters_testing
