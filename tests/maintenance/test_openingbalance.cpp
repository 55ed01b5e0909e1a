/*
 * Checks the opening balances of customers from grid to ledger and back. The grid lives in the
 * work file; a save turns its rows into opening rows of the ledger in the data file, registers
 * unknown customers and recalculates the running balances, with the last one cached in the
 * customer master. The tests fill ledger and grid, call the check, save, read or delete function,
 * then compare openings, running balances and cached values. Functions that change data return a
 * value that tests false on success.
 */
#include "maintenancefixture.h"

#include "maintenance/openingbalance.h"

using namespace maintenance;
using maintenance_testing::at;
using maintenance_testing::MaintenanceFixture;

namespace {

using OpeningBalances = MaintenanceFixture;
const QString A = QStringLiteral("A商店");
// The quote makes each test that uses B also prove that names reach the statements unharmed.
const QString B = QStringLiteral("B'工業");
const QDate kDay(2007, 4, 1);

} // namespace

TEST_F(OpeningBalances, ASaveWritesOneOpeningRowPerNamedBalanceAndWalksTheCustomersFromIt)
{
    customer(A);
    row(A, at(2007, 4, 10), 1, 500);
    gridRow(A, 10000);
    gridRow(QString(), 99);          // no name: passed over
    gridRow(QStringLiteral("新規"), 0);  // zero: no row, but registered
    ASSERT_FALSE(Entry売上期首(data, work, kDay));
    EXPECT_EQ(openings(), QStringList({QStringLiteral("A商店/2007/04/01 00:00:01/10000")}));
    // An opening is a ledger row of 伝票区分 0 with slip and line number 0, under the product name
    // 売上期首.
    EXPECT_EQ(joinedRows(data, QStringLiteral("SELECT 伝票番号, 行番号, 商品名, 顧客名, 残高 FROM 顧客元帳 WHERE 伝票区分 = 0")),
              QStringList({QStringLiteral("0/0/売上期首/A商店/10000")}));
    // The opening comes first with 10000, then the slip of 500 brings the balance to 10500, which
    // is also the cached value.
    EXPECT_EQ(balances(A), QList<qint64>({10000, 10500}));
    EXPECT_EQ(cached(A), 10500);
    // The new customer has a code, its name as billing name and a cached balance.
    EXPECT_EQ(joinedRows(data, QStringLiteral("SELECT code > 0, 請求先名, 残高 FROM 顧客マスタ WHERE 名称 = '新規'")),
              QStringList({QStringLiteral("1/新規/0")}));
    EXPECT_EQ(mismatch(), QString());
}

TEST_F(OpeningBalances, ASaveReplacesEveryStoredOpeningAndWalksAlsoTheCustomersNoLongerInTheGrid)
{
    customer(A);
    customer(B);
    // Both customers start with an opening dated 1 January, which the save for 1 April has to
    // remove.
    row(A, at(2007, 1, 1, 0, 0, 1), 0, 5000, {}, QString(), 0);
    row(B, at(2007, 1, 1, 0, 0, 1), 0, 7000, {}, QString(), 0);
    row(A, at(2007, 2, 1), 1, 100);
    row(B, at(2007, 2, 1), 1, 200);
    walkAll();
    // B is changed to 0, A left out of the grid altogether.
    gridRow(B, 0);
    // Before the save the rows add up to 5100 for A and 7200 for B. Both openings go, so only the
    // slips of 100 and 200 remain. A is not in the grid, so the save must also recalculate
    // customers that it knows only from the old openings.
    ASSERT_FALSE(Entry売上期首(data, work, kDay));
    EXPECT_EQ(openings(), QStringList());
    EXPECT_EQ(balances(A), QList<qint64>({100}));
    EXPECT_EQ(balances(B), QList<qint64>({200}));
    EXPECT_EQ(cached(A), 100);
    EXPECT_EQ(cached(B), 200);
    EXPECT_EQ(mismatch(), QString());
}

