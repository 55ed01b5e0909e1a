// The product lookup: single and multiple choice, the mode written back.
#include "lookupfixture.h"

#include "platform/com/wareseek.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>

using namespace lookup_tests;

namespace {

// Seeds six products and drives the product dialog in single and multiple choice, checking the
// grid, the count field, the mode button and the fields handed back. The enumerators are grid
// column numbers and must keep the order of the grid's columns. Tests go through lookupOnce, which
// registers the script, configures a fresh object, shows it and calls Ret商品コード before results are
// read. In single mode a double-click chooses and ends the dialog; in multiple mode it switches a
// row's mark, and the choose button hands over the marked codes as one text.
enum { gMark, gCode, g名称, g商品区分, g単位, g単価, g非課税, gふりがな };

struct ProductLookup : LookupFixture
{
    void SetUp() override
    {
        LookupFixture::SetUp();
        db::Database d = files.openData();
        struct P { int code; const char *name, *kana, *cls, *unit; qint64 price; bool exempt; };
        // Prices are in ten-thousandths: 1500000 units are 150 and 3250000 units are 325. Three
        // products begin with か in different scripts, 画用紙 has the voiced が, and one product has no
        // reading. Later tests depend on these numbers.
        const P rows[] = {
            {12, "かまぼこ", "かまぼこ", "食品", "本", 1500000, false},
            {15, "カレー粉", "カレーコ", "食品", "缶", 3250000, true},
            {20, "ｶｯﾀｰ", "ｶｯﾀｰ", "文具", "個", 0, false},
            {21, "画用紙", "がようし", "文具", "冊", 2000000, false},
            {30, "井戸水", "ゐどみず", nullptr, "本", 500000, false},
            {40, "読みなし品", nullptr, "文具", nullptr, 100000, false},
        };
        for (const P &p : rows) {
            // A null pointer is stored as a database null, so 読みなし品 has no reading at all, which
            // is what kana button 49 looks for.
            auto v = [](const char *s) { return s ? db::Value(QString::fromUtf8(s)) : db::Value(); };
            ASSERT_FALSE(d.exec(QStringLiteral("INSERT INTO \"商品マスタ\" (\"code\", \"名称\", \"ふりがな\", \"商品区分\", \"単位\", \"単価\", \"非課税\") VALUES (?, ?, ?, ?, ?, ?, ?)"),
                                {p.code, v(p.name), v(p.kana), v(p.cls), v(p.unit),
                                 base::Currency::fromUnits(p.price), p.exempt}));
        }
        // 文具 has code 03 and 食品 code 01, so in code order 文具 stands at index 1 of the class list,
        // which the kana test selects.
        d.exec(QStringLiteral("UPDATE \"コードマスタ\" SET \"sname\" = '文具' WHERE \"kcode\" = '商品区分' AND \"code\" = '03'"));
        d.exec(QStringLiteral("UPDATE \"コードマスタ\" SET \"sname\" = '食品' WHERE \"kcode\" = '商品区分' AND \"code\" = '01'"));
    }

    com::Ptr<com::ClsWareSeek2> lookupOnce(bool single, std::function<void(QDialog *)> drive, bool decimals = false)
    {
        answer(std::move(drive));
        auto w = com::create<com::ClsWareSeek2>();
        w->setPcFrmStyle(0);
        w->setPc単数選択(single);
        w->setPc小数モード(decimals);
        w->setPcDataFileName(files.dataPath());
        w->setPcアプリモード(QStringLiteral("Rumo2"));
        // A leftover value from an imagined earlier use, there to prove that show clears it.
        w->setPcCodes(QStringLiteral("9,"));
        EXPECT_TRUE(w->show());
        // The codes are still empty here even when products were marked and chosen. They can be
        // read only after Ret商品コード on the next line, so the order of these calls matters.
        EXPECT_EQ(w->pcCodes().toString(), QString()) << "show empties pcCodes";
        EXPECT_TRUE(w->Ret商品コード().isNull());
        return w;
    }
    static QStringList names(QDialog *d) { return column(grid(d, "TDBGrid"), g名称); }
    static QString count(QDialog *d) { return d->findChild<QLineEdit *>(QStringLiteral("num商品数"))->text(); }
    static void kana(QDialog *d, int index) { click(d, QStringLiteral("cmd50(%1)").arg(index).toUtf8().constData()); }
    static void doubleClick(QDialog *d, int row)
    {
        QTableView *g = grid(d, "TDBGrid");
        // The point is in viewport coordinates, as visualRect gives them, and lies in the name
        // column of the row.
        const QPoint at = g->visualRect(g->model()->index(row, g名称)).center();
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, at);
    }
    static QString mode(QDialog *d) { return d->findChild<QPushButton *>(QStringLiteral("cmd選択モード"))->text(); }
};

