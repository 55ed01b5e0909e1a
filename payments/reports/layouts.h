#pragma once

namespace payments {

// Registers the payments' report layouts (report::registerLayout).
void registerLayouts();

} // namespace payments
