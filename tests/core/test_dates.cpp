/*
 * Covers the closing-period calculation and the date helpers around it. Get請求期間 takes a date in
 * several forms plus a closing day, writes the period's ends as yyyy/MM/dd text and may change the
 * closing day it was passed. 請求期間 and Step請求期間 apply the same rule to QDate values and leave the
 * caller's closing day alone. A table pins single cases, a day-by-day walk checks that periods
 * neither overlap nor leave gaps, and the remaining tests cover month arithmetic, month lengths
 * and unreadable input.
 */
#include "core/dates.h"

#include <gtest/gtest.h>

using namespace core;

namespace {

// One call of Get請求期間 with its expected results. closingDayAfter is what the call leaves in the
// closing day: a day too long for the month of the given date is lowered to that month's length,
// except that 31 stays as it is. So 30 becomes 28 for 2007/02/15, but stays 30 for 2007/01/31,
// although that period also ends on 02/28.
struct PeriodCase
{
    const char *date;
    int closingDay;
    const char *from;
    const char *to;
    int closingDayAfter;
};

// Every date belongs to exactly one period: the first closing date on or
// after it closes it, and it starts the day after the previous one.
const PeriodCase kPeriods[] = {
    {"2007/01/25", 20, "2007/01/21", "2007/02/20", 20},
    {"2007/01/20", 20, "2006/12/21", "2007/01/20", 20},
    {"2007/01/21", 20, "2007/01/21", "2007/02/20", 20},
    {"2007/12/25", 20, "2007/12/21", "2008/01/20", 20},
    {"2008/01/10", 20, "2007/12/21", "2008/01/20", 20},
    {"2008/02/10", 0, "2008/02/01", "2008/02/29", 0},
    {"2008/02/10", 31, "2008/02/01", "2008/02/29", 31},
    {"2007/02/15", 30, "2007/01/31", "2007/02/28", 28},
    {"2007/02/15", 29, "2007/01/30", "2007/02/28", 28},
    {"2007/01/31", 30, "2007/01/31", "2007/02/28", 30},
    {"2007/02/28", 30, "2007/01/31", "2007/02/28", 28},
    {"2007/03/01", 30, "2007/03/01", "2007/03/30", 30},
    {"2008/02/10", 29, "2008/01/30", "2008/02/29", 29},
    {"2007/03/15", 29, "2007/03/01", "2007/03/29", 29},
    {"2007/03/31", 30, "2007/03/31", "2007/04/30", 30},
    {"2007/04/10", 30, "2007/03/31", "2007/04/30", 30},
    {"2007/03/15", 99, "2007/03/01", "2007/03/31", 31},
    {"2007/02/15", 99, "2007/02/01", "2007/02/28", 28},
    {"2007/12/31", 28, "2007/12/29", "2008/01/28", 28},
    {"2008/03/01", 28, "2008/02/29", "2008/03/28", 28},
    {"2007/04/30", 30, "2007/03/31", "2007/04/30", 30},
    {"2007/05/01", 30, "2007/05/01", "2007/05/30", 30},
    {"2007/05/31", 30, "2007/05/31", "2007/06/30", 30},
    {"2007/06/15", 1, "2007/06/02", "2007/07/01", 1},
    {"2007/06/01", 1, "2007/05/02", "2007/06/01", 1},
};

} // namespace

TEST(ClosingPeriod, TheCasesOfOneRule)
{
    for (const PeriodCase &c : kPeriods) {
        QString from, to;
        // A copy, because the call may lower it and the failure messages need the original day.
        int closing = c.closingDay;
        Get請求期間(QString::fromLatin1(c.date), closing, from, to);
        EXPECT_EQ(from, QString::fromLatin1(c.from)) << c.date << " / " << c.closingDay;
        EXPECT_EQ(to, QString::fromLatin1(c.to)) << c.date << " / " << c.closingDay;
        EXPECT_EQ(closing, c.closingDayAfter) << c.date << " / " << c.closingDay;
    }
}

