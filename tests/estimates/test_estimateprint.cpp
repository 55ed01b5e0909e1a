// The estimate print's header values and the sheet E-401's print table:
// the lines copied with their decimal digits, the rows after them, and
// what the papers receive from the screen.

#include "estimates/estimateprint.h"
#include "estimates/estimatetables.h"
#include "tests/support/printers.h"
#include "tests/support/testfiles.h"

#include <gtest/gtest.h>

using namespace estimates;
using base::Currency;

namespace {

struct EstimatePrintTable : ::testing::Test
{
    // Members are built in the order they are declared, and work is opened from files, so files
    // has to come first. Destruction runs the other way and closes work before files goes.
    testing_support::TestFiles files;
    db::Database work = files.openWork();
    core::Settings settings;
    core::PrintHeader prn;

    // Clearing lays out the numbered blank rows that line() updates, so it has to run before the
    // first line is written.
    void SetUp() override { ASSERT_FALSE(Clear見積明細(work)); }

    // Rows count from 1. A value left out is written as Null. An UPDATE that matches no row still
    // succeeds in SQL, so a row number outside the cleared table would go unnoticed here and show
    // up later as a missing printed line.
    void line(int row, const db::Value &name, const db::Value &quantity, const db::Value &price,
              const db::Value &amount = {}, const db::Value &unit = {})
    {
        ASSERT_FALSE(work.exec(QStringLiteral("UPDATE w見積明細 SET 商品名 = ?, 数量 = ?, 単価 = ?, 金額 = ?, 単位 = ? "
                                              "WHERE 行番号 = ?"),
                               {name, quantity, price, amount, unit, row}));
    }

    // The print table as "name|whole|digits|unit|price|digits|amount", <null> for Null.
    QStringList table()
    {
        QStringList out;
        db::Recordset rs = work.query(QStringLiteral("SELECT 商品名, 数量, 数量小数部, 単位, 単価, 単価小数部, 金額 "
                                                     "FROM w見積書明細印刷 ORDER BY rowid"));
        for (; !rs.eof(); rs.moveNext()) {
            QStringList cells;
            // The seven cells follow the SELECT, so after a split on the bar, 1 and 2 are the
            // quantity and its digits, and 4 and 5 the price and its digits.
            for (int i = 0; i < 7; ++i)
                cells << (rs.value(i).isNull() ? QStringLiteral("<null>") : rs.value(i).toString());
            out << cells.join(QLatin1Char('|'));
        }
        return out;
    }
};

} // namespace

TEST_F(EstimatePrintTable, DecimalPartsOfQuantitiesAndPrices)
{
    settings.g数量小数 = true;
    settings.g単価小数 = true;
    // The whole part is cut towards zero and the digits are two places, padded and rounded: 3.05
    // gives 3 and 05, 1234.567 gives 1234 and 57. The minus sign goes with the whole part, but
    // -0.5 has a whole part of 0 that cannot carry it, so the digits become -50. Zero has no
    // digits at all, whereas 12.0 prints 00.
    const struct
    {
        db::Value value;
        const char *whole;
        const char *digits;
    } cases[] = {
        {12.0, "12", "00"},   {12.5, "12", "50"},    {3.05, "3", "05"},  {-3.75, "-3", "75"},
        {-1.25, "-1", "25"},  {-0.5, "0", "-50"},    {0.0, "0", "<null>"}, {db::Value(), "<null>", "<null>"},
        {1234.567, "1234", "57"},
    };
    int row = 1;
    for (const auto &c : cases) {
        // The price takes the same number as the quantity, so one pair of expected texts serves
        // both columns. Null stays Null instead of becoming a price of 0.
        const db::Value price = c.value.isNull() ? db::Value() : db::Value(Currency::fromDouble(c.value.toDouble()));
        line(row++, QStringLiteral("品"), c.value, price);
    }
    ASSERT_FALSE(fillEstimatePrintTable(work, settings, prn));
    const QStringList rows = table();
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].value.toString().toStdString());
        const QStringList cells = rows[int(i)].split(QLatin1Char('|'));
        EXPECT_EQ(cells[1], QString::fromUtf8(cases[i].whole));
        EXPECT_EQ(cells[2], QString::fromUtf8(cases[i].digits));
        EXPECT_EQ(cells[4], QString::fromUtf8(cases[i].whole));
        EXPECT_EQ(cells[5], QString::fromUtf8(cases[i].digits));
    }

    // With the settings off the digits stay empty, the whole parts stay.
    settings.g数量小数 = false;
    settings.g単価小数 = false;
    ASSERT_FALSE(fillEstimatePrintTable(work, settings, prn));
    // The second row is 12.5. With the digits off it still shows 12, so the fraction is dropped
    // and not rounded up to 13.
    EXPECT_EQ(table().at(1), QStringLiteral("品|12|<null>|<null>|12|<null>|<null>"));
}

