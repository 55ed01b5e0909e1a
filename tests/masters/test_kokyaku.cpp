// The customer list, the detail editor's registration and deletion, and the
// work tables of the customer prints, over fresh data and work files.

#include "kokyakufixture.h"
#include "masters/kokyaku.h"
#include "masters/kokyakudetail.h"
#include "masters/kokyakuprint.h"

using namespace masters;
using masters_testing::KokyakuFixture;

namespace {

// Each test gets its own fixture object, so the data and work files it fills and the settings
// below start anew every time.
struct KokyakuTest : KokyakuFixture
{
    // Two of these values come back as expectations: 税端数 and クイック are what Read顧客詳細 gives for a
    // customer whose own columns are empty. Changing 切り捨て or しない here changes what that test must
    // expect.
    core::Settings settings = [] {
        core::Settings s;
        s.g税区分 = "外税";
        s.g税端数 = "切り捨て";
        s.g税処理 = "伝票";
        s.g顧客クイック = "しない";
        return s;
    }();

    顧客詳細 entries(const QString &name)
    {
        // Starting from New顧客詳細 gives the entries the defaults of a new customer; only the reading
        // and the first address line are added, so a test sets just the fields it is about.
        顧客詳細 d = New顧客詳細(settings, name);
        d.ふりがな = "よみ";
        d.住所1 = "東京都千代田区1-1";
        return d;
    }
};

} // namespace

TEST_F(KokyakuTest, TheListHoldsTheCustomersOfTheFilterInReadingOrder)
{
    customer("佐藤商店", "さとう", "卸");
    customer("阿部工業", "あべ", "小売");
    customer("加藤屋", "かとう", "卸", "1000001", "様");
    std::vector<int> steps;
    EXPECT_EQ(Read顧客一覧(data, work, "", [&](int p) { steps.push_back(p); }), 3);
    // The order follows ふりがな and not the order of insertion: あべ, かとう, さとう.
    EXPECT_EQ(listed(), (QStringList{"阿部工業", "加藤屋", "佐藤商店"}));
    EXPECT_EQ(steps, (std::vector<int>{10, 20, 30}));  // a step per row of three
    // Columns as stored: an empty column stays empty, nothing is ticked.
    db::Recordset rs = work.query("SELECT * FROM w顧客一覧 WHERE 名称 = '加藤屋'");
    rs.moveFirst();
    EXPECT_EQ(rs.value("郵便番号").toString(), "1000001");
    EXPECT_EQ(rs.value("敬称").toString(), "様");
    EXPECT_TRUE(rs.value("住所2").isNull());
    EXPECT_EQ(Count顧客チェック(work), 0);

    EXPECT_EQ(Read顧客一覧(data, work, "卸"), 2);
    EXPECT_EQ(listed(), (QStringList{"加藤屋", "佐藤商店"}));
    // The category is compared as a whole, so 卸売 does not find the customers of 卸. The empty list
    // also shows that each read replaces the rows of the read before it.
    EXPECT_EQ(Read顧客一覧(data, work, "卸売"), 0);
    EXPECT_TRUE(listed().isEmpty());
}

TEST_F(KokyakuTest, FilterAndNamesAreTakenLiterally)
{
    // The quote would end an SQL literal and % and _ are LIKE wildcards, so these names and
    // categories only work when they are passed as plain values. The full-width name comes first
    // below because its reading えーびーしー sorts before おぶらいえん.
    customer("O'Brien", "おぶらいえん", "A'B%");
    customer("100%商事", "ひゃく", "A_B");
    customer("ＡＢＣ商店", "えーびーしー", "A'B%");
    EXPECT_EQ(Read顧客一覧(data, work, "A'B%"), 2);
    EXPECT_EQ(listed(), (QStringList{"ＡＢＣ商店", "O'Brien"}));
    // As a LIKE pattern A% would match all three categories; the zero shows a test for equality.
    EXPECT_EQ(Read顧客一覧(data, work, "A%"), 0);
}

TEST_F(KokyakuTest, TickingAllAndNone)
{
    customer("甲", "こう");
    customer("乙", "おつ");
    Read顧客一覧(data, work, "");
    ASSERT_FALSE(OnOff顧客リスト(work, true));
    EXPECT_EQ(Count顧客チェック(work), 2);
    ASSERT_FALSE(OnOff顧客リスト(work, false));
    EXPECT_EQ(Count顧客チェック(work), 0);
}

