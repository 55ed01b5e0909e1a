/*
 * Turns the result of a product lookup into grid lines, then decides where the cursor goes.
 * Several products are written downward from the current line, looked up one by one into the
 * session's current record and copied from there; a single product brings its own values and takes
 * the customer rate. Price and quantity are brought to the form the grid shows before the amount
 * is computed from their cells. The line returned is the one cursor placement starts from.
 */
#include "sales/lineui/productchoice.h"

#include "core/screens/showmsg.h"
#include "core/session.h"
#include "platform/ui/grid.h"
#include "sales/linemoney.h"
#include "sales/lineops.h"

#include <cmath>

namespace sales {

namespace {

core::Session &S() { return core::session(); }

// Values are column positions in the grid, so their order must match the columns the grid was set
// up with; a column added on one side alone would send values into the wrong cells.
enum 明細Col { C行番号, C商品コード, C商品名, C商品名DD, C商品区分, C単位, C数量, C単価, C金額, C非課税, Cメモ, CBold, C実績取得 };

db::Value cell(ui::Grid *g, int row, int col) { return db::Value::fromVariant(g->value(row, col)); }

QVariant textVariant(const QString &s) { return s.isEmpty() ? QVariant() : QVariant(s); }

// Without decimals a price or quantity is kept as the whole number shown.
base::Currency shown単価(base::Currency c) { return S().settings.g単価小数 ? c : wholeYen(c); }
// std::round takes halves away from zero: a preset quantity of 2.5 is written as 3, and 0.4 as 0.
double shown数量(double q) { return S().settings.g数量小数 ? q : std::round(q); }

void lineAmount(ui::Grid *g, int r)
{
    // Both factors are read back from the grid, so quantity and price must be in their cells
    // before this runs; without a result the amount is emptied.
    const std::optional<base::Currency> a = 金額切り上げ(quantityOf(cell(g, r, C数量)), moneyOf(cell(g, r, C単価)));
    g->setValue(r, C金額, a ? QVariant::fromValue(*a) : QVariant());
}

void zeroQuantityToEmpty(ui::Grid *g, int r)
{
    if (S().settings.g単価数量ゼロ表示)
        return;
    const db::Value v = cell(g, r, C数量);
    if (!v.isNull() && v.toCurrency().isZero())
        g->setValue(r, C数量, QVariant());
}

} // namespace

std::optional<int> WriteProductChoice(ui::Grid *g, const core::商品選択 &c, std::optional<base::Currency> rate)
{
    const core::Settings &st = S().settings;
    core::CurrentRecords &cur = S().current;
    if (!g->commit())
        return std::nullopt;
    const int row = std::max(0, g->currentRow());
    if (row >= g->rowCount())
        return std::nullopt;
    const QString indent(std::max(0, st.g商品インデント数), u' ');
    const bool withQuantity = st.g商品検索入力数量 != 0;

    if (!c.single) {
        const QStringList codes = c.codes.split(u',');
        int r = row, leftOver = 0;
        for (int i = 0; i < c.markCnt; ++i) {
            // value(i) is empty past the end of the list, so a count above the number of codes is
            // tolerated. An empty entry uses up no line: "12,,15" with a count of 3 fills two
            // adjoining lines.
            const QString code = codes.value(i).trimmed();
            if (code.isEmpty())
                continue;
            // The grid takes no rows beyond its last: what does not fit is
            // counted and told, never dropped unseen.
            if (r >= g->rowCount()) {
                ++leftOver;
                continue;
            }
            // Nothing of the product read before reaches this line.
            core::Seek商品afresh(cur, code.toInt());
            g->setValue(r, C商品コード, code.toLongLong());
            g->setValue(r, C商品名, indent + cur.gSyohin名称.toString());
            g->setValue(r, C商品区分, cur.gSyohin商品区分.toVariant());
            g->setValue(r, C単位, textVariant(cur.gSyohin単位));
            g->setValue(r, C非課税, cur.gSyohin非課税);
            g->setValue(r, C単価, QVariant::fromValue(shown単価(cur.gSyohin単価)));
            if (withQuantity)
                g->setValue(r, C数量, shown数量(st.g商品検索入力数量));
            g->setValue(r, Cメモ, false);
            g->setValue(r, C実績取得, false);
            lineAmount(g, r);
            // Comes after the amount, which is thus computed from the zero and not from an emptied
            // cell.
            zeroQuantityToEmpty(g, r);
            ++r;
        }
        if (leftOver > 0) {
            g->commit();
            core::ShowMsg(QStringLiteral("その他"), QStringLiteral("メッセージ"), productsLeftOverText(leftOver));
        }
    } else {
        if (!c.code.isNull() && !c.code.toString().isEmpty()) {
            g->setValue(row, C商品コード, c.code.toVariant());
            g->setValue(row, C商品名, indent + c.name);
            g->setValue(row, C商品区分, textVariant(c.category));
            g->setValue(row, C単位, textVariant(c.unit));
            g->setValue(row, C単価, QVariant::fromValue(shown単価(
                                        掛率単価(c.price, rate ? db::Value(*rate) : db::Value(), st))));
            if (withQuantity)
                g->setValue(row, C数量, shown数量(st.g商品検索入力数量));
            g->setValue(row, C非課税, c.exempt);
            g->setValue(row, Cメモ, false);
        }
        // A lookup closed without a choice still recomputes the line.
        lineAmount(g, row);
    }
    g->commit();
    return row;
}

// The next line is limited to the last one: with 10 rows and row 9, min(10, 9) stays on 9.
void PlaceCursorAfterProduct(ui::Grid *g, int row)
{
    const core::Settings &st = S().settings;
    if (st.g商品検索入力数量 == 0)
        g->setCurrentCell(row, C数量);
    else if (st.g複数商品参照)
        g->setCurrentCell(row, C商品名);
    else
        g->setCurrentCell(std::min(row + 1, g->rowCount() - 1), C商品名);
    g->setFocus();
}

} // namespace sales
