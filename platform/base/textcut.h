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

} // namespace base
