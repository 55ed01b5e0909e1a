#pragma once
// Builders for the layout descriptors: each member file states its controls
// and sheet markers through these, so every member reads alike.
#include "printsettings/member.h"

namespace printsettings::parts {

Control title(const char16_t *column, const char16_t *caption, const char16_t *text, int row, int col);
Control number(const char16_t *column, const char16_t *caption, Control::OnBlank blank, int row, int col);
// A block's row: caption and size list, font list, and the bold box of the
// two name blocks.
void block(QList<Control> &out, Block b, const QList<int> &sizes, Typing sizeTyping, Typing fontTyping, bool bold,
           int row);
// The receipt's four blocks, from row on: company name, company
// information, customer name and amount, sizes and fonts typed freely.
void receiptBlocks(QList<Control> &out, int row);
// The ruling colour: a swatch that a double-click sets and the colour number
// behind it.
Control colour(const char16_t *column, const char16_t *caption, int row, int col);
Control switchBox(const char16_t *column, bool on, Control::OnNull onNull, bool hidden, int row, int col);
Marker frame(const char16_t *caption, int x, int y, int w, int h, unsigned back = 0);
Marker label(const char16_t *caption, int x, int y, int w = 600);
// An offset's edge: across at the height y from the left edge, or down at x
// from the height y.
Marker line(int y, int length = 5355);
Marker drop(int x, int y, int length);
// The blank sheet: a line (w or h 0) or box of its ruling, and its words.
Marker rule(int x, int y, int w, int h);
Marker printed(const char16_t *text, int x, int y, int w, int h);

} // namespace printsettings::parts
