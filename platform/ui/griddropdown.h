#pragma once

#include "platform/ui/gridcolumn.h"
#include "platform/ui/rowsource.h"

#include <QObject>
#include <memory>

namespace ui {

class GridModel;

// A drop-down list attached to grid columns, bound to a table of its own.
// Its first column is the value a pick puts into the cell; the others are
// shown beside it and handed over with the pick.
class GridDropDown : public QObject {
    Q_OBJECT
public:
    GridDropDown(std::unique_ptr<RowSource> source, const QList<GridColumn> &columns, QObject *parent = nullptr);
    ~GridDropDown() override;

    GridModel *model() const { return m_model; }
    // Reads the table again.
    void refresh();
    int count() const;
    // The values of row i, by field name.
    QHash<QString, QVariant> row(int i) const;
    QString text(int i) const; // first column, as shown

    void setHeaderVisible(bool on) { m_header = on; }
    bool isHeaderVisible() const { return m_header; }

private:
    GridModel *m_model;
    bool m_header = true;
};

} // namespace ui
