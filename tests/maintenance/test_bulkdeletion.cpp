/*
 * Checks the deletion of business data, both the numbered bulk rows of runBulkDeletion and the
 * removal of a single customer by DelSiteiKokyaku. BulkDeletion fills a small shop and condenses
 * its state into short strings of row counts and number counters, which the tests compare before
 * and after. OneCustomer builds on it but brings its own data, where deliveries and billing belong
 * to different customers, to see that slips are kept or deleted whole and that balances still
 * agree. Both functions return something true on failure, so success is checked with ASSERT_FALSE.
 */
#include "maintenancefixture.h"

#include "core/counters.h"
#include "maintenance/bulkdeletion.h"

using namespace maintenance;
using maintenance_testing::at;
using maintenance_testing::MaintenanceFixture;

namespace {

// A shop with two customers, each with slips, estimates, history, products
// and codes; 山田's deliveries to 田中 are billed to 山田.
struct BulkDeletion : MaintenanceFixture
{
    // Also called directly by the first test to fill another database, so it writes only through
    // the data member.
    void SetUp() override
    {
        customer(QStringLiteral("山田"));
        customer(QStringLiteral("O'Neil"));
        customer(QStringLiteral("田中"), QStringLiteral("山田"));
        for (const QString &c : {QStringLiteral("山田"), QStringLiteral("O'Neil")}) {
            // Each of the two billing customers gets an opening row, a sales line and a payment,
            // which makes the six ledger rows the tests count.
            row(c, at(2024, 1, 1, 0, 0, 1), 0, 1000, std::nullopt, {}, 0);
            row(c, at(2024, 1, 5), 1, 500, std::nullopt, {}, c == u"山田" ? 1 : 2);
            row(c, at(2024, 1, 9, 23, 59, 59), 21, std::nullopt, 300, {}, 9999999);
            header(c == u"山田" ? 1 : 2, c, QDate(2024, 1, 5));
            run(data, QStringLiteral("INSERT INTO 見積書ヘッダ (伝票番号, 名称) VALUES (?, ?)"), {c == u"山田" ? 1 : 2, c});
            run(data, QStringLiteral("INSERT INTO 見積書 (伝票番号, 顧客名, 行番号) VALUES (?, ?, 1)"), {c == u"山田" ? 1 : 2, c});
            run(data, QStringLiteral("INSERT INTO 商品売上実績 (顧客名称, code, 名称) VALUES (?, 1, '品')"), {c});
        }
        run(data, QStringLiteral("INSERT INTO 商品マスタ (code, 名称) VALUES (1, '品')"));
        // This fills slot 01 of each code category, not one row. The tests therefore count the
        // filled codes instead of writing the number down.
        run(data, QStringLiteral("UPDATE コードマスタ SET sname = '個', 掛率 = 0.8 WHERE code = '01'"));
        run(data, QStringLiteral("INSERT INTO 売伝備考 (sname, cnt) VALUES ('毎度', 1)"));
        // The three counters hold different values, so emptying the wrong one shows.
        run(data, QStringLiteral("UPDATE 自社情報 SET 自社名 = '店', 売上伝票番号MAX = 7, 見積書番号MAX = 8, 顧客番号MAX = 9"));
    }
    // Rows per table of the business data, in a fixed order.
    QString counts()
    {
        QStringList out;
        for (const char *t : {"顧客元帳", "顧客元帳ヘッダ", "見積書", "見積書ヘッダ", "顧客マスタ", "商品売上実績", "商品マスタ", "売伝備考"})
            out << QString::number(count(data, QStringLiteral("SELECT COUNT(*) FROM \"%1\"").arg(QString::fromUtf8(t))));
        out << QString::number(count(data, QStringLiteral("SELECT COUNT(*) FROM コードマスタ WHERE sname IS NOT NULL")));
        return out.join(u' ');
    }
    // Gives the counters as 7/8/9, with a dash for one that is NULL.
    QString counters()
    {
        return joinedRows(data, QStringLiteral("SELECT 売上伝票番号MAX, 見積書番号MAX, 顧客番号MAX FROM 自社情報")).join(u' ');
    }
};

} // namespace

