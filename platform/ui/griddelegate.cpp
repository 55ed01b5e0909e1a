/*
 * Builds the editor for a cell and passes what happens in it to the grid. The view calls
 * createEditor() and then setEditorData(); from then on eventFilter() and the signal connections
 * report keys, focus loss, picks and typing. createEditor() also records the open editor and its
 * cell in the grid's own fields, which it reaches as a friend. The editor's text is read back
 * through editorText().
 */
#include "platform/ui/griddelegate_p.h"

#include "platform/ui/grid.h"
#include "platform/ui/griddropdown.h"
#include "platform/ui/gridmodel.h"
#include "platform/ui/ime.h"
#include "platform/ui/textfield.h"
#include "platform/ui/twips.h"

#include <QComboBox>
#include <QCompleter>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QScrollBar>
#include <QTableView>

namespace ui {

// The grid is also the QObject parent, so this object is deleted only after the Grid part of its
// parent is gone. That is why eventFilter() tests m_grid, which detach() clears.
GridDelegate::GridDelegate(Grid *grid) : QStyledItemDelegate(grid), m_grid(grid) {}

QWidget *GridDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &index) const
{
    const GridColumn &col = m_grid->columns()[index.column()];
    QWidget *editor = nullptr;
    if (col.dropDown) {
        auto *combo = new QComboBox(parent);
        combo->setEditable(true);
        // The combo works on the drop-down's own model, so the default policy would try to add
        // typed text to that list on Enter.
        combo->setInsertPolicy(QComboBox::NoInsert);
        combo->setFrame(false);
        combo->setModel(col.dropDown->model());
        combo->setModelColumn(0);
        // The standard popup list shows one column only, so several columns need a table view.
        if (combo->model()->columnCount() > 1) {
            auto *view = new QTableView;
            view->setSelectionBehavior(QAbstractItemView::SelectRows);
            view->verticalHeader()->hide();
            view->horizontalHeader()->setVisible(col.dropDown->isHeaderVisible());
            // The combo gives the view its model here; column widths set earlier would find no
            // columns to apply to.
            combo->setView(view);
            const auto &ddCols = col.dropDown->model()->columns();
            int width = 0;
            for (int i = 0; i < ddCols.size(); ++i) {
                view->setColumnWidth(i, twipsToPixelsX(ddCols[i].widthTwips, m_grid));
                // The width is read back because the header may raise a narrow column to its
                // minimum size.
                width += view->columnWidth(i);
            }
            view->setMinimumWidth(width + view->verticalScrollBar()->sizeHint().width());
        }
        // Setting a model selects its first row; clearing that keeps the first entry from passing
        // for the cell's value.
        combo->setCurrentIndex(-1);
        if (QCompleter *c = combo->completer()) {
            c->setCompletionMode(QCompleter::InlineCompletion);
            c->setCaseSensitivity(Qt::CaseSensitive);
        }
        Grid *grid = m_grid;
        // activated comes from user picks only, not from index changes by code. With the combo as
        // context, the connection ends with the editor.
        QObject::connect(combo, &QComboBox::activated, combo, [grid, combo](int i) { grid->editorPicked(combo, i); });
        dropControlsOnEdit(combo->lineEdit());
        QObject::connect(combo->lineEdit(), &QLineEdit::textEdited, combo,
                         [grid, r = index.row(), c = index.column()] { emit grid->cellChanged(r, c); });
        editor = combo;
    } else {
        auto *edit = new QLineEdit(parent);
        edit->setFrame(false);
        edit->setAlignment(col.effectiveAlignment());
        if (col.isNumeric()) {
            // This only filters keystrokes: each part is optional, so "-" or "." alone passes and
            // gridParseText() has to judge the finished text. Full-width digits, commas and points
            // are accepted too.
            static const QRegularExpression number(QStringLiteral("[-+]?[0-9０-９,，]*[.．]?[0-9０-９]*"));
            edit->setValidator(new QRegularExpressionValidator(number, edit));
        }
        dropControlsOnEdit(edit);
        Grid *grid = m_grid;
        QObject::connect(edit, &QLineEdit::textEdited, edit,
                         [grid, r = index.row(), c = index.column()] { emit grid->cellChanged(r, c); });
        editor = edit;
    }
    // The editor follows the grid's input-method switch; number columns never take it.
    setImeOpen(editor, !col.isNumeric() && isImeOpen(m_grid));
    m_grid->m_editor = editor;
    m_grid->m_editRow = index.row();
    m_grid->m_editCol = index.column();
    return editor;
}

void GridDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    const GridColumn &col = m_grid->columns()[index.column()];
    const QString text = gridEditText(col, m_grid->value(index.row(), index.column()));
    if (auto *combo = qobject_cast<QComboBox *>(editor)) {
        combo->setEditText(text);
        combo->lineEdit()->selectAll(); // a typed key replaces the value, as in a line edit
    }
    else if (auto *edit = qobject_cast<QLineEdit *>(editor))
        edit->setText(text);
}

QString GridDelegate::editorText(QWidget *editor)
{
    if (auto *combo = qobject_cast<QComboBox *>(editor))
        return combo->currentText();
    if (auto *edit = qobject_cast<QLineEdit *>(editor))
        return edit->text();
    return {};
}

// The base class filter is not called, so Qt's own handling of Tab, Enter, Esc and focus loss does
// not close the editor; the grid decides. Returning true for a key keeps it from the editor.
bool GridDelegate::eventFilter(QObject *obj, QEvent *event)
{
    auto *editor = qobject_cast<QWidget *>(obj);
    if (!editor || !m_grid)
        return false;
    if (event->type() == QEvent::KeyPress)
        return m_grid->editorKey(editor, static_cast<QKeyEvent *>(event));
    if (event->type() == QEvent::FocusOut)
        m_grid->editorFocusOut(editor);
    return false;
}

} // namespace ui
