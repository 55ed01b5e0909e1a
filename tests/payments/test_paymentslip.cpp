/*
 * Runs a day's customer payments through saving, reading back, replacing and deleting, and checks
 * what each does to the customers' balances. The rows are typed into a grid in the work database
 * and saved to the ledger in the data database; the results are compared as text rows or as lists
 * of running balances in yen. An edit follows a fixed order: read the day, change w入金伝票, save the
 * same day. The state in watch tells how far a save got, and a failed save must leave the ledger
 * unchanged while the typed grid can still be restored.
 */
#include "paymentfixture.h"

#include "core/watch.h"
#include "payments/paymentbalance.h"
#include "tests/support/printers.h"

using namespace payments;
using payments_testing::balanceMismatch;
using payments_testing::PaymentFixture;

namespace {

using PaymentSlip = PaymentFixture;
const QString A = QStringLiteral("A商店");
const QString B = QStringLiteral("B工業");
// The apostrophe is deliberate: it would end an SQL string literal early, so a save that pasted
// names into its statements instead of binding them would break on this customer.
const QString C = QStringLiteral("C'屋");
const QDate kDay(2007, 3, 15);

QDateTime at(QDate d, int h, int m = 0, int s = 0) { return QDateTime(d, QTime(h, m, s)); }

} // namespace

TEST_F(PaymentSlip, ADaysPaymentsAreWrittenAsOneSlipUnderTheDayKeyEachRowTakingTheCustomerAbove)
{
    customer(A);
    customer(B);
    // The true flag marks the discount row, which is stored with 伝票区分 23 where the other two get
    // 21. The second row has no name and so falls to A商店.
    pay(kDay, {{A, 1000, false, QStringLiteral("現金")}, {QString(), 500, false, QStringLiteral("振込")},
               {B, 200, true, QStringLiteral("入金値引き")}});
    // The fields after the two names are slip number, date, 伝票区分, 行番号, 商品名 and 入金額. The time
    // 23:59:59 places the payments behind the sales made earlier that day, and the line numbers
    // run on across customers.
    EXPECT_EQ(dayRows(kDay), QStringList({QStringLiteral("A商店/A商店/9999999/2007/03/15 23:59:59/21/0/現金/1000"),
                                          QStringLiteral("A商店/A商店/9999999/2007/03/15 23:59:59/21/1/振込/500"),
                                          QStringLiteral("B工業/B工業/9999999/2007/03/15 23:59:59/23/2/入金値引き/200")}));
    // The rows carry nothing of a sale.
    EXPECT_EQ(count(data, QStringLiteral("SELECT count(*) FROM 顧客元帳 WHERE 金額 IS NOT NULL OR 税区分 IS NOT NULL "
                                         "OR 税処理 IS NOT NULL OR メモ IS NOT NULL")),
              0);
    // With no earlier rows the walk starts at 0: 0 - 1000 = -1000, then -1000 - 500 = -1500. A
    // negative balance is therefore a normal result.
    EXPECT_EQ(balances(A), QList<qint64>({-1000, -1500}));
    // A discount row lowers the balance just as a payment does.
    EXPECT_EQ(cached(B), -200);
    EXPECT_TRUE(watch.gWatch正常終了);
    // A complete save ends on stage 3, the number of stages; the failure test below sees 0 to 2.
    EXPECT_EQ(watch.gWatch工程, 3);
    EXPECT_EQ(count(work, QStringLiteral("SELECT count(*) FROM w入金伝票バック")), 0);
}