TEST_F(ProductLookup, OpensWithTheBlankRowAndNoSearch)
{
    lookupOnce(true, [&](QDialog *d) {
        EXPECT_EQ(d->windowTitle(), QStringLiteral("商品検索"));
        EXPECT_EQ(names(d), QStringList{QString()});
        EXPECT_EQ(count(d), QString());
        EXPECT_EQ(mode(d), QStringLiteral("単選択"));
        EXPECT_EQ(d->findChild<QComboBox *>(QStringLiteral("cmb商品区分"))->count(), 2);
    });
}

TEST_F(ProductLookup, KanaButtonsAndTheNameSearch)
{
    lookupOnce(true, [&](QDialog *d) {
        kana(d, 5);  // か: か, カ and ｶ, not が
        QStringList got = names(d);
        // かまぼこ, カレー粉 and ｶｯﾀｰ with the blank row make four, while the count field leaves the blank
        // row out and shows 3.
        EXPECT_EQ(got.size(), 4);
        EXPECT_FALSE(got.contains(QStringLiteral("画用紙")));
        EXPECT_EQ(count(d), QStringLiteral("3"));
        kana(d, 36);  // ゐ
        EXPECT_EQ(names(d), (QStringList{QStringLiteral("井戸水"), QString()}));
        // Here button 49 finds the products without a reading; in the customer lookup the same
        // button lists every reading.
        kana(d, 49);  // no reading
        EXPECT_EQ(names(d), (QStringList{QStringLiteral("読みなし品"), QString()}));
        d->findChild<QComboBox *>(QStringLiteral("cmb商品区分"))->setCurrentIndex(1);  // 文具
        // No 文具 product has カレー in its name, so the list below would hold only the blank row if
        // the kana search used the name.
        d->findChild<QLineEdit *>(QStringLiteral("txt商品名"))->setText(QStringLiteral("カレー"));
        kana(d, 5);  // the class narrows the kana search, the name does not
        EXPECT_EQ(names(d), (QStringList{QStringLiteral("ｶｯﾀｰ"), QString()}));
        // The class 文具 is still selected, and 画用紙 meets both conditions.
        d->findChild<QLineEdit *>(QStringLiteral("txt商品名"))->setText(QStringLiteral("紙"));
        QTest::keyClick(d->findChild<QLineEdit *>(QStringLiteral("txt商品名")), Qt::Key_F5);
        EXPECT_EQ(names(d), (QStringList{QStringLiteral("画用紙"), QString()}));
        // F9 on the grid clears the list and the name field. The search after it finds all six
        // products, so the class choice must be gone as well.
        QTest::keyClick(grid(d, "TDBGrid"), Qt::Key_F9);
        EXPECT_EQ(names(d), QStringList{QString()});
        EXPECT_EQ(d->findChild<QLineEdit *>(QStringLiteral("txt商品名"))->text(), QString());
        click(d, "cmd顧客参照");
        EXPECT_EQ(names(d).size(), 7) << "no name and no class: every product";
        EXPECT_EQ(count(d), QStringLiteral("6"));
    });
}

TEST_F(ProductLookup, PriceColumnFollowsTheDecimalMode)
{
    // Both lists live outside the scripts because each price format needs a dialog of its own.
    QStringList plain, decimals;
    lookupOnce(true, [&](QDialog *d) {
        kana(d, 5);
        plain = column(grid(d, "TDBGrid"), g単価);
    });
    lookupOnce(true, [&](QDialog *d) {
        kana(d, 5);
        decimals = column(grid(d, "TDBGrid"), g単価);
    }, true);
    // 1500000 units appear as 150 without decimals and as 150.00 with them. Only the presence of
    // the text is checked, so row order does not matter.
    EXPECT_TRUE(plain.contains(QStringLiteral("150")));
    EXPECT_TRUE(decimals.contains(QStringLiteral("150.00")));
    EXPECT_TRUE(plain.contains(QString())) << "0 under #,### shows nothing";
}

TEST_F(ProductLookup, SingleChoiceHandsOverTheSevenFieldsByButtonOrDoubleClick)
{
    for (bool byDoubleClick : {false, true}) {
        auto w = lookupOnce(true, [&](QDialog *d) {
            kana(d, 5);
            // The row is looked up by name, so the test does not depend on how the か readings are
            // ordered.
            const int row = int(names(d).indexOf(QStringLiteral("カレー粉")));
            if (byDoubleClick) {
                doubleClick(d, row);
            } else {
                // The button takes the current row, so the row has to be set before the click.
                setCurrentRow(grid(d, "TDBGrid"), row);
                click(d, "cmd選択");
            }
        });
        EXPECT_EQ(w->pc単数選択().toBool(), true);
        EXPECT_EQ(w->pc商品コード().toInt(), 15);
        EXPECT_EQ(w->pc商品名().toString(), QStringLiteral("カレー粉"));
        EXPECT_EQ(w->pc商品区分().toString(), QStringLiteral("食品"));
        EXPECT_EQ(w->pc単位().toString(), QStringLiteral("缶"));
        // The price comes back as the exact stored amount, 325, and not as the text shown in the
        // grid.
        EXPECT_EQ(w->pc単価(), base::Currency::fromUnits(3250000));
        EXPECT_TRUE(w->pc非課税());
        EXPECT_EQ(w->pcふりがな().toString(), QStringLiteral("カレーコ"));
    }
}

