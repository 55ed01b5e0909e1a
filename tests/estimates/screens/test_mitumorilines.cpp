#include "mitumorifixture.h"

#include "core/taxrate.h"
#include "platform/com/create.h"
#include "platform/com/wareseek.h"
#include "sales/lineops.h"

#include <QComboBox>
#include <QPushButton>

using namespace estimates_testing;
using base::Currency;
using core::session;

namespace {

enum { C商品コード = 1, C商品名 = 2, C商品区分 = 4, C単位 = 5, C数量 = 6, C単価 = 7, C金額 = 8 };

class MitumoriLines : public MitumoriScreen
{
protected:
    void SetUp() override
    {
        MitumoriScreen::SetUp();
        data(QStringLiteral("INSERT INTO 商品マスタ (code, 名称, ふりがな, 商品区分, 単位, 単価, 非課税) VALUES "
                            "(1, '鉛筆', 'えんぴつ', '文具', '本', 150, 0), (2, '切手', 'きって', NULL, '枚', 84, 1), "
                            "(3, '画用紙', 'がようし', NULL, '枚', 33.5, NULL), (4, '額縁', 'がくぶち', NULL, '個', 1000, 0)"));
    }
    ui::Grid *grid() { return child<ui::Grid>("Grid明細"); }
    void type(const QString &text) { testing_support::typeKeys(text); }
    void enter(int row, int col, const QString &text)
    {
        grid()->setFocus();
        grid()->setCurrentCell(row, col);
        type(text);
        press(Qt::Key_Return);
    }
    QString cell(int row, int col) { return grid()->text(row, col); }
    db::Value stored(int line, const char *column)
    {
        return session().gWorkDB.scalar(
            QStringLiteral("SELECT %1 FROM w見積明細 WHERE 行番号 = ?").arg(QString::fromUtf8(column)), {line});
    }
    std::optional<Currency> total(const char *name) { return child<ui::NumberField>(name)->value(); }
    QStringList names(int count)
    {
        QStringList out;
        for (int r = 0; r < count; ++r)
            out << (cell(r, C商品名).isEmpty() ? QStringLiteral("-") : cell(r, C商品名));
        return out;
    }
    int rows() { return session().gWorkDB.scalar(QStringLiteral("SELECT count(*) FROM w見積明細")).toInt(); }
    // Picks a product from the name list of the first line.
    void pick(const QString &name)
    {
        grid()->setFocus();
        grid()->setCurrentCell(0, C商品名);
        type(name.left(1));
        auto *combo = qobject_cast<QComboBox *>(QApplication::focusWidget());
        ASSERT_NE(combo, nullptr);
        const int row = combo->findText(name);
        ASSERT_GE(row, 0);
        emit combo->activated(row);
        shelltest::settle();
    }
};

} // namespace

