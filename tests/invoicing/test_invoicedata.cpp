// The data of one batch invoice: the ledger lines copied into w請求明細, the
// printed lines of the sheets, the totals and the header.

#include "invoicefixture.h"
#include "invoicing/invoicedata.h"
#include "sales/invoicetax.h"

using namespace invoicing;
using namespace invoicing_testing;

namespace {

// The ledger tests seed 顧客元帳 in `data` through the fixture, run the invoicing functions and
// compare whole rows as joined text or sums as whole yen. Fill請求明細_一括請求 copies one customer's
// period into w請求明細, and SetPrnData請求書専用伝票_一括請求 then fills w請求明細印刷 and the header `inv`, so a test
// that looks at printed lines calls fill() first. Calc請求書合計 works on the ledger alone and needs no
// refill before it. The members are shared by the calls within a test: a changed setting or date
// takes effect at the next call, and `inv` still holds what the last call left.
struct InvoiceData : InvoiceFixture
{
    // Both days belong to the period: a line at 00:00:00 on the first or 23:59:59 on the last is
    // in it. fill() and totals() take these two dates, so a test with another period calls the
    // function itself.
    const QDate start{2024, 4, 21};
    const QDate end{2024, 5, 20};
    // The same period again, as the panel's text with two-digit years, which is what the sheet
    // builders take. The third value is the printing date, left empty, and the last is the day
    // that stands for today, used for the invoice date while the third is empty.
    BatchInvoiceDates dates{QStringLiteral("24/04/21"), QStringLiteral("24/05/20"), QDate(), QDate(2024, 5, 25)};
    core::PrintHeader inv;

    // Refills w請求明細 for one customer and returns its rows in insertion order, so the tests check
    // the order of the copy along with its values. A Null cell reads as "-" and an empty text as
    // nothing between two slashes.
    QStringList fill(const QString &name = QStringLiteral("青山商店"))
    {
        // No row count is -1, so a call that succeeds without setting the count still fails the
        // comparison below.
        int count = -1;
        const db::Error e = Fill請求明細_一括請求(data, work, settings, name, start, end, &count);
        // EXPECT rather than ASSERT: a fatal assertion returns without a value, which a function
        // that returns something can't do. After a failure here the rows are still read and
        // compared.
        EXPECT_FALSE(e) << qPrintable(e.text());
        const QStringList rows =
            joinedRows(work, QStringLiteral("SELECT 日付, 伝票番号, 商品名, 単価, 数量, 金額, 残高 FROM w請求明細 ORDER BY rowid"));
        EXPECT_EQ(count, rows.size());
        return rows;
    }
    // Reads the sheet lines without refilling them, so SetPrnData請求書専用伝票_一括請求 has to run first.
    // Whole part and decimals sit in separate columns: 2.5 reads as 2/50 with decimals on and as
    // 2/- with them off.
    QStringList printed()
    {
        return joinedRows(work, QStringLiteral("SELECT 日付, 伝票番号, 商品名, 数量, 数量小数部, 単価, 単価小数部, 金額 "
                                               "FROM w請求明細印刷 ORDER BY rowid"));
    }
    // Starts from a fresh InvoiceTotals and takes the ledger and the settings as they are at the
    // call. A test that changes a setting must call it again to see the effect.
    InvoiceTotals totals(const QString &name = QStringLiteral("青山商店"))
    {
        InvoiceTotals t;
        const db::Error e = Calc請求書合計(data, settings, name, start, end, QString(), t);
        EXPECT_FALSE(e) << qPrintable(e.text());
        return t;
    }
};

// Turns money into a plain integer, so expected sums can be written as whole yen arithmetic.
qint64 y(base::Currency c) { return c.roundedYen(); }

// Rows one to a line, so that a difference reads in the failure.
std::string lines(const QStringList &rows) { return rows.join(u'\n').toStdString(); }

} // namespace

TEST_F(InvoiceData, TheLedgerLinesOfThePeriodAreCopiedWithPaymentsNegativeAndMarkerNumbersLeftOut)
{
    customer(QStringLiteral("青山商店"));
    opening(QStringLiteral("青山商店"), QDate(2024, 4, 21), 1000);
    // One day too early to be copied, but its 7,777 still counts in the balance: the first copied
    // line shows 8,777, which is 7,777 plus the opening 1,000.
    post(QStringLiteral("青山商店"), at(2024, 4, 20), {.number = 900, .amount = 7777});  // before the period
    // One sale makes two ledger lines under the same slip number, the goods for 10,000 and the tax
    // for 1,000, and both are copied.
    sale(QStringLiteral("青山商店"), at(2024, 5, 1), 1001, 10000, 1000);
    post(QStringLiteral("青山商店"), at(2024, 5, 2), {.kind = 1, .number = 1002, .amount = 5250, .tax = QStringLiteral("内税")});
    // This tax is already inside the 5,250 above, so the line is left out of the copy and of the
    // balance. The next line goes from 25,027 straight to 24,727, which is the payment of 300
    // alone.
    post(QStringLiteral("青山商店"), at(2024, 5, 2), {.kind = 5, .number = 1002, .product = QStringLiteral("消費税"), .amount = 250, .tax = QStringLiteral("内税")});
    // Money paid at the sale sits in the paid column of a line with a real slip number. The copy
    // puts it in 金額 as -300 and keeps the number 1002.
    post(QStringLiteral("青山商店"), at(2024, 5, 2), {.kind = 7, .number = 1002, .product = QStringLiteral("入金"), .paid = 300});
    payment(QStringLiteral("青山商店"), QDate(2024, 5, 20), 2000);
    // The flag makes this a 値引 line rather than a 現金 one; it lowers the balance like any other
    // payment.
    payment(QStringLiteral("青山商店"), QDate(2024, 5, 20), 100, true, 1);
    // Posted after the payments but ten seconds earlier in the day, so it must come out before
    // them: the order is that of the moments, not of the inserts. Its slip number 0 marks no slip
    // and is copied as Null.
    post(QStringLiteral("青山商店"), at(2024, 5, 20, 23, 59, 50),
         {.kind = 15, .number = 0, .product = QStringLiteral("締日消費税"), .amount = 20, .tax = QStringLiteral("混在")});
    // Midnight after the last day is the first moment outside the period. A bound that took it in
    // would add a ninth row.
    post(QStringLiteral("青山商店"), at(2024, 5, 21, 0, 0, 0), {.number = 1003, .amount = 1});  // after the period

    // The last column can be followed down the list: 8,777 + 10,000 + 1,000 + 5,250 - 300 + 20 -
    // 2,000 - 100 = 22,647. A line wrongly dropped or added therefore shows up in the rows and in
    // the count.
    EXPECT_EQ(lines(fill()), lines({
                          "2024/04/21 00:00:01/-/売上期首/-/-/1000/8777",
                          "2024/05/01 10:00:00/1001/商品/10000/1/10000/18777",
                          "2024/05/01 10:00:00/1001/消費税/-/-/1000/19777",
                          "2024/05/02 10:00:00/1002/商品/-/-/5250/25027",
                          "2024/05/02 10:00:00/1002/入金/-/-/-300/24727",
                          "2024/05/20 23:59:50/-/締日消費税/-/-/20/24747",
                          "2024/05/20 23:59:59/-/現金/-/-/-2000/22747",
                          "2024/05/20 23:59:59/-/値引/-/-/-100/22647",
                      }));
}

