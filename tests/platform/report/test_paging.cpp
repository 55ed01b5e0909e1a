// Paging of a run: columns, sub-reports that grow and continue, page breaks
// by height, the page footer at the foot, paper sizes.

#include "reportfixtures.h"

#include "platform/report/layout.h"

#include <gtest/gtest.h>

using namespace report;
using namespace report_test;

namespace {

// A sheet of twelve address labels (2 × 6, 86.4 × 42.3 mm) on A4.
class LabelSheet : public Layout
{
public:
    // The room between the margins is 16837.8 - 1207 - 400 = 15230.8, which holds six rows of 2408
    // and no seventh. The print width of 9790 is shared by two columns of 4895 each.
    LabelSheet()
    {
        pageSetup().setPaperSize(PaperSize::A4);
        pageSetup().setOrientation(Orientation::Portrait);
        pageSetup().setMargins(1059, 1207, 1059, 400);
        pageSetup().setPrintWidth(9790);
        // Hidden bands take no room, so the first label starts right at the top margin.
        pageHeader().setVisible(false);
        pageFooter().setVisible(false);
        detail().setHeight(2408);
        detail().setColumns(2);
        detail().add({
            {"lbl〒", ControlKind::Label, 270, 90, 270, 270, "ＭＳ Ｐ明朝", 10, Alignment::Left, "", "", "〒"},
            {"郵便番号", ControlKind::Field, 540, 90, 1440, 270, "ＭＳ Ｐ明朝", 10, Alignment::Left, "", "郵便番号"},
            {"名称", ControlKind::Field, 283, 1276, 4536, 567, "ＭＳ Ｐ明朝", 14.5, Alignment::Left, "", "名称"},
        });
        // Runs for each label once its row is bound. The mark is set visible or hidden every time,
        // because the same control serves the labels that follow.
        detail().onFormat([this] { control("lbl〒").setVisible(!control("郵便番号").text().isEmpty()); });
    }
};

TEST(Columns, LabelsFillAcrossThenDownAndContinueOnASecondSheet)
{
    // Three skipped positions, then twelve customers: positions 4 to 12 of the
    // first sheet and 1 to 3 of the second.
    LabelSheet sheet;
    // The three empty rows print nothing but still use up a position each, which is how labels
    // already peeled off the sheet are skipped.
    sheet.setDataSource(rows(15, [](int i) {
        if (i < 3)
            return Row{};
        return Row{{"郵便番号", QStringLiteral("100-000%1").arg(i)}, {"名称", QStringLiteral("顧客%1").arg(i)}};
    }));
    const PageList pages = sheet.run();
    ASSERT_TRUE(sheet.errorString().isEmpty()) << sheet.errorString().toStdString();
    ASSERT_EQ(pages.count(), 2);

    const QList<Placed> names = placed(pages, "名称");
    ASSERT_EQ(names.size(), 12);
    for (int k = 0; k < names.size(); ++k) {
        // The first name, k = 0, lands at position 3, that is row 1 and column 1. At k = 8 the
        // sheet is full with position 11, and k = 9 starts at position 0 of the second.
        const int position = (k + 3) % 12;  // 0-based label position on its sheet
        const int row = position / 2, column = position % 2;
        SCOPED_TRACE(k);
        EXPECT_EQ(names[k].page, k < 9 ? 1 : 2);
        EXPECT_EQ(names[k].item.left, 1059 + column * 4895 + 283);
        EXPECT_EQ(names[k].item.top, 1207 + row * 2408 + 1276);
        EXPECT_EQ(names[k].item.text, QStringLiteral("顧客%1").arg(k + 3));
    }
    // The skipped positions print nothing, not even the postal mark.
    EXPECT_EQ(placed(pages, "lbl〒").size(), 12);
    // The first mark belongs to position 3, so it is one column to the right and one row down from
    // the corner.
    EXPECT_EQ(pages.page(0).find("lbl〒")->left, 1059 + 4895 + 270);
    EXPECT_EQ(pages.page(0).find("lbl〒")->top, 1207 + 2408 + 90);
}

TEST(Columns, AGroupFooterStartsBelowAHalfFilledRow)
{
    LabelSheet sheet;
    sheet.groupFooter().setHeight(300);
    sheet.groupFooter().add({"lbl終", ControlKind::Label, 0, 0, 1000, 270, {}, 10, Alignment::Left, "", "", "終"});
    // Three labels fill the first row and the left half of the second. The footer must start below
    // the whole second row, at 1207 + 2 * 2408, and back at the left margin.
    sheet.setDataSource(numberedRows(3));
    const PageList pages = sheet.run();
    ASSERT_EQ(pages.count(), 1);
    EXPECT_EQ(pages.page(0).find("lbl終")->left, 1059);
    EXPECT_EQ(pages.page(0).find("lbl終")->top, 1207 + 2 * 2408);
}

// One copy of a slip: header, up to six lines, a totals row whose height
// makes up for the missing lines, so that the copy is always 4312 tall.
class SlipCopy : public Layout
{
public:
    // The total height does not depend on the lines: 2355 + 288 * lines + 229 + 288 * (6 - lines)
    // = 4312. With two lines the detail takes 576 and the footer 1381.
    explicit SlipCopy(int lines)
    {
        groupHeader().setHeight(2355);
        groupHeader().add({"txt日付", ControlKind::Field, 4819, 30, 2055, 283, "ＭＳ Ｐ明朝", 11.5,
                           Alignment::Center, "", "", "19/07/02"});
        detail().setHeight(288);
        detail().add({"txt商品名", ControlKind::Field, 660, 0, 4830, 270, "ＭＳ Ｐ明朝", 12,
                      Alignment::Left, "", "商品名"});
        // The text is fixed and not bound, yet the format still applies to it: 12345 prints as
        // 12,345.
        groupFooter().add({"txt合計", ControlKind::Field, 8640, 0, 1600, 270, "ＭＳ Ｐ明朝", 12,
                           Alignment::Right, "#,###", "", "12345"});
        setDataSource(rows(lines, [](int i) { return Row{{"商品名", QStringLiteral("品%1").arg(i + 1)}}; }));
        // Takes lines by value, since the callback runs long after the constructor's parameter is
        // gone.
        groupFooter().onFormat([this, lines] {
            const int shift = (6 - lines) * 288;
            groupFooter().setHeight(229 + shift);
            // Moves the total down by the height of the missing lines, so it stands 2355 + 6 * 288
            // = 4083 below the top of the copy in all cases.
            control("txt合計").setTop(shift);
        });
    }
};

// Three copies one below the other; each copy's growth pushes what lies
// below it.
class ThreeCopySheet : public Layout
{
public:
    explicit ThreeCopySheet(int lines)
    {
        pageSetup().setMargins(1100, 380, 50, 5);
        pageHeader().setHeight(0);
        pageFooter().setHeight(0);
        // The copies outgrow their slots by 1612, 1702 and 1702, which brings the band to 11325 +
        // 5016 = 16341. Between the margins there is room for 16452.8, so it still fits one page.
        detail().setHeight(11325);
        Section &d = detail();
        d.add({"txt売伝タイトル1", ControlKind::Field, 200, 30, 3240, 360, "ＭＳ 明朝", 14.5, Alignment::Center});
        d.addSubReport("SubRpt売上明細1", 0, 100, 10530, 2700);
        d.add({"txt備考1", ControlKind::Field, 600, 2955, 9855, 570, "ＭＳ Ｐ明朝", 11.5});
        d.add({"txt売伝タイトル2", ControlKind::Field, 200, 4010, 3270, 360, "ＭＳ 明朝", 14.5, Alignment::Center});
        d.addSubReport("SubRpt売上明細2", 0, 4060, 10530, 2610);
        d.add({"txt備考2", ControlKind::Field, 600, 6840, 9855, 570, "ＭＳ Ｐ明朝", 11.5});
        d.add({"txt売伝タイトル3", ControlKind::Field, 200, 7880, 3240, 360, "ＭＳ 明朝", 14.5, Alignment::Center});
        d.addSubReport("SubRpt売上明細3", 0, 7940, 10530, 2610);
        d.add({"txt備考3", ControlKind::Field, 600, 10670, 9855, 570, "ＭＳ Ｐ明朝", 11.5});

        // Each slot gets a copy object of its own, created when the run starts. They have to be in
        // place before the detail is laid out, as their heights decide where everything below them
        // goes.
        onReportStart([this, lines] {
            for (int i = 1; i <= 3; ++i)
                control(QStringLiteral("SubRpt売上明細%1").arg(i)).setSubReport(std::make_shared<SlipCopy>(lines));
        });
        // These tops replace the designed ones before growth is added, so the places on the page
        // derive from the numbers here and not from those in the constructor.
        d.onFormat([this] {
            control("txt売伝タイトル1").setTop(250);
            control("txt売伝タイトル2").setTop(4200);
            control("txt売伝タイトル3").setTop(8100);
            control("SubRpt売上明細1").setTop(50);
            control("SubRpt売上明細2").setTop(4030);
            control("SubRpt売上明細3").setTop(7920);
            const QStringList titles = {"納品書", "請求書", "納品書(控)"};
            for (int i = 1; i <= 3; ++i) {
                control(QStringLiteral("txt売伝タイトル%1").arg(i)).setText(titles[i - 1]);
                control(QStringLiteral("txt備考%1").arg(i)).setText(QStringLiteral("備考"));
            }
        });
        // Gives up the copies when the run is over. The finished pages must therefore not depend
        // on them any more.
        onReportEnd([this] {
            for (int i = 1; i <= 3; ++i)
                control(QStringLiteral("SubRpt売上明細%1").arg(i)).setSubReport(nullptr);
        });
    }
};

// The parameter is the number of lines in each copy.
class GrowingCopies : public ::testing::TestWithParam<int> {};

TEST_P(GrowingCopies, EachCopyPushesTheControlsBelowItByItsGrowth)
{
    const int lines = GetParam();
    ThreeCopySheet sheet(lines);
    const PageList pages = sheet.run();
    ASSERT_TRUE(sheet.errorString().isEmpty()) << sheet.errorString().toStdString();
    ASSERT_EQ(pages.count(), 1);
    const Page &page = pages.page(0);
    const int top = 380;

    // Where each control lands below the top margin, whatever the number of lines.
    const QList<std::pair<QString, int>> expected = {
        {"txt売伝タイトル1", 250},  {"txt備考1", 4567},
        {"txt売伝タイトル2", 5812}, {"txt備考2", 10154},
        {"txt売伝タイトル3", 11414}, {"txt備考3", 15686},
    };
    for (const auto &[name, y] : expected) {
        SCOPED_TRACE(name.toStdString());
        ASSERT_NE(page.find(name), nullptr);
        EXPECT_EQ(page.find(name)->top, top + y);
    }
    // The copies start at 50, 5642 and 11234 and are 4312 tall, so their
    // totals row stands at the same place however many lines they hold.
    const QList<PageItem> dates = page.itemsNamed("txt日付");
    const QList<PageItem> totals = page.itemsNamed("txt合計");
    const QList<PageItem> names = page.itemsNamed("txt商品名");
    ASSERT_EQ(dates.size(), 3);
    ASSERT_EQ(totals.size(), 3);
    ASSERT_EQ(names.size(), 3 * lines);
    const int copyTops[3] = {50, 5642, 11234};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(dates[i].top, top + copyTops[i] + 30);
        EXPECT_EQ(totals[i].top, top + copyTops[i] + 2355 + 6 * 288);
        EXPECT_EQ(totals[i].text, "12,345");
        // Without lines the list is empty and must not be indexed. Otherwise i * lines is the
        // first line of copy i: with two lines, the indexes 0, 2 and 4.
        if (lines > 0) {
            EXPECT_EQ(names[i * lines].top, top + copyTops[i] + 2355);
        }
    }
    // Released at report end.
    EXPECT_EQ(sheet.control("SubRpt売上明細1").subReport(), nullptr);
}

