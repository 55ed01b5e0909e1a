/*
 * Fixes the size of windows not marked resizable and centres a window over its owner or the
 * primary screen. The mark is a dynamic property on the window, so setResizable() has to come
 * before fixWindowSize().
 */
#include "platform/ui/windowplace.h"

#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <QVariant>
#include <QWidget>

namespace ui {

namespace {
constexpr char kResizable[] = "rumoResizable";
}

void setResizable(QWidget *window, bool on) { window->setProperty(kResizable, on); }
bool isResizable(const QWidget *window) { return window->property(kResizable).toBool(); }

void fixWindowSize(QWidget *window)
{
    if (!window || isResizable(window))
        return;
    QSize size = window->size();
    // Unset means nobody has chosen a size, so the layout is activated and its hints decide.
    if (!window->testAttribute(Qt::WA_Resized)) {
        if (QLayout *l = window->layout())
            l->activate();
        size = window->sizeHint().expandedTo(window->minimumSizeHint());
    }
    window->setFixedSize(size);
    // Spelled out: a window that names no hints gets the platform's whole set.
    Qt::WindowFlags flags = window->windowFlags();
    flags &= ~(Qt::WindowMaximizeButtonHint | Qt::WindowFullscreenButtonHint);
    flags |= Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint;
    // Changing the flags hides a visible window, so this belongs before show().
    window->setWindowFlags(flags);
}

void centreOver(QWidget *window, const QWidget *owner)
{
    if (!window)
        return;
    const bool overOwner = owner && owner->isVisible() && owner != window;
    QScreen *screen = overOwner ? owner->screen() : QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    const QRect frame = window->frameGeometry();
    // Before its first show a window has no frame yet: count its client area.
    const QSize outer = frame.size().expandedTo(window->size());
    const QPoint centre = overOwner ? owner->frameGeometry().center() : area.center();
    QPoint topLeft(centre.x() - outer.width() / 2, centre.y() - outer.height() / 2);
    // QRect::right() is left + width - 1, hence the + 1. The inner qMax keeps the upper bound from
    // falling below the lower: a 1100 pixel window on a 1024 pixel area starting at 0 gets 0, not
    // -76, and overflows to the right.
    topLeft.setX(qBound(area.left(), topLeft.x(), qMax(area.left(), area.right() + 1 - outer.width())));
    topLeft.setY(qBound(area.top(), topLeft.y(), qMax(area.top(), area.bottom() + 1 - outer.height())));
    window->move(topLeft);
}

} // namespace ui
