/*
 * Runs the screen that edits the code entries of a kind and the remark phrases of sales slips, one
 * tab for each. The grids edit tables in the work database, while reading and registering go
 * through masters functions that are given both databases. A pending cell edit is dropped before a
 * read and committed before a write. The buttons 読込, 登録, 削除 and クリア serve both tabs and choose the
 * routine by the current one. The kind in the list decides which entries are read, whether the
 * rate column shows and whether codes may be registered.
 */
#include "masters/screens/codemaster.h"

#include "core/screens/navigation.h"
#include "core/screens/screenparts.h"
#include "core/screens/showmsg.h"
#include "core/session.h"
#include "masters/codemaster.h"
#include "platform/ui/grid.h"
#include "platform/ui/listfield.h"
#include "platform/ui/twips.h"
#include "platform/ui/worktablesource.h"
#include "platform/ui/screenparts.h"

#include <QFocusEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace masters {

using ui::makeCommandButton;
using ui::makeCommandBar;

namespace {

const QString kRateKind = QStringLiteral("顧客区分");
// These indexes follow the order of the setColumns lists in the constructor; a column inserted
// there means renumbering here.
constexpr int kCheckCol = 0, kCodeCol = 1, kNameCol = 2, kRateCol = 3;
constexpr int kPhraseCol = 0, kCountCol = 1;

// Fetched from the session at each use, so the screen has no database member of its own.
db::Database &dataDb() { return core::session().gDataDB; }
db::Database &workDb() { return core::session().gWorkDB; }

constexpr int kButtonWidth = 1050;

} // namespace

