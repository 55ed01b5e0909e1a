/*
 * Shows the memo phrases of a work database in a one-column list and hands the picked one back
 * through the shared state of mod(). load() opens the work file, and the member ReadMemo() has the
 * phrases brought in from the data file and shows them. Both paths must be in mod() before load()
 * runs, and the caller reads mMemo after the dialog ends.
 */
#include "lookup/jotseek/screens/frmjotseek.h"

#include "lookup/jotseek/memolist.h"
#include "lookup/jotseek/module.h"
#include "platform/ui/twips.h"
#include "platform/ui/screenparts.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStringListModel>
#include <QTableView>

namespace lookup::jotseek {

using ui::makeButton;

FrmJotSeek::FrmJotSeek(QWidget *parent) : LookupDialog(parent)
{
    setObjectName(QStringLiteral("FrmJotSeek"));
    setWindowTitle(QStringLiteral("メモ参照"));
    // The memo window alone has a sizable border; its controls keep their places.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    resize(ui::twipsToPixelsX(5565, this), ui::twipsToPixelsY(5970, this));

    auto *buttons = makeFrame(QStringLiteral("imContainer3D1"), this, 3420, 60, 1930, 1110);
    auto *choose = makeButton(QStringLiteral("cmd選択"), QStringLiteral("選択"), buttons);
    placeTwips(choose, 60, 60, 915, 780);
    auto *close = makeButton(QStringLiteral("cmd閉じる"), QStringLiteral("閉じる"), buttons);
    placeTwips(close, 960, 60, 900, 780);
    // The legend: each key centred over its button.
    auto *legend = new QWidget(buttons);
    legend->setObjectName(QStringLiteral("Label1"));
    placeTwips(legend, 60, 860, 1800, 220);
    // The labels are children of the legend while the buttons are its siblings, so the legend's
    // own x is taken off: in twips, 閉じる at 960 less the legend's 60 puts ESC at 900.
    for (const auto &[key, button] : {std::pair{"F10", choose}, std::pair{"ESC", close}}) {
        auto *l = new QLabel(QString::fromLatin1(key), legend);
        l->setAlignment(Qt::AlignCenter);
        l->setGeometry(button->x() - legend->x(), 0, button->width(), legend->height());
    }

    auto *gridPanel = makeFrame(QStringLiteral("imContainer3D2"), this, 180, 1260, 5190, 4540);
    m_model = new QStringListModel(this);
    m_Grid = makeGrid(QStringLiteral("Grid"), m_model, true, gridPanel);
    m_Grid->horizontalHeader()->setVisible(false);
    m_Grid->horizontalHeader()->setStretchLastSection(true);
    placeTwips(m_Grid, 60, 60, 5040, 4400);

    connect(choose, &QPushButton::clicked, this, &FrmJotSeek::choose);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    // this-> is needed because the local button pointer choose hides the member function.
    bindKey(Qt::Key_F10, [this] { this->choose(); });
    bindKey(Qt::Key_Escape, [this] { reject(); });
}

void FrmJotSeek::load()
{
    m_work = db::Database::open(mod().mWorkFile.toString());
    ReadMemo();
    m_Grid->setFocus();
}

void FrmJotSeek::ReadMemo()
{
    // The qualified name reaches the free function, which the member of the same name would
    // otherwise hide.
    if (m_work.isOpen())
        jotseek::ReadMemo(m_work, mod().mDataFile.toString());
    m_model->setStringList(m_work.isOpen() ? readMemoList(m_work) : QStringList());
    if (m_model->rowCount() > 0)
        m_Grid->setCurrentIndex(m_model->index(0, 0));
}

void FrmJotSeek::choose()
{
    const int row = currentRow(m_Grid);
    // With no current row mMemo keeps the value it had, yet the dialog is still accepted.
    if (row >= 0)
        mod().mMemo = m_model->index(row, 0).data().toString();
    accept();
}

} // namespace lookup::jotseek
