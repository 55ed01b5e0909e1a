/*
 * Lays out the product sales history tab, a customer field with its label and a hint button. The
 * names reach the field through setCustomerNames, which the frame calls on each page after reading
 * the customers, and skips when it found none.
 */
#include "maintenance/screens/hosyu3.h"

#include "platform/ui/listfield.h"
#include "platform/ui/screenparts.h"
#include "platform/ui/twips.h"

#include <QLabel>

namespace maintenance {

Hosyu商品売上実績::Hosyu商品売上実績(Hosyu *frame) : HosyuPage(frame, QStringLiteral("Tab商品売上実績"))
{
    auto *customer = new QLabel(QStringLiteral("顧客名"), this);
    customer->setObjectName(QStringLiteral("lbl顧客売上実績"));
    customer->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    ui::placeTwips(customer, 240, 300, 900, 330);
    m_cmb顧客売上実績 = new ui::ListField(this);
    m_cmb顧客売上実績->setObjectName(QStringLiteral("cmb顧客売上実績"));
    m_cmb顧客売上実績->setMode(ui::ListField::Mode::Free);
    ui::placeTwips(m_cmb顧客売上実績, 1230, 300, 3600, 330);
    hintButton(QStringLiteral("cmdHint4"), 10440, 180);
}

void Hosyu商品売上実績::setCustomerNames(const QStringList &names)
{
    ui::fillList(m_cmb顧客売上実績, names, QString());
}

} // namespace maintenance
