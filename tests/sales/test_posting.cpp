/*
 * Checks what saving a slip does to the customer ledger: the rows it writes, the running balance
 * on each row, the customer's cached balance and the tax row of an invoice period. A test fills
 * the work lines first, then builds a slip and saves it, and reads the ledger back. Saves build on
 * each other within a test, so expected balances depend on their order and on the fixture's clock,
 * which decides where slips of one day are placed. Tests that loop over cases empty 顧客元帳 between
 * passes, but the slip headers stay.
 */
#include "postingfixture.h"

#include "sales/invoicetax.h"

using namespace sales;
using sales_testing::PostingFixture;

namespace {

using Ledger = PostingFixture;
const QString A = QStringLiteral("A商店");
const QString B = QStringLiteral("B工業");

QDate d(int y, int m, int day) { return QDate(y, m, day); }

} // namespace

TEST_F(Ledger, ASlipWritesItsLinesTaxAndPaymentAtTheTimeOfItsFirstSave)
{
    customer(A, QStringLiteral("えー"));
    // One below the number saved next, so the check further down shows that the save moves the
    // counter.
    run(data, QStringLiteral("UPDATE 自社情報 SET 売上伝票番号MAX = 24"));
    // The leading spaces of the second name are dropped in the ledger, and the third line, a
    // remark, is stored without an amount.
    lines({{QStringLiteral("りんご"), 10000}, {QStringLiteral("  みかん"), 6000}, {QStringLiteral("お届けは月曜"), 0, true}});
    売上伝票 s = slip(25, d(2007, 7, 2), A);
    s.税計 = yen(800);
    s.入金 = yen(5000);
    ASSERT_EQ(save(s), SaveOutcome::Saved);

    const QString at = QStringLiteral("2007/07/02 14:05:30");
    // The slip's lines are numbered from 0 under kind 1; the tax (kind 5) and the payment (kind 7)
    // are rows of their own, numbered from 1. All five share one time.
    EXPECT_EQ(slipRows(25), QStringList({
                                QStringLiteral("1/0/%1/10000/-/りんご/A商店/A商店").arg(at),
                                QStringLiteral("1/1/%1/6000/-/みかん/A商店/A商店").arg(at),
                                QStringLiteral("1/2/%1/-/-/お届けは月曜/A商店/A商店").arg(at),
                                QStringLiteral("5/1/%1/800/-/　消費税/A商店/A商店").arg(at),
                                QStringLiteral("7/1/%1/-/5000/ 伝票入金/A商店/A商店").arg(at),
                            }));
    // Lines and tax add, the payment subtracts: 10000 + 6000 + 800 - 5000 = 11800. The remark
    // repeats the balance before it.
    EXPECT_EQ(balances(A), QList<qint64>({10000, 16000, 16000, 16800, 11800}));
    EXPECT_EQ(cached(A), 11800);
    EXPECT_EQ(s.時刻, QStringLiteral("14:05:30"));
    // The header keeps only the day, at midnight, while the ledger rows carry the time of the
    // save.
    EXPECT_EQ(column(data, QStringLiteral("SELECT 名称 || '/' || 請求先名 || '/' || 日付 FROM 顧客元帳ヘッダ WHERE 伝票番号 = 25")),
              QStringList({QStringLiteral("A商店/A商店/2007-07-02 00:00:00")}));
    // The counter follows the saved number; the recovery copies are gone.
    EXPECT_EQ(column(data, QStringLiteral("SELECT 売上伝票番号MAX FROM 自社情報")), QStringList({QStringLiteral("25")}));
    EXPECT_EQ(column(work, QStringLiteral("SELECT count(*) FROM w売伝明細バック")), QStringList({QStringLiteral("0")}));
    EXPECT_EQ(watch.gWatch工程, 6);
}

