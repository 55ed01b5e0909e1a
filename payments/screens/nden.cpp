/*
 * Lets the clerk enter, change and delete the payments of one day. A read copies the day into the
 * work table w入金伝票, the grid edits that table, and the totals, the check and the save work from
 * it, so a typed row has to be committed before they can see it. Leaving the date field, stepping
 * the day or a day handed over by another screen leads to Read入金伝票. The flags m_reading,
 * m_dateLeft and m_cellClicked keep the focus changes around a read from starting a second one or
 * losing the clicked cell.
 */
#include "payments/screens/nden.h"

#include "core/dates.h"
#include "core/records.h"
#include "core/screens/listscreen.h"
#include "core/screens/lookups.h"
#include "core/screens/navigation.h"
#include "core/screens/screenparts.h"
#include "core/screens/showmsg.h"
#include "core/screens/watchcenter.h"
#include "core/session.h"
#include "payments/paymentslip.h"
#include "payments/screens/paymentparts.h"
#include "platform/ui/datefield.h"
#include "platform/ui/grid.h"
#include "platform/ui/griddropdown.h"
#include "platform/ui/numberfield.h"
#include "platform/ui/screenparts.h"
#include "platform/ui/twips.h"
#include "platform/ui/worktablesource.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QStyle>
#include <QToolButton>

#include <algorithm>
#include <utility>

