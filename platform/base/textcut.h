#pragma once

#include <QString>
#include <QStringView>

namespace base {

// The longest start of text that is at most maxUnits UTF-16 units long and
// ends between two user-perceived characters: never between the halves of a
// surrogate pair, nor inside a flag, an emoji sequence or a base letter with
// its combining marks.
qsizetype graphemeCut(QStringView text, qsizetype maxUnits);
QString leftGraphemes(QStringView text, qsizetype maxUnits);

// The control characters a field cannot show (C0 with NUL, TAB, CR and LF;
// DEL; C1). A NUL cuts the text for every reader that stops there, a TAB or
// line break prints where a one-line field has no room: what a field stores
// is its text without them.
inline bool isControl(QChar c)
{
    const char16_t u = c.unicode();
    return u < 0x20 || (u >= 0x7f && u < 0xa0);
}
bool hasControls(QStringView text);
QString withoutControls(QStringView text);

} // namespace base
