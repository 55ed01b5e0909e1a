// The lines of the two screens with a detail grid (sales::SlipLines), the
// sales slip and the estimate: one table of cases, a row for each screen,
// each screen opened from the menu and driven by keys. Where the two
// screens keep different rules (the component's traits), the row says which.

#include "slipscreensfixture.h"

#include "core/session.h"
#include "core/state.h"
#include "core/taxrate.h"
#include "platform/ui/grid.h"
#include "platform/ui/listfield.h"
#include "platform/ui/numberfield.h"
#include "sales/lineops.h"
#include "sales/lineui/sliplines.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTest>

using namespace slipscreens_testing;
using base::Currency;
using core::session;

namespace {

enum { C商品コード = 1, C商品名 = 2, C商品区分 = 4, C単位 = 5, C数量 = 6, C単価 = 7, C金額 = 8 };

class LineRules : public SlipScreensTest
{
protected:
    void SetUp() override
    {
        SlipScreensTest::SetUp();
        data(QStringLiteral("INSERT INTO 商品マスタ (code, 名称, ふりがな, 商品区分, 単位, 単価, 非課税) VALUES "
                            "(1, 'りんご', 'りんご', '果物', '個', 1200, 0), (2, '切手', 'きって', NULL, '枚', 84, 1), "
                            "(3, 'みかん', 'みかん', NULL, '箱', 99.5, 0)"));
    }
    ui::Grid *grid() { return child<ui::Grid>("Grid明細"); }
    sales::SlipLines *lines() { return screen->findChild<sales::SlipLines *>(); }
    QString cell(int row, int col) { return grid()->text(row, col); }
    QStringList names(int count)
    {
        QStringList out;
        for (int r = 0; r < count; ++r)
            out << (cell(r, C商品名).isEmpty() ? QStringLiteral("-") : cell(r, C商品名));
        return out;
    }
    int rows() { return session().gWorkDB.scalar(QStringLiteral("SELECT count(*) FROM %1").arg(lineTable())).toInt(); }
    QString lineTable() const { return QString::fromUtf8(GetParam().lines); }
    // Picks a product from the name list of the first line.
    void pick(const QString &name)
    {
        grid()->setFocus();
        grid()->setCurrentCell(0, C商品名);
        testing_support::typeKeys(name.left(1));
        auto *combo = qobject_cast<QComboBox *>(QApplication::focusWidget());
        ASSERT_NE(combo, nullptr);
        const int row = combo->findText(name);
        ASSERT_GE(row, 0);
        emit combo->activated(row);
        shelltest::settle();
    }
    // Both screens taxed alike: tax added per slip, cut toward zero.
    void taxAddedAndCut()
    {
        session().settings.g税計算 = true;
        shelltest::click(screen, "cmdクリア");
        setText("cmb税区分", QStringLiteral("外税"));
        setText("cmb税端数", QStringLiteral("切り捨て"));
        setText("cmb税処理", QStringLiteral("伝票"));
    }
    // Types into a cell and ends the edit with Enter, as the clerk does.
    void enter(int row, int col, const QString &text)
    {
        grid()->setFocus();
        grid()->setCurrentCell(row, col);
        testing_support::typeKeys(text);
        press(Qt::Key_Return);
    }
    // Empties a cell as the clerk does: a key typed, taken back, Enter.
    void empty(int row, int col)
    {
        grid()->setFocus();
        grid()->setCurrentCell(row, col);
        testing_support::typeKeys(QStringLiteral("1"));
        press(Qt::Key_Backspace);
        press(Qt::Key_Return);
    }
    void work(const QString &sql)
    {
        const db::Error e = session().gWorkDB.exec(sql.arg(QString::fromUtf8(GetParam().lines)));
        ASSERT_FALSE(e) << qPrintable(e.text());
    }
    db::Value stored(int line, const char *column)
    {
        return session().gWorkDB.scalar(QStringLiteral("SELECT %1 FROM %2 WHERE 行番号 = ?")
                                            .arg(QString::fromUtf8(column), QString::fromUtf8(GetParam().lines)),
                                        {line});
    }
    std::optional<Currency> total(const char *name) { return child<ui::NumberField>(name)->value(); }
};

} // namespace