namespace payments {

namespace {

core::Session &S() { return core::session(); }

// Columns of Grid入金.
constexpr int C行番号 = 0, Cチェック = 1, C名称 = 2, C金種 = 3, C入金額 = 4, C値引き = 5;
// The limit applies to both signs and is itself accepted: 999,999,999 passes and 1,000,000,000 is
// refused.
constexpr qint64 k入金額Limit = 999999999;

constexpr int kScreenWidth = 10700;
constexpr int kButtonWidth = 880;

constexpr auto place = ui::placeTwips;

// Makes a field that shows a total and takes neither typing nor focus. Its range leaves room for
// long slips: ten thousand rows at the cell limit add up to 9,999,999,990,000 and still fit.
ui::NumberField *total(QWidget *parent, const QString &name, const QString &format)
{
    auto *n = new ui::NumberField(parent);
    n->setObjectName(name);
    n->setFormats(format);
    n->setRange(-9999999999999LL, 9999999999999LL);
    n->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    n->setReadOnly(true);
    n->setFocusPolicy(Qt::NoFocus);
    return n;
}

bool isEnter(const QKeyEvent *e) { return e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter; }

} // namespace

Nden::Nden(QWidget *parent) : ui::Screen(parent)
{
    setObjectName(QStringLiteral("Nden"));
    setWindowTitle(QStringLiteral("入金伝票"));
    build();
}

Nden::~Nden() = default;

QWidget *createNden() { return new Nden; }

// Creates the widgets and connects them. The grid's source and columns wait for FormInit because
// they need the open work database, and so do the places that depend on the date style.
void Nden::build()
{
    // The day, with its two steps, and the totals beside it.
    m_ImFrame3D3 = frame(this, QStringLiteral("ImFrame3D3"));
    label(m_ImFrame3D3, QStringLiteral("lbl日付"), QStringLiteral("日付"), 30, 60, 500);
    m_txt日付 = new ui::DateField(m_ImFrame3D3);
    m_txt日付->setObjectName(QStringLiteral("txt日付"));
    m_txt日付->installEventFilter(this);
    auto dayButton = [this](const QString &name, QStyle::StandardPixmap icon, int delta) {
        auto *b = new QToolButton(this);
        b->setObjectName(name);
        b->setIcon(style()->standardIcon(icon));
        // Without a focus policy a click leaves the focus in the date field, so the step does not
        // also set off the read that follows leaving the date.
        b->setFocusPolicy(Qt::NoFocus);
        connect(b, &QToolButton::clicked, this, [this, delta] { stepDay(delta); });
        return b;
    };
    m_cmdMonBef = dayButton(QStringLiteral("cmdMonBef"), QStyle::SP_ArrowLeft, -1);
    m_cmdMonNext = dayButton(QStringLiteral("cmdMonNext"), QStyle::SP_ArrowRight, 1);

    m_ImFrame3D5 = frame(this, QStringLiteral("ImFrame3D5"));
    label(m_ImFrame3D5, QStringLiteral("lbl合計"), QStringLiteral("合 計"), 30, 60, 700);
    m_txt合計 = total(m_ImFrame3D5, QStringLiteral("txt合計"), QStringLiteral("#,###"));
    place(m_txt合計, 780, 60, 1700, 330);
    label(m_ImFrame3D5, QStringLiteral("lbl入金件数"), QStringLiteral("入金件数"), 2550, 60, 1000);
    m_num入金件数 = total(m_ImFrame3D5, QStringLiteral("num入金件数"), QStringLiteral("#,##0"));
    place(m_num入金件数, 3600, 60, 800, 330);

    // The grid, its drop-downs bound in FormInit.
    m_Grid入金 = new ui::Grid(this);
    m_Grid入金->setObjectName(QStringLiteral("Grid入金"));
    m_Grid入金->setRowHeightTwips(315);
    m_Grid入金->setVisibleRows(15);
    m_Grid入金->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_Grid入金->setAllowAddNew(true);
    // The height is fifteen rows and one more row's height for the headings, with 60 twips to
    // spare: 315 * 16 + 60 = 5100.
    place(m_Grid入金, 120, 720, 8400, 315 * 16 + 60);
    // Enter moves on to the grid, and the date losing the focus is what then reads the day.
    addKeyRoute(m_txt日付, {Qt::Key_Return, Qt::Key_Enter}, m_Grid入金);
    connect(m_Grid入金, &ui::Grid::beforeColumnUpdate, this, &Nden::Grid入金_BeforeColUpdate);
    connect(m_Grid入金, &ui::Grid::afterColumnUpdate, this, &Nden::Grid入金_AfterColUpdate);
    connect(m_Grid入金, &ui::Grid::keyDown, this, &Nden::Grid入金_KeyDown);
    connect(m_Grid入金, &ui::Grid::keyPress, this, &Nden::Grid入金_KeyPress);
    connect(m_Grid入金, &ui::Grid::afterRowUpdate, this, [this] { Calc入金伝票(); });
    // Leaving the grid writes the row being edited and then adds up. If the grid refuses the row,
    // the totals stay as they were.
    connect(m_Grid入金, &ui::Grid::focusLeft, this, [this] {
        if (m_Grid入金->commit())
            Calc入金伝票();
    });

    // The buttons under their keys; Esc closes the screen.
    const ui::KeyedCommand keyed[] = {
        {u"F1", u"cmd戻る", u"戻る"},       {u"F2", u"cmdメニュー", u"ﾒﾆｭｰ"}, {u"F3", u"cmd顧客参照", u"顧客"},
        {u"F5", u"cmd登録", u"登録"},       {u"F6", u"cmd削除", u"削除"},       {u"F7", u"cmd入金一覧", u"入金一覧"},
        {u"F8", u"cmd元帳", u"売上一覧"},   {u"F9", u"cmdクリア", u"クリア"},   {u"F12", u"cmd行削除", u"行削除"},
        {u"", u"cmd読込", u"読込"},         {u"", u"cmd閉じる", u"閉じる"},
    };
    // The bar fills m_buttons by object name, so it has to be made before the lookups below.
    QWidget *commands = ui::makeEscCommandBar(this, this, keyed, kButtonWidth, m_buttons);
    auto *hint = new QToolButton(this);
    hint->setObjectName(QStringLiteral("cmdHint"));
    hint->setIcon(style()->standardIcon(QStyle::SP_MessageBoxQuestion));
    hint->setFocusPolicy(Qt::NoFocus);
    place(hint, kScreenWidth - 600, 150, 450, 450);
    place(commands, 120, 720 + 315 * 16 + 180, kScreenWidth - 240, 800);

    // The name must match an entry of the table above. With an unknown one the hash gives a null
    // button and nothing is connected.
    auto on = [this](const char16_t *name, auto fn) {
        connect(m_buttons.value(QString::fromUtf16(name)), &QPushButton::clicked, this, fn);
    };
    on(u"cmd戻る", [this] { core::navigateBack(this); });
    on(u"cmdメニュー", [this] { core::navigateMenu(this); });
    on(u"cmd顧客参照", [this] { cmd顧客参照_Click(); });
    on(u"cmd登録", [this] { Entry入金伝票(); });
    on(u"cmd削除", [this] { Delete入金伝票(); });
    on(u"cmd入金一覧", [this] { cmd入金一覧_Click(); });
    on(u"cmd元帳", [this] { cmd元帳_Click(); });
    on(u"cmdクリア", [this] { cmdクリア_Click(); });
    on(u"cmd行削除", [this] { DeleteLine(); });
    on(u"cmd読込", [this] { Read入金伝票(); });
    on(u"cmd閉じる", [this] { core::navigateClose(this); });
    connect(hint, &QToolButton::clicked, this,
            [] { core::showHint(QStringLiteral("Nden"), QStringLiteral("cmdHint"), QStringLiteral("入金伝票")); });

    // The command bar starts at 720 + 5040 + 180 = 5940 and is 800 high; the screen ends at 6840,
    // which leaves 100 twips below it.
    setFixedSize(ui::twipsToPixelsX(kScreenWidth, this), ui::twipsToPixelsY(720 + 315 * 16 + 180 + 900, this));
}

// --- Loading and activation -------------------------------------------------

void Nden::firstShown()
{
    // Loading sets the date itself, so a day handed over has to be taken afterwards or it would be
    // overwritten.
    load();
    activate();
}

// An activation that comes before the first load is passed over, since the grid has no columns
// yet; firstShown takes the handed-over day itself in that case.
bool Nden::event(QEvent *event)
{
    if (event->type() == QEvent::WindowActivate && loaded())
        activate();
    return ui::Screen::event(event);
}

void Nden::load()
{
    // The grid must be bound before either branch refreshes it.
    FormInit();
    core::WatchRecord &w = S().watch;
    if (w.gWatch入金再表示) {
        w.gWatch入金再表示 = false;
        Restore入金伝票();
    } else {
        Clear入金伝票();
    }
    m_txt日付->setFocus();
}

void Nden::activate()
{
    core::HandOver &h = S().handover;
    if (!h.gOpen入金日付.isValid())
        return;
    m_txt日付->setDate(h.gOpen入金日付);
    // Emptied before the read, so that the next activation of the window finds no day and leaves
    // the clerk's rows alone.
    h.gOpen入金日付 = QDate();
    Read入金伝票();
}

// --- Set-up, clearing, reading --------------------------------------------------

void Nden::FormInit()
{
    db::Database &work = S().gWorkDB;
    const core::Settings &st = S().settings;
    // FormInit runs again with each clearing, but the grid is bound once: a second pass would make
    // new drop-downs and columns. While the work database is closed the grid stays without a
    // source, and a later call can still bind it.
    if (!m_Grid入金->source() && work.isOpen()) {
        m_DD入金名称 = new ui::GridDropDown(std::make_unique<ui::WorkTableSource>(work, QStringLiteral("w入金名称")),
                                           {ui::GridColumn::text(QStringLiteral("名称"), QStringLiteral("顧客名"), 3600)}, this);
        m_DD入金名称->setObjectName(QStringLiteral("DD入金名称"));
        m_DD金種 = new ui::GridDropDown(std::make_unique<ui::WorkTableSource>(work, QStringLiteral("w入金金種")),
                                        {ui::GridColumn::text(QStringLiteral("sname"), QStringLiteral("金種"), 1800)}, this);
        m_DD金種->setObjectName(QStringLiteral("DD金種"));
        m_Grid入金->setSource(std::make_unique<ui::WorkTableSource>(work, QStringLiteral("w入金伝票")));
        ui::GridColumn no = ui::GridColumn::number(QStringLiteral("行番号"), QStringLiteral("行番号"),
                                                   ui::GridColumn::Kind::Integer, QString(), 700);
        no.hidden = true;
        no.locked = true;
        ui::GridColumn tick = ui::GridColumn::check(QStringLiteral("チェック"), QString(), 300);
        tick.hidden = true;
        ui::GridColumn name = ui::GridColumn::text(QStringLiteral("名称"), QStringLiteral("顧　　客　　名"), 3700);
        name.dropDown = m_DD入金名称;
        // The cell's text is still checked against the customers in Grid入金_BeforeColUpdate,
        // whether it was picked or typed.
        name.pickAsTyped = true;
        name.imeOpen = true;
        ui::GridColumn kind = ui::GridColumn::text(QStringLiteral("金種"), QStringLiteral("金　　種"), 1900);
        kind.dropDown = m_DD金種;
        kind.pickAsTyped = true;
        kind.imeOpen = true;
        ui::GridColumn amount = ui::GridColumn::number(QStringLiteral("入金額"), QStringLiteral("入金額"),
                                                       ui::GridColumn::Kind::Currency, QStringLiteral("#,###"), 1600);
        ui::GridColumn discount = ui::GridColumn::check(QStringLiteral("値引き"), QStringLiteral("値引き"), 800);
        // The order must agree with the column constants at the top, since the rules below address
        // cells by index: the amount is the fifth column, so C入金額 is 4.
        m_Grid入金->setColumns({no, tick, name, kind, amount, discount});
        // Mouse presses on cells arrive at the viewport and not at the grid itself, so eventFilter
        // has to watch the viewport.
        m_Grid入金->viewport()->installEventFilter(this);
    }
    // The date's formats and the places that follow its width.
    const bool era = st.g年号 != u"西暦";
    core::stylePeriodFields({m_txt日付}, era);
    // Era dates need a wider field, and what stands to its right moves along. With the era the
    // next-day button ends at 120 + 3105 + 480 + 390 = 4095, before the totals at 4605; with
    // Western dates it ends at 3040, before 3570.
    const int dateWidth = era ? 2340 : 1320;
    const int frameWidth = era ? 3105 : 2050;
    const int totalsLeft = era ? 4605 : 3570;
    place(m_ImFrame3D3, 120, 150, frameWidth, 450);
    place(m_txt日付, 600, 60, dateWidth, 330);
    place(m_cmdMonBef, 120 + frameWidth + 60, 180, 390, 390);
    place(m_cmdMonNext, 120 + frameWidth + 480, 180, 390, 390);
    place(m_ImFrame3D5, totalsLeft, 150, 4500, 450);
}

// Empties the work table and goes back to today; the stored slips are not touched. The table is
// emptied before the refresh so that the grid shows no old rows. Both totals are left blank and
// not zero.
void Nden::Clear入金伝票()
{
    FormInit();
    db::Database &work = S().gWorkDB;
    work.exec(QStringLiteral("DELETE FROM \"w入金伝票\""));
    m_Grid入金->refresh();
    m_txt日付->setDate(QDate::currentDate());
    AddCmdin入金伝票();
    m_txt合計->clear();
    m_num入金件数->clear();
}

void Nden::AddCmdin入金伝票()
{
    // The qualifier is needed: the bare name would find this member, which takes no arguments, and
    // not the function that fills the work tables behind the drop-downs.
    payments::AddCmdin入金伝票(S().gDataDB, S().gWorkDB);
    // The drop-downs do not exist until FormInit has found the work database open.
    if (m_DD入金名称)
        m_DD入金名称->refresh();
    if (m_DD金種)
        m_DD金種->refresh();
}

QDate Nden::day() const { return m_txt日付->date().value_or(QDate()); }

void Nden::Read入金伝票()
{
    // Without a date the method returns before anything is dropped, so the rows on the screen
    // stay.
    const QDate d = day();
    if (!d.isValid())
        return;
    // Moving the focus to the grid below can take it from the date field. The flag makes
    // eventFilter ignore that leave, which would otherwise queue another read; it is put back
    // however the method ends.
    const QScopedValueRollback<bool> guard(m_reading, true);
    // The pending edit belongs to the day shown until now and must be dropped before the work
    // table is refilled, or it could be written among the new day's rows.
    m_Grid入金->cancelPending();
    payments::Read入金伝票(S().gDataDB, S().gWorkDB, d);
    m_Grid入金->refresh();
    Calc入金伝票();
    m_Grid入金->setFocus();
    m_Grid入金->setCurrentCell(0, C入金額);
}

// Sums and counts the rows of the work table, not the cells on the screen. An edit that is not yet
// committed is therefore missing from the totals, which is why callers commit first.
void Nden::Calc入金伝票()
{
    const SlipTotals t = payments::Calc入金伝票(S().gWorkDB);
    m_txt合計->setValue(t.合計);
    m_num入金件数->setIntValue(t.件数);
}

// Moves the date by the given number of days and reads the new day: -1 from 2007/03/01 gives
// 2007/02/28. An empty date is not stepped.
void Nden::stepDay(int days)
{
    const QDate d = day();
    if (!d.isValid())
        return;
    m_txt日付->setDate(core::AddDate(db::Value(d), QStringLiteral("d"), days).toDate());
    // Blanked so that the old day's total does not stand beside the new date while the day is
    // read.
    m_txt合計->clear();
    Read入金伝票();
}

// Watches two things: the date field losing the focus, and a press on the grid. It only notes them
// and queues the read; the event itself goes on to the base class.
bool Nden::eventFilter(QObject *watched, QEvent *event)
{
    // The clerk leaving the date (not a window or a popup taking the focus
    // for a moment) reads the day.
    if (watched == m_txt日付 && event->type() == QEvent::FocusOut && loaded() && !m_reading) {
        const auto reason = static_cast<QFocusEvent *>(event)->reason();
        // The filter may see one leave twice; the day is read once for it.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && !m_dateLeft) {
            m_dateLeft = true;
            // A press that caused this leave is still to come, so a mark found here is from an
            // earlier click and is dropped.
            m_cellClicked = false;
            // Queued, so that the press which took the focus away reaches the grid first. Called
            // directly, the read would run before the clicked cell is known.
            QMetaObject::invokeMethod(this, [this] { txt日付_LostFocus(); }, Qt::QueuedConnection);
        }
    }
    // A click on a cell moves the focus out of the date before the press
    // reaches the grid: the read that follows must keep the clicked cell.
    if (m_Grid入金 && watched == m_Grid入金->viewport() && event->type() == QEvent::MouseButtonPress)
        m_cellClicked = true;
    return ui::Screen::eventFilter(watched, event);
}

