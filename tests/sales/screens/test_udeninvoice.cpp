// The invoice frame of the slip screen: its paper list and buttons, the
// invoice of the slip as the screen shows it to the preview, and the frame
// closing onto the slip number.

#include "udenfixture.h"

#include "tests/support/screenkit.h"

#include <QPushButton>

using namespace sales_testing;

namespace {

struct UdenInvoice : UdenScreen
{
    void slip()
    {
        // A failed ASSERT leaves this helper but not the test that called it, so the checks after
        // slip() still run.
        ASSERT_TRUE(open());
        child<ui::ListField>("cmb顧客名")->setEditText(QStringLiteral("山田商店"));
        db::Database &work = core::session().gWorkDB;
        ASSERT_FALSE(work.exec(QStringLiteral("UPDATE w売伝明細 SET 商品名 = 'りんご', 数量 = 3, 単価 = 120, 金額 = 360 "
                                              "WHERE 行番号 = 1")));
        ASSERT_FALSE(work.exec(QStringLiteral("UPDATE w売伝明細 SET 商品名 = 'みかん', 数量 = 2, 単価 = 50, 金額 = 100 "
                                              "WHERE 行番号 = 3")));
    }
    void pick(const QString &paper)
    {
        // The paper is found by its shown text; an unknown name gives index -1 and leaves the list
        // without a choice.
        auto *list = child<ui::ListField>("cmb請求明細用紙");
        list->setCurrentIndex(list->findText(paper));
    }
    void clickButton(int index)
    {
        auto *b = child<QPushButton>(QStringLiteral("cmdPrn請求書%1").arg(index).toUtf8().constData());
        ASSERT_TRUE(b && b->isVisible());
        b->click();
        shelltest::settle();
    }
};

} // namespace

TEST_F(UdenInvoice, ThePreviewShowsTheSlipsInvoiceAndTheFrameCloses)
{
    slip();
    shelltest::click(uden, QStringLiteral("cmd請求書"));
    auto *frame = child<ui::Panel>("Sel請求書");
    ASSERT_TRUE(frame->isVisible());
    EXPECT_EQ(items("cmb請求明細用紙"), (QStringList{"A4白紙", "B-401", "B-402"}));
    EXPECT_EQ(QApplication::focusWidget(), child("cmdPrn請求書0"));

    pick(QStringLiteral("B-401"));
    clickButton(2);
    QList<report::PageList> shown = testing_support::takePreviews();
    ASSERT_EQ(shown.size(), 1);
    report::Page page = shown[0].page(0);
    EXPECT_EQ(page.find(QStringLiteral("txt顧客名"))->text.left(4), QStringLiteral("山田商店"));
    EXPECT_EQ(page.itemsNamed(QStringLiteral("txt商品名")).size(), 2);
    EXPECT_EQ(page.find(QStringLiteral("Field3"))->text, text("txt伝票番号"));
    EXPECT_TRUE(page.find(QStringLiteral("txt印刷日付")));
    EXPECT_FALSE(frame->isVisible());
    // The preview window is in front; the slip screen keeps its focus on the number.
    EXPECT_EQ(uden->focusWidget(), child("txt伝票番号"));

    // Plain A4, its rows and their count from the grid.
    shelltest::click(uden, QStringLiteral("cmd請求書"));
    pick(QStringLiteral("A4白紙"));
    clickButton(2);
    shown = testing_support::takePreviews();
    ASSERT_EQ(shown.size(), 1);
    page = shown[0].page(0);
    EXPECT_EQ(page.itemsNamed(QStringLiteral("txt商品名")).size(), 2);
    EXPECT_EQ(page.find(QStringLiteral("tcp"))->text, QStringLiteral("1"));

    // 閉じる prints nothing.
    shelltest::click(uden, QStringLiteral("cmd請求書"));
    // Button 3 hides the frame as button 2 does, so the empty preview store is what tells the two
    // apart.
    clickButton(3);
    EXPECT_TRUE(testing_support::takePreviews().isEmpty());
    EXPECT_FALSE(frame->isVisible());
}

TEST_F(UdenInvoice, TheSlipsAmountsAndDatesReachBothPrintsAsTheSlipShowsThem)
{
    slip();
    child<ui::DateField>("txt日付")->setDate(QDate(2024, 4, 10));
    // These amounts do not fit the slip's lines, which add up to 360 + 100 = 460. Finding 12,345
    // on paper therefore shows that the print takes the fields and does not add up the lines
    // again.
    child<ui::NumberField>("txt税抜計")->setValue(base::Currency::fromYen(12345));
    child<ui::NumberField>("txt税計")->setValue(base::Currency::fromYen(1234));
    child<ui::NumberField>("txt合計")->setValue(base::Currency::fromYen(13579));
    child<ui::NumberField>("txt入金")->setValue(base::Currency::fromYen(5000));
    child<ui::DateField>("txt入金日付")->setDate(QDate(2024, 4, 12));

    auto *paper = child<ui::ListField>("cmb売上伝票用紙");
    paper->setCurrentIndex(paper->findText(QStringLiteral("D-402")));
    uden->Exec納品書印刷(true, true);
    QList<report::PageList> shown = testing_support::takePreviews();
    ASSERT_EQ(shown.size(), 1);
    report::Page page = shown[0].page(0);
    const auto printed = [&page](const char *name) {
        const report::PageItem *item = page.find(QString::fromUtf8(name));
        return item ? item->text : QStringLiteral("<none>");
    };
    EXPECT_EQ(printed("txt税抜計"), QStringLiteral("12,345"));
    EXPECT_EQ(printed("txt税計"), QStringLiteral("1,234"));
    EXPECT_EQ(printed("txt合計"), QStringLiteral("13,579"));
    EXPECT_EQ(printed("txt入金計"), QStringLiteral("5,000"));
    EXPECT_EQ(printed("txt領収書金額"), QStringLiteral("13,579"));
    // The three parts join to the payment date, 12 April, and not to the slip date of 10 April.
    EXPECT_EQ(printed("txtYY") + printed("txtMM") + printed("txtDD"), QStringLiteral("20240412"));

    // An empty field prints nothing on the slip and 0 on its invoice.
    child<ui::NumberField>("txt税計")->clear();
    uden->Exec納品書印刷(true, true);
    shown = testing_support::takePreviews();
    ASSERT_EQ(shown.size(), 1);
    page = shown[0].page(0);
    EXPECT_EQ(printed("txt税計"), QStringLiteral("<none>"));

    auto *invoicePaper = child<ui::ListField>("cmb請求明細用紙");
    invoicePaper->setCurrentIndex(invoicePaper->findText(QStringLiteral("B-401")));
    uden->Exec請求書印刷(true, true);
    shown = testing_support::takePreviews();
    ASSERT_EQ(shown.size(), 1);
    page = shown[0].page(0);
    EXPECT_EQ(printed("txt売上計"), QStringLiteral("12,345"));
    EXPECT_EQ(printed("txt税計"), QStringLiteral("0"));
    // The total stays 13,579 although the tax was cleared, so printing does not work it out again
    // from the other two amounts.
    EXPECT_EQ(printed("txt合計金額"), QStringLiteral("13,579"));
    EXPECT_EQ(printed("txt日付"), QStringLiteral("04/10"));
}