TEST_F(KokyakuTest, DeletionIsRefusedWhileTheLedgerBillsTheNameAndGoesOnWithTheOthers)
{
    // 乙商店 is billed in the ledger and must stay. 甲商店 stands there only as the receiver of goods,
    // which does not protect it. 丁商店 is billed too but never ticked, so it appears in neither
    // result list.
    customer("甲商店", "こう");
    customer("乙商店", "おつ");
    customer("丙商店", "へい");
    customer("丙商店", "へい");  // two rows of one name go with one tick
    customer("丁商店", "てい");
    sale("乙商店");
    sale("丁商店", "甲商店");  // 甲 only received goods billed to 丁
    Read顧客一覧(data, work, "");
    for (const char *name : {"甲商店", "乙商店", "丙商店"})
        tick(name);
    const 顧客削除結果 r = Del顧客削除(data, work);
    // The result names rows, not distinct customers: 丙商店 is listed twice, once for each of its two
    // rows. The refusal of 乙商店 in between does not stop the deletion of 丙商店.
    EXPECT_EQ(r.names(顧客削除結果::Outcome::Deleted), (QStringList{"甲商店", "丙商店", "丙商店"}));
    EXPECT_EQ(r.names(顧客削除結果::Outcome::Refused), (QStringList{"乙商店"}));
    EXPECT_EQ(customers(), (QStringList{"乙商店", "丁商店"}));
}

TEST_F(KokyakuTest, TheLedgerGuardIgnoresLatinCaseLikeTheDataFile)
{
    customer("abc", "えーびーしー");
    // The ledger bills ABC while the customer is stored as abc. A guard that compared exactly
    // would find no rows and delete a customer that still has a ledger.
    sale("ABC");
    Read顧客一覧(data, work, "");
    tick("abc");
    EXPECT_EQ(Del顧客削除(data, work).names(顧客削除結果::Outcome::Refused), (QStringList{"abc"}));
    EXPECT_EQ(customers(), (QStringList{"abc"}));
}

TEST_F(KokyakuTest, AFailedDeletionIsReportedAndTheCustomerStays)
{
    customer("甲", "こう");
    Read顧客一覧(data, work, "");
    tick("甲");
    failWrites("顧客マスタ", "DELETE");
    // A write error has an outcome of its own, so the caller can tell it from a refusal by the
    // ledger.
    EXPECT_EQ(Del顧客削除(data, work).names(顧客削除結果::Outcome::Failed), (QStringList{"甲"}));
    EXPECT_EQ(customers(), (QStringList{"甲"}));
}

TEST_F(KokyakuTest, ReadingANameFillsTheEmptyColumnsAsANewCustomerHasThem)
{
    // 税端数 is not named in the insert at all, while 支払日, 掛率 and クイック are written as NULL, so both
    // ways of being empty are read back below.
    run(data, "INSERT INTO 顧客マスタ (名称, ふりがな, 締日, 支払日, 掛率, 税区分, 請求先名, 印刷名, クイック) "
              "VALUES ('O''Brien', 'おぶらいえん', 20, NULL, NULL, '内税', 'O''Brien', '', NULL)");
    const std::optional<顧客詳細> d = Read顧客詳細(data, settings, "O'Brien");
    ASSERT_TRUE(d);
    EXPECT_EQ(d->名称, "O'Brien");
    EXPECT_EQ(d->締日, "20");
    // An empty day is read as empty text and not as 0, because 0 is itself a day the registration
    // accepts.
    EXPECT_EQ(d->支払日, "");
    EXPECT_EQ(d->掛率, 0);
    EXPECT_EQ(d->税区分, "内税");
    EXPECT_EQ(d->税端数, "切り捨て");  // empty: the company's setting
    EXPECT_EQ(d->クイック, "しない");
    EXPECT_EQ(d->請求先, "O'Brien");
    // Neither the beginning of a name nor a wildcard pattern finds the customer; the name must
    // match in full.
    EXPECT_FALSE(Read顧客詳細(data, settings, "O'Brie"));
    EXPECT_FALSE(Read顧客詳細(data, settings, "O%"));
}

