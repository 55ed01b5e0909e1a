/*
 * Turns the signals of several buttons into signals that carry the button's index. In an exclusive
 * group a click first settles the checks and then emits clicked(), so a handler already finds the
 * new choice in checkedIndex().
 */
#include "platform/ui/optiongroup.h"

#include <QAbstractButton>

namespace ui {

ButtonArray::ButtonArray(QObject *parent) : QObject(parent) {}

int ButtonArray::add(QAbstractButton *button)
{
    const int index = int(m_buttons.size());
    m_buttons.append(button);
    // Qt's auto-exclusive radio buttons refuse to be all unchecked; the
    // group keeps exclusivity itself.
    button->setAutoExclusive(false);
    connect(button, &QAbstractButton::clicked, this, [this, button] {
        const int i = indexOf(button);
        // A click on the checked button has just unchecked it, as auto-exclusivity is off; this
        // checks it again.
        if (m_exclusive && button->isCheckable())
            setCheckedIndex(i);
        emit clicked(i);
    });
    connect(button, &QAbstractButton::toggled, this, [this, button](bool on) {
        emit toggled(indexOf(button), on);
    });
    return index;
}

QAbstractButton *ButtonArray::button(int index) const
{
    return index >= 0 && index < m_buttons.size() ? m_buttons[index] : nullptr;
}

int ButtonArray::indexOf(const QAbstractButton *button) const
{
    return int(m_buttons.indexOf(const_cast<QAbstractButton *>(button)));
}

int ButtonArray::checkedIndex() const
{
    for (int i = 0; i < m_buttons.size(); ++i)
        if (m_buttons[i]->isChecked())
            return i;
    return -1;
}

void ButtonArray::setCheckedIndex(int index)
{
    // Runs in index order: moving the check from 2 to 0 emits toggled(0, true) before toggled(2,
    // false).
    for (int i = 0; i < m_buttons.size(); ++i) {
        QAbstractButton *b = m_buttons[i];
        const bool want = i == index;
        if (b->isChecked() != want) {
            b->setChecked(want);
        }
    }
}

} // namespace ui