// Builds and connects the widgets, then brings the screen into its first state. The opening steps
// come last because they use the grids, the frame and the list created before them.
CodeMaster::CodeMaster(QWidget *parent) : ui::Screen(parent)
{
    setObjectName(QStringLiteral("CodeMaster"));
    setWindowTitle(QStringLiteral("コード表"));
    // Closing then only hides the widget, and the object lives on with its contents.
    setAttribute(Qt::WA_DeleteOnClose, false);

    m_SSTab1 = new QTabWidget(this);
    m_SSTab1->setObjectName(QStringLiteral("SSTab1"));

    // Page "コード表".
    auto *codePage = new QWidget;
    m_cmb区分 = new ui::ListField(codePage);
    m_cmb区分->setObjectName(QStringLiteral("cmb区分"));
    m_cmb区分->setMode(ui::ListField::Mode::PickOnly);
    // The slots on screen always belong to the kind the list shows: a kind
    // picked with the arrow keys, the wheel or the popup is read at once,
    // so 登録 never writes one kind's entries under another's name.
    connect(m_cmb区分, &QComboBox::activated, this, [this] { kindLeft(); });
    m_ImFrame3D2 = new QFrame(codePage);
    m_ImFrame3D2->setObjectName(QStringLiteral("ImFrame3D2"));
    m_ImFrame3D2->setFrameShape(QFrame::StyledPanel);
    m_Gridコードマスタ = new ui::Grid(m_ImFrame3D2);
    m_Gridコードマスタ->setObjectName(QStringLiteral("Gridコードマスタ"));
    auto *frameLayout = new QVBoxLayout(m_ImFrame3D2);
    frameLayout->setContentsMargins(4, 4, 4, 4);
    frameLayout->addWidget(m_Gridコードマスタ);
    auto *kindRow = new QHBoxLayout;
    kindRow->addWidget(new QLabel(QStringLiteral("区分"), codePage));
    kindRow->addWidget(m_cmb区分);
    kindRow->addStretch();
    auto *codeLayout = new QVBoxLayout(codePage);
    codeLayout->addLayout(kindRow);
    codeLayout->addWidget(m_ImFrame3D2, 1, Qt::AlignLeft);

    // Page "売上伝票の備考".
    auto *phrasePage = new QWidget;
    m_Grid売伝備考 = new ui::Grid(phrasePage);
    m_Grid売伝備考->setObjectName(QStringLiteral("Grid売伝備考"));
    auto *phraseLayout = new QVBoxLayout(phrasePage);
    phraseLayout->addWidget(m_Grid売伝備考);

    // The code page has to be added first, because onCodePage takes index 0 for it.
    m_SSTab1->addTab(codePage, QStringLiteral("コード表"));
    m_SSTab1->addTab(phrasePage, QStringLiteral("売上伝票の備考"));

    m_Gridコードマスタ->setColumns({
        ui::GridColumn::check(QStringLiteral("チェック"), QString(), 400),
        ui::GridColumn::text(QStringLiteral("code"), QStringLiteral("code"), 700),
        ui::GridColumn::text(QStringLiteral("sname"), QStringLiteral("名　　称"), 3800),
        ui::GridColumn::number(QStringLiteral("掛率"), QStringLiteral("掛率 %"), ui::GridColumn::Kind::Number, QString(), 930),
    });
    m_Gridコードマスタ->setColumnLocked(kCodeCol, true);
    m_Gridコードマスタ->setVisibleRows(15);
    {
        // cols is a copy, so the changed flag takes effect only when the list is set again.
        QList<ui::GridColumn> cols = m_Gridコードマスタ->columns();
        cols[kNameCol].imeOpen = true;
        m_Gridコードマスタ->setColumns(cols);
    }
    m_Grid売伝備考->setColumns({
        ui::GridColumn::text(QStringLiteral("sname"), QStringLiteral("内　　　容"), 5200),
        ui::GridColumn::number(QStringLiteral("cnt"), QStringLiteral("回　数"), ui::GridColumn::Kind::Integer, QString(), 1000),
    });
    {
        QList<ui::GridColumn> cols = m_Grid売伝備考->columns();
        cols[kPhraseCol].imeOpen = true;
        m_Grid売伝備考->setColumns(cols);
    }
    m_Grid売伝備考->setVisibleRows(15);
    // A new-row line after the last phrase, so that an empty page takes its
    // first phrase too.
    m_Grid売伝備考->setAllowAddNew(true);

    connect(m_Gridコードマスタ, &ui::Grid::beforeColumnUpdate, this, &CodeMaster::Gridコードマスタ_BeforeColUpdate);
    connect(m_Gridコードマスタ, &ui::Grid::cellDoubleClicked, this, &CodeMaster::Gridコードマスタ_DblClick);
    connect(m_Gridコードマスタ, &ui::Grid::keyDown, this, &CodeMaster::Gridコードマスタ_KeyDown);
    connect(m_Gridコードマスタ, &ui::Grid::beforeRowUpdate, this, &CodeMaster::Gridコードマスタ_BeforeUpdate);
    connect(m_Grid売伝備考, &ui::Grid::keyDown, this, &CodeMaster::Grid売伝備考_KeyDown);

    // Buttons and the key legend above them.
    auto *cmd読込 = makeCommandButton(this, "cmd読込", QStringLiteral("読込"), kButtonWidth);
    auto *cmd戻る = makeCommandButton(this, "cmd戻る", QStringLiteral("戻る"), kButtonWidth);
    auto *cmdメニュー = makeCommandButton(this, "cmdメニュー", QStringLiteral("ﾒﾆｭｰ"), kButtonWidth);
    auto *cmd登録 = makeCommandButton(this, "cmd登録", QStringLiteral("登録"), kButtonWidth);
    auto *cmd削除 = makeCommandButton(this, "cmd削除", QStringLiteral("行削除"), kButtonWidth);
    auto *cmdクリア = makeCommandButton(this, "cmdクリア", QStringLiteral("クリア"), kButtonWidth);
    auto *cmd閉じる = makeCommandButton(this, "cmd閉じる", QStringLiteral("閉じる"), kButtonWidth);
    auto *cmdHint = makeCommandButton(this, "cmdHint", QStringLiteral("?"), kButtonWidth);
    const auto [legend, buttons] = makeCommandBar(
        this, QStringLiteral("Label37"),
        {{cmd戻る, QStringLiteral("F1")}, {cmdメニュー, QStringLiteral("F2")}, {cmd登録, QStringLiteral("F5")},
         {cmd削除, QStringLiteral("F6")}, {cmdクリア, QStringLiteral("F9")}, {cmd閉じる, QString()},
         {cmd読込, QString()},            {cmdHint, QString()}});

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_SSTab1, 1);
    layout->addWidget(legend);
    layout->addLayout(buttons);

    connect(cmd読込, &QPushButton::clicked, this, &CodeMaster::cmd読込_Click);
    connect(cmd登録, &QPushButton::clicked, this, &CodeMaster::cmd登録_Click);
    connect(cmd削除, &QPushButton::clicked, this, &CodeMaster::cmd削除_Click);
    connect(cmdクリア, &QPushButton::clicked, this, &CodeMaster::cmdクリア_Click);
    connect(cmd戻る, &QPushButton::clicked, this, [this] { core::navigateBack(this); });
    connect(cmdメニュー, &QPushButton::clicked, this, [this] { core::navigateMenu(this); });
    connect(cmd閉じる, &QPushButton::clicked, this, [this] { core::navigateClose(this); });
    connect(cmdHint, &QPushButton::clicked, this,
            [] { core::showHint(QStringLiteral("CodeMaster"), QStringLiteral("cmdHint"), QStringLiteral("コード表")); });

    // Opening.
    FormInit();
    Clearコード明細();
    m_SSTab1->setCurrentIndex(0);
    // Setting the index in code does not emit activated, so kindLeft is not called and the read
    // has to follow explicitly.
    m_cmb区分->setCurrentIndex(0);
    Readコードマスタ();
    Read売伝備考();
}

