#pragma once

#include <QString>
#include <array>

namespace core {

// The screen history: five screen names, entry 0 the most recent. It only
// tells whether there is something to go back to.
class FormStackState
{
public:
    // Records a screen; the oldest entry falls out.
    void push(const QString &screenName);
    // Takes the last entry off; false when the history was empty.
    bool pop();
    const std::array<QString, 5> &entries() const { return m_entries; }
    bool isEmpty() const { return m_entries[0].isEmpty(); }

private:
    std::array<QString, 5> m_entries;
};

} // namespace core
