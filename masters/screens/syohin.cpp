/*
 * Runs the product list screen on a working copy of the products. Reading fills the work table
 * w商品マスタ from the data file, the grid edits that table row by row, and registering passes both
 * files on and then reads the list again. The free functions of the same names in masters do the
 * database work, while the methods here keep grid, drop-downs and product count in step with it.
 * An edited row stays pending in the grid until it is committed, so actions that use the work
 * table commit or cancel it first.
 */
#include "masters/screens/syohin.h"
#include "masters/screens/syohin_p.h"

#include "core/codeentry.h"
#include "core/screens/navigation.h"
#include "core/screens/screenparts.h"
#include "core/screens/showmsg.h"
#include "masters/syohin.h"
#include "platform/ui/grid.h"
#include "platform/ui/griddropdown.h"
#include "platform/ui/gridmodel.h"
#include "platform/ui/listfield.h"
#include "platform/ui/numberfield.h"
#include "platform/ui/optiongroup.h"
#include "platform/ui/panel.h"
#include "platform/ui/twips.h"
#include "platform/ui/worktablesource.h"

#include "masters/reports/rptsyohinlist.h"
#include "platform/com/create.h"
#include "platform/com/wareseek.h"
#include "platform/report/output.h"
#include "platform/ui/screenparts.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <limits>

