/*
 * Puts the estimate list on screen behind the program's menu and gives tests the means to work it.
 * open() clicks the menu button and keeps the loaded screen, the field helpers reach its widgets
 * by object name, and answer() replies in the user's place when a box or dialog comes up. Stored
 * estimates are reached through a connection opened for the call, the ticks through the session's
 * work database. A test fills answers or drive before the action that raises the box, and calls
 * open() before the helpers that reach into the screen.
 */
#pragma once

#include "estimates/screens/mitumori.h"
#include "estimates/screens/mitumorilist.h"
#include "tests/core/screens/shellfixture.h"
#include "tests/estimates/estimatelistfixture.h"

#include "platform/ui/datefield.h"
#include "platform/ui/grid.h"
#include "platform/ui/listfield.h"
#include "platform/ui/textfield.h"
#include "platform/ui/twips.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QTest>

namespace estimates_testing {

// The program's menu over fresh files with the estimate screen and the
// estimate list registered; message boxes answered from a script and
// recorded, previews collected.
class MitumoriListScreen : public shelltest::ShellTest
{
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        registered << QStringLiteral("Mitumori") << QStringLiteral("MitumoriList") << QStringLiteral("Hint");
        core::registerScreen(QStringLiteral("Mitumori"), &estimates::createMitumori);
        core::registerScreen(QStringLiteral("MitumoriList"), &estimates::createMitumoriList);
        core::registerScreen(QStringLiteral("Hint"), [this] { return new shelltest::WorkScreen(&log); });
        // Holds the keys of the latest hint request only; a further request replaces them.
        core::setHintKeysHandler([this](const QString &f, const QString &c, const QString &t) { hintKeys = {f, c, t}; });
    }
    void TearDown() override
    {
        // Previews are closed while the shell is still up, as the base takes it down next.
        testing_support::closePreviews();
        ShellTest::TearDown();
    }

    // Message boxes take the queued answers, then はい / OK.
    ui::ModalAnswer answer(const ui::ModalRequest &r) override
    {
        // Lookup dialogs are worked by drive while shown, then close as by their close box.
        if (r.kind == QStringLiteral("dialog")) {
            auto *d = static_cast<QDialog *>(r.dialog);
            QApplication::setActiveWindow(d);
            // drive stays set after a dialog, so the next one runs it again until the test
            // replaces it. With none set the dialog is simply answered as rejected.
            if (drive)
                drive(d);
            return ui::ModalAnswer::ofCode(QDialog::Rejected);
        }
        asked << r.text;
        // One box uses up one queued answer: with two queued, a third box gets messageAnswer.
        return ui::ModalAnswer::ofCode(answers.isEmpty() ? messageAnswer : answers.takeFirst());
    }

    // Stored estimates, written before or after the menu opens the file.
    void estimate(const Estimate &e)
    {
        db::Database d = files.openData();
        storeEstimate(d, e);
    }
    // The assertion leaves this helper only: a failing statement marks the test as failed, but the
    // test itself runs on.
    void data(const QString &sql, const db::Params &p = {})
    {
        db::Database d = files.openData();
        const db::Error e = d.exec(sql, p);
        ASSERT_FALSE(e) << qPrintable(e.text());
    }
    QStringList headers()
    {
        db::Database d = files.openData();
        return columnOf(d, "SELECT 伝票番号 FROM 見積書ヘッダ ORDER BY 伝票番号");
    }
    // An estimate with several lines gives one entry here, so the result can be held against
    // headers() to find lines without a header.
    QStringList lineOwners()
    {
        db::Database d = files.openData();
        return columnOf(d, "SELECT DISTINCT 伝票番号 FROM 見積書 ORDER BY 伝票番号");
    }

    QWidget *mainMenu()
    {
        // Shown on first use and then kept, so a test can write its data before the menu comes up.
        if (!menuScreen)
            menuScreen = core::showMainMenu();
        return menuScreen;
    }
    // The menu's 見積一覧, as the clerk opens the screen.
    estimates::MitumoriList *open()
    {
        shelltest::click(mainMenu(), QStringLiteral("cmd見積一覧"));
        // Looked up anew at each open, so a screen that did not load gives null instead of a
        // pointer from an earlier open.
        screen = qobject_cast<estimates::MitumoriList *>(core::loadedScreen(QStringLiteral("MitumoriList")));
        EXPECT_TRUE(screen);
        if (screen)
            activate(screen);
        return screen;
    }
    void activate(QWidget *w)
    {
        QApplication::setActiveWindow(w);
        // Lets the activation reach the window before the test goes on.
        QApplication::processEvents();
    }

    template<class W = QWidget> W *child(const char *name)
    {
        // Before open(), or for a wrong name or type, the expectation fails and null goes back to
        // the caller.
        W *w = screen ? testing_support::child<W>(screen, QString::fromUtf8(name)) : nullptr;
        EXPECT_TRUE(w) << name;
        return w;
    }
    ui::Grid *grid() { return child<ui::Grid>("Grid見積一覧"); }
    ui::DateField *date(const char *name) { return child<ui::DateField>(name); }
    QString text(const char *name)
    {
        QWidget *w = child(name);
        if (auto *l = qobject_cast<ui::ListField *>(w))
            return l->text();
        if (auto *t = qobject_cast<QLineEdit *>(w))
            return t->text();
        // A widget of another type gives an empty text as well, so an empty result alone does not
        // prove an empty field.
        return {};
    }
    void setText(const char *name, const QString &value)
    {
        QWidget *w = child(name);
        if (auto *l = qobject_cast<ui::ListField *>(w))
            l->setText(value);
        else if (auto *t = qobject_cast<QLineEdit *>(w))
            t->setText(value);
    }
    void setPeriod(std::optional<QDate> from, std::optional<QDate> to)
    {
        // std::nullopt stands for an open end of the period, here as in period().
        date("txt開始")->setDate(from);
        date("txt終了")->setDate(to);
    }
    std::pair<std::optional<QDate>, std::optional<QDate>> period()
    {
        return {date("txt開始")->date(), date("txt終了")->date()};
    }
    void click(const char *name) { testing_support::click(screen, QString::fromUtf8(name)); shelltest::settle(); }
    void press(int key)
    {
        QApplication::processEvents();
        // The key goes where the focus is, or to the screen itself when nothing has it. Events are
        // run first so that a pending focus change counts.
        QWidget *w = QApplication::focusWidget() ? QApplication::focusWidget() : static_cast<QWidget *>(screen);
        QTest::keyClick(w, Qt::Key(key));
        shelltest::settle();
    }
    void focus(const char *name)
    {
        child(name)->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
    }
    QString focused() const
    {
        return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
    }
    // The estimate numbers the grid shows, in its order.
    QStringList shown()
    {
        QStringList out;
        for (int r = 0; r < grid()->rowCount(); ++r)
            out << grid()->value(r, QStringLiteral("伝票番号")).toString();
        return out;
    }
    // Counts in the work table, not in the grid, so a tick shows up here once it is written there.
    int ticked() { return core::session().gWorkDB.scalar("SELECT COUNT(*) FROM w見積一覧 WHERE チェック <> 0").toInt(); }
    QStringList messages()
    {
        // Reading empties the record, so a second call gives only the boxes that came up since.
        const QStringList out = asked;
        asked.clear();
        return out;
    }

    QWidget *menuScreen = nullptr;
    estimates::MitumoriList *screen = nullptr;
    QStringList asked;
    QList<int> answers;
    std::function<void(QDialog *)> drive;
    QStringList hintKeys;
};

} // namespace estimates_testing
