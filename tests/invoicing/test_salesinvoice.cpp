// The sales list's invoice on the pre-printed sheets: the listing's rows as
// lines, its header boxes as totals, the customer read again by name.

#include "salesfixture.h"

using namespace invoicing;
using namespace invoicing_testing;

namespace {
using SalesListInvoice = SalesListFixture;
}

// Each expected line reads date, slip, product, whole quantity, its decimals, whole price, its
// decimals and memo flag. A number without decimals prints two blanks there, while an empty value
// shows as a dash.
TEST_F(SalesListInvoice, TheLinesPrintADateAndSlipOnceAndSplitEveryDecimalWhateverTheSettings)
{
    const QDate d(2024, 5, 1);
    row({.day = d, .number = 1001, .product = QStringLiteral("釘"), .quantity = 2.5, .price = 100});
    row({.number = 1001, .product = QStringLiteral("板"), .quantity = 2.25, .price = 12.5});
    // 2.05 must keep its zero and print 2 and 05; as 5 it would read like the 2.5 of the first
    // row.
    row({.number = 1001, .product = QStringLiteral("角材"), .quantity = 2.05, .price = 100});
    row({.day = QDate(2024, 5, 2), .number = 1002, .product = std::nullopt});  // not printed, not remembered
    row({.product = QString(), .quantity = 2, .price = 0});
    row({.product = QStringLiteral("返品"), .quantity = -1.5});
    // With a whole part of 0 the sign has nowhere to go but the decimals, so -0.5 prints 0 and -5,
    // while -1.5 above prints -1 and 5.
    row({.product = QStringLiteral("端数"), .quantity = -0.5, .memo = true});
    // The first row's day and slip print again here because the lines just before printed neither.
    // 0.125 comes out as 12, two digits at the most.
    row({.day = d, .number = 1001, .product = QStringLiteral("追加"), .quantity = 0.125});
    ASSERT_TRUE(fill());
    EXPECT_EQ(lines(printed()), lines({
                                    "2024/05/01/1001/釘/2/5/100/  /False",
                                    "-/-/板/2/25/12/5/False",
                                    "-/-/角材/2/05/100/  /False",
                                    "-/-//2/  /0/  /False",
                                    "-/-/返品/-1/5/-/-/False",
                                    "-/-/端数/0/-5/-/-/True",
                                    "2024/05/01/1001/追加/0/12/-/-/False",
                                }));
}

TEST_F(SalesListInvoice, TheHeaderIsTheListsBoxesAndTheCustomerOfTheListReadAgain)
{
    run(data, QStringLiteral("UPDATE 顧客マスタ SET 印刷名 = '株式会社青山商店' WHERE 名称 = '青山商店'"));
    // Another customer is left in the shared state, so the name and address below can only be
    // right if the fill looks up the list's own customer.
    current.gKokyaku名称 = QStringLiteral("他の客");
    current.gKokyaku住所1 = QStringLiteral("他の客の住所");
    f.入金値引.clear();  // an empty box counts 0
    ASSERT_TRUE(fill());
    EXPECT_EQ(inv.gInv名称, QStringLiteral("株式会社青山商店"));
    EXPECT_EQ(inv.gInv住所1, QStringLiteral("東京都渋谷区神宮前1-1"));
    EXPECT_EQ(inv.gInv敬称, QStringLiteral("様"));
    EXPECT_TRUE(inv.gInvFAX.isEmpty());
    EXPECT_EQ(inv.gInv前回請求額.roundedYen(), 3800);
    EXPECT_EQ(inv.gInv売上計.roundedYen(), 22500);
    EXPECT_EQ(inv.gInv税計.roundedYen(), 1770);
    EXPECT_EQ(inv.gInv入金計.roundedYen(), 4200);
    // The boxes would add up to 3800 + 22500 + 1770 - 4200 = 23870, so a fill that worked out the
    // total itself instead of carrying it over would fail here.
    EXPECT_EQ(inv.gInv合計金額.roundedYen(), 21570);
    EXPECT_EQ(inv.gInv入金値引.roundedYen(), 0);
    EXPECT_EQ(inv.gInv請求期間開始, QStringLiteral("2024/04/21"));
    EXPECT_EQ(inv.gInv印刷日付, QDate(2024, 5, 21));

    // A ledger name without a customer row prints that name and no address
    // of the customer read before.
    f.customer = QStringLiteral("閉店した店");
    ASSERT_TRUE(fill());
    EXPECT_EQ(inv.gInv名称, QStringLiteral("閉店した店"));
    EXPECT_TRUE(inv.gInv住所1.isEmpty());

    // An unknown name still makes an invoice, but an empty one does not: the fill reports that
    // nothing is ready.
    f.customer.clear();
    EXPECT_FALSE(fill());
}

TEST_F(SalesListInvoice, PageCountsCopiesAndTheReceiptOfB404AndB405)
{
    struct Case { const char *paper; int rows; int pages; };
    // The cases sit on both sides of a full sheet: B-404 holds 10 lines and B-405 holds 14, one
    // more starts a second page, and an empty listing still makes one page.
    for (const Case &c : {Case{"B-404", 0, 1}, Case{"B-404", 10, 1}, Case{"B-404", 11, 2}, Case{"B-405", 14, 1},
                          Case{"B-405", 15, 2}}) {
        SCOPED_TRACE(std::string(c.paper) + " " + std::to_string(c.rows));
        // Rows pile up in the work table, so each case clears it first to be counted alone.
        run(work, QStringLiteral("DELETE FROM w売上一覧"));
        for (int i = 0; i < c.rows; ++i)
            row({.number = 1001 + i});
        ASSERT_TRUE(fill(QString::fromUtf8(c.paper)));
        EXPECT_EQ(inv.gInvトータルページ.toInt(), c.pages);
    }
    // An empty or zero count still prints one copy.
    for (const auto &[count, copies] : {std::pair{"", 1}, std::pair{"0", 1}, std::pair{"3", 3}}) {
        f.部数 = QString::fromUtf8(count);
        ASSERT_TRUE(fill(QStringLiteral("B-404")));
        EXPECT_EQ(inv.gInv印刷部数, copies) << count;
    }

    f.領収書日付 = QDate(2024, 5, 31);
    f.但書 = QStringLiteral("お品代として");
    f.領収書番号 = QStringLiteral("123");
    // The form table writes the model without the hyphen that the fill's paper name carries.
    ASSERT_FALSE(data.exec(QStringLiteral("UPDATE 印刷フォーム SET 領収書番号印刷 = 1 WHERE 型番 = 'B405'")));
    ASSERT_TRUE(fill(QStringLiteral("B-405")));
    EXPECT_EQ(inv.gInv領収書番号, 123);
    EXPECT_EQ(inv.gInv領収日付, QStringLiteral("2024/05/31"));
    EXPECT_EQ(inv.gInv但書, QStringLiteral("お品代として"));
    // An empty number field prints no number rather than the last one again.
    f.領収書番号.clear();
    ASSERT_TRUE(fill(QStringLiteral("B-405")));
    EXPECT_EQ(inv.gInv領収書番号, 0);

    EXPECT_FALSE(salesListSheet(QStringLiteral("A4白紙")));
}
