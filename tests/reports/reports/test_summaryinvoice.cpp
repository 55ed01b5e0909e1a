// The summary invoice sheet over w合計請求書印刷: three records a sheet in
// their parts, the part offsets, the company block without a second name
// line, the print-form fonts, the issue date by the era setting and the
// stored carry-over.

#include "reports/reports/rptsummaryinvoice.h"
#include "platform/base/format.h"
#include "sheetfixture.h"

using namespace reports;
using namespace reports_testing;

namespace {

struct SummaryInvoice : SheetFixture
{
    struct Record
    {
        QString 顧客名 = QStringLiteral("株式会社山田商店 様");
        QString 顧客情報 = QStringLiteral("〒100-0001\r\n東京都千代田区千代田1-1\r\nTEL 03-1234-5678");
        QString 自社名2 = QStringLiteral("営業部");
        QString 印刷日 = QStringLiteral("2001/05/20");
        qint64 前回 = 100000, 入金 = 30000, 値引 = 0, 繰越 = 70000, 税抜 = 50000, 税 = 2500, 合計 = 122500;
    };

    void add(const Record &r)
    {
        exec(QStringLiteral("INSERT INTO w合計請求書印刷 (顧客名, 顧客情報, 自社名, 自社名2, 自社情報, 請求期間, 印刷日, "
                            "前回請求額, 税抜額, 税額, 入金額, 入金値引き, 繰越額, 合計金額) "
                            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
             {r.顧客名, r.顧客情報,
              QStringLiteral("有限会社ルモ商事"), r.自社名2.isEmpty() ? db::Value() : db::Value(r.自社名2),
              QStringLiteral("〒530-0001\r\n大阪府大阪市北区梅田1-1\r\nTEL 06-1111-2222  FAX 06-1111-3333\r\n"
                             "取引銀行　北浜銀行 本店 普通 1234567"),
              QStringLiteral("請求期間  2001/04/21 ～ 2001/05/20"), r.印刷日, Currency::fromYen(r.前回),
              Currency::fromYen(r.税抜), Currency::fromYen(r.税), Currency::fromYen(r.入金), Currency::fromYen(r.値引),
              Currency::fromYen(r.繰越), Currency::fromYen(r.合計)});
    }
    void addCustomers(int count)
    {
        for (int i = 1; i <= count; ++i) {
            Record r;
            r.顧客名 = QStringLiteral("顧客%1 様").arg(i);
            r.合計 += i;
            add(r);
        }
    }
    report::PageList print()
    {
        rpt合計請求書B601 layout(work, forms, settings);
        return runLayout(layout);
    }
    // The tops of a control's items on a page, record by record.
    static QList<int> topsOf(const report::PageList &pages, int page, const QString &name)
    {
        QList<int> tops;
        for (const report::PageItem &i : pages.page(page - 1).itemsNamed(name))
            tops << i.top;
        return tops;
    }
};

} // namespace

TEST_F(SummaryInvoice, OneToFourRecordsFillTheSheetsThreeAtATime)
{
    loadForm(QStringLiteral("B601"));
    settings.g年号 = QStringLiteral("和暦");
    for (int count = 1; count <= 4; ++count) {
        SCOPED_TRACE(count);
        exec(QStringLiteral("DELETE FROM w合計請求書印刷"), {});
        addCustomers(count);
        const report::PageList pages = print();
        ASSERT_EQ(pages.count(), count > 3 ? 2 : 1);
        expectDump(pages, QStringLiteral("rpt合計請求書B601-%1.txt").arg(count));
        // Sheet sections no record reaches stay blank; the fourth record opens the next
        // sheet in its first part.
        EXPECT_EQ(pages.page(0).itemsNamed(QStringLiteral("txt顧客名")).size(), std::min(count, 3));
        if (count == 4) {
            EXPECT_EQ(topsOf(pages, 2, QStringLiteral("txt顧客名")), QList<int>{460 + 1430});
        }
    }
}

TEST_F(SummaryInvoice, EachPartMovesByItsOwnOffsetBelowTheSheetsMargins)
{
    core::PrnFormRec &form = loadForm(QStringLiteral("B601"));
    form.LM = 15;
    form.TM = -25;
    form.TM1 = 10;
    form.TM2 = 20;
    form.TM3 = 30;
    addCustomers(4);
    const report::PageList pages = print();
    ASSERT_EQ(pages.count(), 2);
    const int top = 460 - 25;
    EXPECT_EQ(topsOf(pages, 1, QStringLiteral("txt顧客名")),
              (QList<int>{top + 1430 + 10, top + 5400 + 1430 + 20 + 200, top + 10800 + 1430 + 30 + 400}));
    EXPECT_EQ(topsOf(pages, 2, QStringLiteral("txt顧客名")), QList<int>{top + 1430 + 10});
    EXPECT_EQ(pages.page(0).find(QStringLiteral("txt顧客名"))->left, 880 + 15 + 354);
    EXPECT_EQ(topsOf(pages, 1, QStringLiteral("txt合計金額")).last(), top + 10800 + 4000 + 30 + 400);
}

// The sheet keeps three records whatever room the top offset leaves: less
// than three bands (a high offset) or more (a negative one).
TEST_F(SummaryInvoice, ASheetHoldsThreeRecordsWhateverRoomTheOffsetsLeave)
{
    core::PrnFormRec &form = loadForm(QStringLiteral("B601"));
    addCustomers(4);
    for (int tm : {600, -2500}) {
        SCOPED_TRACE(tm);
        form.TM = tm;
        const report::PageList pages = print();
        ASSERT_EQ(pages.count(), 2);
        EXPECT_EQ(topsOf(pages, 1, QStringLiteral("txt顧客名")),
                  (QList<int>{460 + tm + 1430, 460 + tm + 5400 + 1630, 460 + tm + 10800 + 1830}));
        EXPECT_EQ(topsOf(pages, 2, QStringLiteral("txt顧客名")), QList<int>{460 + tm + 1430});
        if (tm > 0) {
            expectDump(pages, QStringLiteral("rpt合計請求書B601-short.txt"));
        }
    }
}

// One- and two-line addresses with the telephone, long and short names, in
// every part of the sheet with the form's offsets: each line of the block
// prints whole in its box, above the name.
TEST_F(SummaryInvoice, EveryLineOfTheCustomerBlockPrintsWholeAboveTheName)
{
    core::PrnFormRec &form = loadForm(QStringLiteral("B601"));
    form.LM = 200;
    form.TM = 300;
    form.TM2 = -150;
    form.TM3 = 250;
    const QString oneLine = QStringLiteral("〒100-0001\r\n東京都千代田区千代田1-1\r\nTEL 03-1234-5678");
    const QString twoLines = QStringLiteral("〒100-0001\r\n東京都千代田区千代田1-1\r\n山田ビル101号室\r\nTEL 0120-123-4567");
    const QString longName = QStringLiteral("株式会社山田商店ホールディングス大阪北支店営業第二課 御中");
    for (const auto &[info, name] : {std::pair{twoLines, longName}, {oneLine, QStringLiteral("山田 様")},
                                     {twoLines, QStringLiteral("山田 様")}}) {
        Record r;
        r.顧客情報 = info;
        r.顧客名 = name;
        add(r);
    }
    const report::PageList pages = print();
    const QList<report::PageItem> blocks = pages.page(0).itemsNamed(QStringLiteral("txt顧客情報"));
    const QList<report::PageItem> names = pages.page(0).itemsNamed(QStringLiteral("txt顧客名"));
    ASSERT_EQ(blocks.size(), 3);
    ASSERT_EQ(names.size(), 3);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(blocks[i].text.contains(QStringLiteral("TEL ")));
        EXPECT_EQ(overflowOf(blocks[i]), QString());
        EXPECT_LE(blocks[i].top + blocks[i].height, names[i].top);
    }
    // The short block keeps the form's size.
    EXPECT_EQ(blocks[1].fontSize, 11);
}

