/*
 * A table view that keeps its own current cell in m_row and m_col and edits one row at a time.
 * Text from the cell editor is parsed in finishEdit, offered to handlers by applyValue and held as
 * a pending value in the model, until writeRow sends the row to the source, usually because the
 * cursor goes to another row or the focus leaves. setCurrentCell runs these steps in that order
 * and stops at the first refusal. syncViewCurrent then copies the position to Qt's selection, and
 * currentChanged takes in moves that start in the view. While an Updating guard lives, moves asked
 * for by signal handlers are only noted and are carried out or merged later.
 */
#include "platform/ui/grid.h"
#include "platform/ui/griddelegate_p.h"

#include "platform/ui/griddropdown.h"
#include "platform/ui/gridmodel.h"
#include "platform/ui/ime.h"
#include "platform/ui/twips.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>

#include <tuple>

namespace ui {

Grid::Grid(QWidget *parent) : QTableView(parent), m_model(new GridModel(this)), m_delegate(new GridDelegate(this))
{
    setModel(m_model);
    setItemDelegate(m_delegate);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::AnyKeyPressed);
    // Tab is handled in handleKey, where it ends the edit and leaves the grid instead of going
    // from cell to cell.
    setTabKeyNavigation(false);
    setWordWrap(false);
    horizontalHeader()->setSectionsMovable(false);
    horizontalHeader()->setSectionsClickable(false);
    horizontalHeader()->setHighlightSections(false);
    verticalHeader()->setSectionsClickable(false);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(20); // before twips are known
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setRowHeightTwips(m_rowHeightTwips);
    // Listens to the whole application, because the focus may sit in the grid, its editor or a
    // child of that; onFocusChanged treats them all as inside.
    m_focusWatch = connect(qApp, &QApplication::focusChanged, this, &Grid::onFocusChanged);
}

// The focus moves while the widget parts of a grid go away; Qt would drop
// the connection only after them, calling onFocusChanged on an object that
// is no longer a Grid. The open editor's focus-out reaches the delegate then
// too.
Grid::~Grid()
{
    disconnect(m_focusWatch);
    m_delegate->detach();
}

void Grid::setSource(std::unique_ptr<RowSource> source)
{
    m_model->setSource(std::move(source));
    applyColumnGeometry();
    m_row = firstRow();
    syncViewCurrent();
}

RowSource *Grid::source() const { return m_model->source(); }

void Grid::setColumns(const QList<GridColumn> &columns)
{
    m_model->setColumns(columns);
    applyColumnGeometry();
    // Going from six columns to three moves a cursor on column 5 to column 2. With no columns
    // m_col becomes 0, which syncViewCurrent treats as no cell.
    m_col = qBound(0, m_col, std::max(0, int(columns.size()) - 1));
    syncViewCurrent();
}

const QList<GridColumn> &Grid::columns() const { return m_model->columns(); }
int Grid::columnCount() const { return m_model->columnCount(); }
int Grid::columnOf(const QString &field) const { return m_model->columnOf(field); }

void Grid::setColumnVisible(int column, bool visible)
{
    if (column < 0 || column >= columnCount())
        return;
    // The column record is changed along with the view, because applyColumnGeometry sets
    // visibility and width from the records again on refresh and would otherwise undo this.
    m_model->column(column).hidden = !visible;
    setColumnHidden(column, !visible);
    if (m_frozen)
        setFrozenColumns(m_frozenCount);
}

bool Grid::isColumnVisible(int column) const
{
    return column >= 0 && column < columnCount() && !isColumnHidden(column);
}

void Grid::setColumnWidthTwips(int column, int twips)
{
    if (column < 0 || column >= columnCount())
        return;
    m_model->column(column).widthTwips = twips;
    setColumnWidth(column, twipsToPixelsX(twips, this));
}

void Grid::setColumnFormat(int column, const QString &format)
{
    if (column < 0 || column >= columnCount())
        return;
    m_model->column(column).format = format;
    viewport()->update();
}

void Grid::setColumnCaption(int column, const QString &caption)
{
    if (column < 0 || column >= columnCount())
        return;
    m_model->column(column).caption = caption;
    m_model->columnsChanged();
}

void Grid::setColumnLocked(int column, bool locked)
{
    if (column >= 0 && column < columnCount())
        m_model->column(column).locked = locked;
}

