#pragma once

namespace maintenance {

// Registers the maintenance layouts (report::registerLayout).
void registerLayouts();

} // namespace maintenance