TEST_F(InvoiceData, ZeroPricesAndQuantitiesShowOnlyWhenTheSettingSaysSoAndAPaymentWithoutAKindKeepsItsLine)
{
    customer(QStringLiteral("青山商店"));
    // A zero amount is still printed as 0; only price and quantity are subject to the setting.
    post(QStringLiteral("青山商店"), at(2024, 5, 1), {.amount = 0, .quantity = 0, .price = 0});
    // The product is Null and 9999999 marks no slip. For a payment the copy writes an empty text
    // in place of the Null name, which is what keeps the line on the sheet later.
    post(QStringLiteral("青山商店"), at(2024, 5, 20, 23, 59, 59), {.kind = 21, .number = 9999999, .paid = 500, .nullProduct = true});
    EXPECT_EQ(lines(fill()), lines({"2024/05/01 10:00:00/1001/商品/-/-/0/0", "2024/05/20 23:59:59/-//-/-/-500/-500"}));
    // The zeros are blanked while the lines are copied, so the setting shows only after another
    // fill().
    settings.g単価数量ゼロ表示 = true;
    EXPECT_EQ(fill().first().toStdString(), std::string("2024/05/01 10:00:00/1001/商品/0/0/0/0"));

    // The sheets print the payment: only a line without any name drops out.
    ASSERT_FALSE(SetPrnData請求書専用伝票_一括請求(data, work, settings, inv, QStringLiteral("青山商店"), dates));
    EXPECT_EQ(printed().size(), 2);
}

TEST_F(InvoiceData, TheSheetLinesPrintADateAndASlipNumberOnceAndSplitTheDecimalsByTheSettings)
{
    customer(QStringLiteral("青山商店"));
    // The first line of the slip is the one that carries date and number; the lines after it at
    // the same moment leave both blank.
    post(QStringLiteral("青山商店"), at(2024, 5, 1), {.line = 0, .product = QStringLiteral("釘"), .amount = 250, .quantity = 2.5, .price = 100});
    post(QStringLiteral("青山商店"), at(2024, 5, 1), {.line = 1, .product = QStringLiteral("板"), .amount = 300, .quantity = 3, .price = 100});
    // A goods line with a Null name is copied as Null and dropped by the sheet, so seven ledger
    // lines give six printed ones.
    post(QStringLiteral("青山商店"), at(2024, 5, 1), {.line = 2, .amount = 0, .nullProduct = true});
    // An empty name is not Null: this line stays on the sheet with a blank name and the amount 0.
    post(QStringLiteral("青山商店"), at(2024, 5, 1), {.line = 3, .product = QString(""), .amount = 0, .quantity = 0});
    post(QStringLiteral("青山商店"), at(2024, 5, 1), {.line = 4, .product = QStringLiteral("返品"), .amount = -375, .quantity = -3.75, .price = 100});
    // Between 0 and -1 the whole part is 0 and can't carry a sign, so the minus moves to the
    // decimals: -0.5 prints as 0 and -50, while -3.75 above prints as -3 and 75.
    post(QStringLiteral("青山商店"), at(2024, 5, 1), {.line = 5, .product = QStringLiteral("端"), .amount = -50, .quantity = -0.5, .price = 100});
    // Same day but another moment, 23:59:59 instead of 10:00:00, so the date is printed again. The
    // number stays blank because a payment has no slip.
    payment(QStringLiteral("青山商店"), QDate(2024, 5, 1), 1000);
    fill();

    // Set after fill(): the copy keeps 2.5 whole and only the sheet splits it, so no new refill is
    // needed here or when the setting is turned off below.
    settings.g数量小数 = true;
    ASSERT_FALSE(SetPrnData請求書専用伝票_一括請求(data, work, settings, inv, QStringLiteral("青山商店"), dates));
    EXPECT_EQ(lines(printed()), lines({
                             "2024/05/01 10:00:00/1001/釘/2/50/100/-/250",
                             "-/-/板/3/00/100/-/300",
                             "-/-//-/-/-/-/0",
                             "-/-/返品/-3/75/100/-/-375",
                             "-/-/端/0/-50/100/-/-50",
                             "2024/05/01 23:59:59/-/現金/-/-/-/-/-1000",
                         }));

    // With decimals off the quantity is cut, not rounded: 2.5 prints as 2 with a Null decimal
    // part. The amount stays 250, since it is copied and not worked out from the printed quantity.
    settings.g数量小数 = false;
    ASSERT_FALSE(SetPrnData請求書専用伝票_一括請求(data, work, settings, inv, QStringLiteral("青山商店"), dates));
    EXPECT_EQ(printed().first().toStdString(), std::string("2024/05/01 10:00:00/1001/釘/2/-/100/-/250"));
}

TEST_F(InvoiceData, AMomentStoredInAnotherSpellingIsCopiedInTheUsualOneAndPrintsOnceWithItsTwin)
{
    // Converted data may hold a day without its time: the lines copy it as
    // the moment it is, and the sheet reads it as the same day as the next.
    customer(QStringLiteral("青山商店"));
    post(QStringLiteral("青山商店"), at(2024, 5, 2, 0, 0, 0), {.line = 0, .product = QStringLiteral("釘"), .amount = 100});
    post(QStringLiteral("青山商店"), at(2024, 5, 2, 0, 0, 0), {.line = 1, .product = QStringLiteral("板"), .amount = 200});
    post(QStringLiteral("青山商店"), at(2024, 5, 3, 9, 30, 5), {.number = 1002, .product = QStringLiteral("鋲"), .amount = 300});
    // The fixture writes moments in the full spelling, so the short one has to be put in by SQL.
    // Slip and line number together pick only the first of the two twins.
    run(data, QStringLiteral("UPDATE 顧客元帳 SET 日付 = '2024-05-02' WHERE 行番号 = 0 AND 伝票番号 = 1001"));
    // The twins come out in line order, 釘 before 板, with balances 100 and 300. A short spelling
    // left as it is would still have to sort and print like the full one.
    EXPECT_EQ(lines(fill()), lines({
                          "2024/05/02/1001/釘/-/-/100/100",
                          "2024/05/02/1001/板/-/-/200/300",
                          "2024/05/03 09:30:05/1002/鋲/-/-/300/600",
                      }));
    EXPECT_EQ(lines(joinedRows(work, QStringLiteral("SELECT 日付 FROM w請求明細 ORDER BY rowid"), {}, u'/')),
              lines({"2024/05/02", "2024/05/02", "2024/05/03 09:30:05"}));
    // joinedRows shows a midnight moment as a bare day and so would hide how it is stored.
    // group_concat returns the stored text itself, which shows that the short spelling was
    // completed with 00:00:00.
    EXPECT_EQ(work.scalar(QStringLiteral("SELECT group_concat(日付, '|') FROM w請求明細")).toString(),
              QStringLiteral("2024-05-02 00:00:00|2024-05-02 00:00:00|2024-05-03 09:30:05"));

    ASSERT_FALSE(SetPrnData請求書専用伝票_一括請求(data, work, settings, inv, QStringLiteral("青山商店"), dates));
    EXPECT_EQ(lines(printed()), lines({
                             "2024/05/02/1001/釘/-/-/-/-/100",
                             "-/-/板/-/-/-/-/200",
                             "2024/05/03 09:30:05/1002/鋲/-/-/-/-/300",
                         }));
    // group_concat skips Nulls, so COALESCE is needed to see the blank date of the second line.
    // That line is blank only because the first one was completed to the same text.
    EXPECT_EQ(work.scalar(QStringLiteral("SELECT group_concat(COALESCE(日付, '-'), '|') FROM w請求明細印刷")).toString(),
              QStringLiteral("2024-05-02 00:00:00|-|2024-05-03 09:30:05"));
}

