#include "platform/ui/commandbutton.h"

namespace ui {

CommandButton::CommandButton(QWidget *parent) : QPushButton(parent) {}

CommandButton::CommandButton(const QString &text, QWidget *parent) : QPushButton(text, parent) {}

// Styles ignore QPalette::Button on push buttons unless the button paints
// flat with its own background, so the colour goes through the palette and
// autoFillBackground together.
void CommandButton::setBackColor(const QColor &color)
{
    QPalette p = palette();
    p.setColor(QPalette::Button, color);
    p.setColor(QPalette::Window, color);
    setPalette(p);
    setAutoFillBackground(true);
    update();
}

QColor CommandButton::backColor() const { return palette().color(QPalette::Button); }

void CommandButton::setForeColor(const QColor &color)
{
    QPalette p = palette();
    p.setColor(QPalette::ButtonText, color);
    p.setColor(QPalette::WindowText, color);
    setPalette(p);
    update();
}

QColor CommandButton::foreColor() const { return palette().color(QPalette::ButtonText); }

} // namespace ui
