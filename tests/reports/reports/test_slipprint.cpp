// The slip print before its layouts: which paper takes which routine, the
// pages of a slip and the lines of each in the page table, the decimal
// parts, and the header values each paper receives.

#include "reports/slipprint.h"
#include "slipfixture.h"

using namespace reports;
using namespace reports_testing;

namespace {

struct SlipPrint : SlipFixture
{
    // The product names a page prints in its first copy.
    static QStringList firstCopy(const report::Page &page, int linesPerCopy)
    {
        QStringList names;
        for (const report::PageItem &i : page.itemsNamed(QStringLiteral("txt商品名")))
            names << i.text;
        return names.mid(0, linesPerCopy);
    }
};

} // namespace

TEST_F(SlipPrint, ThePaperListTextChoosesTheRoutineExactlyAndAnythingElsePrintsOnPlainA4)
{
    struct Case { const char *text; const char *key; int lines; };
    for (const Case &c : {Case{"D-401", "D401", 6}, Case{"D-402", "D402", 6}, Case{"D-403", "D403", 6},
                          Case{"D-404", "D404", 43}, Case{"D-405", "D405", 14}, Case{"A4白紙", "DA4", 0},
                          Case{"d-401", "DA4", 0}, Case{"D-401 ", "DA4", 0}, Case{"", "DA4", 0}, Case{"B-401", "DA4", 0}}) {
        SCOPED_TRACE(c.text);
        const SlipPaper &p = slipPaper(QString::fromUtf8(c.text));
        EXPECT_EQ(p.formKey, QString::fromUtf8(c.key));
        EXPECT_EQ(p.linesPerPage, c.lines);
    }
}

// Pages of N lines, the page values of every run and the lines each page
// prints; every copy of a page shows the same lines.
TEST_F(SlipPrint, ASlipIsCutIntoPagesOfTheSheetsLines)
{
    struct Case { const char *paper; int lines; int pages; int onLast; int copies; };
    const Case cases[] = {
        {"D-401", 1, 1, 1, 3}, {"D-401", 6, 1, 6, 3}, {"D-401", 7, 2, 1, 3},
        {"D-401", 15, 3, 3, 3}, {"D-401", 100, 17, 4, 3}, {"D-402", 7, 2, 1, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.paper << " " << c.lines);
        ASSERT_FALSE(sales::Clear伝票明細(work));
        lines(c.lines);
        const SlipPrintRun run = print(QString::fromUtf8(c.paper));
        ASSERT_FALSE(run.failed()) << qPrintable(run.error);
        ASSERT_EQ(run.runs.size(), c.pages);
        EXPECT_EQ(prn.gPrnトータルページ, c.pages);
        EXPECT_EQ(prn.gPrnカレントページ, c.pages);
        EXPECT_EQ(prn.gPrn明細行数, c.onLast);
        for (int p = 0; p < c.pages; ++p) {
            ASSERT_EQ(run.runs[p].count(), 1) << "page " << p + 1;
            const report::Page page = run.runs[p].page(0);
            const int onPage = p + 1 < c.pages ? 6 : c.onLast;
            EXPECT_EQ(page.itemsNamed(QStringLiteral("txt商品名")).size(), onPage * c.copies);
            EXPECT_EQ(firstCopy(page, onPage).first(), QStringLiteral("商品%1").arg(p * 6 + 1));
            EXPECT_EQ(page.find(QStringLiteral("txtカレントページ"))->text, QString::number(p + 1));
            EXPECT_EQ(page.find(QStringLiteral("txtトータルページ"))->text, QString::number(c.pages));
        }
        // The page table keeps the last page's lines until the next print.
        EXPECT_EQ(printTable().size(), c.onLast);
    }
}

TEST_F(SlipPrint, EmptyGridRowsArePassedOverAndAnEmptyNameIsALine)
{
    lines(3);
    lines(1, 5);
    lines(4, 7);
    line({12, QString(""), {}, {}, {}, {}});
    const SlipPrintRun run = print(QStringLiteral("D-401"));
    ASSERT_EQ(run.runs.size(), 2);
    EXPECT_EQ(firstCopy(run.runs[0].page(0), 6),
              (QStringList{"商品1", "商品2", "商品3", "商品5", "商品7", "商品8"}));
    // The second page starts at the first line that did not fit; the empty
    // name prints as an empty line.
    EXPECT_EQ(run.runs[1].page(0).itemsNamed(QStringLiteral("txt商品名")).size(), 2 * 3);
    EXPECT_EQ(printTable(QStringLiteral("行番号")), (QStringList{"9", "10", "12"}));
    EXPECT_EQ(printTable(), (QStringList{"商品9", "商品10", ""}));
    EXPECT_EQ(prn.gPrn明細行数, 3);
}