TEST_F(InvoiceData, TheTotalsComeFromTheLedgerAndTheAmountDueIsTheBalanceAtThePeriodsEnd)
{
    customer(QStringLiteral("青山商店"));
    // Lies before the period, so goods and tax together go into 前回請求額 and into none of the
    // period's own sums.
    sale(QStringLiteral("青山商店"), at(2024, 4, 10), 901, 3000, 300);  // previous balance 3,300
    // Dated on the first day of the period, yet an opening balance counts as previous balance and
    // not as sales: 3,300 + 500 = 3,800.
    opening(QStringLiteral("青山商店"), QDate(2024, 4, 21), 500);
    sale(QStringLiteral("青山商店"), at(2024, 5, 1), 1001, 10000, 1000);
    // Another delivery customer billed to this one counts in every total.
    post(QStringLiteral("青山商店"), at(2024, 5, 3), {.number = 1002, .amount = 2000, .delivery = QStringLiteral("青山支店")});
    // Separate tax lines count in 外税 whichever delivery customer they belong to: 1,000 + 200, and
    // the closing day's 70 below makes 1,270.
    post(QStringLiteral("青山商店"), at(2024, 5, 3), {.kind = 5, .number = 1002, .amount = 200, .delivery = QStringLiteral("青山支店")});
    // Taxed per invoice with the tax inside the price, and no tax line is posted for it. The shown
    // tax has to be worked out from the amount: 10,500 x 5 / 105 = 500.
    post(QStringLiteral("青山商店"), at(2024, 5, 4), {.kind = 1, .number = 1003, .amount = 10500, .tax = QStringLiteral("内税"), .treatment = QStringLiteral("請求書")});
    post(QStringLiteral("青山商店"), at(2024, 5, 20, 23, 59, 50),
         {.kind = 15, .number = 0, .product = QStringLiteral("締日消費税"), .amount = 70, .tax = QStringLiteral("混在")});
    payment(QStringLiteral("青山商店"), QDate(2024, 5, 10), 4000);
    payment(QStringLiteral("青山商店"), QDate(2024, 5, 10), 300, true, 1);
    // A payment taken on a sales slip counts in 入金計 next to the cash of 4,000 and the discount of
    // 300.
    post(QStringLiteral("青山商店"), at(2024, 5, 12), {.kind = 7, .number = 1004, .product = QStringLiteral("入金"), .paid = 200});

    InvoiceTotals t = totals();
    EXPECT_EQ(y(t.前回請求額), 3300 + 500);
    EXPECT_EQ(y(t.売上計), 10000 + 2000 + 10500);
    EXPECT_EQ(y(t.外税), 1000 + 200 + 70);
    EXPECT_EQ(y(t.内税表示), 500);  // 10,500 taxed per invoice at 5 %
    EXPECT_EQ(y(t.税計), 1270 + 500);
    EXPECT_EQ(y(t.入金計), 4000 + 300 + 200);
    // The included 500 stands in 税計 but must not be added here, because 売上計 already contains it:
    // 3,800 + 22,500 + 1,270 - 4,500 = 23,070.
    EXPECT_EQ(y(t.合計金額), 3800 + 22500 + 1270 - 4500);
    // The sum built from its parts has to meet the running balance at the last second of the
    // period. This second route to the figure catches a line counted twice or in no group.
    EXPECT_EQ(y(t.合計金額), ledgerBalance(QStringLiteral("青山商店"), at(2024, 5, 20, 23, 59, 59)));

    // Only the display changes: 税計 falls by the 500 of included tax, while the amount due stays
    // equal to the balance.
    settings.g内税消費税表示 = QStringLiteral("しない");
    t = totals();
    EXPECT_EQ(y(t.税計), 1270);
    EXPECT_EQ(y(t.合計金額), ledgerBalance(QStringLiteral("青山商店"), at(2024, 5, 20, 23, 59, 59)));

    // Without a name or a date nothing is summed.
    InvoiceTotals none;
    // An empty name is not an error and doesn't mean every customer: the call succeeds and leaves
    // the sums at zero.
    ASSERT_FALSE(Calc請求書合計(data, settings, QString(), start, end, QString(), none));
    EXPECT_EQ(y(none.前回請求額) + y(none.売上計) + y(none.合計金額), 0);
    ASSERT_FALSE(Calc請求書合計(data, settings, QStringLiteral("青山商店"), QDate(), end, QString(), none));
    EXPECT_EQ(y(none.合計金額), 0);
}

