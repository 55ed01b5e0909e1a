/*
 * Keeps recent screen names by shifting a fixed array, newest first.
 */
#include "core/formstack.h"

namespace core {

void FormStackState::push(const QString &screenName)
{
    // Runs from the end so that no name is overwritten before it has moved.
    for (int i = 4; i > 0; --i)
        m_entries[i] = m_entries[i - 1];
    m_entries[0] = screenName;
}

bool FormStackState::pop()
{
    const QString top = m_entries[0];
    for (int i = 0; i < 4; ++i)
        m_entries[i] = m_entries[i + 1];
    m_entries[4].clear();
    return !top.isEmpty();
}

} // namespace core