TEST_F(SlipPrint, ASlipWithoutLinesPrintsNoSheetAndLeavesThePageTableAlone)
{
    lines(2);
    ASSERT_EQ(print(QStringLiteral("D-402")).runs.size(), 1);
    ASSERT_FALSE(sales::Clear伝票明細(work));
    const SlipPrintRun run = print(QStringLiteral("D-401"));
    EXPECT_FALSE(run.failed());
    EXPECT_TRUE(run.runs.isEmpty());
    EXPECT_EQ(prn.gPrnトータルページ, 0);
    EXPECT_EQ(printTable().size(), 2);
    // Plain A4 runs all the same, and prints no page.
    const SlipPrintRun a4 = print(QStringLiteral("A4白紙"));
    ASSERT_EQ(a4.runs.size(), 1);
    EXPECT_EQ(a4.runs[0].count(), 0);
}

// The whole part cut toward zero, the decimals by the sheet's rule; a
// negative value below one keeps its minus on the decimals.
TEST_F(SlipPrint, QuantitiesAndPricesSplitIntoWholePartAndDecimalsBySheet)
{
    struct Case { QVariant v; QVariant whole; const char *d401; const char *others; };
    const Case cases[] = {
        {QVariant(), QVariant(), "<null>", "<null>"},
        {0.0, 0.0, "<null>", "  "},
        {3.0, 3.0, "00", "  "},
        {2.5, 2.0, "50", "5"},
        {2.25, 2.0, "25", "25"},
        {2.05, 2.0, "05", "05"},
        {-1.25, -1.0, "25", "25"},
        {-2.5, -2.0, "50", "5"},
        {-0.5, 0.0, "-50", "-5"},
    };
    settings.g数量小数 = true;
    settings.g単価小数 = true;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.v.toString().toStdString());
        for (const char *paper : {"D-401", "D-402", "D-404"}) {
            SCOPED_TRACE(paper);
            const bool d401 = QString::fromUtf8(paper) == u"D-401";
            line({1, QStringLiteral("品"), c.v, c.v.isValid() ? QVariant(Currency::fromDouble(c.v.toDouble()).units()) : QVariant(),
                  QStringLiteral("個"), 0LL});
            exec(QStringLiteral("UPDATE w売伝明細 SET 単価 = ? WHERE 行番号 = 1"),
                 {c.v.isValid() ? db::Value(Currency::fromDouble(c.v.toDouble())) : db::Value()});
            const SlipPage page = fillSlipPage(work, slipPaper(QString::fromUtf8(paper)), settings, 0);
            ASSERT_FALSE(page.error);
            const QString digits = QString::fromUtf8(d401 ? c.d401 : c.others);
            EXPECT_EQ(printTable(QStringLiteral("数量小数部")), QStringList{digits});
            EXPECT_EQ(printTable(QStringLiteral("単価小数部")), QStringList{digits});
            const QString whole = c.whole.isValid() ? QString::number(c.whole.toDouble()) : QStringLiteral("<null>");
            EXPECT_EQ(printTable(QStringLiteral("数量")), QStringList{whole});
            EXPECT_EQ(printTable(QStringLiteral("単価")),
                      QStringList{c.whole.isValid() ? Currency::fromYen(qint64(c.whole.toDouble())).toString() : whole});
        }
    }
    // With the settings off the decimals stay Null on every sheet.
    settings.g数量小数 = false;
    settings.g単価小数 = false;
    line({1, QStringLiteral("品"), 2.5, 1000LL});
    for (const char *paper : {"D-401", "D-402"}) {
        ASSERT_FALSE(fillSlipPage(work, slipPaper(QString::fromUtf8(paper)), settings, 0).error);
        EXPECT_EQ(printTable(QStringLiteral("数量小数部")), QStringList{"<null>"});
        EXPECT_EQ(printTable(QStringLiteral("単価小数部")), QStringList{"<null>"});
    }
}

