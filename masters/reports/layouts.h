#pragma once

namespace masters {

// Registers the master data's report layouts (report::registerLayout).
void registerLayouts();

} // namespace masters