TEST_P(LineRules, NumberCellsKeepTheirRangesZeroDisplayAndTheWholeNumberShown)
{
    ASSERT_TRUE(open());
    core::Settings &st = session().settings;
    st.g金額端数 = QStringLiteral("切り捨て");
    st.g金額端数丸め位置 = QStringLiteral("小数点１位");
    st.g単価数量ゼロ表示 = false;
    st.g数量小数 = false;
    st.g単価小数 = false;

    // Without decimals the quantity kept is the one shown, and so is the amount.
    enter(0, C単価, QStringLiteral("1200"));
    enter(0, C数量, QStringLiteral("2.5"));
    EXPECT_DOUBLE_EQ(stored(1, "数量").toDouble(), 3);
    EXPECT_EQ(stored(1, "金額").toCurrency(), Currency::fromYen(3600));

    struct Case
    {
        int col;
        const char *typed;
        bool kept;
    };
    const Case cases[] = {
        {C数量, "1000000", false},     {C数量, "999999", true},      {C数量, "-999999", true},
        {C単価, "100000000", false},   {C単価, "-99999999", true},
        {C金額, "10000000000", false}, {C金額, "9999999999", true}, {C金額, "-9999999999", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        enter(0, C数量, QStringLiteral("3"));
        enter(0, C単価, QStringLiteral("1200"));
        enter(0, c.col, QString::fromLatin1(c.typed));
        EXPECT_EQ(!grid()->value(0, c.col).isNull(), c.kept);
        if (!c.kept) {
            EXPECT_EQ(grid()->currentColumn(), c.col) << "the cursor stays in the cell";
            if (c.col != C金額) {
                EXPECT_TRUE(stored(1, "金額").isNull());
            }
        }
    }

    // Zero empties the cell with the zero display off and stays with it on;
    // the amount of a zero quantity is 0, not empty.
    enter(0, C数量, QStringLiteral("0"));
    EXPECT_TRUE(stored(1, "数量").isNull());
    EXPECT_EQ(stored(1, "金額").toCurrency(), Currency());
    EXPECT_FALSE(stored(1, "金額").isNull());
    st.g単価数量ゼロ表示 = true;
    enter(0, C単価, QStringLiteral("0"));
    EXPECT_EQ(stored(1, "単価").toCurrency(), Currency());
    EXPECT_EQ(grid()->text(0, C単価), "") << "#,### shows 0 as blank";

    // So is a list price with a fraction.
    enter(4, C商品名, QStringLiteral("みかん"));
    EXPECT_EQ(stored(5, "単価").toCurrency(), Currency::fromYen(100));

    // With decimals on, 2.5 × 99.5 rounds by the settings (248) when the
    // quantity changes, and moves up to 249 when the name is typed.
    st.g数量小数 = true;
    st.g単価小数 = true;
    enter(1, C商品名, QStringLiteral("みかん"));
    enter(1, C数量, QStringLiteral("2.5"));
    EXPECT_EQ(stored(2, "金額").toCurrency(), Currency::fromYen(248));
    enter(1, C商品名, QStringLiteral("みかん "));
    EXPECT_EQ(stored(2, "金額").toCurrency(), Currency::fromYen(249));
}

TEST_P(LineRules, ANumberRefusedOrEmptiedLeavesNoValueAndTheTotalsFollowTheTable)
{
    ASSERT_TRUE(open());
    enter(0, C数量, QStringLiteral("3"));
    enter(0, C単価, QStringLiteral("500"));
    enter(1, C数量, QStringLiteral("1"));
    enter(1, C単価, QStringLiteral("700"));
    ASSERT_EQ(total("txt税抜計"), Currency::fromYen(2200));

    // Text that is no number (the editor takes only the signs of one): the
    // cell is left with no value.
    enter(0, C単価, QStringLiteral("-"));
    EXPECT_TRUE(stored(1, "単価").isNull());
    EXPECT_EQ(stored(1, "金額").toCurrency(), Currency::fromYen(1500)) << "no rule runs";
    enter(1, C金額, QStringLiteral("."));
    EXPECT_TRUE(stored(2, "金額").isNull());
    EXPECT_EQ(total("txt税抜計"), Currency::fromYen(1500)) << "the refused amount no longer counts";

    // An emptied amount no longer counts either.
    empty(0, C金額);
    EXPECT_TRUE(stored(1, "金額").isNull());
    EXPECT_EQ(total("txt税抜計"), Currency());
}

TEST_P(LineRules, ATypedNameLooksTheProductUpUnlessTheLineSaysOtherwise)
{
    ASSERT_TRUE(open());
    // Line 1 took its price from the customer's history, line 2 is a memo.
    work(QStringLiteral("UPDATE %1 SET 実績取得 = 1, 単位 = '式', 単価 = 900, 数量 = 1 WHERE 行番号 = 1"));
    work(QStringLiteral("UPDATE %1 SET メモ = 1, 単位 = '式', 単価 = 50, 数量 = 2 WHERE 行番号 = 2"));
    grid()->refresh();

    enter(0, C商品名, QStringLiteral("りんご"));
    enter(1, C商品名, QStringLiteral("りんご"));
    enter(2, C商品名, QStringLiteral("りんご"));

    // The slip keeps a history price; the estimate keeps a memo line as typed.
    const bool historyLooked = !slip(), memoLooked = slip();
    EXPECT_EQ(stored(1, "単価").toCurrency(), Currency::fromYen(historyLooked ? 1200 : 900));
    EXPECT_EQ(stored(1, "金額").toCurrency(), Currency::fromYen(historyLooked ? 1200 : 900)) << "the amount follows";
    EXPECT_EQ(stored(2, "単価").toCurrency(), Currency::fromYen(memoLooked ? 1200 : 50));
    EXPECT_EQ(stored(2, "商品コード").toInt(), memoLooked ? 1 : 0);
    // A line looked up takes the product's code and unit; one skipped keeps
    // what it had.
    for (const auto &[line, looked] : {std::pair{1, historyLooked}, std::pair{2, memoLooked}}) {
        SCOPED_TRACE(line);
        EXPECT_EQ(stored(line, "商品コード").isNull(), !looked);
        EXPECT_EQ(stored(line, "単位").toString(), looked ? "個" : "式");
    }

    // A line looked up: the slip takes the master's category and reading too.
    EXPECT_EQ(stored(3, "商品コード").toInt(), 1);
    EXPECT_EQ(stored(3, "単位").toString(), "個");
    EXPECT_EQ(stored(3, "商品区分").toString(), slip() ? "果物" : "");
    EXPECT_EQ(stored(3, "かな").toString(), slip() ? "りんご" : "");
}

TEST_P(LineRules, ANameTypedOrPastedOverAPricedLineKeepsThePriceUnlessItsProductGivesOne)
{
    data(QStringLiteral("INSERT INTO 商品マスタ (code, 名称, ふりがな, 単位, 単価) VALUES (4, '見本', 'みほん', '枚', NULL)"));
    ASSERT_TRUE(open());
    struct Case
    {
        const char *name;
        bool pasted;
        qint64 price, amount;  // 数量 2, 単価 500 typed first
    };
    const Case cases[] = {
        {"特注品", false, 500, 1000},   // no such product
        {"特注品", true, 500, 1000},
        {"見本", false, 500, 1000},     // a product without a price
        {"りんご", false, 1200, 2400},  // the product's own price
        {"りんご", true, 1200, 2400},
    };
    int row = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.pasted ? " pasted" : " typed"));
        enter(row, C数量, QStringLiteral("2"));
        enter(row, C単価, QStringLiteral("500"));
        if (c.pasted) {
            grid()->setFocus();
            grid()->setCurrentCell(row, C商品名);
            testing_support::pasteOver(QString::fromUtf8(c.name));
            press(Qt::Key_Return);
        } else {
            enter(row, C商品名, QString::fromUtf8(c.name));
        }
        EXPECT_EQ(stored(row + 1, "単価").toCurrency(), Currency::fromYen(c.price));
        EXPECT_EQ(stored(row + 1, "金額").toCurrency(), Currency::fromYen(c.amount));
        EXPECT_DOUBLE_EQ(stored(row + 1, "数量").toDouble(), 2);
        ++row;
    }
    EXPECT_EQ(total("txt税抜計"), Currency::fromYen(3 * 1000 + 2 * 2400));
    EXPECT_TRUE(total("txt合計").has_value());
}

