/*
 * Fills the two registries the program works from: screens by name and report layouts by
 * subsystem. main calls both functions once, before it applies the application look and shows the
 * main menu. The names are plain strings that other code repeats when it opens a screen, as the
 * sales totals do with "DaysList" and "UriageList", so the compiler does not notice when a name is
 * changed on one side only.
 */
#include "app/screens.h"

#include "aggregates/reports/layouts.h"
#include "aggregates/screens/totallist.h"
#include "aggregates/screens/kokyakujuni.h"
#include "aggregates/screens/syohinjuni.h"
#include "conversion/screens/frmdatachange.h"
#include "core/screens/denpyoimg.h"
#include "core/screens/frminfo.h"
#include "core/screens/hint.h"
#include "core/screens/mainmenu.h"
#include "core/screens/navigation.h"
#include "estimates/reports/layouts.h"
#include "estimates/screens/mitumori.h"
#include "estimates/screens/mitumorilist.h"
#include "invoicing/reports/layouts.h"
#include "invoicing/reports/seikyulistlayouts.h"
#include "invoicing/screens/seikyulist.h"
#include "invoicing/screens/uriagelist.h"
#include "maintenance/reports/layouts.h"
#include "maintenance/screens/hosyu.h"
#include "maintenance/screens/zandakalist.h"
#include "masters/reports/layouts.h"
#include "masters/screens/codemaster.h"
#include "masters/screens/kokyaku.h"
#include "masters/screens/syohin.h"
#include "masters/screens/tackform2601.h"
#include "payments/reports/layouts.h"
#include "payments/screens/nden.h"
#include "payments/screens/nyukinlist.h"
#include "printsettings/screens/setprn.h"
#include "reports/reports/layouts.h"
#include "sales/screens/uden.h"
#include "settings/screens/jisyainfo.h"
#include "settings/screens/senyodenpyolist.h"
#include "settings/screens/setdenpyo.h"
#include "settings/screens/settinginfo.h"

namespace app {

// The one list of the program's screens: one line per screen, by its name.
void registerScreens()
{
    // Application core
    core::registerScreen(QStringLiteral("MainMenu"), &core::createMainMenu);
    // What is handed over is a function that makes the screen, not a screen. No widget is built by
    // these lines, which lets main run them while the fonts are still being read.
    core::registerScreen(QStringLiteral("Hint"), &core::createHint);
    core::registerScreen(QStringLiteral("FrmInfo"), &core::createFrmInfo);
    core::registerScreen(QStringLiteral("DenpyoImg"), &core::createDenpyoImg);

    // Master data
    core::registerScreen(QStringLiteral("CodeMaster"), [] { return new masters::CodeMaster; });
    // The master data screens have no create function here; a lambda calls new on the class
    // instead, passing no parent. The name is spelled with a small s, like the class, and code
    // that opens the screen should use the same spelling.
    core::registerScreen(QStringLiteral("syohin"), [] { return new masters::syohin; });
    core::registerScreen(QStringLiteral("Kokyaku"), [] { return new masters::Kokyaku; });
    core::registerScreen(QStringLiteral("TackForm2601"), [] { return new masters::TackForm2601; });

    // Company information and settings
    core::registerScreen(QStringLiteral("JisyaInfo"), &settings::createJisyaInfo);
    // The settings screens come from create functions, so this list needs only their declarations
    // and not the classes behind them.
    core::registerScreen(QStringLiteral("SettingInfo"), &settings::createSettingInfo);
    core::registerScreen(QStringLiteral("SetDenpyo"), &settings::createSetDenpyo);
    core::registerScreen(QStringLiteral("SenyoDenpyoList"), &settings::createSenyoDenpyoList);

    // Sales slip entry
    core::registerScreen(QStringLiteral("Uden"), &sales::createUden);

    // Estimates
    core::registerScreen(QStringLiteral("Mitumori"), &estimates::createMitumori);
    core::registerScreen(QStringLiteral("MitumoriList"), &estimates::createMitumoriList);

    // Payments
    core::registerScreen(QStringLiteral("Nden"), &payments::createNden);
    core::registerScreen(QStringLiteral("NyukinList"), &payments::createNyukinList);

    // Sales list and invoicing
    core::registerScreen(QStringLiteral("UriageList"), &invoicing::createUriageList);
    core::registerScreen(QStringLiteral("SeikyuList"), &invoicing::createSeikyuList);
    core::registerScreen(QStringLiteral("UriageList"), &invoicing::createUriageList);

    // Balances and maintenance
    core::registerScreen(QStringLiteral("Hosyu"), &maintenance::createHosyu);
    core::registerScreen(QStringLiteral("ZandakaList"), &maintenance::createZandakaList);

    // Sales aggregates and rankings
    core::registerScreen(QStringLiteral("MonthList"), &aggregates::createMonthList);
    // The monthly totals pass this name to loadedScreen and showScreen and then cast the result to
    // DaysList. Renaming it here means changing it there too, and the function given must go on
    // creating that class for the cast to succeed.
    core::registerScreen(QStringLiteral("DaysList"), &aggregates::createDaysList);
    core::registerScreen(QStringLiteral("KokyakuJuni"), &aggregates::createKokyakuJuni);
    core::registerScreen(QStringLiteral("SyohinJuni"), &aggregates::createSyohinJuni);

    // Data conversion
    core::registerScreen(QStringLiteral("Frmデータ変換"), &conversion::createFrmデータ変換);

    // Print-layout settings: one screen per layout of printsettings::members()
    printsettings::registerScreens();
}

// The one list of the program's report layouts, one line per subsystem.
void registerLayouts()
{
    // Each subsystem keeps the list of its own layouts, so a new layout is added there; only a new
    // subsystem needs a line here.
    masters::registerLayouts();
    reports::registerLayouts();
    estimates::registerLayouts();
    payments::registerLayouts();
    // Invoicing registers through two functions, this one for the layouts declared in
    // seikyulistlayouts.h and registerLayouts below for its others.
    invoicing::registerSeikyuListLayouts();
    maintenance::registerLayouts();
    invoicing::registerLayouts();
    aggregates::registerLayouts();
}

} // namespace app