namespace masters {

using ui::makeCommandButton;
using ui::makeCommandBar;

using namespace syohin_detail;

namespace {

// Applied to the rounded price, in both directions. With two decimals 999999999.994 becomes
// 999999999.99 and passes, while 999999999.995 becomes 1000000000.00 and is refused.
const base::Currency kPriceLimit = *base::Currency::fromString(u"999999999.99");

// A price rounded to the decimals its cell shows, a half away from zero as
// the display rounds it.
base::Currency roundedToShown(base::Currency price, int decimals)
{
    // Currency units are ten-thousandths, so two decimals give a step of 100 and none a step of
    // 10000. Four decimals give 1, which leaves the price unchanged.
    qint64 step = 1;
    for (int i = decimals; i < 4; ++i)
        step *= 10;
    const qint64 u = price.units();
    qint64 q = u / step;
    const qint64 r = u % step;
    // Division truncates toward zero, so the sign has to come from u, as q may be 0. For -12.345
    // at two decimals u is -123450, q is -1234 and r is -50; twice 50 reaches the step, q becomes
    // -1235 and the result is -12.35.
    if ((r < 0 ? -r : r) * 2 >= step)
        q += u < 0 ? -1 : 1;
    return base::Currency::fromUnits(q * step);
}

} // namespace

report::OutputOutcome Prn商品リスト(const QString &区分, bool preview, QWidget *parent)
{
    core::Session &s = core::session();
    s.list.gList区分 = 区分;
    ListReportHeader header;
    header.年号 = s.settings.g年号;
    header.区分 = s.list.gList区分;
    // The layout lives only for this call; the outcome of the preview or print is handed back to
    // the caller.
    rpt商品リスト layout(s.gWorkDB, header);
    return report::previewOrPrint(layout, preview, {parent});
}

syohin::syohin(QWidget *parent) : ui::Screen(parent)
{
    setObjectName(QStringLiteral("syohin"));
    setWindowTitle(QStringLiteral("商品一覧"));

    m_cmb商品区分選択 = new ui::ListField(this);
    m_cmb商品区分選択->setObjectName(QStringLiteral("cmb商品区分選択"));
    m_txt商品数 = new QLineEdit(this);
    m_txt商品数->setObjectName(QStringLiteral("txt商品数"));
    m_txt商品数->setReadOnly(true);
    m_txt商品数->setFocusPolicy(Qt::NoFocus);
    m_txt商品数->setAlignment(Qt::AlignRight);
    m_Pbar = new QProgressBar(this);
    m_Pbar->setObjectName(QStringLiteral("Pbar"));
    m_Pbar->setRange(0, 100);
    m_Pbar->hide();
    auto *top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral(" 商品区分"), this));
    top->addWidget(m_cmb商品区分選択);
    top->addSpacing(20);
    top->addWidget(new QLabel(QStringLiteral(" 登録商品数"), this));
    top->addWidget(m_txt商品数);
    top->addWidget(m_Pbar, 1);

    m_Grid商品マスタ = new ui::Grid(this);
    m_Grid商品マスタ->setObjectName(QStringLiteral("Grid商品マスタ"));
    // Both drop-downs start on an empty in-memory source with the one column sname; FormInit()
    // replaces it with a work table.
    m_DD単位 = new ui::GridDropDown(std::make_unique<ui::MemoryRowSource>(QStringList{QStringLiteral("sname")}),
                                    {ui::GridColumn::text(QStringLiteral("sname"), QStringLiteral("単位"), 1200)}, this);
    m_DD単位->setObjectName(QStringLiteral("DD単位"));
    m_DD単位->setHeaderVisible(false);
    m_DD商品マスタ区分 = new ui::GridDropDown(std::make_unique<ui::MemoryRowSource>(QStringList{QStringLiteral("sname")}),
                                    {ui::GridColumn::text(QStringLiteral("sname"), QStringLiteral("商品区分"), 1800)}, this);
    m_DD商品マスタ区分->setObjectName(QStringLiteral("DD商品マスタ区分"));
    m_DD商品マスタ区分->setHeaderVisible(false);

    // The order must match the column constants such as C名称, which index this list just below and
    // the grid's cells in the handlers.
    QList<ui::GridColumn> cols{
        ui::GridColumn::check(QStringLiteral("チェック"), QString(), 400),
        ui::GridColumn::number(QStringLiteral("code"), QStringLiteral("コード"), ui::GridColumn::Kind::Integer, QString(), 900),
        ui::GridColumn::text(QStringLiteral("名称"), QStringLiteral("商品名"), 3000),
        ui::GridColumn::text(QStringLiteral("商品区分"), QStringLiteral("商品区分"), 1600),
        ui::GridColumn::text(QStringLiteral("単位"), QStringLiteral("単位"), 900),
        ui::GridColumn::number(QStringLiteral("単価"), QStringLiteral("単価"), ui::GridColumn::Kind::Currency, QStringLiteral("#,###"), 1500),
        ui::GridColumn::check(QStringLiteral("非課税"), QStringLiteral("非課税"), 700),
        ui::GridColumn::text(QStringLiteral("ふりがな"), QStringLiteral("ふりがな"), 2400),
        ui::GridColumn::check(QStringLiteral("クイック"), QStringLiteral("クイック"), 700),
    };
    for (int c : {C名称, C商品区分, C単位, Cふりがな})
        cols[c].imeOpen = true;
    // The drop-downs have to be in the list before setColumns() is given it.
    cols[C商品区分].dropDown = m_DD商品マスタ区分;
    cols[C単位].dropDown = m_DD単位;
    m_Grid商品マスタ->setColumns(cols);
    m_Grid商品マスタ->setVisibleRows(18);

    connect(m_Grid商品マスタ, &ui::Grid::beforeColumnUpdate, this, &syohin::Grid商品マスタ_BeforeColUpdate);
    connect(m_Grid商品マスタ, &ui::Grid::afterColumnUpdate, this, &syohin::Grid商品マスタ_AfterColUpdate);
    connect(m_Grid商品マスタ, &ui::Grid::textRefused, this, &syohin::Grid商品マスタ_TextRefused);
    connect(m_Grid商品マスタ, &ui::Grid::keyDown, this, &syohin::Grid商品マスタ_KeyDown);

    // Buttons, the key legend above them.
    auto *cmd戻る = makeCommandButton(this, "cmd戻る", QStringLiteral("戻る"));
    auto *cmdメニュー = makeCommandButton(this, "cmdメニュー", QStringLiteral("ﾒﾆｭｰ"));
    auto *cmd商品参照 = makeCommandButton(this, "cmd商品参照", QStringLiteral("商品"));
    auto *cmd登録 = makeCommandButton(this, "cmd登録", QStringLiteral("登録"));
    auto *cmd削除 = makeCommandButton(this, "cmd削除", QStringLiteral("行削除"));
    auto *cmd印刷 = makeCommandButton(this, "cmd印刷", QStringLiteral("印刷"));
    auto *cmd詳細 = makeCommandButton(this, "cmd詳細", QStringLiteral("詳細"));
    auto *cmdクリア = makeCommandButton(this, "cmdクリア", QStringLiteral("クリア"));
    auto *cmd閉じる = makeCommandButton(this, "cmd閉じる", QStringLiteral("閉じる"));
    m_cmd読込 = makeCommandButton(this, "cmd読込", QStringLiteral("読込"));
    auto *cmdHint = makeCommandButton(this, "cmdHint", QStringLiteral("?"), 500);
    // Position 2 is right after the filter's label and field, so the reload button stands beside
    // the filter it applies.
    top->insertWidget(2, m_cmd読込);
    top->addWidget(cmdHint);

    const auto [legend, buttons] = makeCommandBar(
        this, QStringLiteral("Label37"),
        {{cmd戻る, QStringLiteral("F1")}, {cmdメニュー, QStringLiteral("F2")}, {cmd商品参照, QStringLiteral("F3")},
         {cmd登録, QStringLiteral("F5")}, {cmd削除, QStringLiteral("F6")},     {cmd印刷, QStringLiteral("F7")},
         {cmd詳細, QStringLiteral("F8")}, {cmdクリア, QStringLiteral("F9")},   {cmd閉じる, QStringLiteral("ESC")}});

    // The print panel.
    m_SelEnt = new ui::Panel(this);
    m_SelEnt->setObjectName(QStringLiteral("SelEnt"));
    m_SelEnt->setFrameShape(QFrame::Box);
    m_cmd印刷サブ = new ui::ButtonArray(this);
    auto *printLayout = new QHBoxLayout(m_SelEnt);
    // The order decides the index that cmd印刷サブ_Click() receives: 0 prints, 1 previews and 2 only
    // closes the panel.
    for (const QString &caption : {QStringLiteral("印刷"), QStringLiteral("ﾌﾟﾚﾋﾞｭｰ"), QStringLiteral("ｷｬﾝｾﾙ")}) {
        QPushButton *b = makeCommandButton(m_SelEnt, "cmd印刷サブ", caption);
        b->setProperty("index", m_cmd印刷サブ->add(b));
        printLayout->addWidget(b);
    }
    // Only the size lasts, since cmd印刷_Click() moves the panel each time before showing it.
    m_SelEnt->setGeometryTwips(6000, 6000, 4000, 700);
    m_SelEnt->hide();
    connect(m_cmd印刷サブ, &ui::ButtonArray::clicked, this, &syohin::cmd印刷サブ_Click);

    // Has to come before FormInit() and the reads below, which use m_num単価, m_cmb単位 and m_cmb商品区分;
    // none of these is created in this constructor itself.
    buildDetailPanel();

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_Grid商品マスタ, 1);
    layout->addWidget(legend);
    layout->addLayout(buttons);

    connect(cmd戻る, &QPushButton::clicked, this, [this] { core::navigateBack(this); });
    connect(cmdメニュー, &QPushButton::clicked, this, [this] { core::navigateMenu(this); });
    connect(cmd閉じる, &QPushButton::clicked, this, [this] { core::navigateClose(this); });
    connect(cmd商品参照, &QPushButton::clicked, this, &syohin::cmd商品参照_Click);
    connect(cmd登録, &QPushButton::clicked, this, &syohin::cmd登録_Click);
    connect(cmd削除, &QPushButton::clicked, this, &syohin::cmd削除_Click);
    connect(cmd印刷, &QPushButton::clicked, this, &syohin::cmd印刷_Click);
    connect(cmd詳細, &QPushButton::clicked, this, &syohin::cmd詳細_Click);
    connect(cmdクリア, &QPushButton::clicked, this, &syohin::cmdクリア_Click);
    connect(m_cmd読込, &QPushButton::clicked, this, &syohin::cmd読込_Click);
    connect(cmdHint, &QPushButton::clicked, this,
            [] { core::showHint(QStringLiteral("syohin"), QStringLiteral("cmdHint"), QStringLiteral("商品一覧")); });

    // The order matters: FormInit() connects the work tables, Clear商品マスタ() empties the list and
    // loads the choices, and only then are the products read. Clearing last would leave an empty
    // list and no count.
    FormInit();
    Clear商品マスタ();
    Read商品マスタ();
}