TEST_P(LineRules, EnterInAMemoLinesNameGoesOnByTheScreensRule)
{
    ASSERT_TRUE(open());
    work(QStringLiteral("UPDATE %1 SET メモ = 1, 商品名 = '送料無料' WHERE 行番号 = 2"));
    grid()->refresh();
    enter(1, C商品名, QStringLiteral("込"));
    if (slip()) {
        EXPECT_EQ(grid()->currentRow(), 2) << "the slip goes on to the next line's name";
        EXPECT_EQ(grid()->currentColumn(), C商品名);
    } else {
        EXPECT_EQ(grid()->currentRow(), 1) << "the estimate goes to the category as on any line";
        EXPECT_EQ(grid()->currentColumn(), C商品区分);
    }
    enter(3, C商品名, QStringLiteral("りんご"));
    EXPECT_EQ(grid()->currentRow(), 3);
    EXPECT_EQ(grid()->currentColumn(), C商品区分) << "any other line goes to the category";
}

TEST_P(LineRules, ADragFromTheRowSelectorIsNoLineDrag)
{
    ASSERT_TRUE(open());
    session().drag = core::DragState();
    emit grid()->rowDragStarted(2, -1);
    EXPECT_FALSE(session().drag.gDragging);
    emit grid()->rowDragStarted(2, C商品名);
    EXPECT_TRUE(session().drag.gDragging);
    EXPECT_EQ(session().drag.gDragFromRow, 3);
}

