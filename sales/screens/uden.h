#pragma once

#include "core/productpanelcode.h"
#include "core/screens/lookups.h"
#include "sales/lineui/slipscreen.h"
#include "sales/linemoney.h"
#include "sales/slip.h"

class QCheckBox;
class QProgressBar;
class QWindow;

namespace ui {
class TimeField;
}

namespace sales {

// The sales-slip screen (caption "売上伝票"): one slip at a time, its header
// above and its lines (sales::SlipLines) bound to the work table
// w売伝明細. Modeless; loaded once and kept until 閉じる or 戻る unloads it.
//
// Loading and activation (design notes):
//  1. The load runs when the screen is first shown. It binds the lines to
//     the work file, takes the hand-overs as an activation (a slip number,
//     an estimate transfer), then formats (FormInit), then restores an
//     interrupted save or starts a new slip, and at its end empties the
//     hand-overs.
//  2. While the load runs, the activation leaves the handed-over slip number
//     set, so that the load does not start a new slip over the one read.
//  3. Every later activation takes a slip number handed over since, once.
//  4. Numbers that mark other documents (0, 9999999) are never taken.
class Uden : public SlipScreen
{
    Q_OBJECT
public:
    explicit Uden(QWidget *parent = nullptr);
    ~Uden() override;

    // Binds the data sources, places the panels, sets the formats by the
    // settings, refills the paper lists and sizes the screen for the
    // company's line count.
    void FormInit();
    // Empties the slip. newSlip: the slip number is emptied too and the list
    // fields are refilled (a new slip); false just before a slip is read
    // into the screen.
    void Clear売上伝票(bool newSlip);
    // Empties the customer block and refills the three tax lists.
    void Clear個人情報_売上伝票();
    void Clear商品参照();
    void Clear伝票明細();

    // The lists (customers, code lists, units and categories, products).
    void AddCmd顧客名();
    void Read担当();
    void Read敬称();
    void Read顧客区分();
    void Read但書();
    void Read単位();
    void Read商品区分();
    void Read商品名(const QString &mode);
    void Read売上実績(const QString &顧客名);

    // Reads the saved slip whose number stands in the number field
    // (sales/slipread.h); a number without a saved slip leaves the screen
    // cleared under that number. The customer's sales history and record
    // follow the slip read.
    void Read売上伝票();
    // Takes over the estimate handed to a freshly loaded screen.
    void Read見積転記();
    // The slip of an interrupted save, from the recovery copies.
    void Restore売上伝票();
    // 削除 (F6): deletes the saved slip of the number field after a question
    // (sales/slipdelete.h), says whether it was deleted and starts a new
    // slip; a marker number or one without a saved slip is refused.
    void DeleteUden();

    // Prints the slip as the screen shows it, saved or not, on the paper of
    // the save choice's list: with the slip date or without, to the preview
    // or after the printer dialog to the printer. The save choice's buttons
    // call it (登録+印刷 and 印刷 with (true, false), 日付なし印刷 with
    // (false, false), ﾌﾟﾚﾋﾞｭｰ with (true, true)); the save runs after it
    // whatever the print's outcome. A print that fails says so.
    void Exec納品書印刷(bool withDate, bool preview);

    // Prints an invoice of the slip as the screen shows it, on the paper of
    // the invoice frame's list: B-401, B-402, B-403 or plain A4 for any other
    // text; with today's issue date and the slip date or without, to the
    // preview or after the printer dialog. An invoice that fails says so.
    void Exec請求書印刷(bool withDates, bool preview);
    // The invoice frame's buttons: 0 印刷, 1 日付なし印刷, 2 ﾌﾟﾚﾋﾞｭｰ, 3 閉じる;
    // the frame closes after each and the slip number takes the focus.
    void cmdPrn請求書_Click(int index);

    // The line-count toggle (a click on the grid frame).
    void Toggle明細行数();

    // The slip totals and tax from the lines and the header's tax settings.
    void Calc明細();
    int GetLineNum売伝明細();
    // Registers the remark as a phrase of the slips, after a question.
    void Entry売伝備考();

    // The save: the option panel SelEnt (登録, F5), its six options, the
    // check of the required fields and the save itself (sales/slipsave.h).
    void cmd登録_Click();
    void cmd登録サブ_Click(int index);
    bool EntryCheck();
    void Entry売上伝票();
    // The header as a slip value, and back (the restore).
    sales::売上伝票 slipFromScreen() const;
    void slipToScreen(const sales::売上伝票 &slip);

    // The counter's next number into the slip-number field; the field is
    // left empty, with a notice, when the numbers are used up.
    void Set新伝票番号();