TEST_F(MitumoriLines, ATypedNameFillsTheLineAndTheTotalsFollow)
{
    ASSERT_TRUE(open());
    session().settings.g税計算 = true;
    shelltest::click(screen, "cmdクリア");
    setText("cmb税区分", QStringLiteral("外税"));
    setText("cmb税端数", QStringLiteral("切り捨て"));

    enter(0, C数量, QStringLiteral("2"));
    enter(0, C商品名, QStringLiteral("鉛筆"));
    EXPECT_EQ(stored(1, "商品コード").toInt(), 1);
    EXPECT_EQ(cell(0, C単位), "本");
    EXPECT_EQ(cell(0, C単価), "150");
    EXPECT_EQ(cell(0, C金額), "300");
    EXPECT_EQ(cell(0, C商品区分), "") << "the category is not touched";
    EXPECT_EQ(grid()->currentColumn(), C商品区分) << "Enter in the name goes to the category";

    enter(1, C商品名, QStringLiteral("特注品"));
    EXPECT_EQ(stored(2, "商品コード").toInt(), 0);
    EXPECT_TRUE(stored(2, "単価").isNull());
    EXPECT_TRUE(stored(2, "金額").isNull());

    // Names keep 40 bytes.
    enter(2, C商品名, QString(25, QChar(u'品')));
    EXPECT_EQ(cell(2, C商品名), QString(20, QChar(u'品')));
    enter(2, C商品名, QString(45, QChar(u'a')));
    EXPECT_EQ(cell(2, C商品名), QString(40, QChar(u'a')));

    // A memo line looks nothing up.
    ASSERT_FALSE(session().gWorkDB.exec(QStringLiteral("UPDATE w見積明細 SET メモ = 1, 単位 = '式' WHERE 行番号 = 7")));
    grid()->refresh();
    enter(6, C商品名, QStringLiteral("鉛筆"));
    EXPECT_TRUE(stored(7, "商品コード").isNull());
    EXPECT_EQ(cell(6, C単位), "式");

    // Line 4 left empty: the exempt stamp on line 5 counts in the total only.
    enter(4, C商品名, QStringLiteral("切手"));
    enter(4, C数量, QStringLiteral("10"));
    EXPECT_TRUE(stored(5, "非課税").toBool());
    EXPECT_EQ(total("txt税抜計"), Currency::fromYen(300 + 840));
    const qint64 tax = qint64(300 * core::GetZeiRate(db::Value(QDate::currentDate()), session().settings));
    EXPECT_EQ(total("txt税計"), Currency::fromYen(tax));
    EXPECT_EQ(total("txt合計"), Currency::fromYen(300 + 840 + tax));
    EXPECT_EQ(screen->GetLineNum見積明細(), 7) << "to the memo line, over the empty line 4";

    // Enter in the amount: the next line's name; on the last line it stays.
    enter(4, C金額, QStringLiteral("800"));
    EXPECT_EQ(grid()->currentRow(), 5);
    EXPECT_EQ(grid()->currentColumn(), C商品名);
    enter(99, C金額, QStringLiteral("1"));
    EXPECT_EQ(grid()->currentRow(), 99);
    EXPECT_EQ(grid()->currentColumn(), C商品名);
}

// The estimate's tax follows its date as the slip's does.
TEST_F(MitumoriLines, AMovedDateTakesTheRateOfTheNewDate)
{
    ASSERT_TRUE(open());
    core::Settings &st = session().settings;
    st.g税計算 = true;
    st.g税率 = 8;
    st.g税実施 = QDate(2019, 10, 1);
    st.g税率2 = 10;
    child<ui::ListField>("cmb税区分")->setText(QStringLiteral("外税"));
    auto *date = child<ui::DateField>("txt日付");
    date->setDate(QDate(2019, 10, 1));
    enter(0, C商品名, QStringLiteral("額縁"));
    enter(0, C数量, QStringLiteral("1"));
    EXPECT_EQ(total("txt税計"), Currency::fromYen(100));
    for (const auto &[day, tax] : {std::pair{QDate(2019, 9, 30), 80}, std::pair{QDate(2019, 10, 3), 100}}) {
        focus("txt日付");
        date->setDate(day);
        focus("cmb担当");
        EXPECT_EQ(total("txt税計"), Currency::fromYen(tax)) << day.toString().toStdString();
    }
}

TEST_F(MitumoriLines, APickTakesTheRateOrTheHistoryPriceAndTheProductsExemption)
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
    } cases[] = {{Currency::fromYen(80), "800"}, {std::nullopt, "1,000"}, {Currency(), "1,000"}};
    for (const auto &c : cases) {
        rate->setValue(c.rate);
        pick(QStringLiteral("額縁"));
        EXPECT_EQ(cell(0, C単価), c.price) << "the pick's price stands";
        EXPECT_EQ(stored(1, "商品コード").toInt(), 4);
        EXPECT_EQ(cell(0, C単位), "個");
        EXPECT_FALSE(stored(1, "非課税").isNull()) << "the product's own mark, not the list's empty one";
        EXPECT_EQ(grid()->currentColumn(), C数量);
        EXPECT_TRUE(stored(1, "金額").isNull()) << "the amount follows the quantity";
    }

    // From the customer's history: the price last charged, without the rate.
    st.g商品参照リスト = QStringLiteral("実績");
    st.g売上実績 = true;
    data(QStringLiteral("INSERT INTO 商品売上実績 (顧客名称, 名称, 単位, 単価, 回数) VALUES ('山田', '額縁', '個', 900, 3)"));
    rate->setValue(Currency::fromYen(80));
    screen->Read売上実績(QStringLiteral("山田"));
    pick(QStringLiteral("額縁"));
    EXPECT_EQ(cell(0, C単価), "900");
    EXPECT_TRUE(stored(1, "実績取得").toBool());
}