void Grid::setColumnDropDown(int column, GridDropDown *dropDown)
{
    if (column >= 0 && column < columnCount())
        m_model->column(column).dropDown = dropDown;
}

void Grid::setWidthTwips(int twips) { setFixedWidth(twipsToPixelsX(twips, this)); }

void Grid::applyColumnGeometry()
{
    const auto &cols = m_model->columns();
    for (int i = 0; i < cols.size(); ++i) {
        setColumnWidth(i, twipsToPixelsX(cols[i].widthTwips, this));
        setColumnHidden(i, cols[i].hidden);
    }
}

// Drops an open edit without taking its text and goes back to the first row. The editor goes
// first, while the row it stands on still exists in the model.
void Grid::refresh()
{
    dropEditor();
    m_model->refresh();
    applyColumnGeometry();
    m_row = firstRow();
    syncViewCurrent();
}

// Row 0 may be the new line of an empty grid; -1 means there is no row to stand on.
int Grid::firstRow() const { return rowCount() > 0 || m_model->hasNewRowLine() ? 0 : -1; }

void Grid::setAllowAddNew(bool on)
{
    if (on == m_model->hasNewRowLine())
        return;
    // The open editor may stand on the new line, so it has to go before that line does.
    if (!on && isPastLastRow())
        dropEditor();
    m_model->setNewRowLine(on);
    // A position equal to rowCount() is kept: it means "past the last row" and is valid without a
    // new line too. The view then shows no current cell.
    if (!on && m_row > rowCount())
        m_row = rowCount();
    if (m_row < 0)
        m_row = firstRow();
    syncViewCurrent();
}

bool Grid::allowsAddNew() const { return m_model->hasNewRowLine(); }

// Standing on the new line is not yet adding a row; it takes a pending value there or an open
// editor.
bool Grid::isAddingRow() const
{
    if (!m_model->isNewRowLine(m_row))
        return false;
    return (m_model->pendingRow() == m_row && m_model->isDirty()) || (m_editor && m_editRow == m_row);
}

int Grid::rowCount() const { return m_model->dataRowCount(); }

// An empty grid counts as past the last row whatever m_row holds, -1 included.
bool Grid::isPastLastRow() const { return rowCount() == 0 || m_row >= rowCount(); }

bool Grid::isEditing() const { return !m_editor.isNull(); }

void Grid::syncViewCurrent()
{
    // setCurrentIndex calls currentChanged before it returns. The flag makes that call pass
    // straight to the base class, so it is not taken for a move by the user, which would end the
    // edit.
    m_moving = true;
    if (m_row >= 0 && m_row < m_model->rowCount() && m_col >= 0 && m_col < columnCount()) {
        const QModelIndex idx = m_model->index(m_row, m_col);
        selectionModel()->setCurrentIndex(idx, QItemSelectionModel::ClearAndSelect);
        scrollTo(idx);
    } else {
        selectionModel()->clearSelection();
        selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::Clear);
    }
    if (m_col >= 0 && m_col < columnCount())
        setImeOpen(this, columns()[m_col].imeOpen && !columns()[m_col].isNumeric());
    m_moving = false;
}

Grid::Updating::Updating(Grid *g) : grid(g)
{
    // Guards nest, for example finishEdit inside setCurrentCell. Only the outermost one clears an
    // old request, so one made earlier in the same run outlives the inner guards.
    if (grid->m_updating++ == 0)
        grid->m_requested.reset();
}

Grid::Updating::~Updating() { --grid->m_updating; }

std::optional<std::pair<int, int>> Grid::takeRequest()
{
    auto r = m_requested;
    m_requested.reset();
    // Clamped when taken and not when noted, because the row write in between can change the
    // number of rows.
    if (r)
        *r = clampCell(r->first, r->second);
    return r;
}

// The row may equal the row count, the place after the last row. With three rows, 10 becomes 3 and
// -2 becomes 0; an empty grid gives -1 without a new line and 0 with one.
std::pair<int, int> Grid::clampCell(int row, int column) const
{
    const int n = rowCount();
    return {n == 0 && !allowsAddNew() ? -1 : qBound(0, row, n), qBound(0, column, std::max(0, columnCount() - 1))};
}

