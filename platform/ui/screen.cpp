/*
 * Handles a window's key presses before the focused widget gets them, through an event filter on
 * the application. A press passes the preview, the command buttons, the key routes and the focus
 * chains in that order, and the first to take it ends its way. Qt offers an ignored press to each
 * parent in turn, so m_inFlight remembers the one under way and keeps these stages from handling
 * it again at every level.
 */
#include "platform/ui/screen.h"

#include "platform/ui/listfield.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QVariant>
#include <QPointer>
#include <QThread>

namespace ui {

Screen::Screen(QWidget *parent) : QWidget(parent, Qt::Window), m_previewKeys(defaultPreviewKeys())
{
    // On the application the filter sees events for the widgets of other windows too;
    // belongsHere() sorts those out.
    qApp->installEventFilter(this);
}

Screen::~Screen()
{
    qApp->removeEventFilter(this);
}

QSet<int> Screen::defaultPreviewKeys()
{
    QSet<int> keys{Qt::Key_Escape};
    for (int k = Qt::Key_F1; k <= Qt::Key_F12; ++k)
        keys.insert(k);
    return keys;
}

void Screen::setPreviewKeys(const QSet<int> &keys) { m_previewKeys = keys; }

void Screen::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!m_loaded) {
        // Set before the call, so that another show event arriving while firstShown() runs does
        // not start it again.
        m_loaded = true;
        firstShown();
    }
}

// Input is not lost here: it stays queued and is delivered once events are next processed in full.
void Screen::letRepaint() { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); }

int Screen::addFocusChain(const FocusChain &chain)
{
    m_chains.append(chain);
    return int(m_chains.size()) - 1;
}

void Screen::clearFocusChains() { m_chains.clear(); }

void Screen::addKeyRoute(QWidget *field, const QSet<int> &keys, QWidget *target, std::function<void()> before)
{
    // A route without a target swallows its keys: before() still runs, but the focus stays.
    m_routes.append({field, keys, target, target == nullptr, std::move(before)});
}

void Screen::clearKeyRoutes() { m_routes.clear(); }

void Screen::bindCommandKey(int key, QAbstractButton *button)
{
    if (key && button)
        m_commandKeys.append({key, button});
}

QAbstractButton *Screen::commandButton(int key) const
{
    for (const CommandKey &c : m_commandKeys) {
        // A key may be bound to several buttons; the first one that is shown and enabled gets it,
        // so buttons that take turns can share a key.
        if (c.key == key && c.button && c.button->isVisibleTo(this) && c.button->isEnabled())
            return c.button;
    }
    return nullptr;
}

void Screen::markLegendLabel(QWidget *label, QAbstractButton *button)
{
    label->setProperty("rumoLegendButton", QVariant::fromValue(static_cast<QObject *>(button)));
}

int Screen::legendKey(const QString &text)
{
    const QString t = text.trimmed().toUpper();
    if (t == QLatin1String("ESC"))
        return Qt::Key_Escape;
    if (t.startsWith(QLatin1Char('F'))) {
        bool ok = false;
        const int n = t.mid(1).toInt(&ok);
        // "F5" gives Key_F1 + 4, which is Key_F5. "F13" and "File" fall through to 0, which
        // bindCommandKey() ignores.
        if (ok && n >= 1 && n <= 12)
            return Qt::Key_F1 + n - 1;
    }
    return 0;
}

