/*
 * Serves rows of database values to a table view. setRows() swaps the whole list, setValue() and
 * setFormat() change a part and tell the views, and data() turns a value into text or a check mark
 * by its column's settings.
 */
#include "lookup/screens/arraymodel.h"

namespace lookup {

ArrayModel::ArrayModel(QList<Column> columns, QObject *parent)
    : QAbstractTableModel(parent), m_columns(std::move(columns))
{
}

void ArrayModel::setRows(QList<Row> rows)
{
    // The reset makes attached views drop their current row, so callers set it again afterwards.
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

db::Value ArrayModel::value(int row, int column) const
{
    // The column is checked against the row's own length, as a row may be shorter than the column
    // list.
    if (row < 0 || row >= m_rows.size() || column < 0 || column >= m_rows[row].size())
        return {};
    return m_rows[row][column];
}

void ArrayModel::setValue(int row, int column, const db::Value &v)
{
    // Only existing cells can be changed; this never adds any.
    if (row < 0 || row >= m_rows.size() || column < 0 || column >= m_rows[row].size())
        return;
    m_rows[row][column] = v;
    emit dataChanged(index(row, column), index(row, column));
}

void ArrayModel::setFormat(int column, std::function<QString(const db::Value &)> format)
{
    if (column < 0 || column >= m_columns.size())
        return;
    m_columns[column].format = std::move(format);
    // An empty list has no last row to name in the signal.
    if (!m_rows.isEmpty())
        emit dataChanged(index(0, column), index(int(m_rows.size()) - 1, column));
}

// A valid parent is a cell, and cells have no children in a flat table.
int ArrayModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(m_rows.size()); }

int ArrayModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant ArrayModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    const Column &c = m_columns[index.column()];
    const db::Value v = value(index.row(), index.column());
    // A mark column answers only the check state, so its value never appears as text too.
    if (c.mark) {
        if (role == Qt::CheckStateRole)
            return v.toBool() ? Qt::Checked : Qt::Unchecked;
        return {};
    }
    switch (role) {
    case Qt::DisplayRole:
        // Null is caught here, so a format function never receives it.
        if (v.isNull())
            return QString();
        return c.format ? c.format(v) : v.toString();
    case Qt::TextAlignmentRole:
        return int(c.alignment);
    default:
        return {};
    }
}

QVariant ArrayModel::headerData(int section, Qt::Orientation o, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (o == Qt::Horizontal)
        return section >= 0 && section < m_columns.size() ? m_columns[section].caption : QString();
    return QVariant();
}

Qt::ItemFlags ArrayModel::flags(const QModelIndex &index) const
{
    // No editable flag, so the view cannot change cells.
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

} // namespace lookup
