// The detail grid of the slip screen: the cell rules, the product pick, the
// keys, the line operations and the totals.

#include "sales/screens/uden.h"

#include "core/codeentry.h"
#include "core/screens/showmsg.h"
#include "core/session.h"
#include "core/taxrate.h"
#include "platform/base/cp932.h"
#include "platform/ui/colors.h"
#include "platform/ui/datefield.h"
#include "platform/ui/grid.h"
#include "platform/ui/listfield.h"
#include "platform/ui/numberfield.h"
#include "sales/linemoney.h"
#include "sales/lineops.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>

#include <cmath>

namespace sales {

namespace {

core::Session &S() { return core::session(); }

enum 明細Col { C行番号, C商品コード, C商品名, C商品名DD, C商品区分, C単位, C数量, C単価, C金額, C非課税, Cメモ, CBold, C実績取得, Cかな, Cクイック };

db::Value cell(ui::Grid *g, int row, int col) { return db::Value::fromVariant(g->value(row, col)); }

QVariant moneyVariant(const std::optional<base::Currency> &c)
{
    return c ? QVariant::fromValue(*c) : QVariant();
}

// A price as the grid keeps it: without decimals, the whole number it shows.
base::Currency shown単価(base::Currency c)
{
    return S().settings.g単価小数 ? c : wholeYen(c);
}

bool isEnter(const QKeyEvent *e) { return e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter; }

} // namespace

void Uden::connectGrid()
{
    connect(m_grid, &ui::Grid::beforeColumnUpdate, this, &Uden::Grid明細_BeforeColUpdate);
    connect(m_grid, &ui::Grid::afterColumnUpdate, this, &Uden::Grid明細_AfterColUpdate);
    connect(m_grid, &ui::Grid::beforeRowUpdate, this, &Uden::Grid明細_BeforeUpdate);
    connect(m_grid, &ui::Grid::dropDownPicked, this, &Uden::Grid明細_DropDownPicked);
    connect(m_grid, &ui::Grid::keyDown, this, &Uden::Grid明細_KeyDown);
    connect(m_grid, &ui::Grid::keyPress, this, &Uden::Grid明細_KeyPress);
    connect(m_grid, &ui::Grid::rowDragStarted, this, &Uden::Grid明細_DragStarted);
    connect(m_grid, &ui::Grid::rowDropped, this, &Uden::Grid明細_Dropped);
    m_grid->setRowDragEnabled(true);
}

// --- Entry checks and cell rules ------------------------------------------------

void Uden::Grid明細_BeforeColUpdate(ui::ColumnUpdate *u)
{
    const core::Settings &st = S().settings;
    const db::Value v = db::Value::fromVariant(u->value);
    if (u->column == C商品名) {
        const QString text = v.toString();
        if (base::byteLengthCp932(text) > 40)
            u->value = base::leftBytesCp932(text, 40);
        return;
    }
    // Without decimals the value kept is the whole number the grid shows, so
    // the stored value, the display, the print and the amount agree.
    if (u->column == C数量 && !st.g数量小数) {
        if (const auto q = quantityOf(v))
            u->value = std::round(*q);
    } else if (u->column == C単価 && !st.g単価小数) {
        if (const auto p = moneyOf(v))
            u->value = QVariant::fromValue(wholeYen(*p));
    }
}

void Uden::Grid明細_AfterColUpdate(int row, int col)
{
    const core::Settings &st = S().settings;
    const bool numberColumn = col == C数量 || col == C単価 || col == C金額;
    // An emptied number cell is no number: it stays empty and nothing follows.
    if (numberColumn && cell(m_grid, row, col).isNull()) {
        m_grid->commit();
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
            col == C商品区分 ? Read商品区分() : Read単位();
        else if (error)
            core::ShowMsg(QStringLiteral("登録"), QStringLiteral("失敗"), text);
        break;
    }
    case C数量:
    case C単価: {
        const bool q = col == C数量;
        const db::Value v = cell(m_grid, row, col);
        const bool outside = q ? std::abs(v.toDouble()) > k数量Limit
                               : (v.toCurrency() > k単価Limit || v.toCurrency() < -k単価Limit);
        if (outside) {
            m_grid->setValue(row, col, QVariant());
            m_grid->setCurrentColumn(col);
        }
        set金額by設定(row);
        zeroToEmpty(row, col);
        break;
    }
    case C金額: {
        const base::Currency a = cell(m_grid, row, col).toCurrency();
        if (a > k金額Limit || a < -k金額Limit) {
            m_grid->setValue(row, col, QVariant());
            m_grid->setCurrentColumn(col);
        }
        zeroToEmpty(row, col);
        break;
    }
    default: break;
    }
    m_grid->commit();
    Calc明細();
}

