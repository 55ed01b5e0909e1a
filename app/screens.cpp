#include "app/screens.h"

#include "core/screens/mainmenu.h"
#include "core/screens/navigation.h"
#include "masters/screens/kokyaku.h"
#include "masters/screens/tackform2601.h"

namespace app {

// The one list of the program's screens: one line per screen, by its name.
void registerScreens()
{
    // Application core
    core::registerScreen(QStringLiteral("MainMenu"), &core::createMainMenu);

    // Master data
    core::registerScreen(QStringLiteral("Kokyaku"), [] { return new masters::Kokyaku; });
    core::registerScreen(QStringLiteral("TackForm2601"), [] { return new masters::TackForm2601; });
}

} // namespace app