// A full copy, a partly filled one, and one without lines, which still prints its header and its
// totals.
INSTANTIATE_TEST_SUITE_P(Lines, GrowingCopies, ::testing::Values(6, 2, 0));

TEST(SubReports, AFixedSlotLetsItsCopyOverflowWithoutPushingTheNextSlot)
{
    // Two copies 3400 + 6 × 580 + 180 = 7060 tall in slots 4860 tall whose
    // tops are fixed: the lower copy stays at its top, the totals row 30
    // above its band as the copy places it.
    auto copy = [] {
        auto layout = std::make_shared<Layout>();
        layout->groupHeader().setHeight(3400);
        layout->groupHeader().add({"txt伝票番号", ControlKind::Field, 7380, 0, 1305, 270, {}, 12, Alignment::Center, "", "", "1001"});
        layout->detail().setHeight(580);
        layout->detail().add({"txt商品名", ControlKind::Field, 645, 0, 4815, 570, {}, 12, Alignment::Left, "", "名称"});
        layout->groupFooter().setHeight(180);
        // A top of -30 is allowed and puts the total above its own band.
        layout->groupFooter().add({"txt合計", ControlKind::Field, 8640, -30, 1560, 270, {}, 12, Alignment::Right, "#,###", "", "5000"});
        layout->setDataSource(numberedRows(6));
        return layout;
    };
    Layout sheet;
    sheet.pageSetup().setMargins(1080, 400, 50, 5);
    sheet.detail().setHeight(11235);
    // Both references are used after further controls have been added, so a section must not move
    // the controls it already holds.
    Control &upper = sheet.detail().addSubReport("SubRptD4031", 0, 120, 10530, 4860);
    Control &lower = sheet.detail().addSubReport("SubRptD4032", 0, 6340, 10485, 4785);
    sheet.detail().add({"txt備考2", ControlKind::Field, 638, 10701, 9850, 567, {}, 11.5, Alignment::Left, "", "", "備考"});
    for (Control *slot : {&upper, &lower}) {
        // This is what fixes the slot: the upper copy ends at 120 + 7060 = 7180, beyond the lower
        // slot's top at 6340, and still nothing moves.
        slot->setCanGrow(false);
        slot->setSubReport(copy());
    }
    const PageList pages = sheet.run();
    ASSERT_TRUE(sheet.errorString().isEmpty()) << sheet.errorString().toStdString();
    ASSERT_EQ(pages.count(), 1);
    const QList<PageItem> numbers = pages.page(0).itemsNamed("txt伝票番号");
    const QList<PageItem> totals = pages.page(0).itemsNamed("txt合計");
    ASSERT_EQ(numbers.size(), 2);
    EXPECT_EQ(numbers[0].top, 400 + 120);
    EXPECT_EQ(numbers[1].top, 400 + 6340);
    EXPECT_EQ(totals[0].top, 400 + 120 + 3400 + 6 * 580 - 30);
    // 3400 + 6 * 580 - 30 = 6850 below the top of the copy.
    EXPECT_EQ(totals[1].top, 400 + 6340 + 6850);
    // The remark lies below the top of both slots and keeps its designed place as well.
    EXPECT_EQ(pages.page(0).find("txt備考2")->top, 400 + 10701);
}

