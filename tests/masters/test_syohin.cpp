/*
 * Checks how products travel between the data file and the work table behind the list, and how a
 * single product is saved and deleted from the detail panel. The list tests store products in
 * 商品マスタ, read them into w商品マスタ, change that table by SQL in place of the user, and then save or
 * delete, which carries the changes back. The read has to come before the changes, because it
 * replaces the rows of the list. 元code ties a listed row to the product it was read from and is
 * empty in a row typed by hand; saving and deletion depend on that difference. The detail tests
 * work on the data file directly.
 */
#include "masters/syohin.h"
#include "masters/syohindetail.h"
#include "fixture.h"

using namespace masters;
using masters_testing::MastersFixture;

namespace {

struct SyohinTest : MastersFixture
{
    // Reading by rowid gives the rows in the order in which they were filled in, so the sorting
    // done by the read itself is what gets tested.
    QStringList listedNames()
    {
        QStringList out;
        db::Recordset rs = work.query("SELECT 名称 FROM w商品マスタ ORDER BY rowid");
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            out << rs.value(0).toString();
        return out;
    }
    // A row typed into the list (no 元code), as the grid appends it.
    qint64 newRow(const db::Value &code, const db::Value &name)
    {
        run(work, "INSERT INTO w商品マスタ (チェック, code, 名称, 非課税, クイック) VALUES (0, ?, ?, 0, 0)", {code, name});
        // The rowid belongs to the latest insert on this connection, so it has to be fetched
        // before anything else is inserted.
        return work.lastInsertRowId();
    }
    // Reads the data file and not the list, so a test sees what was really saved and not what was
    // typed.
    QString storedName(int code)
    {
        return data.scalar("SELECT 名称 FROM 商品マスタ WHERE code = ?", {code}).toString();
    }
};

} // namespace

TEST_F(SyohinTest, TheListHoldsEveryProductInJapaneseNameOrder)
{
    product(1, "りんご", "果物");
    product(2, "あめ", "菓子");
    product(3, "かき", "果物");
    const 商品件数 c = Read商品マスタ(data, work, "");
    EXPECT_EQ(listedNames(), (QStringList{"あめ", "かき", "りんご"}));
    EXPECT_EQ(c.listed, 3);
    EXPECT_EQ(商品数Text(c, false), "3");
    // A freshly read row has equal code and 元code and no tick; a difference between the two codes
    // later means that the user changed the code.
    EXPECT_EQ(count(work, "SELECT COUNT(*) FROM w商品マスタ WHERE 元code = code AND チェック = 0"), 3);
}

TEST_F(SyohinTest, ACategoryFilterListsOnlyThatCategoryAndCountsAll)
{
    product(1, "りんご", "果物");
    product(2, "あめ", "菓子");
    product(3, "かき", "果物");
    // The quotes in name and category would break an SQL text put together from strings.
    product(4, "It's", "O'Neil");
    商品件数 c = Read商品マスタ(data, work, "果物");
    EXPECT_EQ(listedNames(), (QStringList{"かき", "りんご"}));
    // With a filter the text gives the listed rows and then all stored products, 2 of 4. Without
    // one it is the plain number, as in the test above.
    EXPECT_EQ(商品数Text(c, true), "2 / 4");
    c = Read商品マスタ(data, work, "O'Neil");
    EXPECT_EQ(listedNames(), (QStringList{"It's"}));
    c = Read商品マスタ(data, work, "");
    EXPECT_EQ(c.listed, 4);
}

TEST_F(SyohinTest, ANewRowsCodeIsKeptClearOfEveryStoredCode)
{
    struct Case { const char *name; QList<int> stored; QString filter; int expected; };
    // In the filtered cases only codes 1 and 2 are listed. With 1, 2, 3, 4 and 9 stored, the
    // highest listed code plus one is 3; 3 and 4 are taken, so 5 comes out, not 10. With 5 stored
    // as well the result is 6.
    const QList<Case> cases{
        {"empty table and list", {}, "", 1},
        {"whole list", {1, 2, 7}, "", 8},
        {"filtered: listed max + 1 is taken", {1, 2, 3, 4, 9}, "A", 5},
        {"filtered: the next free code above the listed ones", {1, 2, 3, 4, 5, 9}, "A", 6},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one data file, so the products of the previous case must go first.
        run(data, "DELETE FROM 商品マスタ");
        for (int code : c.stored)
            product(code, QStringLiteral("p%1").arg(code), code <= 2 ? "A" : "B");
        Read商品マスタ(data, work, c.filter);
        EXPECT_EQ(New商品コード(data, work), c.expected);
    }
}

