/*
 * Walks rows held in a list or pulled one at a time from a callback; both give invalid values past
 * the end.
 */
#include "platform/report/rowsource.h"

namespace report {

RowSource::~RowSource() = default;

void RowList::moveNext()
{
    if (m_index < m_rows.size())
        ++m_index;
}

QVariant RowList::value(const QString &field) const
{
    if (atEnd())
        return QVariant();
    return m_rows.at(m_index).value(field);
}

FetchedRows::FetchedRows(Fetch fetch, Restart restart)
    : m_fetch(std::move(fetch)), m_restart(std::move(restart))
{
}

void FetchedRows::rewind()
{
    if (m_restart)
        m_restart();
    // Fetches the first row at once, so that atEnd() can answer before any moveNext().
    fetchNext();
}

void FetchedRows::moveNext()
{
    // Once fetch has returned false it is not called again until rewind().
    if (!m_atEnd)
        fetchNext();
}

void FetchedRows::fetchNext()
{
    m_row.clear();
    m_atEnd = !(m_fetch && m_fetch(m_row));
    if (m_atEnd)
        m_row.clear();
}

QVariant FetchedRows::value(const QString &field) const
{
    return m_atEnd ? QVariant() : m_row.value(field);
}

} // namespace report
