/*
 * Converts twip coordinates to pixels for a given widget and builds labels at twip positions.
 * place() measures by the very widget it moves, so label() creates the label under its parent
 * first and only then places it.
 */
#pragma once

// Placing the customer screen's widgets in twips (private to its files).

#include "platform/ui/twips.h"

#include <QLabel>
#include <QWidget>

namespace masters {

inline int twipsX(int twips, const QWidget *w) { return ui::twipsToPixelsX(twips, w); }
inline int twipsY(int twips, const QWidget *w) { return ui::twipsToPixelsY(twips, w); }

inline void place(QWidget *w, int left, int top, int width, int height)
{
    w->setGeometry(twipsX(left, w), twipsY(top, w), twipsX(width, w), twipsY(height, w));
}

inline QLabel *label(QWidget *parent, const QString &name, const QString &text, int left, int top, int width,
                     int height = 300)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(name);
    place(l, left, top, width, height);
    return l;
}

} // namespace masters
