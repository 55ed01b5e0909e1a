#pragma once

#include "maintenance/screens/hosyupage.h"

namespace ui {
class ListField;
}

namespace maintenance {

// Tab 3 "商品売上実績": one customer's product sales history; the customer
// list cmb顧客売上実績 names the customer shown.
class Hosyu商品売上実績 : public HosyuPage
{
public:
    explicit Hosyu商品売上実績(Hosyu *frame);

    void setCustomerNames(const QStringList &names) override;

    ui::ListField *customerList() const { return m_cmb顧客売上実績; }

private:
    ui::ListField *m_cmb顧客売上実績 = nullptr;
};

} // namespace maintenance
