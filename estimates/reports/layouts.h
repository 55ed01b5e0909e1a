#pragma once

namespace estimates {

// Registers the estimates' report layouts (report::registerLayout).
void registerLayouts();

} // namespace estimates
