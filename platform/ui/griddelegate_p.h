#pragma once

// Shared by the grid's source files.

#include <QStyledItemDelegate>

namespace ui {

class Grid;

// Editors for the grid's cells. It writes nothing to the model itself: the
// grid takes the editor's text through its own column-update cycle.
class GridDelegate : public QStyledItemDelegate {
public:
    explicit GridDelegate(Grid *grid);
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *, QAbstractItemModel *, const QModelIndex &) const override {}

    // The text an editor holds.
    static QString editorText(QWidget *editor);
    // The grid is going away: its editors' events are no longer its concern.
    void detach() { m_grid = nullptr; }

protected:
    bool eventFilter(QObject *obj, QEvent *event) override;

private:
    Grid *m_grid;
};

} // namespace ui