void Grid::moveTo(int row, int column)
{
    if (row == m_row && column == m_col)
        return;
    const int lastRow = m_row, lastCol = m_col;
    m_row = row;
    m_col = column;
    syncViewCurrent();
    // Sent after the position and the view are up to date, so a handler reads the new cell from
    // the grid and the old one from the arguments.
    emit rowColumnChanged(lastRow, lastCol);
}

// False means the move was refused or a handler sent the cursor elsewhere, so callers such as
// mousePressEvent stop there. True does not prove arrival: during an update the cell is only
// noted, which is why toggleCheck compares the position as well.
bool Grid::setCurrentCell(int row, int column)
{
    if (m_updating > 0) {
        // A handler of the edit's end or of the row write: its cell takes
        // the place of the move under way.
        m_requested = std::pair(row, column);
        return true;
    }
    std::tie(row, column) = clampCell(row, column);
    if (row == m_row && column == m_col)
        return true;
    bool redirected = false;
    {
        Updating updating(this);
        // The cell comes before the row: its text must be among the pending values when writeRow
        // stores them. A refusal at either step leaves the cursor where it was.
        if (!finishEdit())
            return false;
        // A cell asked for by a handler replaces the target before the row test. If it lies in the
        // current row, the row is not written at all.
        if (auto r = takeRequest()) {
            std::tie(row, column) = *r;
            redirected = true;
        }
        if (row != m_row) {
            if (!writeRow())
                return false;
            if (auto r = takeRequest()) {
                std::tie(row, column) = *r;
                redirected = true;
                // The handler that asked for another cell may also have set values after the first
                // write. They are written now, before the cursor leaves the row.
                if (row != m_row && m_model->isDirty() && !writeRow())
                    return false;
            }
        }
    }
    // The guard has ended by now, so a handler of rowColumnChanged can move the cursor directly.
    moveTo(row, column);
    return !redirected;
}

bool Grid::endEdit(bool writeTheRow)
{
    // Inside another update a noted request is left for the outer caller, which takes it once its
    // own steps are done.
    if (m_updating > 0)
        return finishEdit() && (!writeTheRow || writeRow());
    std::optional<std::pair<int, int>> request;
    bool ok = false;
    {
        Updating updating(this);
        ok = finishEdit() && (!writeTheRow || writeRow());
        request = takeRequest();
    }
    // Carried out only after the guard is gone, as setCurrentCell would otherwise just note the
    // cell again. A refused end drops the request.
    if (ok && request)
        setCurrentCell(request->first, request->second);
    return ok;
}

bool Grid::moveFirst() { return setCurrentCell(firstRow(), m_col); }

// From the last of three rows this goes to position 3, past the last row; the next call returns
// false.
bool Grid::moveNext()
{
    if (isPastLastRow())
        return false;
    return setCurrentCell(m_row + 1, m_col);
}

bool Grid::movePrevious()
{
    if (m_row <= 0)
        return false;
    return setCurrentCell(m_row - 1, m_col);
}

int Grid::firstVisibleRow() const
{
    const int r = rowAt(0);
    return r < 0 ? 0 : r;
}

// n counts from the topmost visible row: with row 10 at the top, 2 means row 12.
bool Grid::setCurrentDisplayedRow(int n) { return setCurrentCell(firstVisibleRow() + n, m_col); }

QVariant Grid::value(int row, int column) const { return m_model->value(row, column); }
QVariant Grid::value(int row, const QString &field) const { return m_model->fieldValue(row, field); }
QString Grid::text(int row, int column) const { return m_model->displayText(row, column); }
qint64 Grid::rowid(int row) const { return m_model->rowid(row); }

bool Grid::setValue(int row, int column, const QVariant &v)
{
    // The new line takes a value only while the cursor is on it.
    const bool newLine = m_model->isNewRowLine(row) && row == m_row;
    if (row < 0 || (row >= rowCount() && !newLine) || column < 0 || column >= columnCount())
        return false;
    // A value for the current or the pending row joins the pending edit and is stored with it; a
    // value for another row goes to the source at once. Neither way emits the column update
    // signals.
    if (row == m_row || row == m_model->pendingRow()) {
        m_model->setPending(row, column, v);
        // The open editor is loaded with the new value. Otherwise finishEdit would find its old
        // text different from the value and write it back as if typed.
        if (m_editor && m_editRow == row && m_editCol == column)
            m_delegate->setEditorData(m_editor, m_model->index(row, column));
        return true;
    }
    if (!m_model->writeNow(row, column, v)) {
        emit rowWriteFailed(row);
        return false;
    }
    return true;
}