TEST_F(SyohinTest, SavingWritesEveryRowWhateverItsTickAndSkipsNamelessNewRows)
{
    product(1, "あめ");
    product(2, "かき");
    Read商品マスタ(data, work, "");
    // Row 1 is changed and ticked, while row 3 below is new and not ticked. Both must be saved,
    // because the tick chooses rows for deletion and has no say in saving.
    run(work, "UPDATE w商品マスタ SET 名称 = 'ガム', チェック = 1, 単価 = 120 WHERE code = 1");
    newRow(3, "せんべい");
    newRow(0, db::Value());      // appended, never touched
    newRow(4, db::Value());      // a code typed, never named
    const 商品登録結果 r = Entry商品マスタ(data, work);
    ASSERT_TRUE(r.ok()) << qPrintable(r.error.text());
    EXPECT_EQ(storedName(1), "ガム");
    EXPECT_EQ(data.scalar("SELECT 単価 FROM 商品マスタ WHERE code = 1").toCurrency(), base::Currency::fromYen(120));
    EXPECT_EQ(storedName(3), "せんべい");
    // Products 1, 2 and 3 remain; the two nameless rows are passed over without making the save
    // fail.
    EXPECT_EQ(count(data, "SELECT COUNT(*) FROM 商品マスタ"), 3);
    EXPECT_EQ(count(data, "SELECT COUNT(*) FROM 商品マスタ WHERE code IN (0, 4)"), 0);
    // Columns the list does not carry stay as stored.
    EXPECT_EQ(count(data, "SELECT 売上回数 FROM 商品マスタ WHERE code = 1"), 7);
}

TEST_F(SyohinTest, SavingIsRefusedWhileTwoRowsCarryOneCode)
{
    product(1, "あめ");
    Read商品マスタ(data, work, "");
    // This change is valid by itself. It must still not reach the data file, because one duplicate
    // refuses the whole save.
    run(work, "UPDATE w商品マスタ SET 名称 = 'ガム'");
    newRow(5, "せんべい");
    const qint64 second = newRow(5, "おかき");
    const 商品登録結果 r = Entry商品マスタ(data, work);
    EXPECT_EQ(r.refusal, 商品登録結果::Refusal::Duplicate);
    EXPECT_EQ(r.code, 5);
    // The refusal points at the later of the two rows with code 5, which lets the caller lead the
    // user to it.
    EXPECT_EQ(r.rowid, second);
    EXPECT_EQ(storedName(1), "あめ");
    EXPECT_EQ(count(data, "SELECT COUNT(*) FROM 商品マスタ"), 1);
}

TEST_F(SyohinTest, SavingIsRefusedWhileARowCarriesAnotherProductsCode)
{
    product(1, "あめ", "菓子");
    product(2, "りんご", "果物");
    // A new row typed with the code of a product outside the filter.
    Read商品マスタ(data, work, "菓子");
    // Product 2 is not in the filtered list, so the clash cannot be seen among the listed rows and
    // has to be looked up in the data file. Without that, ガム would overwrite りんご.
    qint64 row = newRow(2, "ガム");
    商品登録結果 r = Entry商品マスタ(data, work);
    EXPECT_EQ(r.refusal, 商品登録結果::Refusal::Taken);
    EXPECT_EQ(r.rowid, row);
    EXPECT_EQ(storedName(2), "りんご");
    // A listed row whose code was changed to another product's.
    Read商品マスタ(data, work, "菓子");
    // 元code stays 1 while code becomes 2, which shows that the row does not belong to product 2.
    run(work, "UPDATE w商品マスタ SET code = 2, 名称 = 'x' WHERE code = 1");
    r = Entry商品マスタ(data, work);
    EXPECT_EQ(r.refusal, 商品登録結果::Refusal::Taken);
    EXPECT_EQ(r.code, 2);
    EXPECT_EQ(storedName(2), "りんご");
}

