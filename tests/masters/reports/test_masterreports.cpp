// The master-data layouts over their work tables: each run's page list is
// compared with an expected text dump kept beside this test (positions in
// twips, fonts, texts), and the rules of the layouts are checked on the
// items. RUMO_UPDATE_EXPECTED=1 writes the dumps afresh.

#include "../kokyakufixture.h"
#include "masters/kokyaku.h"
#include "masters/kokyakuprint.h"
#include "masters/reports/rptkokyakudetail.h"
#include "masters/reports/rptkokyakulist.h"
#include "masters/reports/rptsyohinlist.h"
#include "masters/reports/rpttack2601.h"
#include "masters/screens/syohin.h"
#include "core/session.h"
#include "platform/report/previewwindow.h"
#include "platform/report/textdump.h"
#include "tests/support/expectedfile.h"

#include <optional>
#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>

using namespace masters;
using masters_testing::KokyakuFixture;

namespace {

// Compares a run with its expected dump.
void expectDump(const report::PageList &pages, const QString &name)
{
    // The dump covers positions, fonts and texts of the whole run, so a change to a layout shows
    // here even where no single check looks at it.
    testing_support::expectMatchesFile(report::textDump(pages), QStringLiteral("tests/masters/reports/expected/") + name);
}

// Pages count from 1 here but from 0 in the page list. The item is returned as a copy, because the
// pointer from find() leads into the local page and would not outlive the call.
std::optional<report::PageItem> item(const report::PageList &pages, int page, const QString &name)
{
    const report::Page p = pages.page(page - 1);
    const report::PageItem *i = p.find(name);
    EXPECT_TRUE(i) << qPrintable(name) << " on page " << page;
    return i ? std::optional<report::PageItem>(*i) : std::nullopt;
}

struct MasterReports : KokyakuFixture
{
    // Era, category and print date for the layouts. The date is fixed so that the dumps stay the
    // same from day to day.
    ListReportHeader header{QStringLiteral("平成"), QStringLiteral("卸"), QDate(2019, 4, 30)};

    // Checks the layout's error text after the run, so a layout that failed is reported as such
    // and not just as a missing item.
    report::PageList runLayout(report::Layout &layout)
    {
        const report::PageList pages = layout.run();
        EXPECT_TRUE(layout.errorString().isEmpty()) << qPrintable(layout.errorString());
        return pages;
    }
    void listAndTick(int customers)
    {
        // Names and readings carry the same two-digit number, so reading order and number order
        // agree and the n-th label can be foretold. The postal codes run from 1000001 on.
        for (int i = 1; i <= customers; ++i)
            customer(QStringLiteral("顧客%1").arg(i, 2, 10, QLatin1Char('0')), QStringLiteral("こきゃく%1").arg(i, 2, 10, QLatin1Char('0')),
                     {}, QStringLiteral("10000%1").arg(i % 10, 2, 10, QLatin1Char('0')), QStringLiteral("様"));
        // The list must be read before it is ticked, since the ticks are set on the rows of the
        // work table.
        Read顧客一覧(data, work, "");
        OnOff顧客リスト(work, true);
    }
};

} // namespace

TEST_F(MasterReports, TheCustomerListPrintsTwoLinesACustomerUnderItsHeader)
{
    customer("O'Brien", "おぶらいえん", "卸", "1500001");
    customer("阿部工業", "あべ", "卸");
    run(data, "UPDATE 顧客マスタ SET 住所2 = '3階', 電話番号 = '03-1111-2222' WHERE 名称 = '阿部工業'");
    Read顧客一覧(data, work, "");
    OnOff顧客リスト(work, true);
    // The print table is filled from the ticked rows and has to be ready before the layout runs
    // over it.
    ASSERT_EQ(Fill顧客一覧印刷(work), 2);

    rpt顧客一覧 layout(work, header);
    const report::PageList pages = runLayout(layout);
    ASSERT_EQ(pages.count(), 1);
    expectDump(pages, "rpt顧客一覧.txt");

    EXPECT_EQ(pages.setup().leftMargin(), 1000);
    EXPECT_EQ(pages.setup().rightMargin(), 500);
    EXPECT_EQ(pages.setup().bottomMargin(), 500);
    // The customer list prints the era as a letter: 2019 is year 31 of 平成, hence H31.
    EXPECT_EQ(item(pages, 1, "fld印刷日")->text, "H31/04/30");
    EXPECT_EQ(item(pages, 1, "fld区分")->text, "卸");
    const QList<report::PageItem> names = pages.page(0).itemsNamed("名称");
    ASSERT_EQ(names.size(), 2);
    // 阿部工業 was stored second but comes first, as あべ precedes おぶらいえん.
    EXPECT_EQ(names[0].text, "阿部工業");
    EXPECT_EQ(names[1].text, "O'Brien");
    // One customer takes 570 twips, and the second address line sits 270 below the name.
    EXPECT_EQ(names[1].top - names[0].top, 570);
    EXPECT_EQ(item(pages, 1, "住所2")->text, "3階");
    EXPECT_EQ(item(pages, 1, "住所2")->top, names[0].top + 270);
}

