#include "platform/ui/panel.h"

#include "platform/ui/twips.h"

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

} // namespace ui