bool Screen::followRoute(QWidget *receiver, const QKeyEvent *ke)
{
    // The keypad flag is masked out so that Enter on the number pad counts as an unmodified key.
    if ((ke->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    // The focused widget may be a part of a field (a combo's line edit);
    // a popup of its own (an open list) keeps its keys.
    for (QWidget *w = receiver; w && w != this; w = w->parentWidget()) {
        // The innermost widget is tried first, and for one widget the routes in the order they
        // were added.
        for (const KeyRoute &r : std::as_const(m_routes)) {
            if (r.field != w || !r.keys.contains(ke->key()))
                continue;
            if (auto *list = qobject_cast<ListField *>(w);
                list && (ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter))
                list->takeFirstIfEmpty();
            // Copied out because before() may change the routes and leave r dangling; the QPointer
            // also notices a target deleted meanwhile.
            QPointer<QWidget> target = r.target;
            const bool swallow = r.swallow;
            if (r.before) {
                const std::function<void()> before = r.before; // it may change the routes
                before();
            }
            if (!swallow && target && target->isEnabled() && target->focusPolicy() != Qt::NoFocus)
                target->setFocus(Qt::TabFocusReason);
            // The key is used up even when the target could not take the focus.
            return true;
        }
        if (w->isWindow())
            break;
    }
    return false;
}

bool Screen::keyPreview(QKeyEvent *event)
{
    bool consumed = false;
    emit keyPreviewed(event, &consumed);
    return consumed;
}

// A widget belongs to this screen when its parent chain reaches the screen
// without passing through another window; popups are followed to their owner.
bool Screen::belongsHere(QObject *obj) const
{
    auto *w = qobject_cast<QWidget *>(obj);
    while (w) {
        if (w == this)
            return true;
        if (w->isWindow() && w->windowType() != Qt::Popup && w->windowType() != Qt::ToolTip)
            return false;
        w = w->parentWidget();
    }
    return false;
}

QWidget *Screen::chainMember(QWidget *focus, int *chainIndex) const
{
    // The focused widget may be a part of a field (a combo's line edit).
    for (QWidget *w = focus; w && w != this; w = w->parentWidget()) {
        for (int i = 0; i < m_chains.size(); ++i) {
            if (m_chains[i].fields.contains(w)) {
                *chainIndex = i;
                // Returns the field itself, not the focused part inside it, because
                // focusNextInChain() looks up its position in the chain.
                return w;
            }
        }
        if (w->isWindow())
            break;
    }
    return nullptr;
}

bool Screen::focusNextInChain(QWidget *from, bool forward)
{
    int ci = -1;
    QWidget *member = chainMember(from, &ci);
    if (!member)
        return false;
    const FocusChain &chain = m_chains[ci];
    const int n = int(chain.fields.size());
    int i = int(chain.fields.indexOf(member));
    // A wrapping chain of 4 tries 3 steps and so never comes back to its start; an open one stops
    // at either end through the bounds check below.
    for (int step = 1; step < n + (chain.wrap ? 0 : 1); ++step) {
        int j = forward ? i + step : i - step;
        // Adding n before the second % keeps the index from going negative: one step back from 0
        // in a chain of 4 gives -1, then 3.
        if (chain.wrap)
            j = ((j % n) + n) % n;
        if (j < 0 || j >= n)
            break;
        QWidget *target = chain.fields[j];
        if (target && target->isVisibleTo(this) && target->isEnabled()
            && target->focusPolicy() != Qt::NoFocus) {
            target->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    }
    return true; // the end of an open chain keeps the focus where it is
}

// Tells whether this is the same press moving up to the next parent. The address alone does not
// prove it, since a later event may be created at the same place, so the key's details are
// compared as well.
bool Screen::isTravelling(const QKeyEvent *ke, const QWidget *receiver) const
{
    const KeyInFlight &f = m_inFlight;
    return f.event == ke && f.next == receiver && f.key == ke->key() && f.modifiers == ke->modifiers()
        && f.text == ke->text() && f.timestamp == ke->timestamp() && f.scanCode == ke->nativeScanCode()
        && f.autoRepeat == ke->isAutoRepeat() && f.count == ke->count();
}

bool Screen::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    // A key's release ends its way, and the next key starts with its shortcut
    // check. Those of a window opened while the key is handled (a message
    // box shown from the preview runs its own event loop) end nothing.
    if ((type == QEvent::KeyRelease || type == QEvent::ShortcutOverride)
        && QThread::currentThread()->loopLevel() <= m_inFlight.loopLevel)
        m_inFlight = {};
    if (type != QEvent::KeyPress || !watched->isWidgetType() || !belongsHere(watched))
        return QWidget::eventFilter(watched, event);
    auto *receiver = static_cast<QWidget *>(watched);
    auto *ke = static_cast<QKeyEvent *>(event);
    const bool travelling = isTravelling(ke, receiver);
    // Recorded before any handling, because a handler may run an event loop of its own. A press in
    // a combo's line edit notes the combo as next, so its arrival there passes straight through. A
    // window has no next, as Qt stops there.
    m_inFlight = {event, receiver->isWindow() ? nullptr : receiver->parentWidget(), ke->key(), ke->modifiers(),
                  ke->text(), ke->timestamp(), ke->nativeScanCode(), ke->isAutoRepeat(), ke->count(),
                  QThread::currentThread()->loopLevel()};
    if (travelling)
        return QWidget::eventFilter(watched, event);
    if (m_previewKeys.contains(ke->key())) {
        // A preview handler may delete the screen; after that no member may be touched.
        QPointer<Screen> self(this);
        const bool consumed = keyPreview(ke);
        if (consumed || !self)
            return true;
        if ((ke->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            if (QAbstractButton *button = commandButton(ke->key())) {
                // Returns at once afterwards without using a member, as the click may have closed
                // the screen.
                button->click();
                return true;
            }
        }
    }
    // Routes come before chains, so a route set for a field overrides what its chain would do with
    // the same key.
    if (!m_routes.isEmpty()) {
        QPointer<Screen> self(this);
        if (followRoute(receiver, ke) || !self)
            return true;
    }
    if (!m_chains.isEmpty()) {
        int ci = -1;
        if (QWidget *member = chainMember(receiver, &ci)) {
            const FocusChain &chain = m_chains[ci];
            const bool noModifier = (ke->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
            if (chain.nextKeys.contains(ke->key()) && noModifier) {
                if (auto *list = qobject_cast<ListField *>(member);
                    list && (ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter))
                    list->takeFirstIfEmpty();
                // The member is known to exist, so this is true even at the end of an open chain
                // and the field never sees the key.
                return focusNextInChain(receiver, true);
            }
            if (chain.previousKeys.contains(ke->key()) && noModifier)
                return focusNextInChain(static_cast<QWidget *>(watched), false);
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace ui
