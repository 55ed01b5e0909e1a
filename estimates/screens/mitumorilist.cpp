/*
 * Finds saved estimates for a customer, period, person in charge and subject, and works on the
 * rows found. A read takes its conditions from the screen's fields, fills a table in the work
 * database from the data database, and refreshes the grid that shows that table. Ticks are written
 * back to the same table at once, because counting and deleting work from the table and not from
 * the grid. Other screens pass a customer and date in through the session's hand-over, and an
 * estimate number goes out the same way. Key handling and focus changes lead the user through the
 * fields and fill in defaults.
 */
#include "estimates/screens/mitumorilist.h"

#include "core/codeentry.h"
#include "core/dates.h"
#include "core/screens/navigation.h"
#include "core/screens/screenparts.h"
#include "core/screens/showmsg.h"
#include "core/session.h"
#include "estimates/estimatelist.h"
#include "estimates/reports/rptmitumorilist.h"
#include "platform/com/create.h"
#include "platform/com/patronseek.h"
#include "platform/report/output.h"
#include "platform/ui/datefield.h"
#include "platform/ui/grid.h"
#include "platform/ui/listfield.h"
#include "platform/ui/panel.h"
#include "platform/ui/textfield.h"
#include "platform/ui/worktablesource.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScopedValueRollback>