// The shown included tax of lines taxed per invoice is the tax of the
// period's row: each line at the rate of its own day, exact in whole yen.
TEST_F(InvoiceData, TheShownIncludedTaxOfAPeriodTakesEachLinesRateAndIsExact)
{
    // 8 % applies before the day set below and 10 % from that day on.
    settings.g税率 = 8;
    settings.g税実施 = QDate(2019, 10, 1);
    settings.g税率2 = 10;
    customer(QStringLiteral("青山商店"));
    // Posts one tax-included line that is taxed per invoice, so its tax exists only as the
    // computed figure.
    const auto included = [&](const QDateTime &when, qint64 number, qint64 amount) {
        post(QStringLiteral("青山商店"), when,
             {.kind = 1, .number = number, .amount = amount, .tax = QStringLiteral("内税"), .treatment = QStringLiteral("請求書")});
    };
    included(at(2019, 9, 25), 1001, 10800);  // 800 at 8 %
    included(at(2019, 10, 5), 1002, 11000);  // 1,000 at 10 %
    InvoiceTotals t;
    // The period runs across the change of rate. One rate for the whole 21,800 would give about
    // 1,615 at 8 % or 1,982 at 10 %; only 800 + 1,000 gives 1,800.
    ASSERT_FALSE(Calc請求書合計(data, settings, QStringLiteral("青山商店"), QDate(2019, 9, 21), QDate(2019, 10, 20), QString(), t));
    EXPECT_EQ(y(t.内税表示), 1800);

    // 22 lines of the largest amount a line holds, at 10 %.
    customer(QStringLiteral("大口商店"));
    // The lines share one slip and differ by line number. Together they make 219,999,999,978, and
    // 10/110 of that is exactly 19,999,999,998, so a loss of even one yen on the way is seen.
    for (int i = 0; i < 22; ++i)
        post(QStringLiteral("大口商店"), at(2024, 5, 1),
             {.kind = 1, .number = 2001, .line = i, .amount = 9999999999LL, .tax = QStringLiteral("内税"),
              .treatment = QStringLiteral("請求書")});
    // `t` still holds the 1,800 of the first customer, so the call has to replace the totals and
    // not add to them.
    ASSERT_FALSE(Calc請求書合計(data, settings, QStringLiteral("大口商店"), start, end, QString(), t));
    EXPECT_EQ(y(t.内税表示), 19999999998LL);
}

// A tax-exempt line taxed per invoice owes no included tax: the invoice
// shows what the period's row holds.
TEST_F(InvoiceData, TheShownIncludedTaxLeavesTaxExemptLinesOutAsThePeriodsRowDoes)
{
    settings.g税率 = 8;
    settings.g税実施 = QDate(2019, 10, 1);
    settings.g税率2 = 10;
    // With this value the included tax is shown and counts in 税計, so both figures can be compared
    // with the period's row.
    settings.g内税消費税表示 = QStringLiteral("内消費税");
    customer(QStringLiteral("青山商店"));
    const Line desk{.kind = 1, .number = 1001, .product = QStringLiteral("机"), .amount = 11000, .tax = QStringLiteral("内税"),
                    .treatment = QStringLiteral("請求書")};
    // A copy of the desk line that differs only in line number, product, amount and exemption. If
    // it were taxed too, the included tax would be 12,100 x 10 / 110 = 1,100 instead of 1,000.
    Line stamps = desk;
    stamps.line = 1;
    stamps.product = QStringLiteral("切手");
    stamps.amount = 1100;
    stamps.exempt = true;
    post(QStringLiteral("青山商店"), at(2024, 5, 10), desk);
    post(QStringLiteral("青山商店"), at(2024, 5, 10), stamps);
    // Writes the tax row of the period that holds 10 May. The row lands on the closing day, 20 May
    // at 23:59:50, not on the day passed in.
    ASSERT_FALSE(sales::Calc消費税(data, settings, QStringLiteral("青山商店"), at(2024, 5, 10), QStringLiteral("切り捨て")));
    // Both kinds of tax row are asked for, so the single result also shows that no row of kind 15
    // was written beside the one of kind 16.
    EXPECT_EQ(joinedRows(data, QStringLiteral("SELECT 日付, 伝票区分, 内税額 FROM 顧客元帳 WHERE 伝票区分 IN (15, 16)")),
              QStringList({QStringLiteral("2024/05/20 23:59:50/16/1000")}));
    const InvoiceTotals t = totals();
    EXPECT_EQ(y(t.内税表示), 1000);
    EXPECT_EQ(y(t.税計), 1000);
    // Exempt from tax but still sold: 11,000 + 1,100.
    EXPECT_EQ(y(t.売上計), 12100);
}

TEST_F(InvoiceData, TheSheetHeaderTakesTheCustomerFromTheMasterAndTheInvoiceDateFromThePanel)
{
    customer(QStringLiteral("青山商店"), QStringLiteral("御中"), QStringLiteral("1500001"), QStringLiteral("03-9999-0000"));
    sale(QStringLiteral("青山商店"), at(2024, 5, 1), 1001, 10000, 1000);
    // Left as if an earlier invoice had filled them. The builder must reset both, or one
    // customer's receipt number and note would show up on the next customer's sheet.
    inv.gInv領収書番号 = 77;
    inv.gInv但書 = QStringLiteral("前回の但書");
    fill();

    ASSERT_FALSE(SetPrnData請求書専用伝票_一括請求(data, work, settings, inv, QStringLiteral("青山商店"), dates));
    EXPECT_EQ(inv.gInv名称, QStringLiteral("青山商店"));
    EXPECT_EQ(inv.gInv敬称, QStringLiteral("御中"));
    EXPECT_EQ(inv.gInv郵便番号, QStringLiteral("1500001"));
    EXPECT_EQ(inv.gInvFAX, QStringLiteral("03-9999-0000"));
    EXPECT_EQ(inv.gInv住所2, QStringLiteral("青山ビル3F"));
    EXPECT_EQ(inv.gInv請求日, QStringLiteral("2024/05/25"));  // empty field: today, and no issue date printed
    EXPECT_FALSE(inv.gInv印刷日付.isValid());
    // The dedicated sheet writes the period with four-digit years, although `dates` holds
    // "24/04/21". The A4 builder further down passes the text on unchanged.
    EXPECT_EQ(inv.gInv請求期間開始, QStringLiteral("2024/04/21"));
    EXPECT_EQ(inv.gInv請求期間終了, QStringLiteral("2024/05/20"));
    EXPECT_EQ(y(inv.gInv合計金額), 11000);
    EXPECT_EQ(inv.gInv領収書番号, 0);
    EXPECT_TRUE(inv.gInv但書.isEmpty());

    // A filled printing date takes the place of today, and it is also what makes gInv印刷日付 valid in
    // the last call.
    dates.請求書印刷日 = QDate(2024, 5, 21);
    // This builder gets no work database: it sets the header and the totals but refills no sheet
    // lines.
    ASSERT_FALSE(SetPrnData請求書A4_一括請求(data, settings, inv, QStringLiteral("青山商店"), dates));
    EXPECT_EQ(inv.gInv請求日, QStringLiteral("2024/05/21"));
    EXPECT_EQ(inv.gInv請求期間開始, QStringLiteral("24/04/21"));  // as the field shows it
    EXPECT_EQ(y(inv.gInv合計金額), 11000);

    ASSERT_FALSE(SetPrnData請求書専用伝票_一括請求(data, work, settings, inv, QStringLiteral("青山商店"), dates));
    EXPECT_EQ(inv.gInv印刷日付, QDate(2024, 5, 21));
}

