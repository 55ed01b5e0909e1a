/*
 * Lets the user choose the standard paper of four documents and open the setting screen of each
 * print layout. The constructor builds an intro page and a paper page, the second from two tables:
 * the document groups and layoutButtons(). It then fills the lists and shows the stored papers
 * over the defaults. papers() and setPapers() carry the choices between lists and struct, and 登録()
 * saves them before it reloads the settings in memory.
 */
#include "settings/screens/setdenpyo.h"

#include "core/screens/navigation.h"
#include "core/session.h"
#include "core/settingsload.h"
#include "platform/ui/commandbutton.h"
#include "platform/ui/listfield.h"
#include "platform/ui/screenparts.h"
#include "core/screens/screenparts.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

namespace settings {

using core::closeKeepingHint;
using core::confirmedEntry;
using ui::makeButton;
using ui::makePickList;
using ui::fillList;

namespace {

const QString kCaption = QStringLiteral("伝票設定");

// The papers of a list, the first one shown.
void fill(ui::ListField *l, const QStringList &items) { fillList(l, items, items.first()); }

} // namespace

// Each entry gives the group box, the button's object name, its caption and the screen it opens;
// CSCmdBtn7, for example, stands under 見積書 as E401 and opens SetPrnE401. The list is built on the
// first call and lives until the program ends, so the reference stays valid.
const QList<SetDenpyo::LayoutButton> &SetDenpyo::layoutButtons()
{
    static const QList<LayoutButton> buttons = {
        {u"売上伝票", u"CmdD401", u"D401", u"SetPrnD401"},   {u"売上伝票", u"CmdD402", u"D402", u"SetPrnD402"},
        {u"売上伝票", u"CmdD403", u"D403", u"SetPrnD403"},   {u"売上伝票", u"CmdD404", u"D404", u"SetPrnD404"},
        {u"売上伝票", u"CmdD405", u"D405", u"SetPrnD405"},   {u"売上伝票", u"cmdDA4", u"A4", u"SetPrnDA4"},
        {u"請求書", u"CSCmdBtn1", u"B401", u"SetPrnB401"},   {u"請求書", u"CSCmdBtn2", u"B402", u"SetPrnB402"},
        {u"請求書", u"CSCmdBtn3", u"B403", u"SetPrnB403"},   {u"請求書", u"CSCmdBtn4", u"B404", u"SetPrnB404"},
        {u"請求書", u"CSCmdBtn5", u"B405", u"SetPrnB405"},   {u"請求書", u"CSCmdBtn6", u"B601", u"SetPrnB601"},
        {u"請求書", u"cmdBA4", u"A4", u"SetPrnBA4"},         {u"見積書", u"CSCmdBtn7", u"E401", u"SetPrnE401"},
        {u"見積書", u"cmdEA4", u"A4", u"SetPrnEA4"},         {u"売上一覧", u"CSCmdBtn8", u"LG401", u"SetPrnLG401D"},
        {u"売上一覧", u"CSCmdBtn9", u"LG402", u"SetPrnLG402D"},
    };
    return buttons;
}

SetDenpyo::SetDenpyo(QWidget *parent) : ui::Screen(parent)
{
    setObjectName(QStringLiteral("SetDenpyo"));
    setWindowTitle(kCaption);
    // No keys are previewed here; the commands are reached through their buttons.
    setPreviewKeys({});

    auto *root = new QVBoxLayout(this);
    auto *buttons = new QHBoxLayout;
    const std::pair<const char *, const char *> defs[] = {
        {"cmd戻る", "戻る"}, {"cmdメニュー", "ﾒﾆｭｰ"}, {"cmd登録", "登録"}, {"cmdクリア", "クリア"}, {"cmd閉じる", "閉じる"},
    };
    for (const auto &[name, caption] : defs)
        buttons->addWidget(makeButton(QString::fromUtf8(name), QString::fromUtf8(caption), this));
    buttons->addStretch();
    root->addLayout(buttons);

    auto *tab = new QTabWidget(this);
    tab->setObjectName(QStringLiteral("SSTab1"));
    root->addWidget(tab);

    auto *intro = new QWidget;
    auto *introLayout = new QVBoxLayout(intro);
    auto *help = new QLabel(intro);
    help->setObjectName(QStringLiteral("lblはじめに"));
    help->setWordWrap(true);
    introLayout->addWidget(help);
    auto *list = makeButton(QStringLiteral("cmd伝票リスト"), QStringLiteral("使用可能伝票"), intro);
    introLayout->addWidget(list, 0, Qt::AlignLeft);
    introLayout->addStretch();
    tab->addTab(intro, QStringLiteral("はじめに"));

    auto *papersPage = new QWidget;
    auto *papersLayout = new QVBoxLayout(papersPage);
    // field points at the member that receives the list, so one loop can set all four. Until it
    // has run, papers(), setPapers() and Clear伝票設定() have no lists to work on.
    struct Group { const char16_t *caption; const char16_t *list; ui::ListField **field; };
    const Group groups[] = {
        {u"売上伝票", u"cmb売上伝票用紙", &m_cmb売上伝票用紙},
        {u"請求書", u"cmb請求書用紙", &m_cmb請求書用紙},
        {u"見積書", u"cmb見積書用紙", &m_cmb見積書用紙},
        {u"売上一覧", u"cmb売上一覧用紙", &m_cmb売上一覧用紙},
    };
    for (const Group &g : groups) {
        const QString caption = QString::fromUtf16(g.caption);
        auto *box = new QGroupBox(caption, papersPage);
        auto *row = new QHBoxLayout(box);
        auto *paper = new QVBoxLayout;
        paper->addWidget(new QLabel(QStringLiteral("標準使用用紙"), box));
        // Pick-only: a paper is always one the printing screens know.
        *g.field = makePickList(QString::fromUtf16(g.list), box);
        paper->addWidget(*g.field);
        row->addLayout(paper);
        for (const LayoutButton &b : layoutButtons()) {
            // An entry belongs to the box whose caption equals its group text, so the two
            // spellings must match exactly; an entry that matches no caption gets no button.
            // Within a box the buttons follow the order of the table.
            if (caption != QStringView(b.group))
                continue;
            auto *button = makeButton(QString::fromUtf16(b.button), QString::fromUtf16(b.caption), box);
            row->addWidget(button);
            // The lambda captures this string by value, since the click comes long after the loop
            // has ended.
            const QString screen = QString::fromUtf16(b.screen);
            // Each layout's own screen, one instance, modeless; a layout not
            // in this build leaves the button without effect.
            connect(button, &QAbstractButton::clicked, this, [screen] { core::showScreen(screen); });
        }
        row->addStretch();
        papersLayout->addWidget(box);
    }
    papersLayout->addStretch();
    tab->addTab(papersPage, kCaption);

    // Searches the whole tree below the screen. cmd伝票リスト sits on a page created without a parent,
    // and is found because addTab has put that page under the tab widget by now.
    auto on = [this](const char *name, auto slot) {
        connect(findChild<QAbstractButton *>(QString::fromUtf8(name)), &QAbstractButton::clicked, this, slot);
    };
    on("cmd戻る", [this] { core::navigateBack(this); });
    on("cmdメニュー", [this] { core::navigateMenu(this); });
    on("cmd登録", [this] { 登録(); });
    on("cmd閉じる", [this] { closeKeepingHint(this); });
    on("cmd伝票リスト", [] { core::showScreen(QStringLiteral("SenyoDenpyoList")); });
    // クリア has no action.

    FormInit();
    // The order matters: this fills the lists and shows their first papers, and the read then puts
    // the stored ones over them. The other way round, the stored papers would be replaced on
    // screen by the defaults.
    Clear伝票設定();
    Read伝票設定();
}

void SetDenpyo::FormInit()
{
    const QString crlf = QStringLiteral("\r\n");
    // Looks the label up by name, so the intro page has to be built before this runs.
    findChild<QLabel *>(QStringLiteral("lblはじめに"))
        ->setText(QStringLiteral("印刷が早くて綺麗な専用伝票をぜひご利用ください。") + crlf + crlf
                  + QStringLiteral("専用伝票については、お買い求めの販売店にお問い合わせください。") + crlf + crlf
                  + QStringLiteral("これらの専用伝票を無断で複製したりすると法律で罰せられます。くれぐれもご注意ください。") + crlf
                  + QStringLiteral("専用伝票のリストおよびフォームの詳細は下のボタンをクリックしてください。"));
}

伝票用紙 SetDenpyo::papers() const
{
    // The values fill the struct by position. All four are texts, so a swapped pair would still
    // compile and store one document's paper under another; keep the order of the struct's
    // members.
    return {m_cmb売上伝票用紙->text(), m_cmb請求書用紙->text(), m_cmb見積書用紙->text(), m_cmb売上一覧用紙->text()};
}

void SetDenpyo::setPapers(const 伝票用紙 &p)
{
    m_cmb売上伝票用紙->setText(p.売上伝票用紙);
    m_cmb請求書用紙->setText(p.請求書用紙);
    m_cmb見積書用紙->setText(p.見積書用紙);
    m_cmb売上一覧用紙->setText(p.売上一覧用紙);
}

void SetDenpyo::Clear伝票設定()
{
    // Reloads the items as well as the shown text, so it serves both as first fill and as reset.
    // fill() takes the first item of each list, which therefore must not be empty.
    fill(m_cmb売上伝票用紙, items売上伝票用紙());
    fill(m_cmb請求書用紙, items請求書用紙());
    fill(m_cmb売上一覧用紙, items売上一覧用紙());
    fill(m_cmb見積書用紙, items見積書用紙());
}

void SetDenpyo::Read伝票設定()
{
    // Starts from the papers on screen, because a Null column for the sales slip or the invoice
    // leaves its member as it was. After Clear伝票設定() that is the first paper of the list.
    伝票用紙 p = papers();
    if (settings::Read伝票設定(core::session().gDataDB, p))
        setPapers(p);
}

void SetDenpyo::Entry伝票設定()
{
    // The settings:: prefix picks the function that writes the row over this method of the same
    // name. The papers are taken from the lists when the lambda runs, and the focus moves only on
    // a true result.
    if (confirmedEntry(kCaption, [this] { return settings::Entry伝票設定(core::session().gDataDB, papers()); }))
        m_cmb売上伝票用紙->setFocus();
}

void SetDenpyo::登録()
{
    Entry伝票設定();
    // The printing screens take the papers from memory: reloaded whatever
    // the answer was.
    core::Session &s = core::session();
    // Runs after the save, so a paper just stored is in the row by the time it is read.
    core::Read伝票用紙(s.gDataDB, s.settings);
}

// The screen comes back without a parent and with the stored papers already loaded by its
// constructor.
QWidget *createSetDenpyo()
{
    return new SetDenpyo;
}

} // namespace settings
