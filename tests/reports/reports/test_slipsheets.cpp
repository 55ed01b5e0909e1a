// The slip sheets as they print: D-401's three copies and D-402's two with
// the receipt, to the twip with the print-form offsets, the totals on the
// last page only, and the plain-A4 delivery note's pages and ruling.

#include "slipfixture.h"

#include "reports/reports/rpttwocopyslip.h"

#include <array>

using namespace reports;
using namespace reports_testing;

namespace {

// Lays out whole slips on each paper and checks what stands where on the pages, in twips. A test
// writes slip lines into the work database, adjusts settings, header fields or the 印刷フォーム row of
// the paper, and then prints; changes made after a print need another print to show. sheetPages
// joins the one-page runs of a slip into one list, from which tops and texts read the items by
// name. Larger samples are compared with stored dumps, while single rules are checked by sums of
// margin, copy top, header and line heights. Tests that print several slips clear the lines in
// between.
struct SlipSheets : SlipFixture
{
    // With these settings off the decimal parts stay Null, and the 2.5 and -0.5 of the sample
    // would lose their fractions.
    SlipSheets()
    {
        settings.g数量小数 = true;
        settings.g単価小数 = true;
    }
    // A slip with decimals, a memo line and a long name.
    void sample(int n)
    {
        // Plain lines come first and the special ones then replace rows 1 to 4 by number. So
        // sample(1) is the apple line alone, and sample(8) is four special lines followed by the
        // plain rows 5 to 8.
        lines(n);
        line({1, QStringLiteral("りんご"), 2.5, 1200LL, QStringLiteral("箱"), 3000LL});
        if (n >= 2)
            line({2, QStringLiteral("返品"), -0.5, 1000LL, QStringLiteral("箱"), -500LL});
        if (n >= 3)
            line({3, QStringLiteral("とても長い商品名がここに入りますのでフォントが小さくなります"), 1.0, 10LL,
                  QStringLiteral("個"), 10LL});
        if (n >= 4)
            line({4, QStringLiteral("メモ行です"), {}, {}, {}, {}, true});
    }
    report::PageList sheetPages(const QString &paper)
    {
        const SlipPrintRun run = print(paper);
        // EXPECT and not ASSERT, since ASSERT returns without a value and cannot stand in a
        // function that returns one. A failed print therefore carries on, and value(0) below gives
        // a default list if there are no runs.
        EXPECT_FALSE(run.failed()) << qPrintable(run.error);
        QList<report::Page> pages = pagesOf(run);
        return report::PageList(run.runs.value(0).caption(), run.runs.value(0).setup(), pages);
    }
    // Page numbers count from 1 here and in texts, while PageList counts from 0. The result has
    // one entry per printed item, so a field repeated in three copies gives three tops, and an
    // empty list means the field is not on the page.
    static QList<int> tops(const report::PageList &pages, int page, const QString &name)
    {
        QList<int> out;
        for (const report::PageItem &i : pages.page(page - 1).itemsNamed(name))
            out << i.top;
        return out;
    }
    static QStringList texts(const report::PageList &pages, int page, const QString &name)
    {
        QStringList out;
        for (const report::PageItem &i : pages.page(page - 1).itemsNamed(name))
            out << i.text;
        return out;
    }
};

} // namespace

TEST_F(SlipSheets, TheThreePartSheetOfOneAndOfSevenLines)
{
    settings.gメモ太字 = true;
    sample(1);
    expectDump(sheetPages(QStringLiteral("D-401")), QStringLiteral("rpt売上伝票-1.txt"));
    ASSERT_FALSE(sales::Clear伝票明細(work));
    // Seven lines bring in the memo line of row 4, which the bold setting above acts on, and a
    // second page with one line.
    sample(7);
    expectDump(sheetPages(QStringLiteral("D-401")), QStringLiteral("rpt売上伝票-7.txt"));
}

// Every copy is 4312 twips tall whatever its lines: the totals of the last
// page land where a full page's would, and earlier pages leave them empty.
TEST_F(SlipSheets, TheThreePartCopiesKeepTheirHeightAndTheTotalsRow)
{
    lines(8);
    const report::PageList pages = sheetPages(QStringLiteral("D-401"));
    ASSERT_EQ(pages.count(), 2);
    EXPECT_EQ(tops(pages, 1, QStringLiteral("txt合計")), QList<int>());
    // The two totals are left out differently: txt合計 has no item at all on page 1, while txt税抜計 is
    // there in each copy with a full-width space as its text.
    EXPECT_EQ(texts(pages, 1, QStringLiteral("txt税抜計")), QStringList(3, QStringLiteral("　")));
    const std::array<int, 3> kCopyTops = {50, 5642, 11234};
    const QList<int> last = tops(pages, 2, QStringLiteral("txt合計"));
    ASSERT_EQ(last.size(), 3);
    // On paper: margin 380, copy top 50 / 5642 / 11234, header 2355, 6 lines of 288.
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(last[k], 380 + kCopyTops[size_t(k)] + 2355 + 6 * 288) << k;
    EXPECT_EQ(texts(pages, 2, QStringLiteral("txt合計")), QStringList(3, QStringLiteral("129,628")));
    // The remark belongs to the page and not to the totals, so it is already there on page 1.
    EXPECT_EQ(tops(pages, 1, QStringLiteral("txt備考3")), QList<int>{380 + 15686});
}