bool Grid::setValue(int row, const QString &field, const QVariant &v)
{
    const int c = columnOf(field);
    if (c >= 0)
        return setValue(row, c, v);
    // A field without a column is still part of the row.
    RowSource *s = source();
    // Without a column the value is addressed by the source's field index, under the same split
    // between pending and immediate writes as above.
    const int f = s ? s->fieldIndex(field) : -1;
    const bool newLine = m_model->isNewRowLine(row) && row == m_row;
    if (f < 0 || row < 0 || (row >= rowCount() && !newLine))
        return false;
    if (row == m_row || row == m_model->pendingRow()) {
        m_model->setPendingField(row, f, v);
        return true;
    }
    if (!s->update(rowid(row), {{f, v}})) {
        emit rowWriteFailed(row);
        return false;
    }
    return true;
}

bool Grid::commit() { return endEdit(true); }

void Grid::cancelPending()
{
    dropEditor();
    m_model->discardPending();
}

// An open editor counts as dirty even before its text has changed.
bool Grid::isDirty() const { return m_model->isDirty() || isEditing(); }

std::optional<int> Grid::appendRow(const QHash<QString, QVariant> &values)
{
    RowSource *s = source();
    if (!s)
        return std::nullopt;
    QHash<int, QVariant> byField;
    for (auto it = values.begin(); it != values.end(); ++it) {
        const int f = s->fieldIndex(it.key());
        // The names are all resolved before the model is touched, so one unknown field means that
        // nothing is added.
        if (f < 0)
            return std::nullopt;
        byField.insert(f, it.value());
    }
    const bool adding = isAddingRow();
    auto row = m_model->appendRow(byField);
    if (!row)
        return row;
    if (adding) {
        // The row being typed stays on the new line, below the added one.
        ++m_row;
        if (m_editor)
            ++m_editRow;
    } else if (m_row < 0) {
        m_row = 0;
    }
    syncViewCurrent();
    return row;
}

bool Grid::deleteRow(int row)
{
    if (row < 0 || row >= rowCount())
        return false;
    if (m_editor && m_editRow == row)
        dropEditor();
    if (!m_model->removeRowAt(row))
        return false;
    if (m_editor && m_editRow > row)
        --m_editRow; // the open edit stays with its row
    // When the current row itself goes, m_row stays and the next row moves under it. Deleting the
    // last row while on it leaves the cursor past the last row. rowColumnChanged is not sent.
    if (m_row > row)
        --m_row;
    if (rowCount() == 0 && !allowsAddNew())
        m_row = -1;
    else
        m_row = qBound(0, m_row, rowCount());
    syncViewCurrent();
    return true;
}

void Grid::setRowHeightTwips(int twips)
{
    m_rowHeightTwips = twips;
    const int px = std::max(1, twipsToPixelsY(twips, this));
    // The header's minimum is lowered along with the height, never raised, so that rows smaller
    // than the style's minimum are possible.
    verticalHeader()->setMinimumSectionSize(std::min(px, verticalHeader()->minimumSectionSize()));
    verticalHeader()->setDefaultSectionSize(px);
    updateHeight();
    updateFrozenGeometry();
}

void Grid::setVisibleRows(int rows)
{
    m_visibleRows = std::max(0, rows);
    updateHeight();
}

// With zero visible rows the height is left to the layout. Otherwise ten rows of 20 pixels take
// 200, with the header, both frame edges and the scroll bar added.
void Grid::updateHeight()
{
    if (m_visibleRows <= 0)
        return;
    // A header in a window not yet shown is not visible but is not hidden either, so its height
    // counts before the first show.
    const int header = horizontalHeader()->isVisible() || !horizontalHeader()->isHidden()
        ? horizontalHeader()->sizeHint().height()
        : 0;
    // Room for the scroll bar is kept unless its policy is always off, whether or not the bar is
    // needed at present.
    const int scroll = horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOff ? 0
        : horizontalScrollBar()->sizeHint().height();
    setFixedHeight(header + m_visibleRows * verticalHeader()->defaultSectionSize() + 2 * frameWidth() + scroll);
}

