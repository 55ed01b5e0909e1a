#pragma once

// What the two estimate papers share: the customer's address block, the
// company's, and the fitting of a line's product name.

#include "core/settings.h"
#include "core/state.h"

#include <QString>

namespace report {
class Control;
}

namespace estimates {

// Postal code, address lines, then telephone and fax on one line; every
// line of the block ends with a line break.
QString estimateCustomerBlock(const core::PrintHeader &prn);

// The company's postal code, address, then telephone and fax on one line.
QString estimateCompanyBlock(const core::Settings &settings);

// A line's product name at the size FitFontSize gives for a box of widthMm
// millimetres on one line.
void fitLineName(report::Control &name, double widthMm, core::FitState &fit);

// "¥" and the total as the print header holds it; nothing for no total.
QString yenTotal(const QString &total);

} // namespace estimates