TEST_F(SlipSheets, PrintFormOffsetsMoveOnlyTheirOwnPart)
{
    lines(6);
    (void)data.exec(QStringLiteral("UPDATE 印刷フォーム SET T1 = 100, TM2 = -50, LM = 30, TM = 20, タイトル2 = '御請求書' "
                                   "WHERE 型番 = 'D401'"));
    const report::PageList pages = sheetPages(QStringLiteral("D-401"));
    // TM = 20 turns the margin of 380 into the 400 used in these sums, and T1 adds its 100 to this
    // title alone: 750 in all.
    EXPECT_EQ(tops(pages, 1, QStringLiteral("txt売伝タイトル1")), QList<int>{400 + 250 + 100});
    // The second title stays at 6212 although TM2 moves the second copy; a title answers to its
    // own T offset.
    EXPECT_EQ(tops(pages, 1, QStringLiteral("txt売伝タイトル2")), QList<int>{400 + 5812});
    EXPECT_EQ(texts(pages, 1, QStringLiteral("txt売伝タイトル2")), QStringList{"御請求書"});
    EXPECT_EQ(texts(pages, 1, QStringLiteral("txt売伝タイトル3")), QStringList{"納品書(控)"});
    const QList<int> dates = tops(pages, 1, QStringLiteral("txt日付"));
    // TM2 = -50 shortens the step from the first date to the second to 5542 and lengthens the next
    // to 5642: the tops are 480, 6022 and 11664.
    EXPECT_EQ(dates, (QList<int>{400 + 50 + 30, 400 + 5642 - 50 + 30, 400 + 11234 + 30}));
    EXPECT_EQ(tops(pages, 1, QStringLiteral("txt備考2")), QList<int>{400 + 10154});
    // LM shifts to the right: 1100 + 30 + 4819 = 5949.
    EXPECT_EQ(pages.page(0).find(QStringLiteral("txt日付"))->left, 1100 + 30 + 4819);
}

// A sheet page is one sheet of paper, whatever the top offset.
TEST_F(SlipSheets, ALargeTopOffsetKeepsEachPageOnOneSheet)
{
    // Seven lines need two sheet pages, and each of them is a run of its own. Content pushed over
    // the paper's end would show as a run of two pages.
    lines(7);
    (void)data.exec(QStringLiteral("UPDATE 印刷フォーム SET TM = 400, TM3 = 300 WHERE 型番 IN ('D401', 'D402')"));
    for (const char *paper : {"D-401", "D-402"}) {
        const SlipPrintRun run = print(QString::fromUtf8(paper));
        ASSERT_EQ(run.runs.size(), 2) << paper;
        for (const report::PageList &r : run.runs)
            EXPECT_EQ(r.count(), 1) << paper;
    }
}

TEST_F(SlipSheets, TheTwoPartSheetPrintsItsReceiptOnTheFirstPageOnly)
{
    sample(8);
    // The copies take this name, with 御中 added, while the receipt keeps the customer's own name.
    // The two checks below hold them apart.
    fields.印刷名 = QStringLiteral("山田様");
    const report::PageList pages = sheetPages(QStringLiteral("D-402"));
    expectDump(pages, QStringLiteral("rptD402-8.txt"));
    ASSERT_EQ(pages.count(), 2);
    EXPECT_EQ(texts(pages, 1, QStringLiteral("txt領収書金額")), QStringList{"129,628"});
    EXPECT_EQ(texts(pages, 1, QStringLiteral("txt領収書顧客名")), QStringList{"株式会社山田商店"});
    EXPECT_EQ(texts(pages, 1, QStringLiteral("txt顧客名")), QStringList(2, QStringLiteral("山田様  御中")));
    // The receipt splits its date over three fields. Under the era setting 2001 is written H13.
    EXPECT_EQ((QStringList{texts(pages, 1, "txtYY").value(0), texts(pages, 1, "txtMM").value(0),
                           texts(pages, 1, "txtDD").value(0)}),
              (QStringList{"H13", "05", "20"}));
    for (const char *name : {"txt領収書金額", "txt領収書顧客名", "txt領収書自社名", "txtYY", "txt但書", "txt領収書番号"})
        EXPECT_TRUE(texts(pages, 2, QString::fromUtf8(name)).isEmpty()) << name;
    // A copy is 4324 − 4n tall: the totals land on the same row on both pages.
    const QList<int> full = tops(pages, 1, QStringLiteral("txt入金計"));
    EXPECT_TRUE(full.isEmpty());
    // A filled row is 286 high and an empty one 290, so two lines and four empty rows take 1732,
    // and the copy is 4324 − 4 · 2 = 4316 tall. The totals come to 380 + 80 + 2355 + 1732 = 4547
    // in the first copy and 10163 in the second.
    EXPECT_EQ(tops(pages, 2, QStringLiteral("txt入金計")),
              (QList<int>{380 + 80 + 2355 + 2 * 286 + 4 * 290, 380 + 4080 + (4316 - 2700) + 2355 + 2 * 286 + 4 * 290}));
}

