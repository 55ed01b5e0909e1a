/*
 * Builds the maintenance window and coordinates its tab pages. The constructor creates the
 * navigation bar and the pages; the stored data is read only at the first show, through showEvent
 * and Form_Load. The frame hands customer names and FormInit on to the pages, and the pages call
 * back for shared actions such as RestoreHints. The flag m_busy is shared by them all: while it is
 * set, navigation clicks, keys and the hint reset are refused.
 */
#include "maintenance/screens/hosyu.h"

#include "core/screens/navigation.h"
#include "core/screens/screenparts.h"
#include "core/screens/showmsg.h"
#include "core/session.h"
#include "maintenance/hosyuframe.h"
#include "maintenance/screens/hosyuopeningtab.h"
#include "maintenance/screens/hosyucopytab.h"
#include "maintenance/screens/hosyudeletiontab.h"
#include "maintenance/screens/hosyuhistorytab.h"
#include "maintenance/screens/hosyuconvertertab.h"
#include "maintenance/screens/hosyuclosingtaxtab.h"
#include "platform/ui/repaint.h"
#include "platform/ui/screenparts.h"
#include "platform/ui/twips.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace maintenance {

namespace {

constexpr int kScreenWidth = 11400;
constexpr int kScreenHeight = 8400;
constexpr int kTabsTop = 1080;

} // namespace

// Makes one button per command, then lets makeCommandBar build the key legend and the button row,
// and stacks both in a bar owned by the owner. The buttons come back in the order of the commands,
// which callers rely on when they pick them by index. The keys belong to keyScreen, which may
// differ from the owner.
KeyBar makeKeyBar(QWidget *owner, QWidget *keyScreen, const QString &barName, const QString &legendName,
                  std::initializer_list<ui::KeyedCommand> commands, int widthTwips)
{
    QList<QPushButton *> made;
    QList<std::pair<QPushButton *, QString>> keyed;
    for (const ui::KeyedCommand &k : commands) {
        QPushButton *b = ui::makeCommandButton(owner, QString::fromUtf16(k.name), QString::fromUtf16(k.caption), widthTwips);
        b->setFixedHeight(ui::twipsToPixelsY(450, b));
        made << b;
        keyed.append({b, QString::fromUtf16(k.key)});
    }
    const auto [legend, buttons] = ui::makeCommandBar(keyScreen, legendName, keyed);
    auto *bar = new QWidget(owner);
    bar->setObjectName(barName);
    auto *column = new QVBoxLayout(bar);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // The legend is moved into the bar, so that it is placed, shown and destroyed together with
    // it.
    legend->setParent(bar);
    column->addWidget(legend);
    column->addLayout(buttons);
    return {bar, made};
}

HosyuPage::HosyuPage(Hosyu *frame, const QString &name) : QWidget(nullptr), m_frame(frame) { setObjectName(name); }

// The button's object name is also the key of its hint: a click passes the name on to
// Hosyu::showHint. It takes no focus, so asking for a hint leaves the cursor where it was.
QToolButton *HosyuPage::hintButton(const QString &name, int left, int top)
{
    auto *b = new QToolButton(this);
    b->setObjectName(name);
    b->setIcon(style()->standardIcon(QStyle::SP_MessageBoxQuestion));
    b->setFocusPolicy(Qt::NoFocus);
    b->setToolTip(QStringLiteral("ヒント"));
    ui::placeTwips(b, left, top, 450, 450);
    connect(b, &QToolButton::clicked, this, [name] { Hosyu::showHint(name); });
    return b;
}

Hosyu::Hosyu(QWidget *parent) : ui::Screen(parent)
{
    setObjectName(QStringLiteral("Hosyu"));
    setWindowTitle(QStringLiteral("保守"));
    build();
}

Hosyu::~Hosyu() = default;

QWidget *createHosyu() { return new Hosyu; }

