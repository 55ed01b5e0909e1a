#pragma once

namespace invoicing {

// Registers the sales list's report layouts (report::registerLayout).
void registerLayouts();

} // namespace invoicing