TEST_F(SyohinTest, AFailedSaveWritesNothing)
{
    product(1, "あめ");
    Read商品マスタ(data, work, "");
    // One stored product is changed and one row is new, so neither the change nor the addition may
    // be left behind by the failed save.
    run(work, "UPDATE w商品マスタ SET 名称 = 'ガム'");
    newRow(2, "せんべい");
    failWrites("商品マスタ");
    const 商品登録結果 r = Entry商品マスタ(data, work);
    EXPECT_TRUE(r.error);
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(storedName(1), "あめ");
    EXPECT_EQ(count(data, "SELECT COUNT(*) FROM 商品マスタ"), 1);
}

TEST_F(SyohinTest, DeletingTickedRowsRemovesTheProductsTheyWereReadFrom)
{
    product(1, "あめ");
    product(2, "かき");
    product(3, "りんご");
    product(9, "外");
    Read商品マスタ(data, work, "");
    run(work, "UPDATE w商品マスタ SET チェック = 1 WHERE code IN (1, 3)");
    // A ticked new row whose typed code names a stored product removes nothing.
    run(work, "INSERT INTO w商品マスタ (チェック, code, 名称) VALUES (1, 9, 'typed')");
    EXPECT_EQ(Countチェック(work), 3);
    const 商品削除結果 r = LineDelete商品マスタ(data, work);
    ASSERT_FALSE(r.error) << qPrintable(r.error.text());
    // The two numbers count different things: deleted is the products removed from the data file,
    // rows is the ticked rows taken off the list. The typed row counts only in the second.
    EXPECT_EQ(r.deleted, 2);
    EXPECT_EQ(r.rows, 3);
    // Product 9 survives because deletion goes by 元code, which the typed row lacks, and not by the
    // code shown in the list.
    EXPECT_EQ(count(data, "SELECT COUNT(*) FROM 商品マスタ WHERE code IN (2, 9)"), 2);
    EXPECT_EQ(count(data, "SELECT COUNT(*) FROM 商品マスタ"), 2);
    EXPECT_EQ(listedNames(), (QStringList{"かき", "外"}));
}

TEST_F(SyohinTest, AFailedDeletionKeepsTheProductsAndTheirRows)
{
    product(1, "あめ");
    Read商品マスタ(data, work, "");
    run(work, "UPDATE w商品マスタ SET チェック = 1");
    failWrites("商品マスタ", "DELETE");
    const 商品削除結果 r = LineDelete商品マスタ(data, work);
    EXPECT_TRUE(r.error);
    EXPECT_EQ(count(data, "SELECT COUNT(*) FROM 商品マスタ"), 1);
    // The row stays in the list with its tick, so the same deletion can be tried again.
    EXPECT_EQ(Countチェック(work), 1);
}

TEST_F(SyohinTest, TheDropDownsTakeTheCodeListsInCodeOrder)
{
    fillKind("単位", {"個", "箱"});
    // The slots between 箱 and code 05 are empty. The list skips them and still puts 本 last.
    run(data, "UPDATE コードマスタ SET sname = '本' WHERE kcode = '単位' AND code = '05'");
    fillKind("商品区分", {"菓子"});
    // The names come back as the result and are also written to a work table, so both are checked.
    EXPECT_EQ(Read商品マスタ単位(data, work), (QStringList{"個", "箱", "本"}));
    EXPECT_EQ(count(work, "SELECT COUNT(*) FROM w商品マスタ単位"), 3);
    EXPECT_EQ(Read商品区分(data, work), (QStringList{"菓子"}));
    EXPECT_EQ(count(work, "SELECT COUNT(*) FROM w商品マスタ区分"), 1);
}

// The detail panel.

TEST_F(SyohinTest, ANewProductTakesTheHighestStoredCodePlusOne)
{
    商品詳細 d;
    d.名称 = "あめ";
    商品詳細登録結果 r = Entry商品詳細(data, {}, d);
    ASSERT_EQ(r.status, 商品詳細登録結果::Status::Saved) << qPrintable(r.error.text());
    EXPECT_EQ(r.code, 1);
    product(57, "かき");
    // Code 0 asks for a new code. The highest stored one is now 57, so the product gets 58 and not
    // the 2 that would follow the first save.
    d.code = 0;
    r = Entry商品詳細(data, {}, d);
    EXPECT_EQ(r.code, 58);
}