// An invoice whose lines come from a sub-report in the detail: the lines
// continue over the pages, each page with its header and its footer. By
// count, the lines ask for a new page after every fourteenth line.
class LinesOfInvoice : public Layout
{
public:
    // The break is asked for when the fifteenth line is formatted, not after the fourteenth. A
    // list of exactly 14 lines therefore ends without an extra empty page.
    LinesOfInvoice(int count, bool byCount)
    {
        pageHeader().setHeight(0);
        pageFooter().setHeight(0);
        detail().setHeight(340);
        detail().add({"txt商品名", ControlKind::Field, 1910, 0, 3920, 320, "ＭＳ Ｐ明朝", 11.5,
                      Alignment::Left, "", "名称"});
        setDataSource(numberedRows(count));
        // Starts the count afresh for each run of the same object.
        onReportStart([this] { m_onPage = 0; });
        detail().onFormat([this, byCount] {
            if (byCount && m_onPage == 14) {
                // Back to 0 before the increment below, because the line being formatted is the
                // first of the new page and counts as 1. Thirty lines thus give pages of 14, 14
                // and 2.
                m_onPage = 0;
                newPageBefore();
            }
            ++m_onPage;
        });
    }

private:
    int m_onPage = 0;
};

class InvoiceWithReceipt : public Layout
{
public:
    // The lines have the room between header and footer: 10187.8 - 380 - 4950 = 4857.8, which is
    // 14 lines of 340 with 97.8 left over. A top shift takes away from this room or, when
    // negative, adds to it.
    explicit InvoiceWithReceipt(int count, int topShift = 0, bool byCount = false)
    {
        pageSetup().setMargins(1000, 380 + topShift, 50, 5);
        pageHeader().setHeight(4950);
        pageHeader().add({"txtTitle", ControlKind::Label, 3500, 270, 3000, 400, "ＭＳ Ｐ明朝", 16,
                          Alignment::Center, "", "", "御請求書"});
        detail().setHeight(4185);
        // The slot is smaller than fourteen lines, 4110 against 4760, so it has to grow. The
        // detail reaches 75 below it.
        detail().addSubReport("SubRptB405明細", 0, 0, 10559, 4110);
        pageFooter().setHeight(6645);
        pageFooter().add({"txt領収書", ControlKind::Label, 213, 0, 4818, 425, "ＭＳ Ｐ明朝", 14.5,
                          Alignment::Left, "", "", "領収書"});
        // The lines are created at the start of the run and released at its end, so the parent
        // holds them only while it runs.
        onReportStart([this, count, byCount] {
            control("SubRptB405明細").setSubReport(std::make_shared<LinesOfInvoice>(count, byCount));
        });
        onReportEnd([this] { control("SubRptB405明細").setSubReport(nullptr); });
    }
};

