#pragma once

#include "platform/ui/gridcolumn.h"
#include "platform/ui/rowsource.h"

#include <QPointer>
#include <QTableView>
#include <memory>
#include <optional>
#include <utility>

class QKeyEvent;

namespace ui {

class GridModel;
class GridDropDown;
class GridDelegate;

// Arguments of the grid's cancellable events. Handlers run synchronously
// and may change the fields.
struct ColumnUpdate {
    int row;
    int column;
    QVariant oldValue;
    QVariant value; // a handler may replace it
    bool cancel = false;
};
struct RowUpdate {
    int row;
    bool cancel = false;
};
struct GridKey {
    QKeyEvent *event;
    bool consumed = false;
};

// A grid bound to a table through a RowSource. The edit cycle, in order
// (docs/platform-ui.md gives the whole protocol):
//   a cell edit ends (Enter, Tab, a move, focus leaving, commit()):
//     beforeColumnUpdate → (cancel: old value back, the cell stays current)
//     → the value goes into the pending row → afterColumnUpdate;
//   the pending row is written (row change, Enter, focus leaving, commit()):
//     beforeRowUpdate → (cancel: nothing written, the move does not happen)
//     → the row is written by rowid → afterRowUpdate;
//   the current cell moves: rowColumnChanged(lastRow, lastColumn).
// A pick from a drop-down puts the picked value into the cell and emits
// dropDownPicked only: no column-update events follow for it.
//
// Rows: 0 … rowCount()-1; rowCount() is the position past the last row;
// -1 means no current row (an empty grid).
class Grid : public QTableView {
    Q_OBJECT
public:
    explicit Grid(QWidget *parent = nullptr);
    ~Grid() override;

    void setSource(std::unique_ptr<RowSource> source);
    RowSource *source() const;
    GridModel *gridModel() const { return m_model; }

    void setColumns(const QList<GridColumn> &columns);
    const QList<GridColumn> &columns() const;
    int columnCount() const;
    int columnOf(const QString &field) const;
    void setColumnVisible(int column, bool visible);
    bool isColumnVisible(int column) const;
    void setColumnWidthTwips(int column, int twips);
    void setColumnFormat(int column, const QString &format);
    void setColumnCaption(int column, const QString &caption);
    void setColumnLocked(int column, bool locked);
    void setColumnDropDown(int column, GridDropDown *dropDown);
    // Width of the whole grid in twips.
    void setWidthTwips(int twips);

    // Reads the table again; the pending edit is dropped. The first row
    // becomes current (none when empty), the column stays.
    void refresh();

    int rowCount() const;
    int currentRow() const { return m_row; }
    // An empty new-row line after the last row (at rowCount(), "past the
    // last row"), where the user types a new row; the row is added to the
    // table when it is written. Off by default: rows are added by code only.
    void setAllowAddNew(bool on);
    bool allowsAddNew() const;
    // The current row is the new-row line and something is typed or set there.
    bool isAddingRow() const;
    int currentColumn() const { return m_col; }
    bool isPastLastRow() const;
    bool isEditing() const;
    // Moves the current cell; row may be rowCount() (past the last row).
    // False when an edit or the row write was cancelled, so nothing moved,
    // or when a handler of the edit's end put the cursor elsewhere. Called
    // from such a handler, it names the cell the move under way goes to.
    bool setCurrentCell(int row, int column);
    bool setCurrentColumn(int column) { return setCurrentCell(m_row, column); }
    bool moveFirst();
    bool moveNext();
    bool movePrevious();
    // The first row shown at the top, and the row n places below it.
    int firstVisibleRow() const;
    bool setCurrentDisplayedRow(int n);

    // Cell access: the pending edit included. setValue() by code fires no
    // events; on the current row it joins the pending edit, on other rows
    // it is written at once.
    QVariant value(int row, int column) const;
    QVariant value(int row, const QString &field) const;
    QString text(int row, int column) const;
    bool setValue(int row, int column, const QVariant &value);
    bool setValue(int row, const QString &field, const QVariant &value);
    qint64 rowid(int row) const;

    // Ends an open cell edit and writes the pending row. False when an
    // event cancelled it or the write failed.
    bool commit();
    // Drops the pending edit of the current row.
    void cancelPending();
    bool isDirty() const;

    // Rows added and deleted by code.
    std::optional<int> appendRow(const QHash<QString, QVariant> &values = {});
    bool deleteRow(int row);
    bool deleteCurrentRow() { return deleteRow(m_row); }

