/*
 * Lists customer balances from the work table w顧客残高一覧 in a read-only grid, with their total, and
 * passes them on to a report or to the sales list. The first showing binds the grid, fills the
 * category list and clears the screen; the rows come only when 読込 runs Read残高一覧 with the chosen
 * category and order. The grid and the report share the work table, so printing uses the rows of
 * the last read. The sales list receives its customer, date and closing day through the session's
 * handover, which is filled before that screen opens.
 */
#include "maintenance/screens/zandakalist.h"

#include "core/screens/lookups.h"
#include "core/screens/navigation.h"
#include "core/screens/screenparts.h"
#include "core/session.h"
#include "maintenance/reports/rptkokyakuzandakalist.h"
#include "maintenance/zandakalist.h"
#include "platform/report/output.h"
#include "platform/ui/grid.h"
#include "platform/ui/listfield.h"
#include "platform/ui/numberfield.h"
#include "platform/ui/panel.h"
#include "platform/ui/screenparts.h"
#include "platform/ui/twips.h"
#include "platform/ui/twipslayout.h"
#include "platform/ui/worktablesource.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace maintenance {

namespace {

core::Session &S() { return core::session(); }

// Columns of Grid明細.
constexpr int C請求先名 = 0, C名称 = 2, C締日 = 4;

// Sizes in twips, from which build derives the positions below the grid. The grid is 315 * 17 + 60
// = 5415 high and ends at 6115, so the total stands at 6205 and the command bar at 6685.
constexpr int kScreenWidth = 8600;
constexpr int kGridTop = 700;
constexpr int kGridRows = 16;
constexpr int kRowHeight = 315;
constexpr int kButtonWidth = 1000;

constexpr auto place = ui::placeTwips;

QLabel *label(QWidget *parent, const QString &name, const QString &text, int left, int top, int width)
{
    return ui::layout::label(parent, name, text, left, top, width, Qt::AlignRight | Qt::AlignVCenter);
}

} // namespace

ZandakaList::ZandakaList(QWidget *parent) : core::ListScreen(parent)
{
    // The object name is also the screen name under which the hint is looked up.
    setObjectName(QStringLiteral("ZandakaList"));
    setWindowTitle(QStringLiteral("残高一覧"));
    build();
}

ZandakaList::~ZandakaList() = default;

// Returns the screen without a parent, so its lifetime is not tied to another widget.
QWidget *createZandakaList() { return new ZandakaList; }