TEST_F(BulkDeletion, EachRowDeletesItsTablesAndEmptiesItsCounters)
{
    // ledger headers estimates(lines, headers) customers history products remarks codes
    const QString codes = QString::number(count(data, QStringLiteral("SELECT COUNT(*) FROM コードマスタ WHERE sname IS NOT NULL")));
    ASSERT_EQ(counts(), QStringLiteral("6 2 2 2 3 2 1 1 ") + codes);
    struct Case { int row; const char *counts; const char *counters; };
    // The asterisk stands for the number of filled codes measured above. Row 2 clears the ledger
    // and its headers, row 3 the estimates, row 4 the products, and row 5 the remarks and codes.
    // Row 6 clears ledger, estimates and customers with all three counters, but leaves the sales
    // history.
    const Case cases[] = {
        {2, "0 0 2 2 3 2 1 1 *", "-/8/9"},
        {3, "6 2 0 0 3 2 1 1 *", "7/-/9"},
        {4, "6 2 2 2 3 2 0 1 *", "7/8/9"},
        {5, "6 2 2 2 3 2 1 0 0", "7/8/9"},
        {6, "0 0 0 0 0 2 1 1 *", "-/-/-"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.row);
        // Each case needs the full shop again, so it gets new files. Its database is swapped into
        // the member that SetUp and the counting helpers use, and swapped back at the end, so that
        // d closes the new database before its files go.
        testing_support::TestFiles fresh;
        db::Database d = fresh.openData();
        std::swap(d, data);
        SetUp();
        ASSERT_FALSE(runBulkDeletion(data, c.row));
        EXPECT_EQ(counts(), QString::fromUtf8(c.counts).replace(u'*', codes));
        EXPECT_EQ(counters(), QString::fromUtf8(c.counters));
        std::swap(d, data);
    }
}

TEST_F(BulkDeletion, TheCodeSlotsStayEmptySoATypedValueTakesTheFirstSlot)
{
    // The number of slots is taken beforehand: the deletion must set the values to NULL and keep
    // the rows, ready to be filled again.
    const qint64 slotCount = count(data, QStringLiteral("SELECT COUNT(*) FROM コードマスタ"));
    ASSERT_FALSE(runBulkDeletion(data, 5));
    EXPECT_EQ(count(data, QStringLiteral("SELECT COUNT(*) FROM コードマスタ")), slotCount);
    EXPECT_EQ(count(data, QStringLiteral("SELECT COUNT(*) FROM コードマスタ WHERE sname IS NOT NULL OR 掛率 IS NOT NULL")), 0);
}

TEST_F(BulkDeletion, OneCustomerGoesWithItsLedgerSlipsEstimatesAndHistory)
{
    ASSERT_FALSE(DelSiteiKokyaku(data, QStringLiteral("o'neil")));  // case as typed, apostrophe included
    EXPECT_EQ(column(data, QStringLiteral("SELECT DISTINCT 請求先名 FROM 顧客元帳")), QStringList{QStringLiteral("山田")});
    EXPECT_EQ(count(data, QStringLiteral("SELECT COUNT(*) FROM 顧客元帳 WHERE 請求先名 = '山田'")), 3);
    EXPECT_EQ(column(data, QStringLiteral("SELECT 名称 FROM 顧客元帳ヘッダ")), QStringList{QStringLiteral("山田")});
    EXPECT_EQ(column(data, QStringLiteral("SELECT 顧客名 FROM 見積書")), QStringList{QStringLiteral("山田")});
    EXPECT_EQ(column(data, QStringLiteral("SELECT 名称 FROM 見積書ヘッダ")), QStringList{QStringLiteral("山田")});
    EXPECT_EQ(column(data, QStringLiteral("SELECT 顧客名称 FROM 商品売上実績")), QStringList{QStringLiteral("山田")});
    // 田中 is billed to 山田 but is a customer of its own, so it is untouched here.
    EXPECT_EQ(column(data, QStringLiteral("SELECT 名称 FROM 顧客マスタ ORDER BY rowid")),
              QStringList({QStringLiteral("山田"), QStringLiteral("田中")}));
    // Deleting one customer does not restart the numbering; the counters stay as they were.
    EXPECT_EQ(counters(), QStringLiteral("7/8/9"));

    // A customer billed to 山田 keeps its row when 山田 goes.
    ASSERT_FALSE(DelSiteiKokyaku(data, QStringLiteral("山田")));
    EXPECT_EQ(column(data, QStringLiteral("SELECT 名称 FROM 顧客マスタ")), QStringList{QStringLiteral("田中")});
    // Eleven characters cover the first six figures, up to the sales history. The 1 among them is
    // 田中.
    EXPECT_EQ(counts().left(11), QStringLiteral("0 0 0 0 1 0"));
    // A name nobody has deletes nothing and is no failure.
    EXPECT_FALSE(DelSiteiKokyaku(data, QStringLiteral("誰も")));
}