TEST_F(SlipSheets, TheReceiptDateFollowsTheYearSettingAndTheOffsetMovesTheReceipt)
{
    lines(1);
    // 西暦 is the western calendar, so the year comes out as 2001 and not H13.
    settings.g年号 = QStringLiteral("西暦");
    (void)data.exec(QStringLiteral("UPDATE 印刷フォーム SET TM3 = 100, 領収書顧客名サイズ = 18 WHERE 型番 = 'D402'"));
    settings.g自社名2.clear();
    report::PageList pages = sheetPages(QStringLiteral("D-402"));
    EXPECT_EQ(texts(pages, 1, QStringLiteral("txtYY")), QStringList{"2001"});
    const report::Page first = pages.page(0);
    const report::PageItem *name = first.find(QStringLiteral("txt領収書顧客名"));
    // find returns a pointer, so the test has to stop here if the item is absent, before the lines
    // below read through it.
    ASSERT_TRUE(name);
    EXPECT_EQ(name->fontSize, 18);
    // One line: copies of 4320, moved down from their six-line places.
    EXPECT_EQ(name->top, 380 + 8920 + 100 + 2 * (4320 - 4300) + 1600 + 1678);
    // The company block moves together with the name and keeps its distance of 11720 − 8920 = 2800
    // below it.
    EXPECT_EQ(pages.page(0).find(QStringLiteral("txt領収書自社情報"))->top, name->top - 8920 + 11720);
    // The customer name size of 18 does not spread to the amount, which stays at 20.
    EXPECT_EQ(pages.page(0).find(QStringLiteral("txt領収書金額"))->fontSize, 20);

    // The receipt takes its date from the payment date, so without one the year field is not
    // printed, whatever the slip's own date.
    fields.入金日付.reset();
    pages = sheetPages(QStringLiteral("D-402"));
    EXPECT_TRUE(texts(pages, 1, QStringLiteral("txtYY")).isEmpty());
}

TEST_F(SlipSheets, WithoutTheCompanyBlockTheCopiesLeaveItOutAndTheReceiptKeepsIt)
{
    lines(1);
    (void)data.exec(QStringLiteral("UPDATE 印刷フォーム SET 自社情報印刷 = 0 WHERE 型番 IN ('D401', 'D402')"));
    for (const char *paper : {"D-401", "D-402"}) {
        const report::PageList pages = sheetPages(QString::fromUtf8(paper));
        EXPECT_TRUE(texts(pages, 1, QStringLiteral("txt自社名")).isEmpty()) << paper;
        EXPECT_TRUE(texts(pages, 1, QStringLiteral("txt自社情報")).isEmpty()) << paper;
    }
    // 自社情報印刷 = 0 governs the copies; the receipt prints the issuing company all the same.
    EXPECT_EQ(texts(sheetPages(QStringLiteral("D-402")), 1, QStringLiteral("txt領収書自社名")),
              QStringList{"有限会社ルモ商事"});
}

TEST_F(SlipSheets, ThePlainA4NoteOfTenAndOfThirtyTwoLines)
{
    sample(10);
    fields.入金日付.reset();
    SlipPrintRun run = print(QStringLiteral("A4白紙"));
    // Plain A4 is one run holding all its pages, unlike the sheets, which make one run per page.
    // That is why the tests read runs[0] directly.
    ASSERT_EQ(run.runs.size(), 1);
    expectDump(run.runs[0], QStringLiteral("rpt納品書A401-10.txt"));
    ASSERT_FALSE(sales::Clear伝票明細(work));
    lines(32);
    run = print(QStringLiteral("A4白紙"));
    // A reference into run, so run must not be assigned again while pages is in use.
    const report::PageList &pages = run.runs[0];
    ASSERT_EQ(pages.count(), 2);
    // 31 ruled rows on every page, filled with empty rows after the data.
    EXPECT_EQ(pages.page(0).itemsNamed(QStringLiteral("Line2")).size(), 31);
    EXPECT_EQ(pages.page(1).itemsNamed(QStringLiteral("Line2")).size(), 31);
    EXPECT_EQ(texts(pages, 2, QStringLiteral("txt商品名")), QStringList{"商品32"});
    EXPECT_TRUE(texts(pages, 1, QStringLiteral("txt合計")).isEmpty());
    EXPECT_EQ(texts(pages, 2, QStringLiteral("txt合計")), QStringList{"129,628"});
    EXPECT_EQ(texts(pages, 2, QStringLiteral("Cp")), QStringList{"2"});
    EXPECT_EQ(texts(pages, 2, QStringLiteral("Tcp")), QStringList{"2"});
}

