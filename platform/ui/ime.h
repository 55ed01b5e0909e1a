#pragma once

class QWidget;

namespace ui {

// The input-method switch of one field. On Linux this enables or disables
// input-method events for the widget (and the line edit inside a combo box);
// it does not force the user's input method into a state of its own.
void setImeOpen(QWidget *field, bool open);
bool isImeOpen(const QWidget *field);

} // namespace ui