TEST_F(SyohinTest, AGivenCodeCreatesOrOverwritesThatProduct)
{
    product(5, "あめ", "菓子", 10);
    商品詳細 d;
    d.code = 5;
    d.名称 = "ガム";
    d.単位 = "箱";
    d.単価 = base::Currency::fromYen(30);
    d.非課税 = true;
    ASSERT_EQ(Entry商品詳細(data, {}, d).status, 商品詳細登録結果::Status::Saved);
    db::Recordset rs = data.query("SELECT 名称, 単位, 単価, 非課税, 商品区分, 売上回数 FROM 商品マスタ WHERE code = 5");
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.value(0).toString(), "ガム");
    EXPECT_EQ(rs.value(1).toString(), "箱");
    EXPECT_EQ(rs.value(2).toCurrency(), base::Currency::fromYen(30));
    EXPECT_TRUE(rs.value(3).toBool());
    // The panel replaces every column it carries, even with nothing: the category was not set in
    // d, so 菓子 is gone. 売上回数 is not one of its columns and keeps its 7.
    EXPECT_EQ(rs.value(4).toString(), "");
    EXPECT_EQ(rs.value(5).toInt(), 7);
    // A free code is used as given and makes a new product; it is not changed to the next number,
    // 6.
    d.code = 40;
    EXPECT_EQ(Entry商品詳細(data, {}, d).code, 40);
    EXPECT_EQ(storedName(40), "ガム");
}

TEST_F(SyohinTest, AProductWithoutANameIsNotSaved)
{
    商品詳細 d;
    d.単位 = "個";
    EXPECT_EQ(Entry商品詳細(data, {}, d).status, 商品詳細登録結果::Status::EmptyName);
    EXPECT_EQ(count(data, "SELECT COUNT(*) FROM 商品マスタ"), 0);
}

TEST_F(SyohinTest, TheUnitAndCategoryJoinTheirListsUnderTheirSwitches)
{
    core::Settings s;
    // Only the switch for units is turned on. The category is filled in as well, to show that it
    // stays out of its list without a switch of its own.
    s.g単位登録 = true;
    商品詳細 d;
    d.名称 = "あめ";
    d.単位 = "袋";
    d.商品区分 = "菓子";
    const 商品詳細登録結果 r = Entry商品詳細(data, s, d);
    EXPECT_TRUE(r.unitAdded);
    EXPECT_FALSE(r.classAdded);
    // The new unit goes into the first slot of its kind, while the first slot of 商品区分 stays empty.
    EXPECT_EQ(kindNames("単位").first(), "袋");
    EXPECT_EQ(kindNames("商品区分").first(), "");
}

TEST_F(SyohinTest, DeletionReportsOnlyARealDeletion)
{
    product(3, "あめ");
    struct Case { db::Value code; bool deleted; };
    // An empty code, 0 and an unknown code are no errors, but they must not be reported as
    // deletions either. The real code comes last, and the table is empty after it.
    for (const Case &c : {Case{db::Value(), false}, Case{0, false}, Case{8, false}, Case{3, true}}) {
        const 商品詳細削除結果 r = Delete商品詳細(data, c.code);
        EXPECT_FALSE(r.error);
        EXPECT_EQ(r.deleted, c.deleted) << qPrintable(c.code.debugString());
    }
    EXPECT_EQ(count(data, "SELECT COUNT(*) FROM 商品マスタ"), 0);
}

TEST_F(SyohinTest, AFailedDetailWriteIsReported)
{
    product(3, "あめ");
    // Product 3 exists, so saving it has to update the row; failing just the UPDATE is enough to
    // stop it.
    failWrites("商品マスタ", "UPDATE");
    商品詳細 d;
    d.code = 3;
    d.名称 = "ガム";
    const 商品詳細登録結果 r = Entry商品詳細(data, {}, d);
    EXPECT_EQ(r.status, 商品詳細登録結果::Status::Failed);
    EXPECT_TRUE(r.error);
    EXPECT_EQ(storedName(3), "あめ");
}
