#pragma once

#include "platform/report/pagelist.h"

#include <QString>

namespace report {

// A page list as text, for expected-file tests: a first line with the
// caption, the page size and copies, then one line per item:
//   page kind left top width height font size flags "text" name    (text)
//   page kind left top width height w<line width> [#colour] name   (line,
//        rect, roundrect r<radius>; a line's width and height are its run)
//   page picture left top width height <pixels> name
// flags: L/C/R alignment, then B bold, I italic, W word wrap; a colour that
// is not black follows as #rrggbb. Line breaks and tabs in texts show as \n and \t.
QString textDump(const PageList &pages);

} // namespace report
