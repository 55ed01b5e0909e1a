#include "app/screens.h"
#include "app/singleinstance.h"
#include "app/unattended.h"
#include "core/screens/mainmenu.h"
#include "core/screens/navigation.h"
#include "core/screens/showmsg.h"
#include "core/session.h"
#include "core/startup.h"
#include "platform/base/localzone.h"
#include "platform/ui/applook.h"
#include "platform/ui/modal.h"

#include <QApplication>
#include <QDate>

int main(int argc, char **argv)
{
    base::readLocalZoneOnce();
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("PrjRumo2"));
    // Only 終了 ends the program; a screen that closes shows the menu instead.
    QApplication::setQuitOnLastWindowClosed(false);
    app::installUnattendedAnswers();

    app::SingleInstance instance(app::SingleInstance::serverNameFor(QApplication::applicationName()));
    switch (instance.start()) {
    case app::SingleInstance::Outcome::Running:
        // Only the running copy reads the font configuration: a start that
        // hands over ends at once, without a half-read one.
        ui::beginFontConfiguration();
        break;
    case app::SingleInstance::Outcome::HandedOver:
        return 0;  // the running copy comes to the front instead
    case app::SingleInstance::Outcome::NoAnswer:
        ui::applyApplicationLook(application);
        ui::Modal::message(nullptr, QStringLiteral("RumoⅡ販売管理"), app::SingleInstance::noAnswerMessage(),
                           ui::MsgIcon::Warning, ui::MsgButtons::Ok, ui::MsgDefault::First);
        return core::kStartupFailureExitCode;
    }

    core::menuEnvironment().programFolder = QCoreApplication::applicationDirPath();
    // For the end-to-end tests: the day the monthly maintenance tests.
    if (const QDate day = QDate::fromString(qEnvironmentVariable("RUMO_TODAY"), Qt::ISODate); day.isValid())
        core::menuEnvironment().today = [day] { return day; };
    // The files are read while the fonts are set up and the menu is built;
    // the menu's load waits for the verdict. The registers need no font, so
    // they are filled while the font configuration is still being read.
    core::installDamageReport();
    core::installDateCaution();
    core::beginFirstLoadChecks();
    app::registerScreens();
    app::registerLayouts();
    ui::applyApplicationLook(application);
    QApplication::setWindowIcon(core::programIcon());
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
