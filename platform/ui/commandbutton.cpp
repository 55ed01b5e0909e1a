#include "platform/ui/commandbutton.h"

#include <QKeyEvent>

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

void CommandButton::keyPressEvent(QKeyEvent *event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && !event->isAutoRepeat() && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        event->accept();
        click();
        return;
    }
    QPushButton::keyPressEvent(event);
}

} // namespace ui