void ZandakaList::build()
{
    // Conditions: the category (typed or picked; empty for all) and the order.
    label(this, QStringLiteral("lbl顧客区分"), QStringLiteral("顧客区分"), 120, 150, 900);
    m_cmb顧客区分 = new ui::ListField(this);
    m_cmb顧客区分->setObjectName(QStringLiteral("cmb顧客区分"));
    m_cmb顧客区分->setMode(ui::ListField::Mode::Free);
    place(m_cmb顧客区分, 1080, 150, 2700, 330);
    label(this, QStringLiteral("lbl表示順"), QStringLiteral("表示順"), 3900, 150, 800);
    m_cmb表示順 = ui::makePickList(QStringLiteral("cmb表示順"), this);
    place(m_cmb表示順, 4760, 150, 1500, 330);
    QPushButton *read = ui::makeButton(QStringLiteral("cmd読込"), QStringLiteral("読込"), this);
    read->setFocusPolicy(Qt::TabFocus);
    read->setAutoDefault(true);  // Enter on it reads, as the conditions' Enter leads there
    place(read, 6450, 120, kButtonWidth, 390);
    // Registered here by hand because 読込 is not in the keyed table below, yet its click is
    // connected by name like the others.
    m_buttons.insert(read->objectName(), read);
    auto *hint = new QToolButton(this);
    hint->setObjectName(QStringLiteral("cmdHint"));
    hint->setIcon(style()->standardIcon(QStyle::SP_MessageBoxQuestion));
    hint->setFocusPolicy(Qt::NoFocus);
    place(hint, kScreenWidth - 600, 120, 450, 390);

    m_Grid明細 = new ui::Grid(this);
    m_Grid明細->setObjectName(QStringLiteral("Grid明細"));
    m_Grid明細->setRowHeightTwips(kRowHeight);
    m_Grid明細->setVisibleRows(kGridRows);
    m_Grid明細->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // One row more than the visible ones, with 60 twips over.
    const int gridHeight = kRowHeight * (kGridRows + 1) + 60;
    place(m_Grid明細, 120, kGridTop, kScreenWidth - 240, gridHeight);

    const int totalTop = kGridTop + gridHeight + 90;
    label(this, QStringLiteral("lbl残高合計"), QStringLiteral("残高合計"), kScreenWidth - 3600, totalTop, 1000);
    // The sum of every balance listed, 0 shown: wider than one amount.
    m_txt合計 = ui::layout::amount(this, QStringLiteral("txt合計"), kScreenWidth - 2500, totalTop, 2380);
    // With this format a total of 0 reads 0, whereas the grid's #,### leaves a zero blank.
    m_txt合計->setFormats(QStringLiteral("#,##0"));
    m_txt合計->setRange(-999999999999999LL, 999999999999999LL);

    // The buttons under their keys; 読込 stands by the conditions, keyless.
    struct Keyed
    {
        const char16_t *key, *name, *caption;
    };
    // The order of the entries is the order of the buttons and of the keys above them. The names
    // are the lookup keys for the click connections further down.
    const Keyed keyed[] = {
        {u"F1", u"cmd戻る", u"戻る"},     {u"F2", u"cmdメニュー", u"ﾒﾆｭｰ"},   {u"F3", u"cmd顧客参照", u"顧客"},
        {u"F7", u"cmd印刷", u"印刷"},     {u"F8", u"cmd売上一覧", u"売上一覧"}, {u"F9", u"cmdクリア", u"クリア"},
        {u"ESC", u"cmd閉じる", u"閉じる"},
    };
    auto *commands = new QWidget(this);
    commands->setObjectName(QStringLiteral("cnFunctionKeys"));
    QList<std::pair<QPushButton *, QString>> pairs;
    for (const Keyed &k : keyed) {
        ui::CommandButton *b = ui::makeCommandButton(commands, QString::fromUtf16(k.name), QString::fromUtf16(k.caption), kButtonWidth);
        b->setFixedHeight(ui::twipsToPixelsY(450, b));
        m_buttons.insert(b->objectName(), b);
        pairs.append({b, QString::fromUtf16(k.key)});
    }
    const auto [legend, row] = ui::makeCommandBar(this, QStringLiteral("lblFunctionKeys"), pairs);
    auto *column = new QVBoxLayout(commands);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // The legend was made on the screen itself; it moves into the command widget so that one
    // column holds it above the buttons.
    legend->setParent(commands);
    column->addWidget(legend);
    column->addLayout(row);
    // Equal spacing keeps each key above its button. The cast relies on the legend having a
    // horizontal box layout.
    static_cast<QHBoxLayout *>(legend->layout())->setSpacing(row->spacing());
    const int barTop = totalTop + 480;
    place(commands, 120, barTop, kScreenWidth - 240, 800);

    // The print panel.
    const ui::PrintPanel panel = ui::makePrintPanel(this, (kScreenWidth - 4100) / 2, 2600, [this](int i) { cmd印刷サブ_Click(i); });
    // Kept because cmd印刷_Click opens the panel with these buttons, and cmd印刷サブ_Click hides it
    // again.
    m_SelEnt = panel.panel;
    m_cmd印刷サブ = panel.buttons;

    // Connects a button by its name. A name missing from m_buttons yields a null pointer, for
    // which Qt only prints a warning, so a misspelt name compiles but leaves its button dead.
    auto on = [this](const char16_t *name, auto fn) {
        connect(m_buttons.value(QString::fromUtf16(name)), &QPushButton::clicked, this, fn);
    };
    on(u"cmd戻る", [this] { core::navigateBack(this); });
    on(u"cmdメニュー", [this] { core::navigateMenu(this); });
    on(u"cmd顧客参照", [this] { cmd顧客参照_Click(); });
    on(u"cmd印刷", [this] { cmd印刷_Click(); });
    on(u"cmd売上一覧", [this] { cmd売上一覧_Click(); });
    on(u"cmdクリア", [this] { cmdクリア_Click(); });
    on(u"cmd読込", [this] { Read残高一覧(); });
    on(u"cmd閉じる", [this] { core::navigateClose(this); });
    connect(hint, &QToolButton::clicked, this,
            [this] { core::showHint(objectName(), QStringLiteral("cmdHint"), windowTitle()); });

    // Enter and → go on from the category to the order and on to 読込; the
    // order takes only a pick from its list, so Delete does nothing there.
    addKeyRoute(m_cmb顧客区分, {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Right}, m_cmb表示順);
    addKeyRoute(m_cmb表示順, {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Right}, read);
    addKeyRoute(m_cmb表示順, {Qt::Key_Left}, m_cmb顧客区分);
    addKeyRoute(m_cmb表示順, {Qt::Key_Delete}, nullptr);

    // The bar starts at 6685, so the window is fixed at 8600 by 7585 twips.
    setFixedSize(ui::twipsToPixelsX(kScreenWidth, this), ui::twipsToPixelsY(barTop + 900, this));
}

