/*
 * Cuts text to a number of UTF-16 units without splitting a visible character, and finds or strips
 * control characters; leftGraphemes takes its length from graphemeCut.
 */
#include "platform/base/textcut.h"

#include <QTextBoundaryFinder>

#include <algorithm>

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
    // maxUnits falls inside a character, so the cut moves back to its start; a first character
    // longer than maxUnits gives 0.
    const qsizetype at = finder.toPreviousBoundary();
    return at < 0 ? 0 : at;
}

QString leftGraphemes(QStringView text, qsizetype maxUnits)
{
    return text.left(graphemeCut(text, maxUnits)).toString();
}

bool hasControls(QStringView text)
{
    return std::any_of(text.begin(), text.end(), isControl);
}

QString withoutControls(QStringView text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text)
        if (!isControl(c))
            out.append(c);
    return out;
}

} // namespace base
