#pragma once

#include "maintenance/screens/hosyupage.h"

namespace maintenance {

class HosyuHistoryPage;

// Tab 3 "商品売上実績": hosts the product sales history page
// (hosyuhistory.*), which fills its customer list from the frame's names and
// clears itself at the frame's load.
class Hosyu商品売上実績 : public HosyuPage
{
public:
    explicit Hosyu商品売上実績(Hosyu *frame);

    void load() override;
    void setCustomerNames(const QStringList &names) override;

    HosyuHistoryPage *history() const { return m_history; }

private:
    HosyuHistoryPage *m_history = nullptr;
};

} // namespace maintenance
