/*
 * Builds the captions and frames the payment screens are made of; each widget is created as a
 * child of the parent passed in, which deletes it, so the returned pointer conveys no ownership.
 */
#include "payments/screens/paymentparts.h"

#include "platform/ui/twips.h"

#include <QFrame>
#include <QLabel>

namespace payments {

QLabel *label(QWidget *parent, const QString &name, const QString &text, int left, int top, int width,
              Qt::Alignment align)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setAlignment(align);
    ui::placeTwips(l, left, top, width, 330);
    return l;
}

QFrame *frame(QWidget *parent, const QString &name)
{
    auto *f = new QFrame(parent);
    f->setObjectName(name);
    f->setFrameShape(QFrame::StyledPanel);
    f->setFrameShadow(QFrame::Raised);
    return f;
}

} // namespace payments