TEST_P(LineRules, ATypedNameFillsItsLineAndTheTotalsFollowEveryChange)
{
    core::Settings &st = session().settings;
    st.g金額端数 = QStringLiteral("切り捨て");
    st.g金額端数丸め位置 = QStringLiteral("小数点１位");
    ASSERT_TRUE(open());
    taxAddedAndCut();
    const double rate = core::GetZeiPer(QDate::currentDate(), st);

    enter(0, C数量, QStringLiteral("3"));
    enter(0, C商品名, QStringLiteral(" りんご "));
    EXPECT_EQ(stored(1, "商品コード").toInt(), 1);
    EXPECT_EQ(cell(0, C商品区分), slip() ? "果物" : "") << "the estimate leaves the category alone";
    EXPECT_EQ(cell(0, C単位), "個");
    EXPECT_EQ(cell(0, C単価), "1,200");
    EXPECT_EQ(cell(0, C金額), "3,600");
    EXPECT_EQ(grid()->currentColumn(), C商品区分) << "Enter in the name goes to the category";

    // Unknown name on an empty line: code 0, no price, no amount.
    enter(1, C商品名, QStringLiteral("特注品"));
    EXPECT_EQ(stored(2, "商品コード").toInt(), 0);
    EXPECT_TRUE(stored(2, "単価").isNull());
    EXPECT_TRUE(stored(2, "金額").isNull());

    // Names are cut to 40 bytes, never inside a character.
    const struct
    {
        QString typed, kept;
    } cuts[] = {
        {QString(21, QChar(u'品')), QString(20, QChar(u'品'))},
        {QString(25, QChar(u'品')), QString(20, QChar(u'品'))},
        {QStringLiteral("a") + QString(20, QChar(u'品')), QStringLiteral("a") + QString(19, QChar(u'品'))},
        {QString(40, QChar(u'ｱ')), QString(40, QChar(u'ｱ'))},
        {QString(45, QChar(u'a')), QString(40, QChar(u'a'))},
    };
    for (const auto &c : cuts) {
        enter(3, C商品名, c.typed);
        EXPECT_EQ(cell(3, C商品名), c.kept);
    }
    grid()->setCurrentCell(3, C商品名);
    press(Qt::Key_F11);

    // Exempt product: counted in the total, not taxed.
    enter(2, C商品名, QStringLiteral("切手"));
    EXPECT_TRUE(stored(3, "非課税").toBool());
    enter(2, C数量, QStringLiteral("10"));
    EXPECT_EQ(cell(2, C金額), "840");
    const Currency tax = Currency::fromYen(qint64(3600 * rate));
    EXPECT_EQ(total("txt税抜計"), Currency::fromYen(4440));
    EXPECT_EQ(total("txt税計"), tax);
    EXPECT_EQ(total("txt合計"), Currency::fromYen(4440) + tax);

    // A typed amount stays until the quantity or price changes; Enter in it
    // goes to the next line's name, and stays on the last line.
    enter(2, C金額, QStringLiteral("800"));
    EXPECT_EQ(stored(3, "金額").toCurrency(), Currency::fromYen(800));
    EXPECT_EQ(grid()->currentRow(), 3);
    EXPECT_EQ(grid()->currentColumn(), C商品名);
    EXPECT_EQ(total("txt税抜計"), Currency::fromYen(4400));
    const int last = grid()->rowCount() - 1;
    enter(last, C金額, QStringLiteral("1"));
    EXPECT_EQ(grid()->currentRow(), last);
    EXPECT_EQ(grid()->currentColumn(), C商品名);
}

