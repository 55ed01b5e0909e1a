#include "app/screens.h"

#include "core/screens/denpyoimg.h"
#include "core/screens/frminfo.h"
#include "core/screens/hint.h"
#include "core/screens/mainmenu.h"
#include "core/screens/navigation.h"

namespace app {

// The one list of the program's screens: one line per screen, by its name.
void registerScreens()
{
    // Application core
    core::registerScreen(QStringLiteral("MainMenu"), &core::createMainMenu);
    core::registerScreen(QStringLiteral("Hint"), &core::createHint);
    core::registerScreen(QStringLiteral("FrmInfo"), &core::createFrmInfo);
    core::registerScreen(QStringLiteral("DenpyoImg"), &core::createDenpyoImg);
}

} // namespace app
