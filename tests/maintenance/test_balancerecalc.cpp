/*
 * Checks how the running balances of the customer ledger are rebuilt, for one customer from a
 * given moment and for the whole set of customers with slips. The tests store ledger rows, often
 * with wrong balances on purpose, run the recalculation, and read back the line balances and the
 * balance cached on the customer row. Calc残高_売掛期首 returns something true on failure, so success is
 * checked with ASSERT_FALSE. Recalc残高 returns a result that counts the customers walked and names
 * those that failed, and it can report progress through a callback.
 */
#include "maintenancefixture.h"

#include "core/balance.h"
#include "maintenance/balancerecalc.h"

using namespace maintenance;
using core::Calc残高_売掛期首;
using maintenance_testing::at;
using maintenance_testing::MaintenanceFixture;

namespace {

using BalanceRecalc = MaintenanceFixture;
// The apostrophe in B would end an SQL string early if the name were pasted into a statement
// without escaping.
const QString A = QStringLiteral("A商店");
const QString B = QStringLiteral("B'工業");

} // namespace

TEST_F(BalanceRecalc, EachLineKindMovesTheBalanceByItsRule)
{
    // One ledger line following an opening balance of 100. Sales add and payments subtract. Tax
    // counts only when it is 外税: 4 yen gives 104, while the same 4 yen as 内税 leaves 100, being
    // already inside the sales amount. A missing amount moves nothing.
    struct Case
    {
        const char *what;
        int kind;
        std::optional<qint64> amount, paid;
        const char *tax;
        qint64 expected;  // after an opening balance of 100
    };
    const Case cases[] = {
        {"sales line", 1, 50, {}, "", 150},
        {"sales line without amount (memo)", 1, {}, {}, "", 100},
        {"slip tax added on top", 5, 4, {}, "外税", 104},
        {"slip tax included", 5, 4, {}, "内税", 100},
        {"included slip tax", 6, 4, {}, "内税", 100},
        {"invoice-period tax", 15, 7, {}, "外税", 107},
        {"included invoice-period tax", 16, 7, {}, "内税", 100},
        {"payment on a slip", 7, {}, 30, "", 70},
        {"payment", 21, {}, 30, "", 70},
        {"payment discount", 23, {}, 5, "", 95},
        {"payment without amount", 21, {}, {}, "", 100},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The ledger is emptied for each case, so the balances read back are exactly the opening
        // row and the line under test.
        run(data, QStringLiteral("DELETE FROM 顧客元帳"));
        row(A, at(2007, 4, 1, 0, 0, 1), 0, 100, {}, QString(), 0);
        row(A, at(2007, 4, 2), c.kind, c.amount, c.paid, QString::fromUtf8(c.tax));
        ASSERT_FALSE(Calc残高_売掛期首(data, A, recalcStart()));
        EXPECT_EQ(balances(A), QList<qint64>({100, c.expected}));
    }
}

TEST_F(BalanceRecalc, ASlipWithTaxAndAPaymentGivesTheBalancesAndTheCachedBalance)
{
    customer(A);
    row(A, at(2007, 4, 1, 0, 0, 1), 0, 100, {}, QString(), 0);
    row(A, at(2007, 4, 2), 1, 50);
    row(A, at(2007, 4, 2), 5, 4, {}, QStringLiteral("外税"));
    row(A, at(2007, 4, 3, 23, 59, 59), 21, {}, 30, QString(), 9999999);
    // The start is the very moment of the opening row, which is still counted: 100, then 100 + 50
    // = 150, 150 + 4 = 154 and 154 - 30 = 124.
    ASSERT_FALSE(Calc残高_売掛期首(data, A, QDateTime(QDate(2007, 4, 1), QTime(0, 0, 1))));
    EXPECT_EQ(balances(A), QList<qint64>({100, 150, 154, 124}));
    EXPECT_EQ(cached(A), 124);
}

