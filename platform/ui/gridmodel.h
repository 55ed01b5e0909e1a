#pragma once

#include "platform/ui/gridcolumn.h"
#include "platform/ui/rowsource.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QList>
#include <memory>

namespace ui {

// The table model behind a grid: the columns over a row source, read
// lazily in pages of rows by rowid, with one pending (edited, not yet
// written) row. Only the rowids are read whole; values come a page at a time
// as the view asks for them, and a bounded number of pages stays cached.
class GridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int PageSize = 128;
    static constexpr int MaxCachedPages = 64;

    explicit GridModel(QObject *parent = nullptr);
    ~GridModel() override;

    void setSource(std::unique_ptr<RowSource> source);
    RowSource *source() const { return m_source.get(); }
    void setColumns(const QList<GridColumn> &columns);
    const QList<GridColumn> &columns() const { return m_columns; }
    GridColumn &column(int c) { return m_columns[c]; }
    int columnOf(const QString &field) const;

    // The rows of the table; the view's rowCount() adds the new-row line.
    int dataRowCount() const { return int(m_rowids.size()); }
    // An empty line after the last row, where a new row is typed. Written,
    // its pending edit becomes a row of the table.
    void setNewRowLine(bool on);
    bool hasNewRowLine() const { return m_newRowLine; }
    bool isNewRowLine(int row) const { return m_newRowLine && row == int(m_rowids.size()); }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    // The value of a cell, the pending edit included.
    QVariant value(int row, int column) const;
    QVariant fieldValue(int row, const QString &field) const;
    QString displayText(int row, int column) const;
    qint64 rowid(int row) const;

    // The pending row: edits not yet written to the source.
    int pendingRow() const { return m_pendingRow; }
    bool isDirty() const { return m_pendingRow >= 0 && !m_pending.isEmpty(); }
    void setPending(int row, int column, const QVariant &value);
    void setPendingField(int row, int field, const QVariant &value);
    void discardPending();
    // Writes the pending row (on the new-row line: adds it to the table);
    // false when the source refused it (the edit stays pending).
    bool writePending();
    // Writes one field of a row that is not pending straight to the source.
    bool writeNow(int row, int column, const QVariant &value);

    void refresh();
    std::optional<int> appendRow(const QHash<int, QVariant> &fieldValues);
    bool removeRowAt(int row);
    void columnsChanged();

private:
    const QVector<QVariant> &rowValues(int row) const;
    int fieldOf(int column) const;
    std::unique_ptr<RowSource> m_source;
    QList<GridColumn> m_columns;
    QVector<int> m_fieldOfColumn;
    QVector<qint64> m_rowids;
    // page number → values of its rows; order of use for eviction
    mutable QHash<int, QVector<QVector<QVariant>>> m_pages;
    mutable QList<int> m_pageUse;
    int m_pendingRow = -1;
    QHash<int, QVariant> m_pending; // field index → value
    bool m_newRowLine = false;
};

} // namespace ui
