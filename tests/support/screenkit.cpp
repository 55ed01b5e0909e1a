/*
 * Drives the program's screens from inside the test process. A test fills core::session() through
 * openSession, registers screens with a TestScreens, opens one with showActive and works it with
 * the input helpers. The queue helpers leave their events for the next event processing; the other
 * input helpers deliver before they return. Modal windows asked for on the way are answered by the
 * handler a ModalScript installs. Session, handler and screen registry outlive a single test, so
 * closeSession, the script's destructor and unregister must undo them.
 */
#include "tests/support/screenkit.h"

#include "core/screens/navigation.h"
#include "core/screens/showmsg.h"
#include "platform/report/previewwindow.h"
#include "platform/ui/grid.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <algorithm>
#include <QKeyEvent>
#include <QInputMethodEvent>
#include <QTest>
#include <QWindow>
#include <qpa/qwindowsysteminterface.h>

namespace testing_support {

namespace {

// The screens' date fields refuse with the program's caution, as its main
// installs it.
const bool kDateCaution = (core::installDateCaution(), true);

} // namespace

void settle()
{
    // Several rounds, since a handler may post further events or deletions. Deferred deletions are
    // sent explicitly because processEvents alone leaves them pending.
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The button's slots run before this returns and nothing is settled afterwards, unlike mouseClick.
// A disabled button ignores it.
void click(const QObject *parent, const QString &button)
{
    if (auto *b = child<QAbstractButton>(parent, button))
        b->click();
}

void mouseClick(const QObject *parent, const QString &button)
{
    if (auto *b = child<QAbstractButton>(parent, button)) {
        QTest::mouseClick(b, Qt::LeftButton);
        settle();
    }
}

namespace {

using Queued = QWindowSystemInterface::AsynchronousDelivery;

// Null, with a test failure, for a null widget or one whose top-level window has no native window
// yet.
QWindow *windowOf(QWidget *w)
{
    QWindow *window = w ? w->window()->windowHandle() : nullptr;
    EXPECT_TRUE(window) << "a shown window";
    return window;
}

} // namespace

void queueClick(QWidget *button)
{
    QWindow *window = windowOf(button);
    if (!window)
        return;
    const QPointF at = button->mapTo(button->window(), button->rect().center());
    const QPointF global = button->mapToGlobal(button->rect().center());
    // The fourth argument is the buttons held after the event: left after the press, none after
    // the release.
    QWindowSystemInterface::handleMouseEvent<Queued>(window, at, global, Qt::LeftButton, Qt::LeftButton,
                                                     QEvent::MouseButtonPress);
    QWindowSystemInterface::handleMouseEvent<Queued>(window, at, global, Qt::NoButton, Qt::LeftButton,
                                                     QEvent::MouseButtonRelease);
}

void queueKey(QWidget *window, int key)
{
    if (QWindow *w = windowOf(window)) {
        QWindowSystemInterface::handleKeyEvent<Queued>(w, QEvent::KeyPress, key, Qt::NoModifier);
        QWindowSystemInterface::handleKeyEvent<Queued>(w, QEvent::KeyRelease, key, Qt::NoModifier);
    }
}

void queueClose(QWidget *window)
{
    if (QWindow *w = windowOf(window))
        QWindowSystemInterface::handleCloseEvent<Queued>(w);
}

void typeText(QWidget *field, const QString &text)
{
    // One non-ASCII character sends the whole text as a single commit, so "a長" arrives in one
    // piece and not as a key plus a commit.
    bool ascii = true;
    for (QChar c : text)
        ascii = ascii && c.unicode() < 0x80;
    if (ascii) {
        QTest::keyClicks(field, text);
        return;
    }
    QInputMethodEvent commit;
    commit.setCommitString(text);
    QApplication::sendEvent(field, &commit);
}

void typeKeys(const QString &text)
{
    for (QChar ch : text) {
        // Qt's letter keys have the codes of the capitals: 'a' (97) goes out as key 65, while the
        // event's text keeps the small letter.
        const int k = ch.unicode() < 128 ? ch.toUpper().unicode() : int(Qt::Key_unknown);
        QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(QApplication::focusWidget(), &press);
        QKeyEvent release(QEvent::KeyRelease, k, Qt::NoModifier, QString(ch));
        // The focus is looked up again because the press may have moved it, as when a grid opens
        // its editor.
        QApplication::sendEvent(QApplication::focusWidget(), &release);
    }
}

void pasteOver(const QString &text)
{
    QWidget *w = QApplication::focusWidget();
    if (qobject_cast<ui::Grid *>(w)) {
        // The x only opens the cell's editor, which then has the focus; selectAll below lets the
        // paste replace it.
        typeKeys(QStringLiteral("x"));
        w = QApplication::focusWidget();
    }
    QLineEdit *edit = qobject_cast<QLineEdit *>(w);
    if (auto *combo = qobject_cast<QComboBox *>(w))
        edit = combo->lineEdit();
    EXPECT_TRUE(edit) << "no field to paste into";
    if (!edit)
        return;
    edit->selectAll();
    QApplication::clipboard()->setText(text);
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
}

QList<HostileText> hostileTexts()
{
    const QString nul(QChar(u'\0'));
    return {
        {"NUL", QStringLiteral("甲") + nul + QStringLiteral("乙")},
        {"TAB and NUL", QStringLiteral("特注\t品") + nul + QStringLiteral("X")},
        {"CR/LF", QStringLiteral("東京都\r\n港区")},
        {"other C0, DEL and C1", QStringLiteral("\x1b[1m\a小\x7f") + QChar(0x85) + QStringLiteral("切\b手\f")},
        {"10,000 characters", QString(10000, QChar(u'長'))},
    };
}

bool hasControlCharacter(const QString &text)
{
    // Tab, CR and LF count too; U+009F is the last C1 control, so a no-break space (U+00A0) does
    // not.
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x20 || (c.unicode() >= 0x7f && c.unicode() < 0xa0); });
}