void Nden::txt日付_LostFocus()
{
    if (m_txt日付->hasUnreadableText()) {
        // Refused by the field, which kept the focus: no day is read.
        m_dateLeft = false;
        m_cellClicked = false;
        return;
    }
    // A date left empty becomes today, so the read below has a day to work with.
    if (m_txt日付->isNull())
        m_txt日付->setDate(QDate::currentDate());
    m_dateLeft = false;
    const bool clicked = std::exchange(m_cellClicked, false);
    // The position is taken before the read, because Read入金伝票 moves the current cell to the first
    // row's amount.
    const int row = m_Grid入金->currentRow();
    const int col = m_Grid入金->currentColumn();
    Read入金伝票();
    // The new day may have fewer rows than the one that was clicked. A click on row 5 of a day
    // with two rows becomes min(5, 2) = 2, the line after the last row, where a new one is typed.
    // Without a click the cell stays in the first row and moves to the kind.
    if (clicked && row >= 0 && col >= 0)
        m_Grid入金->setCurrentCell(std::min(row, m_Grid入金->rowCount()), col);
    else
        m_Grid入金->setCurrentColumn(C金種);
}

// --- The grid's rules -----------------------------------------------------------

void Nden::Grid入金_BeforeColUpdate(ui::ColumnUpdate *u)
{
    // Runs before the grid takes a new cell value, which can be replaced through u->value or
    // refused through u->cancel.
    switch (u->column) {
    case Cチェック:
        // Anything but a truth value or null is refused, and the cell is set to false instead.
        if (!u->value.isNull() && u->value.typeId() != QMetaType::Bool) {
            m_Grid入金->setValue(u->row, Cチェック, false);
            u->cancel = true;
        }
        break;
    case C名称: {
        const QString name = u->value.toString();
        // A name that is not among the customers is blanked and the cell stays current. An empty
        // name passes here; ChkGrid入金 asks for it before the slip is saved or deleted.
        if (!name.isEmpty() && !Seek顧客in入金伝票(S().gDataDB, name)) {
            u->value = QVariant();
            m_Grid入金->setCurrentCell(u->row, C名称);
        }
        break;
    }
    case C入金額: {
        if (u->value.isNull())
            break;
        const base::Currency a = db::Value::fromVariant(u->value).toCurrency();
        // An amount beyond the limit is emptied and not cut down to it, so that no figure the
        // clerk did not type is kept.
        if (a > base::Currency::fromYen(k入金額Limit) || a < base::Currency::fromYen(-k入金額Limit)) {
            u->value = QVariant();
            // A typed zero turns into an empty cell unless the settings ask for zeros to be shown.
            m_Grid入金->setCurrentCell(u->row, C入金額);
        } else if (a.isZero() && !S().settings.g単価数量ゼロ表示) {
            u->value = QVariant();
        }
        break;
    }
    default: break;
    }
}