TEST_F(MitumoriLines, LineOperationsWorkOnTheWorkTableAndTheTotalsFollow)
{
    ASSERT_TRUE(open());
    for (int r = 0; r < 3; ++r)
        enter(r, C商品名, QStringList{"鉛筆", "切手", "額縁"}[r]);
    enter(0, C数量, QStringLiteral("1"));

    grid()->setCurrentCell(1, C商品名);
    press(Qt::Key_F12);
    EXPECT_EQ(names(5), (QStringList{"鉛筆", "-", "切手", "額縁", "-"}));
    EXPECT_EQ(grid()->currentRow(), 1);
    EXPECT_EQ(rows(), 100);
    EXPECT_TRUE(stored(2, "非課税").isNull()) << "an inserted line holds no value";

    grid()->setCurrentCell(0, C商品名);
    press(Qt::Key_F11);
    EXPECT_EQ(rows(), 99);
    EXPECT_EQ(total("txt合計"), Currency()) << "the deleted amount left the totals";

    auto *mode = child<QPushButton>("cmd行モード");
    EXPECT_EQ(mode->text(), "移動");
    mode->click();
    EXPECT_EQ(mode->text(), "コピー");
    enter(1, C数量, QStringLiteral("2"));
    emit grid()->rowDropped(1, 0);
    EXPECT_EQ(names(4), (QStringList{"切手", "-", "切手", "額縁"}));
    EXPECT_EQ(rows(), 100);
    EXPECT_EQ(total("txt合計"), Currency::fromYen(336)) << "the copy's amount counts";
    mode->click();
    emit grid()->rowDropped(3, 0);
    EXPECT_EQ(names(4), (QStringList{"額縁", "切手", "-", "切手"}));
    EXPECT_FALSE(session().drag.gDragging);

    // A filled last line: the insert is refused with a notice.
    messages();
    enter(99, C商品名, QStringLiteral("鉛筆"));
    grid()->setCurrentCell(0, C商品名);
    press(Qt::Key_F12);
    EXPECT_EQ(messages(), QStringList{sales::insertRefusedText()});
    EXPECT_EQ(cell(99, C商品名), "鉛筆");
}

TEST_F(MitumoriLines, TheGridFrameTogglesTheLineCountBetweenSixAndFifteen)
{
    ASSERT_TRUE(open());
    core::明細行設定 &line = session().settings.g明細行[1];
    line.行数 = 14;
    line.切替記号 = QStringLiteral("+");
    screen->Toggle明細行数();
    EXPECT_EQ(line.行数, 15);
    EXPECT_EQ(line.切替記号, "-");
    const int tall = screen->height();
    screen->Toggle明細行数();
    EXPECT_EQ(line.行数, 14);
    EXPECT_EQ(tall - screen->height(), ui::twipsToPixelsY(315, screen));
}

