#pragma once

// The fonts and text widths of the engine, kept while the application lives;
// private to the engine (run.cpp, pagepainter.cpp). Making a QFont, finding
// its face and shaping a text again for every item took much of a run's
// and of a page's time, while a batch prints the same faces, captions and
// amounts on every page. Widths are those QFontMetricsF measures, so nothing
// measured or printed changes. Off the application's thread (unless a
// ThreadFonts lives there), or without a QGuiApplication, nothing is kept
// and every call measures afresh.

#include <QFont>
#include <QString>

namespace report::fontcache {

// twipsFont() of the face, size and style.
QFont font(const QString &family, double pointSize, bool bold, bool italic);

// Whether the font database holds the family (letter case ignored). A
// family found stays found: the program adds faces, it removes none.
bool installed(const QString &family);

// QFontMetricsF(font(...)).horizontalAdvance(line).
qreal advance(const QString &family, double pointSize, bool bold, bool italic, const QString &line);

} // namespace report::fontcache