TEST_F(MasterReports, TheDetailSheetsComeInReadingOrderWithThePrintName)
{
    customer("乙", "い", "卸");
    customer("甲", "あ", "卸");
    run(data, "UPDATE 顧客マスタ SET 印刷名 = '甲株式会社', 締日 = 20, 掛率 = 85, 税区分 = '内税' WHERE 名称 = '甲'");
    // Ticked like the others, but of class 小売, so the fill for 卸 leaves it out and counts 2.
    customer("丙", "う", "小売");
    // Listed 乙, 丙, 甲: the sheets sort by reading and leave the other class out.
    for (const char *name : {"乙", "丙", "甲"})
        run(work, "INSERT INTO w顧客一覧 (チェック, 名称) VALUES (1, ?)", {name});
    ASSERT_EQ(Fill顧客マスタ印刷(data, work, "卸"), 2);

    rpt顧客詳細 layout(work, header);
    const report::PageList pages = runLayout(layout);
    ASSERT_EQ(pages.count(), 1);
    expectDump(pages, "rpt顧客詳細.txt");

    const QList<report::PageItem> names = pages.page(0).itemsNamed("名称");
    ASSERT_EQ(names.size(), 2);
    EXPECT_EQ(names[0].text, "甲");
    // Two sheets share one page, 2460 twips apart.
    EXPECT_EQ(names[1].top - names[0].top, 2460);
    EXPECT_EQ(item(pages, 1, "印刷名")->text, "甲株式会社");
    EXPECT_EQ(item(pages, 1, "締日")->text, "20");
    EXPECT_EQ(item(pages, 1, "掛率")->text, "85");
    EXPECT_EQ(item(pages, 1, "lblFAX")->text, "Ｆ　Ａ　Ｘ");
}

TEST_F(MasterReports, TheProductListShowsPricesWithSeparatorsAndTheEraName)
{
    // One price is long enough for two separators, the other has a fraction to show the rounding.
    for (auto [code, name, unit, price] : {std::tuple{1, "りんご", "個", base::Currency::fromYen(1234567)},
                                           std::tuple{2, "みかん", "箱", *base::Currency::fromString(u"98.5")}})
        run(work, "INSERT INTO w商品マスタ (チェック, code, 名称, 商品区分, 単位, 単価, 非課税, クイック) "
                  "VALUES (0, ?, ?, '果物', ?, ?, 0, 0)",
            {code, name, unit, db::Value(price)});
    rpt商品リスト layout(work, header);
    const report::PageList pages = runLayout(layout);
    ASSERT_EQ(pages.count(), 1);
    expectDump(pages, "rpt商品リスト.txt");

    EXPECT_EQ(pages.setup().leftMargin(), 1400);
    EXPECT_EQ(pages.setup().bottomMargin(), 300);
    // Here the era name is written out, unlike the letter form of the customer list.
    EXPECT_EQ(item(pages, 1, "fld印刷日")->text, "平成 31年04月30日");
    EXPECT_EQ(item(pages, 1, "lblTitle")->fontFamily, "IPAMincho");
    EXPECT_EQ(pages.page(0).texts().mid(0, 1), QStringList{"商品情報"});
    const QList<report::PageItem> prices = pages.page(0).itemsNamed("単価");
    ASSERT_EQ(prices.size(), 2);
    EXPECT_EQ(prices[0].text, "1,234,567");
    // 98.5 is printed in whole yen and rounds up to 99.
    EXPECT_EQ(prices[1].text, "99");
    EXPECT_EQ(prices[1].top - prices[0].top, 300);

    header.年号 = "西暦";
    // 西暦 in place of an era name switches the date to the western year. A second layout is built
    // from the changed header.
    rpt商品リスト western(work, header);
    EXPECT_EQ(item(runLayout(western), 1, "fld印刷日")->text, "2019/04/30");
}