TEST_F(MitumoriLines, TheProductLookupWritesFromTheCursorDown)
{
    ASSERT_TRUE(open());
    core::Settings &st = session().settings;
    st.g単価小数 = true;
    st.g商品インデント数 = 2;
    st.g商品検索入力数量 = 0;
    st.g単価数量ゼロ表示 = false;
    st.g掛率端数 = QStringLiteral("四捨五入");
    st.g掛率端数丸め位置 = QStringLiteral("小数点１位");
    shelltest::click(screen, "cmdクリア");
    child<ui::NumberField>("num掛率")->setValue(Currency::fromYen(80));
    for (int r = 3; r <= 5; ++r)
        enter(r, C商品名, QStringLiteral("特注品"));
    enter(4, C数量, QStringLiteral("3"));

    // Single choice on line 5: the rate applies, lines 4 and 6 stay.
    estimates::Mitumori::商品選択 one;
    one.code = 4;
    one.name = QStringLiteral("額縁");
    one.unit = QStringLiteral("個");
    one.price = Currency::fromYen(1000);
    grid()->setCurrentCell(4, C商品名);
    screen->Take商品(one);
    EXPECT_EQ(names(6), (QStringList{"-", "-", "-", "特注品", "  額縁", "特注品"}));
    EXPECT_EQ(stored(5, "単価").toCurrency(), Currency::fromYen(800));
    EXPECT_EQ(stored(5, "金額").toCurrency(), Currency::fromYen(2400));
    EXPECT_EQ(grid()->currentRow(), 4);
    EXPECT_EQ(grid()->currentColumn(), C数量);

    // Nothing chosen: only the amount is recomputed.
    ASSERT_FALSE(session().gWorkDB.exec(QStringLiteral("UPDATE w見積明細 SET 金額 = 1 WHERE 行番号 = 5")));
    grid()->refresh();
    grid()->setCurrentCell(4, C商品名);
    screen->Take商品({});
    EXPECT_EQ(stored(5, "金額").toCurrency(), Currency::fromYen(2400));
    EXPECT_EQ(cell(4, C商品名), "  額縁");

    // Multiple choice over filled lines: master prices without the rate,
    // quantities kept, 33.5 × 3 moved up to 101; an empty code uses no line.
    estimates::Mitumori::商品選択 many;
    many.single = false;
    many.markCnt = 3;
    many.codes = QStringLiteral("3,,1,");
    grid()->setCurrentCell(4, C商品名);
    screen->Take商品(many);
    EXPECT_EQ(names(7), (QStringList{"-", "-", "-", "特注品", "  画用紙", "  鉛筆", "-"}));
    EXPECT_EQ(stored(5, "金額").toCurrency(), Currency::fromYen(101));
    EXPECT_EQ(stored(6, "単価").toCurrency(), Currency::fromYen(150));
    EXPECT_EQ(grid()->currentRow(), 4) << "back on the first line filled";

    // Each line takes nothing of the product read before it: after 鉛筆's
    // class and 切手's unit, price and exemption, a product without them
    // leaves them empty, 0 and No.
    data(QStringLiteral("INSERT INTO 商品マスタ (code, 名称, ふりがな) VALUES (5, '見本', 'みほん')"));
    many.codes = QStringLiteral("1,2,5,");
    grid()->setCurrentCell(10, C商品名);
    screen->Take商品(many);
    EXPECT_EQ(names(14).mid(10), (QStringList{"  鉛筆", "  切手", "  見本", "-"}));
    EXPECT_EQ(stored(11, "商品区分").toString(), "文具");
    EXPECT_TRUE(stored(12, "非課税").toBool());
    EXPECT_TRUE(stored(13, "商品区分").isNull());
    EXPECT_TRUE(stored(13, "単位").isNull());
    EXPECT_EQ(stored(13, "単価").toCurrency(), Currency());
    EXPECT_FALSE(stored(13, "非課税").toBool());

    // From line 98 three products fill 98 to 100; a fourth is told about.
    messages();
    many.markCnt = 4;
    many.codes = QStringLiteral("1,2,3,4,");
    grid()->setCurrentCell(97, C商品名);
    screen->Take商品(many);
    EXPECT_EQ(cell(97, C商品名), "  鉛筆");
    EXPECT_EQ(cell(99, C商品名), "  画用紙");
    EXPECT_EQ(rows(), 100);
    EXPECT_EQ(messages(), QStringList{sales::productsLeftOverText(1)});
    const auto sum = session().gWorkDB.scalar(QStringLiteral("SELECT sum(金額) FROM w見積明細")).toCurrency();
    EXPECT_EQ(total("txt税抜計"), sum) << "the totals follow the lookup";

    // A default quantity: written on the line, the cursor to the next name.
    st.g商品検索入力数量 = 2;
    grid()->setCurrentCell(0, C商品名);
    screen->Take商品(one);
    EXPECT_DOUBLE_EQ(stored(1, "数量").toDouble(), 2);
    EXPECT_EQ(stored(1, "金額").toCurrency(), Currency::fromYen(1600));
    EXPECT_EQ(grid()->currentRow(), 1);
    EXPECT_EQ(grid()->currentColumn(), C商品名);
}

TEST_F(MitumoriLines, F2OpensTheProductLookupAndAClosedOneChangesNoLine)
{
    ASSERT_TRUE(com::create<com::ClsWareSeek2>()) << "the product lookup library is built with the program";
    ASSERT_TRUE(open());
    enter(0, C商品名, QStringLiteral("鉛筆"));
    QString shown;
    drive = [&](QDialog *d) {
        shown = d->objectName();
        QTest::keyClick(d, Qt::Key_Escape);
    };
    grid()->setCurrentCell(0, C商品名);
    press(Qt::Key_F2);
    EXPECT_FALSE(shown.isEmpty()) << "no dialog was shown";
    EXPECT_EQ(cell(0, C商品名), "鉛筆");
    EXPECT_EQ(stored(1, "商品コード").toInt(), 1);
    EXPECT_EQ(grid()->currentColumn(), C数量);
}
