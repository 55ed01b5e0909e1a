#pragma once

#include "core/productpanelcode.h"
#include "platform/report/output.h"
#include "platform/ui/screen.h"

class QCheckBox;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace ui {
class ButtonArray;
struct ColumnUpdate;
struct GridKey;
class Grid;
class GridDropDown;
class ListField;
class NumberField;
class Panel;
class TextField;
}

namespace masters {

// The print panel's buttons of the product screen: sets gList区分 to the
// class filter's text and runs a new rpt商品リスト over the work file, to a
// preview window of its own or to the printer after the printer dialog.
report::OutputOutcome Prn商品リスト(const QString &区分, bool preview, QWidget *parent = nullptr);

// The product screen: the products in an editable grid over w商品マスタ, a
// category filter, the list's save and deletion, the print panel SelEnt and
// the detail panel Cn商品詳細 (syohindetail.cpp).
class syohin : public ui::Screen {
    Q_OBJECT
public:
    explicit syohin(QWidget *parent = nullptr);

    void FormInit();
    void Clear商品マスタ();
    void Read商品マスタ();
    void Read商品マスタ単位();
    void Read商品区分();
    void Entry商品マスタ(bool confirm = false);
    void LineDelete商品マスタ();
    void AddNewRec商品情報();
    void Clear商品詳細();
    void Entry商品詳細();
    void Delete商品詳細();

    void cmd登録_Click();
    void cmd削除_Click();
    void cmd印刷_Click();
    void cmd詳細_Click();
    void cmdクリア_Click();
    void cmd読込_Click();
    void cmd商品参照_Click();
    void cmd詳細閉じる_Click();
    void cmd印刷サブ_Click(int index);

    // The row of the list that carries the code; rowCount() (past the last
    // row) when none does.
    int rowOfCode(qint64 code) const;

protected:
    bool keyPreview(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The grid's rules: the tick and yes/no columns take only yes or no, a
    // price or code out of range is refused with the range caution; a named
    // row without a code gets the next one, and a new class or unit joins
    // its code list; Enter on the last column goes on to the next row's code.
    void Grid商品マスタ_BeforeColUpdate(ui::ColumnUpdate *u);
    void Grid商品マスタ_AfterColUpdate(int row, int column);
    void Grid商品マスタ_TextRefused(int row, int column, const QString &text);
    void Grid商品マスタ_KeyDown(ui::GridKey *k);

    void buildDetailPanel();
    // Puts into numCode what the product the panel names allows (core/productpanelcode.h).
    void followPanelCode();
    void moveToCode(qint64 code);
    void showProgress(int percent);

    ui::Grid *m_Grid商品マスタ;
    ui::GridDropDown *m_DD単位;
    ui::GridDropDown *m_DD商品マスタ区分;
    int m_priceDecimals = 0; // the decimals the price column shows
    ui::ListField *m_cmb商品区分選択;
    QLineEdit *m_txt商品数;
    QProgressBar *m_Pbar;
    QPushButton *m_cmd読込;
    ui::Panel *m_SelEnt;
    ui::ButtonArray *m_cmd印刷サブ;

    // The detail panel.
    ui::Panel *m_Cn商品詳細;
    ui::NumberField *m_numCode;
    ui::TextField *m_txt品名;
    ui::TextField *m_txtふりがな;
    ui::ListField *m_cmb商品区分;
    ui::ListField *m_cmb単位;
    ui::NumberField *m_num単価;
    QCheckBox *m_chk非課税;
    QCheckBox *m_chkクイック;
    core::ProductPanelCode m_panelCode;  // what numCode names
};

} // namespace masters
