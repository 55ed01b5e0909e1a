// The grid's fixed columns: a second view over the same model and selection
// laid over the left edge, scrolled with the grid vertically only.

#include "platform/ui/grid.h"
#include "platform/ui/gridcolumn.h"
#include "platform/ui/gridmodel.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QScrollBar>

namespace ui {

// The count is clamped to the columns there are: 5 over 3 columns gives 3, and a negative count
// gives 0, which removes the overlay. The overlay is built at the first positive count; later
// calls only bring row height, hidden flags and widths into line.
void Grid::setFrozenColumns(int n)
{
    m_frozenCount = qBound(0, n, columnCount());
    if (m_frozenCount == 0) {
        delete m_frozen;
        m_frozen = nullptr;
        return;
    }
    if (!m_frozen) {
        m_frozen = new QTableView(this);
        m_frozen->setModel(m_model);
        // Sharing the selection model makes the current cell and the selection the same in both
        // views. It has to follow setModel(), which gives the view a new selection model of its
        // own.
        m_frozen->setSelectionModel(selectionModel());
        m_frozen->setFocusPolicy(Qt::NoFocus);
        m_frozen->setEditTriggers(QAbstractItemView::NoEditTriggers);
        m_frozen->verticalHeader()->hide();
        m_frozen->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        m_frozen->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        m_frozen->horizontalHeader()->setSectionsClickable(false);
        m_frozen->horizontalHeader()->setHighlightSections(false);
        m_frozen->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_frozen->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // Both bars must count in the same unit, rows or pixels, because the value of one is
        // copied straight to the other.
        m_frozen->setVerticalScrollMode(verticalScrollMode());
        m_frozen->setFrameShape(QFrame::NoFrame);
        m_frozen->setWordWrap(false);
        m_frozen->viewport()->installEventFilter(this);
        connect(verticalScrollBar(), &QScrollBar::valueChanged, m_frozen->verticalScrollBar(), &QScrollBar::setValue);
        // This connection belongs to the grid and outlives a deleted overlay, hence the null
        // check.
        connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int i, int, int size) {
            if (m_frozen && i < m_frozenCount)
                m_frozen->setColumnWidth(i, size);
            updateFrozenGeometry();
        });
        // scrollTo() adds pixel distances to the horizontal bar's value, which works only while
        // the bar counts pixels.
        setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
        m_frozen->show();
    }
    m_frozen->verticalHeader()->setDefaultSectionSize(verticalHeader()->defaultSectionSize());
    // The overlay has all the model's columns and hides those past the frozen count, so a column
    // number means the same in both views.
    for (int c = 0; c < columnCount(); ++c) {
        m_frozen->setColumnHidden(c, c >= m_frozenCount || isColumnHidden(c));
        m_frozen->setColumnWidth(c, columnWidth(c));
    }
    updateFrozenGeometry();
}

// Hidden columns take no room: widths of 80, 50 (hidden) and 60 give 140.
int Grid::frozenWidth() const
{
    int w = 0;
    for (int c = 0; c < m_frozenCount; ++c)
        if (!isColumnHidden(c))
            w += columnWidth(c);
    return w;
}

void Grid::updateFrozenGeometry()
{
    if (!m_frozen)
        return;
    m_frozen->verticalHeader()->setDefaultSectionSize(verticalHeader()->defaultSectionSize());
    // The overlay starts right of the row header, inside the frame, and is tall enough for its own
    // column header above the rows.
    m_frozen->setGeometry(verticalHeader()->width() + frameWidth(), frameWidth(), frozenWidth(),
                          viewport()->height() + horizontalHeader()->height());
    // The scroll bar connection carries changes only, so a new overlay gets the present position
    // here.
    m_frozen->verticalScrollBar()->setValue(verticalScrollBar()->value());
}

void Grid::resizeEvent(QResizeEvent *event)
{
    QTableView::resizeEvent(event);
    updateFrozenGeometry();
}

void Grid::scrollTo(const QModelIndex &index, ScrollHint hint)
{
    // A scrolling column must not stay hidden under the fixed part.
    if (m_frozen && index.isValid() && index.column() < m_frozenCount) {
        const int h = horizontalScrollBar()->value();
        QTableView::scrollTo(index, hint);
        horizontalScrollBar()->setValue(h); // the fixed part shows it whatever the scroll
        return;
    }
    QTableView::scrollTo(index, hint);
    if (m_frozen && index.isValid()) {
        const QRect r = visualRect(index);
        // With 140 pixels frozen and a cell at 100, the bar goes back by 40 and the cell starts
        // where the frozen part ends.
        if (r.left() < frozenWidth())
            horizontalScrollBar()->setValue(horizontalScrollBar()->value() + r.left() - frozenWidth());
    }
}

bool Grid::eventFilter(QObject *watched, QEvent *event)
{
    if (m_frozen && watched == m_frozen->viewport()) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: {
            auto *me = static_cast<QMouseEvent *>(event);
            const QModelIndex idx = m_frozen->indexAt(me->position().toPoint());
            if (!idx.isValid())
                return true;
            setFocus(Qt::MouseFocusReason);
            // A refused move ends the click here: no check box is toggled and no double click is
            // reported.
            if (!setCurrentCell(idx.row(), idx.column()))
                return true;
            const GridColumn &col = columns()[idx.column()];
            const bool isCheck = col.kind == GridColumn::Kind::Check;
            if (event->type() == QEvent::MouseButtonPress) {
                // Qt sends the second press of a double click as MouseButtonDblClick, so a Click
                // column toggles once for a double click, not twice.
                if (isCheck && col.checkToggle == GridColumn::CheckToggle::Click && me->button() == Qt::LeftButton)
                    toggleCheck(idx.row(), idx.column());
            } else {
                if (isCheck && col.checkToggle == GridColumn::CheckToggle::DoubleClick)
                    toggleCheck(idx.row(), idx.column());
                emit cellDoubleClicked(idx.row(), idx.column());
            }
            return true;
        }
        // Swallowed as well, so that the overlay starts no drag selection of its own.
        case QEvent::MouseButtonRelease:
        case QEvent::MouseMove:
            return true;
        default:
            break;
        }
    }
    return QTableView::eventFilter(watched, event);
}

} // namespace ui
