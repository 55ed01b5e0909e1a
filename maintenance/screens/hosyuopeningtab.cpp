/*
 * Lets the user edit opening balances in a grid bound to the work table w売上期首 and moves them
 * between that table and the data database. FormInit binds the grid, and load empties the table
 * and then reads the stored balances into it. Edits are committed to the table as they are made,
 * and the total, the check, the save and the deletion all work on the table, so a pending edit has
 * to be committed before them. The column handlers and the Enter handler share m_stayInBalance,
 * which keeps the cursor on a refused balance. The recalculation works on the data database alone,
 * with the frame marked busy and a panel showing its progress.
 */
#include "maintenance/screens/hosyuopeningtab.h"

#include "core/screens/lookups.h"
#include "core/screens/showmsg.h"
#include "core/session.h"
#include "maintenance/balancerecalc.h"
#include "maintenance/openingbalance.h"
#include "maintenance/screens/hosyu.h"
#include "platform/ui/datefield.h"
#include "platform/ui/grid.h"
#include "platform/ui/griddropdown.h"
#include "platform/ui/numberfield.h"
#include "platform/ui/screenparts.h"
#include "platform/ui/twips.h"
#include "platform/ui/twipslayout.h"
#include "platform/ui/worktablesource.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>

#include <utility>

namespace maintenance {

namespace {

core::Session &S() { return core::session(); }

// Columns of Grid明細.
constexpr int Cチェック = 0, C請求先名 = 1, C残高 = 2;

constexpr auto place = ui::placeTwips;

QLabel *label(QWidget *parent, const QString &name, const QString &text, int left, int top, int width,
              Qt::Alignment align = Qt::AlignRight | Qt::AlignVCenter)
{
    return ui::layout::label(parent, name, text, left, top, width, align);
}

// Qt reports the main Return key and the keypad Enter as two different keys, so both are tested.
bool isEnter(const QKeyEvent *e) { return e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter; }

} // namespace

Hosyu売掛期首::Hosyu売掛期首(Hosyu *frame) : HosyuPage(frame, QStringLiteral("Tab売掛期首"))
{
    // The date, in its frame; its width follows the era setting (FormInit).
    m_ImFrame日付 = new QFrame(this);
    m_ImFrame日付->setObjectName(QStringLiteral("ImFrame日付"));
    m_ImFrame日付->setFrameShape(QFrame::StyledPanel);
    m_ImFrame日付->setFrameShadow(QFrame::Raised);
    label(m_ImFrame日付, QStringLiteral("lbl日付"), QStringLiteral("日　付"), 30, 60, 600);
    m_txt日付 = new ui::DateField(m_ImFrame日付);
    m_txt日付->setObjectName(QStringLiteral("txt日付"));

    m_Grid明細 = new ui::Grid(this);
    m_Grid明細->setObjectName(QStringLiteral("Grid明細"));
    m_Grid明細->setRowHeightTwips(315);
    m_Grid明細->setVisibleRows(14);
    m_Grid明細->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_Grid明細->setAllowAddNew(true);
    // The height is fifteen rows of 315 plus 60, or 4785 twips: one row more than the fourteen
    // visible ones. The grid therefore ends at 840 + 4785 = 5625, and the total below, at 5745,
    // has to move with it if the row count changes.
    place(m_Grid明細, 240, 840, 6300, 315 * 15 + 60);
    connect(m_Grid明細, &ui::Grid::beforeColumnUpdate, this, &Hosyu売掛期首::Grid明細_BeforeColUpdate);
    connect(m_Grid明細, &ui::Grid::afterColumnUpdate, this, &Hosyu売掛期首::Grid明細_AfterColUpdate);
    connect(m_Grid明細, &ui::Grid::keyDown, this, &Hosyu売掛期首::Grid明細_KeyDown);
    connect(m_Grid明細, &ui::Grid::keyPress, this, &Hosyu売掛期首::Grid明細_KeyPress);
    connect(m_Grid明細, &ui::Grid::textRefused, this, [this](int row, int col, const QString &) { Grid明細_TextRefused(row, col); });
    connect(m_Grid明細, &ui::Grid::afterRowUpdate, this, [this] { Calc売上期首(); });
    connect(m_Grid明細, &ui::Grid::cellDoubleClicked, this, [this](int row, int col) {
        // A double click anywhere on the row ticks or unticks it; the tick
        // column toggles by itself.
        if (col == Cチェック || row < 0 || row >= m_Grid明細->rowCount())
            return;
        m_Grid明細->setValue(row, Cチェック, !ui::gridTruth(m_Grid明細->value(row, Cチェック)));
        // Written at once, because the deletion looks for ticks in the work table and not in the
        // grid.
        m_Grid明細->commit();
    });
    // Leaving the grid writes the pending edit; the total is renewed only if that commit succeeds.
    connect(m_Grid明細, &ui::Grid::focusLeft, this, [this] {
        if (m_Grid明細->commit())
            Calc売上期首();
    });

    label(this, QStringLiteral("lbl合計"), QStringLiteral("合  計"), 3300, 840 + 315 * 15 + 180, 900);
    // The sum of every customer's opening balance: wider than one amount.
    m_txt合計 = ui::layout::amount(this, QStringLiteral("txt合計"), 4260, 840 + 315 * 15 + 180, 1980);
    m_txt合計->setRange(-9999999999999LL, 9999999999999LL);

    // The tab's buttons under their keys, which act while the tab is shown.
    const KeyBar keys = makeKeyBar(this, frame, QStringLiteral("cnTabKeys"), QStringLiteral("lblTabKeys"),
                                   {{u"F3", u"cmd顧客参照", u"顧客"}, {u"F5", u"cmd登録", u"登録"}, {u"F6", u"cmd削除", u"行削除"}},
                                   1000);
    for (QPushButton *b : keys.buttons)
        m_buttons.insert(b->objectName(), b);
    // Taken by position in the command list above: 0 is F3, 1 is F5, 2 is F6. Reordering that list
    // means reordering these too.
    QPushButton *lookup = keys.buttons[0], *save = keys.buttons[1], *remove = keys.buttons[2];
    place(keys.bar, 6840, 840, 3600, 800);
    // These three do nothing while the frame is busy, so a key or click that arrives during a save
    // or a recalculation cannot start a second operation on the same tables.
    connect(lookup, &QPushButton::clicked, this, [this] { if (!this->frame()->isBusy()) cmd顧客参照_Click(); });
    connect(save, &QPushButton::clicked, this, [this] { if (!this->frame()->isBusy()) Entry売上期首(); });
    connect(remove, &QPushButton::clicked, this, [this] { if (!this->frame()->isBusy()) LineDelete(); });

    // The recalculation: its button, and the panel shown while it runs.
    auto *recalc = ui::makeButton(QStringLiteral("cmd残高再計算"), QStringLiteral("残高再計算"), this);
    recalc->setFocusPolicy(Qt::TabFocus);
    place(recalc, 6840, 2160, 1400, 450);
    // There is no busy test here because the slot makes its own, which also covers a run started
    // from another tab.
    connect(recalc, &QPushButton::clicked, this, [this] { cmd残高再計算_Click(); });
    m_Cn残高再計算 = new QFrame(this);
    m_Cn残高再計算->setObjectName(QStringLiteral("Cn残高再計算"));
    m_Cn残高再計算->setFrameShape(QFrame::StyledPanel);
    m_Cn残高再計算->setFrameShadow(QFrame::Raised);
    place(m_Cn残高再計算, 6840, 2880, 4080, 1860);
    label(m_Cn残高再計算, QStringLiteral("lblCn残高再計算"), QStringLiteral("残高再計算"), 120, 90, 3840, Qt::AlignCenter);
    m_Msg残高再計算 = label(m_Cn残高再計算, QStringLiteral("Msg残高再計算"), QString(), 120, 540, 3840, Qt::AlignLeft | Qt::AlignVCenter);
    m_lbl残高計算 = label(m_Cn残高再計算, QStringLiteral("lbl残高計算"), QString(), 120, 930, 3840, Qt::AlignLeft | Qt::AlignVCenter);
    m_progress = new QProgressBar(m_Cn残高再計算);
    m_progress->setObjectName(QStringLiteral("prg残高再計算"));
    m_progress->setRange(0, 100);
    place(m_progress, 120, 1350, 3840, 330);
    m_Cn残高再計算->hide();

    hintButton(QStringLiteral("cmdHint1"), 10440, 180);
}

// Can run repeatedly. The grid is bound only while it has no source and the work database is open,
// so a call made too early leaves the binding to a later one. The date formats and widths are set
// on each call and so follow a changed era setting.
void Hosyu売掛期首::FormInit()
{
    db::Database &work = S().gWorkDB;
    if (!m_Grid明細->source() && work.isOpen()) {
        // The drop-down has to exist before the columns are built, since the name column points to
        // it. It lists names from its own work table, w売上期首名称.
        m_DD顧客参照 = new ui::GridDropDown(std::make_unique<ui::WorkTableSource>(work, QStringLiteral("w売上期首名称")),
                                           {ui::GridColumn::text(QStringLiteral("名称"), QStringLiteral("請求先名"), 3600)}, this);
        m_DD顧客参照->setObjectName(QStringLiteral("DD顧客参照"));
        m_Grid明細->setSource(std::make_unique<ui::WorkTableSource>(work, QStringLiteral("w売上期首")));
        ui::GridColumn tick = ui::GridColumn::check(QStringLiteral("チェック"), QString(), 400);
        ui::GridColumn name = ui::GridColumn::text(QStringLiteral("請求先名"), QStringLiteral("請求先名"), 3700);
        name.dropDown = m_DD顧客参照;
        name.pickAsTyped = true;
        name.imeOpen = true;
        ui::GridColumn balance = ui::GridColumn::number(QStringLiteral("残高"), QStringLiteral("残  高"),
                                                        ui::GridColumn::Kind::Currency, QStringLiteral("#,###"), 1800);
        // The order here must match Cチェック, C請求先名 and C残高 (0, 1, 2), by which the handlers address
        // the cells.
        m_Grid明細->setColumns({tick, name, balance});
    }
    // Any setting other than 西暦 counts as the Japanese era.
    const bool era = S().settings.g年号 != u"西暦";
    m_txt日付->setFormats(era ? QStringLiteral("和暦") : QStringLiteral("西暦"), QStringLiteral("yy/mm/dd"),
                          QStringLiteral("ggg ee年mm月dd日"));
    m_txt日付->setCalendarTitleFormats(QStringLiteral("yyyy/mm"), QStringLiteral("gee年mm月"));
    // The frame and the field inside it change width together: the field starts at 690, so it ends
    // at 3030 within 3075 for the era form and at 2025 within 2055 for the western one.
    place(m_ImFrame日付, 240, 240, era ? 3075 : 2055, 450);
    place(m_txt日付, 690, 60, era ? 2340 : 1335, 330);
}

// Clearing comes first because it sets today's date and an empty total, which remain when the read
// returns no date.
void Hosyu売掛期首::load()
{
    Clear売上期首();
    Read売上期首();
}

void Hosyu売掛期首::Clear売上期首()
{
    frame()->FormInit();
    // The pending edit is dropped before its row is deleted, so that no later commit tries to
    // write it.
    m_Grid明細->cancelPending();
    S().gWorkDB.exec(QStringLiteral("DELETE FROM \"w売上期首\""));
    m_Grid明細->refresh();
    m_txt日付->setDate(QDate::currentDate());
    AddCmd顧客名in売上期首();
    m_txt合計->clear();
}

void Hosyu売掛期首::AddCmd顧客名in売上期首()
{
    // The namespace is spelled out because the member of the same name hides the free function; an
    // unqualified call would find only the member and not compile. The drop-down is refreshed
    // afterwards, if FormInit has made it, to show the new names.
    maintenance::AddCmd顧客名in売上期首(S().gDataDB, S().gWorkDB);
    if (m_DD顧客参照)
        m_DD顧客参照->refresh();
}

void Hosyu売掛期首::Read売上期首()
{
    // As in clearing, a pending edit must not outlive the rows it belongs to, which the read is
    // about to change.
    m_Grid明細->cancelPending();
    const std::optional<QDate> first = maintenance::Read売上期首(S().gDataDB, S().gWorkDB);
    m_Grid明細->refresh();
    if (!first)
        return;
    // There are three outcomes: no value at all has already returned above, an invalid date leaves
    // the date field as it is but still totals the rows, and a valid one is shown.
    if (first->isValid())
        m_txt日付->setDate(*first);
    Calc売上期首();
    m_Grid明細->setFocus();
    m_Grid明細->setCurrentCell(0, C残高);
}

void Hosyu売掛期首::AddNewRec売上期首()
{
    m_Grid明細->appendRow();
}

// Sums the work table and not the grid's cells, so an edit not yet committed is missing from the
// total.
void Hosyu売掛期首::Calc売上期首()
{
    m_txt合計->setValue(maintenance::Calc売上期首(S().gWorkDB));
}

bool Hosyu売掛期首::Chk売上期首()
{
    // The check reads the work table, so the edit still open in the grid is written first.
    m_Grid明細->commit();
    const OpeningCheck c = maintenance::Chk売上期首(S().gWorkDB, m_txt日付->date());
    switch (c.problem) {
    case OpeningCheck::Problem::None: return true;
    case OpeningCheck::Problem::NoDate:
        core::ShowMsg(QStringLiteral("入力"), QStringLiteral("必須入力なし"), QStringLiteral("日付が"));
        m_txt日付->setFocus();
        return false;
    case OpeningCheck::Problem::Duplicate:
        // Finds the row to show by the name the check reports, ignoring case. It stops at the
        // first match: with the names A, B, A the cursor goes to row 0, not row 2.
        for (int r = 0; r < m_Grid明細->rowCount(); ++r)
            if (m_Grid明細->value(r, C請求先名).toString().compare(c.name, Qt::CaseInsensitive) == 0) {
                m_Grid明細->setCurrentCell(r, C請求先名);
                break;
            }
        core::ShowMsg(QStringLiteral("入力"), QStringLiteral("重複"), QStringLiteral("[") + c.name + QStringLiteral("] "));
        m_Grid明細->setFocus();
        return false;
    }
    return false;
}

void Hosyu売掛期首::Entry売上期首()
{
    if (!Chk売上期首())
        return;
    if (!core::ShowMsg(QStringLiteral("登録"), QStringLiteral("確認"), QStringLiteral("売掛期首")))
        return;
    // Busy is set before the repaint and reset right after the save, ahead of the failure test, so
    // a failed save cannot leave the buttons dead.
    frame()->setBusy(true);
    Hosyu::letRepaint();
    // The date can be dereferenced because Chk売上期首 has already turned back a missing one.
    const db::Error e = maintenance::Entry売上期首(S().gDataDB, S().gWorkDB, *m_txt日付->date());
    frame()->setBusy(false);
    if (e) {
        core::ShowMsg(QStringLiteral("登録"), QStringLiteral("失敗"), QStringLiteral("売掛期首"));
        // After a failure the work table is not reloaded, so the entries stay in the grid for
        // another try.
        m_Grid明細->setFocus();
        return;
    }
    core::ShowMsg(QStringLiteral("登録"), QStringLiteral("完了"), QStringLiteral("売掛期首"));
    // Read back, so that the grid shows every stored opening balance and a
    // later save cannot drop one unseen.
    Clear売上期首();
    Read売上期首();
    m_txt日付->setFocus();
}

void Hosyu売掛期首::LineDelete()
{
    m_Grid明細->commit();
    // Remembered before the deletion, which can shorten the grid; no current row (-1) counts as
    // row 0.
    const int row = std::max(0, m_Grid明細->currentRow());
    // A true result means failure. The grid is refreshed either way, so that it shows what the
    // table holds now.
    if (maintenance::LineDelete(S().gDataDB, S().gWorkDB)) {
        m_Grid明細->refresh();
        core::ShowMsg(QStringLiteral("削除"), QStringLiteral("失敗"), QStringLiteral("売掛期首"));
        return;
    }
    m_Grid明細->refresh();
    Calc売上期首();
    m_Grid明細->setFocus();
    // The old row is limited to the rows left: from row 4, with three rows remaining, the cursor
    // goes to row 2. An empty grid gives 0, not -1.
    m_Grid明細->setCurrentCell(std::min(row, std::max(0, m_Grid明細->rowCount() - 1)), C残高);
}

void Hosyu売掛期首::cmd顧客参照_Click()
{
    const QString name = core::askCustomer();
    int row = m_Grid明細->currentRow();
    if (!name.isEmpty()) {
        // A picked name goes into the current row, replacing the name there; without a current row
        // a new one is appended. An empty name, meaning nothing was picked, changes no row and
        // only returns the focus to the grid.
        if (row < 0 || row >= m_Grid明細->rowCount()) {
            AddNewRec売上期首();
            row = m_Grid明細->rowCount() - 1;
        }
        m_Grid明細->setCurrentCell(row, C請求先名);
        m_Grid明細->setValue(row, C請求先名, name);
        m_Grid明細->commit();
    }
    m_Grid明細->setFocus();
    if (row >= 0)
        m_Grid明細->setCurrentCell(row, C残高);
}

void Hosyu売掛期首::cmd残高再計算_Click()
{
    Hosyu *f = frame();
    if (f->isBusy())
        return;
    if (!core::ShowMsg(QStringLiteral("その他"), QStringLiteral("確認"), QStringLiteral("残高再計算をします")))
        return;
    f->setBusy(true);
    // The panel stands on this tab: bring it forward when another tab (the
    // converter's) started the run, so that the run is seen to progress.
    f->tabs()->setCurrentWidget(this);
    m_progress->setValue(0);
    m_Cn残高再計算->show();
    m_Cn残高再計算->raise();
    Hosyu::letRepaint();
    // The callback is handed the name and the counts as the recalculation advances, and repaints
    // each time because the work occupies the thread that draws the panel. An empty name keeps the
    // last texts and moves only the bar.
    const RecalcResult r = maintenance::Recalc残高(S().gDataDB, [this](const QString &name, qint64 done, qint64 total) {
        if (!name.isEmpty()) {
            m_Msg残高再計算->setText(name + QStringLiteral(" の残高を計算しています"));
            m_lbl残高計算->setText(name);
        }
        // Integer percent: 3 of 8 gives 300 / 8 = 37. A total of 0 shows 100 and avoids the
        // division.
        m_progress->setValue(total > 0 ? int(done * 100 / total) : 100);
        Hosyu::letRepaint();
    });
    m_Cn残高再計算->hide();
    f->setBusy(false);
    // Failed customers are listed in the message, so A and B give "A、B の残高"; a failure without
    // names is reported as 残高 alone.
    if (!r.ok()) {
        core::ShowMsg(QStringLiteral("登録"), QStringLiteral("失敗"),
                      r.failed.isEmpty() ? QStringLiteral("残高") : QStringLiteral("%1 の残高").arg(r.failed.join(QStringLiteral("、"))));
        return;
    }
    core::ShowMsg(QStringLiteral("その他"), QStringLiteral("メッセージ"), QStringLiteral("残高の再計算を終わりました"));
}

// --- The grid's rules -----------------------------------------------------------

void Hosyu売掛期首::Grid明細_BeforeColUpdate(ui::ColumnUpdate *u)
{
    // The tick takes only a boolean or null; any other value is replaced by false and the update
    // cancelled.
    if (u->column == Cチェック && !u->value.isNull() && u->value.typeId() != QMetaType::Bool) {
        u->value = false;
        u->cancel = true;
    } else if (u->column == C残高 && u->value.isNull()) {
        // An emptied balance is not taken as a value: the cell stays empty
        // and keeps the cursor.
        m_stayInBalance = true;
        const int row = u->row;
        // Queued so that it runs after the grid has finished handling this update and moving its
        // cursor. The row is copied because u may be gone by then.
        QMetaObject::invokeMethod(this, [this, row] { m_Grid明細->setCurrentCell(row, C残高); }, Qt::QueuedConnection);
    }
}

void Hosyu売掛期首::Grid明細_TextRefused(int row, int col)
{
    if (col != C残高)
        return;
    // Text the grid could not take as a balance empties the cell and is then treated like an
    // emptied balance, with the same flag and the same queued return.
    m_Grid明細->setValue(row, C残高, QVariant());
    m_stayInBalance = true;
    QMetaObject::invokeMethod(this, [this, row] { m_Grid明細->setCurrentCell(row, C残高); }, Qt::QueuedConnection);
}

void Hosyu売掛期首::Grid明細_AfterColUpdate(int row, int col)
{
    if (col == C残高) {
        const QVariant v = m_Grid明細->value(row, C残高);
        if (!v.isNull()) {
            const base::Currency a = db::Value::fromVariant(v).toCurrency();
            // Whole yen only: the walk counts yen, so a fraction would part 金額 from 残高.
            const bool fraction = a.units() % base::Currency::UnitsPerYen != 0;
            // Exactly plus or minus k期首残高Limit is still accepted. An amount such as 1200.5 leaves
            // a remainder of half UnitsPerYen and is refused, as one beyond the limit is: the cell
            // is emptied and keeps the cursor.
            if (fraction || a > base::Currency::fromYen(k期首残高Limit) || a < base::Currency::fromYen(-k期首残高Limit)) {
                m_Grid明細->setValue(row, C残高, QVariant());
                m_stayInBalance = true;
                QMetaObject::invokeMethod(this, [this, row] { m_Grid明細->setCurrentCell(row, C残高); }, Qt::QueuedConnection);
            } else if (a.isZero() && !S().settings.g単価数量ゼロ表示) {
                // A zero is blanked when zeros are not to be shown, but it is not a refusal: the
                // flag stays unset and Enter moves on.
                m_Grid明細->setValue(row, C残高, QVariant());
            }
        }
    }
    // Every change is written at once, so the table holds what the grid shows.
    if (!m_Grid明細->isPastLastRow() && m_Grid明細->commit())
        Calc売上期首();
}

void Hosyu売掛期首::Grid明細_KeyDown(ui::GridKey *k)
{
    if (!isEnter(k->event) || m_Grid明細->currentColumn() != C残高)
        return;
    const int row = m_Grid明細->currentRow();
    // Only what this Enter's own commit refuses keeps the cursor.
    m_stayInBalance = false;
    // The commit runs the column handlers, which may set m_stayInBalance again. If the commit
    // fails, the key is left unconsumed.
    if (!m_Grid明細->commit())
        return;
    k->consumed = true;
    // A balance refused, out of range or emptied keeps the cursor in its cell.
    if (std::exchange(m_stayInBalance, false)) {
        m_Grid明細->setCurrentCell(row, C残高);
        return;
    }
    // Enter on the last balance opens a new row: on row 2 of three, 3 >= 3 appends one and the
    // cursor goes to the name in row 3. While the grid is already adding a row none is appended,
    // and the limit below keeps the target inside the grid.
    if (row + 1 >= m_Grid明細->rowCount() && !m_Grid明細->isAddingRow())
        AddNewRec売上期首();
    m_Grid明細->setCurrentCell(std::min(row + 1, m_Grid明細->rowCount() - 1), C請求先名);
}

void Hosyu売掛期首::Grid明細_KeyPress(ui::GridKey *k)
{
    // The tick takes no typed characters.
    if (m_Grid明細->currentColumn() == Cチェック && !k->event->text().isEmpty() && !isEnter(k->event))
        k->consumed = true;
}

} // namespace maintenance