// Checks a cell's new value before it is stored: the handler may replace the value through
// u->value or stop the update through u->cancel. A null value passes in each of the checked
// columns.
void syohin::Grid商品マスタ_BeforeColUpdate(ui::ColumnUpdate *u)
{
    switch (u->column) {
    case Cチェック:
    case C非課税:
        // Anything but a boolean in these two check columns ends as false: the cell is set
        // directly and the incoming value is then cancelled so that it cannot overwrite it.
        if (!u->value.isNull() && u->value.typeId() != QMetaType::Bool) {
            m_Grid商品マスタ->setValue(u->row, u->column, false);
            u->cancel = true;
        }
        break;
    case C単価:
        // The cell stores what it shows; a price out of range is refused and
        // the old one stays.
        if (!u->value.isNull()) {
            const base::Currency p = roundedToShown(u->value.value<base::Currency>(), m_priceDecimals);
            if (p > kPriceLimit || p < -kPriceLimit) {
                core::ShowMsg(QStringLiteral("入力"), QStringLiteral("範囲外"), QStringLiteral("単価"));
                u->cancel = true;
            } else {
                u->value = QVariant::fromValue(p);
            }
        }
        break;
    case Ccode:
        // A product code is a 32-bit number.
        if (!u->value.isNull()) {
            // Read as 64 bits so that an oversized code is still seen as such: 3000000000 is
            // compared with the limit 2147483647 instead of being cut down to 32 bits first.
            const qint64 c = u->value.toLongLong();
            if (c < std::numeric_limits<qint32>::min() || c > std::numeric_limits<qint32>::max()) {
                core::ShowMsg(QStringLiteral("入力"), QStringLiteral("範囲外"), QStringLiteral("商品コード"));
                u->cancel = true;
            }
        }
        break;
    default:
        break;
    }
}