// The back-dated slip brings 10000 and 500 tax right after the opening balance, so each later
// balance rises by 10500: the sale at 3000 goes to 13500 and the last row from 4650 to 15150.
TEST_F(Ledger, ABackDatedSlipMovesEveryLaterBalance)
{
    opening(A, d(2007, 1, 1), 2000);
    sell(1, d(2007, 3, 1), A, {{QStringLiteral("品1"), 1000}});
    payment(A, d(2007, 3, 10), 500);
    sell(2, d(2007, 4, 1), A, {{QStringLiteral("品2"), 2000}});
    EXPECT_EQ(balances(A), QList<qint64>({2000, 3000, 3050, 2550, 4550, 4650}));

    sell(3, d(2007, 2, 1), A, {{QStringLiteral("品3"), 10000}});
    EXPECT_EQ(balances(A), QList<qint64>({2000, 12000, 12500, 13500, 13550, 13050, 15050, 15150}));
    EXPECT_EQ(cached(A), 15150);
}

TEST_F(Ledger, ACorrectedSlipKeepsItsTimeAndLineNumbers)
{
    sell(7, d(2007, 5, 1), A, {{QStringLiteral("品1"), 1000}, {QStringLiteral("品2"), 2000}});
    // Slip 8 is saved second but at an earlier time of the same day, so it sorts before slip 7.
    clock = QTime(9, 0, 0);
    sell(8, d(2007, 5, 1), A, {{QStringLiteral("品3"), 300}});

    // Read back (keeping its time) and corrected: one line more.
    clock = QTime(18, 0, 0);
    lines({{QStringLiteral("品1"), 1000}, {QStringLiteral("品2"), 2000}, {QStringLiteral("品4"), 4000}});
    売上伝票 s = slip(7, d(2007, 5, 1), A);
    // The time read back is what keeps the slip in its place; the clock now stands at 18:00, and
    // that time must not reach the rows.
    s.時刻 = QStringLiteral("14:05:30");
    s.読込番号 = 7;
    s.税計 = yen(350);
    ASSERT_EQ(save(s), SaveOutcome::Saved);

    EXPECT_EQ(column(data, QStringLiteral("SELECT 行番号 || ' ' || 日付 FROM 顧客元帳 WHERE 伝票番号 = 7 AND 伝票区分 = 1 ORDER BY 行番号")),
              QStringList({QStringLiteral("0 2007-05-01 14:05:30"), QStringLiteral("1 2007-05-01 14:05:30"),
                           QStringLiteral("2 2007-05-01 14:05:30")}));
    // Slip 8 of 09:00 stays before it, and its balance stays.
    EXPECT_EQ(balances(A), QList<qint64>({300, 315, 1315, 3315, 7315, 7665}));
    // The correction replaces the header instead of adding a second one.
    EXPECT_EQ(column(data, QStringLiteral("SELECT count(*) FROM 顧客元帳ヘッダ WHERE 伝票番号 = 7")), QStringList({QStringLiteral("1")}));
}

// Slip 1 goes from A to B and back, with a new date each time. Both the customer it leaves and the
// one it joins need new balances, in the rows and in the cached value.
TEST_F(Ledger, AChangedBillingCustomerOrDateRecomputesBothSides)
{
    sell(1, d(2007, 5, 1), A, {{QStringLiteral("品1"), 1000}});
    sell(2, d(2007, 5, 20), A, {{QStringLiteral("品2"), 2000}});
    sell(3, d(2007, 5, 10), B, {{QStringLiteral("品3"), 100}});
    EXPECT_EQ(cached(A), 3150);

    // Slip 1 is moved to B as billing customer: A loses it everywhere.
    lines({{QStringLiteral("品1"), 1000}});
    売上伝票 s = slip(1, d(2007, 5, 15), A);
    // Only the billing customer changes; the slip's own customer is still A, so the ledger has to
    // follow 請求先.
    s.請求先 = B;
    s.税計 = yen(50);
    s.読込番号 = 1;
    ASSERT_EQ(save(s), SaveOutcome::Saved);
    EXPECT_EQ(balances(A), QList<qint64>({2000, 2100}));
    EXPECT_EQ(cached(A), 2100);
    // On the 15th the slip falls after B's sale of the 10th: 105 + 1000 + 50 = 1155.
    EXPECT_EQ(balances(B), QList<qint64>({100, 105, 1105, 1155}));
    EXPECT_EQ(cached(B), 1155);

    // Back to A, later than its slip 2: every balance from the old date on follows.
    lines({{QStringLiteral("品1"), 1000}});
    // The same slip object is used again, so its tax of 50 and its 読込番号 still apply. With 請求先
    // empty the slip is billed to its own customer.
    s.請求先.clear();
    s.日付 = d(2007, 5, 25);
    ASSERT_EQ(save(s), SaveOutcome::Saved);
    // Slip 2 now comes first and starts from 0; slip 1 adds 1000 and 50 after it.
    EXPECT_EQ(balances(A), QList<qint64>({2000, 2100, 3100, 3150}));
    EXPECT_EQ(balances(B), QList<qint64>({100, 105}));
    EXPECT_EQ(cached(B), 105);
}

