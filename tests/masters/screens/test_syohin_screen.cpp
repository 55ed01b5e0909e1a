/*
 * Drives the product screen through its grid, detail panel, buttons and function keys, and
 * compares what it shows with the messages raised and the rows in 商品マスタ. Each test stores its
 * products before open(), because the screen lists them on opening. Edits in the grid reach the
 * table with F5, while the detail panel saves and deletes through its own buttons. Message texts
 * pile up in texts in the order shown, so an index such as texts[1] means the second message since
 * open() or the last clear; answers holds replies for coming questions, and with none queued a
 * question counts as agreed.
 */
#include "masters/screens/syohin.h"
#include "masters/syohin.h"
#include "platform/com/create.h"
#include "platform/ui/listfield.h"
#include "platform/ui/numberfield.h"
#include "platform/ui/textfield.h"
#include "screenfixture.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QTemporaryDir>

using masters::syohin;

namespace {

// Column numbers of the grid, counted from 0. They have to keep the grid's own column order, since
// a column added in between shifts every later one and the tests would read the wrong cells.
enum { Cチェック, Ccode, C名称, C商品区分, C単位, C単価, C非課税, Cふりがな, Cクイック };

struct SyohinScreen : masters_testing::ScreenFixture<syohin>
{
    ui::Grid *grid() { return child<ui::Grid>("Grid商品マスタ"); }
    QString countText() { return child<QLineEdit>("txt商品数")->text(); }
    QStringList names()
    {
        QStringList out;
        for (int r = 0; r < grid()->rowCount(); ++r)
            out << grid()->text(r, C名称);
        return out;
    }
    // Types over a field of the detail panel, as the clerk does.
    void typeOver(const char *name, const QString &text)
    {
        QWidget *w = child(name);
        // A list field keeps its text in an inner line edit, while the other fields are line edits
        // themselves. Both end up as one QLineEdit to type into.
        auto *list = qobject_cast<ui::ListField *>(w);
        QLineEdit *f = list ? list->lineEdit() : qobject_cast<QLineEdit *>(w);
        ASSERT_TRUE(f) << name;
        f->setFocus();
        // With the old text selected, the first key replaces it. Keys are sent rather than setText
        // called because QLineEdit emits textEdited for typing only.
        f->selectAll();
        testing_support::typeKeys(text);
    }
    // Rows are looked up by code because a product's row depends on its place in the list, not on
    // when it was stored.
    int rowOf(qint64 code) { return screen->rowOfCode(code); }
    QStringList products()
    {
        QStringList out;
        db::Recordset rs = data.query(QStringLiteral("SELECT code, 名称, 単価 FROM 商品マスタ ORDER BY code"));
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            out << QStringLiteral("%1|%2|%3").arg(rs.value(0).toString(), rs.value(1).toString(), rs.value(2).toString());
        return out;
    }
    // By name these are listed as あめ, かき, りんご, which is codes 2, 3, 1. Row 0 is therefore code 2
    // in the tests that edit or tick by row.
    void threeProducts()
    {
        product(1, "りんご", "果物");
        product(2, "あめ", "菓子");
        product(3, "かき", "果物");
    }
};

} // namespace

TEST_F(SyohinScreen, OpensWithEveryProductByNameAndTheCount)
{
    threeProducts();
    open();
    EXPECT_EQ(names(), (QStringList{"あめ", "かき", "りんご"}));
    EXPECT_EQ(countText(), "3");
    EXPECT_EQ(child<ui::ListField>("cmb商品区分選択")->text(), "");
    EXPECT_EQ(grid()->currentColumn(), C名称);
    EXPECT_FALSE(child<QWidget>("Cn商品詳細")->isVisible());
    EXPECT_FALSE(child<QWidget>("SelEnt")->isVisible());
}