TEST_F(SummaryInvoice, WithoutASecondNameLineTheCompanyBlockMovesUpIntoItsPlace)
{
    loadForm(QStringLiteral("B601"));
    SummaryInvoice::Record with, without;
    without.自社名2.clear();
    add(with);
    add(without);
    const report::PageList pages = print();
    EXPECT_EQ(topsOf(pages, 1, QStringLiteral("txt自社情報")), (QList<int>{460 + 1417, 460 + 5400 + 1134 + 200}));
    EXPECT_EQ(pages.page(0).itemsNamed(QStringLiteral("txt自社名2")).size(), 1);
}

TEST_F(SummaryInvoice, FontsComeFromThePrintFormWithTheSheetsDefaultsForZero)
{
    // As shipped: empty columns give the cache's defaults.
    core::PrnFormRec &form = loadForm(QStringLiteral("B601"));
    add({});
    report::PageList pages = print();
    std::optional<report::PageItem> name = itemOn(pages, 1, QStringLiteral("txt顧客名"));
    ASSERT_TRUE(name);
    EXPECT_EQ(name->fontFamily, QStringLiteral("IPAPMincho"));
    EXPECT_EQ(name->fontSize, 12);
    EXPECT_FALSE(name->bold);

    // Sizes of 0 stored: the sheet's own defaults, not bold.
    form.顧客名サイズ = form.自社名サイズ = form.顧客情報サイズ = form.自社情報サイズ = 0;
    pages = print();
    EXPECT_EQ(pages.page(0).find(QStringLiteral("txt顧客名"))->fontSize, 16);
    EXPECT_EQ(pages.page(0).find(QStringLiteral("txt自社名"))->fontSize, 16);
    EXPECT_EQ(pages.page(0).find(QStringLiteral("txt顧客情報"))->fontSize, 11);
    EXPECT_EQ(pages.page(0).find(QStringLiteral("txt自社名2"))->fontSize, 11);

    // Named faces, sizes and weights; the second name line follows the company block.
    form.顧客名フォント = QStringLiteral("ＭＳ ゴシック");
    form.顧客名サイズ = 20;
    form.顧客名太字 = true;
    form.自社名太字 = true;
    form.自社情報フォント = QStringLiteral("ＭＳ Ｐゴシック");
    form.自社情報サイズ = 9;
    form.顧客情報フォント = QStringLiteral("No Such Face");
    pages = print();
    name = itemOn(pages, 1, QStringLiteral("txt顧客名"));
    EXPECT_EQ(name->fontFamily, QStringLiteral("IPAGothic"));
    EXPECT_EQ(name->fontSize, 20);
    EXPECT_TRUE(name->bold);
    EXPECT_TRUE(pages.page(0).find(QStringLiteral("txt自社名"))->bold);
    for (const char *block : {"txt自社情報", "txt自社名2"}) {
        const std::optional<report::PageItem> i = itemOn(pages, 1, QString::fromUtf8(block));
        EXPECT_EQ(i->fontFamily, QStringLiteral("IPAPGothic")) << block;
        EXPECT_EQ(i->fontSize, 9) << block;
    }
    EXPECT_EQ(pages.page(0).find(QStringLiteral("txt顧客情報"))->fontFamily, QStringLiteral("IPAPMincho"));

    // A later run with the face taken away prints the designed face again.
    form.顧客名フォント.clear();
    pages = print();
    EXPECT_EQ(pages.page(0).find(QStringLiteral("txt顧客名"))->fontFamily, QStringLiteral("IPAPMincho"));
}