void syohin::Grid商品マスタ_AfterColUpdate(int row, int column)
{
    const QVariant name = m_Grid商品マスタ->value(row, C名称);
    const QVariant code = m_Grid商品マスタ->value(row, Ccode);
    // Runs after a change in any column: a row that has a name and the code 0 gets a new code,
    // whichever of the two was entered last. An empty code is left alone, and the 0 stays if no
    // new code can be had.
    if (!name.isNull() && !name.toString().isEmpty() && !code.isNull() && code.toLongLong() == 0) {
        if (const auto next = New商品コード(dataDb(), workDb()))
            m_Grid商品マスタ->setValue(row, Ccode, qlonglong(*next));
    }
    if (column == C商品区分 || column == C単位) {
        const QString text = m_Grid商品マスタ->value(row, column).toString();
        if (text.isEmpty())
            return;
        const bool isClass = column == C商品区分;
        // A true result means the choices may have changed, so the list concerned is loaded again
        // for the drop-down and the fields that offer it.
        if (core::AutoEntryコード(dataDb(), core::session().settings,
                                  isClass ? QStringLiteral("商品区分") : QStringLiteral("単位"), text)) {
            if (isClass)
                Read商品区分();
            else
                Read商品マスタ単位();
        }
    }
}

// A number too long even to be read is out of range as well.
void syohin::Grid商品マスタ_TextRefused(int, int column, const QString &)
{
    if (column == C単価 || column == Ccode)
        core::ShowMsg(QStringLiteral("入力"), QStringLiteral("範囲外"),
                      column == C単価 ? QStringLiteral("単価") : QStringLiteral("商品コード"));
}

