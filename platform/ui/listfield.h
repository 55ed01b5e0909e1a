#pragma once

#include <QComboBox>

class QKeyEvent;

namespace ui {

// A key seen by a field's key hooks; set consumed to swallow it.
struct FieldKey {
    QKeyEvent *event;
    bool consumed = false;
};

// A list field: a combo box whose shown text may be any text, an item of its
// list or not. Three typing modes:
//   Free       typing allowed, completed from the list;
//   NoTyping   no character reaches the text (Backspace included), nor does
//              input-method text, paste or a drop; Delete empties the text;
//   PickOnly   as NoTyping, and Delete does nothing; the entry is chosen
//              from the list (mouse, Up/Down, the popup).
class ListField : public QComboBox {
    Q_OBJECT
public:
    enum class Mode { Free, NoTyping, PickOnly };

    explicit ListField(QWidget *parent = nullptr);

    void setMode(Mode mode);
    Mode mode() const { return m_mode; }

    // Enter in an empty field puts in the first entry of the list.
    void setEnterTakesFirst(bool on) { m_enterTakesFirst = on; }
    bool enterTakesFirst() const { return m_enterTakesFirst; }
    // What Enter does first; the screen's focus chain calls it before moving on.
    bool takeFirstIfEmpty();

    // The shown text, which need not be an item.
    QString text() const { return currentText(); }
    void setText(const QString &text);

    // Empties the list and the shown text.
    void clearAll();

signals:
    // The field's own key hooks, run when a key reaches the field (after the
    // screen's preview and focus moves) and before its mode: keyDown for
    // every key, keyPress then for the keys that give a character (typed
    // ones, Enter, Backspace, Esc). A consumed key does nothing more.
    void keyDown(ui::FieldKey *key);
    void keyPress(ui::FieldKey *key);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool restricted() const { return m_mode != Mode::Free; }
    void applyMode();
    Mode m_mode = Mode::Free;
    bool m_enterTakesFirst = false;
};

} // namespace ui
