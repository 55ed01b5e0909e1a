/*
 * Lets the user find a customer and hands the name back in mod().m顧客名. load() opens the data file
 * named in mod(), so that must be set first. A kana button runs ReadSansyo(), the search button or
 * F5 runs Exec顧客検索(), and both pass their rows to fill(), which shows them with a count. The grid
 * has a blank last row at all times, so there is a row to stand on even before the first search.
 */
#include "lookup/patronseek/screens/frmpatronseek2.h"

#include "lookup/patronseek/customersearch.h"
#include "lookup/patronseek/module.h"
#include "lookup/screens/arraymodel.h"
#include "lookup/screens/kanabuttons.h"
#include "platform/ui/listfield.h"
#include "platform/ui/twips.h"
#include "platform/ui/screenparts.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTableView>

namespace lookup::patronseek {

using ui::makeButton;

FrmPatronSeek2::FrmPatronSeek2(QWidget *parent) : LookupDialog(parent)
{
    setObjectName(QStringLiteral("FrmPatronSeek2"));
    setWindowTitle(QStringLiteral("顧客参照"));
    resizeTwips(8925, 5910);

    auto *kana = makeFrame(QStringLiteral("imContainer3D2"), this, 120, 120, 2235, 4395);
    // Five buttons to a row: button 7 is row 1, column 2, and goes to left 900, top 480. Ten tops
    // serve the 50 buttons, with a wider step after the fifth row.
    const QList<QPushButton *> buttons = makeKanaButtons(kana, [](int i) {
        const int row = i / 5, col = i % 5;
        static const int lefts[] = {60, 480, 900, 1320, 1740};
        static const int tops[] = {60, 480, 900, 1320, 1740, 2220, 2640, 3060, 3480, 3900};
        return std::pair{lefts[col], tops[row]};
    });
    // The caption is the search key, so changing a button's text changes what it finds.
    for (QPushButton *b : buttons)
        connect(b, &QPushButton::clicked, this, [this, b] { ReadSansyo(b->text()); });

    m_cmb顧客区分 = makeLabelledField<ui::ListField>(QStringLiteral("ImFrame3D28"), this, 2460, 120, 3375, 525,
                                                     QStringLiteral("区　分"), QStringLiteral("cmb顧客区分"));
    m_cmb顧客区分->setMode(ui::ListField::Mode::PickOnly);
    m_cmb顧客区分->setStyleSheet(QStringLiteral("QComboBox { background-color: #E0DD98; }"));
    m_txt電話番号 = makeLabelledField<QLineEdit>(QStringLiteral("ImFrame3D3"), this, 5940, 120, 2760, 525,
                                                 QStringLiteral("電話番号"), QStringLiteral("txt電話番号"));
    m_txt顧客名 = makeLabelledField<QLineEdit>(QStringLiteral("imContainer3D4"), this, 2460, 675, 3375, 495,
                                               QStringLiteral("顧客名"), QStringLiteral("txt顧客名"));
    m_txtかな = makeLabelledField<QLineEdit>(QStringLiteral("ImFrame3D1"), this, 5940, 675, 2760, 495,
                                             QStringLiteral("ふりがな"), QStringLiteral("txtかな"));
    m_txt住所1 = makeLabelledField<QLineEdit>(QStringLiteral("imContainer3D5"), this, 2460, 1200, 3375, 495,
                                              QStringLiteral("住 　所"), QStringLiteral("txt住所1"));
    // The clear button shows a picture and no caption.
    auto *clear = makeButton(QStringLiteral("cmdクリア"), QString(), this);
    clear->setIcon(style()->standardIcon(QStyle::SP_DialogResetButton));
    placeTwips(clear, 5940, 1200, 795, 495);
    m_num顧客数 = makeCountField(QStringLiteral("num顧客数"), this);
    placeTwips(m_num顧客数, 7680, 1320, 1035, 300);

    auto *gridPanel = makeFrame(QStringLiteral("imContainer3D3"), this, 2460, 1740, 6300, 4035);
    m_model = new ArrayModel({{QStringLiteral("名称")}, {QStringLiteral("住所1")}}, this);
    m_Grid参照 = makeGrid(QStringLiteral("Grid参照"), m_model, false, gridPanel);
    placeTwips(m_Grid参照, 60, 60, 6170, 3910);
    m_Grid参照->setColumnWidth(0, ui::twipsToPixelsX(2900, this));
    m_Grid参照->setColumnWidth(1, ui::twipsToPixelsX(2900, this));

    const QList<QPushButton *> cmds = makeCommandPanel(
        QStringLiteral("imContainer3D1"), this, {120, 4560, 2235, 1215},
        {{QStringLiteral("cmd顧客参照"), QStringLiteral("検索"), QStringLiteral("F5")},
         {QStringLiteral("cmd選択"), QStringLiteral("選択"), QStringLiteral("F10")},
         {QStringLiteral("cmd閉じる"), QStringLiteral("閉じる"), QStringLiteral("ESC")}},
        {60, 60, 705, 780}, 705, QStringLiteral("Label1"), {60, 870, 2115, 270});
    // Same order as the captions in the call above.
    QPushButton *search = cmds[0], *choose = cmds[1], *close = cmds[2];

    m_Msg検索中 = makeSearchNotice(QStringLiteral("Msg検索中"), QStringLiteral("検索中です･･･"), QStringLiteral("#004040"), this);
    placeTwips(m_Msg検索中, 4560, 2730, 2460, 435);

    connect(search, &QPushButton::clicked, this, &FrmPatronSeek2::Exec顧客検索);
    connect(clear, &QPushButton::clicked, this, [this] {
        Clear顧客参照();
        m_txt電話番号->setFocus();
    });
    connect(choose, &QPushButton::clicked, this, &FrmPatronSeek2::choose);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_Grid参照, &QTableView::doubleClicked, this, &FrmPatronSeek2::choose);
    bindKey(Qt::Key_F5, [this] { Exec顧客検索(); });
    bindKey(Qt::Key_F10, [this] { this->choose(); });
    bindKey(Qt::Key_Escape, [this] { reject(); });
}