TEST_F(BulkDeletion, TheFullResetLeavesTheDefaultSettingsRowAndTheSheets)
{
    const qint64 forms = count(data, QStringLiteral("SELECT COUNT(*) FROM 印刷フォーム"));
    const qint64 hints = count(data, QStringLiteral("SELECT COUNT(*) FROM RuHint"));
    ASSERT_FALSE(runBulkDeletion(data, 7));
    // Fifteen characters cover eight figures, leaving out the codes.
    EXPECT_EQ(counts().left(15), QStringLiteral("0 0 0 0 0 0 0 0"));
    // The settings row is replaced by one holding defaults. Dashes mark columns left NULL, among
    // them the shop name and the slip counter, which SetUp had set.
    EXPECT_EQ(joinedRows(data, QStringLiteral("SELECT 年号, 売上伝票用紙, 請求書用紙, 税区分, 税端数, 税処理, 顧客登録, 商品登録, 単位登録, "
                                              "担当登録, 敬称登録, 入金金種登録, 顧客区分登録, 商品区分登録, 売上実績, 小数点, "
                                              "自社名, 税率, 見積書用紙, 売伝明細行数, Version, 売上伝票番号MAX FROM 自社情報")),
              QStringList{QStringLiteral("西暦/D-401/B-401/外税/切り捨て/伝票/True/True/True/True/True/True/True/True/True/True/-/-/-/-/-/-")});
    EXPECT_EQ(count(data, QStringLiteral("SELECT COUNT(*) FROM 印刷フォーム")), forms);
    EXPECT_EQ(count(data, QStringLiteral("SELECT COUNT(*) FROM RuHint")), hints);
    // The next slip number is 1 again.
    EXPECT_EQ(core::Ctl番号MAX(data, QStringLiteral("売伝番号"), QStringLiteral("Get")), 1);
}