namespace estimates {

namespace {

core::Session &S() { return core::session(); }

// The first entry doubles as the default that cmb表示順_LostFocus puts into an empty field, so moving
// the entries changes that default too.
const QStringList k表示順 = {QStringLiteral("日付順"), QStringLiteral("ランク順"), QStringLiteral("担当者順")};

bool isEnter(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }


} // namespace

MitumoriList::MitumoriList(QWidget *parent) : core::ListScreen(parent)
{
    setObjectName(QStringLiteral("MitumoriList"));
    setWindowTitle(QStringLiteral("見積一覧"));
    // The default set is extended, not replaced: keyPreview also acts on Enter, the arrows and
    // Delete to move between the fields.
    QSet<int> keys = defaultPreviewKeys();
    keys.unite({Qt::Key_Return, Qt::Key_Enter, Qt::Key_Left, Qt::Key_Right, Qt::Key_Down, Qt::Key_Delete});
    setPreviewKeys(keys);
    // The controls have to exist before the period fields are registered below.
    build();
    // A period field left empty takes the first or the last day of this month.
    fillWhenLeftEmpty(m_txt開始, true);
    fillWhenLeftEmpty(m_txt終了, false);
}

MitumoriList::~MitumoriList() = default;

QWidget *createMitumoriList() { return new MitumoriList; }

// --- Opening and activation --------------------------------------------------

void MitumoriList::firstShown()
{
    // The grid gets its source and columns here, before the clearing refreshes it.
    FormInit();
    Clear見積一覧();
}

// Picks up a customer and date handed over by another screen and reads that customer's estimates
// for the period around the date. Unless both are there, the screen keeps what it shows.
void MitumoriList::activate()
{
    core::HandOver &h = S().handover;
    if (h.gOpen顧客名.isEmpty() || !h.gOpen日付.isValid())
        return;
    // Taken first: the read may activate the screen again.
    const QString name = h.gOpen顧客名;
    const auto [first, last] = core::請求期間(h.gOpen日付, 0);
    // With the hand-over emptied, a nested activation stops at the check above, and a later return
    // to this screen does not repeat the read over the user's own conditions.
    h.gOpen顧客名.clear();
    h.gOpen日付 = QDate();
    m_cmb顧客名->setText(name);
    m_txt開始->setDate(first);
    m_txt終了->setDate(last);
    Read見積一覧();
}

// The source and the columns are set up once, while the grid has no source. The date formats and
// field widths below are applied on each call, so they follow the era setting of that moment.
void MitumoriList::FormInit()
{
    core::Session &s = S();
    if (!m_Grid見積一覧->source()) {
        m_Grid見積一覧->setSource(std::make_unique<ui::WorkTableSource>(s.gWorkDB, k見積一覧));
        auto text = [](const char16_t *field, const char16_t *caption, int width) {
            ui::GridColumn c = ui::GridColumn::text(QString::fromUtf16(field), QString::fromUtf16(caption), width);
            c.locked = true;
            return c;
        };
        // The tick is the one column left unlocked. Its place counts as well: the update and
        // double-click handlers know it as column 0, and the date format below goes to column 1.
        ui::GridColumn tick = ui::GridColumn::check(QStringLiteral("チェック"), QString(), 400);
        tick.checkToggle = ui::GridColumn::CheckToggle::Click;
        tick.alignment = Qt::AlignCenter;
        ui::GridColumn date = ui::GridColumn::date(QStringLiteral("日付"), QStringLiteral("日　付"), QString(), 1000);
        date.locked = true;
        date.alignment = Qt::AlignCenter;
        ui::GridColumn number = text(u"伝票番号", u"伝票番号", 1000);
        number.alignment = Qt::AlignCenter;
        ui::GridColumn amount = ui::GridColumn::number(QStringLiteral("金額"), QStringLiteral("金　額"),
                                                       ui::GridColumn::Kind::Currency, QStringLiteral("#,###"), 1400);
        amount.locked = true;
        amount.alignment = Qt::AlignRight | Qt::AlignVCenter;
        m_Grid見積一覧->setColumns({tick, date, number, text(u"顧客名", u"顧　客　名", 3000), amount,
                                    text(u"件名", u"件名", 3000), text(u"担当者", u"担当者", 1200),
                                    text(u"売上伝票番号", u"売上伝票番号", 1400)});
        // The tick and the date stay in view while the rest scrolls.
        m_Grid見積一覧->setFrozenColumns(2);
        m_Grid見積一覧->verticalHeader()->hide();
    }

    const bool era = s.settings.g年号 == QStringLiteral("和暦");
    core::stylePeriodFields({m_txt開始, m_txt終了}, era);
    layOutPeriod(era);
    m_Grid見積一覧->setColumnFormat(1, era ? QStringLiteral("ee/mm/dd") : QStringLiteral("yy/mm/dd"));
}

// --- Clearing and the lists ----------------------------------------------------

void MitumoriList::Clear見積一覧()
{
    // The table is emptied before the grid is refreshed, so the grid shows the empty table and not
    // the old rows.
    estimates::Clear見積一覧(S().gWorkDB);
    m_Grid見積一覧->refresh();
    m_lbl上限->hide();
    m_txt開始->clear();
    m_txt終了->clear();
    // Emptied first, since this runs again on each clearing and would otherwise add the three
    // orders a second time.
    m_cmb表示順->clearAll();
    m_cmb表示順->addItems(k表示順);
    m_cmb表示順->setText(QString());
    m_cmb顧客名->setText(QString());
    m_cmb担当->setText(QString());
    m_txt件名->clear();
    // The two lists are refilled after their texts are emptied, because both refills keep whatever
    // text the field shows.
    AddCmd顧客名in見積一覧();
    Read担当();
}

void MitumoriList::AddCmd顧客名in見積一覧()
{
    refillKeepingText(m_cmb顧客名, customerNames(EmptyNames::SkipNull));
}

void MitumoriList::Read担当()
{
    // Held over the refill, so that reloading the list does not lose a person already entered as a
    // condition.
    const QString shown = m_cmb担当->text();
    m_cmb担当->clearAll();
    m_cmb担当->addItems(core::Readコードリスト(S().gDataDB, QStringLiteral("担当")));
    m_cmb担当->setText(shown);
}

// --- Reading --------------------------------------------------------------------

void MitumoriList::Read見積一覧()
{
    core::Session &s = S();
    // This month stands in when both ends are empty. With one end given, the other goes into the
    // conditions as it is.
    if (m_txt開始->isNull() && m_txt終了->isNull()) {
        m_txt開始->setDate(core::月初日());
        m_txt終了->setDate(core::月末日());
    }
    見積一覧条件 c;
    c.顧客名 = m_cmb顧客名->text();
    c.開始 = m_txt開始->date();
    c.終了 = m_txt終了->date();
    c.担当者 = m_cmb担当->text();
    c.件名 = m_txt件名->text();
    c.表示順 = m_cmb表示順->text();
    c.ゼロ金額空白 = s.settings.g単価数量ゼロ表示;
    // The matching estimates go from the data database into the work table. The result also says
    // whether the read stopped at the row limit, which decides if the notice above the grid is
    // shown.
    const 見積一覧結果 r = estimates::Read見積一覧(s.gDataDB, s.gWorkDB, c);
    m_lbl上限->setVisible(r.capped);
    m_Grid見積一覧->refresh();
    // The focus moves when the first row carries a date. With no rows, or a first row without a
    // date, it stays where it is.
    if (m_Grid見積一覧->rowCount() > 0 && !m_Grid見積一覧->value(0, QStringLiteral("日付")).isNull())
        m_Grid見積一覧->setFocus();
}

// Moves the whole period by the given number of months and reads again; -1 is the previous month,
// 1 the next. If either end is empty there is nothing to step from, and nothing happens.
void MitumoriList::stepMonth(int months)
{
    const std::optional<QDate> start = m_txt開始->date(), end = m_txt終了->date();
    if (!start || !end)
        return;
    // The calendar months.
    const auto [first, last] = core::Step請求期間(*start, *end, 0, months);
    m_txt開始->setDate(first);
    m_txt終了->setDate(last);
    Read見積一覧();
}

// --- Ticks and deleting -----------------------------------------------------------

void MitumoriList::Grid見積一覧_BeforeColUpdate(ui::ColumnUpdate *u)
{
    // A tick takes yes or no only.
    if (u->column == 0 && u->value.metaType().id() != QMetaType::Bool) {
        // The old value is put back as well as the update cancelled, so the refused value does not
        // stay in the update.
        u->value = u->oldValue;
        u->cancel = true;
    }
}

void MitumoriList::Grid見積一覧_AfterColUpdate(int, int column)
{
    if (column == 0)
        m_Grid見積一覧->commit();  // a changed tick is written at once
}

void MitumoriList::Grid見積一覧_DblClick(int row, int column)
{
    // Anywhere on the row; on the tick itself the click has turned it over.
    if (column == 0 || row < 0 || row >= m_Grid見積一覧->rowCount())
        return;
    // The stored value is read as a truth value and reversed, then committed, so that a check or
    // deletion right after the double click counts it.
    m_Grid見積一覧->setValue(row, QStringLiteral("チェック"),
                             !ui::gridTruth(m_Grid見積一覧->value(row, QStringLiteral("チェック"))));
    m_Grid見積一覧->commit();
}

// Tells whether there is something to delete. Without a current row it refuses silently; with a
// row but no tick in the work table it shows a message first.
bool MitumoriList::ChkGrid見積一覧()
{
    if (m_Grid見積一覧->currentRow() < 0)
        return false;
    if (Count見積一覧チェック(S().gWorkDB) > 0)
        return true;
    core::ShowMsg(QStringLiteral("行指定"), QStringLiteral("指定なし"), QString());
    return false;
}

void MitumoriList::OnOff見積一覧(bool tick)
{
    // A half-made edit is dropped, because the next call sets the ticks in the table itself and a
    // later commit could write the old edit over them.
    m_Grid見積一覧->cancelPending();
    estimates::OnOff見積一覧(S().gWorkDB, tick);
    const int row = m_Grid見積一覧->currentRow(), column = m_Grid見積一覧->currentColumn();
    m_Grid見積一覧->refresh();
    // The refresh may lose the cursor, so it is put back, held to the last row: row 7 in a grid of
    // 5 rows becomes row 4.
    if (row >= 0)
        m_Grid見積一覧->setCurrentCell(std::min(row, m_Grid見積一覧->rowCount() - 1), column);
    focusCustomerIfConditionsShown();
}

void MitumoriList::Delete見積一覧()
{
    core::Session &s = S();
    // A tick still being edited must reach the work table before the check counts it there.
    m_Grid見積一覧->commit();
    if (!ChkGrid見積一覧()) {
        focusCustomerIfConditionsShown();
        return;
    }
    if (!core::ShowMsg(QStringLiteral("削除"), QStringLiteral("伝票確認2"), QStringLiteral("指定された見積書")))
        return;
    // A true result leads to the failure message. The list is read again in either case, so the
    // grid shows what is now stored.
    if (estimates::Delete見積一覧(s.gDataDB, s.gWorkDB))
        core::ShowMsg(QStringLiteral("削除"), QStringLiteral("失敗"), QStringLiteral("指定された見積書"));
    Read見積一覧();
    m_Grid見積一覧->setFocus();
}

// --- Printing --------------------------------------------------------------------

void MitumoriList::cmd印刷_Click()
{
    m_SelEnt->show();
    m_SelEnt->raise();
    // The three choices share one object name, so the button to focus is found by its index
    // property; 0 is the one that prints.
    for (QPushButton *b : m_SelEnt->findChildren<QPushButton *>()) {
        if (b->property("index").toInt() == 0)
            b->setFocus();
    }
}

// 0 prints and 1 previews; any other index, such as the cancel button's 2, just closes the panel.
void MitumoriList::cmd印刷サブ_Click(int index)
{
    if (index == 0 || index == 1)
        Prn見積一覧(index == 1);
    m_SelEnt->hide();
}

// Prints from the work table without reading again. The customer and period handed to the layout
// are those standing in the fields now; an empty date becomes an empty text.
void MitumoriList::Prn見積一覧(bool preview)
{
    core::Session &s = S();
    auto dateText = [](const ui::DateField *d) {
        return d->date() ? d->date()->toString(QStringLiteral("yyyy/MM/dd")) : QString();
    };
    s.list.gList顧客名 = m_cmb顧客名->text();
    s.list.gList開始日付 = dateText(m_txt開始);
    s.list.gList終了日付 = dateText(m_txt終了);
    rpt見積一覧 layout(s.gWorkDB, {s.settings.g年号, s.list.gList顧客名, s.list.gList開始日付, s.list.gList終了日付,
                                   QDate::currentDate()});
    report::previewOrPrint(layout, preview, {this});
}

// --- Opening an estimate, the customer lookup ------------------------------------

void MitumoriList::cmd見積_Click()
{
    // The current row decides which estimate opens; the ticks play no part. A row without a number
    // is ignored.
    const int row = m_Grid見積一覧->currentRow();
    if (row < 0 || row >= m_Grid見積一覧->rowCount())
        return;
    const QVariant number = m_Grid見積一覧->value(row, QStringLiteral("伝票番号"));
    if (number.isNull() || number.toString().isEmpty())
        return;
    // The number is set and this screen put on the stack before the estimate screen is shown, so
    // both are in place when it opens.
    S().handover.gOpen見積番号 = number.toString();
    core::FormStack(QStringLiteral("PUSH"), this);
    core::showScreen(QStringLiteral("Mitumori"));
}

void MitumoriList::cmd顧客参照_Click()
{
    // Stays empty if the lookup cannot be created, is closed without a choice or returns no name.
    // All three end the same way: the old customer is kept and gets the focus.
    QString name;
    if (com::Ptr<com::ClsPatronSeek2> seek = com::create<com::ClsPatronSeek2>()) {
        seek->setPcDataFile(db::Value(S().paths.gDataDBPath));
        if (seek->FormShow()) {
            seek->SetRetVal();
            name = seek->pc顧客名().toString();
        }
    }
    if (name.isEmpty()) {
        m_cmb顧客名->setFocus();
        return;
    }
    m_cmb顧客名->setText(name);
    m_cmb表示順->setFocus();
}

// --- Panels and buttons -----------------------------------------------------------

bool MitumoriList::conditionsShown() const { return m_Ct検索条件->isVisibleTo(this); }

void MitumoriList::focusCustomerIfConditionsShown()
{
    if (conditionsShown())
        m_cmb顧客名->setFocus();
}

void MitumoriList::cmd検索条件_Click()
{
    m_Ct検索条件->show();
    m_Ct検索条件->raise();
    m_cmb担当->setFocus();
}

void MitumoriList::cmd検索実行_Click()
{
    Read見積一覧();
    m_Ct検索条件->hide();
    // Any row is enough here, whereas the read itself asks for a date in the first row.
    if (m_Grid見積一覧->rowCount() > 0)
        m_Grid見積一覧->setFocus();
}

void MitumoriList::cmd条件閉じる_Click()
{
    m_Ct検索条件->hide();
    m_Grid見積一覧->setFocus();
}

// Empties the conditions on the panel alone. The period and the rows already read stay until the
// next read.
void MitumoriList::cmd条件クリア_Click()
{
    m_cmb顧客名->setText(QString());
    m_cmb表示順->setText(QString());
    m_cmb担当->setText(QString());
    m_txt件名->clear();
}

void MitumoriList::cmdクリア_Click()
{
    Clear見積一覧();
    m_txt開始->setFocus();
}

void MitumoriList::cmd戻る_Click() { core::navigateBack(this); }
void MitumoriList::cmdメニュー_Click() { core::navigateMenu(this); }
void MitumoriList::cmd閉じる_Click() { core::navigateClose(this); }

// A screen registered with the navigation under its name is unloaded through it; one that is not
// registered is simply closed.
void MitumoriList::closeAtOnce()
{
    if (core::loadedScreen(objectName()) == this)
        core::unloadScreen(this);
    else
        close();
}

void MitumoriList::cmdHint_Click()
{
    core::showHint(objectName(), QStringLiteral("cmdHint"), windowTitle());
}

// --- Keys and leaving fields ---------------------------------------------------------

bool MitumoriList::keyPreview(QKeyEvent *event)
{
    // True means the key is used up here, false lets it go on. Escape is tested before the
    // modifiers, so it closes the screen even with Ctrl or Alt held.
    const int k = event->key();
    if (k == Qt::Key_Escape) {
        closeAtOnce();
        return true;
    }
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return false;
    // F4 and F5, for example, have no button in the row and are swallowed, while F6 goes on to its
    // button.
    if (k >= Qt::Key_F1 && k <= Qt::Key_F12)
        return !commandButton(k);  // a key without a button does nothing
    QWidget *focus = QApplication::focusWidget();
    if (!focus)
        return false;
    // A list field may hold the focus in an inner widget, so its descendants count as the field
    // too.
    auto within = [focus](QWidget *w) { return focus == w || w->isAncestorOf(focus); };
    if (within(m_cmb顧客名)) {
        if (isEnter(k) || k == Qt::Key_Right) {
            m_cmb表示順->setFocus();
            return true;
        }
    } else if (within(m_cmb表示順)) {
        if (isEnter(k) || k == Qt::Key_Right) {
            m_txt開始->setFocus();
            return true;
        }
        if (k == Qt::Key_Left) {
            m_cmb顧客名->setFocus();
            return true;
        }
        // Delete is swallowed here, so it cannot act on the chosen order; other keys go on to the
        // field.
        return k == Qt::Key_Delete;
    } else if (focus == m_txt開始) {
        if (isEnter(k)) {
            m_txt終了->setFocus();
            return true;
        }
    } else if (focus == m_txt終了) {
        if (isEnter(k)) {
            txt終了_Enter();
            return true;
        }
        if (k == Qt::Key_Down) {
            focusCustomerIfConditionsShown();
            return true;
        }
        if (k == Qt::Key_Left) {
            m_txt開始->setFocus();
            return true;
        }
    }
    return false;
}

void MitumoriList::txt終了_Enter()
{
    // The test comes before the focus moves, because leaving the field could fill it and lose the
    // text to be corrected.
    if (m_txt終了->refuseUnreadableText())
        return;  // kept for correction, with the focus
    focusCustomerIfConditionsShown();
    // With the conditions panel hidden the focus has not moved, so the fill on leaving has not run
    // and the month's end is set here.
    if (m_txt終了->isNull())
        m_txt終了->setDate(core::月末日());
    if (!m_txt開始->isNull() && !m_txt終了->isNull())
        Read見積一覧();
}

bool MitumoriList::eventFilter(QObject *watched, QEvent *event)
{
    // The screen filters the application's events (its key preview): only a
    // move within this screen counts as leaving a field. The period fields
    // fill themselves through the list-screen base.
    if (event->type() == QEvent::FocusOut && !m_leaving && watched == m_cmb表示順) {
        // Switching to another window or opening a popup, such as the field's own list, is not
        // leaving the field. The guard keeps the handler from being entered again while it runs.
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            const QScopedValueRollback<bool> guard(m_leaving, true);
            cmb表示順_LostFocus();
        }
    }
    // The event is passed on in every case, since the base fills the period fields from the same
    // focus changes.
    return core::ListScreen::eventFilter(watched, event);
}

void MitumoriList::cmb表示順_LostFocus()
{
    if (m_cmb表示順->text().isEmpty())
        m_cmb表示順->setText(k表示順.first());
}

} // namespace estimates
