/*
 * Feeds a table view from a row source, holding the full list of rowids and a cache of value
 * pages. A cell read goes from data() to value(), which tries the pending edit first and then
 * rowValues(), where the pages are fetched. Edits gather for one row under field indexes until
 * writePending() sends them, while writeNow(), appendRow() and removeRowAt() go to the source at
 * once. Pages are keyed by row position, not by rowid, so a change to the row list must also drop
 * the pages it touches.
 */
#include "platform/ui/gridmodel.h"

#include <QBrush>

namespace ui {

namespace {
// rowValues() returns a reference, so its empty result has to be an object that outlives the call.
const QVector<QVariant> &emptyRow()
{
    static const QVector<QVariant> row;
    return row;
}
} // namespace

GridModel::GridModel(QObject *parent) : QAbstractTableModel(parent) {}
GridModel::~GridModel() = default;

void GridModel::setSource(std::unique_ptr<RowSource> source)
{
    m_source = std::move(source);
    // The field map is rebuilt before the reset, so that views reading again find the new source's
    // field numbers.
    columnsChanged();
    refresh();
}

void GridModel::setColumns(const QList<GridColumn> &columns)
{
    beginResetModel();
    m_columns = columns;
    endResetModel();
    columnsChanged();
}

// Maps each column position to a field index of the source, or -1 when the source lacks the field;
// such a column reads empty and can't be edited. After a field is changed through column(), this
// must be called again.
void GridModel::columnsChanged()
{
    m_fieldOfColumn.clear();
    const QStringList fields = m_source ? m_source->fieldNames() : QStringList();
    for (const GridColumn &c : m_columns)
        m_fieldOfColumn.append(int(fields.indexOf(c.field)));
    if (!m_columns.isEmpty())
        emit headerDataChanged(Qt::Horizontal, 0, int(m_columns.size()) - 1);
}

int GridModel::columnOf(const QString &field) const
{
    for (int i = 0; i < m_columns.size(); ++i)
        if (m_columns[i].field == field)
            return i;
    return -1;
}

int GridModel::fieldOf(int column) const
{
    return column >= 0 && column < m_fieldOfColumn.size() ? m_fieldOfColumn[column] : -1;
}

int GridModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rowids.size()) + (m_newRowLine ? 1 : 0);
}

void GridModel::setNewRowLine(bool on)
{
    if (on == m_newRowLine)
        return;
    const int n = int(m_rowids.size());
    if (on) {
        beginInsertRows({}, n, n);
        m_newRowLine = true;
        endInsertRows();
    } else {
        // An edit typed on the line goes with it, since its row number is about to disappear.
        if (m_pendingRow == n) {
            m_pending.clear();
            m_pendingRow = -1;
        }
        beginRemoveRows({}, n, n);
        m_newRowLine = false;
        endRemoveRows();
    }
}
int GridModel::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(m_columns.size()); }

// The returned reference points into the page cache, so use it before anything else reads or
// changes the cache.
const QVector<QVariant> &GridModel::rowValues(int row) const
{
    if (!m_source || row < 0 || row >= m_rowids.size())
        return emptyRow();
    // Row 300 falls in page 2, which starts at row 256, and is entry 44 there.
    const int page = row / PageSize;
    auto it = m_pages.find(page);
    if (it == m_pages.end()) {
        // Evict first: removing from the hash may move its entries.
        while (m_pageUse.size() >= MaxCachedPages)
            m_pages.remove(m_pageUse.takeFirst());
        const int first = page * PageSize;
        // The last page may be short: with 301 rows, page 2 asks for rows 256 to 300, 45 in all.
        const int last = std::min<int>(first + PageSize, int(m_rowids.size()));
        it = m_pages.insert(page, m_source->fetch(m_rowids.mid(first, last - first)));
        m_pageUse.append(page);
    } else if (m_pageUse.last() != page) {
        // The page just used moves to the end, which leaves the least recently used one in front
        // for eviction. m_pages and m_pageUse must list the same pages.
        m_pageUse.removeOne(page);
        m_pageUse.append(page);
    }
    const QVector<QVector<QVariant>> &rows = it.value();
    const int at = row - page * PageSize;
    // If the source returned fewer rows than asked, the rest read as empty.
    return at < rows.size() ? rows[at] : emptyRow();
}