QStringList messageTexts(const QList<ui::ModalRequest> &requests, const QString &sep)
{
    QStringList out;
    for (const ui::ModalRequest &r : requests) {
        if (r.kind == QStringLiteral("message"))
            out << r.title + sep + r.text;
    }
    return out;
}

ModalScript::ModalScript()
{
    ui::Modal::clearHistory();
    // The handler captures this, so the destructor has to clear it before the script goes.
    ui::Modal::setHandler([this](const ui::ModalRequest &r) {
        asked << r;
        // The kept copy loses its dialog pointer, which could dangle once the window is gone; the
        // answerer still gets the request with it.
        asked.last().dialog = nullptr;
        return m_answerer ? m_answerer(r) : answer(r);
    });
}

ModalScript::~ModalScript()
{
    ui::Modal::clearHandler();
    ui::Modal::clearHistory();
}

ui::ModalAnswer ModalScript::answer(const ui::ModalRequest &r)
{
    // A driven dialog uses up none of the scripted answers and ends as Rejected, whatever drive
    // did in it.
    if (r.kind == QStringLiteral("dialog") && drive) {
        auto *d = static_cast<QDialog *>(r.dialog);
        d->activateWindow();
        QApplication::setActiveWindow(d);
        drive(d);
        return ui::ModalAnswer::ofCode(QDialog::Rejected);
    }
    if (!answers.isEmpty())
        return answers.takeFirst();
    if (r.kind == QStringLiteral("message"))
        return ui::ModalAnswer::ofCode(r.buttons == ui::MsgButtons::YesNo ? ui::Yes : ui::Ok);
    return {};
}

void openSession(const TestFiles &files)
{
    openSession(files, files.openData(), files.openWork());
}

void openSession(const TestFiles &files, db::Database data, db::Database work)
{
    core::Session &s = core::session();
    // Assigning a fresh session first drops the former connections and every other setting an
    // earlier test left.
    s = core::Session{};
    s.gDataDB = std::move(data);
    s.gWorkDB = std::move(work);
    s.paths.gDataDBPath = files.dataPath();
    s.paths.gWorkDBPath = files.workPath();
    s.paths.gYubinDBPath = files.yubinPath();
}

void closeSession()
{
    core::session() = core::Session{};
}

void TestScreens::add(const QString &name, std::function<QWidget *()> factory)
{
    core::registerScreen(name, std::move(factory));
    m_names << name;
}

void TestScreens::standIns(std::initializer_list<const char *> names)
{
    for (const char *name : names) {
        const QString n = QString::fromUtf8(name);
        // n is captured by value because the factory outlives this loop; each call makes a new
        // window.
        add(n, [n] {
            auto *w = new QWidget;
            w->setObjectName(n);
            return w;
        });
    }
}

void TestScreens::unregister()
{
    for (const QString &name : std::as_const(m_names))
        core::unregisterScreen(name);
    m_names.clear();
}

void runData(const QString &sql, const db::Params &params)
{
    const db::Error e = core::session().gDataDB.exec(sql, params);
    // A fatal failure here ends only this function; the calling test runs on unless it checks for
    // it.
    ASSERT_FALSE(e) << qPrintable(e.text());
}

QWidget *showActive(const QString &name)
{
    QWidget *screen = core::showScreen(name);
    EXPECT_TRUE(screen) << qPrintable(name);
    if (screen)
        QApplication::setActiveWindow(screen);
    settle();
    // Null after a recorded failure when no screen came up, so callers must check before using it.
    return screen;
}

void unloadScreens()
{
    core::setShutdownInProgress(true);
    for (QWidget *w : core::loadedScreens())
        core::unloadScreen(w);
    // Settled while the shutdown flag is still set, so that deferred deletions also run under it.
    settle();
    core::setShutdownInProgress(false);
}

QList<report::PageList> takePreviews()
{
    QList<report::PageList> out;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        // Hidden previews give no pages, yet closePreviews closes them as well. The pages are
        // gathered before that, while the windows still exist.
        if (auto *p = qobject_cast<report::PreviewWindow *>(w); p && p->isVisible())
            out << p->pages();
    }
    closePreviews();
    return out;
}

void closePreviews()
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (auto *p = qobject_cast<report::PreviewWindow *>(w))
            p->close();
    }
    // Previews that delete themselves on closing are gone at once and cannot turn up in a later
    // takePreviews.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace testing_support
