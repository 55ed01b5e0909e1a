#pragma once

class QWidget;

namespace core {

// The length rule of the list fields on a field: its text counted at two
// bytes per character. True when it fits the limit; otherwise the system
// beeps, the text is cut to its first limit / 2 characters, the field gets
// the focus back and the answer is false (the caller then stops, without
// registering the text). Works on list fields, text fields and any widget
// with a "text" property.
bool ChkTextLenB(QWidget *field, int limit);

} // namespace core
