#include "platform/base/textcut.h"

#include <QTextBoundaryFinder>

namespace base {

qsizetype graphemeCut(QStringView text, qsizetype maxUnits)
{
    if (maxUnits <= 0)
        return 0;
    if (maxUnits >= text.size())
        return text.size();
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text.data(), text.size());
    finder.setPosition(maxUnits);
    if (finder.isAtBoundary())
        return maxUnits;
    const qsizetype at = finder.toPreviousBoundary();
    return at < 0 ? 0 : at;
}

QString leftGraphemes(QStringView text, qsizetype maxUnits)
{
    return text.left(graphemeCut(text, maxUnits)).toString();
}

} // namespace base