int Grid::rowAtPoint(const QPoint &p) const { return rowAt(p.y()); }
int Grid::columnAtPoint(const QPoint &p) const { return columnAt(p.x()); }

// from itself is not tested and may lie just outside: -1 with step 1 finds the first visible
// column, columnCount() with step -1 the last. The result is -1 when there is none.
int Grid::nextVisibleColumn(int from, int step) const
{
    for (int c = from + step; c >= 0 && c < columnCount(); c += step)
        if (!isColumnHidden(c))
            return c;
    return -1;
}

bool Grid::finishEdit()
{
    if (!m_editor)
        return true;
    // Closing the editor moves the focus, which can lead back here; the second call is turned away
    // until the first has closed it.
    if (m_finishing)
        return false;
    // The editor closes before the column update, so that its handlers see
    // the cell as no longer edited: they may write the row (commit) or move.
    m_finishing = true;
    QWidget *ed = m_editor;
    const int r = m_editRow, c = m_editCol;
    const GridColumn col = columns()[c];
    const QString typed = GridDelegate::editorText(ed);
    const QVariant old = value(r, c);
    m_editor = nullptr;
    // The focus goes to the grid only if the editor still had it, so that it is not taken from a
    // widget the user has just gone to.
    const bool hadFocus = ed->hasFocus();
    QTableView::closeEditor(ed, QAbstractItemDelegate::NoHint);
    if (hadFocus)
        setFocus();
    m_finishing = false;
    // Unchanged text is no edit: no signals are sent and the row does not become dirty.
    if (typed == gridEditText(col, old))
        return true;
    Updating updating(this);
    const auto parsed = gridParseText(col, typed);
    if (!parsed) {
        // The editor is closed by now, so the signal carries the refused text. The cell keeps its
        // old value.
        emit textRefused(r, c, typed);
        return false;
    }
    return applyValue(r, c, *parsed);
}

void Grid::dropEditor()
{
    if (!m_editor)
        return;
    QWidget *ed = m_editor;
    // Cleared before closing, so that the focus-out this causes finds no matching editor in
    // editorFocusOut and the discarded text is not taken.
    m_editor = nullptr;
    QTableView::closeEditor(ed, QAbstractItemDelegate::RevertModelCache);
}

bool Grid::applyValue(int row, int column, const QVariant &v)
{
    // A handler of beforeColumnUpdate may change u.value or set u.cancel. The struct lives on the
    // stack, so it must be filled in during the signal and not kept.
    ColumnUpdate u{row, column, value(row, column), v};
    emit beforeColumnUpdate(&u);
    if (u.cancel)
        return false;
    m_model->setPending(row, column, u.value);
    emit afterColumnUpdate(row, column);
    return true;
}

bool Grid::writeRow()
{
    // A row without pending values counts as written, with no signals, so callers need not check
    // first.
    if (!m_model->isDirty()) {
        return true;
    }
    const int row = m_model->pendingRow();
    RowUpdate u{row};
    emit beforeRowUpdate(&u);
    if (u.cancel)
        return false;
    // Asked before the write, because afterwards the same index belongs to a data row.
    const bool adding = m_model->isNewRowLine(row);
    if (!m_model->writePending()) {
        emit rowWriteFailed(row);
        return false;
    }
    if (adding)
        syncViewCurrent(); // the added row took the new line's place in the view
    emit afterRowUpdate(row);
    return true;
}

void Grid::toggleCheck(int row, int column)
{
    if (row < 0 || (row >= rowCount() && !m_model->isNewRowLine(row)) || columns()[column].locked)
        return;
    // A tick on another row moves there first, so the current row's edit is
    // written (or the move refused) before the tick joins the new row's edit.
    if (!setCurrentCell(row, column) || m_row != row || m_col != column)
        return;
    // A tick goes through the same signals as typed text and stays pending until the row is
    // written.
    applyValue(row, column, QVariant(!gridTruth(value(row, column))));
}