void Nden::Grid入金_AfterColUpdate(int row, int col)
{
    // The discount tick decides the kind: ticking writes 入金値引き and unticking empties the kind, so
    // a kind chosen earlier does not come back.
    if (col == C値引き)
        m_Grid入金->setValue(row, C金種, ui::gridTruth(m_Grid入金->value(row, C値引き)) ? QVariant(QStringLiteral("入金値引き"))
                                                                                          : QVariant());
    // A row typed on the new-row line is added when the grid writes it.
    if (!m_Grid入金->isPastLastRow() && m_Grid入金->commit())
        Calc入金伝票();
}

// Enter in the amount column ends the row and goes to the kind of the next one. Other keys and
// columns are left to the grid.
void Nden::Grid入金_KeyDown(ui::GridKey *k)
{
    if (!isEnter(k->event) || m_Grid入金->currentColumn() != C入金額)
        return;
    const int row = m_Grid入金->currentRow();
    if (!m_Grid入金->commit())
        return;
    k->consumed = true;
    // An existing row without an amount holds the cursor in the amount column. On the new-row line
    // Enter is let through.
    if (m_Grid入金->value(row, C入金額).isNull() && !m_Grid入金->isPastLastRow()) {
        m_Grid入金->setCurrentColumn(C入金額);
        return;
    }
    // On the last row a new one is added first. With three rows and the cursor on row 2, 2 + 1
    // reaches the count, a fourth row is appended and the cursor goes to min(3, 3) = 3. If no row
    // was added, the minimum keeps the cursor on the last one.
    if (row + 1 >= m_Grid入金->rowCount())
        AddNewRec入金伝票();
    m_Grid入金->setCurrentCell(std::min(row + 1, m_Grid入金->rowCount() - 1), C金種);
}