TEST_F(PaymentSlip, ARowWithoutAmountIsPassedOverAndDoesNotNameTheCustomerBelowButAZeroAmountDoes)
{
    customer(A);
    customer(B);
    // B's first row has no amount, so it is skipped and the 300 below still belongs to A. B's
    // second row holds a real 0: it is written, and it names the customer for the 50. Skipped rows
    // leave no gap in the line numbers.
    pay(kDay, {{A, 100}, {B, std::nullopt}, {QString(), 300}, {B, 0}, {QString(), 50}});
    EXPECT_EQ(column(data, QStringLiteral("SELECT 請求先名 || ' ' || 行番号 || ' ' || 入金額 FROM 顧客元帳 ORDER BY 行番号")),
              QStringList({QStringLiteral("A商店 0 100"), QStringLiteral("A商店 1 300"), QStringLiteral("B工業 2 0"),
                           QStringLiteral("B工業 3 50")}));
}

TEST_F(PaymentSlip, PaymentsLowerTheBalanceFromTheDayOnAndEveryLaterRowOfTheCustomerShifts)
{
    customer(A);
    customer(B);
    opening(A, QDate(2007, 1, 1), 50000);
    // Entered at 10:00, so it sorts before the payments at 23:59:59 and raises the balance they
    // start from to 53000.
    sale(1, A, at(kDay, 10), 3000);                   // same day, earlier: part of the start balance
    sale(2, A, at(kDay.addDays(1), 9), 7000);
    sale(3, B, at(kDay.addDays(2), 9), 999);
    pay(kDay, {{A, 20000}, {QString(), 1000, true}});
    // In ledger order: opening 50000, sale +3000 = 53000, payments -20000 = 33000 and -1000 =
    // 32000, next day's sale +7000 = 39000. The last figure is also the one cached for the
    // customer.
    EXPECT_EQ(balances(A), QList<qint64>({50000, 53000, 33000, 32000, 39000}));
    EXPECT_EQ(balances(B), QList<qint64>({999}));
    EXPECT_EQ(cached(A), 39000);
    EXPECT_EQ(balanceMismatch(data), QString());
}

TEST_F(PaymentSlip, ADaySavedAgainWithOneRowRemovedAndOneCustomerChangedLeavesEveryBalanceRight)
{
    for (const QString &n : {A, B, C})
        customer(n);
    sale(1, A, at(kDay, 9), 10000);
    sale(2, B, at(kDay, 9), 20000);
    sale(3, C, at(kDay, 9), 30000);
    // Later sales for B and C reveal whether the rows after the day are recalculated when their
    // payments vanish from it.
    sale(4, B, at(kDay.addDays(3), 9), 500);
    sale(5, C, at(kDay.addDays(3), 9), 600);
    pay(kDay, {{A, 1000}, {B, 2000}, {C, 3000}});
    ASSERT_EQ(balanceMismatch(data), QString());

    // The edit below works on the grid as read, so the day has to be read first.
    read(kDay);
    EXPECT_EQ(gridRows(), QStringList({QStringLiteral("A商店/現金/1000/False"), QStringLiteral("B工業/現金/2000/False"),
                                       QStringLiteral("C'屋/現金/3000/False")}));
    run(work, QStringLiteral("DELETE FROM w入金伝票 WHERE 名称 = ?"), {C});
    // After these two edits neither B nor C is named in the grid any more. Their balances come out
    // right only if the save also recalculates the customers of the rows it replaces, not just
    // those it writes.
    run(work, QStringLiteral("UPDATE w入金伝票 SET 名称 = ? WHERE 名称 = ?"), {A, B});
    ASSERT_EQ(save(kDay), SaveOutcome::Saved);

    EXPECT_EQ(column(data, QStringLiteral("SELECT 請求先名 || ' ' || 入金額 FROM 顧客元帳 WHERE 伝票区分 = 21 ORDER BY 行番号")),
              QStringList({QStringLiteral("A商店 1000"), QStringLiteral("A商店 2000")}));
    // Both payments now count for A: 10000 - 1000 = 9000, then 9000 - 2000 = 7000.
    EXPECT_EQ(balances(A), QList<qint64>({10000, 9000, 7000}));
    // B's payment of 2000 is gone, so the later sale continues from 20000 and gives 20500; C
    // likewise goes from 30000 to 30600.
    EXPECT_EQ(balances(B), QList<qint64>({20000, 20500}));
    EXPECT_EQ(balances(C), QList<qint64>({30000, 30600}));
    EXPECT_EQ(cached(B), 20500);
    EXPECT_EQ(cached(C), 30600);
    EXPECT_EQ(balanceMismatch(data), QString());
}