struct LinesCase
{
    int lines;
    // The length of the list is also the expected number of pages.
    QList<int> linesPerPage;
    int topShift = 0;      // the print form's TM
    bool byCount = false;
};

class ContinuedLines : public ::testing::TestWithParam<LinesCase> {};

TEST_P(ContinuedLines, FourteenLinesFitAPageAndTheRestContinueUnderTheNextHeader)
{
    const LinesCase c = GetParam();
    InvoiceWithReceipt invoice(c.lines, c.topShift, c.byCount);
    const PageList pages = invoice.run();
    ASSERT_TRUE(invoice.errorString().isEmpty()) << invoice.errorString().toStdString();
    ASSERT_EQ(pages.count(), c.linesPerPage.size());
    // Counts on over the pages, so a line that is lost or printed twice at a page break shows up
    // in the texts after it.
    int line = 1;
    for (int p = 0; p < pages.count(); ++p) {
        SCOPED_TRACE(p);
        const QList<PageItem> lines = pages.page(p).itemsNamed("txt商品名");
        ASSERT_EQ(lines.size(), c.linesPerPage[p]);
        for (int k = 0; k < lines.size(); ++k, ++line) {
            EXPECT_EQ(lines[k].text, QStringLiteral("行%1").arg(line));
            // The position starts again under the header on each page, while the text goes on
            // counting.
            EXPECT_EQ(lines[k].top, 380 + c.topShift + 4950 + k * 340);
            EXPECT_EQ(lines[k].left, 1000 + 1910);
        }
        // Header and footer are checked on each page. The header moves with the top shift, the
        // footer does not, as it is placed from the bottom edge.
        EXPECT_EQ(pages.page(p).find("txtTitle")->top, 380 + c.topShift + 270);
        // 16837.8 − 5 − 6645, to the nearest twip.
        EXPECT_EQ(pages.page(p).find("txt領収書")->top, 10188);
    }
}

