/*
 * Runs an editable combo box whose typing can be shut off while its text stays visible. The mode
 * is kept in several places that must agree: applyMode() sets up the line edit, keyPressEvent()
 * sorts the keys, and inputMethodEvent() and eventFilter() stop text that comes by other routes.
 * The key hooks run before the mode's rules and can end the handling of a key.
 */
#include "platform/ui/listfield.h"

#include "platform/ui/textfield.h"

#include <QCompleter>
#include <QEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>

namespace ui {

ListField::ListField(QWidget *parent) : QComboBox(parent)
{
    // This comes first, since a combo box has a line edit and a completer only while it is
    // editable.
    setEditable(true);
    // By default Enter would add the typed text to the list as a new item.
    setInsertPolicy(QComboBox::NoInsert);
    // Completion from the list, inline, case as typed.
    if (QCompleter *c = completer()) {
        c->setCompletionMode(QCompleter::InlineCompletion);
        c->setCaseSensitivity(Qt::CaseSensitive);
    }
    lineEdit()->installEventFilter(this);
    dropControlsOnEdit(lineEdit());
    applyMode();
}

void ListField::setMode(Mode mode)
{
    m_mode = mode;
    applyMode();
}

void ListField::applyMode()
{
    QLineEdit *edit = lineEdit();
    // Read-only keeps input-method text, paste and drops out of the text,
    // whatever route they take; the text is still shown and selectable.
    edit->setReadOnly(restricted());
    edit->setAcceptDrops(!restricted());
    edit->setContextMenuPolicy(restricted() ? Qt::NoContextMenu : Qt::DefaultContextMenu);
    setAcceptDrops(!restricted());
}

bool ListField::takeFirstIfEmpty()
{
    if (!m_enterTakesFirst || !currentText().isEmpty() || count() == 0)
        return false;
    setCurrentIndex(0);
    setEditText(itemText(0));
    return true;
}

// Selects the item only on an exact match, case included: with "A" and "B" in the list, "b" is
// shown with index -1. The text is set last because setCurrentIndex() rewrites the line edit.
void ListField::setText(const QString &text)
{
    const int i = findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (i >= 0 && !text.isEmpty())
        setCurrentIndex(i);
    else
        setCurrentIndex(-1);
    setEditText(text);
}

void ListField::clearAll()
{
    clear();
    setEditText(QString());
}

void ListField::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    // The key record lives on the stack, so a hook must act on it during the signal and not keep
    // the pointer.
    FieldKey k{event};
    emit keyDown(&k);
    const QString t = event->text();
    // Enter, Backspace and Esc are named by key because their text is a control character, which
    // isPrint() rejects.
    const bool character = (!t.isEmpty() && t.at(0).isPrint()
                            && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        || key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Backspace || key == Qt::Key_Escape;
    if (!k.consumed && character)
        emit keyPress(&k);
    if (k.consumed) {
        event->accept();
        return;
    }
    // Done ahead of the mode check, since in the restricted modes Enter returns before reaching
    // the combo box.
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        takeFirstIfEmpty();
    if (restricted()) {
        const bool choosing = key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_PageUp
            || key == Qt::Key_PageDown || key == Qt::Key_Home || key == Qt::Key_End || key == Qt::Key_F4
            || (key == Qt::Key_Down && (event->modifiers() & Qt::AltModifier));
        const bool moving = key == Qt::Key_Tab || key == Qt::Key_Backtab || key == Qt::Key_Left
            || key == Qt::Key_Right || key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape
            || (key >= Qt::Key_F1 && key <= Qt::Key_F35);
        // Delete is settled before the general filter: it empties the text in NoTyping, and in
        // PickOnly it is swallowed without effect.
        if (key == Qt::Key_Delete) {
            if (m_mode == Mode::NoTyping) {
                setCurrentIndex(-1);
                setEditText(QString());
            }
            event->accept();
            return;
        }
        // Keys are let through by list, so one not named above is swallowed in the restricted
        // modes.
        if (!choosing && !moving) {
            event->accept(); // characters, Backspace, Ctrl+V, Shift+Insert …
            return;
        }
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape) {
            event->ignore(); // leave them to the screen
            return;
        }
    }
    QComboBox::keyPressEvent(event);
}

void ListField::inputMethodEvent(QInputMethodEvent *event)
{
    if (restricted()) {
        event->accept();
        return;
    }
    QComboBox::inputMethodEvent(event);
}

bool ListField::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == lineEdit() && restricted()) {
        switch (event->type()) {
        case QEvent::InputMethod:
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::Drop:
            event->ignore();
            // Returning true keeps the event from the line edit, and the ignored drag events tell
            // the drag's source that nothing is taken here.
            return true;
        case QEvent::MouseButtonRelease:
            // X11's middle-button paste of the selection.
            if (static_cast<QMouseEvent *>(event)->button() == Qt::MiddleButton)
                return true;
            break;
        default:
            break;
        }
    }
    return QComboBox::eventFilter(watched, event);
}

} // namespace ui