TEST_F(ProductLookup, SingleChoiceOfNothingGivesANullCode)
{
    auto blank = lookupOnce(true, [&](QDialog *d) {
        kana(d, 5);
        // Three products fill rows 0 to 2, so row 3 is the blank row.
        setCurrentRow(grid(d, "TDBGrid"), 3);
        QTest::keyClick(grid(d, "TDBGrid"), Qt::Key_F10);
    });
    EXPECT_TRUE(blank->pc商品コード().isNull()) << "the blank row";
    auto closed = lookupOnce(true, [&](QDialog *d) {
        kana(d, 5);
        QTest::keyClick(grid(d, "TDBGrid"), Qt::Key_Escape);
    });
    EXPECT_TRUE(closed->pc商品コード().isNull());
    EXPECT_TRUE(closed->pc商品名().isNull()) << "nothing carried over from the last use";
}

TEST_F(ProductLookup, MultipleChoiceHandsOverTheMarkedCodesInListOrder)
{
    auto w = lookupOnce(false, [&](QDialog *d) {
        EXPECT_EQ(mode(d), QStringLiteral("複　数"));
        kana(d, 5);
        // Row numbers are taken from this one snapshot, which works because marking does not
        // reorder the list.
        const QStringList n = names(d);
        doubleClick(d, int(n.indexOf(QStringLiteral("カレー粉"))));
        doubleClick(d, int(n.indexOf(QStringLiteral("かまぼこ"))));
        doubleClick(d, int(n.indexOf(QStringLiteral("ｶｯﾀｰ"))));
        doubleClick(d, int(n.indexOf(QStringLiteral("ｶｯﾀｰ"))));  // unmarked again
        doubleClick(d, int(n.size()) - 1);                        // the blank row cannot be marked
        // The count was 3 after the kana search and now reads 2, the number of marked products. A
        // second press leaves it at 2.
        click(d, "cmdマーク");
        EXPECT_EQ(count(d), QStringLiteral("2"));
        click(d, "cmdマーク");
        EXPECT_EQ(count(d), QStringLiteral("2"));
        // The codes follow the list: sort the expectation by list position.
        click(d, "cmd選択");
    });
    EXPECT_EQ(w->pc単数選択().toBool(), false);
    EXPECT_EQ(w->pcMarkCnt().toInt(), 2);
    const QString codes = w->pcCodes().toString();
    // Either order passes, since this test does not fix how the two readings sort. Each code is
    // followed by a comma, the last one too.
    EXPECT_TRUE(codes == QStringLiteral("12,15,") || codes == QStringLiteral("15,12,")) << qPrintable(codes);
    EXPECT_TRUE(w->pc商品コード().isNull()) << "single results untouched";
}

TEST_F(ProductLookup, TheCodesStandInGridOrder)
{
    auto w = lookupOnce(false, [&](QDialog *d) {
        click(d, "cmd顧客参照");  // by name: かまぼこ (12) before カレー粉 (15)
        const QStringList n = names(d);
        const int kamaboko = int(n.indexOf(QStringLiteral("かまぼこ"))), curry = int(n.indexOf(QStringLiteral("カレー粉")));
        // The next test steps mean something only if the list order is the reverse of the marking
        // order. A failure here leaves the script, and the dialog is then closed without a choice.
        ASSERT_LT(kamaboko, curry);
        // 15 is marked before 12, yet the result is 12,15, so the codes follow the grid and not
        // the order of the clicks.
        doubleClick(d, curry);
        doubleClick(d, kamaboko);
        click(d, "cmd選択");
    });
    EXPECT_EQ(w->pcCodes().toString(), QStringLiteral("12,15,"));
    EXPECT_EQ(w->pcMarkCnt().toInt(), 2);
}