QVariant GridModel::value(int row, int column) const
{
    const int f = fieldOf(column);
    if (f < 0)
        return {};
    if (row == m_pendingRow) {
        auto it = m_pending.find(f);
        if (it != m_pending.end())
            return it.value();
    }
    const QVector<QVariant> &values = rowValues(row);
    return f < values.size() ? values[f] : QVariant();
}

// Looks the field up in the source rather than among the columns, so fields without a column can
// be read too.
QVariant GridModel::fieldValue(int row, const QString &field) const
{
    if (!m_source)
        return {};
    const int f = m_source->fieldIndex(field);
    if (f < 0)
        return {};
    if (row == m_pendingRow && m_pending.contains(f))
        return m_pending.value(f);
    const QVector<QVariant> &values = rowValues(row);
    return f < values.size() ? values[f] : QVariant();
}

QString GridModel::displayText(int row, int column) const
{
    if (column < 0 || column >= m_columns.size())
        return {};
    return gridDisplayText(m_columns[column], value(row, column));
}

qint64 GridModel::rowid(int row) const { return row >= 0 && row < m_rowids.size() ? m_rowids[row] : -1; }

QVariant GridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.column() >= m_columns.size())
        return {};
    const GridColumn &col = m_columns[index.column()];
    switch (role) {
    case Qt::DisplayRole:
        return displayText(index.row(), index.column());
    case Qt::EditRole:
        return value(index.row(), index.column());
    case Qt::CheckStateRole:
        // Other columns return an invalid value here, which keeps the view from drawing a check
        // box in them.
        if (col.kind == GridColumn::Kind::Check)
            return gridTruth(value(index.row(), index.column())) ? Qt::Checked : Qt::Unchecked;
        return {};
    case Qt::TextAlignmentRole:
        return int(col.effectiveAlignment());
    default:
        return {};
    }
}

QVariant GridModel::headerData(int section, Qt::Orientation o, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (o == Qt::Horizontal)
        return section >= 0 && section < m_columns.size() ? QVariant(m_columns[section].caption) : QVariant();
    if (isNewRowLine(section))
        return QStringLiteral("*");
    return {};
}

Qt::ItemFlags GridModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    const GridColumn &col = m_columns[index.column()];
    // Check cells are left out so that no editor opens on them, and a column without a field has
    // nowhere to write to.
    if (!col.locked && col.kind != GridColumn::Kind::Check && fieldOf(index.column()) >= 0)
        f |= Qt::ItemIsEditable;
    return f;
}

void GridModel::setPending(int row, int column, const QVariant &value)
{
    const int f = fieldOf(column);
    if (f >= 0)
        setPendingField(row, f, value);
}

void GridModel::setPendingField(int row, int field, const QVariant &value)
{
    if (row < 0 || (row >= m_rowids.size() && !isNewRowLine(row)) || field < 0)
        return;
    // There is one pending row at a time. Typing in another row drops the earlier edit unwritten,
    // so callers write or discard it first.
    if (row != m_pendingRow) {
        m_pending.clear();
        m_pendingRow = row;
    }
    m_pending.insert(field, value);
    // The whole row is announced, because the field index may belong to another column than the
    // first, to several or to none.
    emit dataChanged(index(row, 0), index(row, int(m_columns.size()) - 1));
}

void GridModel::discardPending()
{
    const int row = m_pendingRow;
    m_pending.clear();
    m_pendingRow = -1;
    if (row >= 0 && row < rowCount())
        emit dataChanged(index(row, 0), index(row, int(m_columns.size()) - 1));
}

