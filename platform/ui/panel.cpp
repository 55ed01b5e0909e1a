/*
 * Places a frame by twips converted to pixels, and makes one clicked() out of a left press and
 * release on its bare surface. The press decides whether a click may begin, the release whether it
 * counts.
 */
#include "platform/ui/panel.h"

#include "platform/ui/twips.h"

#include <QMouseEvent>

namespace ui {

Panel::Panel(QWidget *parent) : QFrame(parent)
{
    setFrameShape(QFrame::StyledPanel);
}

void Panel::setGeometryTwips(int left, int top, int width, int height)
{
    setGeometry(twipsToPixelsX(left, this), twipsToPixelsY(top, this), twipsToPixelsX(width, this),
                twipsToPixelsY(height, this));
}

void Panel::moveTwips(int left, int top) { move(twipsToPixelsX(left, this), twipsToPixelsY(top, this)); }

void Panel::resizeTwips(int width, int height)
{
    resize(twipsToPixelsX(width, this), twipsToPixelsY(height, this));
}

void Panel::mousePressEvent(QMouseEvent *event)
{
    // A press a child ignored (a label) comes here too: it is no click on
    // the panel's surface.
    m_pressed = event->button() == Qt::LeftButton && !childAt(event->position().toPoint());
    QFrame::mousePressEvent(event);
    // Must follow the base call, which ignores the event and would let it go on to the parent.
    if (m_pressed)
        event->accept();
}

void Panel::mouseReleaseEvent(QMouseEvent *event)
{
    // Dragging off the panel before letting go cancels the click.
    const bool click = m_pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    m_pressed = false;
    QFrame::mouseReleaseEvent(event);
    if (click)
        emit clicked();
}

} // namespace ui