// Makes Enter in the last column, クイック, go on to the code cell of the next row. Other keys and
// columns are left to the grid.
void syohin::Grid商品マスタ_KeyDown(ui::GridKey *k)
{
    const int key = k->event->key();
    if ((key != Qt::Key_Return && key != Qt::Key_Enter) || m_Grid商品マスタ->currentColumn() != Cクイック)
        return;
    // Set before the checks below, so Enter counts as handled even when the row cannot be
    // committed and the cursor stays.
    k->consumed = true;
    if (m_Grid商品マスタ->isPastLastRow() || !m_Grid商品マスタ->commit())
        return;
    const int next = m_Grid商品マスタ->currentRow() + 1;
    // On the last row a new one is appended first. With 10 rows and the cursor on row 9, next is
    // 10, the list grows to 11 rows and the cursor goes to row 10.
    if (next >= m_Grid商品マスタ->rowCount()) {
        AddNewRec商品情報();
        m_Grid商品マスタ->setCurrentCell(m_Grid商品マスタ->rowCount() - 1, Ccode);
    } else {
        m_Grid商品マスタ->setCurrentCell(next, Ccode);
    }
}

void syohin::FormInit()
{
    db::Database &work = workDb();
    m_Grid商品マスタ->setSource(std::make_unique<ui::WorkTableSource>(work, QStringLiteral("w商品マスタ")));
    m_DD単位->model()->setSource(std::make_unique<ui::WorkTableSource>(work, QStringLiteral("w商品マスタ単位")));
    m_DD商品マスタ区分->model()->setSource(std::make_unique<ui::WorkTableSource>(work, QStringLiteral("w商品マスタ区分")));
    const bool decimals = core::session().settings.g単価小数;
    // This count drives the rounding in Grid商品マスタ_BeforeColUpdate() and must agree with the
    // formats set below, or the grid would store a price other than the one it shows.
    m_priceDecimals = decimals ? 2 : 0;
    m_Grid商品マスタ->setColumnFormat(C単価, decimals ? QStringLiteral("Standard") : QStringLiteral("#,###"));
    m_num単価->setDecimals(decimals ? 2 : 0);
    m_num単価->setFormats(decimals ? QStringLiteral("##,###,###.##") : QStringLiteral("##,###,###"));
}

void syohin::showProgress(int percent)
{
    m_Pbar->setValue(percent);
    m_Pbar->setVisible(percent < 100);
    // repaint() draws at once instead of waiting for the event loop. At 100 the bar has just been
    // hidden, so there is nothing to draw.
    if (percent < 100)
        m_Pbar->repaint();
}

void syohin::Clear商品マスタ()
{
    // The table is emptied behind the grid's back, hence the refresh. The call is given the work
    // file alone, so the products in the data file stay.
    masters::Clear商品マスタ(workDb());
    m_Grid商品マスタ->refresh();
    Read商品マスタ単位();
    Read商品区分();
    m_txt商品数->clear();
}

void syohin::Read商品マスタ()
{
    // Drops the pending edit, because the table under the grid is about to be refilled and the
    // edited row may no longer be there.
    m_Grid商品マスタ->cancelPending();
    const QString filter = m_cmb商品区分選択->text();
    const 商品件数 c = masters::Read商品マスタ(dataDb(), workDb(), filter, [this](int p) { showProgress(p); });
    // The second argument says whether a class filter was in force for this read.
    m_txt商品数->setText(商品数Text(c, !filter.isEmpty()));
    m_Grid商品マスタ->refresh();
    m_Grid商品マスタ->setCurrentColumn(C名称);
}

void syohin::Read商品マスタ単位()
{
    // One call serves two places: the returned values fill the detail panel's field, and the work
    // table behind the grid's drop-down needs only a refresh.
    const QStringList values = masters::Read商品マスタ単位(dataDb(), workDb());
    m_cmb単位->clearAll();
    m_cmb単位->addItems(values);
    m_DD単位->refresh();
}

void syohin::Read商品区分()
{
    const QStringList values = masters::Read商品区分(dataDb(), workDb());
    m_cmb商品区分選択->clearAll();
    m_cmb商品区分選択->addItems(values);
    // The class filter is emptied together with its choices, so the next read runs unfiltered
    // unless a class is chosen again. Code that needs the chosen class must take it before calling
    // this.
    m_cmb商品区分選択->setText(QString());
    m_cmb商品区分->clearAll();
    m_cmb商品区分->addItems(values);
    m_DD商品マスタ区分->refresh();
}

void syohin::AddNewRec商品情報()
{
    // The check columns start as false rather than null; the remaining columns, the code among
    // them, are not set here.
    m_Grid商品マスタ->appendRow({{QStringLiteral("チェック"), false}, {QStringLiteral("非課税"), false}, {QStringLiteral("クイック"), false}});
}

