#pragma once

// Placing the customer screen's widgets in twips (private to its files).

#include "platform/ui/panel.h"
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

// A panel shown over the list (detail, print choice): framed, and filled so
// that the list does not show through.
inline ui::Panel *overlayPanel(QWidget *parent, const QString &name, QFrame::Shape shape, int left, int top, int width,
                               int height)
{
    auto *p = new ui::Panel(parent);
    p->setObjectName(name);
    p->setFrameShape(shape);
    p->setAutoFillBackground(true);
    place(p, left, top, width, height);
    return p;
}

} // namespace masters