TEST_F(EstimatePrintTable, NamedLinesCloseUpAndTheRowsAfterThemFollowTheTaxSetting)
{
    line(1, QStringLiteral("りんご"), 2.0, Currency::fromYen(100), Currency::fromYen(200), QStringLiteral("個"));
    // A line without a name does not print, wherever it stands; an empty name does.
    line(2, db::Value(), 1.0, Currency::fromYen(50), Currency::fromYen(50), QStringLiteral("個"));
    // QString() is stored as an empty text, not as Null, which is why this line prints with its
    // amount. Row 3 is left as cleared, has a Null name and is skipped.
    line(4, QString(), db::Value(), db::Value(), Currency::fromYen(30));
    // A line this far down shows that the fill does not stop at the first gap.
    line(90, QStringLiteral("みかん"), 3.0, Currency::fromYen(10), Currency::fromYen(30));

    settings.g税計算 = true;
    // The header holds totals as formatted text. The print table takes them as amounts, so "1,260"
    // has to arrive as 1260.
    prn.gPrn税抜計 = QStringLiteral("1,260");
    prn.gPrn税計 = QStringLiteral("126");
    ASSERT_FALSE(fillEstimatePrintTable(work, settings, prn));
    const QStringList withTax = {
        QStringLiteral("りんご|2|<null>|個|100|<null>|200"),
        QStringLiteral("|<null>|<null>|<null>|<null>|<null>|30"),
        QStringLiteral("みかん|3|<null>|<null>|10|<null>|30"),
        QStringLiteral("　　　　　**** 税抜計 ****|<null>|<null>|<null>|<null>|<null>|1260"),
        QStringLiteral("　　　　　**** 税額計 ****|<null>|<null>|<null>|<null>|<null>|126"),
    };
    EXPECT_EQ(table(), withTax);
    // A second print starts from an empty table.
    ASSERT_FALSE(fillEstimatePrintTable(work, settings, prn));
    EXPECT_EQ(table(), withTax);

    settings.g税計算 = false;
    ASSERT_FALSE(fillEstimatePrintTable(work, settings, prn));
    const QStringList rows = table();
    // Three named lines and the note that takes the place of the two tax rows.
    ASSERT_EQ(rows.size(), 4);
    EXPECT_EQ(rows.last(), QStringLiteral("[合計金額には税額は含まれていません]|<null>|<null>|<null>|<null>|<null>|<null>"));

    // An empty estimate prints the rows after the lines alone; an empty tax total leaves its amount empty.
    ASSERT_FALSE(Clear見積明細(work));
    settings.g税計算 = true;
    // The earlier 126 is cleared, so the tax row must show Null and not a 0 or the old figure.
    prn.gPrn税計.clear();
    ASSERT_FALSE(fillEstimatePrintTable(work, settings, prn));
    EXPECT_EQ(table().size(), 2);
    EXPECT_EQ(table().last(), QStringLiteral("　　　　　**** 税額計 ****|<null>|<null>|<null>|<null>|<null>|<null>"));
}