// Finds the grid row of a product code. When there is none it returns the row count, which as a
// row number is the place just past the last row.
int syohin::rowOfCode(qint64 code) const
{
    const int n = m_Grid商品マスタ->rowCount();
    const int current = m_Grid商品マスタ->currentRow();
    // The row being edited counts with its pending code.
    if (current >= 0 && current < n && m_Grid商品マスタ->isDirty()) {
        // A pending code is not yet in the work table, so the query below could not find it.
        const QVariant v = m_Grid商品マスタ->value(current, Ccode);
        if (!v.isNull() && v.toLongLong() == code)
            return current;
    }
    // Codes can occur twice in the list until it is registered, so the rowids of all matches are
    // collected and the first one in grid order wins.
    db::Recordset rs = workDb().query(QStringLiteral("SELECT rowid FROM w商品マスタ WHERE code = ? ORDER BY rowid"), {code});
    QSet<qint64> ids;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        ids.insert(rs.value(0).toLongLong());
    if (ids.isEmpty())
        return n;
    for (int r = 0; r < n; ++r) {
        // The edited row is passed over because its stored code is out of date. If 5 was changed
        // to 7 but not committed, a search for 7 has already returned above, and a search for 5
        // must not stop here.
        if (ids.contains(m_Grid商品マスタ->rowid(r)) && !(r == current && m_Grid商品マスタ->isDirty()))
            return r;
    }
    return n;
}

// An unknown code puts the cursor past the last row, as rowOfCode() then returns the row count.
void syohin::moveToCode(qint64 code)
{
    m_Grid商品マスタ->setCurrentCell(rowOfCode(code), C名称);
    m_Grid商品マスタ->setFocus();
}

void syohin::Entry商品マスタ(bool confirm)
{
    // Declining keeps the list as it stands, unsaved edits included.
    if (confirm && !core::ShowMsg(QStringLiteral("登録"), QStringLiteral("確認"), QStringLiteral("商品マスタ")))
        return;
    // The registration works on the work table, so the edited row has to be in it; if the grid
    // refuses the row, nothing is registered.
    if (!m_Grid商品マスタ->commit())
        return;
    // Lets the screen redraw after the question has closed, but holds back keys and clicks so that
    // none can start another action before the registration.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    const 商品登録結果 r = masters::Entry商品マスタ(dataDb(), workDb(), [this](int p) { showProgress(p); });
    // A refused or failed run may stop short of 100 percent, where showProgress() would have
    // hidden the bar itself.
    m_Pbar->hide();
    if (r.refusal != 商品登録結果::Refusal::None) {
        for (int row = 0; row < m_Grid商品マスタ->rowCount(); ++row) {
            // The refusal names the work table's rowid, not a grid row, so the row is looked up to
            // put the cursor on the code to be corrected.
            if (m_Grid商品マスタ->rowid(row) == r.rowid) {
                m_Grid商品マスタ->setCurrentCell(row, Ccode);
                break;
            }
        }
        core::ShowMsg(QStringLiteral("入力"), QStringLiteral("重複"), QStringLiteral("商品コード %1 ").arg(r.code));
        m_Grid商品マスタ->setFocus();
        return;
    }
    if (r.error) {
        core::ShowMsg(QStringLiteral("登録"), QStringLiteral("失敗"), QStringLiteral("商品マスタ"));
        return;
    }
    // Reached only after success; a refusal or an error returns earlier and keeps the edited list.
    Read商品マスタ();
}

void syohin::cmd登録_Click()
{
    const int row = m_Grid商品マスタ->currentRow();
    const int shown = row < 0 ? -1 : row - m_Grid商品マスタ->firstVisibleRow();
    const QVariant name = row < 0 ? QVariant() : m_Grid商品マスタ->value(row, C名称);
    // With no current row, or with the cursor on the first visible row and no name in it, the
    // focus goes to the reload button instead. If row 5 is at the top, row 5 gives 0 and is
    // stopped when nameless, while row 8 gives 3 and goes on.
    if (shown < 1 && (name.isNull() || name.toString().isEmpty())) {
        m_cmd読込->setFocus();
        return;
    }
    Entry商品マスタ(true);
}

