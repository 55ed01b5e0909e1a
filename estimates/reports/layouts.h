#pragma once

namespace estimates {

// Registers the estimate layouts for the layout checks.
void registerLayouts();

} // namespace estimates