TEST(ClosingPeriod, EveryDayBelongsToExactlyOnePeriod)
{
    // Walking two years day by day, each period starts the day after the
    // previous one ended, for every closing day.
    for (int closingDay : {0, 1, 15, 27, 28, 29, 30, 31, 45}) {
        QString prevTo;
        // The range takes in a February of 28 days and one of 29.
        for (QDate d(2007, 1, 1); d <= QDate(2008, 12, 31); d = d.addDays(1)) {
            QString from, to;
            // Fresh for each day. Were it kept, a 30 lowered to 28 in February would shift the
            // periods of the following months.
            int c = closingDay;
            Get請求期間(d, c, from, to);
            const QDate f = QDate::fromString(from, u"yyyy/MM/dd");
            const QDate t = QDate::fromString(to, u"yyyy/MM/dd");
            ASSERT_TRUE(f <= d && d <= t) << closingDay << " " << qPrintable(d.toString());
            // Days inside one period share its end, so the link is checked only when the end
            // changes; the first day has no predecessor. With closing day 30, the period ending
            // 2007/02/28 must be followed by one starting 2007/03/01.
            if (!prevTo.isEmpty() && prevTo != to) {
                ASSERT_EQ(QDate::fromString(prevTo, u"yyyy/MM/dd").addDays(1), f) << closingDay << " " << qPrintable(d.toString());
            }
            prevTo = to;
        }
    }
}

TEST(ClosingPeriod, StepsByTheDayBeforeAndAfterTheirEnds)
{
    QString from, to;
    // Passed to three calls in turn, which works because 25 exists in every month and is therefore
    // never lowered.
    int c = 25;
    Get請求期間(QStringLiteral("2007/12/31"), c, from, to);  // 12/26 – 01/25
    QString pFrom, pTo;
    // The day before 12/26 is 12/25, itself a closing date, so it belongs to the period that it
    // ends.
    Get請求期間(db::Value(QDate::fromString(from, u"yyyy/MM/dd").addDays(-1)), c, pFrom, pTo);
    EXPECT_EQ(pFrom, "2007/11/26");
    EXPECT_EQ(pTo, "2007/12/25");
    QString nFrom, nTo;
    Get請求期間(db::Value(QDate::fromString(to, u"yyyy/MM/dd").addDays(1)), c, nFrom, nTo);
    EXPECT_EQ(nFrom, "2008/01/26");
    EXPECT_EQ(nTo, "2008/02/25");
}

TEST(ClosingPeriod, AnEmptyOrUnreadableDateLeavesTheOutputs)
{
    for (const db::Value &date : {db::Value(), db::Value(QString()), db::Value(QStringLiteral("  ")),
                                  db::Value(QStringLiteral("2007/02/30"))}) {
        // Preset texts show that the outputs are left alone; empty ones could not be told from
        // outputs that were cleared.
        QString from = QStringLiteral("before"), to = QStringLiteral("before");
        int c = 20;
        Get請求期間(date, c, from, to);
        EXPECT_EQ(from, "before");
        EXPECT_EQ(to, "before");
        EXPECT_EQ(c, 20);
    }
}

TEST(ClosingPeriod, AcceptsTheDateFieldForms)
{
    QString from, to;
    int c = 20;
    // Year 19 of the Heisei era is 2007, so this is the same date as the table's first case.
    Get請求期間(QStringLiteral("H19.01.25"), c, from, to);
    EXPECT_EQ(from, "2007/01/21");
    EXPECT_EQ(to, "2007/02/20");
    // The time of day is ignored, and c is still 20 from the call before.
    Get請求期間(QStringLiteral("2007-03-05 13:00:00"), c, from, to);
    EXPECT_EQ(from, "2007/02/21");
    EXPECT_EQ(to, "2007/03/20");
}

