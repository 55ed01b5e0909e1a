#pragma once

#include "core/screens/listscreen.h"

#include <QHash>

#include <optional>

class QFrame;
class QLabel;
class QProgressBar;
class QPushButton;
class QToolButton;

namespace ui {
struct ColumnUpdate;
class DateField;
struct GridKey;
class Grid;
class ListField;
class NumberField;
class OptionGroup;
class Panel;
class TextField;
}

namespace invoicing {

// The invoice list screen (caption "請求一覧"): for a closing day and a
// period, the customers whose ledger balance at the end of the period is
// not zero, in the work table w請求一覧, which the grid Grid請求一覧 shows
// with a tick per row and nothing else to edit. The print panel Sel印刷
// prints the ticked customers' invoices or summary invoices in one batch,
// or the whole list; 売上一覧 hands the current row's customer and the
// period to the sales list. Modeless; loaded once, and keeps its list,
// ticks, conditions and panel settings until 戻る, 閉じる or Esc.
class SeikyuList : public core::ListScreen
{
    Q_OBJECT
public:
    explicit SeikyuList(QWidget *parent = nullptr);
    ~SeikyuList() override;

    void FormInit();
    void Clear請求一覧();
    bool Chk請求条件();
    void Calc請求書();
    void OnOff請求一覧(bool tick);
    void Prn請求リスト(bool preview);

protected:
    bool keyPreview(QKeyEvent *event) override;
    void firstShown() override;

private:
    void build();
    void buildConditions();
    void buildGrid();
    void buildPrintPanel();
    void buildButtons();
    void stepMonth(int months);

    void cmd読込_Click();
    void cmd印刷_Click();
    void cmd元帳_Click();
    void cmd実行印刷_Click();
    void cmd選択閉じる_Click();
    // The 名称 of the ticked rows in list order.
    QStringList tickedCustomers();
    void cmdHint_Click();
    void closeAtOnce();
    void txt締日_Enter();
    void Grid請求一覧_KeyPress(ui::GridKey *key);
    void Grid請求一覧_BeforeColUpdate(ui::ColumnUpdate *u);
    void Grid請求一覧_AfterColUpdate(int row, int column);

    bool m_busy = false;  // a list being built: the screen takes nothing else
    // The closing day the period shown was last read with; none after a
    // clearing or a read without one.
    std::optional<int> m_period締日;

    ui::TextField *m_txt締日 = nullptr;
    QFrame *m_ImFrame期間 = nullptr;
    QLabel *m_lbl期間から = nullptr;
    ui::DateField *m_txt開始 = nullptr;
    ui::DateField *m_txt終了 = nullptr;
    QToolButton *m_cmdMonBef = nullptr;
    QToolButton *m_cmdMonNext = nullptr;
    ui::Grid *m_Grid請求一覧 = nullptr;
    QProgressBar *m_Pbar = nullptr;

    ui::Panel *m_Sel印刷 = nullptr;
    ui::OptionGroup *m_opt印刷選択 = nullptr;
    ui::ListField *m_cmb請求明細用紙 = nullptr;
    ui::NumberField *m_nm印刷部数 = nullptr;
    ui::DateField *m_dt請求書印刷日 = nullptr;

    QHash<QString, QPushButton *> m_buttons;
};

QWidget *createSeikyuList();

} // namespace invoicing
