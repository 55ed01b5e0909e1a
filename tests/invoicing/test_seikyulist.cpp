// The invoice list's rules without its screen: the conditions and their
// completion, the month steps, the customers a closing day lists with their
// balance at the end of the period, ticks and the hand-over of a row.
#include "invoicing/seikyulist.h"

#include "tests/support/datafiles.h"
#include "tests/support/printers.h"

#include <gtest/gtest.h>

namespace {

using invoicing::請求条件;

QDate d(int y, int m, int day) { return QDate(y, m, day); }

// The ledger and the customers are in data, the finished list in work. Rows are written straight
// into the tables with balances chosen by hand, so no balance walk runs here and a test must give
// balances that fit the order of its rows.
struct InvoiceList : testing_support::DataFilesTest
{
    // A customer with its closing day (nullopt: none) and cached balance.
    void customer(const QString &name, const QString &reading, std::optional<int> closing, qint64 cached = 0)
    {
        // No closing day is stored as NULL, which is not the same as a stored 0. The address is
        // made from the name so that a test can tell whose address reached the list.
        run(data, QStringLiteral("INSERT INTO 顧客マスタ (名称, ふりがな, 締日, 残高, 住所1, 電話番号) VALUES (?, ?, ?, ?, ?, ?)"),
            {name, reading, closing ? db::Value(*closing) : db::Value(), yen(cached), name + QStringLiteral("の住所"),
             QStringLiteral("03-0000-0000")});
    }
    // A ledger row of a billing customer with the balance it leaves.
    void row(const QString &billing, const QDateTime &when, int kind, qint64 balance, int line = 0, int number = 1)
    {
        // The amount is always 0, so a figure in the list can only come from the balance column
        // and not from adding up amounts. Billing and customer name are the same, so these rows
        // never bill one customer for another.
        run(data, QStringLiteral("INSERT INTO 顧客元帳 (伝票番号, 日付, 行番号, 伝票区分, 請求先名, 顧客名, 金額, 残高) "
                                 "VALUES (?, ?, ?, ?, ?, ?, 0, ?)"),
            {number, db::storageDateTime(when), line, kind, billing, billing, yen(balance)});
    }
    // Takes the closing day as the clerk would type it, runs the calculation and returns the rows
    // as tick, name and amount. They are read in the order they were written, so an expected list
    // checks the sorting too.
    QStringList listed(const QString &closing, QDate end)
    {
        const invoicing::請求一覧結果 r = invoicing::Calc請求書(data, work, invoicing::Read締日(closing), end);
        EXPECT_FALSE(r.error) << qPrintable(r.error.text());
        return joinedRows(work, QStringLiteral("SELECT prn, 名称, 金額 FROM w請求一覧 ORDER BY rowid"));
    }
};

// The check takes both dates by reference and fills in what is missing, so each case states the
// dates before and after as well as the verdict.
TEST(InvoiceListConditions, TheCheckCompletesOrRefusesThePeriodAsTheClosingDaySays)
{
    const QDate today = d(2007, 7, 10);
    struct Case
    {
        const char *name;
        QString closing;
        std::optional<QDate> start, end;
        請求条件 result;
        std::optional<QDate> startAfter, endAfter;
    };
    // Today, 10 July, lies in the period 21 June to 20 July for closing day 20, so the period
    // before it is 21 May to 20 June. With a closing day, one missing date is refused and left
    // empty; without one, only the missing date is filled, from the current month. Fractions go
    // down, not towards zero: 31.5 becomes 31, but -0.5 becomes -1 and is out of range, where 0
    // would have passed as month end.
    const Case cases[] = {
        {"closing day 20, no dates: the period before today's", "20", {}, {}, 請求条件::OK, d(2007, 5, 21), d(2007, 6, 20)},
        {"closing day 31, no dates: last month", "31", {}, {}, 請求条件::OK, d(2007, 6, 1), d(2007, 6, 30)},
        {"closing day 0, no dates: last month", "0", {}, {}, 請求条件::OK, d(2007, 6, 1), d(2007, 6, 30)},
        {"closing day 31.5 is taken as 31", "31.5", {}, {}, 請求条件::OK, d(2007, 6, 1), d(2007, 6, 30)},
        {"no closing day: this month", "", {}, {}, 請求条件::OK, d(2007, 7, 1), d(2007, 7, 31)},
        {"no closing day, only the end empty", "", d(2007, 5, 3), {}, 請求条件::OK, d(2007, 5, 3), d(2007, 7, 31)},
        {"closing day 20, only the start empty", "20", {}, d(2007, 6, 20), 請求条件::開始日付なし, {}, d(2007, 6, 20)},
        {"closing day 20, only the end empty", "20", d(2007, 5, 21), {}, 請求条件::終了日付なし, d(2007, 5, 21), {}},
        {"closing day 32", "32", {}, {}, 請求条件::締日範囲外, {}, {}},
        {"closing day -1", "-1", {}, {}, 請求条件::締日範囲外, {}, {}},
        {"closing day -0.5 truncates to -1", "-0.5", {}, {}, 請求条件::締日範囲外, {}, {}},
        {"a closing day that is no number", "abc", {}, {}, 請求条件::締日範囲外, {}, {}},
        {"full-width digits are digits", u"２０"_qs, {}, {}, 請求条件::OK, d(2007, 5, 21), d(2007, 6, 20)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Copies, because the check writes into them and the cases are const.
        std::optional<QDate> start = c.start, end = c.end;
        EXPECT_EQ(invoicing::Chk請求条件(invoicing::Read締日(c.closing), start, end, today), c.result);
        // For a closing day out of range only the verdict counts; what becomes of the dates is
        // left open.
        if (c.result != 請求条件::締日範囲外) {
            EXPECT_EQ(start, c.startAfter);
            EXPECT_EQ(end, c.endAfter);
        }
    }
}

TEST(InvoiceListConditions, ThePeriodBilledLastIsTheWholePeriodBeforeTodaysEvenAtShortMonths)
{
    // Closing day 30 in March: the period before runs from the day after
    // January's closing date to February's last day, leaving no day out.
    std::optional<QDate> start, end;
    EXPECT_EQ(invoicing::Chk請求条件(invoicing::Read締日(QStringLiteral("30")), start, end, d(2007, 3, 10)), 請求条件::OK);
    // 10 March lies in the period from 1 to 30 March. Taking a month off that start would give 1
    // February and leave 31 January unbilled; the start has to follow January's own closing date,
    // the 30th.
    EXPECT_EQ(start, d(2007, 1, 31));
    EXPECT_EQ(end, d(2007, 2, 28));
}

TEST(InvoiceListConditions, AMonthStepMovesToTheNeighbouringPeriodOfTheClosingDay)
{
    struct Case
    {
        const char *name;
        QDate start, end;
        int closing, months;
        QDate startAfter, endAfter;
    };
    // Both dates are worked out anew from the closing day, not moved by a month. From 28 February
    // the next end is therefore 30 March again and not the 28th, and from 30 June a step back ends
    // on 31 May.
    const Case cases[] = {
        {"closing day 20, back", d(2007, 5, 21), d(2007, 6, 20), 20, -1, d(2007, 4, 21), d(2007, 5, 20)},
        {"closing day 20, forward", d(2007, 5, 21), d(2007, 6, 20), 20, 1, d(2007, 6, 21), d(2007, 7, 20)},
        {"no closing day, back a calendar month", d(2007, 6, 1), d(2007, 6, 30), 0, -1, d(2007, 5, 1), d(2007, 5, 31)},
        // A one-digit closing day steps by its period as well.
        {"closing day 5, back", d(2007, 5, 6), d(2007, 6, 5), 5, -1, d(2007, 4, 6), d(2007, 5, 5)},
        {"closing day 30 into February", d(2007, 1, 1), d(2007, 1, 30), 30, 1, d(2007, 1, 31), d(2007, 2, 28)},
        {"closing day 30 out of February", d(2007, 1, 31), d(2007, 2, 28), 30, 1, d(2007, 3, 1), d(2007, 3, 30)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const auto [start, end] = invoicing::Step請求期間(c.start, c.end, c.closing, c.months);
        EXPECT_EQ(start, c.startAfter);
        EXPECT_EQ(end, c.endAfter);
    }
}

TEST_F(InvoiceList, AClosingDaySelectsItsCustomersByTheCachedBalanceExceptDay31)
{
    customer(QStringLiteral("三十一日締"), QStringLiteral("あ"), 31, 0);
    customer(QStringLiteral("締日なし"), QStringLiteral("い"), std::nullopt, 0);
    customer(QStringLiteral("二十日締"), QStringLiteral("う"), 20, 500);
    customer(QStringLiteral("二十日締残高ゼロ"), QStringLiteral("え"), 20, 0);
    // Every customer gets the same ledger balance, so whoever is left out below is left out for
    // the closing day or the cached balance alone.
    for (const char *name : {"三十一日締", "締日なし", "二十日締", "二十日締残高ゼロ"})
        row(QString::fromUtf8(name), QDateTime(d(2007, 6, 10), QTime(10, 0)), 1, 1000);

    // The cached balance only decides who is selected, and for day 31 not even that: both
    // customers have 0 cached and are listed with the 1000 of the ledger.
    EXPECT_EQ(listed(QStringLiteral("31"), d(2007, 6, 30)),
              (QStringList{QStringLiteral("False/三十一日締/1000"), QStringLiteral("False/締日なし/1000")}));
    // For day 20 a cached 0 keeps a customer out although the ledger says 1000. The one listed
    // shows 1000, not its cached 500.
    EXPECT_EQ(listed(QStringLiteral("20"), d(2007, 6, 20)), QStringList{QStringLiteral("False/二十日締/1000")});
    // Without a closing day the cached balance alone selects: the day-20 customer with 500 is in,
    // the three with 0 are out.
    EXPECT_EQ(listed(QString(), d(2007, 6, 30)), QStringList{QStringLiteral("False/二十日締/1000")});
    // The number as typed: 31.5 is no customer's closing day.
    EXPECT_EQ(listed(QStringLiteral("31.5"), d(2007, 6, 30)), QStringList());
}

// 0, 31 and no closing day all mean month end: the month-end run lists
// them alike, whichever of 0 and 31 the clerk types.
TEST_F(InvoiceList, ZeroThirtyOneAndNoClosingDaySelectTheSameMonthEndCustomers)
{
    customer(QStringLiteral("三十一日締"), QStringLiteral("あ"), 31, 0);
    customer(QStringLiteral("零日締"), QStringLiteral("い"), 0, 0);
    customer(QStringLiteral("締日なし"), QStringLiteral("う"), std::nullopt, 0);
    // The cached 500 makes sure this customer is missing below because of its closing day and not
    // for a zero balance.
    customer(QStringLiteral("二十日締"), QStringLiteral("え"), 20, 500);
    for (const char *name : {"三十一日締", "零日締", "締日なし", "二十日締"})
        row(QString::fromUtf8(name), QDateTime(d(2007, 6, 10), QTime(10, 0)), 1, 1000);

    const QStringList monthEnd{QStringLiteral("False/三十一日締/1000"), QStringLiteral("False/零日締/1000"),
                               QStringLiteral("False/締日なし/1000")};
    // The full-width zero and the double zero show that the input is compared as a number and not
    // as text.
    for (const char *closing : {"31", "0", "０", "00"}) {
        SCOPED_TRACE(closing);
        EXPECT_EQ(listed(QString::fromUtf8(closing), d(2007, 6, 30)), monthEnd);
    }
}

TEST_F(InvoiceList, TheBalanceIsThatOfTheLastRowUpToTheEndOfTheLastDay)
{
    // The customers are entered out of reading order, so the expected list proves the sort by
    // ふりがな. Closing day 31 lets them in despite a cached balance of 0.
    customer(QStringLiteral("山田商店"), QStringLiteral("やまだ"), 31);
    customer(QStringLiteral("青木工業"), QStringLiteral("あおき"), 31);
    customer(QStringLiteral("佐藤"), QStringLiteral("さとう"), 31);
    customer(QStringLiteral("別請求"), QStringLiteral("べつ"), 31);
    // 山田: a payment at 23:59:59 of the last day counts, a later sale not.
    row(QStringLiteral("山田商店"), QDateTime(d(2007, 6, 5), QTime(9, 0)), 1, 3000);
    row(QStringLiteral("山田商店"), QDateTime(d(2007, 6, 30), QTime(23, 59, 59)), 21, 1200, 0, 9999999);
    row(QStringLiteral("山田商店"), QDateTime(d(2007, 7, 1), QTime(9, 0)), 1, 8000);
    // 青木: paid off on the last day, so nothing to bill.
    row(QStringLiteral("青木工業"), QDateTime(d(2007, 6, 5), QTime(9, 0)), 1, 500);
    row(QStringLiteral("青木工業"), QDateTime(d(2007, 6, 30), QTime(23, 59, 59)), 21, 0, 0, 9999999);
    // Of two rows at one moment, the later kind and line give the balance.
    row(QStringLiteral("佐藤"), QDateTime(d(2007, 6, 8), QTime(9, 0)), 1, 700, 0);
    row(QStringLiteral("佐藤"), QDateTime(d(2007, 6, 8), QTime(9, 0)), 1, 900, 1);
    row(QStringLiteral("佐藤"), QDateTime(d(2007, 6, 8), QTime(9, 0)), 5, 945, 2);
    // Two slips of one moment (a day converted without times of day): the
    // balance is that of the later slip, as the balances were walked.
    customer(QStringLiteral("鈴木"), QStringLiteral("すずき"), 31);
    for (int line = 1; line <= 3; ++line)
        row(QStringLiteral("鈴木"), QDateTime(d(2007, 6, 9), QTime(0, 0)), 1, 300 * line, line, 10);
    row(QStringLiteral("鈴木"), QDateTime(d(2007, 6, 9), QTime(0, 0)), 5, 945, 4, 10);
    row(QStringLiteral("鈴木"), QDateTime(d(2007, 6, 9), QTime(0, 0)), 1, 1445, 1, 11);
    // This row has the lower line number, 2 against 4 in slip 10. Ordering by kind and line
    // without the slip number would pick slip 10's 945 instead of 1470.
    row(QStringLiteral("鈴木"), QDateTime(d(2007, 6, 9), QTime(0, 0)), 5, 1470, 2, 11);
    // 別請求's lines are billed to 山田: 別請求 itself has nothing; a billing
    // name that is no customer is never listed.
    row(QStringLiteral("誰でもない"), QDateTime(d(2007, 6, 8), QTime(9, 0)), 1, 100);

    // 青木工業 is missing because its balance at the end is 0, 別請求 because it has no ledger row at
    // all.
    EXPECT_EQ(listed(QStringLiteral("31"), d(2007, 6, 30)),
              (QStringList{QStringLiteral("False/佐藤/945"), QStringLiteral("False/鈴木/1470"),
                           QStringLiteral("False/山田商店/1200")}));
    EXPECT_EQ(joinedRows(work, QStringLiteral("SELECT 住所1, 電話番号, code IS NOT NULL FROM w請求一覧 WHERE 名称 = '山田商店'")),
              QStringList{QStringLiteral("山田商店の住所/03-0000-0000/1")});
}

TEST_F(InvoiceList, EveryRunReplacesTheListWithUntickedRowsAndAnEmptySelectionEmptiesIt)
{
    // The cached 100 is needed here: with 0, closing day 20 would not select the customer.
    customer(QStringLiteral("山田商店"), QStringLiteral("やまだ"), 20, 100);
    row(QStringLiteral("山田商店"), QDateTime(d(2007, 6, 5), QTime(9, 0)), 1, 100);
    EXPECT_EQ(listed(QStringLiteral("20"), d(2007, 6, 20)).size(), 1);
    ASSERT_FALSE(invoicing::OnOff請求一覧(work, true));
    // Ticks do not survive a new run, even for a customer listed both times.
    EXPECT_EQ(listed(QStringLiteral("20"), d(2007, 6, 20)), QStringList{QStringLiteral("False/山田商店/100")});
    // Nobody closes on the 15th, and the row of the run before must not stay behind.
    EXPECT_EQ(listed(QStringLiteral("15"), d(2007, 6, 15)), QStringList());
}

TEST_F(InvoiceList, TickingAllOrNoneSetsEveryRow)
{
    for (int i = 0; i < 30; ++i) {
        const QString name = QStringLiteral("顧客%1").arg(i, 2, 10, QLatin1Char('0'));
        customer(name, name, 31);
        row(name, QDateTime(d(2007, 6, 5), QTime(9, 0)), 1, 100 + i);
    }
    // Called only to fill the list with 30 rows for the ticks.
    listed(QStringLiteral("31"), d(2007, 6, 30));
    ASSERT_FALSE(invoicing::OnOff請求一覧(work, true));
    EXPECT_EQ(count(work, QStringLiteral("SELECT COUNT(*) FROM w請求一覧 WHERE prn = 1")), 30);
    ASSERT_FALSE(invoicing::OnOff請求一覧(work, false));
    EXPECT_EQ(count(work, QStringLiteral("SELECT COUNT(*) FROM w請求一覧 WHERE prn = 0")), 30);
}

TEST_F(InvoiceList, ProgressRisesInStepsOfTenToOneHundred)
{
    for (int i = 0; i < 45; ++i) {
        const QString name = QStringLiteral("顧客%1").arg(i, 2, 10, QLatin1Char('0'));
        customer(name, name, 31);
    }
    QList<int> seen;
    invoicing::Calc請求書(data, work, invoicing::Read締日(QStringLiteral("31")), d(2007, 6, 30),
                          [&](int percent) { seen << percent; });
    // These customers have no ledger rows, yet there is one report for each: progress counts the
    // customers gone through, not those that end up in the list.
    ASSERT_EQ(seen.size(), 45);
    EXPECT_EQ(seen.first(), 0);
    // The last report comes with 44 of 45 done, which is 97 percent cut down to 90, so a caller
    // must not wait for 100 to know the run is over.
    EXPECT_EQ(seen.last(), 90);
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
}

TEST_F(InvoiceList, TheHandOverNamesTheRowsCustomerWithItsClosingDayAndThePeriodAsItStands)
{
    customer(QStringLiteral("山田商店"), QStringLiteral("やまだ"), 20);
    customer(QStringLiteral("青木工業"), QStringLiteral("あおき"), std::nullopt);
    core::HandOver h;
    // The same object serves all three calls, as a hand-over does between screens, so every value
    // left in it must be replaced or cleared. The old date has to go, and 25 has to give way to
    // the 20 read from the customer's row.
    h.gOpen日付 = d(2007, 1, 1);
    h.gOpen締日 = 25;
    invoicing::Set請求一覧引渡し(h, data, QStringLiteral("山田商店"), true, d(2007, 4, 21), d(2007, 5, 20));
    EXPECT_EQ(h.gOpen顧客名, QStringLiteral("山田商店"));
    EXPECT_EQ(h.gOpen開始日付, d(2007, 4, 21));
    EXPECT_EQ(h.gOpen終了日付, d(2007, 5, 20));
    EXPECT_FALSE(h.gOpen日付.isValid());
    EXPECT_EQ(h.gOpen締日, 20);

    // No closing day is handed over as 0 and an empty start as an invalid date; the 20 and the 21
    // April of the call before must not remain.
    invoicing::Set請求一覧引渡し(h, data, QStringLiteral("青木工業"), true, std::nullopt, d(2007, 5, 20));
    EXPECT_EQ(h.gOpen締日, 0);
    EXPECT_FALSE(h.gOpen開始日付.isValid());

    // Without a row the second name must be emptied along with the first, or the customer handed
    // over before would still be named.
    h.gOpen顧客名2 = QStringLiteral("前の顧客");
    invoicing::Set請求一覧引渡し(h, data, QString(), false, d(2007, 4, 21), d(2007, 5, 20));
    EXPECT_TRUE(h.gOpen顧客名.isEmpty());
    EXPECT_TRUE(h.gOpen顧客名2.isEmpty());
}

} // namespace