TEST_F(KokyakuTest, RegistrationReplacesTheNameKeepingCodeBalanceAndTheColumnsOthersKeep)
{
    customer("甲", "こう");
    // The code is kept for the comparison after saving. It belongs to the first row of the name,
    // which also carries the balance that has to survive; the second row is added later with a
    // code of its own.
    const qint64 code = customer("乙商店", "おつ");
    run(data, "UPDATE 顧客マスタ SET 残高 = 12345, TEL1 = '090-1', 売伝発行数 = 7, 備考 = '古い' WHERE code = ?", {code});
    customer("乙商店", "おつ2");  // a second row of the name goes too

    // The entries set neither TEL1, 残高 nor 売伝発行数, and leave 備考 empty. The first three must come
    // over from the old row, while the empty 備考 must overwrite 古い.
    顧客詳細 d = entries("乙商店");
    d.締日 = "25";
    d.掛率 = 80;
    ASSERT_FALSE(Entry顧客詳細(data, d));

    // Two rows went in under this name and one comes out, so registering also merges duplicates of
    // a name.
    EXPECT_EQ(count(data, "SELECT COUNT(*) FROM 顧客マスタ WHERE 名称 = '乙商店'"), 1);
    db::Recordset rs = data.query("SELECT * FROM 顧客マスタ WHERE 名称 = '乙商店'");
    rs.moveFirst();
    EXPECT_EQ(rs.value("code").toLongLong(), code);
    EXPECT_EQ(rs.value("残高").toCurrency(), base::Currency::fromYen(12345));
    EXPECT_EQ(rs.value("TEL1").toString(), "090-1");
    EXPECT_EQ(rs.value("売伝発行数").toInt(), 7);
    EXPECT_EQ(rs.value("備考").toString(), "");        // the panel's own column is replaced
    EXPECT_EQ(rs.value("請求先名").toString(), "乙商店");  // billed to itself
    EXPECT_EQ(rs.value("締日").toInt(), 25);
    EXPECT_TRUE(rs.value("支払日").isNull());          // left empty: not written
    EXPECT_EQ(rs.value("クイック").toString(), "しない");
    EXPECT_EQ(rs.value("掛率").toDouble(), 80);
    EXPECT_EQ(customers(), (QStringList{"甲", "乙商店"}));
}

TEST_F(KokyakuTest, ARenamedCustomerIsANewCustomerAndTheOldOneStays)
{
    const qint64 a = customer("甲商店", "こう");
    run(data, "UPDATE 顧客マスタ SET 残高 = 500 WHERE code = ?", {a});
    customer("丙商店", "へい");
    // 丙商店 is billed to 甲商店, and the sale below puts 甲商店 in the ledger. Both references must still
    // point to the old name after the save.
    run(data, "UPDATE 顧客マスタ SET 請求先名 = '甲商店' WHERE 名称 = '丙商店'");
    sale("甲商店");

    std::optional<顧客詳細> d = Read顧客詳細(data, settings, "甲商店");
    ASSERT_TRUE(d);
    d->名称 = "乙商店";
    // Clearing this keeps any billing name read with 甲商店 from going along to the new name.
    d->請求先 = "";
    ASSERT_FALSE(Entry顧客詳細(data, *d));

    EXPECT_EQ(customers(), (QStringList{"甲商店", "丙商店", "乙商店"}));
    EXPECT_EQ(data.scalar("SELECT 残高 FROM 顧客マスタ WHERE 名称 = '甲商店'").toCurrency(), base::Currency::fromYen(500));
    // The new customer starts without a balance: the 500 yen stay with 甲商店, and 乙商店 has NULL
    // rather than a copy or a zero.
    EXPECT_TRUE(data.scalar("SELECT 残高 FROM 顧客マスタ WHERE 名称 = '乙商店'").isNull());
    // A higher code shows that a new row was made and that the code of 甲商店 was not reused.
    EXPECT_GT(data.scalar("SELECT code FROM 顧客マスタ WHERE 名称 = '乙商店'").toLongLong(), a);
    EXPECT_EQ(data.scalar("SELECT 請求先名 FROM 顧客マスタ WHERE 名称 = '丙商店'").toString(), "甲商店");
    EXPECT_EQ(count(data, "SELECT COUNT(*) FROM 顧客元帳 WHERE 請求先名 = '甲商店'"), 1);
}