TEST_F(InvoiceData, ANameWithoutACustomerRowKeepsTheBlockEmptyButGetsItsLinesAndTotals)
{
    customer(QStringLiteral("青山商店"));
    sale(QStringLiteral("旧取引先"), at(2024, 5, 1), 1001, 10000, 1000);
    // Leaves the name in the ledger only, as the name of a customer who has been removed from the
    // master.
    run(data, QStringLiteral("DELETE FROM 顧客マスタ WHERE 名称 = '旧取引先'"));
    // Fills the header with another customer first. Without this the empty fields below would
    // prove nothing; with it they show that the old block was cleared.
    ASSERT_FALSE(SetPrnData請求書専用伝票_一括請求(data, work, settings, inv, QStringLiteral("青山商店"), dates));
    fill(QStringLiteral("旧取引先"));
    ASSERT_FALSE(SetPrnData請求書専用伝票_一括請求(data, work, settings, inv, QStringLiteral("旧取引先"), dates));
    EXPECT_TRUE(inv.gInv名称.isEmpty());
    EXPECT_TRUE(inv.gInv住所1.isEmpty());
    EXPECT_TRUE(inv.gInv郵便番号.isEmpty());
    // The invoice date belongs to the customer block and stays empty with it, although `dates`
    // offers a day to use.
    EXPECT_TRUE(inv.gInv請求日.isEmpty());
    // Goods and tax line, found by the name in the ledger, so a missing master row costs the
    // invoice its address but not its 11,000.
    EXPECT_EQ(printed().size(), 2);
    EXPECT_EQ(y(inv.gInv合計金額), 11000);
}

TEST_F(InvoiceData, EveryPaperHasItsPrintFormAndLayoutAndAnUnknownOnePrintsOnA4)
{
    // The key picks the print form and the layout the report. `a4` is kept apart from them because
    // three papers share BA4 and rpt請求書, but only A4白紙 uses the A4 builder.
    struct Case { const char *paper, *key, *layout; bool a4; };
    for (const Case &c : {Case{"B-401", "B401", "rpt請求明細401", false}, Case{"B-402", "B402", "rpt請求明細402", false},
                          Case{"B-403", "B403", "rptB403", false}, Case{"B-404", "B404", "rptB404", false},
                          Case{"B-405", "B405", "rptB405", false}, Case{"A4白紙", "BA4", "rpt請求書", true},
                          Case{"B-601", "BA4", "rpt請求書", false}, Case{"", "BA4", "rpt請求書", false}}) {
        // Names the paper in a failure, since the cases run through the same three checks.
        SCOPED_TRACE(c.paper);
        const BatchInvoicePaper p = batchInvoicePaper(QString::fromUtf8(c.paper));
        EXPECT_EQ(p.formKey, QString::fromUtf8(c.key));
        EXPECT_EQ(p.layout, QString::fromUtf8(c.layout));
        EXPECT_EQ(p.a4Builder, c.a4);
    }
}