TEST_F(SlipSheets, ThePlainA4NotePrintsEveryLineAfterAGapAndNoPageBeyondItsCount)
{
    struct Case { int first; int gapAt; int last; int pages; };
    // At 31 rows a page, 40 lines need 2 pages and 100 need 4, since three pages hold 93. The
    // first case also empties row 6, to put a gap before the end.
    for (const Case &c : {Case{1, 6, 40, 2}, Case{1, 0, 100, 4}}) {
        SCOPED_TRACE(c.last);
        ASSERT_FALSE(sales::Clear伝票明細(work));
        lines(c.last);
        if (c.gapAt)
            exec(QStringLiteral("UPDATE w売伝明細 SET 商品名 = NULL, 数量 = NULL, 単価 = NULL, 金額 = NULL, 単位 = NULL "
                                "WHERE 行番号 = ?"),
                 {c.gapAt});
        const SlipPrintRun run = print(QStringLiteral("A4白紙"));
        const report::PageList &pages = run.runs[0];
        ASSERT_EQ(pages.count(), c.pages);
        QStringList printed;
        for (int p = 1; p <= c.pages; ++p)
            for (const QString &t : texts(pages, p, QStringLiteral("txt商品名")))
                printed << t;
        // The emptied row prints no name, so the first case gives 39 names out of 40 rows.
        EXPECT_EQ(printed.size(), c.last - (c.gapAt ? 1 : 0));
        // The last line must still be there after a gap. A count of filled rows would be one
        // short, at 39, whereas the count used reaches up to row 40.
        EXPECT_EQ(printed.last(), QStringLiteral("商品%1").arg(c.last));
        EXPECT_EQ(pages.page(c.pages - 1).itemsNamed(QStringLiteral("Line2")).size(), 31);
    }
}

TEST_F(SlipSheets, ThePlainA4RulingTakesThePrintFormColour)
{
    lines(1);
    (void)data.exec(QStringLiteral("UPDATE 印刷フォーム SET 白紙罫線色 = 255, タイトル1 = '納品書' WHERE 型番 = 'DA4'"));
    const report::PageList pages = print(QStringLiteral("A4白紙")).runs[0];
    const report::Page page = pages.page(0);
    // The red part sits in the low byte of the stored number, so 255 is pure red here and not blue
    // as in Qt's own RGB order.
    EXPECT_EQ(page.find(QStringLiteral("Line2"))->color, QColor(255, 0, 0));
    EXPECT_EQ(page.find(QStringLiteral("Shape2"))->color, QColor(255, 0, 0));
    EXPECT_EQ(page.find(QStringLiteral("Lblタイトル"))->color, QColor(255, 0, 0));
    EXPECT_EQ(page.find(QStringLiteral("Lblタイトル"))->text, QStringLiteral("納品書"));
    // The colour goes to the ruling and the title, and this label stays black.
    EXPECT_EQ(page.find(QStringLiteral("Label9"))->color, QColor(Qt::black));
}

// --- The two-copy sheets D-403 and D-405.

namespace {

// The figures in which the two sheets differ, so that one test body can check both. Tops are in
// twips: lowerTop counts from the page's top margin, name2Top and blockTop from the top of a copy.
struct TwoCopySheet
{
    const char *paper;
    const char *key;
    const char *upperTitle;
    const char *lowerSlot;
    // Also tells the sheets apart in the tests: 6 means D-403, otherwise it is D-405.
    int perPage;
    int leftMargin;
    int lowerTop;
    int headerHeight;
    // Where the company lines start when 自社名2 is empty; blockTop is their place when it is set.
    int name2Top;
    int blockTop;
    // The customer name size used when the print form holds 0.
    double customerSize;
};

const TwoCopySheet kD403{"D-403", "D403", "txt売伝タイトル1", "SubRptD4032", 6, 1080, 6340, 3400, 960, 1305, 14};
const TwoCopySheet kD405{"D-405", "D405", "txtタイトル1", "SubRptD4052", 14, 1040, 6320, 2760, 810, 1080, 16};

} // namespace