// --- Loading ------------------------------------------------------------------------

void ZandakaList::firstShown()
{
    // The grid is bound first, so that the refresh at the end of the clearing has a source. The
    // clearing comes after the category list is filled and leaves the category text empty, which
    // stands for all.
    FormInit();
    Read顧客区分();
    Clear残高一覧();
}

void ZandakaList::FormInit()
{
    db::Database &work = S().gWorkDB;
    // Binds only once. With the work database closed it returns without binding, and a later call
    // can still do it.
    if (m_Grid明細->source() || !work.isOpen())
        return;
    m_Grid明細->setSource(std::make_unique<ui::WorkTableSource>(work, QStringLiteral("w顧客残高一覧")));
    // Makes a locked text column whose caption is the field name itself.
    auto text = [](const char16_t *field, int width, bool hidden) {
        ui::GridColumn c = ui::GridColumn::text(QString::fromUtf16(field), QString::fromUtf16(field), width);
        c.hidden = hidden;
        c.locked = true;
        return c;
    };
    ui::GridColumn balance = ui::GridColumn::number(QStringLiteral("残高"), QStringLiteral("残高"),
                                                    ui::GridColumn::Kind::Currency, QStringLiteral("#,###"), 2500);
    balance.locked = true;
    ui::GridColumn closing = ui::GridColumn::number(QStringLiteral("締日"), QStringLiteral("締日"),
                                                    ui::GridColumn::Kind::Integer, QString(), 600);
    closing.hidden = true;
    closing.locked = true;
    // The positions must agree with C請求先名 (0), C名称 (2) and C締日 (4). Hidden columns still carry
    // values: the customer search reads 名称, and the sales list is opened with 名称 and 締日.
    m_Grid明細->setColumns({text(u"請求先名", 5480, false), text(u"ふりがな", 2000, true), text(u"名称", 2000, true), balance,
                            closing});
}

void ZandakaList::Read顧客区分()
{
    m_cmb顧客区分->clearAll();
    // Lets the window paint before the database is read. User input is held back, so no click or
    // key can act on a screen that is still loading.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    m_cmb顧客区分->addItems(maintenance::Read顧客区分(S().gDataDB));
}