TEST_F(OpeningBalances, TheTabReadsTheOpeningAmountNotTheBalanceThatIncludesEarlierRows)
{
    row(A, at(2006, 12, 1), 1, 300, {}, QString(), 1, 0, 300);
    // The running balance is 300 + 5000 = 5300, but the grid has to show the 5000 entered. Showing
    // 5300 would count the earlier slip twice at the next save.
    row(A, at(2007, 1, 1, 0, 0, 1), 0, 5000, {}, QString(), 0, 0, 5300);
    row(B, at(2007, 1, 1, 0, 0, 1), 0, -20, {}, QString(), 0, 0, -20);
    // A row from an earlier read, which the new read must clear out.
    gridRow(QStringLiteral("古い行"), 1);
    EXPECT_EQ(Read売上期首(data, work), std::optional(QDate(2007, 1, 1)));
    EXPECT_EQ(gridRows(), QStringList({QStringLiteral("False/A商店/5000"), QStringLiteral("False/B'工業/-20")}));
    // 5000 and -20 make 4980; a negative opening counts like any other.
    EXPECT_EQ(Calc売上期首(work)->roundedYen(), 4980);

    run(data, QStringLiteral("DELETE FROM 顧客元帳"));
    // With no opening stored there is neither a date nor a total: both come back empty, not as a
    // zero, and the grid is cleared.
    EXPECT_EQ(Read売上期首(data, work), std::nullopt);
    EXPECT_EQ(gridRows(), QStringList());
    EXPECT_EQ(Calc売上期首(work), std::nullopt);
}

TEST_F(OpeningBalances, ACustomerKnownByNameButBilledElsewhereIsNotAddedAgain)
{
    // A has a master row of its own but bills to 本社. Looking for A among the billing names alone
    // would miss it and add a second row.
    customer(A, QStringLiteral("本社"));
    gridRow(A, 100);
    ASSERT_FALSE(Entry売上期首(data, work, kDay));
    EXPECT_EQ(count(data, QStringLiteral("SELECT count(*) FROM 顧客マスタ WHERE 名称 = ?"), {A}), 1);
    EXPECT_EQ(cached(A), 100);
}

TEST_F(OpeningBalances, TheCheckWantsADateAndNamesTheFirstDuplicate)
{
    // Two rows without a name are no duplicates of each other, since a save passes over them.
    gridRow(QString(), 1);
    gridRow(QString(), 2);
    gridRow(A, 1);
    // The missing date is reported although the names are in order.
    EXPECT_EQ(Chk売上期首(work, std::nullopt).problem, OpeningCheck::Problem::NoDate);
    EXPECT_TRUE(Chk売上期首(work, kDay).ok());
    gridRow(B, 1);
    gridRow(QStringLiteral("a商店"), 2);  // A again, in another case
    gridRow(B, 3);
    // Both names now occur twice. The check reports A, in the spelling of its first row and not as
    // a商店.
    const OpeningCheck c = Chk売上期首(work, kDay);
    EXPECT_EQ(c.problem, OpeningCheck::Problem::Duplicate);
    EXPECT_EQ(c.name, A);
}

TEST_F(OpeningBalances, AnEmptyGridSavedChangesNothing)
{
    // A customer missing from a filled grid loses its opening, but a grid with no rows at all
    // leaves the stored openings alone.
    row(A, at(2007, 1, 1, 0, 0, 1), 0, 5000, {}, QString(), 0, 0, 5000);
    ASSERT_FALSE(Entry売上期首(data, work, kDay));
    EXPECT_EQ(openings(), QStringList({QStringLiteral("A商店/2007/01/01 00:00:01/5000")}));
}

