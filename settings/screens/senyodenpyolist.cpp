/*
 * Shows the work file's 専用伝票 table in a locked grid and opens the picture window for a
 * double-clicked row. The constructor sets the columns first, then the delegate that draws the ボタン
 * cells, then the table source. showSheet() takes the row's texts and No back out of the grid: the
 * texts go into the window's label, and No selects the two pictures.
 */
#include "settings/screens/senyodenpyolist.h"

#include "core/screens/denpyoimg.h"
#include "core/screens/navigation.h"
#include "core/session.h"
#include "platform/ui/commandbutton.h"
#include "platform/ui/grid.h"
#include "platform/ui/worktablesource.h"
#include "settings/senyodenpyo.h"
#include "platform/ui/screenparts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace settings {

using ui::makeButton;

namespace {

// The ボタン column: a 17 × 17 box, crossed for yes, empty for no.
class CrossBoxDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Draws the cell in two layers: the base class paints it without text or check mark, then the
    // box and its cross go on top in the palette's colours.
    void paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        opt.text.clear();
        opt.features &= ~QStyleOptionViewItem::HasCheckIndicator;
        QStyledItemDelegate::paint(p, opt, QModelIndex());
        // Centres the box by stepping 8 pixels back from the middle. In a 21 × 21 cell at 0,0 the
        // centre is 10,10, so the box covers 2 to 18 both ways and leaves 2 pixels on each side.
        const QRect box(option.rect.center().x() - 8, option.rect.center().y() - 8, 17, 17);
        p->save();
        p->setPen(QPen(option.palette.color(QPalette::Text), 1));
        p->setBrush(option.palette.color(QPalette::Base));
        // A one-pixel outline reaches one pixel past the rectangle's width and height, so 16 × 16
        // is passed to draw 17 × 17.
        p->drawRect(box.adjusted(0, 0, -1, -1));
        if (index.data(Qt::CheckStateRole).toInt() == Qt::Checked) {
            // With the box at 2 to 18 this stroke runs from 5,5 to 14,14 and the next from 14,5 to
            // 5,14, so both span the same square inside the outline.
            p->drawLine(box.topLeft() + QPoint(3, 3), box.bottomRight() - QPoint(4, 4));
            p->drawLine(box.topRight() + QPoint(-4, 3), box.bottomLeft() + QPoint(3, -4));
        }
        // The view uses the same painter for other cells, so the pen and brush must not stay
        // changed.
        p->restore();
    }
    QSize sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const override { return {21, 21}; }
};

// Gives a Null cell as an empty string.
QString text(ui::Grid *g, int row, const char *field)
{
    const QVariant v = g->value(row, QString::fromUtf8(field));
    return v.isNull() ? QString() : v.toString();
}

} // namespace

// The Qt::Window flag makes this a window of its own even when a parent is given.
SenyoDenpyoList::SenyoDenpyoList(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("SenyoDenpyoList"));
    setWindowTitle(QStringLiteral("専用伝票リスト"));
    resize(960, 560);

    auto *root = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    auto *label = new QLabel(専用伝票説明(), this);
    label->setObjectName(QStringLiteral("Label1"));
    label->setWordWrap(true);
    top->addWidget(label, 1);
    auto *close = makeButton(QStringLiteral("cmd閉じる"), QStringLiteral("閉じる"), this);
    top->addWidget(close, 0, Qt::AlignTop);
    root->addLayout(top);

    m_TDBGrid = new ui::Grid(this);
    m_TDBGrid->setObjectName(QStringLiteral("TDBGrid"));
    using K = ui::GridColumn::Kind;
    QList<ui::GridColumn> columns{
        ui::GridColumn::check(QStringLiteral("ボタン"), QString(), 400),
        ui::GridColumn::text(QStringLiteral("伝票区分"), QStringLiteral("伝票区分"), 1200),
        ui::GridColumn::text(QStringLiteral("伝票名"), QStringLiteral("伝票名"), 5000),
        ui::GridColumn::number(QStringLiteral("価格"), QStringLiteral("価格"), K::Currency, QStringLiteral("Currency"), 1100),
        ui::GridColumn::text(QStringLiteral("枚数"), QStringLiteral("枚数"), 900),
        ui::GridColumn::text(QStringLiteral("サイズ"), QStringLiteral("サイズ"), 1800),
        ui::GridColumn::text(QStringLiteral("備考"), QStringLiteral("備考"), 5200),
        ui::GridColumn::number(QStringLiteral("No"), QStringLiteral("No"), K::Integer, QString(), 500),
    };
    // Locks every column and turns off toggling, so the ボタン box shows its state but cannot be
    // clicked to change it.
    for (ui::GridColumn &c : columns) {
        c.locked = true;
        c.checkToggle = ui::GridColumn::CheckToggle::None;
    }
    m_TDBGrid->setColumns(columns);
    // Column 0 is ボタン, the first entry of columns; moving that entry means changing this index. A
    // Qt view does not own its delegates, so the grid is made the parent to have it deleted.
    m_TDBGrid->setItemDelegateForColumn(0, new CrossBoxDelegate(m_TDBGrid));
    // The data control: the work file's table, every row in stored order.
    m_TDBGrid->setSource(std::make_unique<ui::WorkTableSource>(core::session().gWorkDB, QStringLiteral("専用伝票")));
    root->addWidget(m_TDBGrid, 1);

    connect(close, &QAbstractButton::clicked, this, [this] { core::unloadScreen(this); });
    // The column is ignored: a double-click on any cell of a row shows its sheet.
    connect(m_TDBGrid, &ui::Grid::cellDoubleClicked, this, [this](int row, int) { showSheet(row); });
}

void SenyoDenpyoList::showSheet(int row)
{
    // Rows outside the grid are dropped before the picture window is opened.
    if (row < 0 || row >= m_TDBGrid->rowCount())
        return;
    auto *window = qobject_cast<core::DenpyoImg *>(core::showScreen(QStringLiteral("DenpyoImg")));
    if (!window)
        return;
    window->Label1()->setText(
        伝票イメージ説明(text(m_TDBGrid, row, "伝票区分"), text(m_TDBGrid, row, "伝票名"), text(m_TDBGrid, row, "備考")));
    // A picture that cannot be had is left empty, never the previous
    // sheet's picture under this sheet's text.
    const auto pictures = 伝票画像for(ui::valueFromVariant(m_TDBGrid->value(row, QStringLiteral("No"))));
    // Folder and picture name are joined as they are, with no separator added, so the separator
    // must already be part of one of them.
    const QString folder = core::session().paths.gDenpyoImgFolder;
    core::DenpyoImg::loadPicture(window->Picture1(), pictures ? folder + pictures->picture1 : QString());
    core::DenpyoImg::loadPicture(window->Picture2(), pictures ? folder + pictures->picture2 : QString());
}

// Makes a new window on each call; keeping to one shared instance is up to the caller.
QWidget *createSenyoDenpyoList()
{
    return new SenyoDenpyoList;
}

} // namespace settings
