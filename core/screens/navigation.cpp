/*
 * Keeps one registry of screen factories and loaded screens, and moves between screens through it.
 * showScreen() relies on loadScreen(), which runs the factory, names the widget and puts the
 * watcher on it; unloadScreen() undoes this. A close from elsewhere is held back by the watcher
 * and repeated through unloadScreen() from the event loop. Hides, unloads and the closing of the
 * last window queue a check that brings the menu back when nothing is shown. The registry has no
 * lock and handles widgets, so it belongs to the GUI thread.
 */
#include "core/screens/navigation.h"

#include "core/session.h"
#include "platform/ui/screen.h"
#include "platform/ui/windowplace.h"

#include <QApplication>
#include <QEvent>
#include <QHash>
#include <QKeyEvent>
#include <QPointer>
#include <QSet>
#include <QTimer>
#include <QWidget>

namespace core {

namespace {

// Watches the loaded screens for closes and hides that did not come
// through the registry (design notes 3 and 4).
class Watcher : public QObject
{
public:
    Watcher();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

struct Registry
{
    QHash<QString, ScreenFactory> factories;
    // Guarded pointers: a screen deleted elsewhere turns null here and prune() drops it.
    QList<QPointer<QWidget>> loaded;  // in load order
    // Names whose factory is running; a factory that asks for its own screen gets null instead of
    // recursing.
    QSet<QString> creating;
    // Screens inside unloadScreen()'s close(): the watcher lets their close through, and lookups
    // treat them as no longer loaded.
    QSet<const QWidget *> unloading;
    bool shutdown = false;
    // A check is already waiting, so several hides in one turn lead to a single check.
    bool keepShownQueued = false;
    HintKeysHandler hintKeys;
    Watcher *watcher = nullptr;
};

Registry &reg()
{
    static Registry r;
    return r;
}

void prune()
{
    reg().loaded.removeIf([](const QPointer<QWidget> &p) { return p.isNull(); });
}

// A minimised window still counts as shown: it is one click away.
bool isShown(const QWidget *w)
{
    return w && w->isVisible();
}

// A program window the user can see: any visible top-level window but
// popups and tool tips.
bool anyWindowShown()
{
    const QWidgetList tops = QApplication::topLevelWidgets();
    for (const QWidget *w : tops) {
        const Qt::WindowType t = w->windowType();
        if (t == Qt::Popup || t == Qt::ToolTip || t == Qt::Desktop || t == Qt::SplashScreen)
            continue;
        if (isShown(w))
            return true;
    }
    return false;
}

void keepAScreenShown()
{
    // Cleared before the menu is shown, so that a hide during that can queue a new check.
    reg().keepShownQueued = false;
    if (reg().shutdown || anyWindowShown())
        return;
    showMainMenu();
}

void queueKeepAScreenShown()
{
    Registry &r = reg();
    // The watcher is made with the first loaded screen and is the timer's context object, so
    // without it there is nothing to queue on.
    if (r.shutdown || r.keepShownQueued || !r.watcher)
        return;
    r.keepShownQueued = true;
    // The check waits for the event loop, so a switch that hides one screen and then shows another
    // is judged by its result.
    QTimer::singleShot(0, r.watcher, &keepAScreenShown);
}

// A close the screen got from its frame or its own code.
void closeRequested(QPointer<QWidget> w)
{
    // The screen may have been deleted, or the shutdown begun, since the timer was set.
    if (!w || reg().shutdown)
        return;
    if (wouldLeaveNoScreenShown(w))
        showMainMenu();
    unloadScreen(w);
}

Watcher::Watcher()
{
    // Also a window that is no screen (a preview, say) may be the last one.
    QObject::connect(qApp, &QGuiApplication::lastWindowClosed, this, &queueKeepAScreenShown);
}

bool Watcher::eventFilter(QObject *watched, QEvent *event)
{
    auto *w = qobject_cast<QWidget *>(watched);
    if (!w || !w->isWindow())
        return false;
    Registry &r = reg();
    if (event->type() == QEvent::Close) {
        // These closes go straight to the screen: any during shutdown, those from unloadScreen(),
        // and the menu's own.
        if (r.shutdown || r.unloading.contains(w) || w->objectName() == QLatin1String(kMainMenuName))
            return false;
        event->ignore();
        // Closing it now would re-enter the close that is under way.
        QTimer::singleShot(0, this, [p = QPointer<QWidget>(w)] { closeRequested(p); });
        // The screen's closeEvent() does not see this close; it runs when unloadScreen() closes
        // the window.
        return true;
    }
    if (event->type() == QEvent::Hide && !r.shutdown)
        queueKeepAScreenShown();
    return false;
}

Watcher *watcher()
{
    Registry &r = reg();
    if (!r.watcher)
        r.watcher = new Watcher;  // lives as long as the application
    return r.watcher;
}

// The first show of a loaded screen fixes its size and, unless the screen
// placed itself, centres it over the menu (the menu over the screen).
void placeOnFirstShow(QWidget *w)
{
    static constexpr char kPlaced[] = "rumoPlaced";
    if (w->property(kPlaced).toBool())
        return;
    // The mark sits on the widget, so a screen that was unloaded and made anew is placed again.
    w->setProperty(kPlaced, true);
    ui::fixWindowSize(w);
    // Qt sets WA_Moved once a position was given explicitly, for example by move().
    if (w->testAttribute(Qt::WA_Moved))
        return;
    QWidget *menu = loadedScreen(QString::fromLatin1(kMainMenuName));
    ui::centreOver(w, menu == w ? nullptr : menu);
}

} // namespace

QStringList registeredScreenNames()
{
    QStringList names;
    for (auto it = reg().factories.constBegin(); it != reg().factories.constEnd(); ++it) {
        // A name registered with an empty factory is left out, as in isScreenRegistered().
        if (it.value())
            names.append(it.key());
    }
    names.sort();
    return names;
}

void registerScreen(const QString &name, ScreenFactory factory)
{
    // Replaces an earlier factory of that name; a screen already loaded from it stays.
    reg().factories.insert(name, std::move(factory));
}

void unregisterScreen(const QString &name)
{
    reg().factories.remove(name);
}

bool isScreenRegistered(const QString &name)
{
    const auto it = reg().factories.constFind(name);
    return it != reg().factories.constEnd() && *it;
}

QWidget *loadedScreen(const QString &name)
{
    prune();
    for (const QPointer<QWidget> &p : std::as_const(reg().loaded)) {
        // A screen that is just closing does not count, so showing its name meanwhile makes a new
        // one.
        if (p->objectName() == name && !reg().unloading.contains(p))
            return p;
    }
    return nullptr;
}

QWidget *loadScreen(const QString &name)
{
    if (QWidget *w = loadedScreen(name))
        return w;
    Registry &r = reg();
    if (!isScreenRegistered(name) || r.creating.contains(name))
        return nullptr;
    const ScreenFactory factory = r.factories.value(name);  // a copy: it may re-register
    r.creating.insert(name);
    QWidget *w = factory();
    r.creating.remove(name);
    if (!w)
        return nullptr;
    // loadedScreen() finds screens by this object name, so it must not change while the screen is
    // loaded.
    w->setObjectName(name);
    // The watcher ignores widgets that are not windows, so the screen has to be one.
    if (!w->isWindow())
        w->setWindowFlag(Qt::Window, true);
    r.loaded.append(w);
    w->installEventFilter(watcher());
    return w;
}

QList<QWidget *> loadedScreens()
{
    prune();
    QList<QWidget *> out;
    for (const QPointer<QWidget> &p : std::as_const(reg().loaded)) {
        if (!reg().unloading.contains(p))
            out.append(p);
    }
    return out;
}

int loadedScreenCount()
{
    return int(loadedScreens().size());
}

QWidget *showScreen(const QString &name)
{
    QWidget *w = loadScreen(name);
    if (!w)
        return nullptr;
    placeOnFirstShow(w);
    // Only these three states are cleared, which also brings a minimised screen back.
    w->setWindowState(w->windowState()
                      & ~(Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen));
    w->show();
    w->raise();
    w->activateWindow();
    return w;
}

QWidget *showMainMenu()
{
    return showScreen(QString::fromLatin1(kMainMenuName));
}

bool unloadOnEscKey(ui::Screen *screen, const QKeyEvent *event)
{
    const int key = event->key();
    if (key == Qt::Key_Escape) {
        // The key counts as taken even when the screen refuses to close.
        unloadScreen(screen);
        return true;
    }
    return key >= Qt::Key_F1 && key <= Qt::Key_F12 && !screen->commandButton(key);
}

bool unloadScreen(QWidget *screen)
{
    if (!screen)
        return false;
    Registry &r = reg();
    // Reached when the screen's own close handling asks for the unload again; the outer call
    // finishes it.
    if (r.unloading.contains(screen))
        return true;
    QPointer<QWidget> guard(screen);
    r.unloading.insert(screen);
    const bool closed = screen->close();
    // The screen may be deleted by now, so its address serves only as a key until the guard has
    // been checked.
    r.unloading.remove(screen);
    if (!guard)
        return true;  // its close handling deleted it
    if (!closed)
        return false;
    // Off the list before the deferred deletion, so that a show in between makes a new screen.
    r.loaded.removeAll(guard);
    screen->removeEventFilter(watcher());
    // With WA_DeleteOnClose, close() has already arranged the deletion.
    if (!screen->testAttribute(Qt::WA_DeleteOnClose))
        screen->deleteLater();
    if (!r.shutdown)
        queueKeepAScreenShown();
    return true;
}

bool isUnloading(const QWidget *screen)
{
    return reg().unloading.contains(screen);
}

bool FormStack(const QString &mode, QWidget *screen)
{
    FormStackState &history = session().formStack;
    if (mode == QLatin1String("PUSH")) {
        history.push(screen ? screen->objectName() : QString());
        return true;
    }
    if (mode == QLatin1String("POP")) {
        // The entry is only dropped; the name it held is not used to show a screen.
        if (history.pop())
            return true;
        showMainMenu();
        return false;
    }
    return true;
}

bool wouldLeaveNoScreenShown(const QWidget *screen)
{
    // Only loaded screens count here, whereas anyWindowShown() also counts other windows such as a
    // preview.
    const QList<QWidget *> screens = loadedScreens();
    int others = 0;
    bool otherShown = false;
    for (const QWidget *w : screens) {
        if (w == screen)
            continue;
        ++others;
        otherShown = otherShown || isShown(w);
    }
    return others == 0 || !otherShown;
}

void navigateMenu(QWidget *screen, bool record)
{
    if (record)
        FormStack(QStringLiteral("PUSH"), screen);
    showMainMenu();
}

void navigateBack(QWidget *screen)
{
    // On an empty history FormStack() has already shown the menu, and the screen stays.
    if (!FormStack(QStringLiteral("POP"), screen))
        return;
    if (wouldLeaveNoScreenShown(screen))
        showMainMenu();
    unloadScreen(screen);
}

void navigateClose(QWidget *screen)
{
    QWidget *hint = loadedScreen(QStringLiteral("Hint"));
    // The hint goes first so that it does not count as the other shown screen in the test below.
    if (hint && hint != screen)
        unloadScreen(hint);
    if (wouldLeaveNoScreenShown(screen))
        showMainMenu();
    unloadScreen(screen);
}

void setHintKeysHandler(HintKeysHandler handler)
{
    reg().hintKeys = std::move(handler);
}

namespace {

// The hand-over fields of the session, once the core's state holds them.
template<typename HandOverFields>
void storeHintKeys(HandOverFields &h, const QString &formName, const QString &ctlName,
                   const QString &formTitle)
{
    // The fields are set only if the type has all three; the template lets this compile for a type
    // without them.
    if constexpr (requires { h.gHintFormName; h.gHintCtlName; h.gHintFormTitle; }) {
        h.gHintFormName = formName;
        h.gHintCtlName = ctlName;
        h.gHintFormTitle = formTitle;
    }
}

} // namespace

void setHintKeys(const QString &formName, const QString &ctlName, const QString &formTitle)
{
    storeHintKeys(session().handover, formName, ctlName, formTitle);
    // Called after the fields are stored, so the handler can already read them from the session.
    if (reg().hintKeys)
        reg().hintKeys(formName, ctlName, formTitle);
}

void setShutdownInProgress(bool on)
{
    // A check queued earlier still runs, but does nothing while the flag is on.
    reg().shutdown = on;
}

bool isShutdownInProgress()
{
    return reg().shutdown;
}

} // namespace core
