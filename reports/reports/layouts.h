#pragma once

namespace reports {

// Registers the sheet layouts (report::registerLayout) over the program's
// session: its print-form cache, list header and settings.
void registerLayouts();

} // namespace reports