TEST_F(KokyakuTest, NamesWithQuotesPercentSignsAndFullWidthLettersRoundTrip)
{
    for (const char *name : {"O'Brien & 'Sons'", "100%商事_本店", "ＡＢＣ商店"}) {
        SCOPED_TRACE(name);
        ASSERT_FALSE(Entry顧客詳細(data, entries(name)));
        const std::optional<顧客詳細> d = Read顧客詳細(data, settings, name);
        ASSERT_TRUE(d);
        EXPECT_EQ(d->名称, name);
        EXPECT_EQ(d->請求先, name);
    }
    // Width is not case: the half-width name is another customer.
    EXPECT_FALSE(Read顧客詳細(data, settings, "ABC商店"));
    // With _ as a wildcard this would match the stored 100%商事_本店, so finding nothing proves that
    // the name is compared literally.
    EXPECT_FALSE(Read顧客詳細(data, settings, "100_商事_本店"));
    // The deletion must take the % literally as well; the other two names are still there
    // afterwards.
    EXPECT_EQ(Del顧客詳細(data, "100%商事_本店", ""), 顧客詳細削除::Deleted);
    EXPECT_EQ(customers(), (QStringList{"O'Brien & 'Sons'", "ＡＢＣ商店"}));
}

TEST_F(KokyakuTest, DaysOutsideTheMonthAreRefusedBeforeAnythingIsWritten)
{
    struct Case
    {
        const char *closing, *payment, *refused;
    };
    // An empty third entry means the days are accepted. Days from 0 to 31 pass, and an empty day
    // passes too. The closing day is tested first: with 70000 and 99999 both are wrong, but only
    // 締日 is named.
    for (const Case &c : {Case{"", "", ""}, Case{"0", "31", ""}, Case{"32", "", "締日"}, Case{"45", "10", "締日"},
                          Case{"10", "99999", "支払日"}, Case{"70000", "99999", "締日"}}) {
        SCOPED_TRACE(std::string(c.closing) + "/" + c.payment);
        顧客詳細 d = entries("甲");
        d.締日 = c.closing;
        d.支払日 = c.payment;
        EXPECT_EQ(Chk顧客日付(d), c.refused);
        // The first character of an empty C string is the terminating zero, so this expects an
        // error exactly when the case names a refused field.
        EXPECT_EQ(Entry顧客詳細(data, d).isError(), *c.refused != 0);
    }
    // The two accepted cases come first and use the same name, so 0/31 replaces the row of the
    // empty days. The one row left with closing day 0 shows that the four refused cases after it
    // wrote nothing.
    EXPECT_EQ(count(data, "SELECT COUNT(*) FROM 顧客マスタ"), 1);
    EXPECT_EQ(data.scalar("SELECT 締日 FROM 顧客マスタ").toInt(), 0);
}

TEST_F(KokyakuTest, AFailedRegistrationKeepsTheRowsOfTheName)
{
    const qint64 code = customer("甲", "こう");
    failWrites("顧客マスタ");
    // Registration replaces the rows of a name, so a failure on the way must not leave the old row
    // gone or half changed. The unchanged code and reading below show that it is still the
    // original row.
    EXPECT_TRUE(Entry顧客詳細(data, entries("甲")).isError());
    EXPECT_EQ(data.scalar("SELECT code FROM 顧客マスタ WHERE 名称 = '甲'").toLongLong(), code);
    EXPECT_EQ(data.scalar("SELECT ふりがな FROM 顧客マスタ WHERE 名称 = '甲'").toString(), "こう");
}

TEST_F(KokyakuTest, TheDetailDeletionTestsTheOwnNameAndTheBillingEntry)
{
    customer("甲", "こう");
    customer("乙", "おつ");
    customer("丙", "へい");
    sale("甲");
    // 請求元 has ledger rows but no customer row. The billing entry is therefore tested against the
    // ledger, whether or not such a customer exists.
    sale("請求元");
    EXPECT_EQ(Del顧客詳細(data, "甲", ""), 顧客詳細削除::Refused);        // billed to itself
    EXPECT_EQ(Del顧客詳細(data, "乙", "請求元"), 顧客詳細削除::Refused);  // its billing customer has rows
    // Naming a billing customer is no obstacle in itself: 乙 has no ledger rows, so 丙 can go. The
    // same call right after it finds no row and reports NotFound instead of a second success.
    EXPECT_EQ(Del顧客詳細(data, "丙", "乙"), 顧客詳細削除::Deleted);
    EXPECT_EQ(Del顧客詳細(data, "丙", ""), 顧客詳細削除::NotFound);
    EXPECT_EQ(customers(), (QStringList{"甲", "乙"}));
    failWrites("顧客マスタ", "DELETE");
    // 乙 has no ledger rows and no billing entry here, so the call passes both tests and gets as
    // far as the failing write.
    EXPECT_EQ(Del顧客詳細(data, "乙", ""), 顧客詳細削除::Failed);
}

