/*
 * Exercises the listing and deletion of closing tax lines across the data file and the work file.
 * Read月締消費税 copies one customer's tax lines from the ledger into w締日消費税, a test ticks some of them
 * through チェック, and LineDelete締日消費税 then takes the ticked ones out of the ledger. The order
 * matters, since the deletion acts on the ticks set in the current list. Results are checked on
 * both sides: the rows left in the list and the running balances of 顧客元帳.
 */
#include "maintenancefixture.h"

#include "maintenance/closingtax.h"

using namespace maintenance;
using maintenance_testing::at;
using maintenance_testing::MaintenanceFixture;

namespace {

const QString A = QStringLiteral("A商店");
// The apostrophe would end a SQL string literal, so a statement with the name pasted in instead of
// bound would break on this customer.
const QString B = QStringLiteral("B'工業");

// Two customers closing on the 20th, each with tax lines of three periods,
// sales and payments between them.
struct ClosingTax : MaintenanceFixture
{
    void SetUp() override
    {
        customer(A, QString(), 1);
        customer(B, QString(), 1);
        for (const QString &n : {A, B}) {
            // For each customer the balance runs 1000, 1050, 3050, 2750, 2850, 2857: the payment
            // of 300 lowers it, the tax lines raise it by 50, 100 and 7.
            row(n, at(2007, 1, 10), 1, 1000);
            row(n, at(2007, 1, 20, 23, 59, 50), 15, 50, {}, QStringLiteral("外税"), 0, 0, std::nullopt, QStringLiteral("消費税1"));
            row(n, at(2007, 2, 10), 1, 2000);
            row(n, at(2007, 2, 15, 23, 59, 59), 21, {}, 300, QString(), 9999999);
            row(n, at(2007, 2, 20, 23, 59, 50), 15, 100, {}, QStringLiteral("外税"), 0, 0, std::nullopt, QStringLiteral("消費税2"));
            row(n, at(2007, 3, 20, 23, 59, 50), 15, 7, {}, QStringLiteral("外税"), 0, 0, std::nullopt, QStringLiteral("消費税3"));
        }
        walkAll();
    }
    QStringList listed() { return joinedRows(work, QStringLiteral("SELECT チェック, 日付, 商品名, 金額 FROM w締日消費税 ORDER BY rowid")); }
    // Ticks by item name, so every listed row of that name is ticked; the tests rely on the names
    // being distinct within one list.
    void tick(const QString &item) { run(work, QStringLiteral("UPDATE w締日消費税 SET チェック = 1 WHERE 商品名 = ?"), {item}); }
};

} // namespace

TEST_F(ClosingTax, TheListTakesTheCustomersTaxLinesWithinThePeriodGiven)
{
    struct Case
    {
        std::optional<QDate> from, to;
        QStringList items;
    };
    // The last case stops one day short at both ends: 消費税1 lies on January 20 and 消費税2 on February
    // 20, so the range between them is empty.
    const Case cases[] = {
        {std::nullopt, std::nullopt, {"消費税1", "消費税2", "消費税3"}},
        {QDate(2007, 2, 20), std::nullopt, {"消費税2", "消費税3"}},
        {std::nullopt, QDate(2007, 2, 20), {"消費税1", "消費税2"}},  // the end day's line included
        {QDate(2007, 1, 21), QDate(2007, 2, 19), {}},
    };
    for (const Case &c : cases) {
        ASSERT_FALSE(Read月締消費税(data, work, A, c.from, c.to));
        EXPECT_EQ(column(work, QStringLiteral("SELECT 商品名 FROM w締日消費税 ORDER BY rowid")), c.items);
    }
    ASSERT_FALSE(Read月締消費税(data, work, A, std::nullopt, std::nullopt));
    EXPECT_EQ(listed().first(), QStringLiteral("False/2007/01/20 23:59:50/消費税1/50"));
    // No customer: the list stays.
    ASSERT_FALSE(Read月締消費税(data, work, QString(), std::nullopt, std::nullopt));
    EXPECT_EQ(listed().size(), 3);
}