// Converted files hold values the program never writes: fractions, texts
// and Nulls in number columns, a day without its time or in another
// spelling, slip numbers that mark no slip. The refills copy each as the
// decoder reads it; the dump shows each cell's storage class beside it.
TEST_F(InvoiceData, OddStoredValuesGoThroughBothRefillsAsTheDecoderReadsThem)
{
    customer(QStringLiteral("青山商店"));
    // 伝票番号, 日付, 行番号, 伝票区分, 商品名, 数量, 単位, 単価, 金額, 入金額, 残高, as SQL
    const QStringList rows = {
        "1001, '2024-05-01 10:00:00', 0, 1, '釘', 2.5, '個', 99.99, 249.975, NULL, 1234.5",
        "1001, '2024-05-01 10:00:00', 1, 1, '板', '三', '枚', '１００', '12a', NULL, '残'",
        "1001, '2024-05-01 10:00:00', 2, 1, NULL, 1, NULL, 100, 100, NULL, 100",
        "1001, '2024-05-01 10:00:00', 3, 5, '消費税', 0, '個', 0, NULL, NULL, NULL",
        "1002, '2024-05-02', 0, 1, X'EFBBBFE98BB2', -3.75, '箱', 900000000000000, 922337203685477, NULL, -5",
        "1002.5, '2024-05-03T09:30:05', 0, 1, '', 0.0, '', 0.001, -0.5, NULL, 0",
        "'1003号', '2024-05-03 9:30:05', 1, 1, '螺子', X'0102', '本', 12.345, 7, NULL, 7",
        "'1003号', '2024-05-03 9:30:05', 2, 1, CAST(X'EFBBBFE89EBA' AS TEXT), 2, X'FF', 5, 10, NULL, 17",
        "0, '2024-05-04 00:00:01', 0, 0, '売上期首', NULL, NULL, NULL, 500, NULL, 500",
        "9999999, '2024-05-05 23:59:59', 0, 21, NULL, NULL, NULL, NULL, NULL, 100.25, 399.75",
        "9999999, '2024-05-05 23:59:59', 1, 23, '値引', NULL, NULL, NULL, NULL, '五十', 349.75",
        "9999999, '2024-05-06 23:59:59', 0, 7, '入金', NULL, NULL, NULL, NULL, NULL, NULL",
        "NULL, '2024-05-06 23:59:59', 1, 7, '入金', NULL, NULL, NULL, NULL, -922337203685477, NULL",
        "1004, '2024-05-06 23:59:59', 0, 1, '箱', 3, '個', 200, 600, NULL, 949.75",
        "1004, '2024-05-07 08:00:00', 1, 1, '箱', 0.005, '個', -0.005, 0, NULL, 949.75",
        "1005, '2024-05-08 08:00:00', 0, 1, '返品', -2, '個', -100, 200, NULL, 1149.75",
        "1005, '2024-05-08 08:00:00', 1, 1, '大箱', 1000000000.0, '個', 5, 5000000000, NULL, 5000001149.75",
        "1005, '2024-05-08 08:00:00', 2, 1, '小箱', -999999999.0, '個', 922337203685477, 0, NULL, 5000001149.75",
    };
    // The row goes in as SQL text, not as bound values, so that each cell keeps the storage class
    // it is written with: blob, text, integer, real or Null. Only the name is bound, once as
    // customer and once as billed customer.
    const auto insert = [&](const QString &name, const QString &r) {
        run(data, QStringLiteral("INSERT INTO 顧客元帳 (伝票番号, 日付, 行番号, 伝票区分, 商品名, 数量, 単位, 単価, 金額, 入金額, 残高, "
                                 "税区分, 税処理, 顧客名, 請求先名, メモ) VALUES (%1, '外税', '伝票', ?, ?, 0)")
                      .arg(r),
            {name, name});
    };
    for (const QString &r : rows)
        insert(QStringLiteral("青山商店"), r);
    // An amount beyond what money holds is refused, as the decoder reads it,
    // and a payment of it as well: the invoice is left out, never changed.
    customer(QStringLiteral("大口"));
    customer(QStringLiteral("大口入金"));
    // Ten to the fifteenth lies above 922,337,203,685,477, the largest amount in the rows above,
    // which still goes through.
    insert(QStringLiteral("大口"), QStringLiteral("1001, '2024-05-01 10:00:00', 0, 1, '釘', 1, '個', 1, 1000000000000000, NULL, 1"));
    insert(QStringLiteral("大口入金"), QStringLiteral("9999999, '2024-05-01 23:59:59', 0, 21, '現金', NULL, NULL, NULL, NULL, 3000000000000000, 1"));
    for (const QString &name : {QStringLiteral("大口"), QStringLiteral("大口入金")}) {
        // A refused invoice must report no lines, so the count is expected to be 0 after the
        // error.
        int n = 0;
        const db::Error e = Fill請求明細_一括請求(data, work, settings, name, start, end, &n);
        EXPECT_EQ(e.message(), QStringLiteral("an amount that cannot be stored exactly")) << qPrintable(name);
        EXPECT_EQ(n, 0);
    }
    // Writes each cell as its storage class and its SQL literal, so that 1 and 1.0, or a number
    // and the same digits as text, don't look alike. quote() turns Null into the word NULL. The
    // columns are read from the table, so a column added to it changes every expected line.
    const auto dump = [&](const QString &table) {
        const QList<db::Column> columns = work.columns(table);
        QStringList cells;
        for (const db::Column &c : columns)
            cells << QStringLiteral("typeof(%1) || ':' || quote(%1)").arg(db::Database::quoteName(c.name));
        return lines(joinedRows(work, QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid").arg(cells.join(u','), table), {}, u'|'));
    };
    // Decimals shown and zeros left blank, then the other way round.
    struct Case
    {
        bool zeros, decimals;
        std::string lines, printed;
    };
    // Rows sort by the stored date text, then by slip number with Null first, then by line. '１００'
    // is read as 100, 1002.5 as slip 1002 and '1003号' as no slip; a leading byte order mark is
    // dropped and X'FF' becomes the replacement character. Printed decimals are rounded to two
    // digits: 12.345 gives 12 and 35, 0.005 gives 01 and -0.005 gives -01.
    const Case cases[] = {
        {false, true, R"(null:NULL|text:'2024-05-01 10:00:00'|integer:1001|null:NULL|null:NULL|text:'釘'|real:2.5|text:'個'|real:99.99|real:249.975|real:1234.5|integer:0|null:NULL|null:NULL|null:NULL|null:NULL
null:NULL|text:'2024-05-01 10:00:00'|integer:1001|null:NULL|null:NULL|text:'板'|null:NULL|text:'枚'|integer:100|text:'12a'|text:'残'|integer:0|null:NULL|null:NULL|null:NULL|null:NULL
null:NULL|text:'2024-05-01 10:00:00'|integer:1001|null:NULL|null:NULL|null:NULL|real:1.0|null:NULL|integer:100|integer:100|integer:100|integer:0|null:NULL|null:NULL|null:NULL|null:NULL
null:NULL|text:'2024-05-01 10:00:00'|integer:1001|null:NULL|null:NULL|text:'消費税'|null:NULL|text:'個'|null:NULL|null:NULL|null:NULL|integer:0|null:NULL|null:NULL|null:NULL|null:NULL
null:NULL|text:'2024-05-02 00:00:00'|integer:1002|null:NULL|null:NULL|text:'鋲'|real:-3.75|text:'箱'|integer:900000000000000|integer:922337203685477|integer:-5|integer:0|null:NULL|null:NULL|null:NULL|null:NULL
null:NULL|text:'2024-05-03 9:30:05'|null:NULL|null:NULL|null:NULL|text:'螺子'|null:NULL|text:'本'|real:12.345|integer:7|integer:7|integer:0|null:NULL|null:NULL|null:NULL|null:NULL
null:NULL|text:'2024-05-03 9:30:05'|null:NULL|null:NULL|null:NULL|text:'螺'|real:2.0|text:'�'|integer:5|integer:10|integer:17|integer:0|null:NULL|null:NULL|null:NULL|null:NULL
null:NULL|text:'2024-05-03T09:30:05'|integer:1002|null:NULL|null:NULL|text:''|null:NULL|text:''|real:0.001|real:-0.5|integer:0|integer:0|null:NULL|null:NULL|null:NULL|null:NULL
null:NULL|text:'2024-05-04 00:00:01'|null:NULL|null:NULL|null:NULL|text:'売上期首'|null:NULL|null:NULL|null:NULL|integer:500|integer:500|integer:0|null:NULL|null:NULL|null:NULL|null:NULL
null:NULL|text:'2024-05-05 23:59:59'|null:NULL|null:NULL|null:NULL|text:''|null:NULL|null:NULL|null:NULL|real:-100.25|real:399.75|integer:0|null:NULL|null:NULL|null:NULL|null:NULL
null:NULL|text:'2024-05-05 23:59:59'|null:NULL|null:NULL|null:NULL|text:'値引'|null:NULL|null:NULL|null:NULL|integer:0|real:349.75|integer:0|null:NULL|null:NULL|null:NULL|null:NULL
null:NULL|text:'2024-05-06 23:59:59'|null:NULL|null:NULL|null:NULL|text:'入金'|null:NULL|null:NULL|null:NULL|integer:922337203685477|null:NULL|integer:0|null:NULL|null:NULL|null:NULL|null:NULL
null:NULL|text:'2024-05-06 23:59:59'|integer:1004|null:NULL|null:NULL|text:'箱'|real:3.0|text:'個'|integer:200|integer:600|real:949.75|integer:0|null:NULL|null:NULL|null:NULL|null:NULL
null:NULL|text:'2024-05-06 23:59:59'|null:NULL|null:NULL|null:NULL|text:'入金'|null:NULL|null:NULL|null:NULL|null:NULL|null:NULL|integer:0|null:NULL|null:NULL|null:NULL|null:NULL
null:NULL|text:'2024-05-07 08:00:00'|integer:1004|null:NULL|null:NULL|text:'箱'|real:0.005|text:'個'|real:-0.005|integer:0|real:949.75|integer:0|null:NULL|null:NULL|null:NULL|null:NULL
null:NULL|text:'2024-05-08 08:00:00'|integer:1005|null:NULL|null:NULL|text:'返品'|real:-2.0|text:'個'|integer:-100|integer:200|real:1149.75|integer:0|null:NULL|null:NULL|null:NULL|null:NULL
null:NULL|text:'2024-05-08 08:00:00'|integer:1005|null:NULL|null:NULL|text:'大箱'|real:1000000000.0|text:'個'|integer:5|integer:5000000000|real:5000001149.75|integer:0|null:NULL|null:NULL|null:NULL|null:NULL
null:NULL|text:'2024-05-08 08:00:00'|integer:1005|null:NULL|null:NULL|text:'小箱'|real:-999999999.0|text:'個'|integer:922337203685477|integer:0|real:5000001149.75|integer:0|null:NULL|null:NULL|null:NULL|null:NULL)",
         R"(null:NULL|text:'2024-05-01 10:00:00'|integer:1001|null:NULL|text:'釘'|real:2.0|text:'50'|text:'個'|integer:99|text:'99'|real:249.975|real:1234.5|integer:0|integer:0
null:NULL|null:NULL|null:NULL|null:NULL|text:'板'|null:NULL|null:NULL|text:'枚'|integer:100|text:'00'|text:'12a'|text:'残'|integer:0|integer:0
null:NULL|null:NULL|null:NULL|null:NULL|text:'消費税'|null:NULL|null:NULL|text:'個'|null:NULL|null:NULL|null:NULL|null:NULL|integer:0|integer:0
null:NULL|text:'2024-05-02 00:00:00'|integer:1002|null:NULL|text:'鋲'|real:-3.0|text:'75'|text:'箱'|integer:900000000000000|text:'00'|integer:922337203685477|integer:-5|integer:0|integer:0
null:NULL|text:'2024-05-03 9:30:05'|null:NULL|null:NULL|text:'螺子'|null:NULL|null:NULL|text:'本'|integer:12|text:'35'|integer:7|integer:7|integer:0|integer:0
null:NULL|null:NULL|null:NULL|null:NULL|text:'螺'|real:2.0|text:'00'|text:'�'|integer:5|text:'00'|integer:10|integer:17|integer:0|integer:0
null:NULL|text:'2024-05-03T09:30:05'|integer:1002|null:NULL|text:''|null:NULL|null:NULL|text:''|integer:0|text:'00'|real:-0.5|integer:0|integer:0|integer:0
null:NULL|text:'2024-05-04 00:00:01'|null:NULL|null:NULL|text:'売上期首'|null:NULL|null:NULL|null:NULL|null:NULL|null:NULL|integer:500|integer:500|integer:0|integer:0
null:NULL|text:'2024-05-05 23:59:59'|null:NULL|null:NULL|text:''|null:NULL|null:NULL|null:NULL|null:NULL|null:NULL|real:-100.25|real:399.75|integer:0|integer:0
null:NULL|null:NULL|null:NULL|null:NULL|text:'値引'|null:NULL|null:NULL|null:NULL|null:NULL|null:NULL|integer:0|real:349.75|integer:0|integer:0
null:NULL|text:'2024-05-06 23:59:59'|null:NULL|null:NULL|text:'入金'|null:NULL|null:NULL|null:NULL|null:NULL|null:NULL|integer:922337203685477|null:NULL|integer:0|integer:0
null:NULL|null:NULL|integer:1004|null:NULL|text:'箱'|real:3.0|text:'00'|text:'個'|integer:200|text:'00'|integer:600|real:949.75|integer:0|integer:0
null:NULL|null:NULL|null:NULL|null:NULL|text:'入金'|null:NULL|null:NULL|null:NULL|null:NULL|null:NULL|null:NULL|null:NULL|integer:0|integer:0
null:NULL|text:'2024-05-07 08:00:00'|integer:1004|null:NULL|text:'箱'|real:0.0|text:'01'|text:'個'|integer:0|text:'-01'|integer:0|real:949.75|integer:0|integer:0
null:NULL|text:'2024-05-08 08:00:00'|integer:1005|null:NULL|text:'返品'|real:-2.0|text:'00'|text:'個'|integer:-100|text:'00'|integer:200|real:1149.75|integer:0|integer:0
null:NULL|null:NULL|null:NULL|null:NULL|text:'大箱'|real:1000000000.0|text:'00'|text:'個'|integer:5|text:'00'|integer:5000000000|real:5000001149.75|integer:0|integer:0
null:NULL|null:NULL|null:NULL|null:NULL|text:'小箱'|real:-999999999.0|text:'00'|text:'個'|integer:922337203685477|text:'00'|integer:0|real:5000001149.75|integer:0|integer:0)"},
        {true, false, R"(null:NULL|text:'2024-05-01 10:00:00'|integer:1001|null:NULL|null:NULL|text:'釘'|real:2.5|text:'個'|real:99.99|real:249.975|real:1234.5|integer:0|null:NULL|null:NULL|null:NULL|null:NULL
null:NULL|text:'2024-05-01 10:00:00'|integer:1001|null:NULL|null:NULL|text:'板'|text:'三'|text:'枚'|integer:100|text:'12a'|text:'残'|integer:0|null:NULL|null:NULL|null:NULL|null:NULL
null:NULL|text:'2024-05-01 10:00:00'|integer:1001|null:NULL|null:NULL|null:NULL|real:1.0|null:NULL|integer:100|integer:100|integer:100|integer:0|null:NULL|null:NULL|null:NULL|null:NULL
null:NULL|text:'2024-05-01 10:00:00'|integer:1001|null:NULL|null:NULL|text:'消費税'|real:0.0|text:'個'|integer:0|null:NULL|null:NULL|integer:0|null:NULL|null:NULL|null:NULL|null:NULL
null:NULL|text:'2024-05-02 00:00:00'|integer:1002|null:NULL|null:NULL|text:'鋲'|real:-3.75|text:'箱'|integer:900000000000000|integer:922337203685477|integer:-5|integer:0|null:NULL|null:NULL|null:NULL|null:NULL
null:NULL|text:'2024-05-03 9:30:05'|null:NULL|null:NULL|null:NULL|text:'螺子'|real:0.0|text:'本'|real:12.345|integer:7|integer:7|integer:0|null:NULL|null:NULL|null:NULL|null:NULL
null:NULL|text:'2024-05-03 9:30:05'|null:NULL|null:NULL|null:NULL|text:'螺'|real:2.0|text:'�'|integer:5|integer:10|integer:17|integer:0|null:NULL|null:NULL|null:NULL|null:NULL
null:NULL|text:'2024-05-03T09:30:05'|integer:1002|null:NULL|null:NULL|text:''|real:0.0|text:''|real:0.001|real:-0.5|integer:0|integer:0|null:NULL|null:NULL|null:NULL|null:NULL
null:NULL|text:'2024-05-04 00:00:01'|null:NULL|null:NULL|null:NULL|text:'売上期首'|null:NULL|null:NULL|null:NULL|integer:500|integer:500|integer:0|null:NULL|null:NULL|null:NULL|null:NULL
null:NULL|text:'2024-05-05 23:59:59'|null:NULL|null:NULL|null:NULL|text:''|null:NULL|null:NULL|null:NULL|real:-100.25|real:399.75|integer:0|null:NULL|null:NULL|null:NULL|null:NULL
null:NULL|text:'2024-05-05 23:59:59'|null:NULL|null:NULL|null:NULL|text:'値引'|null:NULL|null:NULL|null:NULL|integer:0|real:349.75|integer:0|null:NULL|null:NULL|null:NULL|null:NULL
null:NULL|text:'2024-05-06 23:59:59'|null:NULL|null:NULL|null:NULL|text:'入金'|null:NULL|null:NULL|null:NULL|integer:922337203685477|null:NULL|integer:0|null:NULL|null:NULL|null:NULL|null:NULL
null:NULL|text:'2024-05-06 23:59:59'|integer:1004|null:NULL|null:NULL|text:'箱'|real:3.0|text:'個'|integer:200|integer:600|real:949.75|integer:0|null:NULL|null:NULL|null:NULL|null:NULL
null:NULL|text:'2024-05-06 23:59:59'|null:NULL|null:NULL|null:NULL|text:'入金'|null:NULL|null:NULL|null:NULL|null:NULL|null:NULL|integer:0|null:NULL|null:NULL|null:NULL|null:NULL
null:NULL|text:'2024-05-07 08:00:00'|integer:1004|null:NULL|null:NULL|text:'箱'|real:0.005|text:'個'|real:-0.005|integer:0|real:949.75|integer:0|null:NULL|null:NULL|null:NULL|null:NULL
null:NULL|text:'2024-05-08 08:00:00'|integer:1005|null:NULL|null:NULL|text:'返品'|real:-2.0|text:'個'|integer:-100|integer:200|real:1149.75|integer:0|null:NULL|null:NULL|null:NULL|null:NULL
null:NULL|text:'2024-05-08 08:00:00'|integer:1005|null:NULL|null:NULL|text:'大箱'|real:1000000000.0|text:'個'|integer:5|integer:5000000000|real:5000001149.75|integer:0|null:NULL|null:NULL|null:NULL|null:NULL
null:NULL|text:'2024-05-08 08:00:00'|integer:1005|null:NULL|null:NULL|text:'小箱'|real:-999999999.0|text:'個'|integer:922337203685477|integer:0|real:5000001149.75|integer:0|null:NULL|null:NULL|null:NULL|null:NULL)",
         R"(null:NULL|text:'2024-05-01 10:00:00'|integer:1001|null:NULL|text:'釘'|real:2.0|null:NULL|text:'個'|integer:99|text:'99'|real:249.975|real:1234.5|integer:0|integer:0
null:NULL|null:NULL|null:NULL|null:NULL|text:'板'|real:0.0|null:NULL|text:'枚'|integer:100|text:'00'|text:'12a'|text:'残'|integer:0|integer:0
null:NULL|null:NULL|null:NULL|null:NULL|text:'消費税'|real:0.0|null:NULL|text:'個'|integer:0|null:NULL|null:NULL|null:NULL|integer:0|integer:0
null:NULL|text:'2024-05-02 00:00:00'|integer:1002|null:NULL|text:'鋲'|real:-3.0|null:NULL|text:'箱'|integer:900000000000000|text:'00'|integer:922337203685477|integer:-5|integer:0|integer:0
null:NULL|text:'2024-05-03 9:30:05'|null:NULL|null:NULL|text:'螺子'|real:0.0|null:NULL|text:'本'|integer:12|text:'35'|integer:7|integer:7|integer:0|integer:0
null:NULL|null:NULL|null:NULL|null:NULL|text:'螺'|real:2.0|null:NULL|text:'�'|integer:5|text:'00'|integer:10|integer:17|integer:0|integer:0
null:NULL|text:'2024-05-03T09:30:05'|integer:1002|null:NULL|text:''|real:0.0|null:NULL|text:''|integer:0|text:'00'|real:-0.5|integer:0|integer:0|integer:0
null:NULL|text:'2024-05-04 00:00:01'|null:NULL|null:NULL|text:'売上期首'|null:NULL|null:NULL|null:NULL|null:NULL|null:NULL|integer:500|integer:500|integer:0|integer:0
null:NULL|text:'2024-05-05 23:59:59'|null:NULL|null:NULL|text:''|null:NULL|null:NULL|null:NULL|null:NULL|null:NULL|real:-100.25|real:399.75|integer:0|integer:0
null:NULL|null:NULL|null:NULL|null:NULL|text:'値引'|null:NULL|null:NULL|null:NULL|null:NULL|null:NULL|integer:0|real:349.75|integer:0|integer:0
null:NULL|text:'2024-05-06 23:59:59'|null:NULL|null:NULL|text:'入金'|null:NULL|null:NULL|null:NULL|null:NULL|null:NULL|integer:922337203685477|null:NULL|integer:0|integer:0
null:NULL|null:NULL|integer:1004|null:NULL|text:'箱'|real:3.0|null:NULL|text:'個'|integer:200|text:'00'|integer:600|real:949.75|integer:0|integer:0
null:NULL|null:NULL|null:NULL|null:NULL|text:'入金'|null:NULL|null:NULL|null:NULL|null:NULL|null:NULL|null:NULL|null:NULL|integer:0|integer:0
null:NULL|text:'2024-05-07 08:00:00'|integer:1004|null:NULL|text:'箱'|real:0.0|null:NULL|text:'個'|integer:0|text:'-01'|integer:0|real:949.75|integer:0|integer:0
null:NULL|text:'2024-05-08 08:00:00'|integer:1005|null:NULL|text:'返品'|real:-2.0|null:NULL|text:'個'|integer:-100|text:'00'|integer:200|real:1149.75|integer:0|integer:0
null:NULL|null:NULL|null:NULL|null:NULL|text:'大箱'|real:1000000000.0|null:NULL|text:'個'|integer:5|text:'00'|integer:5000000000|real:5000001149.75|integer:0|integer:0
null:NULL|null:NULL|null:NULL|null:NULL|text:'小箱'|real:-999999999.0|null:NULL|text:'個'|integer:922337203685477|text:'00'|integer:0|real:5000001149.75|integer:0|integer:0)"},
    };
    for (const Case &c : cases) {
        // Takes effect in the copy. With zeros hidden the quantity '三', read as zero, becomes
        // Null; with zeros shown the text itself is copied and the sheet prints 0.
        settings.g単価数量ゼロ表示 = c.zeros;
        // Takes effect on the sheet only, so this column of the copy differs between the cases by
        // the zero setting alone.
        settings.g数量小数 = c.decimals;
        // On in both cases, so that 99.99 splits into 99 and 99 each time and the price decimals
        // don't depend on the quantity setting.
        settings.g単価小数 = true;
        int count = 0;
        const db::Error e = Fill請求明細_一括請求(data, work, settings, QStringLiteral("青山商店"), start, end, &count);
        ASSERT_FALSE(e) << qPrintable(e.text());
        // All 18 rows are copied, including the goods line with a Null name; the sheet then drops
        // that one and prints 17.
        EXPECT_EQ(count, 18);
        ASSERT_FALSE(SetPrnData請求書専用伝票_一括請求(data, work, settings, inv, QStringLiteral("青山商店"), dates));
        // The second case runs on tables the first has filled, so an exact match also shows that a
        // refill replaces the old rows. The flag in the message tells which case failed.
        EXPECT_EQ(dump(QStringLiteral("w請求明細")), c.lines) << c.zeros;
        EXPECT_EQ(dump(QStringLiteral("w請求明細印刷")), c.printed) << c.zeros;
    }
}
