// Run control from the detail event, page numbers and counts, the order of
// the events, totals on the last page, failing runs.

#include "reportfixtures.h"

#include "platform/report/layout.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace report;
using namespace report_test;

namespace {

// A ruled list: one bound name and a rule under every band; pages of
// exactly rowsPerPage bands (margins 1440, header 4000, footer 2000).
class RuledList : public Layout
{
public:
    // The default of 27 matches the per-page counts that the tests below spell out. Tests that
    // break pages by their own counting pass 100, so that their ten rows would fit on one page and
    // only the handlers can cause a break.
    explicit RuledList(int rowsPerPage = 27)
    {
        // 2880 is the top and bottom margin together, 1440 each. Anything that changes the margins
        // or the header and footer heights has to change this sum too.
        const double room = pageSetup().pageHeight() - 2880 - 4000 - 2000;
        pageHeader().setHeight(4000);
        pageFooter().setHeight(2000);
        // Dividing by half a band more than asked for leaves about half a band of spare room. The
        // asked number therefore fits even after rounding down, and one more does not. With 4, the
        // room is cut into 4.5 parts, so a fifth band breaks the page.
        detail().setHeight(int(room / (rowsPerPage + 0.5)));
        detail().add({"txt商品名", ControlKind::Field, 120, 20, 4000, 255, {}, 12, Alignment::Left, "", "名称"});
        detail().addLine("Line2", 90, 270, 9900, 270);
        pageHeader().add({"Field1", ControlKind::PageNumber, 6210, 450, 270, 270, {}, 11.5, Alignment::Right});
        pageHeader().add({"tcp", ControlKind::PageCount, 6660, 450, 270, 270, {}, 11.5});
        pageFooter().add({"Cp", ControlKind::PageNumber, 720, 180, 270, 270, {}, 11.5, Alignment::Right});
        pageFooter().add({"Tcp", ControlKind::PageCount, 1170, 180, 270, 270, {}, 11.5});
    }
};

TEST(RunControl, PastTheDataTheLastPageFillsWithEmptyRuledBandsAndNoPageFollows)
{
    // dataRows holds the number of real rows expected on each page. 10 rows leave 17 empty bands
    // on one page, 27 fill the page exactly and must not open a second, and 30 give 27 and then 3
    // with 24 empty bands.
    struct Case { int rows; QList<int> dataRows; };
    for (const Case &c : {Case{10, {10}}, Case{27, {27}}, Case{30, {27, 3}}}) {
        SCOPED_TRACE(c.rows);
        RuledList list;
        list.setDataSource(numberedRows(c.rows));
        // This keeps the detail's format handler being called after the last row, which is when
        // isDataExhausted() turns true for it.
        list.setFormatsPastData(true);
        bool sawExhausted = false;
        list.detail().onFormat([&] {
            if (!list.isDataExhausted())
                return;
            sawExhausted = true;
            for (Control *control : list.detail().controls()) {
                // Only the bound field is blanked. The line stays as it is, so the empty bands are
                // still ruled.
                if (control->name().startsWith("txt")) {
                    control->setValue(0);
                    control->setText(QString());
                }
            }
            // Each band past the data asks for another one. The end of the page stops the chain,
            // not the handler, which has no count of its own.
            list.printAgain();
        });
        const PageList pages = list.run();
        ASSERT_EQ(pages.count(), c.dataRows.size());
        // Holds for the 27-row case as well: the handler is called past the data even though the
        // page is already full, and that call must not open a page.
        EXPECT_TRUE(sawExhausted);
        for (int p = 0; p < pages.count(); ++p) {
            EXPECT_EQ(pages.page(p).itemsNamed("Line2").size(), 27);
            // A field with empty text leaves no item on the page, so counting the items gives the
            // data rows alone, while the line above is counted in all 27 bands.
            EXPECT_EQ(pages.page(p).itemsNamed("txt商品名").size(), c.dataRows[p]);
        }
        // No data row is ever blanked.
        EXPECT_EQ(placed(pages, "txt商品名").size(), c.rows);
        EXPECT_EQ(placed(pages, "txt商品名").last().item.text, QStringLiteral("行%1").arg(c.rows));
    }
}

TEST(RunControl, PrintAgainRepeatsTheBandWithoutAdvancing)
{
    Layout layout;
    layout.detail().setHeight(300);
    layout.detail().add({"txt", ControlKind::Field, 0, 0, 1000, 270, {}, 10, Alignment::Left, "", "名称"});
    int repeats = 0;
    layout.detail().onFormat([&] {
        // The && keeps repeats from counting on other rows. For 行2 it reads 0 and 1, asking for
        // the band again both times, then 2, which lets the run move on: three prints in total.
        if (layout.fieldValue("名称") == "行2" && repeats++ < 2)
            layout.printAgain();
    });
    layout.setDataSource(numberedRows(3));
    const PageList pages = layout.run();
    EXPECT_EQ(textsOf(pages, 1, "txt"), QStringList({"行1", "行2", "行2", "行2", "行3"}));
}

TEST(RunControl, NewPageAfterEveryThirdRecordLeavesNoEmptyPageAtTheEnd)
{
    for (int records : {6, 7}) {
        SCOPED_TRACE(records);
        Layout layout;
        // With the 1440 margins and no header or footer, 22120 is left for details. Four bands of
        // 5400 take 21600 and would fit, so a page of three can only come from newPageAfter().
        layout.pageSetup().setCustomPaper(11905.5, 25000);
        layout.pageHeader().setVisible(false);
        layout.pageFooter().setVisible(false);
        layout.detail().setHeight(5400);
        layout.detail().add({"txt顧客名", ControlKind::Field, 600, 1430, 4000, 300, {}, 12, Alignment::Left, "", "名称"});
        int counter = 0;
        layout.onReportStart([&] { counter = 0; });
        layout.detail().onFormat([&] {
            // With 6 records the break is also asked for after the very last one. It must stay
            // without effect, giving 2 pages and not 3; with 7 the last record gets page 3 to
            // itself.
            if (++counter % 3 == 0)
                layout.newPageAfter();
        });
        layout.setDataSource(numberedRows(records));
        const PageList pages = layout.run();
        ASSERT_EQ(pages.count(), records == 6 ? 2 : 3);
        // page() counts from zero, so this is the second page, holding records 4 to 6 in both
        // cases.
        EXPECT_EQ(pages.page(1).itemsNamed("txt顧客名").size(), 3);
        // The hidden page header takes no room: the first band starts right at the top margin, and
        // the field sits 1430 below that.
        EXPECT_EQ(pages.page(1).find("txt顧客名")->top, 1440 + 1430);
    }
}

TEST(RunControl, NewPageBeforeBreaksByCountButNeverLeavesAnEmptyFirstPage)
{
    RuledList list(100);
    int onPage = 0;
    list.detail().onFormat([&] {
        // Row 5 finds onPage at 4, resets it and moves to a new page, then counts itself as the
        // first band there. Row 9 does the same, so the pages hold 4, 4 and 2 rows. This relies on
        // a row being formatted once even when it changes pages.
        if (onPage == 4) {
            onPage = 0;
            list.newPageBefore();
        }
        ++onPage;
        // The first row asks for a break while its page has no detail yet. The request is ignored,
        // otherwise page 1 would be empty and the count below would be 4.
        if (list.fieldValue("名称") == "行1")
            list.newPageBefore();
    });
    list.setDataSource(numberedRows(10));
    const PageList pages = list.run();
    ASSERT_EQ(pages.count(), 3);
    EXPECT_EQ(textsOf(pages, 1, "txt商品名"), QStringList({"行1", "行2", "行3", "行4"}));
    EXPECT_EQ(textsOf(pages, 3, "txt商品名"), QStringList({"行9", "行10"}));
}

TEST(RunControl, EndRunStopsAtOnceWithoutTheBandOrTheGroupFooter)
{
    // Four bands a page, the run ends when two pages are full.
    RuledList list(100);
    list.groupFooter().setHeight(300);
    list.groupFooter().add({"lbl計", ControlKind::Label, 0, 0, 1000, 270, {}, 10, Alignment::Left, "", "", "合計"});
    // r counts the bands printed on the current page and p the pages begun, the latter through the
    // page header's format event, which comes before the first detail of its page.
    int r = 0, p = 0;
    list.onReportStart([&] { r = 0; p = 0; });
    list.pageHeader().onFormat([&] { ++p; });
    list.detail().onFormat([&] {
        // Row 5 arrives with r at 4 and p at 1, so it resets r and opens page 2. Row 9 arrives
        // with r at 4 and p at 2 and ends the run; it is not printed itself, which leaves 8 names.
        if (r == 4) {
            if (p == 2) {
                list.endRun();
                return;
            }
            r = 0;
            list.newPageBefore();
        }
    });
    // Counting before print and not in format matters: a row that breaks the page is counted after
    // r was reset, as the first band of its new page.
    list.detail().onBeforePrint([&] { ++r; });
    list.setDataSource(numberedRows(10));
    const PageList pages = list.run();
    ASSERT_EQ(pages.count(), 2);
    EXPECT_EQ(placed(pages, "txt商品名").size(), 8);
    EXPECT_TRUE(placed(pages, "lbl計").isEmpty());
    EXPECT_NE(pages.page(1).find("Cp"), nullptr);  // the last page still has its footer
}

TEST(RunControl, PagesRemovedAtReportEndAreGoneAndThePageCountFollows)
{
    RuledList list(4);
    list.setDataSource(numberedRows(10));
    bool refusedEarly = true;
    // Pages can be removed only from the report-end handler. Once a call during the details
    // succeeds, the flag stays false and the test fails.
    list.detail().onFormat([&] { refusedEarly = refusedEarly && !list.removePage(0); });
    list.onReportEnd([&] {
        // Ten rows at four a page make 3 pages, so index 3 is just past the end and is refused,
        // while index 2 is the last page.
        EXPECT_EQ(list.pageCount(), 3);
        EXPECT_FALSE(list.removePage(3));
        EXPECT_TRUE(list.removePage(2));
    });
    const PageList pages = list.run();
    EXPECT_TRUE(refusedEarly);
    ASSERT_EQ(pages.count(), 2);
    // The count is filled in after the report-end handler has run, so it shows the 2 pages that
    // are left and not the 3 that were laid out.
    EXPECT_EQ(textsOf(pages, 2, "tcp"), QStringList({"2"}));
    EXPECT_EQ(textsOf(pages, 2, "Field1"), QStringList({"2"}));
}

TEST(RunControl, ALongRunWaitsInATemporaryFileAndComesBackWhole)
{
    // Pages of long names and a picture: past a few megabytes the pages go
    // to a file in the temporary folder, which goes with the last copy.
    QTemporaryDir temp;
    const QByteArray tmpdir = qgetenv("TMPDIR");
    // Must be set before the run, so that the file is created in this test's own folder and
    // spoolFiles() can tell it from other open files.
    qputenv("TMPDIR", QFile::encodeName(temp.path()));
    // Open files there, named or not (the system may keep them nameless).
    auto spoolFiles = [&] {
        // On Linux each entry here is a link to a file the process holds open. The link of a
        // deleted file still begins with its old path, so the prefix test finds it too.
        int n = 0;
        for (const QFileInfo &fd : QDir(QStringLiteral("/proc/self/fd")).entryInfoList(QDir::System | QDir::Files))
            n += fd.symLinkTarget().startsWith(temp.path()) ? 1 : 0;
        return n;
    };
    // 300 characters take 600 bytes in a QString. The 8100 rows below thus carry about 4.8 million
    // bytes of names, enough to send the pages to the file.
    const QString filler(300, QChar(u'長'));
    RuledList list(27);
    QImage logo(8, 4, QImage::Format_RGB32);
    logo.fill(Qt::red);
    list.pageHeader().add({"imgLogo", ControlKind::Picture, 100, 100, 400, 200});
    list.control("imgLogo").setPicture(logo);
    list.setDataSource(rows(27 * 300, [&](int i) { return Row{{"名称", QStringLiteral("%1 %2").arg(i + 1).arg(filler)}}; }));
    list.onReportEnd([&] { EXPECT_TRUE(list.removePage(100)); });
    {
        // The inner block ends the life of the list and its copy, so that the check after it sees
        // whether the file was closed with them.
        const PageList pages = list.run();
        EXPECT_EQ(spoolFiles(), 1);
        ASSERT_EQ(pages.count(), 299);
        for (int p : {1, 100, 101, 299}) {
            SCOPED_TRACE(p);
            // Page 100 starts at row 99 * 27 + 1 = 2674. Page 101 is the run's page 102 and starts
            // at 101 * 27 + 1 = 2728, because the 27 rows between went with the removed page.
            const int first = (p <= 100 ? p - 1 : p) * 27 + 1;  // page 101 of the run was removed
            const QStringList names = textsOf(pages, p, "txt商品名");
            ASSERT_EQ(names.size(), 27);
            EXPECT_EQ(names.first(), QStringLiteral("%1 %2").arg(first).arg(filler));
            EXPECT_EQ(textsOf(pages, p, "tcp"), QStringList({"299"}));
            // Page numbers are fixed while the run lays out its pages and are not renumbered after
            // a removal: the last page shows 300 beside a count of 299.
            EXPECT_EQ(textsOf(pages, p, "Field1"), QStringList({QString::number(p <= 100 ? p : p + 1)}));
            const report::Page page = pages.page(p - 1);
            ASSERT_TRUE(page.find("imgLogo"));
            // QImage compares size and pixels, so this proves that the picture came back from the
            // file unchanged.
            EXPECT_EQ(page.find("imgLogo")->picture, logo);
            EXPECT_EQ(page.find("Line2")->kind, PageItem::Kind::Line);
        }
        const PageList copy = pages;
        EXPECT_EQ(copy.page(298).texts(), pages.page(298).texts());
    }
    EXPECT_EQ(spoolFiles(), 0);
    // A null array means that the variable was not set before, so it is removed again and not left
    // behind with an empty value.
    if (tmpdir.isNull())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", tmpdir);
}

TEST(PageFields, EveryPageShowsItsNumberAndTheCountOfTheWholeRun)
{
    RuledList list(4);
    list.setDataSource(numberedRows(9));
    const PageList pages = list.run();
    ASSERT_EQ(pages.count(), 3);
    for (int p = 1; p <= 3; ++p) {
        SCOPED_TRACE(p);
        EXPECT_EQ(textsOf(pages, p, "Field1"), QStringList({QString::number(p)}));
        EXPECT_EQ(textsOf(pages, p, "Cp"), QStringList({QString::number(p)}));
        // Page 1 shows 3 as well, though the total is known only once the last page is done. The
        // count fields are filled in afterwards.
        EXPECT_EQ(textsOf(pages, p, "tcp"), QStringList({"3"}));
        EXPECT_EQ(textsOf(pages, p, "Tcp"), QStringList({"3"}));
    }
}

TEST(PageFields, HandlersSeeTheRunningPageNumberAndASubReportSeesItsParents)
{
    RuledList list(4);
    QList<int> headerPages, footerPages, subPages;
    QStringList footerFieldTexts;
    list.pageHeader().onFormat([&] { headerPages << list.pageNumber(); });
    list.pageFooter().onFormat([&] { footerPages << list.pageNumber(); });
    // The page-number field itself reads its page, as the A4 delivery note's
    // footer compares it with its own page count.
    list.pageFooter().onBeforePrint([&] { footerFieldTexts << list.control("Cp").text(); });
    list.groupFooter().addSubReport("sub", 0, 0, 1000, 0);
    auto sub = std::make_shared<Layout>();
    // The sub-report has no data source, so its detail runs once. It sits in the group footer
    // after row 5, on page 2, and reports its parent's 2 and not a count of its own.
    sub->detail().onFormat([&] { subPages << sub->pageNumber(); });
    list.control("sub").setSubReport(sub);
    list.setDataSource(numberedRows(5));
    list.run();
    EXPECT_EQ(headerPages, QList<int>({1, 2}));
    EXPECT_EQ(footerPages, QList<int>({1, 2}));
    EXPECT_EQ(footerFieldTexts, QStringList({"1", "2"}));
    EXPECT_EQ(subPages, QList<int>({2}));
}

TEST(Totals, TotalsPrintOnlyOnTheLastPageWhenTheLayoutAsks)
{
    RuledList list(4);
    // The number format applies to text set by a handler too: "1234567" is printed as "1,234,567".
    list.pageFooter().add({"txt合計", ControlKind::Field, 8010, 210, 1800, 285, {}, 14.5, Alignment::Right, "#,##0"});
    list.groupFooter().setHeight(300);
    list.groupFooter().add({"txt件数", ControlKind::Field, 0, 0, 1000, 270, {}, 10, Alignment::Right});
    int count = 0;
    list.detail().onBeforePrint([&] { ++count; });
    // The group footer is formatted after the last detail has printed, so count has reached 10
    // here.
    list.groupFooter().onFormat([&] { list.control("txt件数").setValue(count); });
    list.pageFooter().onFormat([&] {
        // On pages 1 and 2 the text is empty, which places no item at all; hence the single item
        // expected below.
        list.control("txt合計").setText(list.isLastPage() ? QStringLiteral("1234567") : QString());
    });
    list.setDataSource(numberedRows(10));
    const PageList pages = list.run();
    ASSERT_EQ(pages.count(), 3);
    EXPECT_EQ(placed(pages, "txt合計").size(), 1);
    EXPECT_EQ(textsOf(pages, 3, "txt合計"), QStringList({"1,234,567"}));
    EXPECT_EQ(placed(pages, "txt件数").size(), 1);
    EXPECT_EQ(textsOf(pages, 3, "txt件数"), QStringList({"10"}));
}

TEST(Events, TheEventsOfARunComeInTheEnginesOrder)
{
    // Two bands a page, three rows: the third row breaks the page.
    Layout layout;
    layout.pageSetup().setMargins(0, 0, 0, 0);
    // Header and footer take 400 of the 1000, leaving 600, exactly two details of 300.
    layout.pageSetup().setCustomPaper(10000, 1000);
    layout.pageHeader().setHeight(200);
    layout.pageFooter().setHeight(200);
    layout.detail().setHeight(300);
    layout.detail().add({"txt", ControlKind::Field, 0, 0, 1000, 270, {}, 10, Alignment::Left, "", "名称"});
    QStringList log;
    auto record = [&](const QString &event) {
        // The handler outlives this call, so it keeps its own copy of the event name, while log
        // and layout are shared by reference. Only the detail's format entry carries the row, read
        // at the moment the event fires.
        return [&log, &layout, event] {
            log << event + (event.startsWith("D.format") ? ":" + layout.fieldValue("名称").toString() : QString());
        };
    };
    layout.onReportStart(record("reportStart"));
    layout.onReportEnd(record("reportEnd"));
    layout.onPageStart(record("pageStart"));
    layout.onPageEnd(record("pageEnd"));
    const QList<std::pair<SectionKind, QString>> sections = {
        {SectionKind::PageHeader, "PH"}, {SectionKind::GroupHeader, "GH"}, {SectionKind::Detail, "D"},
        {SectionKind::GroupFooter, "GF"}, {SectionKind::PageFooter, "PF"}};
    for (const auto &[kind, name] : sections) {
        layout.section(kind).onFormat(record(name + ".format"));
        layout.section(kind).onBeforePrint(record(name + ".before"));
        layout.section(kind).onAfterPrint(record(name + ".after"));
    }
    layout.setDataSource(numberedRows(3));
    const PageList pages = layout.run();
    ASSERT_EQ(pages.count(), 2);
    // 行3 is formatted while page 1 is still open, and only then found not to fit. Page 1 is
    // closed, page 2 is opened, and the row prints there without a second format event. Handlers
    // that count in format depend on this.
    const QStringList expected = {
        "reportStart",
        "pageStart", "PH.format", "PH.before", "PH.after",
        "GH.format", "GH.before", "GH.after",
        "D.format:行1", "D.before", "D.after",
        "D.format:行2", "D.before", "D.after",
        "D.format:行3",
        "PF.format", "PF.before", "PF.after", "pageEnd",
        "pageStart", "PH.format", "PH.before", "PH.after",
        "D.before", "D.after",
        "GF.format", "GF.before", "GF.after",
        "PF.format", "PF.before", "PF.after", "pageEnd",
        "reportEnd",
    };
    EXPECT_EQ(log, expected);
}

TEST(Runs, ALayoutRunsAgainFromTheStartAndAnOpenPageListStaysAsItWas)
{
    RuledList list(4);
    auto source = numberedRows(5);
    list.setDataSource(source);
    const PageList first = list.run();
    // The layout shares this source with the test, so the added row reaches the second run without
    // setting the source again. The first list already holds its finished pages and keeps 5 rows.
    source->append(Row{{"名称", "行6"}});
    const PageList second = list.run();
    EXPECT_EQ(placed(first, "txt商品名").size(), 5);
    EXPECT_EQ(placed(second, "txt商品名").size(), 6);
    EXPECT_EQ(textsOf(second, 1, "txt商品名").first(), "行1");
}

TEST(Runs, FetchedRowsAreFetchedAgainForEveryRun)
{
    int next = 0, restarts = 0;
    Layout layout;
    layout.detail().setHeight(300);
    layout.detail().add({"txt", ControlKind::Field, 0, 0, 1000, 270, {}, 10, Alignment::Left, "", "n"});
    layout.setDataSource(std::make_shared<FetchedRows>(
        [&](Row &row) {
            // Returning false ends the data. The counter stays at 3 then, so without the restart
            // callback a second run would find no rows.
            if (next == 3)
                return false;
            row.insert("n", ++next);
            return true;
        },
        [&] {
            next = 0;
            ++restarts;
        }));
    EXPECT_EQ(textsOf(layout.run(), 1, "txt"), QStringList({"1", "2", "3"}));
    EXPECT_EQ(textsOf(layout.run(), 1, "txt"), QStringList({"1", "2", "3"}));
    // The restart callback is called once for each run, the first included.
    EXPECT_EQ(restarts, 2);
}

TEST(Runs, BoundHeaderFieldsShowTheRowAtWhichTheirPageBegins)
{
    RuledList list(4);
    list.pageHeader().add({"txt先頭", ControlKind::Field, 0, 0, 2000, 270, {}, 12, Alignment::Left, "", "名称"});
    // The header's 300 fits into the half band of spare room, so page 1 still takes four rows.
    list.groupHeader().setHeight(300);
    list.groupHeader().add({"txt最初", ControlKind::Field, 0, 0, 2000, 270, {}, 12, Alignment::Left, "", "名称"});
    list.setDataSource(numberedRows(6));
    const PageList pages = list.run();
    ASSERT_EQ(pages.count(), 2);
    EXPECT_EQ(textsOf(pages, 1, "txt先頭"), QStringList({"行1"}));
    EXPECT_EQ(textsOf(pages, 1, "txt最初"), QStringList({"行1"}));
    // Page 1 holds the group header and four rows; the fifth opens page 2.
    EXPECT_EQ(textsOf(pages, 2, "txt先頭"), QStringList({"行5"}));
}

TEST(Runs, WithoutADataSourceTheDetailPrintsOnce)
{
    Layout layout;
    layout.detail().add({"lbl", ControlKind::Label, 0, 0, 1000, 270, {}, 10, Alignment::Left, "", "", "一度"});
    int formats = 0;
    layout.detail().onFormat([&] { ++formats; });
    const PageList pages = layout.run();
    EXPECT_EQ(formats, 1);
    EXPECT_EQ(placed(pages, "lbl").size(), 1);
}

TEST(Failures, ARunThatCannotFinishFailsWithAReason)
{
    {
        Layout layout;
        layout.setCaption("一覧");
        // Asking for a control that does not exist fails the whole run from inside a handler: the
        // list comes back empty and the reason contains the missing name.
        layout.detail().onFormat([&] { layout.control("txt無い").setText("x"); });
        const PageList pages = layout.run();
        EXPECT_TRUE(pages.isEmpty());
        EXPECT_TRUE(layout.errorString().contains("txt無い")) << layout.errorString().toStdString();
    }
    {
        Layout layout;
        // A hidden band takes no room, so repeating it never fills a page. The run has to give up
        // by itself instead of looping forever.
        layout.detail().setVisible(false);
        layout.detail().onFormat([&] { layout.printAgain(); });
        EXPECT_TRUE(layout.run().isEmpty());
        EXPECT_TRUE(layout.errorString().contains("did not end")) << layout.errorString().toStdString();
    }
    {
        auto layout = std::make_shared<Layout>();
        layout->detail().addSubReport("self", 0, 0, 1000, 100);
        // The layout contains itself, so printing its detail would start a run of a layout that is
        // still running, and that is refused.
        layout->control("self").setSubReport(layout);
        EXPECT_TRUE(layout->run().isEmpty());
        EXPECT_TRUE(layout->errorString().contains("running already")) << layout->errorString().toStdString();
        // A failed run leaves the layout usable. With the sub-report taken off, the next run
        // succeeds and clears the earlier error.
        layout->control("self").setSubReport(nullptr);
        EXPECT_FALSE(layout->run().isEmpty());
        EXPECT_TRUE(layout->errorString().isEmpty());
    }
}

} // namespace
