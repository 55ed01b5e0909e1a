/*
 * Shows the product search dialog and returns the clerk's choice through the record that mod()
 * gives. load() opens the data file that the searches read, so it must succeed before one is run.
 * A search by name or by kana button first resets the grid, then fill() puts the products found
 * into the model with a blank row after them. Double clicks mark rows or choose one, depending on
 * the mode, and choose() copies either the current product or the marked codes into the record
 * before the dialog closes.
 */
#include "lookup/wareseek/screens/frmwareseek2.h"

#include "lookup/screens/arraymodel.h"
#include "lookup/screens/kanabuttons.h"
#include "lookup/wareseek/module.h"
#include "lookup/wareseek/productnames.h"
#include "lookup/wareseek/productsearch.h"
#include "platform/base/format.h"
#include "platform/ui/listfield.h"
#include "platform/ui/twips.h"
#include "platform/ui/screenparts.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>

namespace lookup::wareseek {

using ui::makeButton;

namespace {

// Grid columns: the mark, then the seven product values.
enum GridColumn { gMark, gCode, g名称, g商品区分, g単位, g単価, g非課税, gふりがな, gCount };

// These captions also hold state: switchMode() compares the button's text with kMultiple to learn
// the current mode, so the text must be set from these constants.
const QString kSingle = QStringLiteral("単選択");
const QString kMultiple = QStringLiteral("複　数");

// Stands for no product. The mark is set to false explicitly so that the cell holds a boolean; the
// other cells keep default values.
Row blankRow()
{
    Row r(gCount);
    r[gMark] = false;
    return r;
}

} // namespace

FrmWareSeek2::FrmWareSeek2(QWidget *parent) : LookupDialog(parent)
{
    setObjectName(QStringLiteral("FrmWareSeek2"));
    setWindowTitle(QStringLiteral("商品検索"));
    resizeTwips(8625, 6720);
    setAutoFillBackground(true);
    setStyleSheet(QStringLiteral("QDialog#FrmWareSeek2 { background-color: #E0E0E0; }"));

    auto *back = makeFrame(QStringLiteral("imContainer3D3"), this, 0, 0, 8595, 6675);
    auto *kana = makeFrame(QStringLiteral("imContainer3D2"), back, 120, 200, 4395, 2235);
    // Buttons fill two blocks of 25, five to a line. Button 32 gives block 1 and k 7, so it stands
    // at left 2220 + 2 * 420 = 3060 and top tops[1] = 480.
    const QList<QPushButton *> buttons = makeKanaButtons(kana, [](int i) {
        static const int tops[] = {60, 480, 900, 1320, 1740};
        const int block = i / 25, k = i % 25;
        return std::pair{(block ? 2220 : 60) + (k % 5) * 420, tops[k / 5]};
    });
    // The caption itself is the search key, so changing a button's text changes what it finds.
    for (QPushButton *b : buttons)
        connect(b, &QPushButton::clicked, this, [this, b] { ReadSansyo(b->text()); });

    m_cmd選択モード = makeButton(QStringLiteral("cmd選択モード"), kSingle, back);
    placeTwips(m_cmd選択モード, 4620, 120, 915, 435);
    auto *mark = makeButton(QStringLiteral("cmdマーク"), QStringLiteral("マーク"), back);
    placeTwips(mark, 4620, 570, 915, 435);
    m_num商品数 = makeCountField(QStringLiteral("num商品数"), back);
    placeTwips(m_num商品数, 4620, 1020, 915, 300);

    m_cmb商品区分 = makeLabelledField<ui::ListField>(QStringLiteral("ImFrame3D28"), back, 4620, 1380, 3795, 525,
                                                     QStringLiteral("商品区分"), QStringLiteral("cmb商品区分"));
    m_cmb商品区分->setMode(ui::ListField::Mode::PickOnly);
    m_cmb商品区分->setStyleSheet(QStringLiteral("QComboBox { background-color: #FFE0C0; }"));
    QFont listFont(QStringLiteral("IPAPGothic"));
    listFont.setPointSize(12);
    m_cmb商品区分->setFont(listFont);
    m_txt商品名 = makeLabelledField<QLineEdit>(QStringLiteral("ImFrame3D3"), back, 4620, 1930, 3795, 495,
                                               QStringLiteral("品 　　名"), QStringLiteral("txt商品名"));

    const QList<QPushButton *> cmds = makeCommandPanel(
        QStringLiteral("imContainer3D1"), back, {5640, 120, 2775, 1215},
        {{QStringLiteral("cmd顧客参照"), QStringLiteral("検索"), QStringLiteral("F5")},
         {QStringLiteral("cmdクリア"), QStringLiteral("クリア"), QStringLiteral("F9")},
         {QStringLiteral("cmd選択"), QStringLiteral("選択"), QStringLiteral("F10")},
         {QStringLiteral("cmd閉じる"), QStringLiteral("閉じる"), QStringLiteral("ESC")}},
        {45, 60, 660, 780}, 670, QStringLiteral("Label1"), {45, 870, 2685, 270});
    // The indexes follow the order of the command list above; reordering that list would connect
    // buttons to the wrong actions.
    QPushButton *search = cmds[0], *clear = cmds[1], *choose = cmds[2], *close = cmds[3];

    m_Msg検索中 = makeSearchNotice(QStringLiteral("Msg検索中"), QStringLiteral("検索中です･･･"), QStringLiteral("#004000"), back);
    placeTwips(m_Msg検索中, 3180, 3480, 2340, 435);

    // The decimal mode is looked up each time a price is formatted, not once when the dialog is
    // built.
    const auto price = [](const db::Value &v) {
        return base::formatCurrency(v.toCurrency(), isTrue(mod().m小数モード) ? QStringView(u"Standard")
                                                                               : QStringView(u"#,###"));
    };
    // Columns must stand in GridColumn order, as must the widths below, because cells are
    // addressed by those numbers.
    m_model = new ArrayModel({{QStringLiteral("チェック"), {}, Qt::AlignCenter, true},
                              {QStringLiteral("code")},
                              {QStringLiteral("品　　　名")},
                              {QStringLiteral("商品区分")},
                              {QStringLiteral("単位")},
                              {QStringLiteral("単　価"), price, Qt::AlignRight | Qt::AlignVCenter},
                              {QStringLiteral("非課税")},
                              {QString()}},
                             this);
    m_TDBGrid = makeGrid(QStringLiteral("TDBGrid"), m_model, false, back);
    placeTwips(m_TDBGrid, 120, 2460, 8340, 4125);
    // The tick column is as wide as its caption "チェック"; the name column
    // gives up that room, so the grid keeps its width.
    const int widths[] = {720, 1395, 3885, 1245, 720, 1485, 1275, 2475};
    for (int c = 0; c < gCount; ++c)
        m_TDBGrid->setColumnWidth(c, ui::twipsToPixelsX(widths[c], this));
    // Hidden columns stay in the model, where choose() still reads the code and 非課税 of the row.
    m_TDBGrid->setColumnHidden(gCode, true);
    m_TDBGrid->setColumnHidden(g非課税, true);
    m_TDBGrid->horizontalHeader()->setSectionsClickable(false);
    // The notice was created before the grid and shares its parent, so without this the grid would
    // cover it.
    m_Msg検索中->raise();

    const auto searchByName = [this] {
        ReadData商品参照();
        m_TDBGrid->setFocus();
    };
    connect(search, &QPushButton::clicked, this, searchByName);
    connect(clear, &QPushButton::clicked, this, &FrmWareSeek2::Clear商品検索);
    connect(choose, &QPushButton::clicked, this, &FrmWareSeek2::choose);
    connect(close, &QPushButton::clicked, this, &FrmWareSeek2::close閉じる);
    connect(mark, &QPushButton::clicked, this, &FrmWareSeek2::Get商品チェックマーク);
    connect(m_cmd選択モード, &QPushButton::clicked, this, &FrmWareSeek2::switchMode);
    connect(m_TDBGrid, &QTableView::doubleClicked, this, [this](const QModelIndex &i) { doubleClicked(i.row()); });
    bindKey(Qt::Key_F5, searchByName);
    bindKey(Qt::Key_F9, [this] { Clear商品検索(); });
    // The local button named choose hides the method, hence the explicit this.
    bindKey(Qt::Key_F10, [this] { this->choose(); });
    bindKey(Qt::Key_Escape, [this] { close閉じる(); });
}

bool FrmWareSeek2::singleMode() const { return isTrue(mod().m単数選択); }

void FrmWareSeek2::FormInit()
{
    m_num商品数->clear();
    m_cmd選択モード->setText(singleMode() ? kSingle : kMultiple);
}

// Returns false as soon as the file does not open, before anything reads from it. Clear商品検索() also
// drops the codes and mark count left in the record by an earlier use.
bool FrmWareSeek2::load()
{
    FormInit();
    m_data = db::Database::open(mod().mDataFileName.toString());
    if (!m_data.isOpen())
        return false;
    Clear商品検索();
    InitGrid();
    Read商品区分();
    // The name list is read as soon as the shown dialog waits for the
    // clerk, not at the first search; keys typed meanwhile wait their turn.
    QTimer::singleShot(0, this, [this] { prepareProductNames(m_data); });
    return true;
}

void FrmWareSeek2::Read商品区分()
{
    m_cmb商品区分->clear();
    // The namespace is needed because the method of the same name hides the free function; the two
    // searches below qualify their calls for the same reason.
    m_cmb商品区分->addItems(wareseek::Read商品区分(m_data));
    // Leaves no class chosen after filling, since any text here would narrow the searches to that
    // class.
    m_cmb商品区分->setText(QString());
}

// Leaves one blank row rather than none, so that row 0 exists to be made current.
void FrmWareSeek2::InitGrid()
{
    m_model->setRows({blankRow()});
    m_TDBGrid->setCurrentIndex(m_model->index(0, g名称));
    m_num商品数->clear();
}

// Resets the multiple selection's results in the record as well as the screen. The single
// product's fields there are not touched.
void FrmWareSeek2::Clear商品検索()
{
    InitGrid();
    mod().mMarkCnt = 0;
    m_num商品数->clear();
    m_txt商品名->clear();
    m_cmb商品区分->setText(QString());
    mod().mCodes = QString();
}

// Three products give four rows and the count 3, as the blank row is not counted. When nothing was
// found the count is left empty instead of showing 0.
void FrmWareSeek2::fill(const QList<QList<db::Value>> &found)
{
    QList<Row> rows;
    rows.reserve(found.size() + 1);
    for (const Row &f : found) {
        Row r(gCount);
        r[gMark] = false;
        // Search values sit one column further right in the grid, behind the mark: value 0 goes to
        // gCode and value 6 to gふりがな.
        for (int c = 0; c < 7; ++c)
            r[gCode + c] = f.value(c);
        rows.append(std::move(r));
    }
    rows.append(blankRow());
    m_num商品数->setText(found.isEmpty() ? QString() : QString::number(found.size()));
    m_model->setRows(rows);
    m_TDBGrid->setCurrentIndex(m_model->index(0, g名称));
}

void FrmWareSeek2::ReadData商品参照()
{
    InitGrid();
    fill(wareseek::ReadData商品参照(m_data, m_txt商品名->text(), m_cmb商品区分->text()));
}

// The search runs between showing and hiding the notice, so an early return added here would have
// to hide it too. The old rows are cleared first and are not shown as results while the search
// runs.
void FrmWareSeek2::ReadSansyo(const QString &caption)
{
    showNotice(m_Msg検索中, true);
    InitGrid();
    fill(wareseek::ReadSansyo(m_data, caption, m_cmb商品区分->text()));
    showNotice(m_Msg検索中, false);
}

// Replaces the number of products found with the number marked, 0 included. Marking a row does not
// update the field; it changes when this runs or the grid is reset or filled.
void FrmWareSeek2::Get商品チェックマーク()
{
    int n = 0;
    for (const Row &r : m_model->rows())
        n += r.value(gMark).toBool() ? 1 : 0;
    m_num商品数->setText(QString::number(n));
}

void FrmWareSeek2::doubleClicked(int row)
{
    if (row < 0)
        return;
    if (singleMode()) {
        choose();
        return;
    }
    // The blank row at the end stands for no product: it cannot be marked.
    if (row == m_model->rowCount() - 1)
        return;
    // In multiple mode a second double click takes the mark off again.
    m_model->setValue(row, gMark, !m_model->value(row, gMark).toBool());
}

// Writes the fields of the current mode and leaves those of the other mode as they were. It
// accepts the dialog even when nothing was picked, so the caller must look at the code or the mark
// count.
void FrmWareSeek2::choose()
{
    ModWareSeek2 &m = mod();
    if (singleMode()) {
        const int row = currentRow(m_TDBGrid);
        if (row < 0) {
            // An empty code means no product; the other product fields keep their earlier values.
            // The blank row likewise gives no code.
            m.m商品コード = QString();
        } else {
            m.m商品コード = m_model->value(row, gCode);
            m.m商品名 = m_model->value(row, g名称);
            m.m商品区分 = m_model->value(row, g商品区分);
            m.m単位 = m_model->value(row, g単位);
            m.m単価 = m_model->value(row, g単価).toCurrency();
            m.m非課税 = m_model->value(row, g非課税).toBool();
            m.mふりがな = m_model->value(row, gふりがな);
        }
    } else {
        QString codes;
        int count = 0;
        for (const Row &r : m_model->rows()) {
            if (r.value(gMark).toBool()) {
                // Each code is followed by a comma, the last one too: marked codes 10 and 25 give
                // "10,25," and a count of 2.
                codes += r.value(gCode).toString() + QLatin1Char(',');
                ++count;
            }
        }
        m.mCodes = codes;
        m.mMarkCnt = count;
    }
    accept();
}

// Empties the code so that a product chosen earlier is not taken for this dialog's result.
void FrmWareSeek2::close閉じる()
{
    mod().m商品コード = QString();
    reject();
}

// The caption shows the mode in force, so finding kMultiple there means switching to single. The
// caption and the record must change together, because singleMode() reads the record. Marks
// already set stay in the grid, but choose() ignores them in single mode.
void FrmWareSeek2::switchMode()
{
    const bool toSingle = m_cmd選択モード->text() == kMultiple;
    m_cmd選択モード->setText(toSingle ? kSingle : kMultiple);
    mod().m単数選択 = toSingle;
}

} // namespace lookup::wareseek