TEST_F(KokyakuTest, TheCodeListsOfThePanelLeaveFreeSlotsOut)
{
    fillKind("敬称", {"様", "御中", "殿"});
    // Emptying the second slot leaves a gap between two used ones; the names on either side must
    // close up in their order.
    run(data, "UPDATE コードマスタ SET sname = NULL WHERE kcode = '敬称' AND code = '02'");
    EXPECT_EQ(Read顧客コード(data, "敬称"), (QStringList{"様", "殿"}));
    EXPECT_TRUE(Read顧客コード(data, "タックシール").isEmpty());
}

TEST_F(KokyakuTest, LabelRowsSkipTheStartPositionsAndFormTheirLines)
{
    // The four customers cover the forms of a label: seven digits without a hyphen and an
    // honorific with spaces around it, a code already hyphenated, a code of the wrong length, and
    // one customer who is not printed in the end.
    customer("甲", "あ", {}, "1000001", " 様 ");
    customer("乙", "い", {}, "100-0001");
    customer("丙", "う", {}, "12345", "御中");
    customer("丁", "え");
    Read顧客一覧(data, work, "");
    for (const char *name : {"丁", "丙", "甲"})
        tick(name);  // stored order decides, not the order of ticking
    run(work, "UPDATE w顧客一覧 SET チェック = 1 WHERE 名称 = '乙'");
    run(work, "UPDATE w顧客一覧 SET チェック = 0 WHERE 名称 = '丁'");

    // The second argument is the number of label positions to leave blank. The result counts only
    // the printed labels, 3, while the table holds 4 + 3 = 7 rows.
    EXPECT_EQ(Fillタックシール印刷(work, 4), 3);
    db::Recordset rs = work.query("SELECT 郵便番号, 名称, 住所1 FROM wタックシール印刷 ORDER BY rowid");
    ASSERT_EQ(rs.recordCount(), 7);
    rs.moveFirst();
    for (int i = 0; i < 4; ++i, rs.moveNext()) {
        EXPECT_TRUE(rs.value(0).isNull());
        EXPECT_TRUE(rs.value(1).isNull());
    }
    // 1000001 becomes 100-0001, a code that has its hyphen stays as it is, and 12345 is passed
    // through because it does not have seven digits.
    const QStringList postal{"100-0001", "100-0001", "12345"};
    // A full-width space and the trimmed honorific follow the name. Without an honorific the space
    // remains, as with 乙.
    const QStringList names{"甲　様", "乙　", "丙　御中"};
    for (int i = 0; i < 3; ++i, rs.moveNext()) {
        EXPECT_EQ(rs.value(0).toString(), postal[i]);
        EXPECT_EQ(rs.value(1).toString(), names[i]);
    }
    // Filling again replaces the labels of the run before: 3 rows are left, not 7 + 3.
    EXPECT_EQ(Fillタックシール印刷(work, 0), 3);
    EXPECT_EQ(count(work, "SELECT COUNT(*) FROM wタックシール印刷"), 3);
}

TEST_F(KokyakuTest, ListAndDetailPrintTablesHoldTheTickedCustomers)
{
    customer("甲", "う", "卸");
    customer("O'Brien", "あ", "小売");
    customer("乙", "い", "卸");
    run(data, "UPDATE 顧客マスタ SET 印刷名 = 'オブライエン様' WHERE 名称 = 'O''Brien'");
    Read顧客一覧(data, work, "");
    for (const char *name : {"甲", "O'Brien", "乙"})
        tick(name);

    EXPECT_EQ(Fill顧客一覧印刷(work), 3);
    // The rows come in reading order, あ, い, う, although they were ticked in another.
    EXPECT_EQ(column(work, "SELECT 名称 FROM w顧客一覧印刷 ORDER BY rowid"), (QStringList{"O'Brien", "乙", "甲"}));

    EXPECT_EQ(Fill顧客マスタ印刷(data, work, ""), 3);
    EXPECT_EQ(column(work, "SELECT 印刷名 FROM w顧客マスタ WHERE 名称 = 'O''Brien'"), (QStringList{"オブライエン様"}));
    // The category narrows the ticked customers: O'Brien is ticked but belongs to 小売 and drops
    // out. The table is rebuilt, so his row from the fill above is gone.
    EXPECT_EQ(Fill顧客マスタ印刷(data, work, "卸"), 2);
    EXPECT_EQ(column(work, "SELECT 名称 FROM w顧客マスタ ORDER BY rowid"), (QStringList{"乙", "甲"}));
}