TEST_P(LineRules, APickTakesTheRateOrTheHistoryPriceAndLandsInTheQuantity)
{
    ASSERT_TRUE(open());
    core::Settings &st = session().settings;
    st.g商品参照リスト = QStringLiteral("すべて");
    st.g掛率端数 = QStringLiteral("四捨五入");
    st.g掛率端数丸め位置 = QStringLiteral("小数点１位");
    shelltest::click(screen, "cmdクリア");
    auto *rate = child<ui::NumberField>("num掛率");
    const struct
    {
        std::optional<Currency> rate;
        const char *price;
    } cases[] = {{Currency::fromYen(80), "960"}, {std::nullopt, "1,200"}, {Currency(), "1,200"},
                 {Currency::fromYen(85), "1,020"}};
    for (const auto &c : cases) {
        rate->setValue(c.rate);
        pick(QStringLiteral("りんご"));
        EXPECT_EQ(cell(0, C単価), c.price) << "the pick's price stands";
        EXPECT_EQ(stored(1, "商品コード").toInt(), 1);
        EXPECT_EQ(cell(0, C単位), "個");
        EXPECT_FALSE(stored(1, "非課税").isNull()) << "the product's own mark, not the list's empty one";
        EXPECT_EQ(grid()->currentColumn(), C数量);
        EXPECT_TRUE(stored(1, "金額").isNull()) << "the amount follows the quantity";
    }

    // From the customer's history: the price last charged, without the rate.
    st.g商品参照リスト = QStringLiteral("実績");
    st.g売上実績 = true;
    data(QStringLiteral("INSERT INTO 商品売上実績 (顧客名称, 名称, 単位, 単価, 回数) VALUES ('山田', 'りんご', '個', 900, 3)"));
    rate->setValue(Currency::fromYen(80));
    leaveWith("cmb顧客名", QStringLiteral("山田"));
    pick(QStringLiteral("りんご"));
    EXPECT_EQ(cell(0, C単価), "900");
    EXPECT_TRUE(stored(1, "実績取得").toBool());
}

