#pragma once

// What the forms drawn on plain A4 share: the ruling in the print form's
// colour, the empty ruled rows to the foot of the last page, and the grid of
// the slip's and the estimate's line forms (their column captions and
// rules, the line's rules, the page count under the lines).

#include "core/state.h"

#include <initializer_list>
#include <span>

namespace report {
class Layout;
class Section;
}

namespace reports {

// The ruling of a form the layout draws on plain paper: every line and box
// of the sections, and the captions named, in the print form's ruling
// colour (a whole number with red in its lowest byte); fields stay black.
void paintRuling(report::Layout &layout, const core::PrnFormRec &form,
                 std::initializer_list<report::Section *> sections, std::span<const char *const> captions);

// Past the last line, a form that rules its rows to the foot of the page
// prints an empty ruled row: the detail's text fields are emptied and the
// band prints again. True when the data had run out.
bool printEmptyRuledRow(report::Layout &layout);

// The line forms' column captions (商品名, 数量, 単位, 単価, 金額; Label3,
// Label15 … Label18) at top, in their heading box.
void addLineFormCaptions(report::Section &header, int top);

// The heading box of the line forms at top, 360 twips high with a double
// rule under it, and its column rules; the right edge runs down to
// rightEdgeBottom.
void addLineFormHeadingRules(report::Section &header, int top, int rightEdgeBottom);

// The rules of one line of the line forms: under it and between its columns.
void addLineFormLineRules(report::Section &detail);

// "Page  " n "/ " m at top: the page number as pageNumber, the count field
// as pageCount. The two captions end in blanks that print nothing: their
// boxes run under the page fields beside them so that the blanks are not cut.
void addLineFormPageCount(report::Section &footer, int top, const char *pageNumber, const char *pageCount);

} // namespace reports