TEST_F(SlipPrint, OnlyTheThreePartSheetCarriesTheProductCodeAndTheMemoFlags)
{
    line({1, QStringLiteral("メモ"), {}, {}, {}, {}, true, true, 77});
    ASSERT_FALSE(fillSlipPage(work, slipPaper(QStringLiteral("D-401")), settings, 0).error);
    EXPECT_EQ(printTable(QStringLiteral("商品コード || '/' || メモ || '/' || Bold")), QStringList{"77/1/1"});
    ASSERT_FALSE(fillSlipPage(work, slipPaper(QStringLiteral("D-402")), settings, 0).error);
    EXPECT_EQ(printTable(QStringLiteral("ifnull(商品コード, 'null') || '/' || メモ || '/' || Bold")),
              QStringList{"null/0/0"});
}

TEST_F(SlipPrint, EachPaperReceivesItsHeaderValues)
{
    fields.印刷名 = QStringLiteral("山田様(画面)");
    fields.印刷名称 = QStringLiteral("山田商店(保存)");
    prn.gPrn但書 = QStringLiteral("前の但書");
    prn.gPrn自社名 = QStringLiteral("前の自社名");
    const SlipPaper &d401 = slipPaper(QStringLiteral("D-401"));
    setSlipHeader(prn, d401, fields, settings, true);
    EXPECT_EQ(prn.gPrn郵便番号, QStringLiteral("100-0001"));
    EXPECT_EQ(prn.gPrn印刷名, QStringLiteral("山田商店(保存)"));
    EXPECT_EQ(prn.gPrn日付, QStringLiteral("平成 13年05月20日"));
    EXPECT_EQ(prn.gPrn入金計, QStringLiteral("5,000"));
    EXPECT_EQ(prn.gPrn備考, fields.備考);
    // Values the paper does not use keep what an earlier print left.
    EXPECT_EQ(prn.gPrn但書, QStringLiteral("前の但書"));
    EXPECT_EQ(prn.gPrn自社名, QStringLiteral("前の自社名"));

    fields.入金日付 = QDate(2001, 5, 21);
    setSlipHeader(prn, slipPaper(QStringLiteral("D-402")), fields, settings, false);
    EXPECT_EQ(prn.gPrn日付, QString());
    EXPECT_EQ(prn.gPrn印刷名, QStringLiteral("山田様(画面)"));
    EXPECT_EQ(prn.gPrn入金日付.toString(), QStringLiteral("2001/05/21"));
    EXPECT_EQ(prn.gPrn但書, QStringLiteral("お品代として"));
    fields.入金日付.reset();
    setSlipHeader(prn, slipPaper(QStringLiteral("D-402")), fields, settings, true);
    EXPECT_TRUE(prn.gPrn入金日付.isNull());

    prn.gPrn入金計 = QStringLiteral("前");
    setSlipHeader(prn, slipPaper(QStringLiteral("A4白紙")), fields, settings, true);
    EXPECT_EQ(prn.gPrn郵便番号, QStringLiteral("1000001"));
    EXPECT_EQ(prn.gPrn自社名, settings.g自社名);
    EXPECT_EQ(prn.gPrn自社名2, settings.g自社名2);
    EXPECT_EQ(prn.gPrn入金計, QStringLiteral("前"));
}

// The plain-A4 note counts up to the last named line, so that lines after a
// gap in the grid are not left off.
TEST_F(SlipPrint, ThePlainA4LineCountReachesTheLastNamedLine)
{
    EXPECT_EQ(a4LineCount(work), 0);
    lines(5);
    EXPECT_EQ(a4LineCount(work), 5);
    lines(34, 7);
    EXPECT_EQ(a4LineCount(work), 40);
    print(QStringLiteral("A4白紙"));
    EXPECT_EQ(prn.gPrn明細数, 40);
}

TEST_F(SlipPrint, APaperWithoutItsLayoutFailsTheWholePrint)
{
    lines(2);
    // A sheet whose print settings are there but no layout.
    SlipPaper paper = slipPaper(QStringLiteral("D-404"));
    paper.formKey = QStringLiteral("B401");
    const SlipPrintRun run = runSlipPrint(paper, fields, true, context);
    EXPECT_TRUE(run.failed());
    EXPECT_TRUE(run.runs.isEmpty());
}

TEST_F(SlipPrint, AFailedWriteToThePageTableStopsThePrint)
{
    lines(8);
    exec(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON w売伝明細印刷 WHEN NEW.行番号 = 7 "
                        "BEGIN SELECT RAISE(ABORT, 'disk full'); END"),
         {});
    const SlipPrintRun run = print(QStringLiteral("D-401"));
    EXPECT_TRUE(run.failed());
    // The first page was laid out; the second never is.
    EXPECT_EQ(run.runs.size(), 1);
}
