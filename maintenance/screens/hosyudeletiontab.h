#pragma once

#include "maintenance/screens/hosyupage.h"

namespace ui {
class ListField;
}

namespace maintenance {

// Tab 2 "データの一括削除": rows of bulk deletion, each a description and a
// button "実行"; the customer list cmb顧客 names the customer whose data the
// first row deletes. The hint row, "すべてのヒントをオリジナルに戻す", puts
// the delivered hint texts back (its panel or its button).
class Hosyu一括削除 : public HosyuPage
{
public:
    explicit Hosyu一括削除(Hosyu *frame);

    void setCustomerNames(const QStringList &names) override;

    ui::ListField *customerList() const { return m_cmb顧客; }

    // Row 1: everything of the customer in cmb顧客.
    void DelSiteiKokyaku();
    // Rows 2 to 7: asks, deletes, reports.
    void cmd一括削除_Click(int row);

private:
    ui::ListField *m_cmb顧客 = nullptr;
};

} // namespace maintenance