// With a shift of 50 the room is 4807.8. Fourteen lines take 4760, but with the 75 below the slot
// the band would need 4835; the missing rest is empty and must not open a third page. With -300
// the room is 5157.8, enough for 15 lines or 5100. The cases by count then show that the break at
// 14 holds although a fifteenth line would fit.
INSTANTIATE_TEST_SUITE_P(Lines, ContinuedLines,
                         ::testing::Values(LinesCase{3, {3}}, LinesCase{14, {14}}, LinesCase{15, {14, 1}},
                                           LinesCase{28, {14, 14}}, LinesCase{29, {14, 14, 1}},
                                           // The band's empty foot below the last line opens no page.
                                           LinesCase{28, {14, 14}, 50},
                                           // Shifted up, the page has room for a fifteenth line.
                                           LinesCase{30, {15, 15}, -300},
                                           // A break the lines ask for holds in the parent's band.
                                           LinesCase{30, {14, 14, 2}, -300, true},
                                           LinesCase{28, {14, 14}, -300, true},
                                           LinesCase{14, {14}, 0, true}));

TEST(Paging, ABandThatNoLongerFitsAboveTheFooterGoesToTheNextPage)
{
    // Room for bands: 16837.8 − 1440 − 1440 − 4275 − 960 = 8722.8, 31 bands of 275.
    Layout list;
    list.pageSetup().setMargins(1200, 1440, 200, 1440);
    list.pageHeader().setHeight(4275);
    list.pageFooter().setHeight(960);
    list.detail().setHeight(275);
    list.detail().add({"txt商品名", ControlKind::Field, 1080, 0, 3400, 270, {}, 12, Alignment::Left, "", "名称"});
    // 63 is two full pages of 31 and one row over, so the third page must hold a single row.
    list.setDataSource(numberedRows(63));
    const PageList pages = list.run();
    ASSERT_EQ(pages.count(), 3);
    EXPECT_EQ(pages.page(0).itemsNamed("txt商品名").size(), 31);
    EXPECT_EQ(pages.page(1).itemsNamed("txt商品名").size(), 31);
    EXPECT_EQ(pages.page(2).itemsNamed("txt商品名").size(), 1);
    EXPECT_EQ(pages.page(1).find("txt商品名")->top, 1440 + 4275);
    // The row that did not fit is the first on the next page, neither dropped nor repeated.
    EXPECT_EQ(pages.page(1).find("txt商品名")->text, "行32");
}

