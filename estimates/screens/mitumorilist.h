#pragma once

#include "core/screens/listscreen.h"

#include <QHash>

class QLabel;
class QPushButton;

namespace ui {
struct ColumnUpdate;
class DateField;
class Grid;
class ListField;
class Panel;
class TextField;
}

namespace estimates {

// The estimate list (caption "見積一覧"): the saved estimates found by
// customer, period, person in charge and subject, in w見積一覧 (estimatelist.h),
// shown in a grid whose tick and date stay in view. Ticked estimates are
// deleted, the current one opens on the estimate screen, and the list prints.
// The behaviour is in mitumorilist.cpp, the controls in mitumorilistlayout.cpp.
class MitumoriList : public core::ListScreen
{
    Q_OBJECT
public:
    explicit MitumoriList(QWidget *parent = nullptr);
    ~MitumoriList() override;

    void FormInit();
    void Clear見積一覧();
    void AddCmd顧客名in見積一覧();
    void Read担当();
    void Read見積一覧();
    bool ChkGrid見積一覧();
    void OnOff見積一覧(bool tick);
    void Delete見積一覧();
    void Prn見積一覧(bool preview);

protected:
    bool keyPreview(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void firstShown() override;

private:
    // Construction (mitumorilistlayout.cpp).
    void build();
    void buildPeriod();
    void buildGrid();
    void buildButtons();
    void buildConditions();
    void buildPrintChoice();
    void layOutPeriod(bool era);
    QPushButton *button(const QString &name) const { return m_buttons.value(name); }

    void activate() override;
    bool conditionsShown() const;
    void stepMonth(int months);
    void focusCustomerIfConditionsShown();

    // The grid's rules: a tick takes yes or no only and is written at once;
    // a double click anywhere on a row turns its tick over; typed characters
    // are no tick.
    void Grid見積一覧_BeforeColUpdate(ui::ColumnUpdate *u);
    void Grid見積一覧_AfterColUpdate(int row, int column);
    void Grid見積一覧_DblClick(int row, int column);

    // Fields left.
    void cmb表示順_LostFocus();
    void txt終了_Enter();

    // Buttons.
    void cmd戻る_Click();
    void cmdメニュー_Click();
    void cmd顧客参照_Click();
    void cmd印刷_Click();
    void cmd見積_Click();
    void cmdクリア_Click();
    void cmd閉じる_Click();
    void cmd検索条件_Click();
    void cmd検索実行_Click();
    void cmd条件閉じる_Click();
    void cmd条件クリア_Click();
    void cmd印刷サブ_Click(int index);
    void cmdHint_Click();
    void closeAtOnce();

    bool m_leaving = false;

    ui::DateField *m_txt開始 = nullptr;
    ui::DateField *m_txt終了 = nullptr;
    QWidget *m_ImFrame3D3 = nullptr;
    QLabel *m_Label15 = nullptr;
    QLabel *m_lbl上限 = nullptr;
    ui::Grid *m_Grid見積一覧 = nullptr;

    ui::Panel *m_Ct検索条件 = nullptr;
    ui::ListField *m_cmb顧客名 = nullptr;
    ui::ListField *m_cmb表示順 = nullptr;
    ui::ListField *m_cmb担当 = nullptr;
    ui::TextField *m_txt件名 = nullptr;

    ui::Panel *m_SelEnt = nullptr;
    QHash<QString, QPushButton *> m_buttons;
};

QWidget *createMitumoriList();

} // namespace estimates
