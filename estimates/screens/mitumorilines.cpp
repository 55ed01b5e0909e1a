// The detail grid of the estimate screen: the cell rules, the product pick,
// the keys, the line operations, the line-count toggle and the product
// lookup. The money and reorder rules are the slip's, over the estimate's
// own tables.

#include "estimates/screens/mitumori.h"

#include "core/codeentry.h"
#include "core/records.h"
#include "core/screens/showmsg.h"
#include "core/session.h"
#include "estimates/estimatelines.h"
#include "estimates/estimatetables.h"
#include "platform/base/cp932.h"
#include "platform/ui/grid.h"
#include "platform/ui/numberfield.h"
#include "platform/ui/panel.h"
#include "sales/linemoney.h"
#include "sales/lineops.h"
#include "sales/lineui/productchoice.h"

#include <QKeyEvent>
#include <QPushButton>

#include <algorithm>
#include <cmath>

namespace estimates {

namespace {

using base::Currency;

core::Session &S() { return core::session(); }

enum 明細Col { C行番号, C商品コード, C商品名, C商品名DD, C商品区分, C単位, C数量, C単価, C金額, C非課税, Cメモ, CBold, C実績取得 };

db::Value cell(ui::Grid *g, int row, int col) { return db::Value::fromVariant(g->value(row, col)); }

QVariant moneyVariant(const std::optional<Currency> &c) { return c ? QVariant::fromValue(*c) : QVariant(); }

// A price as the grid keeps it: without decimals, the whole number it shows.
Currency shown単価(Currency c) { return S().settings.g単価小数 ? c : sales::wholeYen(c); }

bool isEnter(const QKeyEvent *e) { return e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter; }

} // namespace

void Mitumori::connectGrid()
{
    connect(m_grid, &ui::Grid::beforeColumnUpdate, this, &Mitumori::Grid明細_BeforeColUpdate);
    connect(m_grid, &ui::Grid::afterColumnUpdate, this, &Mitumori::Grid明細_AfterColUpdate);
    connect(m_grid, &ui::Grid::textRefused, this, &Mitumori::Grid明細_TextRefused);
    connect(m_grid, &ui::Grid::beforeRowUpdate, this, &Mitumori::Grid明細_BeforeUpdate);
    connect(m_grid, &ui::Grid::dropDownPicked, this, &Mitumori::Grid明細_DropDownPicked);
    connect(m_grid, &ui::Grid::keyDown, this, &Mitumori::Grid明細_KeyDown);
    connect(m_grid, &ui::Grid::keyPress, this, &Mitumori::Grid明細_KeyPress);
    connect(m_grid, &ui::Grid::rowDragStarted, this, &Mitumori::Grid明細_DragStarted);
    connect(m_grid, &ui::Grid::rowDropped, this, &Mitumori::Grid明細_Dropped);
    m_grid->setRowDragEnabled(true);
    connect(m_明細, &ui::Panel::clicked, this, &Mitumori::Toggle明細行数);
    connect(button(QStringLiteral("cmd行削除")), &QPushButton::clicked, this, &Mitumori::DeleteLine);
    connect(button(QStringLiteral("cmd行挿入")), &QPushButton::clicked, this, &Mitumori::cmd行挿入_Click);
    connect(button(QStringLiteral("cmd行モード")), &QPushButton::clicked, this, &Mitumori::cmd行モード_Click);
    connect(button(QStringLiteral("cmd商品")), &QPushButton::clicked, this, &Mitumori::cmd商品_Click);
}

// --- Entry checks and cell rules ------------------------------------------------

void Mitumori::Grid明細_BeforeColUpdate(ui::ColumnUpdate *u)
{
    const core::Settings &st = S().settings;
    const db::Value v = db::Value::fromVariant(u->value);
    if (u->column == C商品名) {
        const QString text = v.toString();
        if (base::byteLengthCp932(text) > 40)
            u->value = base::leftBytesCp932(text, 40);
        return;
    }
    // Without decimals the value kept is the whole number the grid shows.
    if (u->column == C数量 && !st.g数量小数) {
        if (const auto q = sales::quantityOf(v))
            u->value = std::round(*q);
    } else if (u->column == C単価 && !st.g単価小数) {
        if (const auto p = sales::moneyOf(v))
            u->value = QVariant::fromValue(sales::wholeYen(*p));
    }
}

void Mitumori::Grid明細_TextRefused(int row, int col)
{
    // What is no number leaves no value in a number cell.
    if (col != C数量 && col != C単価 && col != C金額)
        return;
    m_grid->setValue(row, col, QVariant());
    m_grid->commit();
    Calc明細();
}

void Mitumori::Grid明細_AfterColUpdate(int row, int col)
{
    const core::Settings &st = S().settings;
    const bool numberColumn = col == C数量 || col == C単価 || col == C金額;
    // An emptied number cell is no number: it stays empty and nothing follows.
    if (numberColumn && cell(m_grid, row, col).isNull()) {
        m_grid->commit();
        Calc明細();
        return;
    }
    switch (col) {
    case C商品名: rule商品名(row); break;
    case C商品区分:
    case C単位: {
        const QString text = m_grid->value(row, col).toString();
        const QString kind = col == C商品区分 ? QStringLiteral("商品区分") : QStringLiteral("単位");
        db::Error error;
        if (!text.isEmpty() && core::AutoEntryコード(S().gDataDB, st, kind, text, &error))
            col == C商品区分 ? Read商品区分() : Read単位in見積();
        else if (error)
            core::ShowMsg(QStringLiteral("登録"), QStringLiteral("失敗"), text);
        break;
    }
    case C数量:
    case C単価: {
        const db::Value v = cell(m_grid, row, col);
        const bool outside = col == C数量 ? std::abs(v.toDouble()) > sales::k数量Limit
                                          : (v.toCurrency() > sales::k単価Limit || v.toCurrency() < -sales::k単価Limit);
        if (outside) {
            m_grid->setValue(row, col, QVariant());
            m_grid->setCurrentColumn(col);
        }
        m_grid->setValue(row, C金額,
                         moneyVariant(sales::金額by設定(sales::quantityOf(cell(m_grid, row, C数量)),
                                                       sales::moneyOf(cell(m_grid, row, C単価)), st)));
        zeroToEmpty(row, col);
        break;
    }
    case C金額: {
        const Currency a = cell(m_grid, row, col).toCurrency();
        if (a > sales::k金額Limit || a < -sales::k金額Limit) {
            m_grid->setValue(row, col, QVariant());
            m_grid->setCurrentColumn(col);
        }
        zeroToEmpty(row, col);
        break;
    }
    default: return;
    }
    m_grid->commit();
    Calc明細();
}

void Mitumori::rule商品名(int row)
{
    core::CurrentRecords &cur = S().current;
    if (!ui::gridTruth(m_grid->value(row, Cメモ))) {
        cur.gSyohin名称 = m_grid->value(row, C商品名).toString().trimmed();
        sales::Seek商品with商品名(S().gDataDB, cur);
        m_grid->setValue(row, C商品コード, qlonglong(cur.gSyohincode));
        m_grid->setValue(row, C単位, cur.gSyohin単位);
        m_grid->setValue(row, C単価,
                         cur.gSyohin単価.isZero() ? QVariant() : QVariant::fromValue(shown単価(cur.gSyohin単価)));
        m_grid->setValue(row, C非課税, cur.gSyohin非課税);
    }
    set金額切り上げ(row);
}

void Mitumori::set金額切り上げ(int row)
{
    m_grid->setValue(row, C金額, moneyVariant(sales::金額切り上げ(sales::quantityOf(cell(m_grid, row, C数量)),
                                                                 sales::moneyOf(cell(m_grid, row, C単価)))));
}

void Mitumori::zeroToEmpty(int row, int col)
{
    if (S().settings.g単価数量ゼロ表示)
        return;
    const db::Value v = cell(m_grid, row, col);
    if (!v.isNull() && v.toCurrency().isZero())
        m_grid->setValue(row, col, QVariant());
}

void Mitumori::Grid明細_BeforeUpdate(ui::RowUpdate *u)
{
    // Empty texts are stored as empty values.
    for (int c = 0; c < m_grid->columnCount(); ++c) {
        const QVariant v = m_grid->value(u->row, c);
        if (v.metaType() == QMetaType::fromType<QString>() && v.toString().isEmpty())
            m_grid->setValue(u->row, c, QVariant());
    }
}

void Mitumori::Grid明細_DropDownPicked(int row, int col, const QHash<QString, QVariant> &picked)
{
    if (col != C商品名)
        return;
    const core::Settings &st = S().settings;
    core::CurrentRecords &cur = S().current;
    const QString name = picked.value(QStringLiteral("名称")).toString();
    m_grid->setValue(row, C商品コード, picked.value(QStringLiteral("code")));
    m_grid->setValue(row, C商品名, name);
    cur.gSyohin名称 = name.trimmed();
    sales::Seek商品with商品名(S().gDataDB, cur);
    m_grid->setValue(row, C商品区分, cur.gSyohin商品区分.toVariant());
    m_grid->setValue(row, C単位, picked.value(QStringLiteral("単位")));
    // The list carries no exemption: the product's own mark.
    m_grid->setValue(row, C非課税, cur.gSyohin非課税);
    const Currency listPrice = db::Value::fromVariant(picked.value(QStringLiteral("単価"))).toCurrency();
    if (st.g商品参照リスト == u"実績" && st.g売上実績) {
        m_grid->setValue(row, C実績取得, true);
        m_grid->setValue(row, C単価, QVariant::fromValue(shown単価(listPrice)));
    } else {
        const std::optional<Currency> rate = m_掛率->value();
        m_grid->setValue(row, C単価, QVariant::fromValue(shown単価(
                                         sales::掛率単価(listPrice, rate ? db::Value(*rate) : db::Value(), st))));
    }
    m_grid->commit();
    Calc明細();
    m_grid->setCurrentCell(row, C数量);
}

// --- Keys ---------------------------------------------------------------------------

void Mitumori::Grid明細_KeyDown(ui::GridKey *k)
{
    const int col = m_grid->currentColumn();
    if (isEnter(k->event) && col == C商品名) {
        m_grid->setCurrentColumn(C商品区分);
        k->consumed = true;
    } else if (k->event->key() == Qt::Key_Left && col == C商品区分 && !m_grid->isEditing()) {
        m_grid->setCurrentColumn(C商品名);
        k->consumed = true;
    }
}

void Mitumori::Grid明細_KeyPress(ui::GridKey *k)
{
    if (isEnter(k->event) && m_grid->currentColumn() == C金額) {
        m_grid->setCurrentCell(std::min(m_grid->currentRow() + 1, m_grid->rowCount() - 1), C商品名);
        k->consumed = true;
    }
}

// --- Line operations ---------------------------------------------------------------

int Mitumori::lineNumberAt(int row) const { return row >= 0 ? m_grid->value(row, C行番号).toInt() : 0; }

void Mitumori::DeleteLine()
{
    if (m_grid->currentRow() < 0)
        return;
    m_grid->deleteCurrentRow();
    m_grid->refresh();
    m_grid->setFocus();
    Calc明細();
}

void Mitumori::cmd行挿入_Click()
{
    if (!m_grid->commit())
        return;
    const int row = m_grid->currentRow();
    const int col = m_grid->currentColumn();
    if (row < 0)
        return;
    const int r = lineNumberAt(row);
    const sales::InsertResult res = sales::InsertLine(S().gWorkDB, 見積明細Tables(), r);
    if (res == sales::InsertResult::Refused) {
        core::ShowMsg(QStringLiteral("その他"), QStringLiteral("メッセージ"), sales::insertRefusedText());
        m_grid->setFocus();
        return;
    }
    m_grid->refresh();
    m_grid->setCurrentCell(std::max(0, r - 1), col);
    m_grid->setFocus();
}

void Mitumori::cmd行モード_Click()
{
    QPushButton *b = button(QStringLiteral("cmd行モード"));
    if (b->text() == u"移動")
        b->setText(QStringLiteral("コピー"));
    else if (b->text() == u"コピー")
        b->setText(QStringLiteral("移動"));
}

void Mitumori::Grid明細_DragStarted(int row, int col)
{
    if (col < 0)
        return;
    core::DragState &d = S().drag;
    d.gDragging = true;
    d.gDragFromRow = lineNumberAt(row);
}

void Mitumori::Grid明細_Dropped(int fromRow, int toRow)
{
    core::DragState &d = S().drag;
    if (!m_grid->commit())
        return;
    d.gDragFromRow = lineNumberAt(fromRow);
    d.gDragToRow = lineNumberAt(toRow);
    const int target = d.gDragToRow;
    const int col = m_grid->currentColumn();
    const bool copy = button(QStringLiteral("cmd行モード"))->text() != u"移動";
    if (copy)
        sales::LineCopy(S().gWorkDB, 見積明細Tables(), d.gDragFromRow, d.gDragToRow);
    else
        sales::LineMove(S().gWorkDB, 見積明細Tables(), d.gDragFromRow, d.gDragToRow);
    d.gDragging = false;
    d.gDragFromRow = 0;
    if (copy) {
        d.gDragToRow = 0;
        Calc明細();
    }
    m_grid->refresh();
    m_grid->setCurrentCell(std::max(0, target - 1), col);
}

int Mitumori::GetLineNum見積明細() { return estimates::GetLineNum見積明細(S().gWorkDB); }

void Mitumori::Toggle明細行数()
{
    core::明細行設定 &line = S().settings.g明細行[1];
    line.行数 += line.切替記号 == u"+" ? 1 : -1;
    if (line.行数 == line.最小行数)
        line.切替記号 = QStringLiteral("+");
    if (line.行数 == line.最大行数)
        line.切替記号 = QStringLiteral("-");
    line.行数 = std::clamp(line.行数, line.最小行数, line.最大行数);
    resizeFor(line.行数);
}

// --- Product lookup ----------------------------------------------------------------

void Mitumori::cmd商品_Click()
{
    // A lookup closed or not to be had still recomputes the current line.
    Take商品(core::askProduct().value_or(商品選択{}));
}

void Mitumori::Take商品(const 商品選択 &c)
{
    if (const std::optional<int> row = sales::WriteProductChoice(m_grid, c, m_掛率->value())) {
        Calc明細();
        sales::PlaceCursorAfterProduct(m_grid, *row);
    }
}

} // namespace estimates