TEST_F(SyohinScreen, ACategoryAndReadListOnlyThatCategoryWithTheTotal)
{
    threeProducts();
    fillKind("商品区分", {"果物", "菓子"});
    open();
    auto *filter = child<ui::ListField>("cmb商品区分選択");
    ASSERT_EQ(filter->count(), 2);
    filter->setCurrentIndex(0);
    EXPECT_EQ(names().size(), 3); // choosing does not read by itself
    click("cmd読込");
    EXPECT_EQ(names(), (QStringList{"かき", "りんご"}));
    // A filtered list shows its own count and the total, here 2 of 3; an unfiltered one shows a
    // single number.
    EXPECT_EQ(countText(), "2 / 3");
    key(Qt::Key_F9);
    EXPECT_EQ(grid()->rowCount(), 0);
    EXPECT_EQ(countText(), "");
    click("cmd読込");
    // The category chosen before F9 no longer narrows the reading, so F9 has to clear the filter
    // along with the list.
    EXPECT_EQ(names().size(), 3);
}

TEST_F(SyohinScreen, ANamedNewRowOfAFilteredListGetsACodeNoProductHolds)
{
    product(1, "あめ", "菓子");
    product(2, "ガム", "菓子");
    // The filter hides this product. A code counted up from the visible rows, 1 and 2, would be 3
    // and collide with it; counted from the stored table it is 4.
    product(3, "りんご", "果物");
    open();
    child<ui::ListField>("cmb商品区分選択")->setText("菓子");
    click("cmd読込");
    // Enter in the last column of the last row appends a row, cursor in its code.
    type(grid(), 1, Cクイック, " ", true);
    grid()->setCurrentCell(1, Cクイック);
    grid()->setFocus();
    key(Qt::Key_Return);
    ASSERT_EQ(grid()->rowCount(), 3);
    EXPECT_EQ(grid()->currentRow(), 2);
    EXPECT_EQ(grid()->currentColumn(), Ccode);
    // A fresh row has no code yet (an empty value also converts to 0). The code is given out when
    // the name is typed.
    EXPECT_EQ(grid()->value(2, Ccode).toLongLong(), 0);
    type(grid(), 2, C名称, "senbei");
    EXPECT_EQ(grid()->value(2, Ccode).toLongLong(), 4);
    key(Qt::Key_F5);
    EXPECT_EQ(data.scalar("SELECT 名称 FROM 商品マスタ WHERE code = 4").toString(), "senbei");
    EXPECT_EQ(data.scalar("SELECT 名称 FROM 商品マスタ WHERE code = 3").toString(), "りんご");
}

TEST_F(SyohinScreen, DecliningTheSaveKeepsTheEdits)
{
    threeProducts();
    open();
    // Row 0 is あめ, code 2, which is the row the queries below look at.
    type(grid(), 0, C名称, "ame2");
    answers = {ui::No};
    key(Qt::Key_F5);
    ASSERT_EQ(texts.size(), 1);
    EXPECT_EQ(texts[0], "商品マスタ を登録します。よろしいですか");
    EXPECT_EQ(grid()->text(0, C名称), "ame2");
    EXPECT_EQ(data.scalar("SELECT 名称 FROM 商品マスタ WHERE code = 2").toString(), "あめ");
    key(Qt::Key_F5);
    EXPECT_EQ(data.scalar("SELECT 名称 FROM 商品マスタ WHERE code = 2").toString(), "ame2");
}

TEST_F(SyohinScreen, ACodeTakenByAnotherProductIsRefusedAndTheEditsStay)
{
    product(1, "あめ", "菓子");
    product(2, "りんご", "果物");
    open();
    child<ui::ListField>("cmb商品区分選択")->setText("菓子");
    click("cmd読込");
    // Code 2 belongs to りんご, which the filter leaves out of the list, so the clash can only be
    // found by looking at the stored products too.
    type(grid(), 0, Ccode, "2");
    key(Qt::Key_F5);
    // The question comes first and the duplicate is reported after it is agreed to, hence two
    // messages.
    ASSERT_EQ(texts.size(), 2);
    EXPECT_EQ(texts[1], "商品コード 2 が重複しています。確認してください");
    EXPECT_EQ(grid()->text(0, Ccode), "2");
    EXPECT_EQ(data.scalar("SELECT 名称 FROM 商品マスタ WHERE code = 2").toString(), "りんご");
    EXPECT_EQ(count(data, "SELECT COUNT(*) FROM 商品マスタ"), 2);
}

