#include "masters/screens/codemaster.h"

#include "core/screens/navigation.h"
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
constexpr int kCheckCol = 0, kCodeCol = 1, kNameCol = 2, kRateCol = 3;
constexpr int kPhraseCol = 0, kCountCol = 1;

db::Database &dataDb() { return core::session().gDataDB; }
db::Database &workDb() { return core::session().gWorkDB; }

constexpr int kButtonWidth = 1050;

} // namespace

CodeMaster::CodeMaster(QWidget *parent) : ui::Screen(parent)
{
    setObjectName(QStringLiteral("CodeMaster"));
    setWindowTitle(QStringLiteral("コード表"));
    setAttribute(Qt::WA_DeleteOnClose, false);

    m_tab = new QTabWidget(this);
    m_tab->setObjectName(QStringLiteral("SSTab1"));

    // Page "コード表".
    auto *codePage = new QWidget;
    m_kind = new ui::ListField(codePage);
    m_kind->setObjectName(QStringLiteral("cmb区分"));
    m_kind->setMode(ui::ListField::Mode::PickOnly);
    // The slots on screen always belong to the kind the list shows: a kind
    // picked with the arrow keys, the wheel or the popup is read at once,
    // so 登録 never writes one kind's entries under another's name.
    connect(m_kind, &QComboBox::activated, this, [this] { kindLeft(); });
    m_frame = new QFrame(codePage);
    m_frame->setObjectName(QStringLiteral("ImFrame3D2"));
    m_frame->setFrameShape(QFrame::StyledPanel);
    m_codeGrid = new ui::Grid(m_frame);
    m_codeGrid->setObjectName(QStringLiteral("Gridコードマスタ"));
    auto *frameLayout = new QVBoxLayout(m_frame);
    frameLayout->setContentsMargins(4, 4, 4, 4);
    frameLayout->addWidget(m_codeGrid);
    auto *kindRow = new QHBoxLayout;
    kindRow->addWidget(new QLabel(QStringLiteral("区分"), codePage));
    kindRow->addWidget(m_kind);
    kindRow->addStretch();
    auto *codeLayout = new QVBoxLayout(codePage);
    codeLayout->addLayout(kindRow);
    codeLayout->addWidget(m_frame, 1, Qt::AlignLeft);

    // Page "売上伝票の備考".
    auto *phrasePage = new QWidget;
    m_phraseGrid = new ui::Grid(phrasePage);
    m_phraseGrid->setObjectName(QStringLiteral("Grid売伝備考"));
    auto *phraseLayout = new QVBoxLayout(phrasePage);
    phraseLayout->addWidget(m_phraseGrid);

    m_tab->addTab(codePage, QStringLiteral("コード表"));
    m_tab->addTab(phrasePage, QStringLiteral("売上伝票の備考"));

    m_codeGrid->setColumns({
        ui::GridColumn::check(QStringLiteral("チェック"), QString(), 400),
        ui::GridColumn::text(QStringLiteral("code"), QStringLiteral("code"), 700),
        ui::GridColumn::text(QStringLiteral("sname"), QStringLiteral("名　　称"), 3800),
        ui::GridColumn::number(QStringLiteral("掛率"), QStringLiteral("掛率 %"), ui::GridColumn::Kind::Number, QString(), 930),
    });
    m_codeGrid->setColumnLocked(kCodeCol, true);
    m_codeGrid->setVisibleRows(15);
    {
        QList<ui::GridColumn> cols = m_codeGrid->columns();
        cols[kNameCol].imeOpen = true;
        m_codeGrid->setColumns(cols);
    }
    m_phraseGrid->setColumns({
        ui::GridColumn::text(QStringLiteral("sname"), QStringLiteral("内　　　容"), 5200),
        ui::GridColumn::number(QStringLiteral("cnt"), QStringLiteral("回　数"), ui::GridColumn::Kind::Integer, QString(), 1000),
    });
    {
        QList<ui::GridColumn> cols = m_phraseGrid->columns();
        cols[kPhraseCol].imeOpen = true;
        m_phraseGrid->setColumns(cols);
    }
    m_phraseGrid->setVisibleRows(15);
    // A new-row line after the last phrase, so that an empty page takes its
    // first phrase too.
    m_phraseGrid->setAllowAddNew(true);

    connect(m_codeGrid, &ui::Grid::beforeColumnUpdate, this, &CodeMaster::Gridコードマスタ_BeforeColUpdate);
    connect(m_codeGrid, &ui::Grid::cellDoubleClicked, this, &CodeMaster::Gridコードマスタ_DblClick);
    connect(m_codeGrid, &ui::Grid::keyDown, this, &CodeMaster::Gridコードマスタ_KeyDown);
    connect(m_codeGrid, &ui::Grid::beforeRowUpdate, this, &CodeMaster::Gridコードマスタ_BeforeUpdate);
    connect(m_phraseGrid, &ui::Grid::keyDown, this, &CodeMaster::Grid売伝備考_KeyDown);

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
    layout->addWidget(m_tab, 1);
    layout->addWidget(legend);
    layout->addLayout(buttons);

    connect(cmd読込, &QPushButton::clicked, this, &CodeMaster::cmd読込_Click);
    connect(cmd登録, &QPushButton::clicked, this, &CodeMaster::cmd登録_Click);
    connect(cmd削除, &QPushButton::clicked, this, &CodeMaster::cmd削除_Click);
    connect(cmdクリア, &QPushButton::clicked, this, &CodeMaster::cmdクリア_Click);
    connect(cmd戻る, &QPushButton::clicked, this, [this] { core::navigateBack(this); });
    connect(cmdメニュー, &QPushButton::clicked, this, [this] { core::navigateMenu(this); });
    connect(cmd閉じる, &QPushButton::clicked, this, [this] { core::navigateClose(this); });
    connect(cmdHint, &QPushButton::clicked, this, [] {
        core::setHintKeys(QStringLiteral("CodeMaster"), QStringLiteral("cmdHint"), QStringLiteral("コード表"));
        core::showScreen(QStringLiteral("Hint"));
    });

    // Opening.
    FormInit();
    Clearコード明細();
    m_tab->setCurrentIndex(0);
    m_kind->setCurrentIndex(0);
    Readコードマスタ();
    Read売伝備考();
}