// Each slip of the list runs page by page; the dump holds them all, with
// every print-form offset moved off 0.
TEST_F(SlipSheets, TheSheetsForSlipsOfTwoToFortyFourLines)
{
    (void)data.exec(QStringLiteral("UPDATE 印刷フォーム SET LM = 30, TM = 20, TM1 = 10, TM2 = -40, T1 = 15, T2 = 25 "
                                   "WHERE 型番 IN ('D403', 'D404', 'D405')"));
    settings.gメモ太字 = true;
    for (const char *paper : {"D-403", "D-404", "D-405"}) {
        SCOPED_TRACE(paper);
        QString dump;
        // The counts stand on both sides of each sheet's page limit: 6 and 7 for D-403, 14 and 15
        // for D-405, 43 and 44 for D-404.
        for (int n : {2, 6, 7, 14, 15, 43, 44}) {
            ASSERT_FALSE(sales::Clear伝票明細(work));
            // The four special lines come first and plain ones follow from row 5. For n = 7 that
            // is sample(4) and lines(3, 5), which writes rows 5, 6 and 7.
            sample(std::min(n, 4));
            if (n > 4)
                lines(n - 4, 5);
            dump += QStringLiteral("== %1 lines\n").arg(n) + report::textDump(sheetPages(QString::fromUtf8(paper)));
        }
        // Compared once per paper after the last slip, with the hyphen dropped from the name:
        // D-403 is held against rptD403-slips.txt.
        testing_support::expectMatchesFile(
            dump, QStringLiteral("tests/reports/reports/expected/rpt%1-slips.txt").arg(QString::fromUtf8(paper).remove(u'-')));
    }
}

// The totals row stays 6850 below the copy's top for any number of lines;
// pages before the last leave the totals out, each sheet in its own way.
TEST_F(SlipSheets, TheTwoCopyTotalsKeepTheirRowAndShowOnTheLastPageOnly)
{
    for (const TwoCopySheet &sheet : {kD403, kD405}) {
        // One and two lines leave most rows empty, perPage fills the page exactly, and one more
        // starts a second page with a single line.
        for (int n : {1, 2, sheet.perPage, sheet.perPage + 1}) {
            SCOPED_TRACE(QStringLiteral("%1 %2").arg(sheet.paper).arg(n).toStdString());
            ASSERT_FALSE(sales::Clear伝票明細(work));
            lines(n);
            const report::PageList pages = sheetPages(QString::fromUtf8(sheet.paper));
            const int count = n > sheet.perPage ? 2 : 1;
            ASSERT_EQ(pages.count(), count);
            // 400 is the sheets' own top margin, with no offset set here. The upper totals stand
            // at 7370 on both sheets, the lower ones at 13590 on D-403 and 13570 on D-405.
            EXPECT_EQ(tops(pages, count, QStringLiteral("txt合計")), (QList<int>{400 + 120 + 6850, 400 + sheet.lowerTop + 6850}));
            EXPECT_EQ(texts(pages, count, QStringLiteral("txt合計")), QStringList(2, QStringLiteral("129,628")));
            EXPECT_EQ(tops(pages, count, QStringLiteral("txt伝票番号")), (QList<int>{400 + 120, 400 + sheet.lowerTop}));
            if (count == 1)
                continue;
            EXPECT_EQ(texts(pages, 1, QStringLiteral("txtカレントページ")), QStringList(2, QStringLiteral("1")));
            EXPECT_EQ(texts(pages, 1, QStringLiteral("txtトータルページ")), QStringList(2, QStringLiteral("2")));
            // D-403 leaves the totals of an earlier page out, apart from a full-width space in
            // txt税抜計. D-405 prints asterisks in all four fields.
            if (sheet.perPage == 6) {
                EXPECT_EQ(texts(pages, 1, QStringLiteral("txt税抜計")), QStringList(2, QStringLiteral("　")));
                for (const char *t : {"txt合計", "txt税計", "txt入金計"})
                    EXPECT_TRUE(texts(pages, 1, QString::fromUtf8(t)).isEmpty()) << t;
            } else {
                for (const char *t : {"txt税抜計", "txt合計", "txt税計", "txt入金計"})
                    EXPECT_EQ(texts(pages, 1, QString::fromUtf8(t)), QStringList(2, QStringLiteral("******"))) << t;
            }
        }
    }
}

