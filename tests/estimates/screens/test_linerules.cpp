// The line rules of the two screens with a detail grid, the sales slip and
// the estimate: one table of cases, a row for each screen. Where the two
// screens keep different rules, the row says which.

#include "estimates/screens/mitumori.h"
#include "sales/screens/uden.h"
#include "tests/core/screens/menuscreenfixture.h"

#include "core/session.h"
#include "core/state.h"
#include "platform/ui/grid.h"
#include "platform/ui/numberfield.h"

#include <QApplication>
#include <QTest>

using base::Currency;
using core::session;

namespace {

enum { C商品コード = 1, C商品名 = 2, C商品区分 = 4, C単位 = 5, C数量 = 6, C単価 = 7, C金額 = 8 };

struct SlipScreen
{
    const char *name;     // the row's name
    const char *button;   // the menu button that opens it
    const char *screen;
    QWidget *(*create)();
    const char *lines;    // its line table
    bool slip;
};

const SlipScreen kScreens[] = {
    {"Uden", "cmd売上伝票", "Uden", &sales::createUden, "w売伝明細", true},
    {"Mitumori", "cmd見積", "Mitumori", &estimates::createMitumori, "w見積明細", false},
};

class LineRules : public shelltest::MenuScreenTest, public ::testing::WithParamInterface<SlipScreen>
{
protected:
    void SetUp() override
    {
        MenuScreenTest::SetUp();
        const SlipScreen &p = GetParam();
        registered << QString::fromUtf8(p.screen);
        core::registerScreen(QString::fromUtf8(p.screen), p.create);
        registerHint();
        if (!p.slip) {
            registerWorkScreen(QStringLiteral("MitumoriList"));
            registerWorkScreen(QStringLiteral("Uden"));
        }
        data(QStringLiteral("INSERT INTO 商品マスタ (code, 名称, ふりがな, 商品区分, 単位, 単価, 非課税) VALUES "
                            "(1, 'りんご', 'りんご', '果物', '個', 1200, 0), (3, 'みかん', 'みかん', NULL, '箱', 99.5, 0)"));
    }
    QWidget *shownScreen() const override { return screen; }

    bool open()
    {
        screen = openFromMenu<QWidget>(QString::fromUtf8(GetParam().button), QString::fromUtf8(GetParam().screen));
        return screen != nullptr;
    }
    ui::Grid *grid() { return child<ui::Grid>("Grid明細"); }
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
    bool slip() const { return GetParam().slip; }

    QWidget *screen = nullptr;
};

void PrintTo(const SlipScreen &s, std::ostream *os) { *os << s.name; }

std::string rowName(const ::testing::TestParamInfo<SlipScreen> &info) { return info.param.name; }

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
    work(QStringLiteral("UPDATE %1 SET 実績取得 = 1, 単価 = 900, 数量 = 1 WHERE 行番号 = 1"));
    work(QStringLiteral("UPDATE %1 SET メモ = 1, 単価 = 50, 数量 = 2 WHERE 行番号 = 2"));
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

INSTANTIATE_TEST_SUITE_P(Screens, LineRules, ::testing::ValuesIn(kScreens), rowName);