TEST_F(Ledger, AReturnWithNegativeLinesLowersTheBalance)
{
    sell(1, d(2007, 6, 1), A, {{QStringLiteral("品1"), 10000}});
    sell(2, d(2007, 6, 2), A, {{QStringLiteral("品1 返品"), -4000}});
    // The tax of a return is negative too: 10500 - 4000 = 6500, then 5 % of 4000 off gives 6300.
    EXPECT_EQ(balances(A), QList<qint64>({10000, 10500, 6500, 6300}));
    EXPECT_EQ(cached(A), 6300);
}

// The invoice-period tax row of the period that holds each slip, at 5 %.
TEST_F(Ledger, PerInvoiceTaxFollowsTheClosingPeriods)
{
    struct Case
    {
        const char *name;
        QString closing;
        // Date and amount of each slip, saved in this order.
        QList<std::pair<QDate, qint64>> sales;
        QStringList rows;
    };
    // The closing day itself belongs to the period it ends: the 10th and the 20th give 12000 × 5 %
    // = 600, and the 21st falls to August. A closing day the month lacks moves to its last day, so
    // closing day 30 puts January 31 and February 28 together in the period ending February 28:
    // 6000 × 5 % = 300.
    const QList<Case> cases = {
        {"closing day 20", QStringLiteral("20"),
         {{d(2007, 7, 10), 10000}, {d(2007, 7, 20), 2000}, {d(2007, 7, 21), 4000}},
         {QStringLiteral("2007/07/20 23:59:50 15 外税 600 -"), QStringLiteral("2007/08/20 23:59:50 15 外税 200 -")}},
        {"closing day 30 in a 31-day month", QStringLiteral("30"),
         {{d(2007, 1, 30), 10000}, {d(2007, 1, 31), 2000}, {d(2007, 2, 28), 4000}},
         {QStringLiteral("2007/01/30 23:59:50 15 外税 500 -"), QStringLiteral("2007/02/28 23:59:50 15 外税 300 -")}},
        {"month end (empty closing day)", QString(),
         {{d(2008, 2, 1), 1000}, {d(2008, 2, 29), 1000}, {d(2008, 3, 1), 3000}},
         {QStringLiteral("2008/02/29 23:59:50 15 外税 100 -"), QStringLiteral("2008/03/31 23:59:50 15 外税 150 -")}},
    };
    // Runs on through all the cases, because the headers of earlier slips are still stored and a
    // number used twice would meet one.
    int number = 1;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        run(data, QStringLiteral("DELETE FROM 顧客元帳"));
        // The customer's closing day and the slip's 締日 are set alike here; an empty one is stored
        // as NULL and means the month end.
        closes(A, c.closing.isEmpty() ? db::Value() : db::Value(c.closing.toInt()));
        for (const auto &[date, amount] : c.sales) {
            lines({{QStringLiteral("品"), amount}});
            売上伝票 s = slip(number++, date, A, QStringLiteral("請求書"));
            s.締日 = c.closing;
            ASSERT_EQ(save(s), SaveOutcome::Saved);
        }
        EXPECT_EQ(taxRows(A), c.rows);
        EXPECT_EQ(slipRows(number - 1).size(), 1);  // no tax row on the slip itself
    }
}

