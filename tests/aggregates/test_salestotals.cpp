// The monthly and daily totals over slip headers: which slips fall in which
// month or day, empty against 0, the running total and the shares.

#include "aggregatefixture.h"
#include "aggregates/salestotals.h"
#include "tests/support/printers.h"

using namespace aggregates;
using aggregates_testing::AggregateFixture;

namespace {

// Runs the monthly or daily read against the fixture's databases and checks the work table it
// fills. Each row is compared as one text joined by slashes: date label, amount, running total,
// share, with "-" for an empty value.
struct SalesTotals : AggregateFixture
{
    core::Progress progress;
    // Percentages reported through the callback that months() passes, in order. It is not cleared
    // between calls, so a test that counts them must run months() once.
    QList<int> shown;

    集計結果 months(QDate start, const QString &style = QStringLiteral("西暦"))
    {
        const 集計結果 r = Read月別集計(data, work, style, start, progress, [this](int p) { shown << p; });
        // EXPECT rather than ASSERT, because ASSERT needs a function returning void and this one
        // returns the result.
        EXPECT_FALSE(r.error) << qPrintable(r.error.text());
        return r;
    }
    集計結果 days(QDate start, const QString &style = QStringLiteral("西暦"))
    {
        const 集計結果 r = Read日別集計(data, work, style, start, progress);
        EXPECT_FALSE(r.error) << qPrintable(r.error.text());
        return r;
    }
    QStringList labels(const QString &table)
    {
        QStringList out;
        // The label has slashes of its own, so the three value fields are cut from the right:
        // "2024/01/1500/1500/50.00" gives "2024/01", and a daily row keeps its day. The parameter
        // hides the fixture's table(), hence this->.
        for (const QString &row : this->table(table))
            out << row.section(u'/', 0, -4);
        return out;
    }
};

} // namespace

TEST_F(SalesTotals, EachMonthSumsItsSlipsWithTheRunningTotalAndItsShare)
{
    sale(QDate(2024, 1, 1), 1000);
    sale(QDate(2024, 1, 31), 500, QStringLiteral("青木工業"));  // the last day counts in its month
    // February has no slip; March's cancel out.
    sale(QDate(2024, 3, 10), 700);
    // With the 700 above, March nets to 0 but still has slips, which must look different from
    // February with none.
    sale(QDate(2024, 3, 11), -700);
    sale(QDate(2024, 4, 1), -500);                              // a return
    sale(QDate(2024, 12, 31), 2000);
    sale(QDate(2025, 1, 1), 99999);                             // after the twelve months
    // The start is the 17th, yet the slip of 1 January counts: the months are whole ones. The
    // total is 1500 + 0 - 500 + 2000 = 3000.
    const 集計結果 r = months(QDate(2024, 1, 17));
    EXPECT_EQ(r.合計, base::Currency::fromYen(3000));
    EXPECT_EQ(r.行数, 12);
    const QStringList rows = table(QStringLiteral("w月別集計"));
    ASSERT_EQ(rows.size(), 12);
    EXPECT_EQ(rows[0], QStringLiteral("2024/01/1500/1500/50.00"));
    EXPECT_EQ(rows[1], QStringLiteral("2024/02/-/-/-"));
    EXPECT_EQ(rows[2], QStringLiteral("2024/03/0/1500/-"));     // 0 shows, its share stays empty
    // The running total falls with a negative month, 1500 - 500 = 1000, and the share keeps its
    // sign: -500 of 3000 is -16.67.
    EXPECT_EQ(rows[3], QStringLiteral("2024/04/-500/1000/-16.67"));
    EXPECT_EQ(rows[4], QStringLiteral("2024/05/-/-/-"));
    EXPECT_EQ(rows[11], QStringLiteral("2024/12/2000/3000/66.67"));
    // The shares add up to 100 and the progress ends at 100.
    double sum = 0;
    for (const QString &row : rows)
        sum += row.section(u'/', -1).toDouble();
    // An empty share reads as 0 here, so the sum is 50.00 - 16.67 + 66.67. The tolerance allows
    // for shares rounded to two decimals.
    EXPECT_NEAR(sum, 100, 0.02);
    EXPECT_EQ(shown.size(), 12);
    EXPECT_EQ(shown.last(), 100);
}

