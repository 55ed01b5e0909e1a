/*
 * Runs the pending events once with a filter on the application that swallows input and closes, so
 * windows repaint while the user can set nothing off. The filter is installed only around that one
 * call.
 */
#include "platform/ui/repaint.h"

#include <QCoreApplication>
#include <QEvent>

namespace ui {

namespace {

// Input and closes that arrive while a run repaints go nowhere.
class DropInput : public QObject
{
public:
    bool eventFilter(QObject *, QEvent *e) override
    {
        switch (e->type()) {
        case QEvent::MouseButtonPress: case QEvent::MouseButtonRelease: case QEvent::MouseButtonDblClick:
        case QEvent::NonClientAreaMouseButtonPress: case QEvent::NonClientAreaMouseButtonRelease:
        case QEvent::NonClientAreaMouseButtonDblClick: case QEvent::Wheel:
        case QEvent::KeyPress: case QEvent::KeyRelease: case QEvent::ShortcutOverride: case QEvent::Shortcut:
        case QEvent::ContextMenu: case QEvent::InputMethod:
        case QEvent::TouchBegin: case QEvent::TouchUpdate: case QEvent::TouchEnd:
        case QEvent::TabletPress: case QEvent::TabletRelease:
        case QEvent::DragEnter: case QEvent::DragMove: case QEvent::Drop:
        case QEvent::Close:
            e->ignore();  // a refused close leaves the window open
            return true;
        default:
            return false;
        }
    }
};

} // namespace

void repaintDroppingInput()
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!app)
        return;
    static DropInput drop;
    app->installEventFilter(&drop);
    // ExcludeUserInputEvents would leave input queued for later; AllEvents brings it out now, for
    // the filter to drop. Timers and posted events are still delivered, so their slots can run in
    // the middle of the caller's work.
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    app->removeEventFilter(&drop);
}

} // namespace ui