void Nden::Grid入金_KeyPress(ui::GridKey *k)
{
    // The tick columns take no typed characters.
    const int col = m_Grid入金->currentColumn();
    // Enter is let through although it carries text, and so are keys without text, such as the
    // arrows.
    if ((col == Cチェック || col == C値引き) && !k->event->text().isEmpty() && !isEnter(k->event))
        k->consumed = true;
}

// --- Operations -----------------------------------------------------------------

void Nden::DeleteLine()
{
    const int row = m_Grid入金->currentRow();
    // The line for a new row lies past the count and has nothing to delete.
    if (row < 0 || row >= m_Grid入金->rowCount())
        return;
    const int col = m_Grid入金->currentColumn();
    // An edit still pending in the row must go first, or it could be written after its row has
    // been deleted.
    m_Grid入金->cancelPending();
    m_Grid入金->deleteRow(row);
    m_Grid入金->refresh();
    m_Grid入金->setFocus();
    // Deleting row 3 of four leaves three rows, so the cursor goes to min(3, 3) = 3, the new-row
    // line.
    m_Grid入金->setCurrentCell(std::min(row, m_Grid入金->rowCount()), col);
    Calc入金伝票();
}

void Nden::AddNewRec入金伝票()
{
    m_Grid入金->appendRow();
}