TEST_F(BulkDeletion, ARowThatFailsPartWayChangesNothing)
{
    const QString before = counts() + counters();
    const QString settings = joinedRows(data, QStringLiteral("SELECT * FROM 自社情報")).join(u'|');
    // The last statement of each row fails: what ran before it is undone.
    run(data, QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON 自社情報 BEGIN SELECT RAISE(ABORT, 'no'); END"));
    run(data, QStringLiteral("CREATE TRIGGER refuse2 BEFORE DELETE ON 顧客マスタ BEGIN SELECT RAISE(ABORT, 'no'); END"));
    EXPECT_TRUE(runBulkDeletion(data, 7));
    EXPECT_TRUE(runBulkDeletion(data, 6));
    EXPECT_TRUE(DelSiteiKokyaku(data, QStringLiteral("山田")));
    EXPECT_EQ(counts() + counters(), before);
    EXPECT_EQ(joinedRows(data, QStringLiteral("SELECT * FROM 自社情報")).join(u'|'), settings);
}

namespace {

// 乙 is billed to 甲: 甲 bills others, 乙 is billed elsewhere; 丙 bills
// itself. Every slip has a header, a sales line and a tax row.
struct OneCustomer : BulkDeletion
{
    // Writes one header and two ledger rows, the sales line of kind 1 and its tax row of kind 5 at
    // a tenth of the amount: 500 gives a tax of 50. The delivery customer and the billing customer
    // are stored separately, which is what these tests turn on.
    void slip(int number, const QString &delivery, const QString &billing, const QDate &day, qint64 amount)
    {
        run(data, QStringLiteral("INSERT INTO 顧客元帳ヘッダ (伝票番号, 日付, 請求先名, 名称) VALUES (?, ?, ?, ?)"),
            {number, db::storageDate(day), billing, delivery});
        for (const int kind : {1, 5})
            run(data, QStringLiteral("INSERT INTO 顧客元帳 (伝票番号, 日付, 行番号, 伝票区分, 商品名, 顧客名, 請求先名, 金額, 税区分, メモ) "
                                     "VALUES (?, ?, 0, ?, '品', ?, ?, ?, '外税', 0)"),
                {number, db::storageDateTime(QDateTime(day, QTime(10, 0))), kind, delivery, billing,
                 yen(kind == 1 ? amount : amount / 10)});
    }
    // Replaces the base SetUp without calling it, so none of the shop's customers or slips are
    // here and the expected lists hold only the names and numbers below.
    void SetUp() override
    {
        customer(QStringLiteral("甲"));
        customer(QStringLiteral("乙"), QStringLiteral("甲"));
        customer(QStringLiteral("丙"));
        row(QStringLiteral("甲"), at(2024, 1, 1, 0, 0, 1), 0, 1000, std::nullopt, {}, 0);
        slip(11, QStringLiteral("甲"), QStringLiteral("甲"), QDate(2024, 2, 1), 500);
        slip(12, QStringLiteral("乙"), QStringLiteral("甲"), QDate(2024, 2, 2), 700);
        slip(13, QStringLiteral("丙"), QStringLiteral("丙"), QDate(2024, 2, 3), 900);
        slip(14, QStringLiteral("乙"), QStringLiteral("甲"), QDate(2024, 3, 1), 300);
        row(QStringLiteral("甲"), at(2024, 3, 5), 21, std::nullopt, 400, {}, 9999999);
        row(QStringLiteral("丙"), at(2024, 3, 5), 21, std::nullopt, 100, {}, 9999999);
        // A slip whose header was billed to 甲 but one of its rows to 丙 (an
        // earlier format): it goes whole, and 丙's balances follow.
        slip(15, QStringLiteral("甲"), QStringLiteral("甲"), QDate(2024, 2, 4), 200);
        // Only the tax row of slip 15, 20 yen, moves to 丙; the sales line and the header stay with
        // 甲.
        run(data, QStringLiteral("UPDATE 顧客元帳 SET 請求先名 = '丙' WHERE 伝票番号 = 15 AND 伝票区分 = 5"));
        // The balances are worked out after the last change to the ledger and checked at once, so
        // a mismatch found later can only come from the deletion.
        walkAll();
        ASSERT_EQ(mismatch(), QString());
    }
    // Slip rows without their header, and headers without their rows.
    QStringList orphans()
    {
        return column(data, QStringLiteral(
            "SELECT 'row ' || 伝票番号 FROM 顧客元帳 l WHERE 伝票区分 IN (1, 5, 6, 7) AND NOT EXISTS "
            "(SELECT 1 FROM 顧客元帳ヘッダ h WHERE h.伝票番号 = l.伝票番号) "
            "UNION SELECT 'header ' || 伝票番号 FROM 顧客元帳ヘッダ h WHERE NOT EXISTS "
            "(SELECT 1 FROM 顧客元帳 l WHERE l.伝票番号 = h.伝票番号 AND 伝票区分 IN (1, 5, 6, 7))"));
    }
    QStringList slips() { return column(data, QStringLiteral("SELECT DISTINCT 伝票番号 FROM 顧客元帳ヘッダ ORDER BY 伝票番号")); }
};

} // namespace

TEST_F(OneCustomer, ACustomerBilledElsewhereLeavesItsBillingCustomersSlipsWhole)
{
    // Slips 12 and 14 were delivered to 乙 but are billed to 甲 and part of its balance. They stay
    // complete with header and rows; only the customer row of 乙 goes.
    ASSERT_FALSE(DelSiteiKokyaku(data, QStringLiteral("乙")));
    EXPECT_EQ(orphans(), QStringList());
    EXPECT_EQ(slips(), QStringList({"11", "12", "13", "14", "15"}));
    EXPECT_EQ(column(data, QStringLiteral("SELECT 名称 FROM 顧客マスタ ORDER BY rowid")), QStringList({"甲", "丙"}));
    EXPECT_EQ(mismatch(), QString());
}

TEST_F(OneCustomer, ACustomerBillingOthersTakesEveryOneOfItsSlipsWhole)
{
    // The header's billing customer decides: 11, 12, 14 and 15 go with all their rows, including
    // the deliveries to 乙 and the tax row of 15 that names 丙.
    ASSERT_FALSE(DelSiteiKokyaku(data, QStringLiteral("甲")));
    EXPECT_EQ(orphans(), QStringList());
    EXPECT_EQ(slips(), QStringList{"13"});
    EXPECT_EQ(column(data, QStringLiteral("SELECT DISTINCT 請求先名 FROM 顧客元帳")), QStringList{"丙"});
    // 乙 keeps its customer row; 丙 lost the stray row of slip 15.
    EXPECT_EQ(column(data, QStringLiteral("SELECT 名称 FROM 顧客マスタ ORDER BY rowid")), QStringList({"乙", "丙"}));
    // Without the stray 20 yen the balances of 丙 must be worked out again: 900, 990 and, after the
    // payment of 100, 890, where the last one was 910 before.
    EXPECT_EQ(mismatch(), QString());
}
