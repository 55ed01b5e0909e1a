#pragma once

#include "maintenance/screens/hosyupage.h"

#include <QHash>

class QFrame;
class QLabel;
class QProgressBar;
class QPushButton;

namespace ui {
struct ColumnUpdate;
struct GridKey;
class DateField;
class Grid;
class GridDropDown;
class NumberField;
}

namespace maintenance {

// Tab 0 "売掛期首登録": the opening balance of each billing customer at one
// date in Grid明細 (bound to w売上期首), its total, the customer lookup, the
// save and the deletion of ticked rows; and the button 残高再計算 with the
// panel Cn残高再計算 that shows how far the recalculation has come.
class Hosyu売掛期首 : public HosyuPage
{
public:
    explicit Hosyu売掛期首(Hosyu *frame);

    void FormInit() override;
    void load() override;

    void Clear売上期首();
    void AddCmd顧客名in売上期首();
    void Read売上期首();
    void AddNewRec売上期首();
    void Calc売上期首();
    bool Chk売上期首();
    void Entry売上期首();
    void LineDelete();
    void cmd顧客参照_Click();
    void cmd残高再計算_Click();

    ui::DateField *dateField() const { return m_txt日付; }
    ui::Grid *grid() const { return m_Grid明細; }
    QFrame *recalcPanel() const { return m_Cn残高再計算; }

private:
    void Grid明細_BeforeColUpdate(ui::ColumnUpdate *u);
    void Grid明細_AfterColUpdate(int row, int col);
    void Grid明細_KeyDown(ui::GridKey *k);
    void Grid明細_KeyPress(ui::GridKey *k);
    void Grid明細_TextRefused(int row, int col);

    QFrame *m_ImFrame日付 = nullptr;
    ui::DateField *m_txt日付 = nullptr;
    ui::Grid *m_Grid明細 = nullptr;
    ui::GridDropDown *m_DD顧客参照 = nullptr;
    ui::NumberField *m_txt合計 = nullptr;
    QHash<QString, QPushButton *> m_buttons;
    QFrame *m_Cn残高再計算 = nullptr;
    QLabel *m_Msg残高再計算 = nullptr;
    QLabel *m_lbl残高計算 = nullptr;
    QProgressBar *m_progress = nullptr;
    // The balance just edited was refused: Enter stays in its cell.
    bool m_stayInBalance = false;
};

} // namespace maintenance
