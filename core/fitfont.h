#pragma once

#include "core/state.h"

namespace core {

// Fills the width table of the text fitting: millimetres per character of
// each class at the sizes 12 down to 5.
void InitFitTable(FitState &f);

// Chooses the font size of a report field from its text: the largest size
// from 12 down to 5 at which the estimated width of gFitText is less than
// gFitWidth (line mode 0 or 1) or than twice gFitWidth (line mode 2). The
// width is estimated from the characters' classes in the Japanese code page,
// not measured. gFitSize stays 12 when gFitWidth is 0, when nothing fits and
// for any other line mode.
void FitFontSize(FitState &f);

} // namespace core
