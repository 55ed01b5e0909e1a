#pragma once

namespace invoicing {

// Registers the invoice list's report layout with the program's layouts.
void registerSeikyuListLayouts();

} // namespace invoicing