void ZandakaList::Clear残高一覧()
{
    // Resets the conditions as well as the rows: the order goes back to 残高順 and the category to
    // all.
    ui::fillList(m_cmb表示順, {QStringLiteral("残高順"), QStringLiteral("５０音順")}, QStringLiteral("残高順"));
    m_cmb顧客区分->setText(QString());
    m_txt合計->clear();
    maintenance::Clear残高一覧(S().gWorkDB);
    m_Grid明細->refresh();
}

void ZandakaList::Read残高一覧()
{
    core::Session &s = S();
    m_txt合計->clear();
    // The conditions are passed as the texts shown, so a typed category works like a picked one.
    // The call fills the work table and returns the total, which is therefore not added up from
    // the grid.
    const 残高一覧結果 r = maintenance::Read残高一覧(s.gDataDB, s.gWorkDB, m_cmb顧客区分->text(), m_cmb表示順->text());
    m_txt合計->setValue(r.合計);
    // The rows were changed in the table behind the grid, which has to be told to read them again.
    m_Grid明細->refresh();
    m_Grid明細->setFocus();
}

void ZandakaList::SetFocusTargetLine残高一覧(const QString &名称)
{
    // Walks down to the first row of that exact name; without one the walk
    // ends past the last row and no row is current.
    int row = 0;
    m_Grid明細->moveFirst();
    // The comparison is exact, including case. In the rows A, B, C the name C stops at row 2,
    // while D runs on to 3, which is the row count and no row.
    while (row < m_Grid明細->rowCount() && m_Grid明細->value(row, C名称).toString() != 名称)
        ++row;
    // Keeps the column the cursor was in and falls back to the first one when there was none.
    m_Grid明細->setCurrentCell(row, m_Grid明細->currentColumn() < 0 ? C請求先名 : m_Grid明細->currentColumn());
}

// --- Buttons ------------------------------------------------------------------------

void ZandakaList::cmd顧客参照_Click()
{
    const QString name = core::askCustomer();
    if (name.isEmpty())
        return;
    // Searches only the rows already listed; a customer outside the last read is not fetched.
    SetFocusTargetLine残高一覧(name);
    m_Grid明細->setFocus();
}

void ZandakaList::cmd印刷_Click()
{
    ui::openPrintPanel(m_SelEnt, m_cmd印刷サブ);
}

void ZandakaList::cmd売上一覧_Click()
{
    const int row = m_Grid明細->currentRow();
    // The current row can be -1 or past the end, as after a search without a match. Null values
    // are then handed on in place of the name and the closing day.
    const bool onRow = row >= 0 && row < m_Grid明細->rowCount();
    const 売上一覧引渡し h = Get売上一覧引渡し(onRow ? m_Grid明細->value(row, C名称) : QVariant(),
                                               onRow ? m_Grid明細->value(row, C締日) : QVariant(), QDate::currentDate());
    core::HandOver &open = S().handover;
    // Filled before showScreen, so that the values are in place when the sales list opens.
    open.gOpen顧客名 = h.顧客名;
    open.gOpen日付 = h.日付;
    open.gOpen締日 = h.締日;
    // This screen is pushed before the next one is shown, so that it is on the stack by the time
    // the sales list opens.
    core::FormStack(QStringLiteral("PUSH"), this);
    core::showScreen(QStringLiteral("UriageList"));
}

void ZandakaList::cmdクリア_Click()
{
    Clear残高一覧();
    m_cmb顧客区分->setFocus();
}

void ZandakaList::cmd印刷サブ_Click(int index)
{
    // The panel closes whichever button was pressed.
    m_SelEnt->hide();
    core::Session &s = S();
    s.list.gList区分 = m_cmb顧客区分->text();
    // Button 2 makes no report and returns to the conditions.
    if (index == 2) {
        m_cmb顧客区分->setFocus();
        return;
    }
    // The layout takes its rows from the work table, and the era setting and the category as
    // parameters.
    rpt顧客残高一覧 layout(s.gWorkDB, {s.settings.g年号, s.list.gList区分});
    report::previewOrPrint(layout, index == 1);
}

} // namespace maintenance
