#pragma once

namespace app {

// Registers every screen of the program with the navigation's registry.
void registerScreens();

} // namespace app
