#pragma once

namespace aggregates {

// Registers the totals' and the rankings' report layouts (report::registerLayout).
void registerLayouts();

} // namespace aggregates