QString Nden::currentCustomer() const
{
    const int row = m_Grid入金->currentRow();
    if (row < 0)
        return {};
    return m_Grid入金->value(row, C名称).toString();
}

bool Nden::ChkGrid入金()
{
    // The check reads the work table, so the row being typed has to be written before it.
    m_Grid入金->commit();
    const GridCheck check = payments::ChkGrid入金(S().gWorkDB);
    // A missing customer is the one failure reported here, with the cursor put on the cell at
    // fault. Any other failure just returns the focus to the grid.
    if (check.missing == GridCheck::Missing::Customer) {
        m_Grid入金->setCurrentCell(check.row, C名称);
        core::ShowMsg(QStringLiteral("入力"), QStringLiteral("必須入力なし"), missingCustomerSubject(check.row));
    }
    if (!check.ok())
        m_Grid入金->setFocus();
    return check.ok();
}

// Saves the slip under the day of the date field once the check has passed and the clerk has
// confirmed. An empty date ends it before the grid is even checked.
void Nden::Entry入金伝票()
{
    const QDate d = day();
    if (!d.isValid() || !ChkGrid入金())
        return;
    if (!core::ShowMsg(QStringLiteral("登録"), QStringLiteral("確認"), m_txt日付->text() + QStringLiteral("  の入金伝票")))
        return;
    letRepaint();
    core::Session &s = S();
    PaymentSaveContext ctx{s.gDataDB, s.gWorkDB, s.settings, s.watch};
    // After a save the screen starts over with an empty slip for today. A failure closes the
    // screen in favour of the watch center, and a refusal keeps the rows for the clerk to correct.
    switch (payments::Entry入金伝票(ctx, d)) {
    case SaveOutcome::Saved:
        Clear入金伝票();
        m_txt日付->setFocus();
        break;
    case SaveOutcome::Failed:
        core::navigateClose(this);
        core::ShowFrmWatchCenter(s);
        break;
    case SaveOutcome::Refused:
        m_Grid入金->setFocus();
        break;
    }
}