TEST_F(SyohinScreen, TickedProductsAreDeletedAfterTheQuestion)
{
    threeProducts();
    open();
    key(Qt::Key_F6); // nothing ticked: no question, nothing deleted
    EXPECT_TRUE(texts.isEmpty());
    EXPECT_EQ(count(data, "SELECT COUNT(*) FROM 商品マスタ"), 3);
    grid()->setFocus();
    for (int row : {1, 2}) {
        grid()->setCurrentCell(row, Cチェック);
        const QRect r = grid()->visualRect(grid()->model()->index(row, Cチェック));
        QTest::mouseDClick(grid()->viewport(), Qt::LeftButton, {}, r.center());
    }
    // The tick of the row the cursor is still on may not have been written yet. So either the work
    // table holds both ticks, or it holds one and the grid is dirty.
    EXPECT_EQ(masters::Countチェック(work) + (grid()->isDirty() ? 1 : 0), 2);
    answers = {ui::No};
    key(Qt::Key_F6);
    EXPECT_EQ(texts.size(), 1);
    EXPECT_EQ(count(data, "SELECT COUNT(*) FROM 商品マスタ"), 3);
    key(Qt::Key_F6);
    EXPECT_EQ(names(), (QStringList{"あめ"}));
    EXPECT_EQ(count(data, "SELECT COUNT(*) FROM 商品マスタ"), 1);
    EXPECT_EQ(countText(), "1");
}

TEST_F(SyohinScreen, APriceStoresWhatItShowsAndOneOutOfRangeIsRefusedKeepingTheOldPrice)
{
    using base::Currency;
    const QString range = "単価が指定範囲外です。確認してください";
    // decimals is the price setting to open with, stored and shown are the cell's value and its
    // text afterwards. For a refused entry these two are the old price, 120.
    struct Case { bool decimals; const char *typed; const char *stored; const char *shown; bool refused; };
    // Rounding comes before the range check and goes away from zero at the half. Without decimals
    // 110.5 becomes 111 and -110.5 becomes -111; 999999999.4 drops to 999999999 and passes, while
    // 999999999.5 grows to ten digits and is refused. With decimals 999999999.995 fails the same
    // way. Zero is shown blank without decimals and as 0.00 with them.
    const Case cases[] = {
        {false, "0", "0", "", false},
        {false, "110.5", "111", "111", false},
        {false, "-110.5", "-111", "-111", false},
        {false, "999999999.4", "999999999", "999,999,999", false},
        {false, "999999999.5", "120", "120", true}, // shown as 1,000,000,000
        {false, "1000000000", "120", "120", true},
        {false, "99999999999", "120", "120", true},
        {false, "-1000000000", "120", "120", true},
        {false, "99999999999999999999", "120", "120", true}, // too long to be read at all
        {true, "0", "0", "0.00", false},
        {true, "110.555", "110.56", "110.56", false},
        {true, "999999999.99", "999999999.99", "999,999,999.99", false},
        {true, "999999999.995", "120", "120.00", true},
    };
    // Stored once for all cases: none of them presses F5, so every reopening reads 120 again.
    product(1, "あめ", "", 120);
    for (const Case &c : cases) {
        // The previous screen goes first, since the decimals setting must be in place before the
        // next one is opened.
        screen.reset();
        core::session().settings.g単価小数 = c.decimals;
        open();
        // Messages of the case before would otherwise be counted against this one.
        texts.clear();
        type(grid(), 0, C単価, c.typed);
        EXPECT_EQ(grid()->value(0, C単価).value<Currency>(), *Currency::fromString(QString::fromUtf8(c.stored)))
            << c.typed;
        EXPECT_EQ(grid()->text(0, C単価), QString::fromUtf8(c.shown)) << c.typed;
        EXPECT_EQ(texts, c.refused ? QStringList{range} : QStringList{}) << c.typed;
    }
}

