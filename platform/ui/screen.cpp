#include "platform/ui/screen.h"

#include "platform/ui/listfield.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>

namespace ui {

Screen::Screen(QWidget *parent) : QWidget(parent, Qt::Window), m_previewKeys(defaultPreviewKeys())
{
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

int Screen::addFocusChain(const FocusChain &chain)
{
    m_chains.append(chain);
    return int(m_chains.size()) - 1;
}

void Screen::clearFocusChains() { m_chains.clear(); }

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
    for (int step = 1; step < n + (chain.wrap ? 0 : 1); ++step) {
        int j = forward ? i + step : i - step;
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

bool Screen::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType() || !belongsHere(watched))
        return QWidget::eventFilter(watched, event);
    auto *receiver = static_cast<QWidget *>(watched);
    if (event == m_lastEvent && m_lastReceiver && receiver != m_lastReceiver
        && receiver->isAncestorOf(m_lastReceiver))
        return QWidget::eventFilter(watched, event);
    m_lastEvent = event;
    m_lastReceiver = receiver;
    auto *ke = static_cast<QKeyEvent *>(event);
    if (m_previewKeys.contains(ke->key())) {
        QPointer<Screen> self(this);
        const bool consumed = keyPreview(ke);
        if (consumed || !self)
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
                return focusNextInChain(receiver, true);
            }
            if (chain.previousKeys.contains(ke->key()) && noModifier)
                return focusNextInChain(static_cast<QWidget *>(watched), false);
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace ui