// A value in the tick column that is no tick at all is refused.
void CodeMaster::Gridコードマスタ_BeforeColUpdate(ui::ColumnUpdate *u)
{
    if (u->column == kCheckCol && !u->value.isNull() && u->value.typeId() != QMetaType::Bool) {
        m_codeGrid->setValue(u->row, kCheckCol, false);
        u->cancel = true;
    }
}

// A double click anywhere on a row turns its tick over; on the tick
// itself the grid has done so already.
void CodeMaster::Gridコードマスタ_DblClick(int row, int column)
{
    if (column == kCheckCol || row < 0 || row >= m_codeGrid->rowCount())
        return;
    m_codeGrid->setValue(row, kCheckCol, !ui::gridTruth(m_codeGrid->value(row, kCheckCol)));
}

// Codes follow the position: Enter on a name goes down the names.
void CodeMaster::Gridコードマスタ_KeyDown(ui::GridKey *k)
{
    const int key = k->event->key();
    if ((key != Qt::Key_Return && key != Qt::Key_Enter) || m_codeGrid->currentColumn() != kNameCol)
        return;
    k->consumed = true;
    if (m_codeGrid->isPastLastRow())
        return;
    if (m_codeGrid->commit())
        m_codeGrid->setCurrentCell(m_codeGrid->currentRow() + 1, kNameCol);
}

// Empty cells are written as no value.
void CodeMaster::Gridコードマスタ_BeforeUpdate(ui::RowUpdate *u)
{
    const QVariant v = m_codeGrid->value(u->row, kNameCol);
    if (!v.isNull() && v.toString().isEmpty())
        m_codeGrid->setValue(u->row, kNameCol, QVariant());
}

// Enter on the count goes on to the next phrase, past the last one to a new row.
void CodeMaster::Grid売伝備考_KeyDown(ui::GridKey *k)
{
    const int key = k->event->key();
    if ((key != Qt::Key_Return && key != Qt::Key_Enter) || m_phraseGrid->currentColumn() != kCountCol)
        return;
    k->consumed = true;
    if (m_phraseGrid->isPastLastRow()) {
        // A phrase typed on the new-row line is added; the next one starts
        // in the phrase column.
        if (m_phraseGrid->moveNext())
            m_phraseGrid->setCurrentColumn(kPhraseCol);
        return;
    }
    if (!m_phraseGrid->commit())
        return;
    const int next = m_phraseGrid->currentRow() + 1;
    if (next >= m_phraseGrid->rowCount()) {
        AddNewRec売伝備考();
        m_phraseGrid->setCurrentCell(m_phraseGrid->rowCount() - 1, kPhraseCol);
    } else {
        m_phraseGrid->setCurrentCell(next, kPhraseCol);
    }
}

bool CodeMaster::onCodePage() const { return m_tab->currentIndex() == 0; }

void CodeMaster::bindGrids()
{
    m_codeGrid->setSource(std::make_unique<ui::WorkTableSource>(workDb(), QStringLiteral("wコードマスタ")));
    m_phraseGrid->setSource(std::make_unique<ui::WorkTableSource>(workDb(), QStringLiteral("w売伝備考")));
}