TEST_P(LineRules, LineOperationsRenumberTheTableAndNeverPushALineOffIt)
{
    ASSERT_TRUE(open());
    for (int r = 0; r < 3; ++r)
        enter(r, C商品名, QStringList{"りんご", "切手", "みかん"}[r]);
    enter(0, C数量, QStringLiteral("1"));

    grid()->setCurrentCell(1, C商品名);
    press(Qt::Key_F12);
    EXPECT_EQ(names(5), (QStringList{"りんご", "-", "切手", "みかん", "-"}));
    EXPECT_EQ(grid()->currentRow(), 1) << "the new blank line is current";
    EXPECT_EQ(rows(), 100);
    // The slip's new line says No in its flags; the estimate's holds no value.
    EXPECT_EQ(stored(2, "非課税").isNull(), !slip());
    EXPECT_FALSE(stored(2, "非課税").toBool());

    grid()->setCurrentCell(0, C商品名);
    press(Qt::Key_F11);
    EXPECT_EQ(names(4), (QStringList{"-", "切手", "みかん", "-"}));
    EXPECT_EQ(rows(), 99);
    EXPECT_EQ(total("txt税抜計"), Currency()) << "the deleted line's amount left the totals";
    if (!slip()) {
        EXPECT_EQ(total("txt合計"), Currency()) << "an empty estimate totals 0";
    }

    // A copy by drag adds a row and its amount counts; the mode button
    // toggles move and copy.
    auto *mode = child<QPushButton>("cmd行モード");
    EXPECT_EQ(mode->text(), "移動");
    mode->click();
    EXPECT_EQ(mode->text(), "コピー");
    enter(1, C数量, QStringLiteral("2"));
    emit grid()->rowDropped(1, 0);
    EXPECT_EQ(names(4), (QStringList{"切手", "-", "切手", "みかん"}));
    EXPECT_EQ(rows(), 100);
    EXPECT_EQ(stored(100, "行番号").toInt(), 100);
    EXPECT_EQ(total("txt税抜計"), Currency::fromYen(336)) << "the copy's amount counts";
    mode->click();
    emit grid()->rowDropped(3, 0);
    EXPECT_EQ(names(4), (QStringList{"みかん", "切手", "-", "切手"}));
    EXPECT_EQ(grid()->currentRow(), 0) << "the moved line is current";
    EXPECT_FALSE(session().drag.gDragging);

    // A line on the last row: the insert is refused with a notice.
    messages();
    enter(99, C商品名, QStringLiteral("りんご"));
    grid()->setCurrentCell(0, C商品名);
    press(Qt::Key_F12);
    EXPECT_EQ(messages(), QStringList{sales::insertRefusedText()});
    EXPECT_EQ(names(2), (QStringList{"みかん", "切手"}));
    EXPECT_EQ(cell(99, C商品名), "りんご");
}

