/*
 * Lists payments by customer and period, prints the list and opens the slip behind a row. Read入金一覧
 * takes the conditions from the fields, has the work table w入金一覧 filled, and shows the total and,
 * where the list was cut, a notice. Conditions arrive from other screens through the session's
 * handover, and activate takes them up once. The report prints from the same work table as the
 * grid, so printing does not read the data again. Double-clicking a row or F8 passes that row's
 * slip on through the handover.
 */
#include "payments/screens/nyukinlist.h"

#include "core/dates.h"
#include "core/screens/lookups.h"
#include "core/screens/navigation.h"
#include "core/screens/screenparts.h"
#include "core/session.h"
#include "payments/paymentlist.h"
#include "payments/reports/rptnyukinlist.h"
#include "payments/screens/paymentparts.h"
#include "platform/report/output.h"
#include "platform/ui/datefield.h"
#include "platform/ui/grid.h"
#include "platform/ui/listfield.h"
#include "platform/ui/numberfield.h"
#include "platform/ui/panel.h"
#include "platform/ui/screenparts.h"
#include "platform/ui/twips.h"
#include "platform/ui/worktablesource.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>

namespace payments {

namespace {

core::Session &S() { return core::session(); }

// Columns of Grid明細.
constexpr int C日付 = 0, C表示日付 = 1, C伝票番号 = 6, C伝票区分 = 7;

constexpr int kScreenWidth = 10600;
constexpr int kButtonWidth = 880;
constexpr int kGridTop = 1300;
constexpr int kGridRows = 16;

constexpr auto place = ui::placeTwips;


} // namespace

NyukinList::NyukinList(QWidget *parent) : core::ListScreen(parent)
{
    setObjectName(QStringLiteral("NyukinList"));
    setWindowTitle(QStringLiteral("入金一覧"));
    build();
}

NyukinList::~NyukinList() = default;

QWidget *createNyukinList() { return new NyukinList; }

// Creates and connects the widgets. The grid's source and columns and the places that depend on
// the date style are left to FormInit.
void NyukinList::build()
{
    // Conditions: the customer, the period with its month steps, the order.
    label(this, QStringLiteral("lbl顧客名"), QStringLiteral("顧客名"), 120, 150, 900);
    m_cmb顧客名 = new ui::ListField(this);
    m_cmb顧客名->setObjectName(QStringLiteral("cmb顧客名"));
    m_cmb顧客名->setMode(ui::ListField::Mode::Free);
    place(m_cmb顧客名, 1080, 150, 4000, 330);
    label(this, QStringLiteral("lbl表示順"), QStringLiteral("表示順"), 5300, 150, 900);
    m_cmb表示順 = new ui::ListField(this);
    m_cmb表示順->setObjectName(QStringLiteral("cmb表示順"));
    m_cmb表示順->setMode(ui::ListField::Mode::Free);
    place(m_cmb表示順, 6260, 150, 1500, 330);

    m_ImFrame3D1 = frame(this, QStringLiteral("ImFrame3D1"));
    label(m_ImFrame3D1, QStringLiteral("lbl期間"), QStringLiteral("期間"), 30, 60, 500);
    m_txt開始 = new ui::DateField(m_ImFrame3D1);
    m_txt開始->setObjectName(QStringLiteral("txt開始"));
    m_txt終了 = new ui::DateField(m_ImFrame3D1);
    m_txt終了->setObjectName(QStringLiteral("txt終了"));
    m_lbl期間から = label(m_ImFrame3D1, QStringLiteral("lbl期間から"), QStringLiteral("～"), 0, 60, 300, Qt::AlignCenter);
    // An empty date that the clerk leaves takes the first or the last day of
    // this month.
    fillWhenLeftEmpty(m_txt開始, true);
    fillWhenLeftEmpty(m_txt終了, false);
    m_cmdMonBef = ui::makeStepButton(this, QStringLiteral("cmdMonBef"), false);
    m_cmdMonNext = ui::makeStepButton(this, QStringLiteral("cmdMonNext"), true);
    connect(m_cmdMonBef, &QToolButton::clicked, this, [this] { stepMonth(-1); });
    connect(m_cmdMonNext, &QToolButton::clicked, this, [this] { stepMonth(1); });

    m_ImFrame3D2 = frame(this, QStringLiteral("ImFrame3D2"));
    label(m_ImFrame3D2, QStringLiteral("lbl入金合計"), QStringLiteral("入金合計"), 30, 60, 1000);
    m_txt合計 = totalField(m_ImFrame3D2, QStringLiteral("txt合計"), QStringLiteral("#,##0"));
    place(m_txt合計, 1080, 60, 1800, 330);

    // Said under the grid when the list stopped at its cap.
    m_lbl上限 = new QLabel(this);
    m_lbl上限->setObjectName(QStringLiteral("lbl上限"));
    m_lbl上限->setStyleSheet(QStringLiteral("color: #b00000;"));
    place(m_lbl上限, 120, kGridTop + 315 * (kGridRows + 1) + 60, 9000, 330);

    m_Grid明細 = new ui::Grid(this);
    m_Grid明細->setObjectName(QStringLiteral("Grid明細"));
    m_Grid明細->setRowHeightTwips(315);
    m_Grid明細->setVisibleRows(kGridRows);
    m_Grid明細->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    place(m_Grid明細, 120, kGridTop, 9200, 315 * (kGridRows + 1) + 60);
    // The same handler as F8, so both ways of opening a slip follow the same rules.
    connect(m_Grid明細, &ui::Grid::cellDoubleClicked, this, [this] { cmd伝票_Click(); });

    // The print panel.
    const ui::PrintPanel panel = ui::makePrintPanel(this, 3000, 3000, [this](int i) { cmd印刷サブ_Click(i); });
    m_SelEnt = panel.panel;
    m_cmd印刷サブ = panel.buttons;

    // The buttons under their keys; Esc closes the screen.
    const ui::KeyedCommand keyed[] = {
        {u"F1", u"cmd戻る", u"戻る"},     {u"F2", u"cmdメニュー", u"ﾒﾆｭｰ"}, {u"F3", u"cmd顧客参照", u"顧客"},
        {u"F7", u"cmd印刷", u"印刷"},     {u"F8", u"cmd伝票", u"伝票"},       {u"F9", u"cmdクリア", u"クリア"},
        {u"", u"cmd読込", u"読込"},       {u"", u"cmd閉じる", u"閉じる"},
    };
    QWidget *commands = ui::makeEscCommandBar(this, this, keyed, kButtonWidth, m_buttons);
    // The grid ends at 1300 + 5415 = 6715 and the notice below it at 7045, so the bar at 1300 +
    // 5355 + 480 = 7135 clears both.
    const int barTop = kGridTop + 315 * (kGridRows + 1) + 480;
    place(commands, 120, barTop, kScreenWidth - 240, 800);
    auto *hint = new QToolButton(this);
    hint->setObjectName(QStringLiteral("cmdHint"));
    hint->setIcon(style()->standardIcon(QStyle::SP_MessageBoxQuestion));
    hint->setFocusPolicy(Qt::NoFocus);
    place(hint, kScreenWidth - 600, 150, 450, 450);

    // Finds the button by its object name, which must match an entry in the table above; otherwise
    // nothing is connected.
    auto on = [this](const char16_t *name, auto fn) {
        connect(m_buttons.value(QString::fromUtf16(name)), &QPushButton::clicked, this, fn);
    };
    on(u"cmd戻る", [this] { core::navigateBack(this); });
    on(u"cmdメニュー", [this] { core::navigateMenu(this); });
    on(u"cmd顧客参照", [this] { cmd顧客参照_Click(); });
    on(u"cmd印刷", [this] {
        ui::openPrintPanel(m_SelEnt, m_cmd印刷サブ);
    });
    on(u"cmd伝票", [this] { cmd伝票_Click(); });
    on(u"cmdクリア", [this] {
        Clear入金一覧();
        m_cmb顧客名->setFocus();
    });
    on(u"cmd読込", [this] { Read入金一覧(); });
    on(u"cmd閉じる", [this] { core::navigateClose(this); });
    connect(hint, &QToolButton::clicked, this,
            [] { core::showHint(QStringLiteral("NyukinList"), QStringLiteral("cmdHint"), QStringLiteral("入金一覧")); });

    // Enter and → go on from the customer to the period, and from the order
    // back to the customer; ← from the order goes to the end date; the
    // Delete key does nothing in either list.
    addKeyRoute(m_cmb顧客名, {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Right}, m_txt開始);
    addKeyRoute(m_cmb顧客名, {Qt::Key_Left, Qt::Key_Delete}, nullptr);
    addKeyRoute(m_cmb表示順, {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Right}, m_cmb顧客名);
    addKeyRoute(m_cmb表示順, {Qt::Key_Left}, m_txt終了);
    addKeyRoute(m_cmb表示順, {Qt::Key_Delete}, nullptr);

    setFixedSize(ui::twipsToPixelsX(kScreenWidth, this), ui::twipsToPixelsY(barTop + 900, this));
}

// --- Loading and activation -------------------------------------------------

void NyukinList::firstShown()
{
    // Clearing empties the conditions, so it has to come before activate, which fills in those
    // handed over by another screen.
    FormInit();
    Clear入金一覧();
    activate();
}

// Takes over the conditions another screen left in the session and reads the list. The customer's
// name is the signal: while it is empty, the dates beside it are not looked at.
void NyukinList::activate()
{
    core::HandOver &h = S().handover;
    if (h.gOpen顧客名.isEmpty())
        return;
    QDate from = h.gOpen開始日付, to = h.gOpen終了日付;
    // A single day takes precedence over a given start and end: the period is then worked out from
    // that day and the customer's closing day.
    if (h.gOpen日付.isValid())
        std::tie(from, to) = core::請求期間(h.gOpen日付, h.gOpen締日);
    m_cmb顧客名->setText(h.gOpen顧客名);
    // An invalid date empties the field, and Read入金一覧 then decides what stands in for it.
    m_txt開始->setDate(from.isValid() ? std::optional(from) : std::nullopt);
    m_txt終了->setDate(to.isValid() ? std::optional(to) : std::nullopt);
    // Taken back before the read, so that a later activation does not set the same conditions over
    // those the clerk has chosen since. The start and end may stay, as they do not count without a
    // name.
    h.gOpen顧客名.clear();
    h.gOpen日付 = QDate();
    Read入金一覧();
}

// --- Set-up, clearing, reading --------------------------------------------------

void NyukinList::FormInit()
{
    db::Database &work = S().gWorkDB;
    const bool era = S().settings.g年号 == u"和暦";
    // Binds the grid once, although this method runs again with each clearing. If the work
    // database is not open yet, a later call does it.
    if (!m_Grid明細->source() && work.isOpen()) {
        m_Grid明細->setSource(std::make_unique<ui::WorkTableSource>(work, QStringLiteral("w入金一覧")));
        auto text = [](const char16_t *f, const char16_t *caption, int width, bool hidden = false) {
            ui::GridColumn c = ui::GridColumn::text(QString::fromUtf16(f), QString::fromUtf16(caption), width);
            c.hidden = hidden;
            // All columns are locked: the list is for reading, and changes are made in the slip
            // itself.
            c.locked = true;
            return c;
        };
        ui::GridColumn amount = ui::GridColumn::number(QStringLiteral("入金額"), QStringLiteral("入金額"),
                                                       ui::GridColumn::Kind::Currency, QStringLiteral("#,###"), 1500);
        amount.locked = true;
        ui::GridColumn balance = ui::GridColumn::number(QStringLiteral("残高"), QStringLiteral("残　高"),
                                                        ui::GridColumn::Kind::Currency, QStringLiteral("#,###"), 1500);
        balance.hidden = true;
        balance.locked = true;
        ui::GridColumn number = ui::GridColumn::number(QStringLiteral("伝票番号"), QStringLiteral("伝票番号"),
                                                       ui::GridColumn::Kind::Integer, QString(), 1000);
        number.hidden = true;
        number.locked = true;
        // The order must agree with the column constants, for example 伝票番号 seventh and so 6. 日付
        // and 伝票番号 are hidden but needed: cmd伝票_Click reads them to open the slip.
        m_Grid明細->setColumns({text(u"日付", u"日付", 1200, true), text(u"表示日付", u"日  付", 1200),
                                text(u"名称", u"顧　客　名", 3500), text(u"金種", u"金　　種", 1500), amount, balance,
                                number, text(u"伝票区分", u"伝票区分", 1300)});
    }
    // The format goes to the shown date alone. The hidden one keeps its yyyy/MM/dd text, which
    // cmd伝票_Click parses.
    m_Grid明細->setColumnFormat(C表示日付, era ? QStringLiteral("gee/mm/dd") : QStringLiteral("yy/mm/dd"));
    core::stylePeriodFields({m_txt開始, m_txt終了}, era);
    // The period frame and its fields follow the date style.
    const core::PeriodPlaces period = core::standardPeriodPlaces(era);
    const int frameWidth = period.frameWidth;
    // The total stands to the right of the period and the month buttons: at 7400 with era dates,
    // where it ends at 10400 within the screen's 10600, and at 5445 + 960 = 6405 with Western
    // ones.
    const int totalLeft = era ? 7400 : 5445;
    place(m_ImFrame3D1, 120, 650, frameWidth, 450);
    core::placePeriodFields(m_txt開始, m_lbl期間から, m_txt終了, period);
    place(m_cmdMonBef, 120 + frameWidth + 60, 680, 390, 390);
    place(m_cmdMonNext, 120 + frameWidth + 480, 680, 390, 390);
    place(m_ImFrame3D2, totalLeft + (era ? 0 : 960), 650, 3000, 450);
}

void NyukinList::Clear入金一覧()
{
    FormInit();
    S().gWorkDB.exec(QStringLiteral("DELETE FROM \"w入金一覧\""));
    m_Grid明細->refresh();
    m_txt開始->clear();
    m_txt終了->clear();
    m_txt合計->clear();
    m_lbl上限->clear();
    // Emptied before the two orders are added, since clearing runs more than once and the entries
    // would otherwise pile up.
    m_cmb表示順->clearAll();
    m_cmb表示順->addItems({QStringLiteral("日付順"), QStringLiteral("顧客順")});
    m_cmb表示順->setText(QStringLiteral("日付順"));
    AddCmd顧客名in入金一覧();
    // Comes after the refill, which keeps the text of the field.
    m_cmb顧客名->setText(QString());
}

void NyukinList::AddCmd顧客名in入金一覧()
{
    // Without any names the list keeps the entries it has.
    const QStringList names = customerNames(EmptyNames::Keep);
    if (!names.isEmpty())
        refillKeepingText(m_cmb顧客名, names);
}

void NyukinList::Read入金一覧()
{
    // With both dates empty the period becomes this month. With just the end empty it is worked
    // out from the start, using closing day 0. With just the start empty nothing is filled in, and
    // the read gets a null start.
    if (m_txt開始->isNull() && m_txt終了->isNull()) {
        m_txt開始->setDate(core::月初日());
        m_txt終了->setDate(core::月末日());
    } else if (m_txt終了->isNull()) {
        m_txt終了->setDate(core::請求期間(*m_txt開始->date(), 0).second);
    }
    // Lets the dates just filled in be painted before the read. User input is held back, so that a
    // click cannot start another read inside this one.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    m_txt合計->clear();
    core::Session &s = S();
    // The qualifier picks the function that fills the work table; the bare name would find this
    // member.
    const 入金一覧結果 r = payments::Read入金一覧(
        s.gDataDB, s.gWorkDB, s.settings,
        {m_cmb顧客名->text(), m_txt開始->date().value_or(QDate()), m_txt終了->date().value_or(QDate()), m_cmb表示順->text()});
    m_txt合計->setValue(r.合計);
    // One arg call fills all three places, because it replaces each occurrence of %1. When the
    // list was not cut, the empty text removes an earlier notice.
    m_lbl上限->setText(r.上限 ? QStringLiteral("%1件を超えたため、先頭の%1件だけを表示しています。合計もその%1件の合計です。")
                                    .arg(QLocale(QLocale::Japanese).toString(k入金一覧上限))
                              : QString());
    m_Grid明細->refresh();
    // Puts the cursor on the first row that has a date, keeping the column. If there is none, the
    // focus stays where it was.
    for (int row = 0; row < m_Grid明細->rowCount(); ++row) {
        if (!m_Grid明細->value(row, C日付).isNull()) {
            m_Grid明細->setCurrentCell(row, m_Grid明細->currentColumn());
            m_Grid明細->setFocus();
            break;
        }
    }
}

// Moves both ends of the period by whole months and reads again: 2007/03/01 to 2007/03/31 with -1
// gives 2007/02/01 to 2007/02/28. With either date missing there is no period to move.
void NyukinList::stepMonth(int months)
{
    if (m_txt開始->isNull() || m_txt終了->isNull())
        return;
    // The calendar months.
    const auto [start, end] = core::Step請求期間(*m_txt開始->date(), *m_txt終了->date(), 0, months);
    m_txt開始->setDate(start);
    m_txt終了->setDate(end);
    m_txt合計->clear();
    Read入金一覧();
}

// --- Operations -----------------------------------------------------------------

void NyukinList::cmd顧客参照_Click()
{
    // A chosen customer is entered as a condition and the cursor goes on to the period; the list
    // is not read yet. Cancelling leaves the condition as it was.
    const QString name = core::askCustomer();
    if (name.isEmpty()) {
        m_cmb顧客名->setFocus();
        return;
    }
    m_cmb顧客名->setText(name);
    m_txt開始->setFocus();
}

void NyukinList::cmd伝票_Click()
{
    const int row = m_Grid明細->currentRow();
    // Guards against an empty grid or no current cell before any value is read.
    if (row < 0 || row >= m_Grid明細->rowCount())
        return;
    core::HandOver &h = S().handover;
    const QString kind = m_Grid明細->value(row, C伝票区分).toString();
    QString target;
    // The row's kind decides which screen opens. Each branch fills its own handover value and
    // empties the other, so that no earlier request is left over. A row of any other kind opens
    // nothing.
    if (kind == u"売上伝票") {
        h.gOpen売伝番号 = m_Grid明細->value(row, C伝票番号).toString();
        h.gOpen入金日付 = QDate();
        target = QStringLiteral("Uden");
    } else if (kind == u"入金伝票") {
        h.gOpen売伝番号.clear();
        // The payment slip is found by its day, not by its number: Nden takes this date when it is
        // activated and reads that day.
        h.gOpen入金日付 = QDate::fromString(m_Grid明細->value(row, C日付).toString(), u"yyyy/MM/dd");
        target = QStringLiteral("Nden");
    } else {
        return;
    }
    core::FormStack(QStringLiteral("PUSH"), this);
    core::showScreen(target);
}

void NyukinList::cmd印刷サブ_Click(int index)
{
    m_SelEnt->hide();
    // Button 0 prints and button 1 shows the preview. Any higher index just closes the panel.
    if (index < 2)
        Prn入金一覧(index == 1);
}

// Stores the conditions in the session as text and hands them to the report, whose rows come from
// the work table as last filled. An empty date becomes an empty string.
void NyukinList::Prn入金一覧(bool preview)
{
    core::Session &s = S();
    auto dateText = [](ui::DateField *f) { return f->isNull() ? QString() : f->date()->toString(u"yyyy/MM/dd"); };
    s.list.gList顧客名 = m_cmb顧客名->text();
    s.list.gList開始日付 = dateText(m_txt開始);
    s.list.gList終了日付 = dateText(m_txt終了);
    // The total is passed as the text on the screen, so paper and screen show the same digits and
    // separators.
    s.list.gList合計 = m_txt合計->text();
    // The print date is not among the values, so it takes its default, the current day.
    rpt入金一覧 layout(s.gWorkDB, {s.settings.g年号, s.list.gList顧客名, s.list.gList開始日付, s.list.gList終了日付,
                                  s.list.gList合計});
    report::previewOrPrint(layout, preview);
}

bool NyukinList::keyPreview(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        core::closeKeepingHint(this);
        return true;
    }
    return ui::Screen::keyPreview(event);
}

} // namespace payments
