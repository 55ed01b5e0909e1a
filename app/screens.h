#pragma once

namespace app {

// Registers every screen of the program with the navigation's registry.
void registerScreens();
// Registers every report layout of the program (report::registerLayout).
void registerLayouts();

} // namespace app
