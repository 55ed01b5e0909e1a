#include "core/dates.h"
#include "sales/closingdate.h"

#include <QDate>
#include <gtest/gtest.h>

using sales::Get次回締日;

namespace {

QString text(QDate d) { return d.toString(QStringLiteral("yyyy/MM/dd")); }

// A month's closing date for closing day c, as the invoices close it.
QDate closing(int year, int month, int c)
{
    const QDate first(year, month, 1);
    return QDate(year, month, c >= 1 && c < first.daysInMonth() ? c : first.daysInMonth());
}

} // namespace

TEST(NextClosingDate, ExamplesOfEachKindOfClosingDay)
{
    const struct
    {
        const char *date;
        int day;
        const char *closing;
    } cases[] = {
        {"2007/07/20", 20, "2007/07/20"},  // the closing day itself closes its own period
        {"2007/07/21", 20, "2007/08/20"},
        {"2007/12/25", 20, "2008/01/20"},  // into the next year
        {"2007/12/26", 25, "2008/01/25"},
        {"2007/02/10", 29, "2007/02/28"},
        {"2008/02/10", 29, "2008/02/29"},
        {"2007/03/30", 30, "2007/03/30"},  // a 31-day month closes on the 30th
        {"2007/03/31", 30, "2007/04/30"},
        {"2007/01/31", 30, "2007/02/28"},
        {"2007/02/15", 31, "2007/02/28"},
        {"2007/02/15", 0, "2007/02/28"},
        {"2007/02/15", 99, "2007/02/28"},
        {"2007/04/30", 31, "2007/04/30"},
        {"2008/04/01 09:30:00", 10, "2008/04/10"},  // the time of day plays no part
        {"", 20, ""},
        {"no date", 20, ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Get次回締日(QString::fromUtf8(c.date), c.day), QString::fromUtf8(c.closing)) << c.date << " / " << c.day;
    EXPECT_EQ(Get次回締日(db::Value(), 20), QString());
    EXPECT_EQ(Get次回締日(db::Value(QDate(2007, 7, 21)), 20), QStringLiteral("2007/08/20"));
}

// Every day of two years (2008 with its 29 February), for every closing day:
// the closing date is the first closing date on or after the day, and it is
// the end of the invoice period that holds the day, so that a period's tax
// line lies in the period whose sales it taxes and no day is in two periods.
TEST(NextClosingDate, IsTheEndOfTheInvoicePeriodOfEveryDay)
{
    QList<int> days;
    for (int c = 0; c <= 31; ++c)
        days << c;
    days << 99;
    for (int c : days) {
        QString previousTo;
        for (QDate d(2007, 1, 1); d <= QDate(2008, 12, 31); d = d.addDays(1)) {
            const QString got = Get次回締日(text(d), c);
            QDate expected = closing(d.year(), d.month(), c);
            if (expected < d) {
                const QDate next = QDate(d.year(), d.month(), 1).addMonths(1);
                expected = closing(next.year(), next.month(), c);
            }
            ASSERT_EQ(got, text(expected)) << qPrintable(text(d)) << " closing day " << c;

            int lowered = c;
            QString from, to;
            core::Get請求期間(db::Value(d), lowered, from, to);
            ASSERT_EQ(to, got) << qPrintable(text(d)) << " closing day " << c;
            ASSERT_LE(from, text(d));
            // A new period starts the day after the last one closed.
            if (!previousTo.isEmpty() && previousTo != to) {
                ASSERT_EQ(from, text(d)) << qPrintable(text(d)) << " closing day " << c;
            }
            previousTo = to;
        }
    }
}