TEST_F(SalesTotals, TwelveDistinctMonthsFollowAnyStartDayAndTheEraSetting)
{
    months(QDate(2024, 1, 31));
    EXPECT_EQ(labels(QStringLiteral("w月別集計")),
              QStringList({"2024/01", "2024/02", "2024/03", "2024/04", "2024/05", "2024/06", "2024/07", "2024/08",
                           "2024/09", "2024/10", "2024/11", "2024/12"}));
    // February has no 30th, and the era changes within the run, so the label after H31/04 is
    // R01/05.
    months(QDate(2018, 11, 30), QStringLiteral("和暦"));
    EXPECT_EQ(labels(QStringLiteral("w月別集計")),
              QStringList({"H30/11", "H30/12", "H31/01", "H31/02", "H31/03", "H31/04", "R01/05", "R01/06", "R01/07",
                           "R01/08", "R01/09", "R01/10"}));
    // An empty setting is no Western one.
    months(QDate(2024, 1, 1), QString());
    EXPECT_EQ(labels(QStringLiteral("w月別集計")).first(), QStringLiteral("R06/01"));
}

TEST_F(SalesTotals, ATotalOfZeroLeavesEveryShareEmpty)
{
    sale(QDate(2024, 5, 2), 300);
    sale(QDate(2024, 6, 2), -300);
    // The months hold 300 and -300, but a share would divide by their total of 0, so both stay
    // empty while the running total is still shown.
    EXPECT_TRUE(months(QDate(2024, 5, 1)).合計.isZero());
    EXPECT_EQ(table(QStringLiteral("w月別集計")).mid(0, 2), QStringList({"2024/05/300/300/-", "2024/06/-300/0/-"}));
}

TEST_F(SalesTotals, TheDefaultStartEndsTheTwelveMonthsWithTodaysMonth)
{
    EXPECT_EQ(既定開始月(QDate(2024, 5, 17)), QDate(2023, 6, 17));
    // A year back from 29 February is clamped to 28 February 2023, and a month on gives 28 March.
    // Eleven months back in one step would give the 29th.
    EXPECT_EQ(既定開始月(QDate(2024, 2, 29)), QDate(2023, 3, 28));
}

TEST_F(SalesTotals, ADailyRunIsAMonthFromItsStart)
{
    struct Case
    {
        QDate start;
        int days;
        QDate last;
    };
    // The run ends the day before the same day of the next month. From 31 January that day is
    // clamped to 29 February, so the last row is the 28th and there are 29 rows.
    for (const Case &c : {Case{QDate(2024, 2, 1), 29, QDate(2024, 2, 29)}, Case{QDate(2023, 2, 1), 28, QDate(2023, 2, 28)},
                          Case{QDate(2024, 5, 15), 31, QDate(2024, 6, 14)}, Case{QDate(2024, 1, 31), 29, QDate(2024, 2, 28)},
                          Case{QDate(2024, 5, 2), 31, QDate(2024, 6, 1)}}) {
        SCOPED_TRACE(c.start.toString(Qt::ISODate).toStdString());
        EXPECT_EQ(日別集計日数(c.start), c.days);
        EXPECT_EQ(days(c.start).行数, c.days);
        const QStringList labels = this->labels(QStringLiteral("w日別集計"));
        EXPECT_EQ(labels.first(), c.start.toString(u"yyyy/MM/dd"));
        EXPECT_EQ(labels.last(), c.last.toString(u"yyyy/MM/dd"));
    }
}

TEST_F(SalesTotals, EachDaySumsEverySlipOfThatDay)
{
    sale(QDate(2024, 5, 1), 1200);
    sale(QDate(2024, 5, 1), 800, QStringLiteral("青木工業"));
    sale(QDate(2024, 5, 3), 250);
    sale(QDate(2024, 5, 3), -250);
    sale(QDate(2024, 5, 31), 3000);
    sale(QDate(2024, 6, 1), 77777);  // the next run
    const 集計結果 r = days(QDate(2024, 5, 1), QStringLiteral("和暦"));
    EXPECT_EQ(r.合計, base::Currency::fromYen(5000));
    const QStringList rows = table(QStringLiteral("w日別集計"));
    ASSERT_EQ(rows.size(), 31);
    EXPECT_EQ(rows[0], QStringLiteral("R06/05/01/2000/2000/40.00"));
    EXPECT_EQ(rows[1], QStringLiteral("R06/05/02/-/-/-"));
    EXPECT_EQ(rows[2], QStringLiteral("R06/05/03/0/2000/-"));
    EXPECT_EQ(rows[30], QStringLiteral("R06/05/31/3000/5000/60.00"));
    // A read replaces the last one.
    days(QDate(2024, 6, 1));
    // June's 30 rows alone; had May's 31 stayed, there would be 61.
    EXPECT_EQ(table(QStringLiteral("w日別集計")).size(), 30);
}