// Only the grid's current cell may open an editor, and not while another cell has one. The single
// m_editor and its position depend on this.
bool Grid::edit(const QModelIndex &index, EditTrigger trigger, QEvent *event)
{
    if (!index.isValid() || index.row() != m_row || index.column() != m_col)
        return false;
    if (m_editor && (m_editRow != index.row() || m_editCol != index.column()))
        return false;
    return QTableView::edit(index, trigger, event);
}

void Grid::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    if (m_moving || !current.isValid() || (current.row() == m_row && current.column() == m_col)) {
        QTableView::currentChanged(current, previous);
        return;
    }
    // Moved by the view itself (the pointer dragged with the button held):
    // the edit and the row are finished as for any move, and a refusal puts
    // the view back on the grid's cell with the edit still pending.
    bool finished = false;
    std::optional<std::pair<int, int>> request;
    {
        // The view has already moved, but m_row and m_col still name the old cell, so the edit and
        // the row are finished for that one.
        Updating updating(this);
        finished = finishEdit() && (current.row() == m_row || writeRow());
        request = takeRequest();
    }
    // The base class hears of the change even when it is about to be undone, since the selection
    // model has already made it; syncViewCurrent then moves it back.
    QTableView::currentChanged(current, previous);
    if (!finished || request) {
        syncViewCurrent();
        if (finished)
            setCurrentCell(request->first, request->second);
        return;
    }
    const int lastRow = m_row, lastCol = m_col;
    m_row = current.row();
    m_col = current.column();
    emit rowColumnChanged(lastRow, lastCol);
}

bool Grid::editorKey(QWidget *editor, QKeyEvent *event)
{
    // The key that opened the editor is handed on to it, already seen.
    if (editor != m_editor || event == m_openingKey)
        return false;
    return handleKey(event, true);
}

// True means the key is used up. keyDown is offered for each key that comes here, then keyPress
// for those that give a character; a handler that consumes the key at either stage stops the
// grid's own action.
bool Grid::handleKey(QKeyEvent *event, bool inEditor)
{
    GridKey k{event};
    emit keyDown(&k);
    if (k.consumed)
        return true;
    const QString t = event->text();
    const bool typing = !t.isEmpty() && t.at(0).isPrint() && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    // Enter, Backspace and Esc give a character too, so key press sees them.
    const int code = event->key();
    const bool control = code == Qt::Key_Return || code == Qt::Key_Enter || code == Qt::Key_Backspace
        || code == Qt::Key_Escape;
    if (typing || control) {
        emit keyPress(&k);
        if (k.consumed)
            return true;
    }
    if (typing) {
        if (m_col >= 0 && m_col < columnCount() && columns()[m_col].kind == GridColumn::Kind::Check)
            return true; // typed characters do nothing in a tick column
        // Passed on: an open editor takes the character itself, and without one the base class
        // opens an editor with it.
        return false;
    }
    const bool dropDownEditor = inEditor && qobject_cast<QComboBox *>(m_editor.data());
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: {
        {
            Updating updating(this);
            // Enter stores the row even when the cursor only goes to the next column. A refused
            // cell or row uses up the key and the cursor does not step on.
            if (!finishEdit() || !writeRow())
                return true;
            if (auto r = takeRequest()) {
                setCurrentCell(r->first, r->second);
                return true;
            }
        }
        // After the last visible column comes the first visible one of the next row. In a
        // three-row grid row 2 goes on to the new line if there is one, and otherwise the cursor
        // stays.
        const int next = nextVisibleColumn(m_col, 1);
        if (next >= 0)
            setCurrentCell(m_row, next);
        else if (m_row + 1 < rowCount() || (allowsAddNew() && m_row + 1 == rowCount()))
            setCurrentCell(m_row + 1, nextVisibleColumn(-1, 1));
        return true;
    }
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        // Tab leaves the grid for the next field, as it does without an editor,
        // unless a handler of the edit's end put the cursor elsewhere.
        if (const auto at = std::pair(m_row, m_col); endEdit(false) && at == std::pair(m_row, m_col))
            focusNextPrevChild(event->key() == Qt::Key_Tab && !(event->modifiers() & Qt::ShiftModifier));
        return true;
    case Qt::Key_Escape:
        if (inEditor) {
            dropEditor();
            setFocus();
            return true;
        }
        return false;
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown: {
        // In a drop-down editor these keys belong to the combo box, which uses them to go through
        // its list.
        if (dropDownEditor)
            return false;
        if (m_model->rowCount() == 0)
            return true;
        const int page = std::max(1, viewport()->height() / std::max(1, verticalHeader()->defaultSectionSize()));
        int target = m_row;
        switch (event->key()) {
        case Qt::Key_Up: target = m_row - 1; break;
        case Qt::Key_Down: target = m_row + 1; break;
        case Qt::Key_PageUp: target = m_row - page; break;
        default: target = m_row + page; break;
        }
        // With new rows allowed the new line is the last place; going on
        // from it when a row is typed there adds that row first.
        const int last = m_model->rowCount() - 1;
        if (target > last && isAddingRow()) {
            if (commit())
                setCurrentCell(rowCount(), m_col);
            return true;
        }
        target = qBound(0, target, last);
        setCurrentCell(target, m_col);
        return true;
    }
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Home:
    case Qt::Key_End: {
        // In an editor these keys move the text cursor.
        if (inEditor)
            return false;
        int target = -1;
        if (event->key() == Qt::Key_Left)
            target = nextVisibleColumn(m_col, -1);
        else if (event->key() == Qt::Key_Right)
            target = nextVisibleColumn(m_col, 1);
        else if (event->key() == Qt::Key_Home)
            target = nextVisibleColumn(-1, 1);
        else
            target = nextVisibleColumn(columnCount(), -1);
        if (target >= 0)
            setCurrentCell(m_row, target);
        return true;
    }
    default:
        return false;
    }
}

