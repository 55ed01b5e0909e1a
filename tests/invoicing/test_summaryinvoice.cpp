// The rows of the summary invoices, batch and single.

#include "invoicefixture.h"
#include "invoicing/summaryinvoice.h"

using namespace invoicing;
using namespace invoicing_testing;

namespace {

// Both fills read from data and write w合計請求書印刷 in work, which the helpers here read back as text.
// The batch period is fixed at 2024/04/21 to 2024/05/20, so the dates a test posts decide whether
// an amount is carried in or belongs to the period.
struct SummaryInvoice : InvoiceFixture
{
    void SetUp() override
    {
        settings.g自社名 = QStringLiteral("山田工務店");
        settings.g自社名2 = QStringLiteral("本社");
        // Stored as seven bare digits; the printed block is expected to show it as 〒100-0001.
        settings.g郵便番号 = QStringLiteral("1000001");
        settings.g住所1 = QStringLiteral("東京都千代田区1-1");
        settings.g電話番号 = QStringLiteral("03-0000-0000");
        settings.g取引銀行1 = QStringLiteral("みずほ銀行 本店 普通 1234567");
        settings.g取引銀行2 = QStringLiteral("ゆうちょ銀行 00100-1-12345");
    }
    QStringList rows()
    {
        return joinedRows(work, QStringLiteral("SELECT 顧客名, 請求期間, 印刷日, 前回請求額, 税抜額, 税額, 入金額, 入金値引き, "
                                               "繰越額, 合計金額 FROM w合計請求書印刷 ORDER BY rowid"));
    }
    QString cell(const char *column, int row = 0)
    {
        // QStringList::value gives an empty string when there is no such row, while a NULL comes
        // back as "<null>". A comparison with an empty string therefore needs another check that
        // the row exists.
        return column_(QStringLiteral("SELECT \"%1\" FROM w合計請求書印刷 ORDER BY rowid").arg(QString::fromUtf8(column))).value(row);
    }
    // Inside cell() the parameter hides the helper column(), so the query goes through this
    // differently named wrapper.
    QStringList column_(const QString &sql) { return column(work, sql); }
    void batch(const QStringList &names, const QString &count = QString(), const QDate &printDate = QDate())
    {
        // Without a print date the rows show the last argument, 2024/05/25; a given printDate
        // takes its place.
        const db::Error e = Fill合計請求書_一括(data, work, settings, names, QStringLiteral("24/04/21"),
                                             QStringLiteral("24/05/20"), count, printDate, QDate(2024, 5, 25));
        // A fatal assertion leaves only this helper, so the calling test still runs on after a
        // failed fill.
        ASSERT_FALSE(e) << qPrintable(e.text());
    }
};

// One std::string lets GoogleTest show a failed comparison as a line-by-line difference.
std::string lines(const QStringList &rows) { return rows.join(u'\n').toStdString(); }

} // namespace

TEST_F(SummaryInvoice, TheBatchSumsTheLedgerPerCustomerWithTheOpeningBalanceAndTheDiscountInTheAmountDue)
{
    customer(QStringLiteral("青山商店"));
    customer(QStringLiteral("赤坂商事"), QString());  // no honorific
    // Dated before the period, so its 3000 + 300 reaches the invoice only through 前回請求額.
    sale(QStringLiteral("青山商店"), at(2024, 4, 10), 901, 3000, 300);
    opening(QStringLiteral("青山商店"), QDate(2024, 4, 21), 500);
    sale(QStringLiteral("青山商店"), at(2024, 5, 1), 1001, 10000, 1000);
    post(QStringLiteral("青山商店"), at(2024, 5, 2), {.kind = 1, .number = 1002, .amount = 1050, .tax = QStringLiteral("内税")});
    post(QStringLiteral("青山商店"), at(2024, 5, 2), {.kind = 5, .number = 1002, .amount = 50, .tax = QStringLiteral("内税")});
    post(QStringLiteral("青山商店"), at(2024, 5, 2), {.kind = 6, .number = 1003, .amount = 40, .tax = QStringLiteral("内税")});
    // Ten seconds before midnight on the closing day: the period has to include that day whole for
    // the 70 to count.
    post(QStringLiteral("青山商店"), at(2024, 5, 20, 23, 59, 50), {.kind = 15, .number = 0, .amount = 70, .tax = QStringLiteral("外税")});
    payment(QStringLiteral("青山商店"), QDate(2024, 5, 10), 4000);
    payment(QStringLiteral("青山商店"), QDate(2024, 5, 10), 300, true, 1);
    post(QStringLiteral("青山商店"), at(2024, 5, 12), {.kind = 7, .number = 1004, .paid = 200});

    batch({QStringLiteral("青山商店"), QStringLiteral("赤坂商事")}, QStringLiteral("2"));
    // For 青山商店, 3300 + 500 opening = 3800; sales 10000 + 1050 = 11050; tax 1000 + 70 = 1070;
    // payments 4000 + 200 = 4200. The carry-over is 3800 - 4200 - 300 = -700, and -700 + 11050 +
    // 1070 = 11420. The copies of one customer stay together, and a customer without ledger rows
    // still gets its rows of zeros.
    EXPECT_EQ(lines(rows()), lines({
                                 "青山商店 様/2024/04/21 ～ 2024/05/20/2024/05/25/3800/11050/1070/4200/300/-700/11420",
                                 "青山商店 様/2024/04/21 ～ 2024/05/20/2024/05/25/3800/11050/1070/4200/300/-700/11420",
                                 "赤坂商事/2024/04/21 ～ 2024/05/20/2024/05/25/0/0/0/0/0/0/0",
                                 "赤坂商事/2024/04/21 ～ 2024/05/20/2024/05/25/0/0/0/0/0/0/0",
                             }));
    // The included tax rows (kinds 5 and 6) are in no amount, as they are in no balance.
    EXPECT_EQ(11420, ledgerBalance(QStringLiteral("青山商店"), at(2024, 5, 20, 23, 59, 59)));

    EXPECT_EQ(cell("顧客情報").toStdString(),
              std::string("〒150-0001\r\n東京都渋谷区神宮前1-1\r\n青山ビル3F\r\nTEL 03-1111-2222"));
    // Unlike the customer block, this one ends with a line break, and it holds neither of the
    // company names.
    EXPECT_EQ(cell("自社情報").toStdString(),
              std::string("〒100-0001\r\n東京都千代田区1-1\r\nTEL 03-0000-0000\r\nみずほ銀行 本店 普通 1234567\r\n"
                          "ゆうちょ銀行 00100-1-12345\r\n"));
}