    // Lookups and hand-offs (udenlookups.cpp). Each lookup runs one object
    // of its library for one click; a library that cannot be had changes
    // nothing.
    void cmdメモ_Click();
    void cmd商品_Click();
    void cmd顧客参照_Click();
    void cmd請求先参照_Click();
    void cmd備考_Click();
    void cmd備考登録_Click();
    void cmd郵便_Click();
    void cmd入金_Click();
    void cmd元帳_Click();
    using 商品選択 = core::商品選択;
    // Writes the choice into the current line (several products from it
    // down, up to the last line), recomputes the totals and places the
    // cursor for the next entry.
    void Take商品(const 商品選択 &choice);

    // The product panel (udenproduct.cpp).
    void cmd商品詳細_Click();
    void Entry商品詳細();
    void Delete商品詳細();
    void cmd詳細クリア_Click();
    void cmd詳細閉じる_Click();

protected:
    bool keyPreview(QKeyEvent *event) override;
    bool takesActivation() const override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void connectHeader();
    // A header field the user left.
    void headerLeft(QWidget *w);
    // A customer found by name came into the block: the sheet prints'
    // addressee belonged to another customer.
    void customerLoaded(const QString &name);
    // The block was cleared: the slip's own customer fields go with it.
    void customerCleared();

    // The detail grid (sales/lineui/sliplines.h) and its totals shown.
    伝票合計 slipTotals(const 明細合計 &sums) const;
    void showTotals(const 伝票合計 &totals);
    void buildHeader() override;
    void buildGrid() override;
    void buildTotals() override;
    void buildButtons() override;
    void buildPanels() override;
    void finishBuild() override;
    void buildSaveOptions();
    void buildLookupButtons();
    void buildProductPanel();
    void clear商品詳細();
    // Puts into numCode what the product the panel names allows (core/productpanelcode.h).
    void followPanelCode();

    void load() override;
    void activate() override;
    void resizeFor(int lines, bool toggled);
    void noteFocusWindow(QWindow *window);

    // The save choice's paper list: the receipt note shows for D-402.
    void cmb売上伝票用紙_Change();

    // The buttons of this screen.
    void cmdクリア_Click();
    void cmdメニュー_Click();
    void cmd閉じる_Click();
    void cmd戻る_Click();
    void cmdHint_Click();
    void cmdMonBef_Click();
    void cmdMonNext_Click();
    void cmd請求書_Click();
    void cmd見積_Click();
    bool txt伝票番号_KeyDown(QKeyEvent *event);
    // Steps the slip number by delta; a marker number is refused.
    void step伝票番号(qint64 delta);

    // Header.
    ui::TimeField *m_Time = nullptr;
    ui::TextField *m_見積番号 = nullptr;
    ui::TextField *m_印刷名 = nullptr;
    ui::TextField *m_備考 = nullptr;
    ui::DateField *m_入金日付 = nullptr;
    ui::NumberField *m_入金 = nullptr;
    QWidget *m_frame日付 = nullptr;   // ImFrame3D4, beside the date
    QWidget *m_frame入金日付 = nullptr; // ImFrame3D3, the payment date

    // Lines and totals.
    ui::Panel *m_合計 = nullptr;
    ui::NumberField *m_合計額 = nullptr;
    QProgressBar *m_Pbar = nullptr;  // a slip being read or saved
    void showProgress(int percent);

    // Option panels.
    ui::ListField *m_売上伝票用紙 = nullptr;
    ui::Panel *m_但書 = nullptr;
    ui::ListField *m_但書List = nullptr;
    ui::Panel *m_Sel請求書 = nullptr;
    ui::ListField *m_請求明細用紙 = nullptr;
    ui::Panel *m_商品詳細 = nullptr;
    ui::NumberField *m_numCode = nullptr;
    ui::TextField *m_txt品名 = nullptr;
    ui::NumberField *m_単価 = nullptr;  // the product panel's price
    ui::ListField *m_単位List = nullptr;
    ui::ListField *m_商品区分List = nullptr;
    QCheckBox *m_chk非課税 = nullptr;
    QCheckBox *m_chkクイック = nullptr;
    ui::TextField *m_txt商品ふりがな = nullptr;
    core::ProductPanelCode m_panelCode;  // what numCode names

    // The number the slip on the screen was read from; none for a new slip.
    std::optional<qint64> m_読込番号;

    QString m_loaded顧客名;  // the customer last loaded into the header
    bool m_loading = false;
    bool m_lastOtherWasModal = false; // the focus came from a modal window
};

QWidget *createUden();

} // namespace sales