// Tries both edges of the period from June 21 to July 20. The tax row is stamped 23:59:50, so a
// slip at 23:59:55 lies after it and still has to be counted in it.
TEST_F(Ledger, ASlipInTheLastSecondsOfTheClosingDayIsTaxedOnceInItsPeriod)
{
    for (const QTime t : {QTime(23, 59, 55), QTime(0, 0, 0)}) {
        SCOPED_TRACE(t.toString().toStdString());
        run(data, QStringLiteral("DELETE FROM 顧客元帳"));
        closes(A, 20);
        clock = t;
        // Midnight goes with June 21, the first moment of the period; the late time goes with July
        // 20, its last day.
        const QDate day = t.hour() ? d(2007, 7, 20) : d(2007, 6, 21);
        lines({{QStringLiteral("品"), 10000}});
        売上伝票 s = slip(1, day, A, QStringLiteral("請求書"));
        s.締日 = QStringLiteral("20");
        // Only 顧客元帳 was emptied, so on the second pass the header of slip 1 is still there.
        answerReplace = true;
        ASSERT_EQ(save(s), SaveOutcome::Saved);
        lines({{QStringLiteral("品"), 2000}});
        s = slip(2, d(2007, 7, 21), A, QStringLiteral("請求書"));
        s.締日 = QStringLiteral("20");
        ASSERT_EQ(save(s), SaveOutcome::Saved);
        // Either edge gives the same rows: 10000 × 5 % = 500 in July, and the slip of the 21st
        // alone gives 100 in August.
        EXPECT_EQ(taxRows(A), QStringList({QStringLiteral("2007/07/20 23:59:50 15 外税 500 -"),
                                           QStringLiteral("2007/08/20 23:59:50 15 外税 100 -")}));
    }
    // The slip at 23:59:55 sorts after the tax row of its closing day; the
    // balance counts both once.
    EXPECT_EQ(balances(A).last(), 12600);
}

TEST_F(Ledger, InvoiceTaxRowChangesKindWithWhatThePeriodHolds)
{
    closes(A, 20);
    // All slips get one date and so share one period; calling this again with a used number
    // replaces that slip.
    auto post = [&](int number, const QString &kind, qint64 amount, bool exempt = false) {
        lines({{QStringLiteral("品"), amount, false, exempt}});
        売上伝票 s = slip(number, d(2007, 7, 10), A, QStringLiteral("請求書"));
        s.税区分 = kind;
        s.締日 = QStringLiteral("20");
        s.読込番号 = number;
        ASSERT_EQ(save(s), SaveOutcome::Saved);
    };
    post(1, QStringLiteral("外税"), 12345);
    post(2, QStringLiteral("内税"), 10500);
    post(3, QStringLiteral("外税"), 99999, true);  // exempt: not counted
    // Added tax is 12345 × 5 % = 617.25, cut to 617; included tax is 10500 - 10500 / 1.05 = 500.
    // One row holds both as 混在.
    EXPECT_EQ(taxRows(A), QStringList({QStringLiteral("2007/07/20 23:59:50 15 混在 617 500")}));
    post(1, QStringLiteral("内税"), 0);
    // Without slip 1's added tax the row turns to kind 16. Slip 3 is still 外税, but being exempt it
    // does not keep the row mixed.
    EXPECT_EQ(taxRows(A), QStringList({QStringLiteral("2007/07/20 23:59:50 16 内税 - 500")}));
    EXPECT_EQ(column(data, QStringLiteral("SELECT 商品名 FROM 顧客元帳 WHERE 伝票区分 = 16")), QStringList({QStringLiteral("しない")}));
    post(2, QStringLiteral("伝票"), 10500);  // taxed per slip from now on: nothing per invoice
    // Slip 1 is still 内税, but its amount of 0 does not keep a row.
    EXPECT_EQ(taxRows(A), QStringList());
}

TEST_F(Ledger, AClosingDayChangeNeverTaxesADayTwice)
{
    // Closed on the 20th, then the customer moves to month end: the month's
    // row takes the 15th's line from the row of the 20th, which goes.
    closes(A, 20);
    lines({{QStringLiteral("品"), 10000}});
    売上伝票 s = slip(1, d(2007, 7, 15), A, QStringLiteral("請求書"));
    s.締日 = QStringLiteral("20");
    ASSERT_EQ(save(s), SaveOutcome::Saved);
    closes(A, db::Value());
    lines({{QStringLiteral("品"), 2000}});
    s = slip(2, d(2007, 7, 25), A, QStringLiteral("請求書"));
    ASSERT_EQ(save(s), SaveOutcome::Saved);
    // (10000 + 2000) × 5 % = 600. Had the row of the 20th stayed, its 500 would tax the 15th a
    // second time.
    EXPECT_EQ(taxRows(A), QStringList({QStringLiteral("2007/07/31 23:59:50 15 外税 600 -")}));
}

