#pragma once

namespace maintenance {

// Registers the maintenance folder's report layouts (report::registerLayout).
void registerLayouts();

} // namespace maintenance
