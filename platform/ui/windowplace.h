#pragma once

class QWidget;

namespace ui {

// A window whose layout is fixed keeps its size: the size its code gave it,
// or else its layout's; it can be neither resized nor maximised (minimising
// stays). Call before the window is first shown.
void fixWindowSize(QWidget *window);

// Puts the window's frame centred over owner's, or over the available area
// of the screen when owner is null or hidden, kept inside that area.
void centreOver(QWidget *window, const QWidget *owner);

// Marks a window whose size the user may change; fixWindowSize leaves it be.
void setResizable(QWidget *window, bool on = true);
bool isResizable(const QWidget *window);

} // namespace ui