TEST(Paging, AnEmptySourcePrintsOnePageWithHeaderAndFooter)
{
    // The empty source is that of the lines. The invoice itself has no data source and still
    // prints its detail once.
    InvoiceWithReceipt invoice(0);
    const PageList pages = invoice.run();
    ASSERT_EQ(pages.count(), 1);
    EXPECT_NE(pages.page(0).find("txtTitle"), nullptr);
    EXPECT_NE(pages.page(0).find("txt領収書"), nullptr);
    EXPECT_EQ(pages.page(0).find("txt商品名"), nullptr);
}

TEST(Paging, ABandTallerThanAPageStillPrintsAndTheRunEnds)
{
    Layout layout;
    // More than the height of an A4 page, so no fresh page could ever hold the band. It has to be
    // printed all the same; waiting for a page with enough room would never end.
    layout.detail().setHeight(20000);
    layout.detail().add({"txt", ControlKind::Field, 0, 0, 1000, 270, {}, 10, Alignment::Left, "", "名称"});
    layout.setDataSource(numberedRows(2));
    const PageList pages = layout.run();
    // One page for each row, without an empty page in front or between.
    ASSERT_EQ(pages.count(), 2);
    EXPECT_EQ(pages.page(1).find("txt")->top, 1440);
}

TEST(Paging, AHiddenPageHeaderTakesNoRoomAndHiddenRowsAreSkipped)
{
    Layout layout;
    layout.pageSetup().setMargins(0, 0, 0, 0);
    layout.pageHeader().setHeight(1000);
    layout.pageHeader().setVisible(false);
    layout.detail().setHeight(300);
    layout.detail().add({"txt", ControlKind::Field, 0, 0, 1000, 270, {}, 10, Alignment::Left, "", "名称"});
    // Sets the band's visibility for each row, true as well as false; otherwise hiding the second
    // row would hide the third too.
    layout.detail().onFormat([&] { layout.detail().setVisible(layout.fieldValue("名称") != "行2"); });
    layout.setDataSource(numberedRows(3));
    const PageList pages = layout.run();
    ASSERT_EQ(pages.count(), 1);
    const QList<PageItem> items = pages.page(0).itemsNamed("txt");
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[0].top, 0);
    EXPECT_EQ(items[1].text, "行3");
    // The third row stands directly below the first, so a hidden row leaves no gap.
    EXPECT_EQ(items[1].top, 300);
}

