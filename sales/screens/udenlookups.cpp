// The lookups and hand-offs of the slip screen: memo, product, customer,
// billing customer, remark, postal code, the payment copy and the sales list.
// The lookups it shares with the estimate screen are core/screens/lookups.h.

#include "sales/screens/uden.h"

#include "core/records.h"
#include "core/screens/lookups.h"
#include "core/screens/navigation.h"
#include "core/screens/showmsg.h"
#include "core/session.h"
#include "platform/com/create.h"
#include "platform/com/noteseek.h"
#include "platform/ui/datefield.h"
#include "platform/ui/listfield.h"
#include "platform/ui/numberfield.h"
#include "platform/ui/panel.h"
#include "platform/ui/screenparts.h"
#include "platform/ui/textfield.h"
#include "platform/ui/twips.h"
#include "sales/lineui/customerblock.h"
#include "sales/lineui/sliplines.h"

#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>


namespace sales {

namespace {

core::Session &S() { return core::session(); }

QPushButton *lookupButton(QWidget *parent, const QString &name, const QString &caption, int left, int top, int width)
{
    QPushButton *b = ui::makeCommandButton(parent, name, caption, width);
    b->setFocusPolicy(Qt::NoFocus);
    ui::placeTwips(b, left, top, width, 330);
    return b;
}

} // namespace

void Uden::buildLookupButtons()
{
    // Beside the fields they fill: the postal code and the billing customer
    // on their tab pages, the remark's two under it, the payment beside its
    // field, the product panel's in the totals row.
    auto *page1 = m_customer->page(0);
    auto *page2 = m_customer->page(1);
    auto *page3 = m_customer->page(2);
    QPushButton *postal = lookupButton(page1, QStringLiteral("cmd郵便"), QStringLiteral("〒"), 2760, 120 + 2 * 450, 450);
    postal->setToolTip(QStringLiteral("郵便番号から住所を検索します"));
    QPushButton *billing = lookupButton(page2, QStringLiteral("cmd請求先参照"), QStringLiteral("請求先"), 6450, 120 + 4 * 450, 850);
    QPushButton *remark = lookupButton(page3, QStringLiteral("cmd備考"), QStringLiteral("備考"), 1200, 120 + 2 * 450, 1000);
    QPushButton *entry = lookupButton(page3, QStringLiteral("cmd備考登録"), QStringLiteral("備考登録"), 2300, 120 + 2 * 450, 1300);

    QPushButton *payment = lookupButton(m_基礎, QStringLiteral("cmd入金"), QString(), 10450, 3600, 450);
    payment->setIcon(style()->standardIcon(QStyle::SP_ArrowLeft));
    payment->setToolTip(QStringLiteral("合計を入金にします"));
    auto *paymentLabel = new QLabel(QStringLiteral("入金処理"), m_基礎);
    paymentLabel->setObjectName(QStringLiteral("lbl入金処理"));
    paymentLabel->setGeometry(ui::twipsToPixelsX(10920, paymentLabel), ui::twipsToPixelsY(3600, paymentLabel),
                              ui::twipsToPixelsX(880, paymentLabel), ui::twipsToPixelsY(330, paymentLabel));

    QPushButton *detail = lookupButton(m_合計, QStringLiteral("cmd商品詳細"), QStringLiteral("商品詳細"), 2300, 390, 1200);
    detail->setFixedHeight(ui::twipsToPixelsY(315, detail));

    for (QPushButton *b : {postal, billing, remark, entry, payment, detail})
        addButton(b);
    connect(postal, &QPushButton::clicked, this, [this] { cmd郵便_Click(); });
    connect(billing, &QPushButton::clicked, this, [this] { cmd請求先参照_Click(); });
    connect(remark, &QPushButton::clicked, this, [this] { cmd備考_Click(); });
    connect(entry, &QPushButton::clicked, this, [this] { cmd備考登録_Click(); });
    connect(payment, &QPushButton::clicked, this, [this] { cmd入金_Click(); });
    connect(detail, &QPushButton::clicked, this, [this] { cmd商品詳細_Click(); });
    connect(button(QStringLiteral("cmd商品")), &QPushButton::clicked, this, [this] { cmd商品_Click(); });
    connect(button(QStringLiteral("cmd顧客参照")), &QPushButton::clicked, this, [this] { cmd顧客参照_Click(); });
    connect(button(QStringLiteral("cmdメモ")), &QPushButton::clicked, this, [this] { cmdメモ_Click(); });
    connect(button(QStringLiteral("cmd元帳")), &QPushButton::clicked, this, [this] { cmd元帳_Click(); });
}

// --- Memo -------------------------------------------------------------------------

void Uden::cmdメモ_Click() { m_lines->writeMemo(core::askMemo()); }

// --- Products -----------------------------------------------------------------------

void Uden::cmd商品_Click()
{
    if (const std::optional<商品選択> c = core::askProduct()) {
        Take商品(*c);
        return;
    }
    // No lookup to be had: the lines stay, the totals and the cursor follow.
    Calc明細();
    m_lines->placeCursorAfterProduct();
}

// --- Customer and billing customer ------------------------------------------------------

void Uden::cmd顧客参照_Click()
{
    const QString name = core::askCustomer();
    m_customer->showPage(0);
    if (name.isEmpty()) {
        m_customer->field(CustomerBlock::F顧客名)->setFocus();
        return;
    }
    core::CurrentRecords &c = S().current;
    c.gKokyaku名称 = name;
    core::Read顧客マスタ(S().gDataDB, S().settings, c, QStringLiteral("名称"));
    m_customer->setText(CustomerBlock::F顧客名, c.gKokyaku名称);
    // The focus passes through the customer field on its way to the grid;
    // its leave handling runs here, as the window may take the focus back
    // from the dialog only later.
    m_customer->takeCustomer();
    m_lines->goToName();
}

void Uden::cmd請求先参照_Click()
{
    const QString name = core::askCustomer();
    if (!name.isEmpty())
        m_customer->setText(CustomerBlock::F請求先, name);
    m_customer->showPage(1);
    m_customer->focusAtEnd(CustomerBlock::F請求先);
}

// --- Remark ---------------------------------------------------------------------------

void Uden::cmd備考_Click()
{
    QString phrase;
    if (com::Ptr<com::ClsNoteSeek> seek = com::create<com::ClsNoteSeek>()) {
        seek->setPcDataFile(db::Value(S().paths.gDataDBPath));
        seek->setPcWorkFile(db::Value(S().paths.gWorkDBPath));
        if (seek->FormShow()) {
            seek->SetRetVal();
            phrase = seek->pc内容().toString();
        }
    }
    if (!phrase.isEmpty())
        m_備考->setText(phrase);
    m_customer->showPage(2);
    ui::focusAtEnd(m_備考);
}

void Uden::cmd備考登録_Click()
{
    Entry売伝備考();
}

// --- Postal code ------------------------------------------------------------------------

void Uden::cmd郵便_Click() { m_customer->takePostal(); }

// --- Payment ------------------------------------------------------------------------------

void Uden::cmd入金_Click()
{
    m_入金->setValue(m_合計額->value());
    if (m_入金日付->isNull())
        m_入金日付->setDate(QDate::currentDate());
    m_入金->setFocus();
}

// --- Sales list -----------------------------------------------------------------------------

void Uden::cmd元帳_Click()
{
    const QString target = QStringLiteral("UriageList");
    // Until the sales list is in the program the button changes nothing,
    // and no hand-over is left for another screen to take.
    if (!core::isScreenRegistered(target))
        return;
    core::HandOver &h = S().handover;
    h.gOpen顧客名 = m_customer->text(CustomerBlock::F顧客名);
    h.gOpen日付 = m_日付->date().value_or(QDate());
    // A closing day outside 1–31 (the 0 an estimate can bring) is handed
    // over as 0, the calendar month, never as what an earlier hand-over left.
    const std::optional<qint64> day = m_customer->closingDay();
    h.gOpen締日 = day && *day >= 1 && *day <= 31 ? int(*day) : 0;
    core::FormStack(QStringLiteral("PUSH"), this);
    core::showScreen(target);
}

} // namespace sales
