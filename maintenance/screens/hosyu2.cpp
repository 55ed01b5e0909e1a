/*
 * Lays out the bulk deletion tab: a customer field at the top and, further down, the row that
 * resets the hints. The page does no work of its own; both ways of starting the reset lead to the
 * frame, and the customer names arrive from it through setCustomerNames.
 */
#include "maintenance/screens/hosyu2.h"

#include "maintenance/screens/hosyu.h"
#include "platform/ui/listfield.h"
#include "platform/ui/panel.h"
#include "platform/ui/screenparts.h"
#include "platform/ui/twips.h"

#include <QLabel>
#include <QPushButton>

namespace maintenance {

namespace {

// The rows stand one under the other; the hint row is the eighth.
constexpr int kRowTop = 300, kRowHeight = 600;

} // namespace

Hosyu一括削除::Hosyu一括削除(Hosyu *frame) : HosyuPage(frame, QStringLiteral("Tab一括削除"))
{
    auto *customer = new QLabel(QStringLiteral("顧客名"), this);
    customer->setObjectName(QStringLiteral("lbl顧客"));
    customer->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    ui::placeTwips(customer, 240, kRowTop + 75, 900, 330);
    m_cmb顧客 = new ui::ListField(this);
    m_cmb顧客->setObjectName(QStringLiteral("cmb顧客"));
    m_cmb顧客->setMode(ui::ListField::Mode::Free);
    ui::placeTwips(m_cmb顧客, 1230, kRowTop + 75, 3600, 330);

    // Seven row heights below the first row: 300 + 7 * 600 = 4500 twips.
    const int top = kRowTop + 7 * kRowHeight;
    auto *row = new ui::Panel(this);
    row->setObjectName(QStringLiteral("Cn一括削除8"));
    row->setGeometryTwips(240, top, 8400, 480);
    auto *text = new QLabel(QStringLiteral("すべてのヒントをオリジナルに戻す"), row);
    text->setObjectName(QStringLiteral("lbl一括削除8"));
    text->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // A click on the text is a click on the row.
    text->setAttribute(Qt::WA_TransparentForMouseEvents);
    ui::placeTwips(text, 120, 75, 8000, 330);
    auto *run = ui::makeButton(QStringLiteral("cmd一括削除8"), QStringLiteral("実行"), this);
    run->setFocusPolicy(Qt::TabFocus);
    ui::placeTwips(run, 8760, top, 1000, 480);
    // The row and its button call the same frame method, so the busy test and the confirmation
    // there cover both.
    connect(row, &ui::Panel::clicked, frame, &Hosyu::RestoreHints);
    connect(run, &QPushButton::clicked, frame, &Hosyu::RestoreHints);

    hintButton(QStringLiteral("cmdHint3"), 10440, 180);
}

// Called by the frame only with a non-empty list, so existing entries survive a reading that finds
// no customer.
void Hosyu一括削除::setCustomerNames(const QStringList &names)
{
    ui::fillList(m_cmb顧客, names, QString());
}

} // namespace maintenance
