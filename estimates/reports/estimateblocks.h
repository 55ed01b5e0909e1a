#pragma once

// What the two estimate papers share: the customer's address block, the
// company's and the total with its yen sign.

#include "core/settings.h"
#include "core/state.h"

#include <QString>

namespace estimates {

// Postal code, address lines, then telephone and fax on one line; every
// line of the block ends with a line break.
QString estimateCustomerBlock(const core::PrintHeader &prn);

// "¥" and the total as the print header holds it; nothing for no total.
QString yenTotal(const QString &total);

} // namespace estimates
