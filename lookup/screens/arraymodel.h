#pragma once

#include "lookup/search.h"
#include "platform/db/value.h"

#include <QAbstractTableModel>
#include <QList>
#include <functional>

namespace lookup {

// The in-memory list behind a lookup grid: rows of values replaced whole
// after each search. A read of a row or cell that is not there is Null.
class ArrayModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    struct Column
    {
        Column(QString c = {}, std::function<QString(const db::Value &)> f = {},
               Qt::Alignment a = Qt::AlignLeft | Qt::AlignVCenter, bool m = false)
            : caption(std::move(c)), format(std::move(f)), alignment(a), mark(m) {}
        QString caption;
        // Display text of a value; the default shows the value's text.
        std::function<QString(const db::Value &)> format;
        Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
        bool mark = false;  // a yes/no column drawn as a check mark
    };

    explicit ArrayModel(QList<Column> columns, QObject *parent = nullptr);

    void setRows(QList<Row> rows);
    const QList<Row> &rows() const { return m_rows; }
    db::Value value(int row, int column) const;
    void setValue(int row, int column, const db::Value &v);
    void setFormat(int column, std::function<QString(const db::Value &)> format);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    QList<Column> m_columns;
    QList<Row> m_rows;
};

} // namespace lookup
