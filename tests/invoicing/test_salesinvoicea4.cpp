// The sales list's invoice on plain A4: the listing's rows copied whole,
// every one of them counted for the pages, the header boxes as totals.

#include "salesfixture.h"
#include "invoicing/salesinvoicea4.h"

using namespace invoicing;
using namespace invoicing_testing;

namespace {

struct SalesListA4 : SalesListFixture
{
    const QDate today{2024, 6, 3};
    bool fillA4()
    {
        bool ready = false;
        const db::Error e = Fill請求書A4_売上一覧(data, work, settings, forms, current, inv, f, today, &ready);
        EXPECT_FALSE(e) << qPrintable(e.text());
        return ready;
    }
};

} // namespace

TEST_F(SalesListA4, TheLinesAreEveryListedRowInOrderAndAllOfThemCount)
{
    row({.day = QDate(2024, 5, 1), .number = 1001, .product = QStringLiteral("釘"), .quantity = 2.5, .price = 100, .amount = 250});
    row({.product = std::nullopt});  // a payment without a kind of money
    row({.product = QString(), .memo = true});
    row({.day = QDate(2024, 5, 2), .number = 1002, .product = QStringLiteral("板"), .amount = -40});
    ASSERT_TRUE(fillA4());
    EXPECT_EQ(lines(joinedRows(work, QStringLiteral("SELECT 日付, 伝票番号, 商品名, 数量, 単価, 金額, メモ FROM w請求明細 ORDER BY rowid"))),
              lines({"2024/05/01/1001/釘/2.5/100/250/False", "-/-/-/-/-/0/False", "-/-//-/-/0/True",
                     "2024/05/02/1002/板/-/-/-40/False"}));
    // Counting only the named rows would leave the last lines off the pages.
    EXPECT_EQ(inv.gInvページ行数, 4);
    int n = -1;
    EXPECT_FALSE(GetLine請求書(work, &n));
    EXPECT_EQ(n, 4);

    // A second run replaces the lines; an empty listing leaves none.
    run(work, QStringLiteral("DELETE FROM w売上一覧"));
    ASSERT_TRUE(fillA4());
    EXPECT_EQ(count(work, QStringLiteral("SELECT COUNT(*) FROM w請求明細")), 0);
    EXPECT_EQ(inv.gInvページ行数, 0);
}

TEST_F(SalesListA4, TheHeaderIsTheBoxesTheDateAndTheCustomerOfTheListReadAgain)
{
    run(data, QStringLiteral("UPDATE 顧客マスタ SET 印刷名 = '株式会社青山商店' WHERE 名称 = '青山商店'"));
    current.gKokyaku名称 = QStringLiteral("他の客");
    current.gKokyaku住所1 = QStringLiteral("他の客の住所");
    inv.gInv印刷部数 = 7;
    inv.gInv但書 = QStringLiteral("前の但書");
    f.部数 = QStringLiteral("3");
    f.入金値引.clear();  // an empty box counts 0
    ASSERT_TRUE(fillA4());
    EXPECT_EQ(inv.gInv名称, QStringLiteral("青山商店"));
    EXPECT_EQ(inv.gInv敬称, QStringLiteral("様"));
    EXPECT_EQ(inv.gInv郵便番号, QStringLiteral("1500001"));
    EXPECT_EQ(inv.gInv住所1, QStringLiteral("東京都渋谷区神宮前1-1"));
    EXPECT_EQ(inv.gInv住所2, QStringLiteral("青山ビル3F"));
    EXPECT_TRUE(inv.gInv電話番号.isEmpty());
    EXPECT_EQ(inv.gInv請求日, QStringLiteral("2024/05/21"));
    EXPECT_EQ(inv.gInv前回請求額.roundedYen(), 3800);
    EXPECT_EQ(inv.gInv売上計.roundedYen(), 22500);
    EXPECT_EQ(inv.gInv税計.roundedYen(), 1770);
    EXPECT_EQ(inv.gInv入金計.roundedYen(), 4200);
    EXPECT_EQ(inv.gInv入金値引.roundedYen(), 0);
    EXPECT_EQ(inv.gInv合計金額.roundedYen(), 21570);
    EXPECT_EQ(inv.gInv請求期間開始, QStringLiteral("2024/04/21"));
    EXPECT_EQ(inv.gInv請求期間終了, QStringLiteral("2024/05/20"));
    // The copies and the receipt are not the A4 invoice's.
    EXPECT_EQ(inv.gInv印刷部数, 7);
    EXPECT_EQ(inv.gInv但書, QStringLiteral("前の但書"));
    ASSERT_GT(forms.gPrnFormSlot, 0);
    EXPECT_EQ(forms.gPrnForm[forms.gPrnFormSlot].型番, QStringLiteral("BA4"));

    // An empty print date dates the invoice today; empty boxes print 0.
    f.請求書印刷日 = QDate();
    f.残高.clear();
    f.開始.clear();
    ASSERT_TRUE(fillA4());
    EXPECT_EQ(inv.gInv請求日, QStringLiteral("2024/06/03"));
    EXPECT_TRUE(inv.gInv合計金額.isZero());
    EXPECT_TRUE(inv.gInv請求期間開始.isEmpty());

    // A ledger name without a customer row: that name and no address of the
    // customer read before.
    f.customer = QStringLiteral("閉店した店");
    ASSERT_TRUE(fillA4());
    EXPECT_EQ(inv.gInv名称, QStringLiteral("閉店した店"));
    EXPECT_TRUE(inv.gInv住所1.isEmpty());
    EXPECT_TRUE(inv.gInv敬称.isEmpty());

    f.customer.clear();
    EXPECT_FALSE(fillA4());
}

TEST_F(SalesListA4, LinesThatCannotBeWrittenAreAFailureNotAnInvoice)
{
    row({.number = 1001});
    run(work, QStringLiteral("DROP TABLE w請求明細"));
    bool ready = true;
    EXPECT_TRUE(Fill請求書A4_売上一覧(data, work, settings, forms, current, inv, f, today, &ready));
    EXPECT_FALSE(ready);
}
