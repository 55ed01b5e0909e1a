/*
 * Lists remark phrases by way of a work table and hands the picked one back in mod().m内容. load()
 * opens the work file and runs ReadData(), which the search button and F5 repeat: it empties the
 * table, copies the data file's phrases in and shows the result. mod() must hold both paths before
 * load().
 */
#include "lookup/noteseek/screens/frmudenbiko.h"

#include "lookup/noteseek/module.h"
#include "lookup/noteseek/remarklist.h"
#include "lookup/screens/arraymodel.h"
#include "platform/ui/panel.h"
#include "platform/ui/twips.h"
#include "platform/ui/screenparts.h"

#include <QLabel>
#include <QPushButton>
#include <QTableView>

namespace lookup::noteseek {

using ui::makeButton;

FrmUdenBiko::FrmUdenBiko(QWidget *parent) : LookupDialog(parent)
{
    setObjectName(QStringLiteral("FrmUdenBiko"));
    setWindowTitle(QStringLiteral("売上伝票の備考参照"));
    resizeTwips(8055, 4890);

    auto *back = new ui::Panel(this);
    back->setObjectName(QStringLiteral("imContainer3D1"));
    back->setGeometryTwips(0, 0, 8055, 4875);
    const QList<QPushButton *> cmds = makeCommandPanel(
        QStringLiteral("imContainer3D2"), back, {4890, 120, 3000, 1140},
        {{QStringLiteral("cmd検索"), QStringLiteral("検索"), QStringLiteral("F5")},
         {QStringLiteral("cmd選択"), QStringLiteral("選択"), QStringLiteral("F10")},
         {QStringLiteral("cmd閉じる"), QStringLiteral("閉じる"), QStringLiteral("ESC")}},
        {60, 60, 960, 780}, 960, QStringLiteral("Label1"), {60, 860, 2880, 220});
    // The buttons come back in the order of the captions given above, so a change there must be
    // repeated here.
    QPushButton *search = cmds[0], *choose = cmds[1], *close = cmds[2];

    auto *gridPanel = makeFrame(QStringLiteral("imContainer3D3"), back, 180, 1320, 7720, 3420);
    m_model = new ArrayModel({{QStringLiteral("　内　　容")}, {QStringLiteral("cnt")}}, this);
    m_Grid明細 = makeGrid(QStringLiteral("Grid明細"), m_model, true, gridPanel);
    placeTwips(m_Grid明細, 60, 60, 7575, 3270);
    m_Grid明細->setColumnWidth(0, ui::twipsToPixelsX(6990, this));
    // The count stays in each row as column 1 but is not shown.
    m_Grid明細->setColumnHidden(1, true);

    connect(search, &QPushButton::clicked, this, &FrmUdenBiko::ReadData);
    connect(choose, &QPushButton::clicked, this, &FrmUdenBiko::choose);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    bindKey(Qt::Key_F5, [this] { ReadData(); });
    bindKey(Qt::Key_F10, [this] { this->choose(); });
    bindKey(Qt::Key_Escape, [this] { reject(); });
}

void FrmUdenBiko::load()
{
    m_work = db::Database::open(mod().mWorkFile.toString());
    ReadData();
    m_Grid明細->setFocus();
}

void FrmUdenBiko::refresh()
{
    // Stays empty when the work file is not open, which blanks the grid.
    QList<Row> rows;
    if (m_work.isOpen()) {
        for (const Remark &r : readRemarkList(m_work))
            rows.append({r.sname, r.cnt});
    }
    m_model->setRows(rows);
    // setRows() resets the model and with it the grid's current row, so the first row is made
    // current again for choose().
    if (!rows.isEmpty())
        m_Grid明細->setCurrentIndex(m_model->index(0, 0));
}

void FrmUdenBiko::InitGrid()
{
    if (m_work.isOpen())
        clearRemarkList(m_work);
    refresh();
}

void FrmUdenBiko::ReadData()
{
    // Clearing before the copy keeps a repeated search from listing each phrase twice.
    InitGrid();
    if (m_work.isOpen())
        copyRemarks(m_work, mod().mDataFile.toString());
    // Reads the table again whatever the copy returned; after a failed copy the grid shows what
    // the table then holds.
    refresh();
}

void FrmUdenBiko::choose()
{
    const int row = currentRow(m_Grid明細);
    // Without a current row m内容 stays as FormShow() left it, and the dialog is accepted all the
    // same.
    if (row >= 0)
        mod().m内容 = m_model->value(row, 0);
    accept();
}

} // namespace lookup::noteseek