// A value in the tick column that is no tick at all is refused.
void CodeMaster::Gridコードマスタ_BeforeColUpdate(ui::ColumnUpdate *u)
{
    // Null and Bool pass. Anything else, be it a text or the number 1, sets the cell back to false
    // and cancels the update.
    if (u->column == kCheckCol && !u->value.isNull() && u->value.typeId() != QMetaType::Bool) {
        m_Gridコードマスタ->setValue(u->row, kCheckCol, false);
        u->cancel = true;
    }
}

// A double click anywhere on a row turns its tick over; on the tick
// itself the grid has done so already.
void CodeMaster::Gridコードマスタ_DblClick(int row, int column)
{
    // The row check covers a double click outside the stored rows, where there is no tick to turn
    // over.
    if (column == kCheckCol || row < 0 || row >= m_Gridコードマスタ->rowCount())
        return;
    m_Gridコードマスタ->setValue(row, kCheckCol, !ui::gridTruth(m_Gridコードマスタ->value(row, kCheckCol)));
}

// Codes follow the position: Enter on a name goes down the names.
void CodeMaster::Gridコードマスタ_KeyDown(ui::GridKey *k)
{
    const int key = k->event->key();
    if ((key != Qt::Key_Return && key != Qt::Key_Enter) || m_Gridコードマスタ->currentColumn() != kNameCol)
        return;
    // Consumed before the checks below, so Enter in the name column is taken even when the cursor
    // stays where it is.
    k->consumed = true;
    if (m_Gridコードマスタ->isPastLastRow())
        return;
    // The cursor moves on only once the edit is accepted; a refused commit leaves it on the name.
    if (m_Gridコードマスタ->commit())
        m_Gridコードマスタ->setCurrentCell(m_Gridコードマスタ->currentRow() + 1, kNameCol);
}

// Empty cells are written as no value.
void CodeMaster::Gridコードマスタ_BeforeUpdate(ui::RowUpdate *u)
{
    // Runs before the row is written, so a name that was typed and then erased is stored as null
    // and not as an empty text. A null is left as it is.
    const QVariant v = m_Gridコードマスタ->value(u->row, kNameCol);
    if (!v.isNull() && v.toString().isEmpty())
        m_Gridコードマスタ->setValue(u->row, kNameCol, QVariant());
}

// Enter on the count goes on to the next phrase, past the last one to a new row.
void CodeMaster::Grid売伝備考_KeyDown(ui::GridKey *k)
{
    const int key = k->event->key();
    if ((key != Qt::Key_Return && key != Qt::Key_Enter) || m_Grid売伝備考->currentColumn() != kCountCol)
        return;
    k->consumed = true;
    if (m_Grid売伝備考->isPastLastRow()) {
        // A phrase typed on the new-row line is added; the next one starts
        // in the phrase column.
        if (m_Grid売伝備考->moveNext())
            m_Grid売伝備考->setCurrentColumn(kPhraseCol);
        return;
    }
    // A refused commit keeps the cursor on the count, and no new row is added.
    if (!m_Grid売伝備考->commit())
        return;
    // With 5 rows and the cursor on row 4, next is 5, so a row is appended and the cursor goes to
    // it, now row 5. From row 2 it simply goes to row 3.
    const int next = m_Grid売伝備考->currentRow() + 1;
    if (next >= m_Grid売伝備考->rowCount()) {
        AddNewRec売伝備考();
        m_Grid売伝備考->setCurrentCell(m_Grid売伝備考->rowCount() - 1, kPhraseCol);
    } else {
        m_Grid売伝備考->setCurrentCell(next, kPhraseCol);
    }
}

