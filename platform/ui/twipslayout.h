#pragma once

// The controls a screen's layout code makes, each named and placed in twips
// in its parent: what every layout wrote for itself before.

#include "platform/ui/listfield.h"
#include "platform/ui/twips.h"

#include <QString>
#include <Qt>

class QLabel;
class QWidget;

namespace ui {

class NumberField;
class Panel;
class TextField;

namespace layout {

QLabel *label(QWidget *parent, const QString &name, const QString &text, int left, int top, int width,
              Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter);

template<class W> W *field(QWidget *parent, const QString &name, int left, int top, int width, int height = 330)
{
    auto *w = new W(parent);
    w->setObjectName(name);
    placeTwips(w, left, top, width, height);
    return w;
}

ListField *list(QWidget *parent, const QString &name, ListField::Mode mode, int left, int top, int width);
// maxLength 0: no limit.
TextField *text(QWidget *parent, const QString &name, int left, int top, int width, int maxLength = 0);
// A "#,###" amount of up to ±9,999,999,999; a total shown is read-only and
// takes no focus.
NumberField *amount(QWidget *parent, const QString &name, int left, int top, int width, bool readOnly = true);
// A raised panel that fills its background.
Panel *panel(QWidget *parent, const QString &name, int left, int top, int width, int height);

} // namespace layout
} // namespace ui
