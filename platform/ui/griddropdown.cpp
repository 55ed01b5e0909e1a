/*
 * Keeps the rows of a drop-down list in a GridModel of its own, which cell editors show directly
 * and the grid can read by row number.
 */
#include "platform/ui/griddropdown.h"

#include "platform/ui/gridmodel.h"

namespace ui {

GridDropDown::GridDropDown(std::unique_ptr<RowSource> source, const QList<GridColumn> &columns, QObject *parent)
    : QObject(parent), m_model(new GridModel(this))
{
    QList<GridColumn> cols = columns;
    // List rows are for picking, so every column is locked whatever the caller set.
    for (GridColumn &c : cols)
        c.locked = true;
    m_model->setColumns(cols);
    m_model->setSource(std::move(source));
    m_header = cols.size() > 1;
}

GridDropDown::~GridDropDown() = default;

void GridDropDown::refresh() { m_model->refresh(); }

int GridDropDown::count() const { return m_model->rowCount(); }

// Returns all fields of the source, not just the shown columns, so a pick can also supply
// undisplayed values. Without a source the result is empty.
QHash<QString, QVariant> GridDropDown::row(int i) const
{
    QHash<QString, QVariant> out;
    if (RowSource *s = m_model->source()) {
        for (const QString &f : s->fieldNames())
            out.insert(f, m_model->fieldValue(i, f));
    }
    return out;
}

QString GridDropDown::text(int i) const { return m_model->displayText(i, 0); }

} // namespace ui
