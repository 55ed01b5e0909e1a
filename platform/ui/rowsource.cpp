/*
 * Keeps rows in a vector sorted by rowid and serves reads and changes from it. Rowids come from a
 * counter that neither remove() nor clear() sets back, so an old rowid never comes to mean another
 * row.
 */
#include "platform/ui/rowsource.h"

#include <algorithm>

namespace ui {

MemoryRowSource::MemoryRowSource(QStringList fields, QVector<QVariant> defaults)
    : m_fields(std::move(fields)), m_defaults(std::move(defaults))
{
    // Missing defaults become null and surplus ones are dropped. Each new row starts as a copy, so
    // it has one value per field and a check against m_fields.size() is enough to index it.
    m_defaults.resize(m_fields.size());
}

QVector<qint64> MemoryRowSource::rowids()
{
    QVector<qint64> ids;
    ids.reserve(m_rows.size());
    for (const Row &r : m_rows)
        ids.append(r.rowid);
    return ids;
}

int MemoryRowSource::positionOf(qint64 rowid) const
{
    // Rowids only grow, so the rows stay sorted by rowid.
    auto it = std::lower_bound(m_rows.begin(), m_rows.end(), rowid,
                               [](const Row &r, qint64 id) { return r.rowid < id; });
    // With rowids 1, 2 and 4, a search for 3 stops at 4, which differs, and gives -1.
    return it != m_rows.end() && it->rowid == rowid ? int(it - m_rows.begin()) : -1;
}

QVector<QVector<QVariant>> MemoryRowSource::fetch(const QVector<qint64> &ids)
{
    ++m_fetchCalls;
    m_fetchedRows += int(ids.size());
    QVector<QVector<QVariant>> out;
    out.reserve(ids.size());
    for (qint64 id : ids) {
        const int p = positionOf(id);
        // The empty vector keeps out[i] matched to ids[i].
        out.append(p >= 0 ? m_rows[p].values : QVector<QVariant>());
    }
    return out;
}

bool MemoryRowSource::update(qint64 rowid, const QHash<int, QVariant> &values)
{
    const int p = positionOf(rowid);
    if (p < 0)
        return false;
    for (auto it = values.begin(); it != values.end(); ++it) {
        if (it.key() < 0 || it.key() >= m_fields.size())
            return false;
        m_rows[p].values[it.key()] = it.value();
    }
    return true;
}

bool MemoryRowSource::remove(qint64 rowid)
{
    const int p = positionOf(rowid);
    if (p < 0)
        return false;
    m_rows.removeAt(p);
    return true;
}

std::optional<qint64> MemoryRowSource::append(const QHash<int, QVariant> &values)
{
    // The rowid is used up even if a bad field index refuses the row; the sort order needs growing
    // rowids, not unbroken ones.
    Row r{m_nextRowid++, m_defaults};
    for (auto it = values.begin(); it != values.end(); ++it) {
        if (it.key() < 0 || it.key() >= m_fields.size())
            return std::nullopt;
        r.values[it.key()] = it.value();
    }
    m_rows.append(r);
    return r.rowid;
}

qint64 MemoryRowSource::appendRow(const QVector<QVariant> &values)
{
    QHash<int, QVariant> h;
    for (int i = 0; i < values.size() && i < m_fields.size(); ++i)
        h.insert(i, values[i]);
    // Always holds a value, since the loop inserts only valid field indexes.
    return *append(h);
}

void MemoryRowSource::clear() { m_rows.clear(); }

QVariant MemoryRowSource::value(int position, const QString &field) const
{
    const int f = int(m_fields.indexOf(field));
    if (position < 0 || position >= m_rows.size() || f < 0)
        return {};
    return m_rows[position].values[f];
}

} // namespace ui
