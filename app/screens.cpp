#include "app/screens.h"

#include "core/screens/mainmenu.h"
#include "core/screens/navigation.h"
#include "masters/screens/codemaster.h"
#include "masters/screens/syohin.h"

namespace app {

// The one list of the program's screens: one line per screen, by its name.
void registerScreens()
{
    // Application core
    core::registerScreen(QStringLiteral("MainMenu"), &core::createMainMenu);

    // Master data
    core::registerScreen(QStringLiteral("CodeMaster"), [] { return new masters::CodeMaster; });
    core::registerScreen(QStringLiteral("syohin"), [] { return new masters::syohin; });
}

} // namespace app
