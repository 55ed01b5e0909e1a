#pragma once

// The detail grid of a slip-like screen (the sales slip, the estimate): its
// columns and drop-down lists, the cell rules, the keys, the line
// operations, dragging and the totals. The screen sets it up with one
// SlipLinesTraits value, places the widgets it makes and hears from it by
// signals; what differs between the screens is a field of the traits
// (docs/sales.md, "The lines of a slip and an estimate").

#include "core/screens/lookups.h"
#include "platform/base/currency.h"
#include "platform/db/database.h"
#include "sales/linemoney.h"
#include "sales/lineops.h"
#include "sales/productpanel.h"

#include <QHash>
#include <QObject>
#include <QVariant>

#include <functional>
#include <optional>

class QPushButton;
class QWidget;

namespace ui {
struct ColumnUpdate;
struct GridKey;
struct RowUpdate;
class Grid;
class GridDropDown;
class Panel;
}

namespace sales {

struct SlipLinesTraits
{
    LineTables tables;     // the line table and its sort copy
    QString products;      // the work tables behind the three drop-down lists
    QString units;
    QString categories;
    int lineSetting = 0;   // the element of g明細行 the line count lives in

    // A typed product name looks the product up unless this flag column of
    // the line is set: 実績取得 on the slip (its price came from the
    // customer's history), メモ on the estimate (its name is free text).
    int nameLookupSkippedBy = 0;
    // The name's lookup also writes the master's category, reading and
    // quick mark (the slip); the estimate leaves those cells alone.
    bool nameFillsCategory = true;
    // Enter in a memo line's name goes on to the next line's name (the
    // slip); else it goes to the category as on any line.
    bool memoEnterToNextLine = true;
    // The estimate's lines start with empty flags and count as taxable.
    bool emptyIsTaxable = false;
    // A memo written over a line empties its category too (the slip); the
    // estimate keeps it.
    bool memoClearsCategory = true;

    // The customer rate of the header, for a picked or chosen product.
    std::function<std::optional<base::Currency>()> rate;
    // The totals from the two sums, by the header's tax settings.
    std::function<伝票合計(const 明細合計 &)> totals;
};

class SlipLines : public QObject
{
    Q_OBJECT
public:
    // The grid's columns: one per column of the line table, in its order.
    enum Column {
        C行番号, C商品コード, C商品名, C商品名DD, C商品区分, C単位, C数量, C単価, C金額,
        C非課税, Cメモ, CBold, C実績取得, Cかな, Cクイック, C小計
    };

    // Makes the grid Grid明細 in frame (a click on the frame toggles the line
    // count); place() puts it there.
    SlipLines(SlipLinesTraits traits, ui::Panel *frame, QObject *parent = nullptr);
    ~SlipLines() override;
    // The mode button cmd行モード ("移動" or "コピー": what a drag does).
    QPushButton *makeModeButton(QWidget *parent, int widthTwips);

    // Where the grid stands in its frame (twips) and how many lines it shows.
    void place(int left, int top, int width, int height);
    void setVisibleRows(int rows);

    // Binds the grid and its lists to the work file's tables, once; every
    // line operation works on that file from then on.
    void bind(db::Database &work);
    // The number formats of quantities and prices by the decimal settings.
    void applyFormats(const core::Settings &st);
    // Re-reads the lines, or one drop-down list, after its table changed.
    void refresh();
    void refreshProducts();
    void refreshUnits();
    void refreshCategories();

    // The lines take the focus, at the cell they stand on.
    void setFocus(Qt::FocusReason reason = Qt::OtherFocusReason);
    // Writes an edit in progress into the table; false when the grid keeps
    // it (a cell refused it).
    bool commit();
    // Makes that line current, its column kept; a line outside the grid is
    // passed over.
    void setCurrentLine(int row);
    // Makes the top line in view current (its column kept) and gives its
    // name; empty when no line is in view.
    QString toTopShownLine();
    // The current line's name takes the cursor and the lines the focus.
    void goToName();

    // Recomputes the totals and says them (totalsChanged).
    void Calc明細();

    void DeleteLine();
    void InsertLine();
    // One line more or fewer shown, turning at the limits (lineCountChanged).
    void Toggle明細行数();

    // Turns the current line into a memo line of that text (indented, bold
    // by the settings), its amount gone; an empty memo only gives the grid
    // the focus.
    void writeMemo(const QString &memo);

    // Writes a product choice from the current line down; see
    // WriteProductChoice. Nothing is written when the grid keeps its edit.
    void Take商品(const core::商品選択 &choice);
    // The cursor after a product lookup, from the current line; see
    // PlaceCursorAfterProduct.
    void placeCursorAfterProduct();

    // The product of the current line as the grid shows it (its name with
    // the indentation; no reading); none without a current line or a code.
    std::optional<商品詳細> currentProduct() const;
    // The current line's product code; none without a line or a code.
    std::optional<qint64> currentCode() const;
    // Writes the product stored under code into the current line, its
    // amount by the settings; the row is written and the totals follow.
    void Take商品詳細(qint32 code, const 商品詳細 &d);

signals:
    void totalsChanged(const sales::伝票合計 &totals);
    // A category or unit typed into a line was registered: its list grew.
    void codeRegistered(const QString &kind);
    void lineCountChanged(int lines);
    // The cursor moved to another cell.
    void currentCellChanged();

private:
    bool isBound() const;
    void connectGrid();
    void toggleMode();
    void beforeColumnUpdate(ui::ColumnUpdate *u);
    void afterColumnUpdate(int row, int col);
    void textRefused(int row, int col);
    void beforeRowUpdate(ui::RowUpdate *u);
    void dropDownPicked(int row, int col, const QHash<QString, QVariant> &picked);
    void keyDown(ui::GridKey *k);
    void keyPress(ui::GridKey *k);
    void dragStarted(int row, int col);
    void dropped(int fromRow, int toRow);
    void rule商品名(int row);
    // The line's amount by the amount settings, after its quantity or price
    // (col) changed; a zero there is emptied unless zeros are shown.
    void amountBySettings(int row, int col);
    void zeroToEmpty(int row, int col);
    bool truthAt(int row, int col) const;
    int lineNumberAt(int row) const;
    bool isLine(int row) const;

    SlipLinesTraits m_traits;
    ui::Panel *m_frame;
    ui::Grid *m_grid;
    db::Database *m_work = nullptr;  // the file bound to
    QPushButton *m_mode = nullptr;
    ui::GridDropDown *m_dd商品名 = nullptr;
    ui::GridDropDown *m_dd単位 = nullptr;
    ui::GridDropDown *m_dd商品区分 = nullptr;
};

} // namespace sales