TEST_F(BalanceRecalc, LinesBeforeTheStartStayAndACustomerRowIsNeverAdded)
{
    row(A, at(2007, 3, 1), 1, 1000, {}, QString(), 1, 0, 777);  // before the start: kept as stored
    row(A, at(2007, 4, 1), 1, 50);
    ASSERT_FALSE(Calc残高_売掛期首(data, A, at(2007, 4, 1, 0)));
    // The line before the start keeps its stored 777 although its amount is 1000, and the walk
    // goes on from that figure: 777 + 50 = 827.
    EXPECT_EQ(balances(A), QList<qint64>({777, 827}));
    // No customer row was created for A, so caching the balance may update a row but must not
    // insert one.
    EXPECT_EQ(count(data, QStringLiteral("SELECT count(*) FROM 顧客マスタ")), 0);

    // A start after the last line changes no line.
    ASSERT_FALSE(Calc残高_売掛期首(data, A, at(2008, 1, 1)));
    EXPECT_EQ(balances(A), QList<qint64>({777, 827}));
}

TEST_F(BalanceRecalc, TheFullRunWalksEveryCustomerWithASlipAndLeavesTheOthers)
{
    customer(A);
    customer(B);
    customer(QStringLiteral("C"));
    header(1, A, QDate(2007, 4, 2));
    header(2, QStringLiteral("b'工業"), QDate(2007, 4, 2));  // another spelling of B: one customer
    row(A, at(2007, 4, 1, 0, 0, 1), 0, 1000, {}, QString(), 0, 0, 5);
    row(A, at(2007, 4, 2), 1, 500, {}, QString(), 1, 0, 5);
    row(A, at(2007, 4, 2), 5, 50, {}, QStringLiteral("外税"), 1, 1, 5);
    row(QStringLiteral("b'工業"), at(2007, 4, 2), 1, 300, {}, QString(), 2, 0, 5);
    row(B, at(2007, 4, 5, 23, 59, 59), 21, {}, 100, QString(), 9999999, 0, 5);
    // Payments only: no slip header, not visited.
    row(QStringLiteral("C"), at(2007, 4, 5, 23, 59, 59), 21, {}, 100, QString(), 9999999, 0, 5);
    // This row in the work database has nothing to do with the ledger; the run must leave it as it
    // is.
    run(work, QStringLiteral("INSERT INTO w売上期首 (チェック, 請求先名, 残高) VALUES (1, 'X', 9)"));

    QStringList seen;
    const RecalcResult r = Recalc残高(data, [&](const QString &name, qint64 done, qint64 total) {
        seen << QStringLiteral("%1 %2/%3").arg(name).arg(done).arg(total);
    });
    EXPECT_TRUE(r.ok());
    EXPECT_EQ(r.walked, 2);
    EXPECT_EQ(balances(A), QList<qint64>({1000, 1500, 1550}));
    EXPECT_EQ(balances(B), QList<qint64>({300, 200}));
    EXPECT_EQ(cached(A), 1550);
    EXPECT_EQ(cached(B), 200);
    EXPECT_EQ(balances(QStringLiteral("C")), QList<qint64>({5}));
    // The callback gets the lines done before each customer starts: A has three lines, so the
    // second customer begins at 3. A last call with an empty name reports 5 of 5. C's single line
    // is not in the total.
    EXPECT_EQ(seen, QStringList({QStringLiteral("A商店 0/5"), QStringLiteral("b'工業 3/5"), QStringLiteral(" 5/5")}));
    EXPECT_EQ(gridRows(), QStringList({QStringLiteral("True/X/9")}));
}

