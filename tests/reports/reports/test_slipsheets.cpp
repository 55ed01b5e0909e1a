// The slip sheets as they print: D-401's three copies and D-402's two with
// the receipt, to the twip with the print-form offsets, the totals on the
// last page only, and the plain-A4 delivery note's pages and ruling.

#include "slipfixture.h"

#include <array>

using namespace reports;
using namespace reports_testing;

namespace {

struct SlipSheets : SlipFixture
{
    SlipSheets()
    {
        settings.g数量小数 = true;
        settings.g単価小数 = true;
    }
    // A slip with decimals, a memo line and a long name.
    void sample(int n)
    {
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
        EXPECT_FALSE(run.failed()) << qPrintable(run.error);
        QList<report::Page> pages = pagesOf(run);
        return report::PageList(run.runs.value(0).caption(), run.runs.value(0).setup(), pages);
    }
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
    EXPECT_EQ(texts(pages, 1, QStringLiteral("txt税抜計")), QStringList(3, QStringLiteral("　")));
    const std::array<int, 3> kCopyTops = {50, 5642, 11234};
    const QList<int> last = tops(pages, 2, QStringLiteral("txt合計"));
    ASSERT_EQ(last.size(), 3);
    // On paper: margin 380, copy top 50 / 5642 / 11234, header 2355, 6 lines of 288.
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(last[k], 380 + kCopyTops[size_t(k)] + 2355 + 6 * 288) << k;
    EXPECT_EQ(texts(pages, 2, QStringLiteral("txt合計")), QStringList(3, QStringLiteral("129,628")));
    EXPECT_EQ(tops(pages, 1, QStringLiteral("txt備考3")), QList<int>{380 + 15686});
}

TEST_F(SlipSheets, PrintFormOffsetsMoveOnlyTheirOwnPart)
{
    lines(6);
    (void)data.exec(QStringLiteral("UPDATE 印刷フォーム SET T1 = 100, TM2 = -50, LM = 30, TM = 20, タイトル2 = '御請求書' "
                                   "WHERE 型番 = 'D401'"));
    const report::PageList pages = sheetPages(QStringLiteral("D-401"));
    EXPECT_EQ(tops(pages, 1, QStringLiteral("txt売伝タイトル1")), QList<int>{400 + 250 + 100});
    EXPECT_EQ(tops(pages, 1, QStringLiteral("txt売伝タイトル2")), QList<int>{400 + 5812});
    EXPECT_EQ(texts(pages, 1, QStringLiteral("txt売伝タイトル2")), QStringList{"御請求書"});
    EXPECT_EQ(texts(pages, 1, QStringLiteral("txt売伝タイトル3")), QStringList{"納品書(控)"});
    const QList<int> dates = tops(pages, 1, QStringLiteral("txt日付"));
    EXPECT_EQ(dates, (QList<int>{400 + 50 + 30, 400 + 5642 - 50 + 30, 400 + 11234 + 30}));
    EXPECT_EQ(tops(pages, 1, QStringLiteral("txt備考2")), QList<int>{400 + 10154});
    EXPECT_EQ(pages.page(0).find(QStringLiteral("txt日付"))->left, 1100 + 30 + 4819);
}

// A sheet page is one sheet of paper, whatever the top offset.
TEST_F(SlipSheets, ALargeTopOffsetKeepsEachPageOnOneSheet)
{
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
    fields.印刷名 = QStringLiteral("山田様");
    const report::PageList pages = sheetPages(QStringLiteral("D-402"));
    expectDump(pages, QStringLiteral("rptD402-8.txt"));
    ASSERT_EQ(pages.count(), 2);
    EXPECT_EQ(texts(pages, 1, QStringLiteral("txt領収書金額")), QStringList{"129,628"});
    EXPECT_EQ(texts(pages, 1, QStringLiteral("txt領収書顧客名")), QStringList{"株式会社山田商店"});
    EXPECT_EQ(texts(pages, 1, QStringLiteral("txt顧客名")), QStringList(2, QStringLiteral("山田様  御中")));
    EXPECT_EQ((QStringList{texts(pages, 1, "txtYY").value(0), texts(pages, 1, "txtMM").value(0),
                           texts(pages, 1, "txtDD").value(0)}),
              (QStringList{"H13", "05", "20"}));
    for (const char *name : {"txt領収書金額", "txt領収書顧客名", "txt領収書自社名", "txtYY", "txt但書", "txt領収書番号"})
        EXPECT_TRUE(texts(pages, 2, QString::fromUtf8(name)).isEmpty()) << name;
    // A copy is 4324 − 4n tall: the totals land on the same row on both pages.
    const QList<int> full = tops(pages, 1, QStringLiteral("txt入金計"));
    EXPECT_TRUE(full.isEmpty());
    EXPECT_EQ(tops(pages, 2, QStringLiteral("txt入金計")),
              (QList<int>{380 + 80 + 2355 + 2 * 286 + 4 * 290, 380 + 4080 + (4316 - 2700) + 2355 + 2 * 286 + 4 * 290}));
}

TEST_F(SlipSheets, TheReceiptDateFollowsTheYearSettingAndTheOffsetMovesTheReceipt)
{
    lines(1);
    settings.g年号 = QStringLiteral("西暦");
    (void)data.exec(QStringLiteral("UPDATE 印刷フォーム SET TM3 = 100, 領収書顧客名サイズ = 18 WHERE 型番 = 'D402'"));
    settings.g自社名2.clear();
    report::PageList pages = sheetPages(QStringLiteral("D-402"));
    EXPECT_EQ(texts(pages, 1, QStringLiteral("txtYY")), QStringList{"2001"});
    const report::PageItem *name = pages.page(0).find(QStringLiteral("txt領収書顧客名"));
    ASSERT_TRUE(name);
    EXPECT_EQ(name->fontSize, 18);
    // One line: copies of 4320, moved down from their six-line places.
    EXPECT_EQ(name->top, 380 + 8920 + 100 + 2 * (4320 - 4300) + 1600 + 1678);
    EXPECT_EQ(pages.page(0).find(QStringLiteral("txt領収書自社情報"))->top, name->top - 8920 + 11720);
    EXPECT_EQ(pages.page(0).find(QStringLiteral("txt領収書金額"))->fontSize, 20);

    fields.入金日付.clear();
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
    EXPECT_EQ(texts(sheetPages(QStringLiteral("D-402")), 1, QStringLiteral("txt領収書自社名")),
              QStringList{"有限会社ルモ商事"});
}

TEST_F(SlipSheets, ThePlainA4NoteOfTenAndOfThirtyTwoLines)
{
    sample(10);
    fields.入金日付.clear();
    SlipPrintRun run = print(QStringLiteral("A4白紙"));
    ASSERT_EQ(run.runs.size(), 1);
    expectDump(run.runs[0], QStringLiteral("rpt納品書A401-10.txt"));
    ASSERT_FALSE(sales::Clear伝票明細(work));
    lines(32);
    run = print(QStringLiteral("A4白紙"));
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
        EXPECT_EQ(printed.size(), c.last - (c.gapAt ? 1 : 0));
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
    EXPECT_EQ(page.find(QStringLiteral("Line2"))->color, QColor(255, 0, 0));
    EXPECT_EQ(page.find(QStringLiteral("Shape2"))->color, QColor(255, 0, 0));
    EXPECT_EQ(page.find(QStringLiteral("Lblタイトル"))->color, QColor(255, 0, 0));
    EXPECT_EQ(page.find(QStringLiteral("Lblタイトル"))->text, QStringLiteral("納品書"));
    EXPECT_EQ(page.find(QStringLiteral("Label9"))->color, QColor(Qt::black));
}
