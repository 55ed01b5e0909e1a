#include "app/screens.h"
#include "app/singleinstance.h"
#include "app/unattended.h"
#include "core/screens/mainmenu.h"
#include "core/screens/navigation.h"
#include "core/session.h"
#include "core/startup.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("PrjRumo2"));
    // Only 終了 ends the program; a screen that closes shows the menu instead.
    QApplication::setQuitOnLastWindowClosed(false);
    app::installUnattendedAnswers();

    app::SingleInstance instance(app::SingleInstance::serverNameFor(QApplication::applicationName()));
    if (!instance.start())
        return 0;  // the running copy comes to the front instead

    app::registerScreens();
    core::menuEnvironment().programFolder = QCoreApplication::applicationDirPath();
    QWidget *menu = core::showMainMenu();
    if (!menu)
        return core::kStartupFailureExitCode;  // reported by the menu's load

    QObject::connect(&instance, &app::SingleInstance::activationRequested, [] {
        core::showMainMenu();
    });
    // Whatever ends the event loop, the files are closed.
    QObject::connect(&application, &QCoreApplication::aboutToQuit, [] {
        core::closeDatabases(core::session());
    });
    // For the start-up benchmark: end once the menu has been painted.
    if (qEnvironmentVariableIsSet("RUMO_EXIT_WHEN_SHOWN"))
        app::exitAfterFirstPaint(menu);
    return QApplication::exec();
}