TEST_F(PaymentSlip, ARowSetToZeroNoLongerCountsForItsCustomer)
{
    customer(A);
    sale(1, A, at(kDay, 9), 10000);
    pay(kDay, {{A, 4000}});
    read(kDay);
    run(work, QStringLiteral("UPDATE w入金伝票 SET 入金額 = 0"));
    ASSERT_EQ(save(kDay), SaveOutcome::Saved);
    // Two entries, not one: the zero row stays in the ledger and repeats the balance before it.
    EXPECT_EQ(balances(A), QList<qint64>({10000, 10000}));
    EXPECT_EQ(balanceMismatch(data), QString());
}

TEST_F(PaymentSlip, DeletingADayRemovesItsPaymentsOnlyAndTheBalancesNoLongerCountThem)
{
    customer(A);
    customer(B);
    sale(1, A, at(kDay, 9), 10000);
    sale(2, A, at(kDay.addDays(1), 9), 100);
    sale(3, B, at(kDay, 9), 5000);
    pay(kDay, {{A, 4000}, {B, 1000}});
    pay(kDay.addDays(1), {{A, 50}});
    // A result that tests false means the delete went through.
    ASSERT_FALSE(Delete入金伝票(data, kDay));
    EXPECT_EQ(dayRows(kDay), QStringList());
    EXPECT_EQ(dayRows(kDay.addDays(1)).size(), 1);
    // The three sales, 伝票区分 1, stay although two of them fall on the deleted day.
    EXPECT_EQ(count(data, QStringLiteral("SELECT count(*) FROM 顧客元帳 WHERE 伝票区分 = 1")), 3);
    // Without the 4000 the walk is 10000, +100 = 10100 at 9:00 the next day, then -50 = 10050 for
    // the payment at the end of that day.
    EXPECT_EQ(balances(A), QList<qint64>({10000, 10100, 10050}));
    EXPECT_EQ(balances(B), QList<qint64>({5000}));
    EXPECT_EQ(balanceMismatch(data), QString());
}

TEST_F(PaymentSlip, TheDayReadIsTheDayReplacedAndDeletedWhateverTheSlipNumberOfItsRows)
{
    customer(A);
    const QString key = db::storageDateTime(dayKey(kDay));
    // A payment row brought in under another number, on the same line number.
    run(data, QStringLiteral("INSERT INTO 顧客元帳 (伝票番号, 日付, 行番号, 伝票区分, 請求先名, 顧客名, 商品名, 入金額) "
                             "VALUES (123, ?, 0, 21, ?, ?, '小切手', 700), (9999999, ?, 0, 23, ?, ?, NULL, 30)"),
        {key, A, A, key, A, A});
    read(kDay);
    // Both rows are read, the one under 123 first. The missing 商品名 shows as "-", and 伝票区分 23 comes
    // back as the True flag.
    EXPECT_EQ(gridRows(), QStringList({QStringLiteral("A商店/小切手/700/False"), QStringLiteral("A商店/-/30/True")}));
    ASSERT_EQ(save(kDay), SaveOutcome::Saved);
    // Saving brings both rows under 9999999 and numbers them afresh as 0 and 1. Had the save
    // removed only rows numbered 9999999, the one under 123 would remain beside its copy.
    EXPECT_EQ(dayRows(kDay), QStringList({QStringLiteral("A商店/A商店/9999999/2007/03/15 23:59:59/21/0/小切手/700"),
                                          QStringLiteral("A商店/A商店/9999999/2007/03/15 23:59:59/23/1/-/30")}));
    // Moves one row to another slip number again, so that a delete going by slip number would
    // leave it behind.
    run(data, QStringLiteral("UPDATE 顧客元帳 SET 伝票番号 = 55 WHERE 行番号 = 1"));
    ASSERT_FALSE(Delete入金伝票(data, kDay));
    EXPECT_EQ(count(data, QStringLiteral("SELECT count(*) FROM 顧客元帳")), 0);
}

