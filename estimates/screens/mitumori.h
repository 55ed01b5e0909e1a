#pragma once

#include "core/screens/lookups.h"
#include "estimates/estimateprint.h"
#include "platform/base/currency.h"
#include "platform/db/value.h"
#include "sales/lineui/slipscreen.h"
#include "sales/lineui/sliplines.h"

#include <QHash>

#include <optional>

namespace estimates {

struct 見積書;

// The room a date field's calendar button takes, added to its width.
inline constexpr int kDateButtonTwips = 300;

// The estimate screen (caption "見積書"): one estimate at a time, its header
// above and its lines (sales::SlipLines) bound to the work table
// w見積明細. Modeless; loaded once and kept until 閉じる, 戻る or Esc
// unloads it.
//
// Loading and activation (design notes):
//  1. The load runs when the screen is first shown: FormInit, then, unless an
//     estimate number is handed over (gOpen見積番号), a new estimate under
//     the counter's next number.
//  2. Every activation takes a handed-over number once: it goes into the
//     number field and that estimate is read. The estimate list and the
//     slip screen's estimate button both hand numbers over this way, so a
//     number never waits in the field to be read on leaving it.
class Mitumori : public sales::SlipScreen
{
    Q_OBJECT
public:
    explicit Mitumori(QWidget *parent = nullptr);
    ~Mitumori() override;

    // Binds the data sources and applies the settings (dates, formats, tax
    // panels, paper list, line count).
    void FormInit();
    // Resets the whole estimate; full also empties the number and refills
    // the lists (false just before an estimate is read into the screen).
    void Clear見積書(bool full);
    // What an emptied customer name clears (sales::CustomerBlock::clearCustomer).
    void Clear個人情報_見積();
    void Clear商品参照();
    void Clear見積明細();

    // The lists.
    void AddCmd顧客名in見積();
    void Read顧客区分();
    void Read担当in見積();
    void Read敬称in見積();
    void Readランクin見積();
    void Read支払条件();
    void Read受渡場所();
    void Read有効期限();
    void Read単位in見積();
    void Read商品区分();
    void Read商品名in見積(const QString &mode);
    void Read売上実績(const QString &顧客名);

    // Reads the estimate under the number field's number into the screen:
    // the header, the lines with their indentation, the totals recomputed.
    // A number without a stored estimate leaves the screen empty under it.
    void Read見積書();
    bool Read見積書ヘッダ();
    // Asks, then deletes the estimate of the number shown and starts a new one.
    void Delete見積書();

    // The save: the checks (notice and focus on the first failure), then
    // the save itself; finish also confirms, clears and proposes the next
    // number. A failed save keeps the screen as it was and says 失敗.
    bool 見積書EntryCheck();
    void Entry見積書(bool finish);
    // The transfer into a new sales slip.
    bool Check見積転記();
    void Trans売上伝票();
    // The totals and tax of the lines in w見積明細.
    void Calc明細();
    sales::伝票合計 estimateTotals(const sales::明細合計 &sums) const;
    void showTotals(const sales::伝票合計 &totals);
    // The lines a print covers.
    int GetLineNum見積明細();

    using 商品選択 = core::商品選択;
    // Writes the choice over the lines from the cursor down, recomputes the
    // totals and places the cursor for the next entry.
    void Take商品(const 商品選択 &choice);

    // Prints the estimate as the screen shows it, saved or not, on the paper
    // of the paper list: preview in a window of its own, or to the printer.
    void Exec見積印刷(bool preview);

    // The line count (a click on the grid frame).
    void Toggle明細行数();

protected:
    // F-keys, Esc, and the arrows and Enter of the key ring.
    bool keyPreview(QKeyEvent *event) override;
    // The header fields' leaves.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    EstimatePrintFields printFields() const;
    void buildButtons() override;
    void buildHeader() override;
    void buildGrid() override;
    void buildTotals() override;
    void buildPanels() override;
    // The key ring of the header fields.
    void finishBuild() override;

    void load() override;
    void activate() override;
    void resizeFor(int lines);

    // Buttons.
    void cmdMonBef_Click();
    void cmdMonNext_Click();
    void cmdクリア_Click();
    void cmdメニュー_Click();
    void cmd戻る_Click();
    void cmd閉じる_Click();
    void cmd見積一覧_Click();
    void cmd売上伝票_Click();
    void cmdHint_Click();
    void cmd支払条件_Click();
    void cmd確定_Click();
    void cmd登録_Click();
    void cmd登録サブ_Click(int index);
    void cmd削除_Click();
    void cmd転記_Click();
    // The header as the save, the check and the transfer take it.
    見積書 estimateFromScreen() const;
    void Entry見積書(bool finish, bool replaceConfirmed);
    void cmd顧客参照_Click();
    void cmd郵便番号_Click();
    void cmdメモ_Click();
    void cmd商品_Click();

    // Leaving header fields.
    void txt伝票番号_LostFocus();
    // The next number into the number field, as the screen's own.
    void propose番号();
    // A condition's list left with a text of its own.
    void leaveCodeList(ui::ListField *field);
    bool leave(QWidget *field);
    // Moves along the key ring; false when the field has no move for the key.
    bool moveByKey(QWidget *from, int key);

    // Header.
    QWidget *m_frame日付 = nullptr;  // ImFrame3D3, around the date
    QWidget *m_frame担当 = nullptr;  // ImFrame3D4, the person in charge
    ui::ListField *m_ランク = nullptr;
    ui::TextField *m_売上伝票番号 = nullptr;
    ui::Panel *m_税処理panel = nullptr;  // Cn税処理

    // Conditions.
    ui::Panel *m_見積条件 = nullptr;
    QWidget *m_frame納期 = nullptr;  // ImFrame3D23
    ui::DateField *m_納期 = nullptr;
    ui::ListField *m_受渡場所 = nullptr;
    ui::ListField *m_支払条件 = nullptr;
    ui::ListField *m_有効期限 = nullptr;
    ui::TextField *m_件名 = nullptr;

    // Lines and totals.
    ui::Panel *m_合計表示 = nullptr;
    ui::Panel *m_税抜計panel = nullptr;  // Cn税抜計
    ui::Panel *m_税panel = nullptr;      // Cn税
    ui::NumberField *m_合計 = nullptr;

    // Save and print.
    ui::ListField *m_見積書用紙 = nullptr;
    // The number the estimate shown was read from or saved under; none for
    // one the screen did not read, so that saving over a stored one asks.
    std::optional<qint32> m_読込番号;
    // The number field's text as the screen last set or read it.
    QString m_番号;

    // The conditions' fields left with free text and the kind each registers under.
    QHash<ui::ListField *, QString> m_codeKinds;
    // Enter, Right and Left of the fields with their own moves.
    struct Moves
    {
        QWidget *enter = nullptr;
        QWidget *right = nullptr;
        QWidget *left = nullptr;
        QWidget *down = nullptr;
        QWidget *up = nullptr;
        int tab = -1;  // the tab page to show before the move
    };
    QHash<QWidget *, Moves> m_moves;
    QList<QWidget *> m_tabOrder;  // fields moving by Enter/Down and Up in this order

    bool m_leaving = false;  // a leave handler runs (it may move the focus itself)
};

QWidget *createMitumori();

} // namespace estimates