TEST_F(Ledger, APeriodRowThatGoesMovesEveryBalanceAfterIt)
{
    // The slip's lines are the period's only ones taxed per invoice; taxed
    // per slip from then on, the period's row goes, and the balances after
    // it drop by its tax, past a sale between the slip and the closing day.
    closes(A, 20);
    lines({{QStringLiteral("品"), 10000}});
    売上伝票 s = slip(1, d(2007, 7, 10), A, QStringLiteral("請求書"));
    s.締日 = QStringLiteral("20");
    ASSERT_EQ(save(s), SaveOutcome::Saved);
    sell(2, d(2007, 7, 15), A, {{QStringLiteral("品2"), 2000}});
    sell(3, d(2007, 8, 1), A, {{QStringLiteral("品3"), 1000}});
    // The 500 between 12100 and 12600 is the period's tax row on July 20, after the sale of the
    // 15th and before that of August 1.
    EXPECT_EQ(balances(A), QList<qint64>({10000, 12000, 12100, 12600, 13600, 13650}));

    lines({{QStringLiteral("品"), 10000}});
    // 税計 is left unset, so the slip brings no tax row of its own and the balances fall by exactly
    // the period's 500.
    s = slip(1, d(2007, 7, 10), A);
    s.読込番号 = 1;
    ASSERT_EQ(save(s), SaveOutcome::Saved);
    EXPECT_EQ(taxRows(A), QStringList());
    // The rows up to 12100 keep their balances; the August rows drop from 13600 and 13650 to 13100
    // and 13150.
    EXPECT_EQ(balances(A), QList<qint64>({10000, 12000, 12100, 13100, 13150}));
    EXPECT_EQ(cached(A), 13150);
}

TEST_F(Ledger, RowsOfAFormerClosingDayAreFoundWhateverOtherCustomersHold)
{
    // A file with few invoice tax rows finds them among all; one with many,
    // among the customer's own rows: both the same.
    for (const int others : {0, 300}) {
        SCOPED_TRACE(others);
        run(data, QStringLiteral("DELETE FROM 顧客元帳"));
        // One tax row a day for B from January 1, so some carry the very same time as A's rows of
        // July 20 and July 31 and differ only by customer.
        for (int i = 0; i < others; ++i)
            run(data, QStringLiteral("INSERT INTO 顧客元帳 (日付, 顧客名, 請求先名, 行番号, 伝票区分, 商品名, 税区分, 金額, 税処理) "
                                     "VALUES (?, ?, ?, 1, 15, '消費税', '外税', 10, '請求書')"),
                {db::storageDateTime(QDateTime(d(2007, 1, 1).addDays(i), QTime(23, 59, 50))), B, B});
        // Has to be set on each pass, since the one before left the customer closing at month end.
        closes(A, 20);
        lines({{QStringLiteral("品"), 10000}});
        売上伝票 s = slip(1, d(2007, 7, 15), A, QStringLiteral("請求書"));
        s.締日 = QStringLiteral("20");
        answerReplace = true;
        ASSERT_EQ(save(s), SaveOutcome::Saved);
        closes(A, db::Value());
        lines({{QStringLiteral("品"), 2000}});
        s = slip(2, d(2007, 7, 25), A, QStringLiteral("請求書"));
        ASSERT_EQ(save(s), SaveOutcome::Saved);
        EXPECT_EQ(taxRows(A), QStringList({QStringLiteral("2007/07/31 23:59:50 15 外税 600 -")}));
        // The tax of 600 now comes after both slips; no 500 remains between them.
        EXPECT_EQ(balances(A), QList<qint64>({10000, 12000, 12600}));
    }
}
