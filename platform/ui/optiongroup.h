#pragma once

#include <QObject>
#include <QList>

class QAbstractButton;

namespace ui {

// Buttons addressed by index that share one click handler: an option group
// (exclusive radio buttons, where none chosen is a state of its own) or an
// array of command buttons.
class ButtonArray : public QObject {
    Q_OBJECT
public:
    explicit ButtonArray(QObject *parent = nullptr);

    // Appends; the button's index is its position.
    int add(QAbstractButton *button);
    QAbstractButton *button(int index) const;
    int count() const { return int(m_buttons.size()); }
    int indexOf(const QAbstractButton *button) const;

    // Exclusive groups: the checked index, -1 when none is checked.
    void setExclusive(bool on) { m_exclusive = on; }
    bool isExclusive() const { return m_exclusive; }
    int checkedIndex() const;
    void setCheckedIndex(int index); // -1 unchecks all

signals:
    void clicked(int index);
    void toggled(int index, bool checked);

private:
    QList<QAbstractButton *> m_buttons;
    bool m_exclusive = false;
};

// An option group: exclusive checkable buttons.
class OptionGroup : public ButtonArray {
    Q_OBJECT
public:
    explicit OptionGroup(QObject *parent = nullptr) : ButtonArray(parent) { setExclusive(true); }
};

} // namespace ui