TEST_F(EstimatePrintTable, AFailedFillLeavesTheTableAsItWas)
{
    line(1, QStringLiteral("りんご"), 2.0, Currency::fromYen(100), Currency::fromYen(200));
    ASSERT_FALSE(fillEstimatePrintTable(work, settings, prn));
    const QStringList before = table();
    // With its source table renamed the fill has to fail. Whether it had already emptied the print
    // table or not, the rows of the print before must still be there.
    ASSERT_FALSE(work.exec(QStringLiteral("ALTER TABLE w見積明細 RENAME TO w見積明細x")));
    EXPECT_TRUE(fillEstimatePrintTable(work, settings, prn));
    EXPECT_EQ(table(), before);
}

TEST(EstimatePrintHeader, TheScreenFieldsGoToTheHeaderAsThePapersPrintThem)
{
    core::Settings st;
    st.g自社名 = QStringLiteral("ルモ商事");
    st.g郵便番号 = QStringLiteral("5300001");
    st.g年号 = QStringLiteral("西暦");
    core::PrintHeader prn;
    // These three values stand for an earlier print with the same header. The remark is not among
    // the fields being set and survives, while the address and the tax total must be overwritten
    // even though the new values are empty.
    prn.gPrn備考 = QStringLiteral("slip remark");
    prn.gPrn自社住所2 = QStringLiteral("left over");
    prn.gPrn税計 = QStringLiteral("999");

    EstimatePrintFields f;
    f.伝票番号 = QStringLiteral("57");
    f.日付 = QStringLiteral("2007/07/01");
    f.顧客名 = QStringLiteral("山田商店");
    // It differs from the customer name so that the check below shows which of the two is printed.
    f.印刷名称 = QStringLiteral("ヤマダ");
    f.納期 = QDate(2007, 7, 2);
    f.合計 = Currency::fromYen(1234567);
    f.税抜計 = Currency::fromYen(0);
    // 税計 is left unset in the fields, unlike 税抜計, which holds a real 0. Both end up as an empty
    // text.
    setEstimatePrintHeader(prn, f, st, 12);
    EXPECT_EQ(prn.gPrn伝票番号, u"57");
    EXPECT_EQ(prn.gPrn日付, u"2007/07/01");
    EXPECT_EQ(prn.gPrn印刷名, u"ヤマダ");
    EXPECT_EQ(prn.gPrn納期.toString(), u"2007/07/02");
    EXPECT_EQ(prn.gPrn合計, u"1,234,567");
    EXPECT_EQ(prn.gPrn税抜計, u"");  // a total of 0
    EXPECT_EQ(prn.gPrn税計, u"");    // an empty field: no figure of an earlier print
    EXPECT_EQ(prn.gPrn明細数, 12);
    EXPECT_EQ(prn.gPrn自社名, u"ルモ商事");
    EXPECT_EQ(prn.gPrn自社郵便番号, u"5300001");
    EXPECT_EQ(prn.gPrn自社住所2, u"");
    EXPECT_EQ(prn.gPrn備考, u"slip remark");  // the slip's own fields keep theirs

    st.g年号 = QStringLiteral("和暦");
    setEstimatePrintHeader(prn, f, st, 0);
    // The setting changes the form of the date: 2007 is year 19 of 平成, counted from 1989 as year
    // 1, and month and day keep two digits.
    EXPECT_EQ(prn.gPrn納期.toString(), u"平成 19年 07月 02日");
    // A missing delivery date has to clear the one set by the call before.
    f.納期.reset();
    setEstimatePrintHeader(prn, f, st, 0);
    EXPECT_TRUE(prn.gPrn納期.isNull());
}

TEST(EstimatePrintHeader, ThePaperListChoosesTheLayout)
{
    EXPECT_EQ(estimatePaper(QStringLiteral("E-401")), EstimatePaper::E401);
    // The name must match exactly: lower case or a trailing space is enough to fall back to the A4
    // layout.
    for (const char *other : {"A4白紙", "e-401", "E-401 ", ""})
        EXPECT_EQ(estimatePaper(QString::fromUtf8(other)), EstimatePaper::A4) << other;
    EXPECT_EQ(printFormKey(EstimatePaper::E401), u"E401");
    EXPECT_EQ(printFormKey(EstimatePaper::A4), u"EA4");
}