void Grid::keyPressEvent(QKeyEvent *event)
{
    if (handleKey(event, false)) {
        event->accept();
        return;
    }
    // The base class may open an editor and forward this same event to it. editorKey recognises it
    // by the pointer, so keyDown and keyPress are not sent twice; the pointer is cleared as soon
    // as the call returns.
    m_openingKey = event;
    QTableView::keyPressEvent(event);
    m_openingKey = nullptr;
}

void Grid::mousePressEvent(QMouseEvent *event)
{
    const QModelIndex idx = indexAt(event->position().toPoint());
    if (idx.isValid()) {
        // The move comes before the base class sees the press. If it was refused or redirected the
        // event ends here, or the view would select the clicked cell.
        if (!setCurrentCell(idx.row(), idx.column())) {
            event->accept();
            return;
        }
        if (event->button() == Qt::LeftButton) {
            m_pressPos = event->position().toPoint();
            // The press only remembers a possible drag; the new line cannot be dragged.
            m_dragRow = m_dragEnabled && idx.row() < rowCount() ? idx.row() : -1;
            m_dragActive = false;
            const GridColumn &col = columns()[idx.column()];
            if (col.kind == GridColumn::Kind::Check && col.checkToggle == GridColumn::CheckToggle::Click) {
                toggleCheck(idx.row(), idx.column());
                event->accept();
                return;
            }
        }
    } else if (!endEdit(false)) {
        event->accept();
        return;
    }
    QTableView::mousePressEvent(event);
}

void Grid::mouseMoveEvent(QMouseEvent *event)
{
    if (m_dragRow >= 0 && (event->buttons() & Qt::LeftButton)) {
        const QPoint p = event->position().toPoint();
        if (!m_dragActive) {
            // Until the pointer has gone the platform's drag distance, the movement still counts
            // as a click.
            if ((p - m_pressPos).manhattanLength() < QApplication::startDragDistance())
                return;
            m_dragActive = true;
            emit rowDragStarted(m_dragRow, columnAt(m_pressPos.x()));
        }
        const int r = rowAt(p.y());
        if (r >= 0) {
            // The cursor follows the pointer, so the pending row may be written on the way;
            // m_dragRow goes on naming the row where the drag began.
            setCurrentCell(r, m_col);
            emit rowDragMoved(r);
        }
        // The dragged row stays highlighted whole.
        selectionModel()->select(QItemSelection(m_model->index(m_dragRow, 0),
                                                m_model->index(m_dragRow, columnCount() - 1)),
                                 QItemSelectionModel::ClearAndSelect);
        event->accept();
        return;
    }
    QTableView::mouseMoveEvent(event);
}

