#pragma once

// What the screen tests share: a session over a test's own files, every
// modal window answered from a script, events let run between two actions,
// children found by name, keys and text as the user gives them, and the
// report previews a screen opened.

#include "core/session.h"
#include "platform/report/pagelist.h"
#include "platform/ui/modal.h"
#include "tests/support/testfiles.h"

#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <initializer_list>
#include <gtest/gtest.h>

namespace testing_support {

// Lets queued events run and what was closed go, as the event loop does
// between two actions of the user.
void settle();

// The child of that name; a test failure when there is none.
template<class T = QWidget> T *child(const QObject *parent, const QString &name)
{
    T *w = parent ? parent->findChild<T *>(name) : nullptr;
    EXPECT_TRUE(w) << qPrintable(name);
    return w;
}

// A member of a control array: the child of that name whose property
// "index" is i.
template<class T = QWidget> T *indexed(const QObject *parent, const QString &name, int i)
{
    for (T *w : parent->findChildren<T *>(name)) {
        if (w->property("index").toInt() == i)
            return w;
    }
    ADD_FAILURE() << qPrintable(name) << "(" << i << ")";
    return nullptr;
}

// The button's click, as its access key or the space bar gives it.
void click(const QObject *parent, const QString &button);
// A real mouse click on the button.
void mouseClick(const QObject *parent, const QString &button);

// Input as the window system hands it over while the program is busy:
// queued, and delivered the next time events are processed (QTest's clicks
// and keys are delivered at once). Each goes to the top-level window of the
// widget given.
void queueClick(QWidget *button);
void queueKey(QWidget *window, int key);
void queueClose(QWidget *window);

// Text arriving in the field that has the focus as the user types it:
// ASCII key by key, anything else committed by the input method.
void typeText(QWidget *field, const QString &text);

// Key events carrying each character to the widget that has the focus, as
// a keyboard gives them (a grid starts its edit from them; QTest's key
// clicks know ASCII only).
void typeKeys(const QString &text);

// A paste (Ctrl+V) of text over everything the focused field holds: a
// field, the line of a list field, or, when a grid has the focus, the
// editor of its current cell, opened as a typed key opens it.
void pasteOver(const QString &text);

// Texts a clerk may paste from elsewhere: control characters of every kind
// and a text of 10,000 characters.
struct HostileText
{
    const char *name;
    QString text;
};
QList<HostileText> hostileTexts();
// Whether the text holds a character below U+0020, DEL or a C1 control.
bool hasControlCharacter(const QString &text);

// Title and text of each message box among the requests, joined by sep.
QStringList messageTexts(const QList<ui::ModalRequest> &requests, const QString &sep);

// Every modal window of a test answered, for as long as the script lives.
// A custom answerer takes every request. Without one, a dialog of our own is
// worked by drive while it is shown and then closes as by its close box;
// everything else takes the scripted answers in order, and after them
// message boxes get はい to questions and OK to notices, other windows a
// cancel.
class ModalScript
{
public:
    using Answerer = std::function<ui::ModalAnswer(const ui::ModalRequest &)>;

    ModalScript();
    ~ModalScript();
    ModalScript(const ModalScript &) = delete;
    ModalScript &operator=(const ModalScript &) = delete;

    void answerWith(Answerer answerer) { m_answerer = std::move(answerer); }

    QList<ui::ModalAnswer> answers;
    std::function<void(QDialog *)> drive;
    // Every request in the order asked (dialogs without their window).
    QList<ui::ModalRequest> asked;

    QStringList messages(const QString &sep = QStringLiteral(" | ")) const { return messageTexts(asked, sep); }

private:
    ui::ModalAnswer answer(const ui::ModalRequest &r);
    Answerer m_answerer;
};

// The session over a test's files: both open (on the test's own
// connections when it gives them), their paths set, the rest fresh.
void openSession(const TestFiles &files);
void openSession(const TestFiles &files, db::Database data, db::Database work);
// A fresh session, the connections dropped.
void closeSession();
// The screens a test opens by name: the one under test from its factory,
// each other one stood in for by an empty window of that name; all of them
// unregistered again by unregister.
class TestScreens
{
public:
    void add(const QString &name, std::function<QWidget *()> factory);
    void standIns(std::initializer_list<const char *> names);
    void unregister();

private:
    QStringList m_names;
};

// Runs a statement on the session's data file; a test failure when it fails.
void runData(const QString &sql, const db::Params &params = {});

// The screen of that name shown as the active window, events let run; a
// test failure when it is none or not a T.
QWidget *showActive(const QString &name);
template<class T> T *showActive(const QString &name)
{
    T *screen = qobject_cast<T *>(showActive(name));
    EXPECT_TRUE(screen) << qPrintable(name);
    return screen;
}

// Unloads every loaded screen as the program's end does, and lets them go.
void unloadScreens();

// The page lists of the open preview windows, which then close.
QList<report::PageList> takePreviews();
void closePreviews();

} // namespace testing_support