TEST_F(ProductLookup, TheModeSwitchIsWrittenBackAndKeepsTheMarks)
{
    auto toMultiple = lookupOnce(true, [&](QDialog *d) {
        // The switch comes before the marking, since a double-click in single mode would choose
        // the row and end the dialog.
        click(d, "cmd選択モード");
        EXPECT_EQ(mode(d), QStringLiteral("複　数"));
        kana(d, 5);
        for (int r = 0; r < 3; ++r)
            doubleClick(d, r);
        // Once to single and once back to multiple; the count of 3 after it shows that the marks
        // outlast the round trip.
        click(d, "cmd選択モード");
        click(d, "cmd選択モード");
        click(d, "cmdマーク");
        EXPECT_EQ(count(d), QStringLiteral("3"));
        click(d, "cmd選択");
    });
    EXPECT_EQ(toMultiple->pc単数選択().toBool(), false);
    EXPECT_EQ(toMultiple->pcMarkCnt().toInt(), 3);
    // Each code ends in a comma, so three commas mean three codes whatever their order.
    EXPECT_EQ(toMultiple->pcCodes().toString().count(QLatin1Char(',')), 3);

    auto toSingle = lookupOnce(false, [&](QDialog *d) {
        click(d, "cmd選択モード");
        click(d, "cmd閉じる");
    });
    // The changed mode is written back even though the dialog was closed without a choice.
    EXPECT_EQ(toSingle->pc単数選択().toBool(), true);
    EXPECT_TRUE(toSingle->pc商品コード().isNull());

    auto closedMultiple = lookupOnce(false, [&](QDialog *d) {
        kana(d, 5);
        doubleClick(d, 0);
        doubleClick(d, 1);
        click(d, "cmd閉じる");
    });
    EXPECT_EQ(closedMultiple->pc単数選択().toBool(), false);
    // Closing drops the two marks: the count is 0 and the code text empty, while the mode stays
    // multiple.
    EXPECT_EQ(closedMultiple->pcMarkCnt().toInt(), 0);
    EXPECT_EQ(closedMultiple->pcCodes().toString(), QString());
}

TEST_F(ProductLookup, ASearchListsAtMostTwoThousandProducts)
{
    db::Database d = files.openData();
    {
        db::Transaction t(d);
        // Three more than the limit of 2000. All rows share one reading, so this test checks how
        // many are listed and not which ones.
        for (int i = 0; i < 2003; ++i)
            d.exec(QStringLiteral("INSERT INTO \"商品マスタ\" (\"code\", \"名称\", \"ふりがな\") VALUES (?, ?, 'さんぷる')"),
                   {1000 + i, QStringLiteral("見本%1").arg(i, 4, 10, QLatin1Char('0'))});
        t.commit();
    }
    lookupOnce(true, [&](QDialog *dlg) {
        kana(dlg, 10);  // さ
        EXPECT_EQ(names(dlg).size(), 2001);
        EXPECT_EQ(count(dlg), QStringLiteral("2000"));
    });
}

TEST_F(ProductLookup, ANameSearchOverTheLimitListsTheFirstTwoThousandInNameOrder)
{
    db::Database d = files.openData();
    {
        db::Transaction t(d);
        // Stored from 2002 down to 0, so a list cut off in storage order would begin with the
        // wrong names. The unit carries the same number as the name, which lets a row be checked
        // for mixed-up values.
        for (int i = 2002; i >= 0; --i)  // stored last name first
            d.exec(QStringLiteral("INSERT INTO \"商品マスタ\" (\"code\", \"名称\", \"単位\") VALUES (?, ?, ?)"),
                   {1000 + i, QStringLiteral("見本%1").arg(i, 4, 10, QLatin1Char('0')), QStringLiteral("u%1").arg(i)});
        t.commit();
    }
    lookupOnce(true, [&](QDialog *dlg) {
        dlg->findChild<QLineEdit *>(QStringLiteral("txt商品名"))->setText(QStringLiteral("見本"));
        click(dlg, "cmd顧客参照");
        const QStringList got = names(dlg);
        // Stops the script before index 1999 is read from a list that is too short.
        ASSERT_EQ(got.size(), 2001);
        EXPECT_EQ(got.first(), QStringLiteral("見本0000"));
        EXPECT_EQ(got[1999], QStringLiteral("見本1999"));
        // Each row keeps its own values.
        EXPECT_EQ(column(grid(dlg, "TDBGrid"), g単位)[1999], QStringLiteral("u1999"));
        EXPECT_EQ(count(dlg), QStringLiteral("2000"));
    });
}

TEST_F(ProductLookup, ADataFileThatCannotBeOpenedShowsNoDialog)
{
    answer([](QDialog *) {});
    auto w = com::create<com::ClsWareSeek2>();
    w->setPc単数選択(true);
    // A null path instead of a missing file: show reports failure, and no dialog is counted.
    w->setPcDataFileName(db::Value());
    EXPECT_FALSE(w->show());
    EXPECT_EQ(dialogsShown, 0);
}

} // namespace