void Nden::Delete入金伝票()
{
    const QDate d = day();
    // The grid is checked first, so a row without a customer is reported even when the date is
    // empty, and it holds up the deletion as it does a save.
    if (!ChkGrid入金() || !d.isValid())
        return;
    if (!core::ShowMsg(QStringLiteral("削除"), QStringLiteral("伝票確認"), m_txt日付->text()))
        return;
    // True means that the deletion failed. The slip then stays on the screen.
    if (payments::Delete入金伝票(S().gDataDB, d)) {
        core::ShowMsg(QStringLiteral("削除"), QStringLiteral("失敗"), QStringLiteral("入金伝票"));
        return;
    }
    m_Grid入金->refresh();
    core::ShowMsg(QStringLiteral("削除"), QStringLiteral("完了"), QStringLiteral("入金伝票"));
    Clear入金伝票();
    m_txt日付->setFocus();
}

void Nden::Restore入金伝票()
{
    // A date that does not parse leaves the field empty, and the rows are restored all the same.
    const QDate d = QDate::fromString(S().watch.gWatch日付, u"yyyy/MM/dd");
    m_txt日付->setDate(d.isValid() ? std::optional(d) : std::nullopt);
    AddCmdin入金伝票();
    // The rows come from the interrupted slip. Read入金伝票 must not be used here, since it would put
    // the stored day in place of what was typed.
    Restore入金伝票明細(S().gWorkDB);
    m_Grid入金->refresh();
    Calc入金伝票();
}