void Grid::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_dragActive) {
        const int from = m_dragRow;
        int to = rowAt(event->position().toPoint().y());
        // A drop on the new line is reported as -1, like one below the rows.
        if (to >= rowCount())
            to = -1;
        // The drag state is cleared and the selection is back on the single cell before
        // rowDropped, as a handler may rearrange or reload the rows.
        m_dragActive = false;
        m_dragRow = -1;
        syncViewCurrent();
        emit rowDropped(from, to);
        event->accept();
        return;
    }
    m_dragRow = -1;
    QTableView::mouseReleaseEvent(event);
}

void Grid::mouseDoubleClickEvent(QMouseEvent *event)
{
    const QModelIndex idx = indexAt(event->position().toPoint());
    if (!idx.isValid()) {
        QTableView::mouseDoubleClickEvent(event);
        return;
    }
    const GridColumn &col = columns()[idx.column()];
    // Tick columns do not reach the base class, so a double click opens no editor in them.
    if (col.kind == GridColumn::Kind::Check) {
        if (col.checkToggle == GridColumn::CheckToggle::DoubleClick)
            toggleCheck(idx.row(), idx.column());
        emit cellDoubleClicked(idx.row(), idx.column());
        event->accept();
        return;
    }
    // Sent before the base class opens an editor. If a handler moves the cursor away, edit() then
    // refuses the clicked cell.
    emit cellDoubleClicked(idx.row(), idx.column());
    QTableView::mouseDoubleClickEvent(event);
}

void Grid::editorFocusOut(QWidget *editor)
{
    if (editor != m_editor || m_finishing)
        return;
    QWidget *now = QApplication::focusWidget();
    // Focus gone to another window (a message box, another screen) or to a
    // popup of the editor: the edit goes on.
    if (!now || now->window() != window() || ownsWidget(now))
        return;
    // Ends the cell only. The row is written by onFocusChanged, once the focus has left the grid.
    endEdit(false);
}

void Grid::editorPicked(QWidget *editor, int dropRow)
{
    if (editor != m_editor)
        return;
    const int r = m_editRow, c = m_editCol;
    GridDropDown *dd = columns()[c].dropDown;
    if (!dd || dropRow < 0 || dropRow >= dd->count())
        return;
    const QHash<QString, QVariant> picked = dd->row(dropRow);
    const QString valueField = dd->model()->columns().value(0).field;
    // Here the pick only fills in the editor's text and the edit stays open; the value comes later
    // through finishEdit, with the usual column signals.
    if (columns()[c].pickAsTyped) {
        if (auto *combo = qobject_cast<QComboBox *>(editor))
            combo->setEditText(gridEditText(columns()[c], picked.value(valueField)));
        emit dropDownPicked(r, c, picked);
        return;
    }
    // Forgotten before closing, so that the focus-out does not end the edit with the editor's old
    // text. The picked value, from the drop-down's first column, goes straight to the pending row,
    // and dropDownPicked is sent in place of the column update signals.
    m_editor = nullptr;
    QTableView::closeEditor(editor, QAbstractItemDelegate::NoHint);
    setFocus();
    m_model->setPending(r, c, picked.value(valueField));
    emit dropDownPicked(r, c, picked);
}

// Follows parents across window borders, so a popup whose parent lies in the grid counts as part
// of it. Null gives false.
bool Grid::ownsWidget(const QWidget *w) const
{
    for (; w; w = w->parentWidget())
        if (w == this)
            return true;
    return false;
}

void Grid::focusInEvent(QFocusEvent *event)
{
    // The item view would make its first cell current when none is; the grid
    // keeps its own position, past the last row included.
    QAbstractScrollArea::focusInEvent(event);
    viewport()->update();
}

void Grid::onFocusChanged(QWidget *, QWidget *now)
{
    if (!now)
        return; // the window lost the activation
    const bool inside = ownsWidget(now);
    if (inside && !m_hasFocus) {
        m_hasFocus = true;
        // Sent once per stay: going to another window and back leaves m_hasFocus set, so neither
        // signal is sent for it.
        emit focusEntered();
    } else if (!inside && m_hasFocus && now->window() == window()) {
        // Cleared before endEdit, whose handlers can move the focus and so call this function
        // again; the leaving is then not handled twice.
        m_hasFocus = false;
        endEdit(true);
        emit focusLeft();
    }
}

} // namespace ui