TEST_F(BalanceRecalc, ACustomerWithAHundredThousandRowsIsRightToTheYen)
{
    customer(A);
    header(1, A, QDate(2000, 1, 1));
    {
        // One transaction around the inserts spares SQLite a commit for each of the 100,001 rows.
        // The block closes it before the recalculation starts.
        db::Transaction t(data);
        row(A, at(1999, 12, 31, 0, 0, 1), 0, 123456789, {}, QString(), 0);
        for (int i = 0; i < 100000; ++i) {
            // Lines are ten minutes apart, so no two share a moment and the date alone settles
            // their order.
            const QDateTime when = at(2000, 1, 1).addSecs(qint64(i) * 600);
            if (i % 10 == 9)
                row(A, when, 21, {}, 999999 + i, QString(), 9999999, i);
            else
                row(A, when, 1, 999999999 - i, {}, QString(), i / 10 + 1, i);
        }
        ASSERT_FALSE(t.commit());
    }
    qint64 lastTotal = 0;
    int calls = 0;
    const RecalcResult r = Recalc残高(data, [&](const QString &, qint64, qint64 total) {
        lastTotal = total;
        ++calls;
    });
    EXPECT_TRUE(r.ok());
    EXPECT_EQ(lastTotal, 100001);
    // One call for the only customer and one at the end: progress goes by customer, not by line.
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(mismatch(), QString());
    // Far past what 32 bits hold.
    EXPECT_GT(cached(A), qint64(80000000000));
}

TEST_F(BalanceRecalc, ALineOfAKindOutsideTheRuleCarriesTheRunningBalanceNotAStaleOne)
{
    // Rows of another kind (data brought in from elsewhere) move nothing; the
    // recalculation, which repairs balances, must not restart from what such a
    // row happened to store.
    customer(A);
    header(1, A, QDate(2007, 4, 2));
    row(A, at(2007, 4, 1, 0, 0, 1), 0, 100, {}, QString(), 0, 0, 5);
    row(A, at(2007, 4, 2), 9, 40, {}, QString(), 1, 0, 99999);
    row(A, at(2007, 4, 3), 1, 50, {}, QString(), 2, 0, 5);
    // A NULL kind equals no number in SQL, so this line too must fall under the kinds that move
    // nothing. It takes over the 150 before it instead of its stored 77777.
    run(data, QStringLiteral("INSERT INTO 顧客元帳 (伝票番号, 日付, 行番号, 伝票区分, 商品名, 請求先名, 金額, 残高) VALUES (3, ?, 0, NULL, '品', ?, 7, 77777)"),
        {db::storageDateTime(at(2007, 4, 4)), A});
    EXPECT_TRUE(Recalc残高(data).ok());
    EXPECT_EQ(balances(A), QList<qint64>({100, 100, 150, 150}));
    EXPECT_EQ(cached(A), 150);
    EXPECT_EQ(mismatch(), QString());
}

TEST_F(BalanceRecalc, ACustomerThatFailsIsNamedAndTheOthersOfItsGroupAreWalked)
{
    for (const QString &n : {A, B, QStringLiteral("C")}) {
        customer(n);
        // The name lengths 3, 4 and 1 serve as slip numbers, which only need to differ.
        header(int(n.size()), n, QDate(2007, 4, 2));
        row(n, at(2007, 4, 2), 1, 500, {}, QString(), 1, 0, 5);
    }
    // Saving the cached balance of B fails after its ledger line may already have been rewritten.
    // That line must return to 5, while A and C keep their new 500.
    run(data, QStringLiteral("CREATE TEMP TRIGGER fail BEFORE UPDATE ON 顧客マスタ WHEN new.名称 = 'B''工業' "
                             "BEGIN SELECT RAISE(ABORT, 'disk'); END"));
    const RecalcResult r = Recalc残高(data);
    EXPECT_EQ(r.failed, QStringList({B}));
    EXPECT_EQ(r.walked, 2);
    EXPECT_EQ(balances(A), QList<qint64>({500}));
    EXPECT_EQ(balances(B), QList<qint64>({5}));
    EXPECT_EQ(balances(QStringLiteral("C")), QList<qint64>({500}));
    EXPECT_EQ(cached(QStringLiteral("C")), 500);
}
