#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class QKeyEvent;
class QWidget;

namespace ui {
class Screen;
}

namespace core {

// Screens and the way between them (design notes):
//  1. A screen is loaded from its creation by the registry until it is
//     unloaded; loadedScreens() holds them in load order, the menu and the
//     dialog-like screens included. Hidden screens stay loaded.
//  2. Unloading closes the screen (its own close handling runs and may
//     refuse) and deletes it; a later showScreen() makes a new one.
//  3. A close that the screen did not get from unloadScreen() (its window
//     frame, or code calling close()) becomes an unload on the next turn of
//     the event loop, shown the menu first when it would leave no screen shown.
//     The menu's own close is the menu's concern.
//  4. Whenever a loaded screen is hidden and no window of the program is
//     left shown, the menu is shown (loading it): only 終了 ends the program.
//  5. The shutdown flag (set by 終了) suspends 3 and 4.

inline constexpr const char *kMainMenuName = "MainMenu";

// Makes one modeless top-level screen, not yet shown. The registry names it.
using ScreenFactory = std::function<QWidget *()>;

void registerScreen(const QString &name, ScreenFactory factory);
void unregisterScreen(const QString &name);
bool isScreenRegistered(const QString &name);
// The names of every registered screen, sorted.
QStringList registeredScreenNames();

// The loaded screen of that name, or null.
QWidget *loadedScreen(const QString &name);
// Loads the screen when it is not loaded (without showing it); null for a
// name without a factory or a factory that made nothing.
QWidget *loadScreen(const QString &name);
QList<QWidget *> loadedScreens();
int loadedScreenCount();

// Window state normal, loaded when needed, shown, raised and activated. The
// first show fixes the window's size (ui::fixWindowSize) and centres it over
// the menu unless the screen has placed itself.
// Null (and nothing happens) for a name without a factory.
QWidget *showScreen(const QString &name);
QWidget *showMainMenu();

// Closes and deletes a screen; false when its close handling refused.
bool unloadScreen(QWidget *screen);
// True while unloadScreen() closes this screen.
bool isUnloading(const QWidget *screen);

// The key preview of a screen that Esc unloads: Esc unloads it; a function
// key that clicks no button of its legend is taken and does nothing (it
// starts no grid edit); true when the key was taken.
bool unloadOnEscKey(ui::Screen *screen, const QKeyEvent *event);

// The screen history: "PUSH" records the screen's name and answers true;
// "POP" takes the last entry off and answers true, or, on an empty history,
// shows the menu (loading it) and answers false. Any other mode changes
// nothing and answers true.
bool FormStack(const QString &mode, QWidget *screen);

// True when closing this screen would leave no other screen loaded and shown.
bool wouldLeaveNoScreenShown(const QWidget *screen);

// The navigation buttons of the working screens.
// メニュー: records the screen (unless record is false) and shows the menu.
void navigateMenu(QWidget *screen, bool record = true);
// 戻る: takes the last entry off the history and unloads the screen, the menu
// shown first when the screen is the only one; with an empty history the
// menu comes to the front and the screen stays.
void navigateBack(QWidget *screen);
// 閉じる (and Esc): unloads the hint screen, shows the menu when this screen
// would be left alone, and unloads the screen. The history stays.
void navigateClose(QWidget *screen);

// The hint keys a hint button hands over to the hint screen: stored in the
// session's hand-over fields gHintFormName, gHintCtlName and gHintFormTitle,
// and given to the handler when one is installed.
using HintKeysHandler = std::function<void(const QString &formName, const QString &ctlName,
                                           const QString &formTitle)>;
void setHintKeysHandler(HintKeysHandler handler);
void setHintKeys(const QString &formName, const QString &ctlName, const QString &formTitle);

void setShutdownInProgress(bool on);
bool isShutdownInProgress();

} // namespace core