void CodeMaster::FormInit()
{
    bindGrids();
    m_kind->clearAll();
    m_kind->addItems(コード区分一覧());
    // No kind is chosen until the caller picks one: 登録 then refuses, so
    // the slots on screen never go under a kind they were not read from.
    m_kind->setText(QString());
    m_codeGrid->setWidthTwips(5300);
    m_frame->setFixedWidth(ui::twipsToPixelsX(5540, this));
    m_codeGrid->setColumnVisible(kRateCol, false);
}

void CodeMaster::applyKindWidths()
{
    const bool rate = m_kind->text() == kRateKind;
    m_codeGrid->setColumnVisible(kRateCol, rate);
    m_codeGrid->setWidthTwips(rate ? 6230 : 5300);
    m_frame->setFixedWidth(ui::twipsToPixelsX(rate ? 6460 : 5540, this));
}

void CodeMaster::kindLeft()
{
    applyKindWidths();
    cmd読込_Click();
}

void CodeMaster::Clearコード明細()
{
    masters::Clearコード明細(workDb());
    m_codeGrid->refresh();
}

void CodeMaster::Clearコード売伝備考明細()
{
    masters::Clearコード売伝備考明細(workDb());
    m_phraseGrid->refresh();
}

void CodeMaster::Readコードマスタ()
{
    m_codeGrid->cancelPending();
    const int n = masters::Readコードマスタ(dataDb(), workDb(), m_kind->text());
    m_codeGrid->refresh();
    if (n > 0)
        m_codeGrid->setCurrentCell(0, kNameCol);
}

void CodeMaster::Read売伝備考()
{
    m_phraseGrid->cancelPending();
    masters::Read売伝備考(dataDb(), workDb());
    m_phraseGrid->refresh();
}

QString CodeMaster::kindToWrite()
{
    const QString kind = m_kind->text();
    if (kind.isEmpty()) {
        core::ShowMsg(QStringLiteral("入力"), QStringLiteral("区分なし"), QString());
        m_kind->setFocus();
        return kind;
    }
    m_codeGrid->commit();
    return kind;
}

void CodeMaster::Entryコードマスタ()
{
    const QString kind = kindToWrite();
    if (kind.isEmpty())
        return;
    if (!core::ShowMsg(QStringLiteral("登録"), QStringLiteral("確認"), kind))
        return;
    if (masters::Entryコードマスタ(dataDb(), workDb(), kind)) {
        core::ShowMsg(QStringLiteral("登録"), QStringLiteral("失敗"), kind);
        return;
    }
    core::ShowMsg(QStringLiteral("登録"), QStringLiteral("完了"), kind);
    m_kind->setFocus();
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
    m_codeGrid->refresh();
    m_codeGrid->setFocus();
}

void CodeMaster::Entry売伝備考()
{
    m_phraseGrid->commit();
    if (!core::ShowMsg(QStringLiteral("登録"), QStringLiteral("確認"), QStringLiteral(" 売上伝票の備考")))
        return;
    if (masters::Entry売伝備考(dataDb(), workDb())) {
        core::ShowMsg(QStringLiteral("登録"), QStringLiteral("失敗"), QStringLiteral("売上伝票の備考 "));
        return;
    }
    core::ShowMsg(QStringLiteral("登録"), QStringLiteral("完了"), QStringLiteral("売上伝票の備考 "));
}

void CodeMaster::DelLine売伝備考()
{
    if (m_phraseGrid->currentRow() < 0 || m_phraseGrid->isPastLastRow())
        return;
    m_phraseGrid->deleteCurrentRow();
    m_phraseGrid->refresh();
    m_phraseGrid->setFocus();
}

void CodeMaster::AddNewRec売伝備考()
{
    m_phraseGrid->appendRow();
}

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

void CodeMaster::cmdクリア_Click()
{
    if (onCodePage()) {
        FormInit();
        Clearコード明細();
        m_kind->setCurrentIndex(0);
        m_kind->setFocus();
    } else {
        FormInit();
        Clearコード売伝備考明細();
    }
}

bool CodeMaster::keyPreview(QKeyEvent *event)
{
    const int key = event->key();
    if (key == Qt::Key_Escape) {
        core::unloadScreen(this);
        return true;
    }
    // The keys of the legend click their buttons; the other function keys do
    // nothing here (and start no grid edit).
    return key >= Qt::Key_F1 && key <= Qt::Key_F12 && !commandButton(key);
}

bool CodeMaster::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_kind) {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                m_codeGrid->setFocus();
                return true;
            }
        } else if (event->type() == QEvent::FocusOut) {
            // A popup or another window taking the focus is not leaving the list.
            const Qt::FocusReason r = static_cast<QFocusEvent *>(event)->reason();
            if (r != Qt::PopupFocusReason && r != Qt::ActiveWindowFocusReason)
                kindLeft();
        }
    }
    return ui::Screen::eventFilter(watched, event);
}

} // namespace masters
