/*
 * Runs the detail grid of a slip or an estimate, from typed cell to new totals. An edit is first
 * trimmed or rounded, then the rule of its column fills the dependent cells, the row is committed
 * to the work table, and the sums are read back from that table and sent out by signal. Drop-down
 * picks, memos, product choices and line operations end on the same path where they change the
 * sums. Binding to an open work file must come first: it creates the lists and columns and
 * connects the grid's signals. Product lookups by name pass through the session's shared current
 * record, so they overwrite what it held.
 */
#include "sales/lineui/sliplines.h"

#include "core/codeentry.h"
#include "core/screens/showmsg.h"
#include "core/session.h"
#include "platform/base/cp932.h"
#include "platform/ui/grid.h"
#include "platform/ui/griddropdown.h"
#include "platform/ui/gridmodel.h"
#include "platform/ui/panel.h"
#include "platform/ui/screenparts.h"
#include "platform/ui/twips.h"
#include "platform/ui/worktablesource.h"
#include "sales/lineui/productchoice.h"

#include <QKeyEvent>
#include <QPushButton>

#include <algorithm>
#include <cmath>

namespace sales {

namespace {

core::Session &S() { return core::session(); }

using L = SlipLines;

db::Value cell(ui::Grid *g, int row, int col) { return db::Value::fromVariant(g->value(row, col)); }

QVariant moneyVariant(const std::optional<base::Currency> &c) { return c ? QVariant::fromValue(*c) : QVariant(); }

// A price as the grid keeps it: without decimals, the whole number it shows.
base::Currency shown単価(base::Currency c) { return S().settings.g単価小数 ? c : wholeYen(c); }

bool isEnter(const QKeyEvent *e) { return e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter; }

bool isNumberColumn(int col) { return col == L::C数量 || col == L::C単価 || col == L::C金額; }

QString numberFormat(bool decimals) { return decimals ? QStringLiteral("Standard") : QStringLiteral("#,###"); }

ui::GridColumn textColumn(const char16_t *field, const char16_t *caption, int width)
{
    return ui::GridColumn::text(QString::fromUtf16(field), QString::fromUtf16(caption), width);
}

// The whole-number format is a starting value; applyFormats replaces it for quantity and price
// once the settings are known.
ui::GridColumn numberColumn(const char16_t *field, const char16_t *caption, ui::GridColumn::Kind kind, int width)
{
    return ui::GridColumn::number(QString::fromUtf16(field), QString::fromUtf16(caption), kind, QStringLiteral("#,###"),
                                  width);
}

// A hidden column is also locked against typing, but it still counts in the column numbering and
// the code can still write it with setValue.
ui::GridColumn hidden(ui::GridColumn c)
{
    c.hidden = true;
    c.locked = true;
    return c;
}

ui::GridColumn checkColumn(const char16_t *field)
{
    return hidden(ui::GridColumn::check(QString::fromUtf16(field), QString::fromUtf16(field)));
}

} // namespace

// The grid is made here without columns or a data source, and its own signals stay unconnected
// until bind; a click on the frame works from the start. The two functions in the traits, rate and
// totals, are called without a test and must be set by the screen.
SlipLines::SlipLines(SlipLinesTraits traits, ui::Panel *frame, QObject *parent)
    : QObject(parent), m_traits(std::move(traits)), m_frame(frame)
{
    m_grid = new ui::Grid(frame);
    m_grid->setObjectName(QStringLiteral("Grid明細"));
    m_grid->setRowHeightTwips(315);
    m_grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_frame->setToolTip(QStringLiteral("枠をクリックすると表示行数が切り替わります"));
    connect(m_frame, &ui::Panel::clicked, this, &SlipLines::Toggle明細行数);
}

SlipLines::~SlipLines() = default;

// The caption is the one place the mode is kept: toggleMode changes it and dropped reads it, so
// the texts in these three methods must stay the same. Without focus, a click on the button leaves
// the keyboard focus where it was.
QPushButton *SlipLines::makeModeButton(QWidget *parent, int widthTwips)
{
    m_mode = ui::makeCommandButton(parent, QStringLiteral("cmd行モード"), QStringLiteral("移動"), widthTwips);
    m_mode->setFocusPolicy(Qt::NoFocus);
    connect(m_mode, &QPushButton::clicked, this, &SlipLines::toggleMode);
    return m_mode;
}

bool SlipLines::isBound() const { return m_work != nullptr; }

void SlipLines::place(int left, int top, int width, int height) { ui::placeTwips(m_grid, left, top, width, height); }

void SlipLines::setVisibleRows(int rows) { m_grid->setVisibleRows(rows); }

void SlipLines::bind(db::Database &work)
{
    // A second call or a closed file changes nothing. Going through again would create the lists
    // anew and connect the handlers twice, so that one edit would run its rule twice.
    if (isBound() || !work.isOpen())
        return;
    // The address is kept, not a copy: the caller owns the file and must keep it alive as long as
    // the lines are used.
    m_work = &work;
    const auto source = [&work](const QString &table) { return std::make_unique<ui::WorkTableSource>(work, table); };
    // The field names given here are the keys dropDownPicked reads from a picked row, and
    // applyFormats finds the price as column 2, counted from 0. Changing a name or the order means
    // changing those too.
    m_dd商品名 = new ui::GridDropDown(
        source(m_traits.products),
        {textColumn(u"名称", u"品　　　　　名", 3600), textColumn(u"単位", u"単位", 700),
         numberColumn(u"単価", u"単  価", ui::GridColumn::Kind::Currency, 1300),
         ui::GridColumn::number(QStringLiteral("code"), QStringLiteral("code"), ui::GridColumn::Kind::Integer, QString(),
                                800),
         ui::GridColumn::check(QStringLiteral("非課税"), QStringLiteral("非課税"), 900),
         textColumn(u"かな", u"かな", 1500), textColumn(u"クイック", u"クイック", 1100)},
        this);
    m_dd商品名->setObjectName(QStringLiteral("DD商品名"));
    m_dd単位 = new ui::GridDropDown(source(m_traits.units), {textColumn(u"sname", u"単位", 1200)}, this);
    m_dd単位->setObjectName(QStringLiteral("DD単位"));
    m_dd商品区分 = new ui::GridDropDown(source(m_traits.categories), {textColumn(u"sname", u"商品区分", 1800)},
                                        this);
    m_dd商品区分->setObjectName(QStringLiteral("DD商品区分"));

    m_grid->setSource(source(m_traits.tables.lines));
    ui::GridColumn no = numberColumn(u"行番号", u"行番号", ui::GridColumn::Kind::Integer, 750);
    no.format = QString();
    no.locked = true;
    no.alignment = Qt::AlignCenter;
    ui::GridColumn name = textColumn(u"商品名", u"商  品  名", 3850);
    name.imeOpen = true;
    name.dropDown = m_dd商品名;
    ui::GridColumn category = textColumn(u"商品区分", u"商品区分", 1500);
    category.imeOpen = true;
    category.dropDown = m_dd商品区分;
    category.pickAsTyped = true;
    ui::GridColumn unit = textColumn(u"単位", u"単位", 900);
    unit.imeOpen = true;
    unit.dropDown = m_dd単位;
    unit.pickAsTyped = true;
    // The order must equal the Column enum, because cells are addressed by position. Hidden
    // columns hold their places: 商品名 is 2 since 行番号 and the hidden 商品コード come first.
    m_grid->setColumns({
        no,
        hidden(numberColumn(u"商品コード", u"商品コード", ui::GridColumn::Kind::Integer, 900)),
        name,
        hidden(textColumn(u"商品名DD", u"", 300)),
        category,
        unit,
        numberColumn(u"数量", u"数  量", ui::GridColumn::Kind::Number, 1250),
        numberColumn(u"単価", u"単  価", ui::GridColumn::Kind::Currency, 1400),
        numberColumn(u"金額", u"金  額", ui::GridColumn::Kind::Currency, 1550),
        checkColumn(u"非課税"),
        checkColumn(u"メモ"),
        checkColumn(u"Bold"),
        checkColumn(u"実績取得"),
        hidden(textColumn(u"かな", u"かな", 1000)),
        hidden(textColumn(u"クイック", u"クイック", 600)),
        checkColumn(u"小計"),
    });
    connectGrid();
}

// Has no effect before bind, when neither the columns nor the product list exist, so the screen
// has to call it afterwards and again when the decimal settings change.
void SlipLines::applyFormats(const core::Settings &st)
{
    if (!isBound())
        return;
    m_grid->setColumnFormat(C数量, numberFormat(st.g数量小数));
    m_grid->setColumnFormat(C単価, numberFormat(st.g単価小数));
    m_dd商品名->model()->column(2).format = numberFormat(st.g単価小数);
}

void SlipLines::refresh()
{
    if (isBound())
        m_grid->refresh();
}

void SlipLines::refreshProducts()
{
    // The list pointers are null until bind; a refresh before that is passed over.
    if (m_dd商品名)
        m_dd商品名->refresh();
}

void SlipLines::refreshUnits()
{
    if (m_dd単位)
        m_dd単位->refresh();
}

void SlipLines::refreshCategories()
{
    if (m_dd商品区分)
        m_dd商品区分->refresh();
}

void SlipLines::connectGrid()
{
    connect(m_grid, &ui::Grid::beforeColumnUpdate, this, &SlipLines::beforeColumnUpdate);
    connect(m_grid, &ui::Grid::afterColumnUpdate, this, &SlipLines::afterColumnUpdate);
    connect(m_grid, &ui::Grid::textRefused, this, [this](int row, int col, const QString &) { textRefused(row, col); });
    connect(m_grid, &ui::Grid::beforeRowUpdate, this, &SlipLines::beforeRowUpdate);
    connect(m_grid, &ui::Grid::dropDownPicked, this, &SlipLines::dropDownPicked);
    connect(m_grid, &ui::Grid::keyDown, this, &SlipLines::keyDown);
    connect(m_grid, &ui::Grid::keyPress, this, &SlipLines::keyPress);
    connect(m_grid, &ui::Grid::rowDragStarted, this, &SlipLines::dragStarted);
    connect(m_grid, &ui::Grid::rowDropped, this, &SlipLines::dropped);
    connect(m_grid, &ui::Grid::rowColumnChanged, this, &SlipLines::currentCellChanged);
    m_grid->setRowDragEnabled(true);
}

// --- Entry checks and cell rules ------------------------------------------------

void SlipLines::beforeColumnUpdate(ui::ColumnUpdate *u)
{
    const core::Settings &st = S().settings;
    const db::Value v = db::Value::fromVariant(u->value);
    if (u->column == C商品名) {
        const QString text = v.toString();
        // The limit counts CP932 bytes, not characters: 20 full-width characters make 40 bytes and
        // stay, while a 21st makes 42 and the name is cut. Half-width characters take one byte.
        if (base::byteLengthCp932(text) > 40)
            u->value = base::leftBytesCp932(text, 40);
        return;
    }
    // Without decimals the value kept is the whole number the grid shows, so
    // the stored value, the display, the print and the amount agree.
    if (u->column == C数量 && !st.g数量小数) {
        // A value that gives no quantity is passed on unchanged. Halves go away from zero, so 2.5
        // is kept as 3 and -2.5 as -3.
        if (const auto q = quantityOf(v))
            u->value = std::round(*q);
    } else if (u->column == C単価 && !st.g単価小数) {
        if (const auto p = moneyOf(v))
            u->value = QVariant::fromValue(wholeYen(*p));
    }
}

void SlipLines::textRefused(int row, int col)
{
    // What is no number leaves no value in a number cell, and the totals
    // follow what the table now holds.
    if (!isNumberColumn(col))
        return;
    m_grid->setValue(row, col, QVariant());
    m_grid->commit();
    Calc明細();
}

void SlipLines::afterColumnUpdate(int row, int col)
{
    const core::Settings &st = S().settings;
    // An emptied number cell is no number: it stays empty, no rule runs, and
    // the totals no longer count it.
    if (isNumberColumn(col) && cell(m_grid, row, col).isNull()) {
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
        // Three outcomes: a true result tells the screen to reload the list of that kind, a false
        // one with an error shows the text that failed, and a false one without an error passes
        // silently. An empty text is not registered.
        if (!text.isEmpty() && core::AutoEntryコード(S().gDataDB, st, kind, text, &error))
            emit codeRegistered(kind);
        else if (error)
            core::ShowMsg(QStringLiteral("登録"), QStringLiteral("失敗"), text);
        break;
    }
    case C数量:
    case C単価: {
        const db::Value v = cell(m_grid, row, col);
        // The limits themselves are allowed in both directions; a value beyond them is emptied and
        // the cursor put back on its column. The amount is then worked out from the emptied cell,
        // so the refused value has no part in it.
        const bool outside = col == C数量 ? std::abs(v.toDouble()) > k数量Limit
                                          : (v.toCurrency() > k単価Limit || v.toCurrency() < -k単価Limit);
        if (outside) {
            m_grid->setValue(row, col, QVariant());
            m_grid->setCurrentColumn(col);
        }
        amountBySettings(row, col);
        break;
    }
    // A typed amount is taken as it is, not checked against quantity times price. It stands until
    // a later change of the name, quantity or price computes it again.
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
    // The commit has to precede the totals, because they are summed from the work table and would
    // miss a value still held in the grid.
    m_grid->commit();
    Calc明細();
}

// Fills the line from the product whose name was typed, unless the flag column chosen by the
// traits is set on this line. The amount is recomputed in both cases, by 金額切り上げ and not by the
// amount settings that apply after a quantity or price entry.
void SlipLines::rule商品名(int row)
{
    core::CurrentRecords &cur = S().current;
    if (!truthAt(row, m_traits.nameLookupSkippedBy)) {
        // The lookup is handed nothing but the database and this record, so the trimmed name must
        // be put there first. Trimming removes the indentation that product choices put before a
        // name.
        cur.gSyohin名称 = m_grid->value(row, C商品名).toString().trimmed();
        Seek商品with商品名(S().gDataDB, cur);
        m_grid->setValue(row, C商品コード, qlonglong(cur.gSyohincode));
        m_grid->setValue(row, C単位, cur.gSyohin単位);
        // The clerk's price stays unless the product of this name has one:
        // emptied, the line would be saved without a price or an amount.
        if (!cur.gSyohin単価.isZero())
            m_grid->setValue(row, C単価, QVariant::fromValue(shown単価(cur.gSyohin単価)));
        m_grid->setValue(row, C非課税, cur.gSyohin非課税);
        if (m_traits.nameFillsCategory) {
            m_grid->setValue(row, C商品区分, cur.gSyohin商品区分.toVariant());
            m_grid->setValue(row, Cかな, cur.gSyohinふりがな.toVariant());
            m_grid->setValue(row, Cクイック, cur.gSyohinクイック.toVariant());
        }
    }
    m_grid->setValue(row, C金額,
                     moneyVariant(金額切り上げ(quantityOf(cell(m_grid, row, C数量)), moneyOf(cell(m_grid, row, C単価)))));
}

void SlipLines::amountBySettings(int row, int col)
{
    m_grid->setValue(row, C金額, moneyVariant(金額by設定(quantityOf(cell(m_grid, row, C数量)),
                                                        moneyOf(cell(m_grid, row, C単価)), S().settings)));
    // The zero is removed after the amount is computed, which therefore still sees it. With a
    // quantity of 0 and zeros not shown, the amount comes from 0 and then the quantity cell is
    // emptied; the amount cell is left as computed.
    zeroToEmpty(row, col);
}

void SlipLines::zeroToEmpty(int row, int col)
{
    if (S().settings.g単価数量ゼロ表示)
        return;
    const db::Value v = cell(m_grid, row, col);
    if (!v.isNull() && v.toCurrency().isZero())
        m_grid->setValue(row, col, QVariant());
}

bool SlipLines::truthAt(int row, int col) const { return ui::gridTruth(m_grid->value(row, col)); }

void SlipLines::beforeRowUpdate(ui::RowUpdate *u)
{
    // Empty texts are stored as empty values.
    for (int c = 0; c < m_grid->columnCount(); ++c) {
        const QVariant v = m_grid->value(u->row, c);
        // The type is tested as well, so that numbers and check marks are left alone: a 0 or a
        // false is a value, not an empty text.
        if (v.metaType() == QMetaType::fromType<QString>() && v.toString().isEmpty())
            m_grid->setValue(u->row, c, QVariant());
    }
}

void SlipLines::dropDownPicked(int row, int col, const QHash<QString, QVariant> &picked)
{
    // Picks from the category and unit lists write nothing here; the rest concerns products.
    if (col != C商品名)
        return;
    const core::Settings &st = S().settings;
    core::CurrentRecords &cur = S().current;
    const QString name = picked.value(QStringLiteral("名称")).toString();
    m_grid->setValue(row, C商品コード, picked.value(QStringLiteral("code")));
    m_grid->setValue(row, C商品名, name);
    // The picked row has no category or exemption, so the product is looked up by name and both
    // come from the shared record. Code, unit and price stay those of the picked row.
    cur.gSyohin名称 = name.trimmed();
    Seek商品with商品名(S().gDataDB, cur);
    m_grid->setValue(row, C商品区分, cur.gSyohin商品区分.toVariant());
    m_grid->setValue(row, C単位, picked.value(QStringLiteral("単位")));
    // The lists carry no exemption: the product's own mark.
    m_grid->setValue(row, C非課税, cur.gSyohin非課税);
    const base::Currency listPrice = db::Value::fromVariant(picked.value(QStringLiteral("単価"))).toCurrency();
    if (st.g商品参照リスト == u"実績" && st.g売上実績) {
        // A price from this list is written without the customer rate. The mark also keeps a later
        // edit of the name from replacing that price, on a screen whose nameLookupSkippedBy is
        // this column.
        m_grid->setValue(row, C実績取得, true);
        m_grid->setValue(row, C単価, QVariant::fromValue(shown単価(listPrice)));
    } else {
        // A missing rate is handed on as an empty value, which is distinct from a rate of zero.
        const std::optional<base::Currency> rate = m_traits.rate();
        m_grid->setValue(row, C単価,
                         QVariant::fromValue(shown単価(掛率単価(listPrice, rate ? db::Value(*rate) : db::Value(), st))));
    }
    m_grid->commit();
    Calc明細();
    // The quantity is entered next, and its update computes the line's amount through
    // afterColumnUpdate.
    m_grid->setCurrentCell(row, C数量);
}

// --- Keys ---------------------------------------------------------------------------

void SlipLines::keyDown(ui::GridKey *k)
{
    const int col = m_grid->currentColumn();
    const int row = m_grid->currentRow();
    // The move is made by hand and the key marked consumed, so that the grid does not act on the
    // same Enter again.
    if (isEnter(k->event) && col == C商品名) {
        // A memo line has no category: Enter goes on to the next line's name.
        if (m_traits.memoEnterToNextLine && truthAt(row, Cメモ))
            m_grid->setCurrentCell(std::min(row + 1, m_grid->rowCount() - 1), C商品名);
        else
            m_grid->setCurrentColumn(C商品区分);
        k->consumed = true;
    } else if (k->event->key() == Qt::Key_Left && col == C商品区分 && !m_grid->isEditing()) {
        m_grid->setCurrentColumn(C商品名);
        k->consumed = true;
    }
}

void SlipLines::keyPress(ui::GridKey *k)
{
    if (isEnter(k->event) && m_grid->currentColumn() == C金額) {
        // On the last line the cursor goes to the name of that same line: with 30 rows and row 29,
        // min(30, 29) gives 29.
        m_grid->setCurrentCell(std::min(m_grid->currentRow() + 1, m_grid->rowCount() - 1), C商品名);
        k->consumed = true;
    }
}

// --- Line operations ---------------------------------------------------------------

int SlipLines::lineNumberAt(int row) const { return row >= 0 ? m_grid->value(row, C行番号).toInt() : 0; }

void SlipLines::DeleteLine()
{
    if (m_grid->currentRow() < 0)
        return;
    m_grid->deleteCurrentRow();
    m_grid->refresh();
    m_grid->setFocus();
    Calc明細();
}

void SlipLines::InsertLine()
{
    // The insertion works on the table behind the grid, so a pending edit is written first; if the
    // grid keeps it, nothing is inserted.
    if (!m_grid->commit())
        return;
    const int row = m_grid->currentRow();
    const int col = m_grid->currentColumn();
    if (row < 0)
        return;
    const int r = lineNumberAt(row);
    // The sales:: prefix is needed: inside the class, the plain name finds this member function
    // and not the table operation.
    if (sales::InsertLine(*m_work, m_traits.tables, r) == InsertResult::Refused) {
        core::ShowMsg(QStringLiteral("その他"), QStringLiteral("メッセージ"), insertRefusedText());
        m_grid->setFocus();
        return;
    }
    m_grid->refresh();
    m_grid->setCurrentCell(std::max(0, r - 1), col);
    m_grid->setFocus();
}

void SlipLines::toggleMode()
{
    if (!m_mode)
        return;
    if (m_mode->text() == u"移動")
        m_mode->setText(QStringLiteral("コピー"));
    else if (m_mode->text() == u"コピー")
        m_mode->setText(QStringLiteral("移動"));
}

void SlipLines::dragStarted(int row, int col)
{
    // A drag from the row selector is no line drag.
    if (col < 0)
        return;
    core::DragState &d = S().drag;
    d.gDragging = true;
    // The drag state holds line numbers as stored in the 行番号 column, not grid rows; lineNumberAt
    // gives 0 when there is no row.
    d.gDragFromRow = lineNumberAt(row);
}

void SlipLines::dropped(int fromRow, int toRow)
{
    core::DragState &d = S().drag;
    if (!m_grid->commit())
        return;
    d.gDragFromRow = lineNumberAt(fromRow);
    d.gDragToRow = lineNumberAt(toRow);
    // Kept apart because d is a reference to the session's drag state, which is reset below before
    // the cursor is placed.
    const int target = d.gDragToRow;
    const int col = m_grid->currentColumn();
    // On a screen without the mode button, a drag moves the line.
    const bool copy = m_mode && m_mode->text() != u"移動";
    if (copy)
        LineCopy(*m_work, m_traits.tables, d.gDragFromRow, d.gDragToRow);
    else
        LineMove(*m_work, m_traits.tables, d.gDragFromRow, d.gDragToRow);
    d = core::DragState();
    // A move puts the same lines in another order, so their sums stand; a copy adds to them or
    // replaces a part.
    if (copy)
        Calc明細();
    m_grid->refresh();
    m_grid->setCurrentCell(std::max(0, target - 1), col);
}

void SlipLines::Toggle明細行数()
{
    // A reference into the session's settings, so the new count and direction are kept there and
    // not in this object.
    core::明細行設定 &line = S().settings.g明細行[m_traits.lineSetting];
    // The sign gives the direction and turns at a limit. With limits 5 and 7, a count of 6 and
    // "+", the clicks give 7, 6, 5, 6: the sign becomes "-" at 7 and "+" again at 5.
    line.行数 += line.切替記号 == u"+" ? 1 : -1;
    if (line.行数 == line.最小行数)
        line.切替記号 = QStringLiteral("+");
    if (line.行数 == line.最大行数)
        line.切替記号 = QStringLiteral("-");
    line.行数 = std::clamp(line.行数, line.最小行数, line.最大行数);
    emit lineCountChanged(line.行数);
}

// --- Memos, products and totals --------------------------------------------------

void SlipLines::writeMemo(const QString &memo)
{
    const int row = m_grid->currentRow();
    // The commit stands last in the condition, so an empty memo or a missing line does not force a
    // pending edit into the table.
    if (!memo.isEmpty() && row >= 0 && row < m_grid->rowCount() && m_grid->commit()) {
        const core::Settings &st = S().settings;
        m_grid->setValue(row, C商品名, QString(std::max(0, st.gメモインデント数), u' ') + memo);
        for (int c : {C単位, C数量, C単価, C金額})
            m_grid->setValue(row, c, QVariant());
        if (m_traits.memoClearsCategory)
            m_grid->setValue(row, C商品区分, QVariant());
        m_grid->setValue(row, C非課税, false);
        // This flag is what keyDown tests for Enter in a memo line, and where the traits name it
        // in nameLookupSkippedBy it also stops later name edits from looking up a product.
        m_grid->setValue(row, Cメモ, true);
        m_grid->setValue(row, CBold, st.gメモ太字);
        m_grid->commit();
        // The line's amount is gone: the totals and the tax saved with them
        // must not keep it.
        Calc明細();
    }
    m_grid->setFocus();
}

void SlipLines::Take商品(const core::商品選択 &choice)
{
    // Without a returned line nothing was written, so the totals and the cursor stay as they are.
    // Otherwise the cursor is placed from the first line written, even when several products were
    // taken.
    if (const std::optional<int> row = WriteProductChoice(m_grid, choice, m_traits.rate())) {
        Calc明細();
        PlaceCursorAfterProduct(m_grid, *row);
    }
}

void SlipLines::placeCursorAfterProduct() { PlaceCursorAfterProduct(m_grid, std::max(0, m_grid->currentRow())); }

// The sums come from the work table, so callers commit or change the table first. The result goes
// out by the signal alone; nothing is stored here.
void SlipLines::Calc明細()
{
    // Unbound, there are no lines: the totals of none.
    emit totalsChanged(m_traits.totals(m_work ? Sum明細(*m_work, m_traits.tables.lines, m_traits.emptyIsTaxable)
                                              : 明細合計{}));
}

// --- What the screen asks of the current line -------------------------------------

bool SlipLines::isLine(int row) const { return row >= 0 && row < m_grid->rowCount(); }

void SlipLines::setFocus(Qt::FocusReason reason) { m_grid->setFocus(reason); }

bool SlipLines::commit() { return m_grid->commit(); }

void SlipLines::setCurrentLine(int row)
{
    if (isLine(row))
        m_grid->setCurrentCell(row, m_grid->currentColumn());
}

QString SlipLines::toTopShownLine()
{
    const int top = m_grid->firstVisibleRow();
    // With no line in view the row is negative, setCurrentLine passes it over, and the name
    // returned is empty.
    setCurrentLine(top);
    return top >= 0 ? m_grid->value(top, C商品名).toString() : QString();
}

void SlipLines::goToName()
{
    m_grid->setCurrentColumn(C商品名);
    m_grid->setFocus();
}

std::optional<qint64> SlipLines::currentCode() const
{
    const int row = m_grid->currentRow();
    if (!isLine(row))
        return std::nullopt;
    bool ok = false;
    const qint64 c = m_grid->value(row, C商品コード).toLongLong(&ok);
    // An empty or non-numeric cell fails the conversion and gives no code, while a stored 0
    // converts and is returned as a code.
    return ok ? std::optional(c) : std::nullopt;
}

std::optional<商品詳細> SlipLines::currentProduct() const
{
    const int row = m_grid->currentRow();
    if (!isLine(row) || m_grid->value(row, C商品コード).isNull())
        return std::nullopt;
    商品詳細 d;
    d.code = cell(m_grid, row, C商品コード);
    d.名称 = m_grid->value(row, C商品名).toString();
    d.商品区分 = m_grid->value(row, C商品区分).toString();
    d.単位 = m_grid->value(row, C単位).toString();
    // Price and code are taken as database values, which keeps an empty cell distinct from a zero.
    d.単価 = cell(m_grid, row, C単価);
    d.非課税 = truthAt(row, C非課税);
    d.クイック = truthAt(row, Cクイック);
    return d;
}

void SlipLines::Take商品詳細(qint32 code, const 商品詳細 &d)
{
    const int row = m_grid->currentRow();
    if (!isLine(row) || !m_grid->commit())
        return;
    const auto text = [](const QString &t) { return t.isEmpty() ? QVariant() : QVariant(t); };
    m_grid->setValue(row, C商品コード, qlonglong(code));
    m_grid->setValue(row, C商品名, d.名称);
    m_grid->setValue(row, C商品区分, text(d.商品区分));
    m_grid->setValue(row, C単位, text(d.単位));
    m_grid->setValue(row, C単価, d.単価.toVariant());
    m_grid->setValue(row, C非課税, d.非課税);
    m_grid->setValue(row, Cクイック, d.クイック);
    m_grid->setValue(row, Cかな, text(d.ふりがな));
    // The new price must already be in its cell, since the amount is computed from the grid.
    // Passing the price column also empties a price of zero when zeros are not shown.
    amountBySettings(row, C単価);
    m_grid->commit();
    Calc明細();
}

} // namespace sales
