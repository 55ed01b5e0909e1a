/*
 * Builds the parts the lookup dialogs share: the block of 50 kana buttons, placed by the caller's
 * function, and a notice that is created hidden and switched by showNotice().
 */
#include "lookup/screens/kanabuttons.h"

#include "lookup/kana.h"
#include "lookup/screens/lookupdialog.h"
#include "platform/ui/panel.h"
#include "platform/ui/screenparts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace lookup {

using ui::makeButton;

QList<QPushButton *> makeKanaButtons(QWidget *panel, const std::function<std::pair<int, int>(int)> &topLeft)
{
    QList<QPushButton *> buttons;
    // Matches the indexes 0–49 of kanaButtonCaption(); topLeft must have a place for each.
    for (int i = 0; i < 50; ++i) {
        auto *b = makeButton(QStringLiteral("cmd50(%1)").arg(i), kanaButtonCaption(i), panel);
        // A click leaves the keyboard focus in the field or grid where it was.
        b->setFocusPolicy(Qt::NoFocus);
        const auto [left, top] = topLeft(i);
        LookupDialog::placeTwips(b, left, top, 435, 435);
        buttons << b;
    }
    return buttons;
}

QWidget *makeSearchNotice(const QString &name, const QString &text, const QString &color, QWidget *parent)
{
    auto *p = new ui::Panel(parent);
    p->setObjectName(name);
    p->setFrameShape(QFrame::Panel);
    p->setAutoFillBackground(true);
    auto *l = new QLabel(text, p);
    QFont f(QStringLiteral("IPAPGothic"));
    f.setPointSize(12);
    l->setFont(f);
    l->setAlignment(Qt::AlignCenter);
    l->setStyleSheet(QStringLiteral("color: %1;").arg(color));
    auto *lay = new QHBoxLayout(p);
    lay->setContentsMargins(2, 2, 2, 2);
    lay->addWidget(l);
    p->hide();
    return p;
}

void showNotice(QWidget *notice, bool on)
{
    notice->setVisible(on);
    if (on) {
        // Brought to the front, since the notice may lie over the grid.
        notice->raise();
        // Paints at once; a queued update would wait until the search that follows is over.
        notice->repaint();
    }
}

} // namespace lookup
