#include "mitumorifixture.h"

#include "core/taxrate.h"
#include "platform/com/create.h"
#include "platform/com/wareseek.h"

using namespace estimates_testing;
using base::Currency;
using core::session;

namespace {

enum { C商品名 = 2, C数量 = 6 };

class MitumoriLines : public MitumoriScreen
{
protected:
    void SetUp() override
    {
        MitumoriScreen::SetUp();
        // The stamp (切手) is the exempt product, and 額縁 at 1000 yen gives a tax of 80 at 8 % and of
        // 100 at 10 %.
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
    // The column name goes into the SQL text because a placeholder can stand only for a value; the
    // line number is bound and counts from 1.
    db::Value stored(int line, const char *column)
    {
        return session().gWorkDB.scalar(
            QStringLiteral("SELECT %1 FROM w見積明細 WHERE 行番号 = ?").arg(QString::fromUtf8(column)), {line});
    }
    std::optional<Currency> total(const char *name) { return child<ui::NumberField>(name)->value(); }
};

} // namespace

// The line rules are the shared lines' (tests/sales/lineui); what the
// estimate adds is its totals and the lines a print covers.
TEST_F(MitumoriLines, TheTotalsAreTheEstimatesAndAPrintCoversEveryFilledLine)
{
    ASSERT_TRUE(open());
    session().settings.g税計算 = true;
    shelltest::click(screen, "cmdクリア");
    setText("cmb税区分", QStringLiteral("外税"));
    setText("cmb税端数", QStringLiteral("切り捨て"));

    // The quantity is typed before the product and has to survive the product's lookup: 2 × 150 =
    // 300.
    enter(0, C数量, QStringLiteral("2"));
    enter(0, C商品名, QStringLiteral("鉛筆"));
    enter(1, C商品名, QStringLiteral("特注品"));
    enter(2, C商品名, QString(25, QChar(u'品')));
    ASSERT_FALSE(session().gWorkDB.exec(QStringLiteral("UPDATE w見積明細 SET メモ = 1, 単位 = '式' WHERE 行番号 = 7")));
    grid()->refresh();
    enter(6, C商品名, QStringLiteral("鉛筆"));

    // Line 4 left empty: the exempt stamp on line 5 counts in the total only.
    enter(4, C商品名, QStringLiteral("切手"));
    enter(4, C数量, QStringLiteral("10"));
    EXPECT_EQ(total("txt税抜計"), Currency::fromYen(300 + 840));
    // The cast drops the fraction as 切り捨て does, and the base is the 300 of the pencils without the
    // 840 of the stamps.
    const qint64 tax = qint64(300 * core::GetZeiRate(db::Value(QDate::currentDate()), session().settings));
    EXPECT_EQ(total("txt税計"), Currency::fromYen(tax));
    EXPECT_EQ(total("txt合計"), Currency::fromYen(300 + 840 + tax));
    // Seven is the number of the last filled line, not the count of filled lines, which is five.
    EXPECT_EQ(screen->GetLineNum見積明細(), 7) << "to the memo line, over the empty line 4";
}

// The estimate's tax follows its date as the slip's does.
TEST_F(MitumoriLines, AMovedDateTakesTheRateOfTheNewDate)
{
    ASSERT_TRUE(open());
    core::Settings &st = session().settings;
    st.g税計算 = true;
    st.g税率 = 8;
    // This day itself already takes 税率2: 2019-09-30 is taxed at 8 %, 2019-10-01 at 10 %.
    st.g税実施 = QDate(2019, 10, 1);
    st.g税率2 = 10;
    child<ui::ListField>("cmb税区分")->setText(QStringLiteral("外税"));
    auto *date = child<ui::DateField>("txt日付");
    date->setDate(QDate(2019, 10, 1));
    enter(0, C商品名, QStringLiteral("額縁"));
    enter(0, C数量, QStringLiteral("1"));
    EXPECT_EQ(total("txt税計"), Currency::fromYen(100));
    for (const auto &[day, tax] : {std::pair{QDate(2019, 9, 30), 80}, std::pair{QDate(2019, 10, 3), 100}}) {
        // The new rate is taken when the date field is left, so the focus goes in before the
        // change and out after it.
        focus("txt日付");
        date->setDate(day);
        focus("cmb担当");
        EXPECT_EQ(total("txt税計"), Currency::fromYen(tax)) << day.toString().toStdString();
    }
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
    // The height is taken while 15 lines show; going back to 14 makes the screen shorter by 315
    // twips, converted to pixels for this screen.
    const int tall = screen->height();
    screen->Toggle明細行数();
    EXPECT_EQ(line.行数, 14);
    EXPECT_EQ(tall - screen->height(), ui::twipsToPixelsY(315, screen));
}

TEST_F(MitumoriLines, F2OpensTheProductLookupAndAClosedOneChangesNoLine)
{
    ASSERT_TRUE(com::create<com::ClsWareSeek2>()) << "the product lookup library is built with the program";
    ASSERT_TRUE(open());
    enter(0, C商品名, QStringLiteral("鉛筆"));
    QString shown;
    // shown is captured by reference and filled while the dialog is up; Esc then closes it without
    // a choice.
    drive = [&](QDialog *d) {
        shown = d->objectName();
        QTest::keyClick(d, Qt::Key_Escape);
    };
    grid()->setCurrentCell(0, C商品名);
    press(Qt::Key_F2);
    EXPECT_FALSE(shown.isEmpty()) << "no dialog was shown";
    EXPECT_EQ(cell(0, C商品名), "鉛筆");
    EXPECT_EQ(stored(1, "商品コード").toInt(), 1);
    // The cursor moves on to the quantity even though nothing was chosen.
    EXPECT_EQ(grid()->currentColumn(), C数量);
}
