#pragma once

#include "maintenance/screens/hosyupage.h"

namespace ui {
class ListField;
class TextField;
}

namespace maintenance {

// Tab 4 "データコンバータ": the import of the two older editions' data
// (the edition in cmbアプリ名, its data file in txtSrcPath, both set back to
// their defaults by every FormInit), and the row "顧客区分、商品区分の追加".
class Hosyuデータコンバータ : public HosyuPage
{
public:
    explicit Hosyuデータコンバータ(Hosyu *frame);

    void FormInit() override;

    ui::ListField *editionList() const { return m_cmbアプリ名; }
    ui::TextField *sourcePath() const { return m_txtSrcPath; }

private:
    ui::ListField *m_cmbアプリ名 = nullptr;
    ui::TextField *m_txtSrcPath = nullptr;
};

} // namespace maintenance