TEST_F(SlipSheets, TheTwoCopyOffsetsMoveTheirCopyOrTitleAndLeaveTheRemarks)
{
    lines(2);
    (void)data.exec(QStringLiteral("UPDATE 印刷フォーム SET TM2 = 300, T2 = 200, TM1 = -50, LM = 30, タイトル1 = '納品書' "
                                   "WHERE 型番 IN ('D403', 'D405')"));
    for (const TwoCopySheet &sheet : {kD403, kD405}) {
        SCOPED_TRACE(sheet.paper);
        const report::PageList pages = sheetPages(QString::fromUtf8(sheet.paper));
        const QString upper = QString::fromUtf8(sheet.upperTitle);
        QString lower = upper;
        // The slot number is the one digit in either title name, so this turns txt売伝タイトル1 into
        // txt売伝タイトル2.
        lower.replace(u'1', u'2');
        EXPECT_EQ(texts(pages, 1, upper), QStringList{"納品書"});
        // Only タイトル1 was changed, so the lower copy keeps its stored title.
        EXPECT_EQ(texts(pages, 1, lower), QStringList{"売上伝票"});
        // TM1 = -50 moves the upper copy but not its title, which stays at 640 on D-403 and 580 on
        // D-405.
        EXPECT_EQ(tops(pages, 1, upper), QList<int>{400 + (sheet.perPage == 6 ? 240 : 180)});
        // The lower title follows T2 = 200 and not TM2 = 300: 7040 on D-403 and 6980 on D-405.
        EXPECT_EQ(tops(pages, 1, lower), QList<int>{400 + (sheet.perPage == 6 ? 6440 : 6380) + 200});
        // The number at the top of each copy shows the copy offsets: 120 − 50 = 70 above, and
        // lowerTop + 300 below.
        EXPECT_EQ(tops(pages, 1, QStringLiteral("txt伝票番号")), (QList<int>{400 + 70, 400 + sheet.lowerTop + 300}));
        // The remarks hang on the page and not on a copy, so neither TM1 nor TM2 moves them.
        EXPECT_EQ(tops(pages, 1, QStringLiteral("txt備考1")), QList<int>{400 + 5031});
        EXPECT_EQ(tops(pages, 1, QStringLiteral("txt備考2")), QList<int>{400 + 10701});
        EXPECT_EQ(pages.page(0).find(QStringLiteral("txt日付"))->left, sheet.leftMargin + 30 + 4770);
        EXPECT_EQ(texts(pages, 1, QStringLiteral("txt備考2")), QStringList{"毎度ありがとうございます"});
    }
}

// The header: date by the year setting, the company lines closing up, the
// default sizes, and bold memo lines.
TEST_F(SlipSheets, TheTwoCopyHeaderFollowsTheSettings)
{
    line({1, QStringLiteral("メモ行"), {}, {}, {}, {}, true});
    line({2, QStringLiteral("商品"), 0.0, 1234LL, QStringLiteral("個"), 0LL});
    settings.gメモ太字 = true;
    settings.g年号 = QStringLiteral("西暦");
    fields.日付 = QStringLiteral("2007/07/02");
    settings.g自社名2.clear();
    // With the phone number gone the FAX line must close up, which the check on the line breaks
    // around it shows.
    settings.g電話番号.clear();
    (void)data.exec(QStringLiteral("UPDATE 印刷フォーム SET 顧客名サイズ = 0, 自社名サイズ = 0, 自社情報サイズ = 0 "
                                   "WHERE 型番 IN ('D403', 'D405')"));
    for (const TwoCopySheet &sheet : {kD403, kD405}) {
        SCOPED_TRACE(sheet.paper);
        report::PageList pages = sheetPages(QString::fromUtf8(sheet.paper));
        EXPECT_EQ(textOn(pages, 1, QStringLiteral("txt日付")), QStringLiteral("2007/07/02"));
        const report::PageItem block = itemOn(pages, 1, QStringLiteral("txt自社情報")).value();
        // Without a second company name the block moves up into its place: 1480 on D-403 and 1330
        // on D-405.
        EXPECT_EQ(block.top, 400 + 120 + sheet.name2Top);
        EXPECT_TRUE(block.text.contains(QStringLiteral("\n  FAX 06-1111-3333\n")));
        EXPECT_EQ(block.fontSize, 11);
        EXPECT_EQ(itemOn(pages, 1, QStringLiteral("txt顧客名")).value().fontSize, sheet.customerSize);
        EXPECT_EQ(itemOn(pages, 1, QStringLiteral("txt自社名")).value().fontSize, 16);
        // Row 1 is a memo line without a quantity and row 2 has quantity 0; neither prints one.
        EXPECT_EQ(texts(pages, 1, QStringLiteral("txt数量")), QStringList{});
        EXPECT_EQ(texts(pages, 1, QStringLiteral("txt単価")), QStringList(2, QStringLiteral("1,234")));

        // With the second name back, the block starts lower, at 1825 on D-403 and 1600 on D-405.
        settings.g自社名2 = QStringLiteral("営業部");
        pages = sheetPages(QString::fromUtf8(sheet.paper));
        EXPECT_EQ(itemOn(pages, 1, QStringLiteral("txt自社情報")).value().top, 400 + 120 + sheet.blockTop);
        EXPECT_EQ(itemOn(pages, 1, QStringLiteral("txt自社名2")).value().fontSize, 11);
        // Emptied again because the next sheet in the loop starts with the checks for an empty
        // second name.
        settings.g自社名2.clear();
    }
    fields.日付 = QStringLiteral("平成 19年07月02日");
    settings.g年号 = QStringLiteral("和暦");
    // The sheet shortens the long era date to its initial and slashes.
    EXPECT_EQ(textOn(sheetPages(QStringLiteral("D-403")), 1, QStringLiteral("txt日付")), QStringLiteral("H 19/07/02"));
    // The false asks for a slip without its date, so the header value is empty and the field has
    // no text.
    EXPECT_TRUE(textOn(print(QStringLiteral("D-405"), false).runs.value(0), 1, QStringLiteral("txt日付")).isEmpty());
    (void)data.exec(QStringLiteral("UPDATE 印刷フォーム SET 自社情報印刷 = 0 WHERE 型番 = 'D405'"));
    settings.g自社名2 = QStringLiteral("営業部");
    const report::PageList pages = sheetPages(QStringLiteral("D-405"));
    // The switched-off company block wins even though a second company name is set.
    EXPECT_TRUE(texts(pages, 1, QStringLiteral("txt自社名")).isEmpty());
    EXPECT_TRUE(texts(pages, 1, QStringLiteral("txt自社情報")).isEmpty());
}