void Hosyu::build()
{
    // The navigation buttons under their keys; Esc is taken first by the
    // screen itself (it leaves the hint screen open).
    const KeyBar keys = makeKeyBar(this, this, QStringLiteral("cnFunctionKeys"), QStringLiteral("lblFunctionKeys"),
                                   {{u"F1", u"cmd戻る", u"戻る"}, {u"F2", u"cmdメニュー", u"メニュー"},
                                    {u"ESC", u"cmd閉じる", u"閉じる"}},
                                   1100);
    QPushButton *back = keys.buttons[0], *menu = keys.buttons[1], *close = keys.buttons[2];
    ui::placeTwips(keys.bar, 120, 120, 4200, 800);
    // Each navigation click tests m_busy at the moment of the click, so a run that began after the
    // screen was built blocks it too.
    connect(back, &QPushButton::clicked, this, [this] { if (!m_busy) core::navigateBack(this); });
    connect(menu, &QPushButton::clicked, this, [this] { if (!m_busy) core::navigateMenu(this); });
    connect(close, &QPushButton::clicked, this, [this] { if (!m_busy) core::navigateClose(this); });

    // The six tabs, in two rows of three headers as the captions are long.
    m_SSTab1 = new QTabWidget(this);
    m_SSTab1->setObjectName(QStringLiteral("SSTab1"));
    m_SSTab1->setUsesScrollButtons(false);
    m_SSTab1->tabBar()->setExpanding(false);
    // The order matters beyond the captions: openingTab casts page 0 without a check, and
    // Form_Load treats page 5 apart. Inserting or moving a page means changing those indexes and
    // the captions with it.
    m_pages = {new Hosyu売掛期首(this), new Hosyuデータコピー(this),     new Hosyu一括削除(this),
               new Hosyu商品売上実績(this), new Hosyuデータコンバータ(this), new Hosyu締日消費税(this)};
    const QString captions[] = {QStringLiteral("売掛期首登録"),   QStringLiteral("データコピー"),
                                QStringLiteral("データの一括削除"), QStringLiteral("商品売上実績"),
                                QStringLiteral("データコンバータ"), QStringLiteral("締日消費税保守")};
    for (int i = 0; i < m_pages.size(); ++i)
        m_SSTab1->addTab(m_pages[i], captions[i]);
    ui::placeTwips(m_SSTab1, 120, kTabsTop, kScreenWidth - 240, kScreenHeight - kTabsTop - 120);
    m_SSTab1->setCurrentIndex(0);

    setFixedSize(ui::twipsToPixelsX(kScreenWidth, this), ui::twipsToPixelsY(kScreenHeight, this));
}

Hosyu売掛期首 *Hosyu::openingTab() const { return static_cast<Hosyu売掛期首 *>(m_pages.value(0)); }

// A show event comes each time the window is shown again, but the data is loaded once. The flag is
// set before Form_Load, so a show event arriving during the load does not start a second one.
void Hosyu::showEvent(QShowEvent *event)
{
    ui::Screen::showEvent(event);
    if (!m_loaded) {
        m_loaded = true;
        Form_Load();
    }
}

void Hosyu::Form_Load()
{
    // The opening-balance tab clears itself (running FormInit first) and
    // reads the stored balances; then the customer lists; then the others.
    openingTab()->load();
    // Page 5 is passed over here because it loads last, after the customer names have been
    // distributed.
    for (int i = 1; i < m_pages.size(); ++i)
        if (i != 5)
            m_pages[i]->load();
    AddCmd顧客名();
    m_pages[5]->load();
}

void Hosyu::FormInit()
{
    for (HosyuPage *p : std::as_const(m_pages))
        p->FormInit();
}

void Hosyu::AddCmd顧客名()
{
    // The namespace is spelled out because the member of the same name would otherwise hide the
    // free function; RestoreHints does the same.
    const QStringList names = maintenance::AddCmd顧客名(core::session().gDataDB);
    // No customer: both lists keep what they held.
    if (names.isEmpty())
        return;
    for (HosyuPage *p : std::as_const(m_pages))
        p->setCustomerNames(names);
}

// Puts the hints back after a confirmation. The busy flag is tested first, so no question appears
// during a run, and a declined question ends the method with nothing changed.
void Hosyu::RestoreHints()
{
    if (m_busy || !core::ShowMsg(QStringLiteral("その他"), QStringLiteral("確認"), QStringLiteral("すべてのヒントをオリジナルに戻します。")))
        return;
    core::Session &s = core::session();
    if (maintenance::RestoreHints(s.gDataDB, s.gWorkDB)) {
        core::ShowMsg(QStringLiteral("登録"), QStringLiteral("失敗"), QStringLiteral("ヒント"));
        return;
    }
    core::ShowMsg(QStringLiteral("その他"), QStringLiteral("メッセージ"), QStringLiteral("ヒントをオリジナルに戻しました。"));
}

void Hosyu::letRepaint() { ui::repaintDroppingInput(); }

void Hosyu::showHint(const QString &buttonName)
{
    core::showHint(QStringLiteral("Hosyu"), buttonName, QStringLiteral("保守"));
}

// Returning true marks the key as handled. During a run that swallows every key, Esc included;
// otherwise only a plain Esc is taken here, and Esc with a modifier goes to the base class like
// other keys.
bool Hosyu::keyPreview(QKeyEvent *event)
{
    if (m_busy)
        return true;
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        // Esc unloads the screen alone: the hint screen stays open.
        core::closeKeepingHint(this);
        return true;
    }
    return ui::Screen::keyPreview(event);
}

} // namespace maintenance