// Decides which page the shared buttons act on; it relies on the order of the addTab calls.
bool CodeMaster::onCodePage() const { return m_SSTab1->currentIndex() == 0; }

// Gives each grid a new source over its work table. As FormInit calls this, it happens at opening
// and again at each クリア.
void CodeMaster::bindGrids()
{
    m_Gridコードマスタ->setSource(std::make_unique<ui::WorkTableSource>(workDb(), QStringLiteral("wコードマスタ")));
    m_Grid売伝備考->setSource(std::make_unique<ui::WorkTableSource>(workDb(), QStringLiteral("w売伝備考")));
}

// Puts the list and the code grid back to the state without a kind. It clears no entries itself;
// its callers follow it with the Clear method of their page.
void CodeMaster::FormInit()
{
    bindGrids();
    // addItems appends, and クリア comes through here again, so without emptying the list first the
    // kinds would appear twice.
    m_cmb区分->clearAll();
    m_cmb区分->addItems(コード区分一覧());
    // No kind is chosen until the caller picks one: 登録 then refuses, so
    // the slots on screen never go under a kind they were not read from.
    m_cmb区分->setText(QString());
    // The narrow layout, with the same figures that applyKindWidths uses for a kind without rates;
    // keep the two in step.
    m_Gridコードマスタ->setWidthTwips(5300);
    m_ImFrame3D2->setFixedWidth(ui::twipsToPixelsX(5540, this));
    m_Gridコードマスタ->setColumnVisible(kRateCol, false);
}

// Shows the rate column for kRateKind alone and widens the grid by exactly that column's width,
// 5300 + 930 = 6230. The frame has a fixed width and must be widened along with it.
void CodeMaster::applyKindWidths()
{
    const bool rate = m_cmb区分->text() == kRateKind;
    m_Gridコードマスタ->setColumnVisible(kRateCol, rate);
    m_Gridコードマスタ->setWidthTwips(rate ? 6230 : 5300);
    m_ImFrame3D2->setFixedWidth(ui::twipsToPixelsX(rate ? 6460 : 5540, this));
}

// Reached both by picking a kind and by leaving the list. It does not compare with the previous
// kind, so an unchanged one is read again too.
void CodeMaster::kindLeft()
{
    applyKindWidths();
    cmd読込_Click();
}

void CodeMaster::Clearコード明細()
{
    // The qualifier is needed: inside this method the plain name finds the member, which hides the
    // namespace function of the same name. The other masters calls in this class with a member's
    // name need it for the same reason.
    masters::Clearコード明細(workDb());
    m_Gridコードマスタ->refresh();
}

void CodeMaster::Clearコード売伝備考明細()
{
    masters::Clearコード売伝備考明細(workDb());
    // The table was changed behind the grid, which has to load it again to show the result.
    m_Grid売伝備考->refresh();
}

void CodeMaster::Readコードマスタ()
{
    // An edit still open belongs to the rows shown so far. It is dropped first, so that it cannot
    // end up in the rows read for the new kind.
    m_Gridコードマスタ->cancelPending();
    const int n = masters::Readコードマスタ(dataDb(), workDb(), m_cmb区分->text());
    m_Gridコードマスタ->refresh();
    // The cursor goes to the first name only if the read reported entries; with 0 it is left
    // alone.
    if (n > 0)
        m_Gridコードマスタ->setCurrentCell(0, kNameCol);
}

void CodeMaster::Read売伝備考()
{
    m_Grid売伝備考->cancelPending();
    masters::Read売伝備考(dataDb(), workDb());
    m_Grid売伝備考->refresh();
}

// Common first step of registering and deleting codes. An empty result tells the caller to stop,
// the user having already been shown the message and put back on the list. Otherwise the open cell
// edit has been committed, so that the write works from the table and not from a state that lacks
// the last entry.
QString CodeMaster::kindToWrite()
{
    const QString kind = m_cmb区分->text();
    if (kind.isEmpty()) {
        core::ShowMsg(QStringLiteral("入力"), QStringLiteral("区分なし"), QString());
        m_cmb区分->setFocus();
        return kind;
    }
    m_Gridコードマスタ->commit();
    return kind;
}