TEST_P(LineRules, AProductChoiceIsWrittenFromTheCursorDown)
{
    ASSERT_TRUE(open());
    core::Settings &st = session().settings;
    st.g単価小数 = true;
    st.g商品インデント数 = 2;
    st.g商品検索入力数量 = 0;
    st.g単価数量ゼロ表示 = false;
    st.g複数商品参照 = false;
    st.g掛率端数 = QStringLiteral("四捨五入");
    st.g掛率端数丸め位置 = QStringLiteral("小数点１位");
    shelltest::click(screen, "cmdクリア");
    child<ui::NumberField>("num掛率")->setValue(Currency::fromYen(80));
    for (int r = 3; r <= 5; ++r)
        enter(r, C商品名, QStringLiteral("特注品"));
    enter(4, C数量, QStringLiteral("3"));

    // Single choice on line 5: the rate applies, lines 4 and 6 stay.
    core::商品選択 one;
    one.code = 1;
    one.name = QStringLiteral("りんご");
    one.unit = QStringLiteral("個");
    one.price = Currency::fromYen(1200);
    grid()->setCurrentCell(4, C商品名);
    lines()->Take商品(one);
    EXPECT_EQ(names(6), (QStringList{"-", "-", "-", "特注品", "  りんご", "特注品"}));
    EXPECT_EQ(stored(5, "単価").toCurrency(), Currency::fromYen(960));
    EXPECT_EQ(stored(5, "金額").toCurrency(), Currency::fromYen(2880));
    EXPECT_EQ(grid()->currentRow(), 4);
    EXPECT_EQ(grid()->currentColumn(), C数量);

    // Nothing chosen: only the amount is recomputed.
    work(QStringLiteral("UPDATE %1 SET 金額 = 1 WHERE 行番号 = 5"));
    grid()->refresh();
    grid()->setCurrentCell(4, C商品名);
    lines()->Take商品({});
    EXPECT_EQ(stored(5, "金額").toCurrency(), Currency::fromYen(2880));
    EXPECT_EQ(cell(4, C商品名), "  りんご");

    // Multiple choice over filled lines: list prices without the rate,
    // quantities kept, 99.5 × 3 moved up to 299; an empty code uses no line.
    core::商品選択 many;
    many.single = false;
    many.markCnt = 3;
    many.codes = QStringLiteral("3,,1,");
    grid()->setCurrentCell(4, C商品名);
    lines()->Take商品(many);
    EXPECT_EQ(names(7), (QStringList{"-", "-", "-", "特注品", "  みかん", "  りんご", "-"}));
    EXPECT_EQ(stored(5, "金額").toCurrency(), Currency::fromYen(299));
    EXPECT_EQ(stored(6, "単価").toCurrency(), Currency::fromYen(1200));
    EXPECT_EQ(grid()->currentRow(), 4) << "back on the first line filled";

    // Each line takes nothing of the product read before it: after りんご's
    // class and 切手's unit, price and exemption, a product without them
    // leaves them empty, 0 and No.
    data(QStringLiteral("INSERT INTO 商品マスタ (code, 名称, ふりがな) VALUES (5, '見本', 'みほん')"));
    many.codes = QStringLiteral("1,2,5,");
    grid()->setCurrentCell(10, C商品名);
    lines()->Take商品(many);
    EXPECT_EQ(names(14).mid(10), (QStringList{"  りんご", "  切手", "  見本", "-"}));
    EXPECT_EQ(stored(11, "商品区分").toString(), "果物");
    EXPECT_TRUE(stored(12, "非課税").toBool());
    EXPECT_TRUE(stored(13, "商品区分").isNull());
    EXPECT_TRUE(stored(13, "単位").isNull());
    EXPECT_EQ(stored(13, "単価").toCurrency(), Currency());
    EXPECT_FALSE(stored(13, "非課税").toBool());

    // From line 98 three products fill 98 to 100; a fourth is told about.
    messages();
    many.markCnt = 4;
    many.codes = QStringLiteral("1,2,3,5,");
    grid()->setCurrentCell(97, C商品名);
    lines()->Take商品(many);
    EXPECT_EQ(cell(97, C商品名), "  りんご");
    EXPECT_EQ(cell(99, C商品名), "  みかん");
    EXPECT_EQ(rows(), 100);
    EXPECT_EQ(messages(), QStringList{sales::productsLeftOverText(1)});
    const auto sum = session().gWorkDB.scalar(QStringLiteral("SELECT sum(金額) FROM %1").arg(lineTable())).toCurrency();
    EXPECT_EQ(total("txt税抜計"), sum) << "the totals follow the lookup";

    // A default quantity: written on the line, the cursor to the next name.
    st.g商品検索入力数量 = 2;
    grid()->setCurrentCell(0, C商品名);
    lines()->Take商品(one);
    EXPECT_DOUBLE_EQ(stored(1, "数量").toDouble(), 2);
    EXPECT_EQ(stored(1, "金額").toCurrency(), Currency::fromYen(1920));
    EXPECT_EQ(grid()->currentRow(), 1);
    EXPECT_EQ(grid()->currentColumn(), C商品名);
}

INSTANTIATE_TEST_SUITE_P(Screens, LineRules, ::testing::ValuesIn(kScreens), rowName);