TEST(Paper, CustomPaperAndLandscapePutTheFooterAtTheFootOfTheirPage)
{
    // The setup function is applied to a page that already has its margins. The footer's top is
    // the page height less the bottom margin of 5 and the footer's 765, to the nearest twip: for
    // half an A4 sheet 8418.9 - 770 = 7648.9, thus 7649.
    struct Case { const char *name; std::function<void(PageSetup &)> setup; double width, height; int footerTop; };
    const QList<Case> cases = {
        {"A4 portrait", [](PageSetup &) {}, 11905.5, 16837.8, 16838 - 5 - 765},
        {"half A4", [](PageSetup &s) { s.setCustomPaper(11905.5, 8418.9); }, 11905.5, 8418.9, 7649},
        {"A4 landscape", [](PageSetup &s) { s.setOrientation(Orientation::Landscape); }, 16837.8, 11905.5, 11906 - 5 - 765},
        // The sides act on a user-defined paper only: set after A4 the page stays A4.
        {"A4, then paper height 25000", [](PageSetup &s) { s.setPaperHeight(25000); }, 11905.5, 16837.8, 16838 - 5 - 765},
        {"user-defined, then its sides", [](PageSetup &s) {
             // The order matters: the size must be user-defined before the sides are set, or they
             // have no effect, as in the case above.
             s.setPaperSize(PaperSize::Custom);
             s.setPaperWidth(11905.5);
             s.setPaperHeight(8418.9);
         }, 11905.5, 8418.9, 7649},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Layout layout;
        layout.pageSetup().setMargins(950, 380, 50, 5);
        c.setup(layout.pageSetup());
        layout.pageFooter().setHeight(765);
        layout.pageFooter().add({"lbl", ControlKind::Label, 0, 0, 1000, 270, {}, 10, Alignment::Left, "", "", "x"});
        // Without a data source the run still gives one page, which is enough to see where the
        // footer goes.
        const PageList pages = layout.run();
        ASSERT_EQ(pages.count(), 1);
        EXPECT_NEAR(pages.setup().pageWidth(), c.width, 0.1);
        EXPECT_NEAR(pages.setup().pageHeight(), c.height, 0.1);
        EXPECT_EQ(pages.page(0).find("lbl")->top, c.footerTop);
        EXPECT_EQ(pages.page(0).find("lbl")->left, 950);
    }
}

TEST(Paper, APaperHeightSetAfterA4KeepsThreeRecordsOfTheSummarySheetToAPage)
{
    // Three bands of 5400 fill an A4 page with these margins; by the height of
    // 25000 a fourth would fit.
    Layout sheet;
    // The page is set up in the start callback, so the run may not work out the room on a page
    // before this has been called.
    sheet.onReportStart([&] {
        sheet.pageSetup().setPaperSize(PaperSize::A4);
        sheet.pageSetup().setOrientation(Orientation::Portrait);
        // Has no effect on A4. The room stays 16837.8 - 460 = 16377.8, just enough for three bands
        // or 16200; a height of 25000 would give 24540 and a fourth band.
        sheet.pageSetup().setPaperHeight(25000);
        sheet.pageSetup().setMargins(880, 460, 100, 0);
    });
    sheet.pageHeader().setVisible(false);
    sheet.pageFooter().setVisible(false);
    sheet.detail().setHeight(5400);
    sheet.detail().add({"txt顧客名", ControlKind::Field, 354, 1430, 5103, 1276, {}, 16, Alignment::Left, "", "名称"});
    sheet.setDataSource(numberedRows(7));
    const PageList pages = sheet.run();
    ASSERT_EQ(pages.count(), 3);
    EXPECT_NEAR(pages.setup().pageHeight(), 16837.8, 0.1);
    // textsOf counts pages from 1, while page() below counts from 0, so page(1) is the second
    // page.
    EXPECT_EQ(textsOf(pages, 1, "txt顧客名"), QStringList({"行1", "行2", "行3"}));
    EXPECT_EQ(textsOf(pages, 3, "txt顧客名"), QStringList({"行7"}));
    EXPECT_EQ(pages.page(1).find("txt顧客名")->top, 460 + 1430);
}

TEST(Paper, DefaultsAreA4PortraitWithOneInchMarginsAndOneCopy)
{
    PageSetup setup;
    EXPECT_EQ(setup.paperSize(), PaperSize::A4);
    EXPECT_EQ(setup.orientation(), Orientation::Portrait);
    EXPECT_EQ(setup.leftMargin(), 1440);
    EXPECT_EQ(setup.bottomMargin(), 1440);
    // The width of A4 less both side margins: 11905.5 - 2880 = 9025.5, rounded up.
    EXPECT_EQ(setup.printWidth(), 9026);
    EXPECT_EQ(setup.copies(), 1);
    EXPECT_FALSE(setup.hasCopies());
    // Zero is raised to one copy but still counts as a number that has been set, so hasCopies
    // turns true.
    setup.setCopies(0);
    EXPECT_EQ(setup.copies(), 1);
    EXPECT_TRUE(setup.hasCopies());
    setup.setCopies(3);
    EXPECT_EQ(setup.copies(), 3);
    setup.setCustomPaper(11905.5, 8418.9);
    // Going back to A4 must bring back its own height and not keep that of the custom paper.
    setup.setPaperSize(PaperSize::A4);
    EXPECT_NEAR(setup.paperHeight(), 16837.8, 0.1);
}

} // namespace
