#pragma once

#include <QList>
#include <QPointer>
#include <QSet>
#include <QWidget>

#include <functional>

class QAbstractButton;
class QKeyEvent;

namespace ui {

// A working screen: a top-level modeless window that sees its keys before
// the focused field does (grid editors and drop-down popups included).
//
// Order for a key pressed anywhere in this window:
//   1. keyPreview(), for the keys in previewKeys() (F1–F12 and Esc unless
//      changed); returning true consumes the key;
//   2. the focus chains: when the focused field belongs to a chain and the
//      key is one of its moving keys, the focus moves and the key is consumed;
//   3. the focused widget.
// Windows of their own (modal dialogs, message boxes) opened over the screen
// keep their keys; popups (combo lists, calendars) count as part of it.
class Screen : public QWidget {
    Q_OBJECT
public:
    explicit Screen(QWidget *parent = nullptr);
    ~Screen() override;

    void setPreviewKeys(const QSet<int> &keys);
    QSet<int> previewKeys() const { return m_previewKeys; }
    static QSet<int> defaultPreviewKeys();

    // A focus chain: nextKeys move to the next field of the list that can
    // take the focus, previousKeys to the previous one. Fields not in any
    // chain keep their keys.
    struct FocusChain {
        QList<QWidget *> fields;
        QSet<int> nextKeys{Qt::Key_Return, Qt::Key_Enter};
        QSet<int> previousKeys;
        bool wrap = false;
    };
    int addFocusChain(const FocusChain &chain);
    void clearFocusChains();

    // A key route of one field: the keys (without modifiers) move the focus
    // to target; a null target swallows them and the focus stays. before
    // runs first (say, to show the tab page of the target). Routes come
    // before the focus chains, so a field's own table of keys can send each
    // key where it says. Enter on a ListField that takes its first entry
    // fills it before the move, as in a chain.
    void addKeyRoute(QWidget *field, const QSet<int> &keys, QWidget *target, std::function<void()> before = {});
    void clearKeyRoutes();
    // The key of a command button, as the legend over the button names it:
    // the key clicks the button while the button is visible and enabled
    // (after keyPreview(), which may take the key first). A key may stand
    // for buttons of several panels; the one in view is clicked.
    void bindCommandKey(int key, QAbstractButton *button);
    struct CommandKey {
        int key = 0;
        QPointer<QAbstractButton> button;
    };
    QList<CommandKey> commandKeys() const { return m_commandKeys; }
    // The visible, enabled button bound to key, or null.
    QAbstractButton *commandButton(int key) const;
    // The key a legend names ("F1" … "F12", "ESC"), 0 for any other text.
    static int legendKey(const QString &text);
    // Marks a label of a key legend, so that checks find every key a legend
    // shows and the button it stands over.
    static void markLegendLabel(QWidget *label, QAbstractButton *button);

    // Moves along the chain that holds from; false when it holds none.
    bool focusNextInChain(QWidget *from, bool forward = true);

signals:
    // Emitted by the default keyPreview(); set *consumed to take the key.
    void keyPreviewed(QKeyEvent *event, bool *consumed);

protected:
    // Return true to consume the key. The default emits keyPreviewed() and
    // consumes nothing.
    virtual bool keyPreview(QKeyEvent *event);
    bool eventFilter(QObject *watched, QEvent *event) override;

    // The screen's load, run once when it is first shown; loaded() is true
    // from its start on, so that activations during it can tell.
    virtual void firstShown() {}
    bool loaded() const { return m_loaded; }
    void showEvent(QShowEvent *event) override;
    // Paints what is pending, without taking clicks or keys meant for a
    // screen that is half filled.
    static void letRepaint();

private:
    bool belongsHere(QObject *obj) const;
    QWidget *chainMember(QWidget *focus, int *chainIndex) const;
    bool followRoute(QWidget *receiver, const QKeyEvent *event);
    bool isTravelling(const QKeyEvent *event, const QWidget *receiver) const;
    QSet<int> m_previewKeys;
    bool m_loaded = false;
    // A key that no widget accepts travels up the parents, one parent at a
    // time, as the same event; it is previewed at its first receiver only.
    // Events are often built at the same address one after another, so the
    // address alone does not tell the same key: its content and the next
    // step of its way must match too.
    struct KeyInFlight {
        const QEvent *event = nullptr;
        QPointer<QWidget> next; // the parent it reaches next
        int key = 0;
        Qt::KeyboardModifiers modifiers;
        QString text;
        quint64 timestamp = 0;
        quint32 scanCode = 0;
        bool autoRepeat = false;
        int count = 0;
        int loopLevel = -1; // of the event loop that delivered it
    };
    KeyInFlight m_inFlight;
    QList<FocusChain> m_chains;
    QList<CommandKey> m_commandKeys;
    struct KeyRoute {
        QPointer<QWidget> field;
        QSet<int> keys;
        QPointer<QWidget> target;
        bool swallow = false;
        std::function<void()> before;
    };
    QList<KeyRoute> m_routes;
};

} // namespace ui
