// The payment list's layout over w入金一覧: its header on every page, the
// date styles of the header and the rows, empty and zero amounts; the first
// page is compared with an expected dump kept beside this test.

#include "../paymentfixture.h"
#include "payments/paymentlist.h"
#include "payments/reports/rptnyukinlist.h"
#include "platform/report/textdump.h"
#include "tests/support/expectedfile.h"

using namespace payments;
using payments_testing::PaymentFixture;

namespace {

// Runs the real layout over the fixture's work database. Tests fill that database through
// Read入金一覧, then call print() and look items up by name with text().
struct PaymentListReport : PaymentFixture
{
    // The period and the total are ready-made texts that the layout prints as handed in; the total
    // is not summed from the rows. Tests change these fields before print(), which reads them
    // afresh on each call.
    入金一覧Header header{QStringLiteral("西暦"), QStringLiteral("山田商店"), QStringLiteral("2007/03/01"),
                          QStringLiteral("2007/03/31"), QStringLiteral("61,830"), QDate(2007, 4, 2)};

    report::PageList print()
    {
        rpt入金一覧 layout(work, header);
        const report::PageList pages = layout.run();
        EXPECT_TRUE(layout.errorString().isEmpty()) << qPrintable(layout.errorString());
        return pages;
    }
    // An item that was not printed is recorded as a failure and returned as an empty text. The
    // comparison alone could not tell a missing item from a blank one.
    QString text(const report::PageList &pages, int page, const char *name)
    {
        const report::Page p = pages.page(page);  // page() gives a copy: keep it while its items are read
        const report::PageItem *i = p.find(QString::fromUtf8(name));
        EXPECT_TRUE(i) << name << " on page " << page;
        return i ? i->text : QString();
    }
};

} // namespace

TEST_F(PaymentListReport, SixtyRowsPrintOnSeveralPagesEachUnderTheWholeHeader)
{
    customer(QStringLiteral("山田商店"));
    QList<Row> rows;
    for (int i = 0; i < 60; ++i)
        rows << Row{QStringLiteral("山田商店"), 1000 + i};
    pay(QDate(2007, 3, 5), rows);
    // Stops here on an error, because the page checks below mean nothing without the rows in the
    // work database.
    ASSERT_FALSE(Read入金一覧(data, work, settings, {QStringLiteral("山田商店"), QDate(2007, 3, 1), QDate(2007, 3, 31),
                                                     QStringLiteral("日付順")}).error);
    const report::PageList pages = print();
    ASSERT_GT(pages.count(), 1);
    for (int p = 0; p < pages.count(); ++p) {
        SCOPED_TRACE(p);
        EXPECT_EQ(text(pages, p, "txtPage"), QString::number(p + 1));
        EXPECT_EQ(text(pages, p, "txtPages"), QString::number(pages.count()));
        EXPECT_EQ(text(pages, p, "txt顧客名"), QStringLiteral("山田商店"));
        EXPECT_EQ(text(pages, p, "txt開始日付"), QStringLiteral("2007/03/01"));
        EXPECT_EQ(text(pages, p, "txt合計"), QStringLiteral("¥61,830"));
    }
    // Items are found page by page, so the count is added up over the pages. It comes to 60 only
    // if no row is lost or doubled where a page breaks.
    int printed = 0;
    for (int p = 0; p < pages.count(); ++p)
        printed += int(pages.page(p).itemsNamed(QStringLiteral("txt入金額")).size());
    EXPECT_EQ(printed, 60);
    // Every row prints its date, whether or not the screen showed it.
    EXPECT_EQ(pages.page(0).itemsNamed(QStringLiteral("txt日付")).at(1).text, QStringLiteral("07/03/05"));
    testing_support::expectMatchesFile(report::textDump(pages),
                                       QStringLiteral("tests/payments/reports/expected/rpt入金一覧.txt"));
}

TEST_F(PaymentListReport, TheEraSettingPrintsEraDatesAndAnEmptyAmountPrintsBlank)
{
    customer(QStringLiteral("山田商店"));
    pay(QDate(2007, 3, 5), {{QStringLiteral("山田商店"), 0}});
    struct Case
    {
        const char *setting;
        bool zerosShown;
        const char *period, *row, *amount;
    };
    // The header prints a four-digit year and the rows a two-digit one, while the era style gives
    // both H19 (2007 - 1988).
    for (const Case &c : {Case{"西暦", false, "2007/03/01", "07/03/05", "0"}, Case{"和暦", true, "H19/03/01", "H19/03/05", ""}}) {
        SCOPED_TRACE(c.setting);
        settings.g単価数量ゼロ表示 = c.zerosShown;
        header.年号 = QString::fromUtf8(c.setting);
        // The rows are read again in each pass, since the zero setting is applied while reading.
        // The date style comes from the header at printing.
        Read入金一覧(data, work, settings, {QString(), QDate(2007, 3, 1), QDate(2007, 3, 31), QStringLiteral("日付順")});
        const report::PageList pages = print();
        ASSERT_EQ(pages.count(), 1);
        EXPECT_EQ(text(pages, 0, "txt開始日付"), QString::fromUtf8(c.period));
        EXPECT_EQ(text(pages, 0, "txt日付"), QString::fromUtf8(c.row));
        // A blank amount prints nothing at all.
        const report::Page first = pages.page(0);
        // Searched directly, because text() would report the missing item as a failure.
        const report::PageItem *amount = first.find(QStringLiteral("txt入金額"));
        EXPECT_EQ(amount ? amount->text : QString(), QString::fromUtf8(c.amount));
    }
    // The work rows of the last pass are still there, so only the header differs: an empty start
    // date leaves its item out altogether.
    header.開始日付.clear();
    EXPECT_FALSE(print().page(0).find(QStringLiteral("txt開始日付")));
}