TEST_F(MasterReports, LabelsFillAcrossThenDownFromTheStartPositionOntoASecondSheet)
{
    listAndTick(10);
    // The second argument is the number of positions to skip, so 6 starts at the seventh. The
    // result counts customers, not the skipped positions.
    ASSERT_EQ(Fillタックシール印刷(work, 6), 10);  // position 7
    rptTack2601 layout(work, "いつもありがとうございます");
    const report::PageList pages = runLayout(layout);
    ASSERT_EQ(pages.count(), 2);
    expectDump(pages, "rptTack2601.txt");

    EXPECT_EQ(pages.setup().leftMargin(), 1059);
    EXPECT_EQ(pages.setup().topMargin(), 1207);
    EXPECT_EQ(pages.setup().printWidth(), 9790);
    // The n-th customer at position 7 + n − 1: six on the first sheet, four on the second.
    int n = 0;
    for (int page = 1; page <= 2; ++page) {
        const QList<report::PageItem> names = pages.page(page - 1).itemsNamed("名称");
        const QList<report::PageItem> messages = pages.page(page - 1).itemsNamed("fldMessage");
        ASSERT_EQ(names.size(), page == 1 ? 6 : 4);
        ASSERT_EQ(messages.size(), names.size());  // skipped positions print no message
        for (int i = 0; i < names.size(); ++i, ++n) {
            // Position counts from 0 on its sheet: the first sheet starts after the six skipped
            // ones, the second at its top left.
            const int position = (page == 1 ? 6 : 0) + i;
            SCOPED_TRACE(n);
            EXPECT_EQ(names[i].text, QStringLiteral("顧客%1　様").arg(n + 1, 2, 10, QLatin1Char('0')));
            // Two labels stand side by side, 4895 twips apart, and the rows are 2408 apart. 顧客01
            // at position 6 is in the left column of the fourth row: left 1059 + 283 = 1342, top
            // 1207 + 3 × 2408 + 1276 = 9707. 顧客07 opens the second sheet at top 2483.
            EXPECT_EQ(names[i].left, 1059 + (position % 2) * 4895 + 283);
            EXPECT_EQ(names[i].top, 1207 + (position / 2) * 2408 + 1276);
            EXPECT_EQ(names[i].fontSize, 14.5);
            EXPECT_EQ(messages[i].text, "いつもありがとうございます");
        }
    }
    // Stored as 1000001 and printed with the hyphen after the third digit.
    EXPECT_EQ(item(pages, 1, "郵便番号")->text, "100-0001");
    EXPECT_EQ(item(pages, 1, "lbl〒")->left, 1059 + 270);
}

TEST_F(MasterReports, ALabelWithoutPostalCodeHasNoMarkAndAnEmptyMessagePrintsNothing)
{
    customer("甲", "あ");
    customer("乙", "い", {}, "1000001");
    Read顧客一覧(data, work, "");
    OnOff顧客リスト(work, true);
    // No position is skipped, so 甲 takes the left label and 乙 the right one beside it.
    Fillタックシール印刷(work, 0);
    rptTack2601 layout(work, "");
    const report::PageList pages = runLayout(layout);
    ASSERT_EQ(pages.count(), 1);
    EXPECT_EQ(pages.page(0).itemsNamed("名称").size(), 2);
    // Only 乙 has a postal code; the mark depends on it label by label.
    EXPECT_EQ(pages.page(0).itemsNamed("lbl〒").size(), 1);
    EXPECT_EQ(item(pages, 1, "lbl〒")->left, 1059 + 4895 + 270);  // 乙, position 2
    EXPECT_TRUE(pages.page(0).itemsNamed("fldMessage").isEmpty());
}

TEST_F(MasterReports, TheProductScreensPreviewButtonRunsTheProductList)
{
    product(1, "りんご", "果物", 120);
    product(2, "あめ", "菓子", 30);
    // The screen takes its files and settings from the global session, so the test's own files
    // must be in place before the screen is built.
    core::Session &s = core::session();
    s = core::Session{};
    s.gDataDB = data;
    s.gWorkDB = work;
    s.settings.g年号 = "西暦";
    {
        masters::syohin screen;
        screen.show();
        screen.findChild<QAbstractButton *>("cmd印刷")->click();
        // The buttons of the print menu share one name and differ only in their index; index 1
        // opens the preview.
        for (QAbstractButton *b : screen.findChildren<QAbstractButton *>("cmd印刷サブ")) {
            if (b->property("index").toInt() == 1)
                b->click();
        }
    }
    QList<report::PageList> runs;
    // topLevelWidgets() returns a list of its own, so a window can be deleted inside the loop once
    // its pages are copied.
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (auto *p = qobject_cast<report::PreviewWindow *>(w)) {
            runs << p->pages();
            delete p;
        }
    }
    // Resets the session before the checks, so that a failing ASSERT cannot leave this test's
    // files in it for later tests.
    s = core::Session{};
    ASSERT_EQ(runs.size(), 1);
    EXPECT_EQ(runs[0].caption(), "商品情報");
    QStringList names;
    for (const report::PageItem &i : runs[0].page(0).itemsNamed("名称"))
        names << i.text;
    // あめ has the higher code but comes first, so the list is not in code order.
    EXPECT_EQ(names, (QStringList{"あめ", "りんご"}));
    // The screen prints today's date, unlike the fixed header date above, and in the western form
    // set in the session.
    EXPECT_EQ(runs[0].page(0).find("fld印刷日")->text, QDate::currentDate().toString("yyyy/MM/dd"));
}
