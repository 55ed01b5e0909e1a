/*
 * Makes the controls of screens laid out in twips: each function creates one under its parent,
 * names and places it, then adds the settings of its kind. Lists, texts and amounts share the
 * field template for the common part.
 */
#include "platform/ui/twipslayout.h"

#include "platform/ui/numberfield.h"
#include "platform/ui/panel.h"
#include "platform/ui/textfield.h"

#include <QLabel>

namespace ui::layout {

QLabel *label(QWidget *parent, const QString &name, const QString &text, int left, int top, int width,
              Qt::Alignment align)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setAlignment(align);
    // The height equals the default of field(), so a label and a field with the same top line up.
    placeTwips(l, left, top, width, 330);
    return l;
}

ListField *list(QWidget *parent, const QString &name, ListField::Mode mode, int left, int top, int width)
{
    auto *l = field<ListField>(parent, name, left, top, width);
    l->setMode(mode);
    return l;
}

TextField *text(QWidget *parent, const QString &name, int left, int top, int width, int maxLength)
{
    auto *t = field<TextField>(parent, name, left, top, width);
    if (maxLength > 0)
        t->setMaxLength(maxLength);
    return t;
}

NumberField *amount(QWidget *parent, const QString &name, int left, int top, int width, bool readOnly)
{
    auto *n = field<NumberField>(parent, name, left, top, width);
    n->setFormats(QStringLiteral("#,###"));
    // The bounds do not fit in 32 bits, hence the LL suffix.
    n->setRange(-9999999999LL, 9999999999LL);
    n->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    if (readOnly) {
        n->setReadOnly(true);
        // Read-only alone would still let Tab and clicks put the focus here.
        n->setFocusPolicy(Qt::NoFocus);
    }
    return n;
}

Panel *panel(QWidget *parent, const QString &name, int left, int top, int width, int height)
{
    auto *p = new Panel(parent);
    p->setObjectName(name);
    p->setFrameShape(QFrame::Panel);
    p->setFrameShadow(QFrame::Raised);
    p->setAutoFillBackground(true);
    p->setGeometryTwips(left, top, width, height);
    return p;
}

} // namespace ui::layout