TEST_F(SyohinScreen, ATypedCategoryJoinsTheListsWhenItsSwitchIsOn)
{
    product(1, "あめ");
    core::session().settings.g商品区分登録 = true;
    open();
    type(grid(), 0, C商品区分, "okashi");
    // The product list had no named category, so the typed one takes the first slot of the kind.
    EXPECT_EQ(kindNames("商品区分").first(), "okashi");
    auto *filter = child<ui::ListField>("cmb商品区分選択");
    EXPECT_EQ(filter->findText("okashi"), 0);
    // Gaining an entry must not select it, or the next 読込 would be narrowed without the clerk
    // having chosen anything.
    EXPECT_EQ(filter->text(), "");
}

TEST_F(SyohinScreen, TheDetailPanelSavesANewProductOnceAndEditsItAfterwards)
{
    product(57, "あめ");
    open();
    click("cmd詳細");
    EXPECT_TRUE(child<QWidget>("Cn商品詳細")->isVisible());
    EXPECT_EQ(child<ui::TextField>("txt品名")->text(), "あめ"); // the current row
    EXPECT_EQ(child<ui::NumberField>("numCode")->intValue(), 57);
    click("cmd詳細クリア");
    // An empty code is what marks the entries as a new product; the save below then gives it 58,
    // one above the highest stored code.
    EXPECT_TRUE(child<ui::NumberField>("numCode")->isNull());
    click("cmd詳細登録"); // no name: nothing saved
    // value() yields an empty string for a missing index, so an absent message fails the
    // comparison instead of stopping the program.
    EXPECT_EQ(texts.value(0), "品名が指定されていません。確認してください");
    EXPECT_EQ(count(data, "SELECT COUNT(*) FROM 商品マスタ"), 1);
    child<ui::TextField>("txt品名")->setText("gum");
    child<ui::ListField>("cmb単位")->setText("box");
    child<QCheckBox>("chkクイック")->setChecked(true);
    click("cmd詳細登録");
    EXPECT_EQ(texts.value(1), "gum を登録しました。");
    EXPECT_EQ(child<ui::NumberField>("numCode")->intValue(), 58);
    // The panel now holds code 58, so the second save changes that row and the table stays at two
    // products.
    click("cmd詳細登録");
    EXPECT_EQ(count(data, "SELECT COUNT(*) FROM 商品マスタ"), 2);
    EXPECT_EQ(count(data, "SELECT クイック FROM 商品マスタ WHERE code = 58"), 1);
    EXPECT_EQ(grid()->text(grid()->currentRow(), C名称), "gum");
    EXPECT_EQ(grid()->currentColumn(), C名称);
}

TEST_F(SyohinScreen, TheDetailPanelAddsAProductTypedOverTheSavedOneAsANewOne)
{
    product(10, "あめ", {}, 80);
    open();
    click("cmd詳細");
    click("cmd詳細クリア");
    typeOver("txt品名", "マグネット");
    typeOver("txtふりがな", "まぐねっと");
    typeOver("cmb単位", "個");
    typeOver("num単価", "100");
    click("cmd詳細登録");
    EXPECT_EQ(child<ui::NumberField>("numCode")->intValue(), 11);
    // After a new product has been saved, typing another name drops its code, so the next save
    // adds a product instead of renaming マグネット.
    typeOver("txt品名", "画鋲");
    EXPECT_TRUE(child<ui::NumberField>("numCode")->isNull()) << "another name is another product";
    typeOver("txtふりがな", "がびょう");
    typeOver("num単価", "50");
    click("cmd詳細登録");
    EXPECT_EQ(texts.value(1), "画鋲 を登録しました。");
    EXPECT_EQ(products(), QStringList({"10|あめ|80", "11|マグネット|100", "12|画鋲|50"}));
    EXPECT_EQ(child<ui::NumberField>("numCode")->intValue(), 12);
    EXPECT_EQ(grid()->text(rowOf(11), C名称), "マグネット");
    EXPECT_EQ(grid()->text(rowOf(12), C名称), "画鋲");

    // The same entries again store nothing new.
    click("cmd詳細登録");
    EXPECT_EQ(products().size(), 3);

    // Read from its row, a product is changed, its name included.
    grid()->setCurrentCell(rowOf(11), C名称);
    click("cmd詳細");
    typeOver("num単価", "120");
    click("cmd詳細登録");
    // This product was read from its row, so a new name renames it and code 11 stays, even with a
    // save in between.
    typeOver("txt品名", "マグネット大");
    EXPECT_EQ(child<ui::NumberField>("numCode")->intValue(), 11);
    click("cmd詳細登録");
    EXPECT_EQ(products(), QStringList({"10|あめ|80", "11|マグネット大|120", "12|画鋲|50"}));
}