TEST_F(SummaryInvoice, TheIssueDateFollowsTheEraSetting)
{
    loadForm(QStringLiteral("B601"));
    struct Case
    {
        const char *年号;
        const char *stored;
        const char *printed;
    };
    const Case cases[] = {
        {"西暦", "2001/05/20", "日付 2001/05/20"},
        {"和暦", "2001/05/20", "日付 平成13年05月20日"},
        {"和暦", "平成13年05月20日", "日付 平成13年05月20日"},
        {"西暦", "H13/05/20", "日付 2001/05/20"},
        {"和暦", "2019/05/01", "日付 令和01年05月01日"},
        {"和暦", "未定", "日付 未定"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.stored);
        exec(QStringLiteral("DELETE FROM w合計請求書印刷"), {});
        SummaryInvoice::Record r;
        r.印刷日 = QString::fromUtf8(c.stored);
        add(r);
        settings.g年号 = QString::fromUtf8(c.年号);
        EXPECT_EQ(textOn(print(), 1, QStringLiteral("txt印刷日")), QString::fromUtf8(c.printed));
    }
}

// The carry-over box shows the stored amount, which takes the payment
// discount off as the total due does, so the boxes add up.
TEST_F(SummaryInvoice, TheCarryOverIsTheStoredAmountSoTheBoxesAddUp)
{
    loadForm(QStringLiteral("B601"));
    SummaryInvoice::Record r;
    r.前回 = 100000;
    r.入金 = 30000;
    r.値引 = 1000;
    r.繰越 = 69000;
    r.税抜 = 50000;
    r.税 = 5000;
    r.合計 = 124000;
    add(r);
    SummaryInvoice::Record negative;
    negative.前回 = 0;
    negative.入金 = 12000;
    negative.繰越 = -12000;
    negative.合計 = -12000;
    add(negative);
    const report::PageList pages = print();
    QStringList carried, totals;
    for (const report::PageItem &i : pages.page(0).itemsNamed(QStringLiteral("txt繰越額")))
        carried << i.text;
    for (const report::PageItem &i : pages.page(0).itemsNamed(QStringLiteral("txt合計金額")))
        totals << i.text;
    EXPECT_EQ(carried, (QStringList{QStringLiteral("69,000"), QStringLiteral("-12,000")}));
    EXPECT_EQ(totals, (QStringList{QStringLiteral("124,000"), QStringLiteral("-12,000")}));
    EXPECT_EQ(textOn(pages, 1, QStringLiteral("lbl税名称")), QStringLiteral("消費税"));
}

