/*
 * Colours a widget through its own palette, setting the matching roles for fields, frames and
 * buttons alike, so reading one role back is enough.
 */
#include "platform/ui/colors.h"

#include <QWidget>

namespace ui {

void setBackColor(QWidget *w, const QColor &color)
{
    QPalette p = w->palette();
    for (auto role : {QPalette::Base, QPalette::Window, QPalette::Button})
        p.setColor(role, color);
    w->setPalette(p);
    // Without this a label or plain child widget leaves its background unpainted.
    w->setAutoFillBackground(true);
    w->update();
}

void setForeColor(QWidget *w, const QColor &color)
{
    QPalette p = w->palette();
    for (auto role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText})
        p.setColor(role, color);
    w->setPalette(p);
    w->update();
}

QColor backColor(const QWidget *w) { return w->palette().color(QPalette::Base); }
QColor foreColor(const QWidget *w) { return w->palette().color(QPalette::Text); }

} // namespace ui
