/*
 * Builds the list of customers to bill for a closing day and a period, lets the clerk tick them,
 * and passes them on to printing or to the sales list. The conditions go through Chk請求条件, which
 * settles the period, into Calc請求書, which fills the work table w請求一覧. The grid is a view of that
 * table, so it is refreshed after SQL has changed the rows beneath it. Printing reads the ticks
 * from the table as well, which is why a pending tick is committed first. While m_busy is set, key
 * input, month steps, printing and the hand-over return without acting.
 */
#include "invoicing/screens/seikyulist.h"

#include "core/dates.h"
#include "core/screens/navigation.h"
#include "core/screens/screenparts.h"
#include "core/screens/showmsg.h"
#include "core/session.h"
#include "invoicing/reports/rptseikyulist.h"
#include "invoicing/screens/batchinvoiceprint.h"
#include "invoicing/seikyulist.h"
#include "platform/report/output.h"
#include "platform/ui/datefield.h"
#include "platform/ui/grid.h"
#include "platform/ui/listfield.h"
#include "platform/ui/numberfield.h"
#include "platform/ui/optiongroup.h"
#include "platform/ui/panel.h"
#include "platform/ui/repaint.h"
#include "platform/ui/screenparts.h"
#include "platform/ui/textfield.h"
#include "platform/ui/twips.h"
#include "platform/ui/twipslayout.h"
#include "platform/ui/worktablesource.h"

#include <QApplication>
#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QStyle>
#include <QToolButton>