TEST_F(PaymentSlip, ReadingADayShowsItsRowsAndNumbersNewRowsPastEveryNumberRead)
{
    customer(A);
    customer(B);
    pay(kDay, {{A, 1000}, {B, 200, true, QStringLiteral("入金値引き")}, {QString(), 300, false, QString()}});
    read(kDay);
    EXPECT_EQ(gridRows(), QStringList({QStringLiteral("A商店/現金/1000/False"), QStringLiteral("B工業/入金値引き/200/True"),
                                       QStringLiteral("B工業/-/300/False")}));
    // w入金伝票控 keeps the line numbers as they were read, apart from the grid that is edited next.
    EXPECT_EQ(column(work, QStringLiteral("SELECT 行番号 FROM w入金伝票控 ORDER BY 行番号")),
              QStringList({QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2")}));
    // The last row read is removed; a row added afterwards must not take its number.
    run(work, QStringLiteral("DELETE FROM w入金伝票 WHERE 行番号 = 2"));
    addRows({{A, 5}});
    // The grid's own highest number is down to 1 after the removal, so counting on from the grid
    // would give 2 again. The new number must exceed the highest one read.
    EXPECT_GT(count(work, QStringLiteral("SELECT max(行番号) FROM w入金伝票")), 2);
    const SlipTotals t = Calc入金伝票(work);
    // 1000 + 200 + 5 = 1205 over three rows; the removed 300 no longer counts.
    EXPECT_EQ(t.合計, base::Currency::fromYen(1205));
    EXPECT_EQ(t.件数, 3);
    read(kDay.addDays(1));
    EXPECT_EQ(gridRows(), QStringList());
    // An empty grid has no total at all, which differs from a total of zero, while the row count
    // is a plain 0.
    EXPECT_EQ(Calc入金伝票(work).合計, std::nullopt);
    EXPECT_EQ(Calc入金伝票(work).件数, 0);
}

TEST_F(PaymentSlip, TheCheckRefusesAnEmptySlipAndAnyPaymentThatWouldBelongToNoCustomer)
{
    customer(A);
    struct Case
    {
        const char *name;
        QList<Row> rows;
        GridCheck::Missing missing;
        // Zero-based grid row, compared only when a customer is missing; the other cases carry -1
        // as a filler.
        int row;
    };
    // In the third case the name stands on a row without an amount, which names nobody, so the
    // complaint falls on row 1. A nameless row without an amount is no payment and passes.
    const QList<Case> cases = {
        {"no rows", {}, GridCheck::Missing::Rows, -1},
        {"first row without a customer", {{QString(), 100}}, GridCheck::Missing::Customer, 0},
        {"first row named but without an amount, the next without a name",
         {{A, std::nullopt}, {QString(), 100}}, GridCheck::Missing::Customer, 1},
        {"rows below a named payment", {{A, 100}, {QString(), 50}, {QString(), std::nullopt}}, GridCheck::Missing::None, -1},
        {"an empty row at the end", {{A, 100}, {QString(), std::nullopt}}, GridCheck::Missing::None, -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        grid(c.rows);
        const GridCheck r = ChkGrid入金(work);
        EXPECT_EQ(r.missing, c.missing);
        if (c.missing == GridCheck::Missing::Customer) {
            EXPECT_EQ(r.row, c.row);
        }
    }
    // The same faulty grid goes through the whole save: it must be refused before anything in the
    // ledger changes.
    grid({{A, std::nullopt}, {QString(), 100}});
    const QString before = dataState();
    EXPECT_EQ(save(kDay), SaveOutcome::Refused);
    EXPECT_EQ(dataState(), before);
    // The message counts rows from one and writes the number in full-width digits, so index 0
    // reads １ and index 11 reads １２.
    EXPECT_EQ(missingCustomerSubject(0), QStringLiteral("１行目の顧客が"));
    EXPECT_EQ(missingCustomerSubject(11), QStringLiteral("１２行目の顧客が"));
}

TEST_F(PaymentSlip, KindsOfMoneyTypedAreRegisteredOnlyWhileTheSwitchIsOn)
{
    customer(A);
    auto kinds = [&] {
        // Codes whose sname is NULL have no kind registered yet and are left out.
        return column(data, QStringLiteral("SELECT sname FROM コードマスタ WHERE kcode = '入金金種' AND sname IS NOT NULL ORDER BY code"));
    };
    pay(kDay, {{A, 100, false, QStringLiteral("手形")}});
    EXPECT_EQ(kinds(), QStringList());
    settings.g入金金種登録 = true;
    // 手形 occurs twice but is registered once, and 小切手 is registered although its row has no amount
    // and is not a payment.
    pay(kDay, {{A, 100, false, QStringLiteral("手形")}, {QString(), std::nullopt, false, QStringLiteral("小切手")},
               {QString(), 5, false, QStringLiteral("手形")}});
    EXPECT_EQ(kinds(), QStringList({QStringLiteral("手形"), QStringLiteral("小切手")}));
}

TEST_F(PaymentSlip, AFailureAtAnyStageLeavesTheLedgerAsItWasAndTheGridForTheWatchCenter)
{
    customer(A);
    customer(B);
    settings.g入金金種登録 = true;
    sale(1, A, at(kDay, 9), 10000);
    sale(2, A, at(kDay.addDays(2), 9), 500);
    // Puts a row on the day, without which the DELETE trigger would have nothing to fire on; the
    // sale two days later gives the balance walk a row to rewrite.
    pay(kDay, {{A, 1000}});
    struct Case
    {
        const char *name;
        // The part of a CREATE TRIGGER statement that says which write is to fail.
        const char *trigger;
        int stage;
    };
    // Ordered by the stage the save has reached when the write fails: 0 while registering kinds, 1
    // while replacing the day's rows, 2 while updating balances.
    const Case cases[] = {
        {"registering a kind of money", "BEFORE UPDATE ON コードマスタ", 0},
        {"deleting the day's rows", "BEFORE DELETE ON 顧客元帳", 1},
        {"writing a payment row", "BEFORE INSERT ON 顧客元帳", 1},
        {"writing a running balance", "BEFORE UPDATE OF 残高 ON 顧客元帳", 2},
        {"storing a customer's balance", "BEFORE UPDATE OF 残高 ON 顧客マスタ", 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        read(kDay);
        run(work, QStringLiteral("UPDATE w入金伝票 SET 入金額 = 2500"));
        // The kind is new in each round, because the failed save before it must have left it
        // unregistered; otherwise the first trigger would have no update to hit.
        addRows({{B, 700, false, QStringLiteral("新しい金種")}});
        const QStringList typed = gridRows();
        const QString before = dataState();
        // RAISE(ABORT) fails only the statement that fired the trigger and leaves an open
        // transaction open, so undoing the steps already done is up to the save. A TEMP trigger
        // exists only on its own connection.
        run(data, QStringLiteral("CREATE TEMP TRIGGER injected %1 BEGIN SELECT RAISE(ABORT, 'injected'); END")
                      .arg(QString::fromUtf8(c.trigger)));
        EXPECT_EQ(save(kDay), SaveOutcome::Failed);
        run(data, QStringLiteral("DROP TRIGGER injected"));
        EXPECT_EQ(dataState(), before);
        EXPECT_EQ(watch.gWatch処理区分, QStringLiteral("入金伝票"));
        EXPECT_EQ(watch.gWatch日付, QStringLiteral("2007/03/15"));
        EXPECT_EQ(watch.gWatch工程, c.stage);
        EXPECT_EQ(watch.gWatch工程数, 3);
        EXPECT_FALSE(watch.gWatch正常終了);
        // 再表示 brings the grid back as it was typed.
        EXPECT_EQ(core::ReopenWatchSlip(watch), QStringLiteral("Nden"));
        // Emptied first, so that the rows compared below can only come from the restore.
        run(work, QStringLiteral("DELETE FROM w入金伝票"));
        Restore入金伝票明細(work);
        EXPECT_EQ(gridRows(), typed);
    }
    // The restored slip saves as typed, the rows removed since the read still counted.
    ASSERT_EQ(save(kDay), SaveOutcome::Saved);
    // 10000 - 2500 = 7500, then +500 = 8000. The 1000 saved before the loop is replaced, not added
    // to.
    EXPECT_EQ(balances(A), QList<qint64>({10000, 7500, 8000}));
    EXPECT_EQ(balanceMismatch(data), QString());
}

TEST_F(PaymentSlip, TheBalanceBeforeTheDayIsTheLastRowInLedgerOrderSlipNumberIncluded)
{
    customer(A);
    // A customer without ledger rows starts from 0.
    EXPECT_EQ(Get顧客残高(data, A, dayKey(kDay)), 0);
    sale(7, A, at(kDay, 8), 100);
    sale(3, A, at(kDay, 8), 40);  // same moment, lower number: earlier in the walk
    EXPECT_EQ(Get顧客残高(data, A, dayKey(kDay)), 140);
    // Slip 3 was entered second but sorts first, so slip 7, which stood at 100, had to be
    // rewritten to 40 + 100 = 140.
    EXPECT_EQ(column(data, QStringLiteral("SELECT 伝票番号 || ':' || 残高 FROM 顧客元帳 ORDER BY 日付, 伝票番号")),
              QStringList({QStringLiteral("3:40"), QStringLiteral("7:140")}));
    // A name with no customer row gets no cached balance from the payment slip.
    pay(kDay, {{QStringLiteral("名簿にない客"), 10}});
    EXPECT_EQ(count(data, QStringLiteral("SELECT count(*) FROM 顧客マスタ WHERE 名称 = '名簿にない客'")), 0);
}

TEST_F(PaymentSlip, TheDropDownsOfferQuickCustomersByReadingAndTheRegisteredKinds)
{
    customer(QStringLiteral("山田"), QStringLiteral("やまだ"));
    customer(QStringLiteral("青木"), QStringLiteral("あおき"));
    // The false flag keeps this customer out of the list expected below.
    customer(QStringLiteral("時々"), QStringLiteral("ときどき"), false);
    // The higher code is filled first, so the expected order can only come from sorting by code.
    run(data, QStringLiteral("UPDATE コードマスタ SET sname = '振込' WHERE kcode = '入金金種' AND code = '02'"));
    run(data, QStringLiteral("UPDATE コードマスタ SET sname = '現金' WHERE kcode = '入金金種' AND code = '01'"));
    ASSERT_FALSE(AddCmdin入金伝票(data, work));
    // Sorting by rowid shows the order in which the names were put in: by reading, あおき before やまだ,
    // the reverse of how the customers were added.
    EXPECT_EQ(column(work, QStringLiteral("SELECT 名称 FROM w入金名称 ORDER BY rowid")),
              QStringList({QStringLiteral("青木"), QStringLiteral("山田")}));
    EXPECT_EQ(column(work, QStringLiteral("SELECT sname FROM w入金金種 ORDER BY rowid")),
              QStringList({QStringLiteral("現金"), QStringLiteral("振込")}));
}