void syohin::LineDelete商品マスタ()
{
    // Without a ticked row no question is asked and nothing is deleted; the count and the grid are
    // still brought up to date.
    if (Countチェック(workDb()) > 0) {
        if (!core::ShowMsg(QStringLiteral("削除"), QStringLiteral("伝票確認2"), QStringLiteral("指定されたデータ")))
            return;
        const 商品削除結果 r = masters::LineDelete商品マスタ(dataDb(), workDb());
        if (r.error) {
            core::ShowMsg(QStringLiteral("削除"), QStringLiteral("失敗"), QStringLiteral("指定されたデータ"));
            return;
        }
    }
    // Only counts again. Calling Read商品マスタ() here would refill the work table and lose edits that
    // are not registered yet.
    const 商品件数 c = Count商品マスタ(dataDb(), workDb());
    m_txt商品数->setText(商品数Text(c, !m_cmb商品区分選択->text().isEmpty()));
    m_Grid商品マスタ->refresh();
    m_Grid商品マスタ->setCurrentColumn(C名称);
}

void syohin::cmd削除_Click()
{
    if (m_Grid商品マスタ->currentRow() < 0) {
        m_cmd読込->setFocus();
        return;
    }
    // The tick on the current row may still be pending, and both the count and the deletion look
    // only at the work table.
    if (!m_Grid商品マスタ->commit())
        return;
    LineDelete商品マスタ();
    m_Grid商品マスタ->setCurrentColumn(C名称);
    m_Grid商品マスタ->setFocus();
}

void syohin::cmd印刷_Click()
{
    // In the lower right corner of the list's rows, clear of its scroll bars.
    const QWidget *rows = m_Grid商品マスタ->viewport();
    // The panel is a child of the screen, not of the grid, so the viewport's corner is converted
    // to screen widget coordinates.
    const QRect area(rows->mapTo(this, QPoint()), rows->size());
    const int gap = ui::twipsToPixelsX(120, this);
    // qMax keeps the panel's left and top edges inside the rows when the area is too small. With
    // left 10, right 209, a gap of 8 and a panel 300 wide, 209 - 8 - 300 is -99, so 10 is used.
    m_SelEnt->move(qMax(area.left(), area.right() - gap - m_SelEnt->width()),
                   qMax(area.top(), area.bottom() - gap - m_SelEnt->height()));
    m_SelEnt->show();
    m_SelEnt->raise();
}

void syohin::cmd印刷サブ_Click(int index)
{
    if (index == 0 || index == 1) {
        // The report reads the work table, so the row being edited is written first.
        m_Grid商品マスタ->commit();
        Prn商品リスト(m_cmb商品区分選択->text(), index == 1);
    }
    m_SelEnt->hide();
}

void syohin::cmdクリア_Click()
{
    Clear商品マスタ();
    m_Grid商品マスタ->setFocus();
}

void syohin::cmd読込_Click()
{
    Read商品マスタ();
}

void syohin::cmd商品参照_Click()
{
    auto seek = com::create<com::ClsWareSeek2>();
    if (!seek)
        return;
    seek->setPcFrmStyle(0);
    seek->setPc単数選択(true);
    seek->setPc小数モード(core::session().settings.g単価小数);
    seek->setPcDataFileName(core::session().paths.gDataDBPath);
    seek->setPcアプリモード(QStringLiteral("Rumo2"));
    seek->show();
    seek->Ret商品コード();
    // The code has to be fetched while the object still exists, as seek is released on the next
    // line.
    const db::Value code = seek->pc商品コード();
    seek.reset();
    bool ok = false;
    const qint64 c = code.toLongLong(&ok);
    // A result that is not a number is treated like an unknown code: both put the cursor past the
    // last row.
    m_Grid商品マスタ->setCurrentCell(ok ? rowOfCode(c) : m_Grid商品マスタ->rowCount(), C名称);
    m_Grid商品マスタ->setFocus();
}

bool syohin::keyPreview(QKeyEvent *event)
{
    return core::unloadOnEscKey(this, event);
}

} // namespace masters
