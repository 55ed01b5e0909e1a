/*
 * Runs the customer list: it fills the work table w顧客一覧 from the customer data, shows it in a grid
 * and acts on the rows ticked there. The constructor builds the list, the detail panel and the
 * print panel before load fills them, since loading touches fields of the panels too. A changed
 * tick is written to the work table at once, and bulk ticking and deleting work on that table,
 * after which the grid is brought up to date. Keys come through keyPreview first, which runs a
 * handler, follows the detail panel's routes or lets the key go on.
 */
#include "masters/screens/kokyaku.h"

#include "core/screens/navigation.h"
#include "core/screens/screenparts.h"
#include "core/screens/showmsg.h"
#include "core/screens/wrappers.h"
#include "core/session.h"
#include "masters/kokyaku.h"
#include "masters/screens/kokyaku_p.h"
#include "platform/ui/commandbutton.h"
#include "platform/ui/grid.h"
#include "platform/ui/listfield.h"
#include "platform/ui/panel.h"
#include "platform/ui/textfield.h"
#include "platform/ui/worktablesource.h"

#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>

namespace masters {

namespace {

// The list's buttons, left to right, with the key each answers to.
struct ButtonDef
{
    const char16_t *name;
    const char16_t *caption;
    // Both the text shown in the legend and what legendKey turns into the bound key, so the two
    // change together.
    const char16_t *key;
};

// The index sets the place of a button and its label: number 3, cmd削除, starts at 120 + 3 * 1160 =
// 3600 twips. A button added here still needs its own connect in buildList.
constexpr ButtonDef kButtons[] = {
    {u"cmd戻る", u"戻る", u"F1"},      {u"cmdメニュー", u"ﾒﾆｭｰ", u"F2"}, {u"cmd顧客参照", u"顧客", u"F3"},
    {u"cmd削除", u"行削除", u"F6"},    {u"cmd印刷", u"印刷", u"F7"},     {u"cmd詳細", u"詳細", u"F8"},
    {u"cmdクリア", u"クリア", u"F9"},  {u"cmd全選択", u"全選択", u"F11"}, {u"cmd全解除", u"全解除", u"F12"},
    {u"cmd閉じる", u"閉じる", u"ESC"},
};

// The buttons the detail panel disables while it is open.
const QStringList kListButtons = {
    QStringLiteral("cmdクリア"), QStringLiteral("cmd詳細"), QStringLiteral("cmd削除"), QStringLiteral("cmd全解除"),
    QStringLiteral("cmd全選択"), QStringLiteral("cmd読込"),
};

} // namespace

Kokyaku::Kokyaku(QWidget *parent) : ui::Screen(parent)
{
    setObjectName(QStringLiteral("Kokyaku"));
    setWindowTitle(QStringLiteral("顧客情報"));
    QSet<int> keys = defaultPreviewKeys();
    // The fields' own moves (Enter, arrows, Delete) are routed by the screen too.
    keys.unite({Qt::Key_Return, Qt::Key_Enter, Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down, Qt::Key_Delete,
                Qt::Key_Tab, Qt::Key_Backtab});
    setPreviewKeys(keys);

    // buildDetail has to follow buildList, whose two list fields it puts into the key routes. load
    // comes last because it fills lists in the panels as well.
    buildList();
    buildDetail();
    buildPrint();
    resize(twipsX(12000, this), twipsY(7700, this));
    load();
}

void Kokyaku::Grid顧客一覧_BeforeColUpdate(ui::ColumnUpdate *u)
{
    // A tick takes yes or no only.
    if (u->column == 0 && u->value.metaType().id() != QMetaType::Bool) {
        u->value = false;
        u->cancel = true;
    }
}

void Kokyaku::Grid顧客一覧_AfterColUpdate(int, int column)
{
    if (column == 0)
        m_Grid顧客一覧->commit();  // a changed tick is written at once
}

void Kokyaku::Grid顧客一覧_DblClick(int row, int column)
{
    // A double click anywhere on the row turns its tick over; on the tick
    // itself the click has done so already.
    if (column == 0 || row < 0 || row >= m_Grid顧客一覧->rowCount())
        return;
    m_Grid顧客一覧->setValue(row, QStringLiteral("チェック"), !ui::gridTruth(m_Grid顧客一覧->value(row, QStringLiteral("チェック"))));
    m_Grid顧客一覧->commit();
}

Kokyaku::~Kokyaku() = default;

void Kokyaku::buildList()
{
    label(this, QStringLiteral("lbl顧客区分選択"), QStringLiteral("顧客区分"), 120, 150, 900);
    m_cmb顧客区分選択 = new ui::ListField(this);
    m_cmb顧客区分選択->setObjectName(QStringLiteral("cmb顧客区分選択"));
    m_cmb顧客区分選択->setMode(ui::ListField::Mode::NoTyping);
    place(m_cmb顧客区分選択, 1050, 120, 2400, 330);

    label(this, QStringLiteral("lbl表示順"), QStringLiteral("表示順"), 3600, 150, 800);
    m_cmb表示順 = new ui::ListField(this);
    m_cmb表示順->setObjectName(QStringLiteral("cmb表示順"));
    m_cmb表示順->setMode(ui::ListField::Mode::PickOnly);
    place(m_cmb表示順, 4400, 120, 1500, 330);

    label(this, QStringLiteral("lbl顧客数"), QStringLiteral("顧客数"), 6100, 150, 800);
    m_txt顧客数 = new ui::TextField(this);
    m_txt顧客数->setObjectName(QStringLiteral("txt顧客数"));
    m_txt顧客数->setReadOnly(true);
    m_txt顧客数->setFocusPolicy(Qt::NoFocus);
    m_txt顧客数->setAlignment(Qt::AlignRight);
    place(m_txt顧客数, 6900, 120, 1000, 330);

    auto *read = new ui::CommandButton(QStringLiteral("読込"), this);
    read->setObjectName(QStringLiteral("cmd読込"));
    place(read, 8100, 90, 1000, 390);
    // setListButtonsEnabled finds its buttons in this hash by object name, and a name missing here
    // would give it a null pointer. So this button is entered too, although it stands outside
    // kButtons and has no key.
    m_buttons.insert(read->objectName(), read);
    connect(read, &QPushButton::clicked, this, [this] { Read顧客一覧(); });

    auto *hint = new QToolButton(this);
    hint->setObjectName(QStringLiteral("cmdHint"));
    hint->setIcon(style()->standardIcon(QStyle::SP_MessageBoxQuestion));
    hint->setFocusPolicy(Qt::NoFocus);
    place(hint, 11300, 90, 450, 390);
    connect(hint, &QToolButton::clicked, this, [this] { onHint(); });

    m_Pbar = new QProgressBar(this);
    m_Pbar->setObjectName(QStringLiteral("Pbar"));
    m_Pbar->setRange(0, 100);
    m_Pbar->hide();
    place(m_Pbar, 120, 540, 11700, 200);

    m_Grid顧客一覧 = new ui::Grid(this);
    m_Grid顧客一覧->setObjectName(QStringLiteral("Grid顧客一覧"));
    place(m_Grid顧客一覧, 120, 780, 11700, 5700);
    connect(m_Grid顧客一覧, &ui::Grid::beforeColumnUpdate, this, &Kokyaku::Grid顧客一覧_BeforeColUpdate);
    connect(m_Grid顧客一覧, &ui::Grid::afterColumnUpdate, this, &Kokyaku::Grid顧客一覧_AfterColUpdate);
    connect(m_Grid顧客一覧, &ui::Grid::cellDoubleClicked, this, &Kokyaku::Grid顧客一覧_DblClick);
    connect(m_Grid顧客一覧, &ui::Grid::focusEntered, this, [this] { core::SetImeOpen(m_Grid顧客一覧, false); });

    // The legend names each button's key above it.
    auto *legend = new QWidget(this);
    legend->setObjectName(QStringLiteral("lblFunctionKeys"));
    place(legend, 120, 6580, 11600, 270);
    for (int i = 0; i < int(std::size(kButtons)); ++i) {
        const ButtonDef &b = kButtons[i];
        auto *key = new QLabel(QString::fromUtf16(b.key), legend);
        key->setAlignment(Qt::AlignCenter);
        // The legend itself starts at 120, so the label leaves out the 120 that the button adds
        // below; both then share the same left edge.
        place(key, i * 1160, 0, 1100, 270);
        auto *button = new ui::CommandButton(QString::fromUtf16(b.caption), this);
        button->setObjectName(QString::fromUtf16(b.name));
        place(button, 120 + i * 1160, 6880, 1100, 600);
        m_buttons.insert(button->objectName(), button);
        bindCommandKey(legendKey(key->text()), button);
        markLegendLabel(key, button);
    }
    connect(m_buttons[QStringLiteral("cmd戻る")], &QPushButton::clicked, this, [this] { onBack(); });
    connect(m_buttons[QStringLiteral("cmdメニュー")], &QPushButton::clicked, this, [this] { onMenu(); });
    connect(m_buttons[QStringLiteral("cmd顧客参照")], &QPushButton::clicked, this, [this] { on顧客参照(); });
    connect(m_buttons[QStringLiteral("cmd削除")], &QPushButton::clicked, this, [this] { Delete顧客削除(); });
    connect(m_buttons[QStringLiteral("cmd印刷")], &QPushButton::clicked, this, [this] { on印刷(); });
    connect(m_buttons[QStringLiteral("cmd詳細")], &QPushButton::clicked, this, [this] { on詳細(); });
    connect(m_buttons[QStringLiteral("cmdクリア")], &QPushButton::clicked, this, [this] { onクリア(); });
    connect(m_buttons[QStringLiteral("cmd全選択")], &QPushButton::clicked, this, [this] { OnOff顧客リスト(true); });
    connect(m_buttons[QStringLiteral("cmd全解除")], &QPushButton::clicked, this, [this] { OnOff顧客リスト(false); });
    connect(m_buttons[QStringLiteral("cmd閉じる")], &QPushButton::clicked, this, [this] { onClose(); });
}

void Kokyaku::load()
{
    FormInit();
    if (m_cmb表示順->count() > 0)
        m_cmb表示順->setCurrentIndex(0);
    // This first read runs before SetComb顧客 has filled the class filter, so the class it passes is
    // empty.
    Read顧客一覧();
    // The value lives in the session, so one left by an earlier use of the screen would otherwise
    // carry on.
    core::session().list.gTack開始位置 = 0;
    SetComb顧客();
}

// Runs at loading and again from on顧客詳細クリア. The source and columns are set up the first time only,
// but the fixed lists are refilled each time and the tax lists lose their text, so a caller that
// needs values in them sets them afterwards.
void Kokyaku::FormInit()
{
    core::Session &s = core::session();
    if (!m_Grid顧客一覧->source()) {
        m_Grid顧客一覧->setSource(std::make_unique<ui::WorkTableSource>(s.gWorkDB, QStringLiteral("w顧客一覧")));
        auto text = [](const char16_t *field, const char16_t *caption, int width) {
            ui::GridColumn c = ui::GridColumn::text(QString::fromUtf16(field), QString::fromUtf16(caption), width);
            c.locked = true;
            return c;
        };
        ui::GridColumn tick = ui::GridColumn::check(QStringLiteral("チェック"), QStringLiteral("チェック"), 700);
        tick.checkToggle = ui::GridColumn::CheckToggle::Click;
        m_Grid顧客一覧->setColumns({tick, text(u"名称", u"名　　称", 2600), text(u"ふりがな", u"ふりがな", 1700),
                            text(u"郵便番号", u"郵便番号", 1100), text(u"住所1", u"住 所 1", 2200),
                            text(u"住所2", u"住 所 2", 1700), text(u"電話番号", u"電話番号", 1600)});
    }
    m_cmb表示順->clearAll();
    m_cmb表示順->addItems({QStringLiteral("登録順"), QStringLiteral("ふりがな")});
    fillList(m_cmb税区分, {QStringLiteral("外税"), QStringLiteral("内税"), QStringLiteral("非課税")});
    fillList(m_cmb税処理, {QStringLiteral("伝票"), QStringLiteral("請求書")});
    fillList(m_cmb税端数, {QStringLiteral("切り捨て"), QStringLiteral("四捨五入"), QStringLiteral("切り上げ")});
    setListButtonsEnabled(true);
}

// Covers the buttons of kListButtons and the display order. Back, menu, print and close are left
// as they are, and the customer lookup is enabled whatever is passed.
void Kokyaku::setListButtonsEnabled(bool on)
{
    for (const QString &name : kListButtons)
        m_buttons[name]->setEnabled(on);
    m_cmb表示順->setEnabled(on);
    m_buttons[QStringLiteral("cmd顧客参照")]->setEnabled(true);
}

// The masters:: prefix below is required, since a plain call would find this member again. Each
// run ends with the focus on the grid, so a caller that wants it elsewhere moves it afterwards, as
// Delete顧客詳細 does.
void Kokyaku::Read顧客一覧()
{
    core::Session &s = core::session();
    m_Pbar->setValue(10);
    m_Pbar->show();
    const int count = masters::Read顧客一覧(s.gDataDB, s.gWorkDB, m_cmb顧客区分選択->text(), [this](int percent) {
        if (percent != m_Pbar->value())
            m_Pbar->setValue(percent);
    });
    m_Grid顧客一覧->refresh();
    m_txt顧客数->setText(QString::number(count));
    m_Grid顧客一覧->setFocus();
    m_Pbar->setValue(100);
    m_Pbar->hide();
}

void Kokyaku::Clear顧客一覧()
{
    masters::Clear顧客一覧(core::session().gWorkDB);
    m_cmb顧客区分選択->setText(QString());
    m_Grid顧客一覧->refresh();
    m_Cn顧客詳細->hide();
}

void Kokyaku::onクリア()
{
    Clear顧客一覧();
    m_cmb表示順->setFocus();
}

void Kokyaku::OnOff顧客リスト(bool on)
{
    // A pending edit is dropped first; committed later, it could write one row's old tick over the
    // bulk change.
    m_Grid顧客一覧->cancelPending();
    masters::OnOff顧客リスト(core::session().gWorkDB, on);
    // The current cell is noted before the refresh so that the user's place can be put back after
    // it.
    const int row = m_Grid顧客一覧->currentRow(), column = m_Grid顧客一覧->currentColumn();
    m_Grid顧客一覧->refresh();
    if (row >= 0)
        m_Grid顧客一覧->setCurrentCell(std::min(row, m_Grid顧客一覧->rowCount()), column);
    m_Grid顧客一覧->setFocus();
}

// Stops at the first row whose 名称 matches exactly, so of two rows with the same name the upper one
// is found.
void Kokyaku::SetFocusTargetLine顧客リスト(const QString &name)
{
    const int column = std::max(0, m_Grid顧客一覧->currentColumn());
    int row = 0;
    const int rows = m_Grid顧客一覧->rowCount();
    while (row < rows && m_Grid顧客一覧->value(row, QStringLiteral("名称")).toString() != name)
        ++row;
    m_Grid顧客一覧->setCurrentCell(row, column);
}

void Kokyaku::Delete顧客削除()
{
    core::Session &s = core::session();
    // The count and the deletion take the ticks from the work table, so one still pending in the
    // grid has to be written before them.
    m_Grid顧客一覧->commit();
    if (masters::Count顧客チェック(s.gWorkDB) == 0) {
        m_Grid顧客一覧->moveFirst();
        m_cmb表示順->setFocus();
        return;
    }
    m_Grid顧客一覧->moveFirst();
    if (!core::ShowMsg(QStringLiteral("削除"), QStringLiteral("伝票確認2"), QStringLiteral("指定された顧客")))
        return;
    // Outcomes come back per customer. Only refusals and failures are told; a deleted customer is
    // simply gone from the list when it is read again.
    const 顧客削除結果 result = masters::Del顧客削除(s.gDataDB, s.gWorkDB);
    for (const 顧客削除結果::Item &item : result.items) {
        if (item.outcome == 顧客削除結果::Outcome::Refused)
            core::ShowMsg(QStringLiteral("削除"), QStringLiteral("削除不可能"), item.名称 + QStringLiteral(" は売上伝票発行済みなので"));
        else if (item.outcome == 顧客削除結果::Outcome::Failed)
            core::ShowMsg(QStringLiteral("削除"), QStringLiteral("失敗"), item.名称);
    }
    // Read again whatever the outcomes were, since some customers may be gone even when others
    // were refused.
    Read顧客一覧();
}

// isVisibleTo asks whether the panel would show if the screen did, so the answer holds even while
// the screen itself is not on display; isVisible would say no then.
bool Kokyaku::detailShown() const { return m_Cn顧客詳細->isVisibleTo(this); }
bool Kokyaku::printShown() const { return m_frm印刷選択->isVisibleTo(this); }

// Answers true for a key dealt with here and false for one left to others. The cases below serve
// keys without a usable button, such as F5, or F9 while on詳細 has cmdクリア disabled: it then clears
// the panel and not the list.
bool Kokyaku::keyPreview(QKeyEvent *event)
{
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return false;
    // A key of the legend clicks its button while the button can be used;
    // Esc and the keys of the detail panel are the screen's own.
    if (event->key() != Qt::Key_Escape && commandButton(event->key()))
        return false;
    const bool detail = detailShown();
    switch (event->key()) {
    case Qt::Key_F1:
        onBack();
        return true;
    case Qt::Key_F2:
        onMenu();
        update();
        return true;
    case Qt::Key_F3:
        on顧客参照();
        return true;
    case Qt::Key_F5:
        if (detail)
            on登録();
        else
            m_Grid顧客一覧->setFocus();
        return true;
    // The key counts as handled even with the detail shown, so that it does nothing there instead
    // of reaching the focused field.
    case Qt::Key_F6:
        if (!detail)
            Delete顧客削除();
        return true;
    case Qt::Key_F7:
        on印刷();
        return true;
    case Qt::Key_F8:
        if (!detail)
            on詳細();
        return true;
    case Qt::Key_F9:
        if (detail)
            on顧客詳細クリア();
        else
            onクリア();
        return true;
    case Qt::Key_F11:
    case Qt::Key_F12:
        if (!detail)
            OnOff顧客リスト(event->key() == Qt::Key_F11);
        return true;
    case Qt::Key_Escape:
        if (printShown())
            m_frm印刷選択->hide();
        else if (detail)
            m_Grid顧客一覧->setFocus();
        else
            closeAtOnce();
        return true;
    default:
        break;
    }
    if (event->key() >= Qt::Key_F1 && event->key() <= Qt::Key_F35)
        return false;
    // Outside the detail panel Tab is not taken here; tabInDetail is called only while the panel
    // is shown.
    if (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab)
        return detail && tabInDetail(event->key() == Qt::Key_Tab);
    return routeDetailKey(event);
}

void Kokyaku::onBack() { core::navigateBack(this); }
void Kokyaku::onMenu() { core::navigateMenu(this); }
void Kokyaku::onClose() { core::navigateClose(this); }

// A screen that core holds under this object name is unloaded through core; one that is not
// registered there is just closed.
void Kokyaku::closeAtOnce()
{
    // Esc leaves the hint screen and the history alone.
    if (core::loadedScreen(objectName()) == this)
        core::unloadScreen(this);
    else
        close();
}

void Kokyaku::onHint()
{
    core::showHint(objectName(), QStringLiteral("cmdHint"), windowTitle());
}

} // namespace masters
