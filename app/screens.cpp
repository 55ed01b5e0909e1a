#include "app/screens.h"

#include "core/screens/mainmenu.h"
#include "core/screens/navigation.h"

namespace app {

// The one list of the program's screens: one line per screen, by its name.
void registerScreens()
{
    // Application core
    core::registerScreen(QStringLiteral("MainMenu"), &core::createMainMenu);
}

} // namespace app