TEST_F(SyohinScreen, TheDetailPanelReportsOnlyARealDeletion)
{
    product(5, "あめ");
    open();
    click("cmd詳細");
    click("cmd詳細クリア");
    // The name matches a stored product on purpose: deletion goes by the code, which 詳細クリア
    // emptied, and not by the name.
    child<ui::TextField>("txt品名")->setText("あめ");
    click("cmd商品詳細削除"); // no code: nothing deleted, no notice
    EXPECT_TRUE(texts.isEmpty());
    EXPECT_EQ(count(data, "SELECT COUNT(*) FROM 商品マスタ"), 1);
    click("cmd詳細");
    click("cmd商品詳細削除");
    // The notice is the first text, so no question is recorded before it.
    EXPECT_EQ(texts.value(0), "あめ を削除しました");
    EXPECT_EQ(count(data, "SELECT COUNT(*) FROM 商品マスタ"), 0);
    EXPECT_EQ(grid()->rowCount(), 0);
    EXPECT_TRUE(child<ui::TextField>("txt品名")->text().isEmpty());
}

TEST_F(SyohinScreen, AFailedSaveOfTheListIsReported)
{
    product(1, "あめ");
    open();
    type(grid(), 0, C名称, "gum");
    // Only UPDATE is made to fail, which is the statement a changed name of an existing product
    // needs.
    failWrites("商品マスタ", "UPDATE");
    key(Qt::Key_F5);
    EXPECT_EQ(texts.value(1), "データ  商品マスタ を登録できませんでした。");
    EXPECT_EQ(grid()->text(0, C名称), "gum");
}

TEST_F(SyohinScreen, TheLookupWithoutItsLibraryLeavesTheListAsItIs)
{
    threeProducts();
    open();
    grid()->setCurrentCell(1, C名称);
    // A program folder without the lookup libraries.
    QTemporaryDir empty;
    com::setLibraryFolder(empty.path());
    click("cmd商品参照");
    // The folder is set by a free function and would outlast this test, so it is changed again
    // before the temporary directory is removed.
    com::setLibraryFolder(QString());
    EXPECT_TRUE(ui::Modal::history().isEmpty());
    EXPECT_EQ(grid()->currentRow(), 1);
}

TEST_F(SyohinScreen, ACancelledLookupEndsPastTheLastRow)
{
    threeProducts();
    open();
    grid()->setCurrentCell(1, C名称);
    QStringList kinds;
    // Every modal request is noted by kind and answered with code 0. The handler refers to the
    // local kinds, which therefore has to live through the click.
    ui::Modal::setHandler([&](const ui::ModalRequest &q) {
        kinds << q.kind;
        return ui::ModalAnswer::ofCode(0);  // the lookup dialog closed without a choice
    });
    click("cmd商品参照");
    for (const QString &k : kinds)
        EXPECT_EQ(k, "dialog");  // no message box
    EXPECT_EQ(grid()->rowCount(), 3);  // nothing was taken over
    // A cancelled lookup does move the cursor: it started on row 1 and ends behind the last row,
    // unlike the lookup without its library, which leaves it there.
    EXPECT_TRUE(grid()->isPastLastRow());
}