TEST_F(OpeningBalances, AFailedSaveLeavesTheLedgerAsItWas)
{
    customer(A);
    row(A, at(2007, 1, 1, 0, 0, 1), 0, 5000, {}, QString(), 0, 0, 5000);
    gridRow(A, 100);
    gridRow(B, 200);
    // The customer master refuses rows, so registering B fails after A was written.
    run(data, QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON 顧客マスタ BEGIN SELECT RAISE(ABORT, 'no'); END"));
    EXPECT_TRUE(Entry売上期首(data, work, kDay));
    // Neither the new 100 for A nor the removal of the old opening may stay: the 5000 is back
    // under its old date.
    EXPECT_EQ(openings(), QStringList({QStringLiteral("A商店/2007/01/01 00:00:01/5000")}));
    EXPECT_EQ(balances(A), QList<qint64>({5000}));
}

TEST_F(OpeningBalances, DeletingTickedRowsRemovesTheirOpeningsAndWalksEachFromZero)
{
    customer(A, QString(), 999);
    customer(B, QString(), 999);
    row(A, at(2007, 1, 1, 0, 0, 1), 0, 5000, {}, QString(), 0);
    row(B, at(2007, 1, 1, 0, 0, 1), 0, 7000, {}, QString(), 0);
    row(A, at(2007, 2, 1), 1, 100);
    row(B, at(2007, 2, 1), 1, 200);
    // A payment of 50 at the day's end, so B runs 7000, 7200, 7150.
    row(B, at(2007, 2, 2, 23, 59, 59), 21, {}, 50, QString(), 9999999);
    walkAll();
    gridRow(A, 5000, true);
    gridRow(QStringLiteral("元帳なし"), 10, true);  // no stored opening: only leaves the grid
    // A ticked row without a name has nothing in the ledger, but it must leave the grid too.
    gridRow(QString(), 3, true);
    gridRow(B, 7000, false);
    // Only A loses its opening and falls to the 100 of its slip. B is not ticked and keeps its
    // opening, its balances and its grid row.
    ASSERT_FALSE(LineDelete(data, work));
    EXPECT_EQ(openings(), QStringList({QStringLiteral("B'工業/2007/01/01 00:00:01/7000")}));
    EXPECT_EQ(balances(A), QList<qint64>({100}));
    EXPECT_EQ(balances(B), QList<qint64>({7000, 7200, 7150}));
    EXPECT_EQ(gridRows(), QStringList({QStringLiteral("False/B'工業/7000")}));
    EXPECT_EQ(Calc売上期首(work)->roundedYen(), 7000);
    EXPECT_EQ(mismatch(), QString());

    // Nothing ticked: nothing changes.
    const QStringList before = joinedRows(data, QStringLiteral("SELECT * FROM 顧客元帳 ORDER BY rowid"));
    ASSERT_FALSE(LineDelete(data, work));
    EXPECT_EQ(joinedRows(data, QStringLiteral("SELECT * FROM 顧客元帳 ORDER BY rowid")), before);
}

TEST_F(OpeningBalances, NamesThatDifferOnlyInFullWidthLettersAreTwoCustomers)
{
    // The data file folds only the Latin letters A–Z; ＡＢＣ and ａｂｃ are
    // two customers there, each with its own balances.
    const QString upper = QStringLiteral("ＡＢＣ商事"), lower = QStringLiteral("ａｂｃ商事");
    customer(upper);
    customer(lower);
    row(upper, at(2007, 4, 10), 1, 100);
    row(lower, at(2007, 4, 10), 1, 200);
    walkAll();
    gridRow(upper, 1000);
    gridRow(lower, 2000);
    // The check must fold case as the data file does: A商店 and a商店 are one name, but these two are
    // not. A wider folding would refuse this grid as a duplicate.
    ASSERT_TRUE(Chk売上期首(work, kDay).ok());
    ASSERT_FALSE(Entry売上期首(data, work, kDay));
    // Each opening meets only its own slip: 1000 + 100 and 2000 + 200. Mixing the two names would
    // show in both lists.
    EXPECT_EQ(balances(upper), QList<qint64>({1000, 1100}));
    EXPECT_EQ(balances(lower), QList<qint64>({2000, 2200}));
    EXPECT_EQ(cached(upper), 1100);
    EXPECT_EQ(cached(lower), 2200);
    EXPECT_EQ(mismatch(), QString());
}

TEST_F(OpeningBalances, EnteredChangedBackDatedForwardDatedAndDeletedEveryBalanceStaysRight)
{
    // 甲 bills its own slips and those of its branch 乙 (外税, payments, a
    // discount, invoice-period tax); 丙 is taxed per invoice in 混在, 丁 in 内税.
    const QString 甲 = QStringLiteral("甲商会"), 乙 = QStringLiteral("乙支店"), 丙 = QStringLiteral("丙屋"), 丁 = QStringLiteral("丁堂");
    customer(甲);
    customer(乙, 甲);
    customer(丙);
    customer(丁);
    row(甲, at(2007, 3, 20), 1, 700, {}, QStringLiteral("外税"), 1);
    row(甲, at(2007, 4, 10), 1, 1000, {}, QStringLiteral("外税"), 2);
    row(甲, at(2007, 4, 10), 5, 50, {}, QStringLiteral("外税"), 2, 1);
    // Slip 2 is delivered to 乙 but still billed to 甲: only 顧客名 changes, so its 1000 and 50 stay in
    // 甲's balance.
    run(data, QStringLiteral("UPDATE 顧客元帳 SET 顧客名 = ? WHERE 伝票番号 = 2"), {乙});
    row(甲, at(2007, 4, 15, 23, 59, 59), 21, {}, 300, QString(), 9999999, 0);
    row(甲, at(2007, 4, 15, 23, 59, 59), 23, {}, 20, QString(), 9999999, 1);
    row(甲, at(2007, 4, 20, 23, 59, 50), 15, 30, {}, QStringLiteral("外税"), 0);
    row(丙, at(2007, 4, 11), 1, 500, {}, QStringLiteral("混在"), 3);
    row(丙, at(2007, 4, 20, 23, 59, 50), 15, 25, {}, QStringLiteral("混在"), 0);
    row(丁, at(2007, 4, 12), 1, 800, {}, QStringLiteral("内税"), 4);
    // Kinds 6 and 16 carry tax already contained in the price, so the two rows of 38 leave 丁's
    // balance at 800. Kinds 5 and 15 above do add to it.
    row(丁, at(2007, 4, 12), 6, 38, {}, QStringLiteral("内税"), 4, 1);
    row(丁, at(2007, 4, 20, 23, 59, 50), 16, 38, {}, QStringLiteral("内税"), 0);
    walkAll();
    // The ledger has to be consistent before the first step, or a later mismatch could not be
    // blamed on that step.
    ASSERT_EQ(mismatch(), QString());

    // Replaces the grid, checks and saves it, then reads it back. The last read matters to the
    // deleting step, which ticks a row in the grid left by the step before.
    auto saveAt = [&](const QDate &day, const QList<std::pair<QString, std::optional<qint64>>> &grid) {
        run(work, QStringLiteral("DELETE FROM w売上期首"));
        for (const auto &[name, balance] : grid)
            gridRow(name, balance);
        ASSERT_TRUE(Chk売上期首(work, day).ok());
        ASSERT_FALSE(Entry売上期首(data, work, day));
        Read売上期首(data, work);
    };
    // For a customer without ledger rows the index is -1, and value() then gives 0.
    auto last = [&](const QString &name) { return balances(name).value(balances(name).size() - 1); };
    struct Step
    {
        const char *what;
        std::function<void()> act;
        qint64 甲, 丙, 丁;  // the last balance of each afterwards
    };
    // The steps build on each other in one ledger, so their order matters. The sums spell out the
    // opening and each row that counts: 甲 ends the first step at 2460. Moving its opening of 2000
    // from 1 March to 11 April changes the balances in between, but the last one stays 3460.
    const Step steps[] = {
        {"entered", [&] { saveAt(QDate(2007, 4, 1), {{甲, 1000}, {丙, -50}, {丁, 0}}); }, 700 + 1000 + 1000 + 50 - 300 - 20 + 30,
         -50 + 500 + 25, 800},
        {"changed and back-dated before the first slip",
         [&] { saveAt(QDate(2007, 3, 1), {{甲, 2000}, {丙, -50}, {丁, 100}}); }, 2000 + 700 + 1000 + 50 - 300 - 20 + 30, -50 + 500 + 25,
         900},
        {"forward-dated past some slips", [&] { saveAt(QDate(2007, 4, 11), {{甲, 2000}, {丙, -50}, {丁, 100}}); },
         700 + 2000 + 1000 + 50 - 300 - 20 + 30, -50 + 500 + 25, 900},
        {"one deleted by its tick",
         [&] {
             // The tick finds 丙 only because the save before has read the openings back into the
             // grid.
             run(work, QStringLiteral("UPDATE w売上期首 SET チェック = 1 WHERE 請求先名 = ?"), {丙});
             ASSERT_FALSE(LineDelete(data, work));
         },
         700 + 2000 + 1000 + 50 - 300 - 20 + 30, 500 + 25, 900},
        {"one set to 0 and one left out of the grid", [&] { saveAt(QDate(2007, 4, 11), {{甲, 0}}); },
         700 + 1000 + 50 - 300 - 20 + 30, 500 + 25, 800},
    };
    // Everything is checked after each step, so the trace names the first step that goes wrong.
    for (const Step &s : steps) {
        SCOPED_TRACE(s.what);
        s.act();
        EXPECT_EQ(mismatch(), QString());
        EXPECT_EQ(last(甲), s.甲);
        EXPECT_EQ(last(丙), s.丙);
        EXPECT_EQ(last(丁), s.丁);
        for (const QString &n : {甲, 丙, 丁})
            EXPECT_EQ(cached(n), last(n)) << qPrintable(n);
        EXPECT_EQ(cached(乙), 0);  // a branch billed elsewhere carries no balance of its own
    }
}