TEST(Dates, AddDateByMonthsAndDays)
{
    // A day that the target month lacks becomes its last day: 01/31 plus one month is 02/28, and
    // 05/31 plus 13 months is 06/30 of the next year.
    EXPECT_EQ(AddDate(QStringLiteral("2007/01/31"), QStringLiteral("m"), 1).toDate(), QDate(2007, 2, 28));
    EXPECT_EQ(AddDate(QStringLiteral("2008/03/31"), QStringLiteral("m"), -1).toDate(), QDate(2008, 2, 29));
    EXPECT_EQ(AddDate(QDate(2007, 12, 31), QStringLiteral("d"), 1).toDate(), QDate(2008, 1, 1));
    EXPECT_EQ(AddDate(QDate(2008, 3, 1), QStringLiteral("d"), -1).toDate(), QDate(2008, 2, 29));
    EXPECT_EQ(AddDate(QStringLiteral("2007/05/31"), QStringLiteral("m"), 13).toDate(), QDate(2008, 6, 30));
    // Text goes in and a date value comes out, but an empty or Null value, or an unknown unit such
    // as x, comes back as it was given.
    EXPECT_EQ(AddDate(QStringLiteral("2007/01/31"), QStringLiteral("m"), 1).kind(), db::Value::Kind::Date);

    const db::Value empty{QString()};
    EXPECT_EQ(AddDate(empty, QStringLiteral("m"), 1), empty);
    EXPECT_TRUE(AddDate(db::Value(), QStringLiteral("d"), 1).isNull());
    EXPECT_EQ(AddDate(QStringLiteral("2007/01/31"), QStringLiteral("x"), 1), db::Value(QStringLiteral("2007/01/31")));
}

TEST(Dates, DaysOfAMonth)
{
    // An empty text has 0 days. Where the text is no real date only its year and month count:
    // 08/02/30 is read as February 2008 and gives 29, and a month of 13 gives 30.
    const std::pair<const char *, int> cases[] = {
        {"2000/02/10", 29}, {"1900/02/10", 28}, {"2007/02/10", 28}, {"2008/02/10", 29},
        {"2007/04/30", 30}, {"2007/12/01", 31}, {"", 0},
        // Not a readable date: the fields by position, a two-digit year widened.
        {"07/02/30", 28}, {"08/02/30", 29}, {"99/02/30", 28}, {"07/13/01", 30},
        {"07/04/31", 30},
        // Ten characters that are no date: the year and month by the long form's positions.
        {"2007/02/30", 28}, {"2008/02/31", 29}, {"2007/13/01", 30},
    };
    for (const auto &[text, days] : cases)
        EXPECT_EQ(Get月日数(QString::fromLatin1(text)), days) << text;
}

TEST(Dates, FirstAndLastDayOfTheMonth)
{
    EXPECT_EQ(Get月初日(QDate(2008, 2, 10)), "2008/02/01");
    EXPECT_EQ(Get月末日(QDate(2008, 2, 10)), "2008/02/29");
    EXPECT_EQ(Get月末日(QDate(2007, 12, 31)), "2007/12/31");
    // Without an argument the month is not known here, so only the first eight characters, year
    // and month with their slashes, are compared.
    EXPECT_EQ(Get月末日().left(8), Get月初日().left(8));
}

TEST(Dates, ThePeriodAndTheMonthStepAsDates)
{
    EXPECT_EQ(月初日(QDate(2008, 2, 10)), QDate(2008, 2, 1));
    EXPECT_EQ(月末日(QDate(2008, 2, 10)), QDate(2008, 2, 29));
    // The closing day is the caller's own: a short month does not lower it.
    const int closing = 30;
    // The previous closing date is 01/30, so the period starts on 01/31. The steps below need the
    // unlowered 30 as well: with 28 the next period would end on 03/28 instead of 03/30.
    EXPECT_EQ(請求期間(QDate(2007, 2, 15), closing), std::pair(QDate(2007, 1, 31), QDate(2007, 2, 28)));
    EXPECT_EQ(請求期間(QDate(), closing), std::pair(QDate(), QDate()));
    // Steps from the day before the start or after the end: no day left out.
    EXPECT_EQ(Step請求期間(QDate(2007, 1, 31), QDate(2007, 2, 28), closing, 1),
              std::pair(QDate(2007, 3, 1), QDate(2007, 3, 30)));
    EXPECT_EQ(Step請求期間(QDate(2007, 1, 31), QDate(2007, 2, 28), closing, -1),
              std::pair(QDate(2006, 12, 31), QDate(2007, 1, 30)));
}
