#pragma once

namespace ui {

// A repaint of every window in the middle of a long run on the one thread,
// taking no click, key or close meanwhile: they are dropped rather than kept
// for later, so a click on the run's button or a closed window during the
// run is not carried out the moment it ends.
void repaintDroppingInput();

} // namespace ui