    // Rows shown at once, with a fixed row height.
    void setRowHeightTwips(int twips);
    int rowHeightTwips() const { return m_rowHeightTwips; }
    void setVisibleRows(int rows);
    int visibleRows() const { return m_visibleRows; }

    // Row drag and drop inside the grid.
    void setRowDragEnabled(bool on) { m_dragEnabled = on; }
    bool isDragging() const { return m_dragRow >= 0 && m_dragActive; }
    int dragRow() const { return m_dragRow; }

    // A fixed left part: the first n columns stay in view while the rest
    // scroll sideways. The fixed part shows and ticks; it opens no editor.
    void setFrozenColumns(int n);
    int frozenColumns() const { return m_frozenCount; }
    QTableView *frozenView() const { return m_frozen; }

    // The row and column under a point of the viewport (-1 outside).
    int rowAtPoint(const QPoint &viewportPos) const;
    int columnAtPoint(const QPoint &viewportPos) const;

signals:
    void beforeColumnUpdate(ui::ColumnUpdate *update);
    void afterColumnUpdate(int row, int column);
    void beforeRowUpdate(ui::RowUpdate *update);
    void afterRowUpdate(int row);
    void rowWriteFailed(int row);
    void rowColumnChanged(int lastRow, int lastColumn);
    void cellChanged(int row, int column); // the editor's text changed
    // A typed text that is no value of the column's kind (a number too large
    // for it, say); the cell keeps its value.
    void textRefused(int row, int column, const QString &text);
    void keyDown(ui::GridKey *key);
    void keyPress(ui::GridKey *key); // keys that give a character: typed ones, Enter, Backspace, Esc
    void dropDownPicked(int row, int column, const QHash<QString, QVariant> &picked);
    void cellDoubleClicked(int row, int column);
    void focusEntered();
    void focusLeft();
    void rowDragStarted(int row, int column);
    void rowDragMoved(int row);
    void rowDropped(int fromRow, int toRow);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void scrollTo(const QModelIndex &index, ScrollHint hint = EnsureVisible) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    // Typing never jumps to a row: a data grid has no type-to-search.
    void keyboardSearch(const QString &) override {}
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    bool edit(const QModelIndex &index, EditTrigger trigger, QEvent *event) override;

private:
    friend class GridDelegate;
    // The delegate's hooks.
    bool editorKey(QWidget *editor, QKeyEvent *event);
    void editorFocusOut(QWidget *editor);
    void editorPicked(QWidget *editor, int dropRow);

    bool handleKey(QKeyEvent *event, bool inEditor);
    bool finishEdit();  // runs the column update of an open editor
    void dropEditor();  // closes it, its text dropped
    // Moves of the current cell asked for by handlers while an edit ends or
    // a row is written are collected, not done: the last one replaces the
    // move under way. Scopes nest; the outermost one starts empty.
    struct Updating {
        explicit Updating(Grid *g);
        ~Updating();
        Grid *grid;
    };
    std::optional<std::pair<int, int>> takeRequest();
    std::pair<int, int> clampCell(int row, int column) const;
    // Ends an open edit (and writes the row when asked) and then goes to the
    // cell a handler asked for, if any. False when refused.
    bool endEdit(bool writeTheRow);
    void moveTo(int row, int column);
    bool applyValue(int row, int column, const QVariant &value);
    bool writeRow();
    int firstRow() const;
    void toggleCheck(int row, int column);
    void syncViewCurrent();
    void applyColumnGeometry();
    void updateHeight();
    void onFocusChanged(QWidget *old, QWidget *now);
    bool ownsWidget(const QWidget *w) const;
    int nextVisibleColumn(int from, int step) const;
    void updateFrozenGeometry();
    int frozenWidth() const;

    GridModel *m_model;
    GridDelegate *m_delegate;
    int m_row = -1;
    int m_col = 0;
    bool m_moving = false;
    bool m_finishing = false;
    int m_updating = 0;
    const QEvent *m_openingKey = nullptr;
    std::optional<std::pair<int, int>> m_requested;
    QPointer<QWidget> m_editor;
    int m_editRow = -1, m_editCol = -1;
    int m_rowHeightTwips = 315;
    int m_visibleRows = 0;
    bool m_dragEnabled = false;
    bool m_dragActive = false;
    int m_dragRow = -1;
    QPoint m_pressPos;
    QMetaObject::Connection m_focusWatch;
    bool m_hasFocus = false;
    QTableView *m_frozen = nullptr;
    int m_frozenCount = 0;
};

} // namespace ui