void CodeMaster::Entryコードマスタ()
{
    const QString kind = kindToWrite();
    if (kind.isEmpty())
        return;
    // A false answer ends the method before the master data is touched.
    if (!core::ShowMsg(QStringLiteral("登録"), QStringLiteral("確認"), kind))
        return;
    // A true result means failure, as with the delete and the phrase entry below.
    if (masters::Entryコードマスタ(dataDb(), workDb(), kind)) {
        core::ShowMsg(QStringLiteral("登録"), QStringLiteral("失敗"), kind);
        return;
    }
    core::ShowMsg(QStringLiteral("登録"), QStringLiteral("完了"), kind);
    m_cmb区分->setFocus();
}

void CodeMaster::Deleteコードマスタ()
{
    const QString kind = kindToWrite();
    if (kind.isEmpty())
        return;
    if (!core::ShowMsg(QStringLiteral("削除"), QStringLiteral("伝票確認2"), QStringLiteral("指定されたデータ")))
        return;
    if (masters::Deleteコードマスタ(dataDb(), workDb(), kind)) {
        core::ShowMsg(QStringLiteral("削除"), QStringLiteral("失敗"), kind);
        return;
    }
    // Reached only after a successful delete; the masters function works on the tables and the
    // grid does not follow by itself.
    m_Gridコードマスタ->refresh();
    m_Gridコードマスタ->setFocus();
}

void CodeMaster::Entry売伝備考()
{
    // Committed before the question is asked, so declining writes nothing to the master data yet
    // keeps the typed cell.
    m_Grid売伝備考->commit();
    if (!core::ShowMsg(QStringLiteral("登録"), QStringLiteral("確認"), QStringLiteral(" 売上伝票の備考")))
        return;
    if (masters::Entry売伝備考(dataDb(), workDb())) {
        core::ShowMsg(QStringLiteral("登録"), QStringLiteral("失敗"), QStringLiteral("売上伝票の備考 "));
        return;
    }
    core::ShowMsg(QStringLiteral("登録"), QStringLiteral("完了"), QStringLiteral("売上伝票の備考 "));
}

// Removes the phrase through the grid alone, without a question and without a masters call. In
// this it differs from deleting codes, which is confirmed and given the data database.
void CodeMaster::DelLine売伝備考()
{
    // Without a current row, or on the new-row line, there is no stored phrase to delete.
    if (m_Grid売伝備考->currentRow() < 0 || m_Grid売伝備考->isPastLastRow())
        return;
    m_Grid売伝備考->deleteCurrentRow();
    m_Grid売伝備考->refresh();
    m_Grid売伝備考->setFocus();
}

// Only adds the row; moving the cursor there is left to the caller.
void CodeMaster::AddNewRec売伝備考()
{
    m_Grid売伝備考->appendRow();
}

// Serves the button and kindLeft alike.
void CodeMaster::cmd読込_Click()
{
    if (onCodePage())
        Readコードマスタ();
    else
        Read売伝備考();
}

void CodeMaster::cmd登録_Click()
{
    if (onCodePage())
        Entryコードマスタ();
    else
        Entry売伝備考();
}

void CodeMaster::cmd削除_Click()
{
    if (onCodePage())
        Deleteコードマスタ();
    else
        DelLine売伝備考();
}

// Both branches run FormInit, which resets the kind list whichever tab is in front. After a clear
// on the phrase page the list is therefore left without a kind, and registering codes is refused
// until one is picked.
void CodeMaster::cmdクリア_Click()
{
    if (onCodePage()) {
        FormInit();
        Clearコード明細();
        // Chooses the first kind without reading it, so the slots stay empty until 読込 is pressed
        // or the list is used or left.
        m_cmb区分->setCurrentIndex(0);
        m_cmb区分->setFocus();
    } else {
        FormInit();
        Clearコード売伝備考明細();
    }
}

bool CodeMaster::keyPreview(QKeyEvent *event)
{
    return core::unloadOnEscKey(this, event);
}

bool CodeMaster::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_cmb区分) {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                // Moving the focus makes the list lose it, and the FocusOut branch below then
                // reads the kind, so no read is called here. Returning true keeps Enter from
                // reaching the list itself.
                m_Gridコードマスタ->setFocus();
                return true;
            }
        } else if (event->type() == QEvent::FocusOut) {
            // A popup or another window taking the focus is not leaving the list.
            const Qt::FocusReason r = static_cast<QFocusEvent *>(event)->reason();
            if (r != Qt::PopupFocusReason && r != Qt::ActiveWindowFocusReason)
                kindLeft();
        }
    }
    // FocusOut goes on to the base class as well, so the list still gets to handle it; only Enter
    // is held back.
    return ui::Screen::eventFilter(watched, event);
}

} // namespace masters