// A payment discount has no box of its own: it prints among the payments,
// so that every part's printed figures add up, with or without one.
TEST_F(SummaryInvoice, ThePrintedFiguresAddUpWithAPaymentDiscount)
{
    loadForm(QStringLiteral("B601"));
    SummaryInvoice::Record discounted;
    discounted.前回 = 0, discounted.入金 = 6000, discounted.値引 = 500, discounted.繰越 = -6500;
    discounted.税抜 = 7132, discounted.税 = 713, discounted.合計 = 1345;
    add(discounted);
    add({});
    const report::PageList pages = print();
    auto amounts = [&](const char *box) {
        QList<qint64> out;
        for (const report::PageItem &i : pages.page(0).itemsNamed(QString::fromUtf8(box)))
            out << base::parseCurrency(i.text).value_or(base::Currency::fromYen(-999999999)).roundedYen();
        return out;
    };
    const QList<qint64> before = amounts("txt前回請求額"), paid = amounts("txt入金額"), carried = amounts("txt繰越額"),
                        sales = amounts("txt税抜額"), tax = amounts("txt税額"), due = amounts("txt合計金額");
    ASSERT_EQ(due.size(), 2);
    EXPECT_EQ(paid, (QList<qint64>{6500, 30000}));
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(before[i] - paid[i], carried[i]);
        EXPECT_EQ(carried[i] + sales[i] + tax[i], due[i]);
    }
}

TEST_F(SummaryInvoice, ASlotOutsideTheCacheFailsTheRunAndPrintsNothing)
{
    add({});
    forms.gPrnFormSlot = 25;
    rpt合計請求書B601 layout(work, forms, settings);
    EXPECT_TRUE(layout.run().isEmpty());
    EXPECT_FALSE(layout.errorString().isEmpty());
}
