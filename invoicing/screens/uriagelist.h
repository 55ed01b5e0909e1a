#pragma once

#include "invoicing/salesinvoice.h"
#include "invoicing/uriagelist.h"
#include "core/screens/listscreen.h"

#include <QHash>

#include <functional>

class QLabel;
class QPrinter;
class QPushButton;
class QToolButton;

namespace report {
class PageList;
}

namespace ui {
class DateField;
class Grid;
class ListField;
class NumberField;
class Panel;
class TextField;
}

namespace invoicing {

// The sales list screen (caption "売上一覧"): the ledger rows of one
// customer, or of all, over a period, in the work table w売上一覧 that the
// grid Grid売上一覧 shows, with the seven header totals above it. Opens the
// sales slip or the payment slip behind a row; prints the list on plain
// paper or on the ledger sheets LG-401 and LG-402, and the invoice or the
// summary invoice of the listed customer. Modeless; built once and
// kept until 戻る, 閉じる or Esc. Each activation takes a pending hand-over
// once (docs/invoicing.md gives the contract).
class UriageList : public core::ListScreen
{
    Q_OBJECT
public:
    explicit UriageList(QWidget *parent = nullptr);
    ~UriageList() override;

    void FormInit();
    void Clear売上一覧();
    void Clear売上一覧日付顧客なし();
    void AddCmd顧客名to売上一覧();
    bool chk売上一覧();
    // The rows, and with a header its totals as CalcHeader gives them.
    void Read売上一覧(売上一覧Header *header = nullptr);
    void CalcHeader();
    void Prn売上一覧(bool preview);
    void PrnLG401(bool preview);
    void PrnLG402(bool preview);
    // The invoice of the listed customer on plain A4, and its line count.
    void SetPrnData請求書A4_売上一覧(bool preview);
    int GetLine請求書();

    // The conditions as the fields show them.
    売上一覧条件 conditions() const;
    // The customer of the last read (読込, hand-over, month step); the
    // invoices print only while the customer field still shows it.
    QString readCustomer() const { return m_readCustomer; }

protected:
    bool keyPreview(QKeyEvent *event) override;
    void firstShown() override;

private:
    void build();
    void buildPanels();
    void activate() override;
    void readRowsAndTotals();
    void showHeader(const 売上一覧Header &h);
    void stepMonth(int months);
    void cmd読込_Click();
    void cmd顧客参照_Click();
    void cmd商品参照_Click();
    void cmd売上伝票_Click();
    void cmd印刷_Click();
    void cmd請求書_Click();
    void cmd売上一覧印刷_Click(int index);
    void cmd請求書印刷_Click(int index);
    void cmd合計請求書印刷_Click(int index);
    void cmd印刷サブ閉じる_Click();
    void show但書ByPaper();
    // The customer the invoices may print: the last read's while the
    // customer field still shows it, else none.
    QString invoiceCustomer() const;
    SalesListInvoiceFields invoiceFields() const;
    void txt終了_Enter();
    void fill印刷開始行();
    void fillListHeader();

    ui::ListField *m_cmb顧客名 = nullptr;
    ui::ListField *m_cmb表示区分 = nullptr;
    ui::DateField *m_txt開始 = nullptr;
    ui::DateField *m_txt終了 = nullptr;
    ui::TextField *m_txt商品名 = nullptr;
    ui::ListField *m_cmb読込順 = nullptr;
    ui::NumberField *m_txt締日 = nullptr;
    ui::NumberField *m_txt繰越 = nullptr;
    ui::NumberField *m_txt売上計 = nullptr;
    ui::NumberField *m_txt税計 = nullptr;
    ui::NumberField *m_txt入金額 = nullptr;
    ui::NumberField *m_txt入金値引 = nullptr;
    ui::NumberField *m_txt残高 = nullptr;
    ui::NumberField *m_txt伝票枚数 = nullptr;
    QWidget *m_ImFrame期間 = nullptr;
    QLabel *m_lbl期間から = nullptr;
    QToolButton *m_cmdMonBef = nullptr;
    QToolButton *m_cmdMonNext = nullptr;
    QToolButton *m_cmd商品参照 = nullptr;
    QLabel *m_lbl商品名 = nullptr;
    ui::Grid *m_Grid売上一覧 = nullptr;

    // The print panel.
    ui::Panel *m_SelEnt = nullptr;
    ui::ListField *m_cmb売上一覧用紙 = nullptr;
    ui::ListField *m_cmb印刷開始行 = nullptr;
    ui::DateField *m_Dt印刷日 = nullptr;
    // The invoice panel.
    ui::Panel *m_Cn請求書印刷 = nullptr;
    ui::ListField *m_cmb請求明細用紙 = nullptr;
    ui::NumberField *m_nm印刷部数 = nullptr;
    ui::DateField *m_dt請求書印刷日 = nullptr;
    // Its receipt part, read by B-404 and B-405.
    ui::Panel *m_Cn但書 = nullptr;
    ui::ListField *m_cmb但書 = nullptr;
    ui::DateField *m_Dt領収書日付 = nullptr;
    ui::NumberField *m_num領収書番号MAX = nullptr;

    QHash<QString, QPushButton *> m_buttons;
    QString m_readCustomer;
    // The tax of the boxes that the balance counts, for the summary invoice.
    base::Currency m_外税;
};

QWidget *createUriageList();

// LG-402 one sheet at a time: each of the first `sheets` pages as a print
// job of its own named "PrintLG402" on the printer, with pause() between
// two pages so that the next sheet can go in. The pages printed; stops at
// the first page that fails.
int printLG402Pages(const report::PageList &pages, int sheets, QPrinter &printer, const std::function<void()> &pause,
                    QString *error = nullptr);

} // namespace invoicing