TEST_F(SummaryInvoice, TheBatchCountAndTheDateForms)
{
    customer(QStringLiteral("青山商店"));
    // Empty text means one copy, while zero and negative counts write none. The "0" case follows
    // three rows, so it also shows that a fill removes the earlier rows even when it adds nothing.
    for (const auto &[count, expected] : {std::pair{"", 1}, std::pair{"3", 3}, std::pair{"0", 0}, std::pair{"-2", 0}}) {
        SCOPED_TRACE(count);
        batch({QStringLiteral("青山商店")}, QString::fromUtf8(count));
        EXPECT_EQ(rows().size(), expected);
    }
    // A customer missing from the master gets no name or block.
    batch({QStringLiteral("閉店した店")});
    EXPECT_EQ(cell("顧客名"), QStringLiteral("<null>"));
    EXPECT_EQ(cell("顧客情報"), QStringLiteral("<null>"));

    settings.g年号 = QStringLiteral("和暦");
    // The first day of 令和 must print as year 01; 2024 is year 06. This form also puts the heading
    // 請求期間 into the period text, which the western form does not.
    batch({QStringLiteral("青山商店")}, QString(), QDate(2019, 5, 1));
    EXPECT_EQ(cell("請求期間").toStdString(), std::string("請求期間  令和06年04月21日 ～ 令和06年05月20日"));
    EXPECT_EQ(cell("印刷日").toStdString(), std::string("令和01年05月01日"));
}

TEST_F(SummaryInvoice, TheSingleTakesTheBoxesAndTheCustomerReadAgainByName)
{
    customer(QStringLiteral("青山商店"));
    // The print name now differs from the name used for the lookup, so the expected row shows
    // which one is printed.
    run(data, QStringLiteral("UPDATE 顧客マスタ SET 印刷名 = '株式会社青山商店' WHERE 名称 = '青山商店'"));
    core::CurrentRecords current;
    current.gKokyaku名称 = QStringLiteral("他の客");  // another screen read someone else since
    current.gKokyaku住所1 = QStringLiteral("他の住所");
    // The boxes hold no carry-over; the expected -700 is 3800 - 4200 - 300. The count "0" still
    // gives one row here, unlike in the batch, and the null print date stays blank instead of
    // falling back to another day.
    SalesListSummaryFields f{QStringLiteral("青山商店"), QStringLiteral("青山商店"), QStringLiteral("3,800"),
                             QStringLiteral("11,050"), base::Currency::fromYen(1120), QStringLiteral("4,200"),
                             QStringLiteral("300"), QStringLiteral("11,470"), QStringLiteral("24/04/21"),
                             QStringLiteral("24/05/20"), QStringLiteral("0"), QDate()};
    bool filled = false;
    ASSERT_FALSE(Fill合計請求書_売上一覧(data, work, settings, current, f, &filled));
    EXPECT_TRUE(filled);
    // The discount box is written too: the sheet prints it among the payments.
    EXPECT_EQ(lines(rows()), lines({"株式会社青山商店 様/2024/04/21 ～ 2024/05/20//3800/11050/1120/4200/300/-700/11470"}));
    EXPECT_TRUE(cell("顧客情報").startsWith(QStringLiteral("〒150-0001\r\n東京都渋谷区")));
    EXPECT_TRUE(cell("自社情報").contains(QStringLiteral("取引銀行 みずほ銀行")));
    // The single labels the bank lines, and the second is indented by the label's width so that
    // both banks line up.
    EXPECT_TRUE(cell("自社情報").contains(QStringLiteral("\r\n　　　　 ゆうちょ銀行")));

    // A name the master lacks prints the listed name, not the print name
    // the record still holds.
    f.customer = f.顧客名 = QStringLiteral("閉店した店");
    f.countText = QStringLiteral("-1");
    ASSERT_FALSE(Fill合計請求書_売上一覧(data, work, settings, current, f, &filled));
    EXPECT_TRUE(rows().isEmpty());
    f.countText = QString();
    ASSERT_FALSE(Fill合計請求書_売上一覧(data, work, settings, current, f, &filled));
    EXPECT_EQ(cell("顧客名"), QStringLiteral("閉店した店"));
    // The single leaves an empty text where the batch leaves NULL for an unknown customer; the
    // name check above proves that the row is there.
    EXPECT_EQ(cell("顧客情報"), QString());

    f.customer.clear();
    // An empty customer is no error, so a caller has to look at filled as well before it prints.
    ASSERT_FALSE(Fill合計請求書_売上一覧(data, work, settings, current, f, &filled));
    EXPECT_FALSE(filled);
}