bool GridModel::writePending()
{
    if (!isDirty()) {
        m_pendingRow = -1;
        m_pending.clear();
        return true;
    }
    const int row = m_pendingRow;
    if (isNewRowLine(row)) {
        const auto id = m_source->append(m_pending);
        // A refusal returns before anything has changed, so the typed values remain pending.
        if (!id)
            return false;
        // The row takes the new line's place; the new line moves down.
        beginInsertRows({}, row, row);
        m_rowids.append(*id);
        // The cached last page lacks the new row. With 300 rows, page 2 holds 44 entries and row
        // 300 would be entry 44, past its end; dropping the page has it fetched again.
        m_pages.remove(row / PageSize);
        m_pageUse.removeOne(row / PageSize);
        m_pending.clear();
        m_pendingRow = -1;
        endInsertRows();
        return true;
    }
    if (!m_source->update(m_rowids[row], m_pending))
        return false;
    // The cached page keeps what was written, so no re-read is needed.
    const int page = row / PageSize;
    auto it = m_pages.find(page);
    // A page evicted meanwhile needs no patch, as the next read fetches it with the written
    // values.
    if (it != m_pages.end()) {
        QVector<QVariant> &values = it.value()[row - page * PageSize];
        for (auto p = m_pending.begin(); p != m_pending.end(); ++p)
            if (p.key() < values.size())
                values[p.key()] = p.value();
    }
    m_pending.clear();
    m_pendingRow = -1;
    emit dataChanged(index(row, 0), index(row, int(m_columns.size()) - 1));
    return true;
}

bool GridModel::writeNow(int row, int column, const QVariant &value)
{
    const int f = fieldOf(column);
    // Without a source columnsChanged() maps every column to -1, so passing this test also means
    // there is a source.
    if (f < 0 || row < 0 || row >= m_rowids.size())
        return false;
    if (!m_source->update(m_rowids[row], {{f, value}}))
        return false;
    // The page is dropped rather than patched, so the next read shows the value as the source
    // returns it.
    m_pages.remove(row / PageSize);
    m_pageUse.removeOne(row / PageSize);
    emit dataChanged(index(row, column), index(row, column));
    return true;
}

// Drops a pending edit without writing it. The new-row line stays on if it was on, but row numbers
// from before the call may now mean other rows.
void GridModel::refresh()
{
    beginResetModel();
    m_pages.clear();
    m_pageUse.clear();
    m_pending.clear();
    m_pendingRow = -1;
    m_rowids = m_source ? m_source->rowids() : QVector<qint64>();
    endResetModel();
}

std::optional<int> GridModel::appendRow(const QHash<int, QVariant> &fieldValues)
{
    if (!m_source)
        return std::nullopt;
    auto id = m_source->append(fieldValues);
    if (!id)
        return std::nullopt;
    // The old row count is the new row's number: with 300 rows it becomes row 300, and the new-row
    // line, if on, moves to 301.
    const int row = int(m_rowids.size());
    beginInsertRows({}, row, row);
    m_rowids.append(*id);
    m_pages.remove(row / PageSize);
    m_pageUse.removeOne(row / PageSize);
    if (m_pendingRow == row)
        ++m_pendingRow; // a row being typed on the new line stays there
    endInsertRows();
    return row;
}

bool GridModel::removeRowAt(int row)
{
    if (!m_source || row < 0 || row >= m_rowids.size())
        return false;
    // The source goes first, so a refusal leaves the model as it was.
    if (!m_source->remove(m_rowids[row]))
        return false;
    if (row == m_pendingRow) {
        m_pending.clear();
        m_pendingRow = -1;
    } else if (m_pendingRow > row) {
        // The edit follows its row: pending on row 10, it moves to 9 when row 4 is removed.
        --m_pendingRow;
    }
    beginRemoveRows({}, row, row);
    m_rowids.removeAt(row);
    // Pages after the removed row have shifted.
    for (auto it = m_pages.begin(); it != m_pages.end();) {
        // Removing row 300 keeps pages 0 and 1 and drops page 2 and those after it, whose rows
        // have all moved up or lost an entry.
        if (it.key() >= row / PageSize) {
            m_pageUse.removeOne(it.key());
            it = m_pages.erase(it);
        } else {
            ++it;
        }
    }
    endRemoveRows();
    return true;
}

} // namespace ui