bool FrmPatronSeek2::load()
{
    // Opened before anything else, because Read顧客区分() queries it.
    m_data = db::Database::open(mod().mDataFile.toString());
    if (!m_data.isOpen())
        return false;
    Clear顧客参照();
    Read顧客区分();
    return true;
}

void FrmPatronSeek2::GridInit()
{
    // One blank row instead of none gives the grid a valid current row.
    m_model->setRows({Row{db::Value(), db::Value()}});
    m_Grid参照->setCurrentIndex(m_model->index(0, 0));
}

void FrmPatronSeek2::Clear顧客参照()
{
    GridInit();
    m_num顧客数->clear();
    // Uses setText() and not clear(), because the clear button does not read the classes again and
    // the list must survive.
    m_cmb顧客区分->setText(QString());
    m_txtかな->clear();
    m_txt住所1->clear();
    m_txt電話番号->clear();
    m_txt顧客名->clear();
}

void FrmPatronSeek2::Read顧客区分()
{
    // Emptied first, so that a second read would not double the entries.
    m_cmb顧客区分->clear();
    // The namespace is spelled out because the member of the same name hides the free function.
    m_cmb顧客区分->addItems(patronseek::Read顧客区分(m_data));
    // A combo box may select its first entry when filled; this leaves no class chosen, so the
    // first search is not narrowed.
    m_cmb顧客区分->setText(QString());
}

void FrmPatronSeek2::fill(const QList<QList<db::Value>> &found)
{
    QList<Row> rows;
    rows.reserve(found.size() + 1);
    // Keeps the name and address only; the rows of ReadSansyo() carry the reading as a third
    // value.
    for (const Row &r : found)
        rows.append({r.value(0), r.value(1)});
    // Counts the customers without the blank row: three found show 3 above four grid rows, none
    // found leaves the field empty.
    m_num顧客数->setText(found.isEmpty() ? QString() : QString::number(found.size()));
    rows.append({db::Value(), db::Value()});
    m_model->setRows(rows);
    // Row 0 exists even when nothing was found, thanks to the blank row just added.
    m_Grid参照->setCurrentIndex(m_model->index(0, 0));
}

void FrmPatronSeek2::Exec顧客検索()
{
    CustomerQuery q;
    q.かな = m_txtかな->text();
    q.電話番号 = m_txt電話番号->text();
    q.顧客名 = m_txt顧客名->text();
    q.住所1 = m_txt住所1->text();
    q.顧客区分 = m_cmb顧客区分->text();
    // The mode comes from the caller through mod() and decides which telephone columns are
    // searched.
    q.dataMode = mod().mDataMode;
    fill(patronseek::Exec顧客検索(m_data, q));
}

void FrmPatronSeek2::ReadSansyo(const QString &caption)
{
    // Shown before the query, which holds up the event loop until it returns.
    showNotice(m_Msg検索中, true);
    // Only the chosen class narrows this search; the text fields are not looked at.
    fill(patronseek::ReadSansyo(m_data, caption, m_cmb顧客区分->text()));
    showNotice(m_Msg検索中, false);
}

void FrmPatronSeek2::choose()
{
    // With no current row value() gets a row out of range and returns an empty value, so no check
    // is needed here.
    const db::Value name = m_model->value(currentRow(m_Grid参照), 0);
    // A blank row is stored as an empty text value, while closing the dialog leaves what
    // FormShow() had set.
    mod().m顧客名 = name.toString().isEmpty() ? db::Value(QString()) : name;
    accept();
}

} // namespace lookup::patronseek