void Nden::cmd顧客参照_Click()
{
    const QString name = core::askCustomer();
    m_Grid入金->setFocus();
    if (name.isEmpty()) {
        m_Grid入金->setCurrentColumn(C名称);
        return;
    }
    core::Session &s = S();
    // The lookup goes by the name in the session and works on the same record. The cell is then
    // filled from that record, and stays null if the name there has become empty.
    s.current.gKokyaku名称 = name;
    core::Read顧客マスタ(s.gDataDB, s.settings, s.current, QStringLiteral("名称"));
    // With no current cell the customer goes into the first row.
    const int row = std::max(0, m_Grid入金->currentRow());
    if (m_Grid入金->currentRow() < 0)
        m_Grid入金->setCurrentCell(row, C名称);
    m_Grid入金->setValue(row, C名称, s.current.gKokyaku名称.isEmpty() ? QVariant() : QVariant(s.current.gKokyaku名称));
    m_Grid入金->commit();
    m_Grid入金->setCurrentCell(std::min(row, m_Grid入金->rowCount()), C金種);
}

void Nden::cmd入金一覧_Click()
{
    core::Session &s = S();
    const QString customer = currentCustomer();
    // The customer is looked up first because the closing day handed over below comes from that
    // record.
    if (!customer.isEmpty()) {
        s.current.gKokyaku名称 = customer;
        core::Read顧客マスタ(s.gDataDB, s.settings, s.current, QStringLiteral("名称"));
    }
    // Every value the list reads is written, so that none is left over from
    // an earlier opener: without a date the period is empty.
    core::HandOver &h = s.handover;
    // The list takes nothing over when the customer's name is empty, so without a customer it
    // opens on its own conditions.
    h.gOpen顧客名 = customer;
    h.gOpen締日 = customer.isEmpty() ? 0 : s.current.gKokyaku締日;
    h.gOpen日付 = customer.isEmpty() ? QDate() : day();
    h.gOpen開始日付 = QDate();
    h.gOpen終了日付 = QDate();
    if (!core::isScreenRegistered(QStringLiteral("NyukinList")))
        return;
    core::FormStack(QStringLiteral("PUSH"), this);
    core::showScreen(QStringLiteral("NyukinList"));
}

void Nden::cmd元帳_Click()
{
    const QString customer = currentCustomer();
    // The sales list needs both a customer and a day. If either is missing, or the screen is not
    // registered, the handover is left untouched.
    if (customer.isEmpty() || !day().isValid() || !core::isScreenRegistered(QStringLiteral("UriageList")))
        return;
    core::Session &s = S();
    s.current.gKokyaku名称 = customer;
    core::Read顧客マスタ(s.gDataDB, s.settings, s.current, QStringLiteral("名称"));
    core::HandOver &h = s.handover;
    h.gOpen顧客名 = customer;
    h.gOpen締日 = s.current.gKokyaku締日;
    h.gOpen日付 = day();
    core::FormStack(QStringLiteral("PUSH"), this);
    core::showScreen(QStringLiteral("UriageList"));
}

void Nden::cmdクリア_Click()
{
    Clear入金伝票();
    m_txt日付->setFocus();
}

bool Nden::keyPreview(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        // Esc unloads at once and leaves the history as it is.
        core::closeKeepingHint(this);
        return true;
    }
    return ui::Screen::keyPreview(event);
}

} // namespace payments