// The slip print leaves メモ empty on these sheets; a memo line in the page
// table prints bold under the setting, the long name unshrunk.
TEST_F(SlipSheets, TheTwoCopyMemoLinePrintsBoldUnderTheSetting)
{
    lines(2);
    (void)sheetPages(QStringLiteral("D-403"));
    // The print just made has filled the page table and the header values. The memo flag is then
    // set in that table directly, because the print itself does not carry it on this paper.
    exec(QStringLiteral("UPDATE w売伝明細印刷 SET メモ = 1, 商品名 = ? WHERE 商品名 = '商品1'"),
         {QStringLiteral("とても長い商品名がここに入りますのでフォントが小さくなります")});
    loadForm(QStringLiteral("D403"));
    for (bool setting : {true, false}) {
        settings.gメモ太字 = setting;
        // The layout is run on its own, since another print would refill the page table and lose
        // the changed row.
        rptD403 sheet(work, forms, prn, settings);
        const QList<report::PageItem> names = runLayout(sheet).page(0).itemsNamed(QStringLiteral("txt商品名"));
        // Two lines in each of two copies, with the changed line first.
        ASSERT_EQ(names.size(), 4);
        EXPECT_EQ(names[0].bold, setting);
        EXPECT_FALSE(names[1].bold);
        EXPECT_EQ(names[0].fontSize, 12);
    }
}

// --- The single sheet D-404.

TEST_F(SlipSheets, TheSingleSheetPrintsFortyThreeLinesAPageAndTheTotalsOnTheLast)
{
    lines(44);
    const SlipPrintRun run = print(QStringLiteral("D-404"));
    ASSERT_EQ(run.runs.size(), 2);
    const report::PageList first = run.runs[0], second = run.runs[1];
    ASSERT_EQ(first.count(), 1);
    ASSERT_EQ(second.count(), 1);
    // This sheet has a caption of its own, unlike the 売上伝票 of D-401.
    EXPECT_EQ(first.caption(), QStringLiteral("売上伝票明細"));
    EXPECT_EQ(texts(first, 1, QStringLiteral("txt商品名")).size(), 43);
    EXPECT_EQ(texts(second, 1, QStringLiteral("txt商品名")), QStringList{"商品44"});
    // Earlier pages print asterisks in the totals, as D-405 does.
    for (const char *t : {"txt入金計", "txt税抜計", "txt税計", "txt合計"})
        EXPECT_EQ(textOn(first, 1, QString::fromUtf8(t)), QStringLiteral("******")) << t;
    EXPECT_EQ(textOn(second, 1, QStringLiteral("txt合計")), QStringLiteral("129,628"));
    EXPECT_EQ(textOn(second, 1, QStringLiteral("txt入金計")), QStringLiteral("5,000"));
    EXPECT_EQ(texts(first, 1, QStringLiteral("txtカレントページ")), QStringList{"1"});
    EXPECT_EQ(texts(second, 1, QStringLiteral("txtトータルページ")), QStringList{"2"});
    // The footer stands below the 43rd line's place on both pages.
    EXPECT_EQ(itemOn(first, 1, QStringLiteral("txt商品名")).value().top, 380 + 2950);
    EXPECT_EQ(itemOn(first, 1, QStringLiteral("txt合計")).value().top,
              itemOn(second, 1, QStringLiteral("txt合計")).value().top);
}