namespace invoicing {

namespace {

core::Session &S() { return core::session(); }

// Positions and sizes on this screen are in twips, 1440 to the inch, and become pixels only when a
// widget is placed.
constexpr auto place = ui::placeTwips;

// Columns of Grid請求一覧.
constexpr int Cprn = 0, C名称 = 1, Ccode = 5;

// The rest of the layout follows from these. The grid takes 16 rows and a header, 17 x 315 = 5355
// twips, so the progress bar starts at 780 + 5355 + 120 = 6255 and the command bar at 780 + 5355 +
// 480 = 6615.
constexpr int kScreenWidth = 10900;
constexpr int kGridTop = 780;
constexpr int kGridRows = 16;
constexpr int kRowHeight = 315;

// The texts are matched as they stand, against the paper setting and by the batch that receives
// the chosen one, so a changed spelling here changes which paper is found.
const QStringList k用紙 = {QStringLiteral("A4白紙"), QStringLiteral("B-401"), QStringLiteral("B-402"),
                          QStringLiteral("B-403"), QStringLiteral("B-404"), QStringLiteral("B-405")};


// Qt reports the main Enter key and the one on the number pad as two different keys.
bool isEnter(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

using ui::layout::label;

// An empty field gives an empty string. The slash form is the same whichever date style the field
// shows, so the report receives one format in both styles.
QString dateText(const ui::DateField *f)
{
    return f->isNull() ? QString() : f->date()->toString(u"yyyy/MM/dd");
}

} // namespace

SeikyuList::SeikyuList(QWidget *parent) : core::ListScreen(parent)
{
    // The object name is also the name under which cmdHint_Click asks for this screen's hint.
    setObjectName(QStringLiteral("SeikyuList"));
    setWindowTitle(QStringLiteral("請求一覧"));
    // Return and Enter have to be added to the previewed keys, because keyPreview is where Enter
    // in the closing day starts the reading.
    QSet<int> keys = defaultPreviewKeys();
    keys.unite({Qt::Key_Return, Qt::Key_Enter});
    setPreviewKeys(keys);
    build();
}

SeikyuList::~SeikyuList() = default;

// The screen is made without a parent, so whoever calls this takes charge of it.
QWidget *createSeikyuList() { return new SeikyuList; }

// --- Building the screen ---------------------------------------------------------

void SeikyuList::build()
{
    // Widgets are made in the order they appear, which is also Qt's default tab order. FormInit
    // places 読込 and the month buttons, so it may run only after all four steps.
    buildConditions();
    buildGrid();
    buildPrintPanel();
    buildButtons();
}

void SeikyuList::buildConditions()
{
    label(this, QStringLiteral("lbl締日"), QStringLiteral("締　日"), 120, 180, 700);
    m_txt締日 = new ui::TextField(this);
    m_txt締日->setObjectName(QStringLiteral("txt締日"));
    // The field is text and not a number: Read締日 interprets what was typed and tells an empty
    // entry from a day.
    m_txt締日->setMaxLength(5);
    m_txt締日->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    place(m_txt締日, 840, 180, 600, 330);

    m_ImFrame期間 = new QFrame(this);
    m_ImFrame期間->setObjectName(QStringLiteral("ImFrame期間"));
    m_ImFrame期間->setFrameShape(QFrame::StyledPanel);
    m_ImFrame期間->setFrameShadow(QFrame::Raised);
    label(m_ImFrame期間, QStringLiteral("lbl期間"), QStringLiteral("期 間"), 60, 60, 900);
    m_txt開始 = new ui::DateField(m_ImFrame期間);
    m_txt開始->setObjectName(QStringLiteral("txt開始"));
    m_txt終了 = new ui::DateField(m_ImFrame期間);
    m_txt終了->setObjectName(QStringLiteral("txt終了"));
    m_lbl期間から = label(m_ImFrame期間, QStringLiteral("lbl期間から"), QStringLiteral("～"), 0, 60, 300, Qt::AlignCenter);
    // A period field left empty takes the first or the last day of this month.
    fillWhenLeftEmpty(m_txt開始, true);
    fillWhenLeftEmpty(m_txt終了, false);

    // The month buttons take no focus. A click on one leaves the cursor where it was, so it does
    // not count as leaving an empty period field, which would fill that field.
    auto monthButton = [this](const QString &name, QStyle::StandardPixmap icon, int delta) {
        auto *b = new QToolButton(this);
        b->setObjectName(name);
        b->setIcon(style()->standardIcon(icon));
        b->setFocusPolicy(Qt::NoFocus);
        connect(b, &QToolButton::clicked, this, [this, delta] { stepMonth(delta); });
        return b;
    };
    m_cmdMonBef = monthButton(QStringLiteral("cmdMonBef"), QStyle::SP_ArrowLeft, -1);
    m_cmdMonBef->setToolTip(QStringLiteral("前月"));
    m_cmdMonNext = monthButton(QStringLiteral("cmdMonNext"), QStyle::SP_ArrowRight, 1);
    m_cmdMonNext->setToolTip(QStringLiteral("翌月"));

    auto *hint = new QToolButton(this);
    hint->setObjectName(QStringLiteral("cmdHint"));
    hint->setIcon(style()->standardIcon(QStyle::SP_MessageBoxQuestion));
    hint->setFocusPolicy(Qt::NoFocus);
    place(hint, kScreenWidth - 600, 120, 450, 450);
    connect(hint, &QToolButton::clicked, this, [this] { cmdHint_Click(); });

    // The period's end goes on to the closing day, the closing day to the
    // period's start; ← and ↑ go back.
    addKeyRoute(m_txt終了, {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Down}, m_txt締日);
    addKeyRoute(m_txt終了, {Qt::Key_Left}, m_txt開始);
    // Enter in the closing day has no route here, since keyPreview takes it and reads the list
    // instead of merely moving on.
    addKeyRoute(m_txt締日, {Qt::Key_Down}, m_txt開始);
    addKeyRoute(m_txt締日, {Qt::Key_Up}, m_txt終了);
    addKeyRoute(m_txt開始, {Qt::Key_Return, Qt::Key_Enter}, m_txt終了);
}

void SeikyuList::buildGrid()
{
    m_Grid請求一覧 = new ui::Grid(this);
    m_Grid請求一覧->setObjectName(QStringLiteral("Grid請求一覧"));
    m_Grid請求一覧->setRowHeightTwips(kRowHeight);
    m_Grid請求一覧->setVisibleRows(kGridRows);
    m_Grid請求一覧->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The extra 60 twips leave room for the frame around the header and the 16 rows.
    place(m_Grid請求一覧, 120, kGridTop, kScreenWidth - 240, kRowHeight * (kGridRows + 1) + 60);
    connect(m_Grid請求一覧, &ui::Grid::cellDoubleClicked, this, [this](int row, int) {
        // The row under the pointer, whichever of its cells: only the tick takes the cursor.
        if (row >= 0 && row < m_Grid請求一覧->rowCount() && row != m_Grid請求一覧->currentRow())
            m_Grid請求一覧->setCurrentCell(row, m_Grid請求一覧->currentColumn());
        cmd元帳_Click();
    });
    connect(m_Grid請求一覧, &ui::Grid::keyPress, this, [this](ui::GridKey *k) { Grid請求一覧_KeyPress(k); });
    // The two column events work as a pair: the first refuses a value that is no tick, the second
    // writes an accepted one to the work table.
    connect(m_Grid請求一覧, &ui::Grid::beforeColumnUpdate, this,
            [this](ui::ColumnUpdate *u) { Grid請求一覧_BeforeColUpdate(u); });
    connect(m_Grid請求一覧, &ui::Grid::afterColumnUpdate, this,
            [this](int row, int column) { Grid請求一覧_AfterColUpdate(row, column); });

    m_Pbar = new QProgressBar(this);
    m_Pbar->setObjectName(QStringLiteral("Pbar"));
    m_Pbar->setRange(0, 100);
    m_Pbar->setTextVisible(false);
    place(m_Pbar, 120, kGridTop + kRowHeight * (kGridRows + 1) + 120, kScreenWidth - 240, 240);
    // The bar shows only while Calc請求書 runs.
    m_Pbar->hide();
}

void SeikyuList::buildPrintPanel()
{
    m_Sel印刷 = new ui::Panel(this);
    m_Sel印刷->setObjectName(QStringLiteral("Sel印刷"));
    m_Sel印刷->setFrameShape(QFrame::Panel);
    m_Sel印刷->setFrameShadow(QFrame::Raised);
    m_Sel印刷->setAutoFillBackground(true);
    m_Sel印刷->setGeometryTwips(2700, 1500, 5400, 3900);

    label(m_Sel印刷, QStringLiteral("lbl印刷選択"), QStringLiteral("印刷選択"), 200, 150, 1500);
    m_opt印刷選択 = new ui::OptionGroup(m_Sel印刷);
    // The position in this array is the index that cmd実行印刷_Click switches on: 0 invoices, 1
    // summary invoices, 2 the list printed, 3 the list previewed. A new entry belongs at the end,
    // or the switch must change with it.
    static const char16_t *const options[] = {u"請求書一括印刷", u"合計請求書一括印刷", u"請求リスト", u"請求リストプレビュー"};
    for (int i = 0; i < 4; ++i) {
        auto *option = new QRadioButton(QString::fromUtf16(options[i]), m_Sel印刷);
        option->setObjectName(QStringLiteral("opt印刷選択"));
        option->setProperty("index", i);
        // The options stand 360 twips apart. The fourth starts at 520 + 3 x 360 = 1600 and ends at
        // 1930, just above the paper field at 2050.
        place(option, 400, 520 + i * 360, 3400, 330);
        m_opt印刷選択->add(option);
    }

    label(m_Sel印刷, QStringLiteral("lbl請求明細用紙"), QStringLiteral("請求明細用紙"), 200, 2050, 1500);
    m_cmb請求明細用紙 = new ui::ListField(m_Sel印刷);
    m_cmb請求明細用紙->setObjectName(QStringLiteral("cmb請求明細用紙"));
    m_cmb請求明細用紙->setMode(ui::ListField::Mode::PickOnly);
    place(m_cmb請求明細用紙, 1800, 2050, 1600, 330);

    label(m_Sel印刷, QStringLiteral("lbl印刷部数"), QStringLiteral("印刷部数"), 200, 2470, 1500);
    m_nm印刷部数 = new ui::NumberField(m_Sel印刷);
    m_nm印刷部数->setObjectName(QStringLiteral("nm印刷部数"));
    m_nm印刷部数->setFormats(QStringLiteral("####0"));
    m_nm印刷部数->setRange(-99999, 99999);
    m_nm印刷部数->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    place(m_nm印刷部数, 1800, 2470, 900, 330);

    label(m_Sel印刷, QStringLiteral("lbl印刷日付"), QStringLiteral("印刷日付"), 200, 2890, 1500);
    m_dt請求書印刷日 = new ui::DateField(m_Sel印刷);
    m_dt請求書印刷日->setObjectName(QStringLiteral("dt請求書印刷日"));
    place(m_dt請求書印刷日, 1800, 2890, 2400, 330);

    ui::CommandButton *run = ui::makeButton(QStringLiteral("cmd実行印刷"), QStringLiteral("印刷"), m_Sel印刷);
    place(run, 2600, 3330, 1200, 420);
    connect(run, &QPushButton::clicked, this, [this] { cmd実行印刷_Click(); });
    ui::CommandButton *close = ui::makeButton(QStringLiteral("cmd選択閉じる"), QStringLiteral("閉じる"), m_Sel印刷);
    place(close, 3950, 3330, 1200, 420);
    connect(close, &QPushButton::clicked, this, [this] { cmd選択閉じる_Click(); });
    m_Sel印刷->hide();
}

void SeikyuList::buildButtons()
{
    // The first text is the function key and an empty one means no key. The second is the object
    // name, by which the button is found again in m_buttons.
    const ui::KeyedCommand keyed[] = {
        {u"F1", u"cmd戻る", u"戻る"},     {u"F2", u"cmdメニュー", u"ﾒﾆｭｰ"}, {u"F7", u"cmd印刷", u"印刷"},
        {u"F8", u"cmd元帳", u"売上一覧"}, {u"F9", u"cmdクリア", u"クリア"}, {u"F11", u"cmd全選択", u"全選択"},
        {u"F12", u"cmd全解除", u"全解除"}, {u"", u"cmd閉じる", u"閉じる"},
    };
    QWidget *commands = ui::makeEscCommandBar(this, this, keyed, 1050, m_buttons);
    const int barTop = kGridTop + kRowHeight * (kGridRows + 1) + 480;
    place(commands, 120, barTop, kScreenWidth - 240, 800);

    // 読込 stands by the conditions; it has no key.
    ui::CommandButton *read = ui::makeButton(QStringLiteral("cmd読込"), QStringLiteral("読込"), this);
    // Tab reaches the button but a click does not move the focus to it, so clicking 読込 does not
    // count as leaving the field being edited.
    read->setFocusPolicy(Qt::TabFocus);
    // Entered in the same table as the command bar's buttons, so that the connections below and
    // FormInit find it by name too.
    m_buttons.insert(read->objectName(), read);

    // The name must be a key of m_buttons. A misspelt one gives a null button, and Qt then only
    // logs a warning and the click does nothing.
    auto on = [this](const char16_t *name, auto fn) {
        connect(m_buttons.value(QString::fromUtf16(name)), &QPushButton::clicked, this, fn);
    };
    on(u"cmd戻る", [this] { core::navigateBack(this); });
    // The menu comes forward; this screen stays as it is, out of the history.
    on(u"cmdメニュー", [this] { core::navigateMenu(this, false); });
    on(u"cmd印刷", [this] { cmd印刷_Click(); });
    on(u"cmd元帳", [this] { cmd元帳_Click(); });
    // Cleared, the clerk starts with the closing day: its Enter then finds the
    // period to bill by itself. That move is the program's, not a clerk
    // leaving a period field, so the emptied period does not fill again.
    on(u"cmdクリア", [this] {
        Clear請求一覧();
        focusWithoutFilling(m_txt締日);
    });
    on(u"cmd全選択", [this] { OnOff請求一覧(true); });
    on(u"cmd全解除", [this] { OnOff請求一覧(false); });
    on(u"cmd閉じる", [this] { core::navigateClose(this); });
    on(u"cmd読込", [this] { cmd読込_Click(); });

    setFixedSize(ui::twipsToPixelsX(kScreenWidth, this), ui::twipsToPixelsY(barTop + 900, this));
}

// --- Loading, set-up and clearing ---------------------------------------------------

void SeikyuList::firstShown()
{
    // The closing day takes the focus last, after Clear請求一覧 has emptied the fields.
    FormInit();
    Clear請求一覧();
    m_txt締日->setFocus();
}

// May run again at any time, and Clear請求一覧 does run it. The grid's source and columns are set
// once, while the date style, the places and the paper list are renewed on each call.
void SeikyuList::FormInit()
{
    core::Session &s = S();
    // With the work database closed the grid is left without source and columns, and a later call
    // that finds it open sets them up.
    if (!m_Grid請求一覧->source() && s.gWorkDB.isOpen()) {
        m_Grid請求一覧->setSource(std::make_unique<ui::WorkTableSource>(s.gWorkDB, QStringLiteral("w請求一覧")));
        auto text = [](const char16_t *field, const char16_t *caption, int width) {
            ui::GridColumn c = ui::GridColumn::text(QString::fromUtf16(field), QString::fromUtf16(caption), width);
            c.locked = true;
            return c;
        };
        ui::GridColumn tick = ui::GridColumn::check(QStringLiteral("prn"), QString(), 400);
        tick.checkToggle = ui::GridColumn::CheckToggle::Click;
        tick.alignment = Qt::AlignCenter;
        ui::GridColumn amount = ui::GridColumn::number(QStringLiteral("金額"), QStringLiteral("金   額"),
                                                       ui::GridColumn::Kind::Currency, QStringLiteral("#,###"), 1600);
        amount.locked = true;
        ui::GridColumn code = ui::GridColumn::number(QStringLiteral("code"), QStringLiteral("code"),
                                                     ui::GridColumn::Kind::Integer, QString(), 600);
        code.locked = true;
        // The code is carried along out of sight: cmd元帳_Click looks at it to tell whether the
        // current row holds a customer.
        code.hidden = true;
        // This order must agree with the column constants: the tick is 0 (Cprn), the name 1 (C名称)
        // and the code 5 (Ccode).
        m_Grid請求一覧->setColumns({tick, text(u"名称", u"名称", 3000), amount, text(u"住所1", u"住    所", 3800),
                                    text(u"電話番号", u"電話番号", 1700), code});
        m_Grid請求一覧->verticalHeader()->hide();
    }

    // The period fields and their frame follow the date style.
    const bool era = s.settings.g年号 == u"和暦";
    core::stylePeriodFields({m_txt開始, m_txt終了}, era, QStringLiteral("yy/mm/dd"),
                            QStringLiteral("ggg ee年mm月dd日"), QStringLiteral("yyyy/mm"),
                            QStringLiteral("ggg ee年mm月"));
    const int frameLeft = 1650;
    const core::PeriodPlaces period = era ? core::PeriodPlaces{6345, 2370, 3540, 3880, 45, 0}
                                          : core::PeriodPlaces{4230, 1335, 2460, 2775, 45, 0};
    const int frameWidth = period.frameWidth;
    place(m_ImFrame期間, frameLeft, 90, frameWidth, 450);
    core::placePeriodFields(m_txt開始, m_lbl期間から, m_txt終了, period);
    // The month buttons and 読込 are placed from the right edge of the frame, because its width
    // differs between the two date styles.
    const int after = frameLeft + frameWidth + 60;
    place(m_cmdMonBef, after, 120, 390, 390);
    place(m_cmdMonNext, after + 420, 120, 390, 390);
    place(m_buttons.value(QStringLiteral("cmd読込")), after + 960, 100, 1000, 430);

    m_cmb請求明細用紙->clearAll();
    m_cmb請求明細用紙->addItems(k用紙);
    // The paper goes back to the one in the settings, so clearing the screen also undoes a choice
    // made in the print panel.
    m_cmb請求明細用紙->setText(s.settings.g請求書用紙);
}

void SeikyuList::Clear請求一覧()
{
    FormInit();
    // An edit still open is dropped before its row is deleted from the table.
    m_Grid請求一覧->cancelPending();
    S().gWorkDB.exec(QStringLiteral("DELETE FROM \"w請求一覧\""));
    m_Grid請求一覧->refresh();
    m_txt開始->clear();
    m_txt終了->clear();
    m_txt締日->clear();
    // With no remembered day, the next reading takes the period as it is entered instead of
    // recomputing it for a changed closing day.
    m_period締日.reset();
}

// --- Conditions and the list ----------------------------------------------------------

bool SeikyuList::Chk請求条件()
{
    // Works on copies of the two dates. When the closing day is out of range the method returns
    // before they are written back, and the period on the screen stays as it was.
    std::optional<QDate> start = m_txt開始->date(), end = m_txt終了->date();
    const 締日入力 closing = Read締日(m_txt締日->text());
    // A closing day changed since the last read takes its own period, the one
    // that holds the end shown: the old period would print on invoices of
    // customers who do not close on it.
    const std::optional<int> day = closing.empty ? std::nullopt : std::optional(締日of(closing));
    // All four conditions are needed: a day typed now, a day from the last reading, a difference
    // between them, and an end to start from. For example, after a reading with day 20 that ended
    // on 20 May, typing 25 gives the period that holds 20 May, 26 April to 25 May.
    if (day && m_period締日 && *day != *m_period締日 && end) {
        const auto [first, last] = core::請求期間(*end, *day);
        start = first;
        end = last;
    }
    const 請求条件 r = invoicing::Chk請求条件(closing, start, end);
    switch (r) {
    case 請求条件::締日範囲外:
        core::ShowMsg(QStringLiteral("入力"), QStringLiteral("範囲外"), QStringLiteral("締日"));
        m_txt締日->clear();
        m_txt締日->setFocus();
        return false;
    default:
        break;
    }
    // Written back before the missing dates are reported, so the clerk sees the period as far as
    // it was settled.
    m_txt開始->setDate(start);
    m_txt終了->setDate(end);
    if (r == 請求条件::開始日付なし) {
        core::ShowMsg(QStringLiteral("入力"), QStringLiteral("必須入力なし"), QStringLiteral("開始日付"));
        m_txt開始->setFocus();
        return false;
    }
    if (r == 請求条件::終了日付なし) {
        core::ShowMsg(QStringLiteral("入力"), QStringLiteral("必須入力なし"), QStringLiteral("終了日付"));
        m_txt終了->setFocus();
        return false;
    }
    // Remembered only once every check has passed. After a refusal the older day stays, and the
    // next attempt still notices that the closing day was changed.
    m_period締日 = day;
    return true;
}

void SeikyuList::Calc請求書()
{
    // The end is dereferenced below, so an empty one must stop here. The start is not handed to
    // the calculation, which goes by the closing day and the end.
    if (m_busy || m_txt終了->isNull())
        return;
    // The flag falls back on every way out of the method, an exception included; left set, it
    // would lock the keyboard out of the screen.
    const QScopedValueRollback<bool> busy(m_busy, true);
    m_Grid請求一覧->cancelPending();
    m_Pbar->setValue(10);
    m_Pbar->show();
    // Painted at once, because the calculation runs in this same thread and the event loop does
    // not get a turn until it is done.
    m_Pbar->repaint();
    core::Session &s = S();
    invoicing::Calc請求書(s.gDataDB, s.gWorkDB, Read締日(m_txt締日->text()), *m_txt終了->date(), [this](int percent) {
        m_Pbar->setValue(percent);
        // Painted as it moves; a click or key meanwhile is dropped, or 読込,
        // a month button or 閉じる would be carried out once the list is built.
        ui::repaintDroppingInput();
    });
    // The calculation wrote to the work table behind the grid, so the new rows appear only with
    // this.
    m_Grid請求一覧->refresh();
    m_Pbar->setValue(100);
    m_Pbar->hide();
}

void SeikyuList::cmd読込_Click()
{
    if (Chk請求条件())
        Calc請求書();
}

void SeikyuList::txt締日_Enter()
{
    // The focus moves first: if the check refuses an entry, it puts the focus on the field at
    // fault, and a later move here would take it away again.
    m_txt開始->setFocus();
    cmd読込_Click();
}

void SeikyuList::stepMonth(int months)
{
    // Both dates are needed as the starting point, so with either of them empty the buttons do
    // nothing.
    if (m_busy || m_txt開始->isNull() || m_txt終了->isNull())
        return;
    const auto [start, end] =
        Step請求期間(*m_txt開始->date(), *m_txt終了->date(), 締日of(Read締日(m_txt締日->text())), months);
    m_txt開始->setDate(start);
    m_txt終了->setDate(end);
    const 締日入力 closing = Read締日(m_txt締日->text());
    // The stepped period already belongs to the closing day typed now. Without noting this, the
    // next 読込 could take the day for a changed one and recompute the period.
    m_period締日 = closing.empty ? std::nullopt : std::optional(締日of(closing));
    Calc請求書();
}

// --- Ticks ------------------------------------------------------------------------------

void SeikyuList::Grid請求一覧_KeyPress(ui::GridKey *key)
{
    // The tick changes by a click only.
    if (m_Grid請求一覧->currentColumn() == Cprn)
        key->consumed = true;
}

void SeikyuList::Grid請求一覧_BeforeColUpdate(ui::ColumnUpdate *u)
{
    // Anything but a true or false is refused and the former value put back, so no other kind of
    // value reaches the prn column.
    if (u->column == Cprn && u->value.metaType().id() != QMetaType::Bool) {
        u->value = u->oldValue;
        u->cancel = true;
    }
}

void SeikyuList::Grid請求一覧_AfterColUpdate(int, int column)
{
    if (column == Cprn)
        m_Grid請求一覧->commit();  // a changed tick is written at once
}

void SeikyuList::OnOff請求一覧(bool tick)
{
    if (m_busy)
        return;
    // The ticks are changed in the table itself: an edit still open is given up before, and the
    // grid is read again after.
    m_Grid請求一覧->cancelPending();
    invoicing::OnOff請求一覧(S().gWorkDB, tick);
    m_Grid請求一覧->refresh();
    if (m_Grid請求一覧->rowCount() > 0)
        m_Grid請求一覧->setFocus();
    else
        m_txt開始->setFocus();
}

// --- Hand-over to the sales list ------------------------------------------------------

void SeikyuList::cmd元帳_Click()
{
    if (m_busy)
        return;
    m_Grid請求一覧->commit();
    const int row = m_Grid請求一覧->currentRow();
    // A row counts only if it lies within the list and its code is not NULL. Otherwise an empty
    // name goes along with listRow false, and the period is handed over all the same.
    const bool listRow = row >= 0 && row < m_Grid請求一覧->rowCount() && !m_Grid請求一覧->value(row, Ccode).isNull();
    core::Session &s = S();
    Set請求一覧引渡し(s.handover, s.gDataDB, listRow ? m_Grid請求一覧->value(row, C名称).toString() : QString(), listRow,
                     m_txt開始->date(), m_txt終了->date());
    // Tested before the push, so that no history entry is left behind for a screen that cannot be
    // opened.
    if (!core::isScreenRegistered(QStringLiteral("UriageList")))
        return;
    core::FormStack(QStringLiteral("PUSH"), this);
    core::showScreen(QStringLiteral("UriageList"));
}

// --- Printing ---------------------------------------------------------------------------

void SeikyuList::cmd印刷_Click()
{
    const bool western = S().settings.g年号 == u"西暦";
    m_dt請求書印刷日->setFormats(western ? QStringLiteral("西暦") : QStringLiteral("和暦"), QStringLiteral("yyyy/mm/dd"),
                                QStringLiteral("gggee年mm月dd日"));
    m_dt請求書印刷日->setCalendarTitleFormats(QStringLiteral("yyyy/mm/dd"), QStringLiteral("gggee年mm月"));
    // Copies and date start afresh at 1 and today each time the panel opens; the kind of print and
    // the paper stay as last chosen.
    m_nm印刷部数->setIntValue(1);
    m_dt請求書印刷日->setDate(QDate::currentDate());
    m_Sel印刷->show();
    m_Sel印刷->raise();
    // With nothing chosen yet the index is raised to 0, and the first option gets the focus.
    if (QAbstractButton *chosen = m_opt印刷選択->button(std::max(0, m_opt印刷選択->checkedIndex())))
        chosen->setFocus();
}

void SeikyuList::cmd実行印刷_Click()
{
    if (m_busy)
        return;
    m_Grid請求一覧->commit();  // a tick still pending counts
    QString paper = m_cmb請求明細用紙->text();
    if (paper.isEmpty())
        paper = S().settings.g請求書用紙;
    switch (m_opt印刷選択->checkedIndex()) {
    // Both batches take the same request, and the index decides again below which of them runs.
    case 0:
    case 1: {
        core::Session &s = S();
        BatchInvoiceRequest request;
        request.paper = paper;
        request.customers = tickedCustomers();
        // The dates go as the fields show them, in the chosen date style, and an empty field goes
        // as an empty string, which the batch can report as missing.
        request.開始 = m_txt開始->isNull() ? QString() : m_txt開始->text();
        request.終了 = m_txt終了->isNull() ? QString() : m_txt終了->text();
        request.部数 = m_nm印刷部数->isNull() ? QString() : m_nm印刷部数->text();
        request.請求書印刷日 = m_dt請求書印刷日->date().value_or(QDate());
        InvoicePrintContext context{s.gDataDB, s.gWorkDB, s.prnForm, s.prn, s.settings};
        const BatchPrintResult r = m_opt印刷選択->checkedIndex() == 0 ? Prn一括請求書(request, context, this)
                                                                       : Prn一括合計請求書(request, context, this);
        m_Sel印刷->hide();
        // The period field the batch found empty takes the focus.
        (r.outcome == BatchPrintOutcome::MissingEnd ? m_txt終了 : m_txt開始)->setFocus();
        return;
    }
    case 2:
        Prn請求リスト(false);
        break;
    case 3:
        Prn請求リスト(true);
        break;
    default:
        break;  // no choice: nothing prints
    }
    m_Sel印刷->hide();
    m_txt開始->setFocus();
}

// Reads the table and not the grid, so the caller has to commit a pending tick beforehand.
// Returning true from the callback keeps the reading going to the last row.
QStringList SeikyuList::tickedCustomers()
{
    QStringList names;
    S().gWorkDB.forEach(QStringLiteral("SELECT \"名称\" FROM \"w請求一覧\" WHERE \"prn\" <> 0 ORDER BY rowid"), {},
                        [&](const QList<db::Value> &row) {
                            names << row[0].toString();
                            return true;
                        });
    return names;
}

void SeikyuList::cmd選択閉じる_Click()
{
    m_Sel印刷->hide();
    m_txt開始->setFocus();
}

void SeikyuList::Prn請求リスト(bool preview)
{
    core::Session &s = S();
    // The session's list header is shared with the sales list, which writes the same two dates for
    // its own prints, so they are set anew before this report.
    s.list.gList開始日付 = dateText(m_txt開始);
    s.list.gList終了日付 = dateText(m_txt終了);
    rpt請求一覧 layout(s.gWorkDB, {s.settings.g年号, s.list.gList開始日付, s.list.gList終了日付, QDate::currentDate()});
    report::previewOrPrint(layout, preview, {this});
}

// --- Navigation and keys ----------------------------------------------------------------

void SeikyuList::cmdHint_Click() { core::showHint(objectName(), QStringLiteral("cmdHint"), windowTitle()); }

void SeikyuList::closeAtOnce()
{
    // At once, past the hint screen; the menu first when nothing else would stay.
    core::closeKeepingHint(this);
}

// Returning true swallows the key, returning false lets it go on to the focused widget. The order
// matters: while a list is being built even Esc is dropped.
bool SeikyuList::keyPreview(QKeyEvent *event)
{
    const int k = event->key();
    if (m_busy)
        return true;
    if (k == Qt::Key_Escape) {
        closeAtOnce();
        return true;
    }
    // Combinations with Ctrl or Alt pass through untouched, so Alt+F4, for one, is not taken for
    // the plain function key.
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return false;
    // F7 has a button and goes on to it; F3 has none and is swallowed here.
    if (k >= Qt::Key_F1 && k <= Qt::Key_F12)
        return !commandButton(k);  // a key without a button does nothing
    if (isEnter(k) && QApplication::focusWidget() == m_txt締日) {
        txt締日_Enter();
        return true;
    }
    return false;
}

} // namespace invoicing