void Uden::rule商品名(int row)
{
    core::CurrentRecords &cur = S().current;
    if (!gridTruthAt(row, C実績取得)) {
        cur.gSyohin名称 = m_grid->value(row, C商品名).toString().trimmed();
        Seek商品with商品名(S().gDataDB, cur);
        m_grid->setValue(row, C商品コード, qlonglong(cur.gSyohincode));
        m_grid->setValue(row, C商品区分, cur.gSyohin商品区分.toVariant());
        m_grid->setValue(row, C単位, cur.gSyohin単位);
        m_grid->setValue(row, C単価,
                         cur.gSyohin単価.isZero() ? QVariant() : QVariant::fromValue(shown単価(cur.gSyohin単価)));
        m_grid->setValue(row, C非課税, cur.gSyohin非課税);
        m_grid->setValue(row, Cかな, cur.gSyohinふりがな.toVariant());
        m_grid->setValue(row, Cクイック, cur.gSyohinクイック.toVariant());
    }
    m_grid->setValue(row, C金額,
                     moneyVariant(金額切り上げ(quantityOf(cell(m_grid, row, C数量)), moneyOf(cell(m_grid, row, C単価)))));
}

void Uden::set金額by設定(int row)
{
    m_grid->setValue(row, C金額, moneyVariant(金額by設定(quantityOf(cell(m_grid, row, C数量)),
                                                        moneyOf(cell(m_grid, row, C単価)), S().settings)));
}

void Uden::zeroToEmpty(int row, int col)
{
    if (S().settings.g単価数量ゼロ表示)
        return;
    const db::Value v = cell(m_grid, row, col);
    if (!v.isNull() && v.toCurrency().isZero())
        m_grid->setValue(row, col, QVariant());
}

bool Uden::gridTruthAt(int row, int col) const { return ui::gridTruth(m_grid->value(row, col)); }

void Uden::Grid明細_BeforeUpdate(ui::RowUpdate *u)
{
    // Empty texts are stored as empty values.
    for (int c = 0; c < m_grid->columnCount(); ++c) {
        const QVariant v = m_grid->value(u->row, c);
        if (v.metaType() == QMetaType::fromType<QString>() && v.toString().isEmpty())
            m_grid->setValue(u->row, c, QVariant());
    }
}

void Uden::Grid明細_DropDownPicked(int row, int col, const QHash<QString, QVariant> &picked)
{
    if (col != C商品名)
        return;
    const core::Settings &st = S().settings;
    core::CurrentRecords &cur = S().current;
    const QString name = picked.value(QStringLiteral("名称")).toString();
    m_grid->setValue(row, C商品コード, picked.value(QStringLiteral("code")));
    m_grid->setValue(row, C商品名, name);
    cur.gSyohin名称 = name.trimmed();
    Seek商品with商品名(S().gDataDB, cur);
    m_grid->setValue(row, C商品区分, cur.gSyohin商品区分.toVariant());
    m_grid->setValue(row, C単位, picked.value(QStringLiteral("単位")));
    m_grid->setValue(row, C非課税, cur.gSyohin非課税);
    const base::Currency listPrice = db::Value::fromVariant(picked.value(QStringLiteral("単価"))).toCurrency();
    if (st.g商品参照リスト == u"実績" && st.g売上実績) {
        m_grid->setValue(row, C実績取得, true);
        m_grid->setValue(row, C単価, QVariant::fromValue(shown単価(listPrice)));
    } else {
        const std::optional<base::Currency> rate = m_掛率->value();
        m_grid->setValue(row, C単価,
                         QVariant::fromValue(shown単価(掛率単価(listPrice, rate ? db::Value(*rate) : db::Value(), st))));
    }
    m_grid->commit();
    Calc明細();
    m_grid->setCurrentCell(row, C数量);
}

