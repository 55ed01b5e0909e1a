#pragma once

// A product choice written into the lines of a slip or an estimate: the two
// grids have the same columns and share their line rules.

#include "core/screens/lookups.h"
#include "platform/base/currency.h"

#include <optional>

namespace ui {
class Grid;
}

namespace sales {

// Writes the choice from the grid's current line down and recomputes each
// line written: one product at the price after `rate`; several at list
// price, each read afresh, stopping at the last line and saying how many
// did not fit; nothing chosen recomputes the current line's amount only.
// Gives the line it began on, or nothing when the grid kept its edit.
std::optional<int> WriteProductChoice(ui::Grid *grid, const core::商品選択 &choice, std::optional<base::Currency> rate);

// The cursor after a product lookup, by the setting and not by the mode
// the dialog ended in: the line's quantity when the lookup writes none,
// else the name of this line (several products) or of the next.
void PlaceCursorAfterProduct(ui::Grid *grid, int row);

} // namespace sales