TEST_F(ClosingTax, DeletingTickedLinesLowersEveryLaterBalanceOfThatCustomerOnly)
{
    ASSERT_FALSE(Read月締消費税(data, work, A, std::nullopt, std::nullopt));
    tick(QStringLiteral("消費税1"));
    tick(QStringLiteral("消費税2"));
    // Taken before the deletion: B has tax lines with the same names and moments as A, so a
    // deletion that ignored the customer would show up here.
    const QList<qint64> others = balances(B);
    ASSERT_FALSE(LineDelete締日消費税(data, work, A));
    // The two tax rows are gone and each later balance drops by the tax deleted before it: 3050 -
    // 50 = 3000, 2750 - 50 = 2700, 2857 - 150 = 2707.
    EXPECT_EQ(balances(A), QList<qint64>({1000, 3000, 2700, 2707}));
    EXPECT_EQ(balances(B), others);
    EXPECT_EQ(column(work, QStringLiteral("SELECT 商品名 FROM w締日消費税")), QStringList({QStringLiteral("消費税3")}));
    EXPECT_EQ(mismatch(), QString());

    // Nothing ticked: nothing changes.
    ASSERT_FALSE(LineDelete締日消費税(data, work, A));
    EXPECT_EQ(balances(A), QList<qint64>({1000, 3000, 2700, 2707}));
}

TEST_F(ClosingTax, TwoLinesAtTheSameMomentGoTogether)
{
    row(A, at(2007, 3, 20, 23, 59, 50), 15, 3, {}, QStringLiteral("外税"), 0, 0, std::nullopt, QStringLiteral("消費税3b"));
    ASSERT_FALSE(Read月締消費税(data, work, A, QDate(2007, 3, 1), std::nullopt));
    tick(QStringLiteral("消費税3"));
    ASSERT_FALSE(LineDelete締日消費税(data, work, A));
    // Four tax lines were in the ledger and one was ticked, yet two remain: its twin at the same
    // second went with it. The work list loses the ticked row alone.
    EXPECT_EQ(count(data, QStringLiteral("SELECT count(*) FROM 顧客元帳 WHERE 請求先名 = ? AND 伝票区分 = 15"), {A}), 2);
    EXPECT_EQ(column(work, QStringLiteral("SELECT 商品名 FROM w締日消費税")), QStringList({QStringLiteral("消費税3b")}));
    EXPECT_EQ(mismatch(), QString());
}

TEST_F(ClosingTax, AnIncludedTaxLineIsListedWithItsTaxAndDeletedLikeTheOthers)
{
    row(A, at(2007, 4, 10), 1, 1100, {}, QStringLiteral("内税"));
    row(A, at(2007, 4, 20, 23, 59, 50), 16, std::nullopt, {}, QStringLiteral("内税"), 0, 0, std::nullopt, QStringLiteral("(消費税)"));
    // The amount of this line is null and its tax sits in 内税額, so the 100 expected in the list has
    // to come from that column.
    run(data, QStringLiteral("UPDATE 顧客元帳 SET 内税額 = ? WHERE 伝票区分 = 16"), {yen(100)});
    walkAll();
    ASSERT_FALSE(Read月締消費税(data, work, A, QDate(2007, 3, 1), std::nullopt));
    EXPECT_EQ(listed(), QStringList({QStringLiteral("False/2007/03/20 23:59:50/消費税3/7"),
                                     QStringLiteral("False/2007/04/20 23:59:50/(消費税)/100")}));
    tick(QStringLiteral("(消費税)"));
    ASSERT_FALSE(LineDelete締日消費税(data, work, A));
    EXPECT_EQ(count(data, QStringLiteral("SELECT count(*) FROM 顧客元帳 WHERE 伝票区分 = 16")), 0);
    EXPECT_EQ(listed(), QStringList({QStringLiteral("False/2007/03/20 23:59:50/消費税3/7")}));
    // 2857 after 消費税3 plus the sale of 1100 gives 3957.
    EXPECT_EQ(balances(A).last(), 3957);  // the included tax never moved the balance
    EXPECT_EQ(mismatch(), QString());
}