// --- Keys ---------------------------------------------------------------------------

void Uden::Grid明細_KeyDown(ui::GridKey *k)
{
    const int col = m_grid->currentColumn();
    const int row = m_grid->currentRow();
    if (isEnter(k->event) && col == C商品名) {
        // A memo line has no category: Enter goes on to the next line's name.
        if (gridTruthAt(row, Cメモ))
            m_grid->setCurrentCell(std::min(row + 1, m_grid->rowCount() - 1), C商品名);
        else
            m_grid->setCurrentColumn(C商品区分);
        k->consumed = true;
    } else if (k->event->key() == Qt::Key_Left && col == C商品区分 && !m_grid->isEditing()) {
        m_grid->setCurrentColumn(C商品名);
        k->consumed = true;
    }
}

void Uden::Grid明細_KeyPress(ui::GridKey *k)
{
    if (isEnter(k->event) && m_grid->currentColumn() == C金額) {
        m_grid->setCurrentCell(std::min(m_grid->currentRow() + 1, m_grid->rowCount() - 1), C商品名);
        k->consumed = true;
    }
}

// --- Line operations ---------------------------------------------------------------

int Uden::lineNumberAt(int row) const
{
    return row >= 0 ? m_grid->value(row, C行番号).toInt() : 0;
}

void Uden::DeleteLine()
{
    if (m_grid->currentRow() < 0)
        return;
    m_grid->deleteCurrentRow();
    m_grid->refresh();
    m_grid->setFocus();
    Calc明細();
}

void Uden::InsertLine()
{
    if (!m_grid->commit())
        return;
    const int row = m_grid->currentRow();
    const int r = lineNumberAt(row);
    const int col = m_grid->currentColumn();
    if (row < 0)
        return;
    const InsertResult res = sales::InsertLine(S().gWorkDB, 売伝明細Tables(), r);
    if (res == InsertResult::Refused) {
        core::ShowMsg(QStringLiteral("その他"), QStringLiteral("メッセージ"), insertRefusedText());
        m_grid->setFocus();
        return;
    }
    m_grid->refresh();
    m_grid->setCurrentCell(std::max(0, r - 1), col);
    m_grid->setFocus();
}

void Uden::on行モード()
{
    QPushButton *b = button(QStringLiteral("cmd行モード"));
    if (b->text() == u"移動")
        b->setText(QStringLiteral("コピー"));
    else if (b->text() == u"コピー")
        b->setText(QStringLiteral("移動"));
}

void Uden::Grid明細_DragStarted(int row, int)
{
    core::DragState &d = S().drag;
    d.gDragging = true;
    d.gDragFromRow = lineNumberAt(row);
}

void Uden::Grid明細_Dropped(int fromRow, int toRow)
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
        LineCopy(S().gWorkDB, 売伝明細Tables(), d.gDragFromRow, d.gDragToRow);
    else
        LineMove(S().gWorkDB, 売伝明細Tables(), d.gDragFromRow, d.gDragToRow);
    d = core::DragState();
    if (copy)
        Calc明細();
    m_grid->refresh();
    m_grid->setCurrentCell(std::max(0, target - 1), col);
}

int Uden::GetLineNum売伝明細() { return GetLineNum(S().gWorkDB, QStringLiteral("w売伝明細")); }

// --- Totals --------------------------------------------------------------------------

void Uden::Calc明細()
{
    const core::Settings &st = S().settings;
    const 明細合計 sums = Sum明細(S().gWorkDB, QStringLiteral("w売伝明細"));
    const std::optional<QDate> date = m_日付->date();
    const 伝票合計 r = Calc伝票合計(sums.total, sums.taxable, {m_税区分->text(), m_税処理->text(), m_税端数->text()},
                                  [&] { return core::GetZeiPer(date ? db::Value(*date) : db::Value(), st); });
    m_税抜計->setValue(r.税抜計);
    m_税計->setValue(r.税計);
    m_合計額->setValue(r.合計);
    const QColor color = r.green ? QColor(0, 128, 0) : QApplication::palette().color(QPalette::WindowText);
    ui::setForeColor(m_税計, color);
    ui::setForeColor(m_税抜計, color);
}

} // namespace sales