// A full page and its totals stay on one sheet whatever the top offset;
// up to the footer's free foot the whole page moves down by it.
TEST_F(SlipSheets, TheSingleSheetKeepsAFullPageOnOneSheetForAnyTopOffset)
{
    // Exactly a full page, so any extra height would push the totals over to a second one.
    lines(43);
    for (int tm : {-200, 0, 3, 4, 300, 945, 1500}) {
        SCOPED_TRACE(tm);
        (void)data.exec(QStringLiteral("UPDATE 印刷フォーム SET TM = ? WHERE 型番 = 'D404'"), {tm});
        const SlipPrintRun run = print(QStringLiteral("D-404"));
        ASSERT_EQ(run.runs.size(), 1);
        const report::PageList &pages = run.runs[0];
        ASSERT_EQ(pages.count(), 1);
        EXPECT_EQ(texts(pages, 1, QStringLiteral("txt商品名")).size(), 43);
        const report::PageItem total = itemOn(pages, 1, QStringLiteral("txt合計")).value();
        EXPECT_EQ(total.text, QStringLiteral("129,628"));
        // 16838 twips is the height of A4, so the totals must end at least 5 twips above the
        // paper's edge.
        EXPECT_LE(total.top + total.height, 16838 - 5);
        // Offsets past 945 stop there: 1500 moves the page by 945, while -200 still moves it up by
        // the whole 200.
        const int moved = std::min(tm, 945);
        EXPECT_EQ(itemOn(pages, 1, QStringLiteral("txtタイトル")).value().top, 380 + moved + 220);
        EXPECT_EQ(texts(pages, 1, QStringLiteral("txt商品名")).size(), 43);
        // The 43rd line stands 42 steps of 285 below the first: 15300 without an offset and 16245
        // at the largest move.
        EXPECT_EQ(tops(pages, 1, QStringLiteral("txt金額")).last(), 380 + moved + 2950 + 42 * 285);
    }
}

TEST_F(SlipSheets, TheSingleSheetHeaderAndLines)
{
    const QString longName = QStringLiteral("とても長い商品名がここに入りますのでフォントが小さくなります");
    // Three names for the three cases of the font fit: one that shrinks to fit, one that fits at
    // once, and one of 200 characters that cannot fit.
    line({1, longName, 1.0, 10LL, QStringLiteral("個"), 10LL});
    line({2, QStringLiteral("短い名前"), 0.0, 0LL, QStringLiteral("個"), 0LL});
    line({3, QString(200, u'長'), 1.0, 10LL, QStringLiteral("個"), 10LL});
    settings.g自社名2.clear();
    (void)data.exec(QStringLiteral("UPDATE 印刷フォーム SET T1 = 100, 顧客名サイズ = 0 WHERE 型番 = 'D404'"));
    report::PageList pages = sheetPages(QStringLiteral("D-404"));
    const report::PageItem title = itemOn(pages, 1, QStringLiteral("txtタイトル")).value();
    EXPECT_EQ(title.text, QStringLiteral("売上伝票"));
    EXPECT_EQ(title.top, 380 + 220 + 100);
    EXPECT_EQ(itemOn(pages, 1, QStringLiteral("txt自社情報")).value().top, 380 + 990);
    // A size of 0 in the print form means the sheet's default, 16 here.
    EXPECT_EQ(itemOn(pages, 1, QStringLiteral("txt顧客名")).value().fontSize, 16);
    EXPECT_EQ(textOn(pages, 1, QStringLiteral("txt日付")), QStringLiteral("H 13/05/20"));
    const QList<report::PageItem> names = pages.page(0).itemsNamed(QStringLiteral("txt商品名"));
    ASSERT_EQ(names.size(), 3);
    EXPECT_LT(names[0].fontSize, 12);
    EXPECT_EQ(names[1].fontSize, 12);
    EXPECT_EQ(names[2].fontSize, 12);  // too long even at 5 points
    // Quantity and price 0 print nothing; the price stands 15 above its line.
    EXPECT_EQ(tops(pages, 1, QStringLiteral("txt数量")), (QList<int>{names[0].top, names[2].top}));
    EXPECT_EQ(tops(pages, 1, QStringLiteral("txt単価")), (QList<int>{names[0].top - 15, names[2].top - 15}));

    // A second company name is set on purpose: with 自社情報印刷 = 0 the company fields must stay empty
    // all the same.
    settings.g自社名2 = QStringLiteral("営業部");
    (void)data.exec(QStringLiteral("UPDATE 印刷フォーム SET タイトル1 = '納品書', 自社情報印刷 = 0 WHERE 型番 = 'D404'"));
    pages = sheetPages(QStringLiteral("D-404"));
    EXPECT_EQ(textOn(pages, 1, QStringLiteral("txtタイトル")), QStringLiteral("納品書"));
    EXPECT_TRUE(textOn(pages, 1, QStringLiteral("txt自社名")).isEmpty());
    EXPECT_TRUE(textOn(pages, 1, QStringLiteral("txt自社情報")).isEmpty());
}
