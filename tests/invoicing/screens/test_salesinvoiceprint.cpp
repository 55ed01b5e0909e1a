// The sales list's sheet and summary invoices to the preview: one window
// per invoice, the listing's lines and boxes on the sheet.

#include "../salesfixture.h"
#include "invoicing/screens/salesinvoiceprint.h"
#include "tests/support/screenkit.h"

using namespace invoicing;
using namespace invoicing_testing;

namespace {

// Runs the sales list's print routines with the preview switched on and checks the pages they
// leave, so no printer takes part. Each test fills the listing with row() and the invoice fields,
// calls a routine with the shared context, and then takes the previews away. Taking them empties
// the store, so a later check sees only windows opened since; the destructor closes what is left.
struct SalesListPrint : SalesListFixture
{
    testing_support::ModalScript modal;
    InvoicePrintContext context{data, work, forms, inv, settings};
    ~SalesListPrint() override { testing_support::closePreviews(); }

    QString shownText()
    {
        const QList<report::PageList> shown = testing_support::takePreviews();
        // An ASSERT returns without a value and cannot stand in a function that returns a string,
        // so a wrong number of windows is noted here and the loop copes with none or several.
        EXPECT_EQ(shown.size(), 1);
        QStringList texts;
        for (const report::PageList &w : shown)
            for (qsizetype i = 0; i < w.count(); ++i)
                texts << w.page(i).texts().join(u' ');
        return texts.join(QStringLiteral(" | "));
    }
};

} // namespace

TEST_F(SalesListPrint, EverySheetShowsTheListingInThePreview)
{
    row({.day = QDate(2024, 5, 1), .number = 1001, .product = QStringLiteral("杉板"), .quantity = 4, .price = 5625, .amount = 22500});
    // Only the B405 row is switched on here, so the check in the loop demands 4711 on that sheet
    // and forbids it on the other four.
    ASSERT_FALSE(data.exec(QStringLiteral("UPDATE 印刷フォーム SET 領収書番号印刷 = 1 WHERE 型番 = 'B405'")));
    f.領収書番号 = QStringLiteral("4711");
    using Fn = OutputOutcome (*)(const SalesListInvoiceFields &, bool, InvoicePrintContext &, core::CurrentRecords &,
                                       QWidget *, QPrinter *);
    // Default arguments do not pass through a function pointer, so the loop writes the last two
    // out as null, while the direct calls below leave them off.
    struct Case { const char *paper; Fn fn; };
    for (const Case &c : {Case{"B-401", &SetPrnData請求書専用伝票_売上一覧}, Case{"B-402", &SetPrnData請求書専用伝票_売上一覧},
                          Case{"B-403", &SetPrnDataB403}, Case{"B-404", &SetPrnDataB404}, Case{"B-405", &SetPrnDataB405}}) {
        SCOPED_TRACE(c.paper);
        f.paper = QString::fromUtf8(c.paper);
        EXPECT_EQ(c.fn(f, true, context, current, nullptr, nullptr), OutputOutcome::Shown);
        const QString text = shownText();
        EXPECT_TRUE(text.contains(QStringLiteral("杉板")));
        EXPECT_TRUE(text.contains(QStringLiteral("21,570"))) << qPrintable(text);
        EXPECT_TRUE(text.contains(QStringLiteral("青山商店")));
        EXPECT_EQ(text.contains(QStringLiteral("4711")), f.paper == u"B-405");
    }
    // Any other paper prints nothing from the sheet routine.
    f.paper = QStringLiteral("A4白紙");
    EXPECT_EQ(SetPrnData請求書専用伝票_売上一覧(f, true, context, current), OutputOutcome::Nothing);
    EXPECT_TRUE(testing_support::takePreviews().isEmpty());
}

TEST_F(SalesListPrint, TheSummaryInvoiceOfTheListShowsItsBoxesOnSheetB601)
{
    // None of these fields holds -700, so finding it on the sheet shows that the routine works out
    // the carried-over amount itself.
    SalesListSummaryFields s{QStringLiteral("青山商店"), QStringLiteral("青山商店"), QStringLiteral("3,800"),
                             QStringLiteral("22,500"), base::Currency::fromYen(1770), QStringLiteral("4,200"),
                             QStringLiteral("300"), QStringLiteral("21,570"), QStringLiteral("24/04/21"),
                             QStringLiteral("24/05/20"), QStringLiteral("1"), QDate(2024, 5, 21)};
    EXPECT_EQ(SetPrnData合計請求書B601(s, true, context, current), OutputOutcome::Shown);
    const QString text = shownText();
    EXPECT_TRUE(text.contains(QStringLiteral("青山商店 様")));
    EXPECT_TRUE(text.contains(QStringLiteral("21,570")));
    EXPECT_TRUE(text.contains(QStringLiteral("-700")));  // carried over: 3,800 − 4,200 − 300
    EXPECT_TRUE(text.contains(QStringLiteral("2024/05/21")));

    s.countText = QStringLiteral("-1");
    EXPECT_EQ(SetPrnData合計請求書B601(s, true, context, current), OutputOutcome::Nothing);
    s.customer.clear();
    EXPECT_EQ(SetPrnData合計請求書B601(s, true, context, current), OutputOutcome::Nothing);
}

TEST_F(SalesListPrint, TheA4InvoiceKeepsEveryLineOnItsPagesPaymentsWithoutANameIncluded)
{
    // 33 lines fill a page; the 34th, after a payment without a kind of
    // money, starts the second.
    for (int i = 0; i < 32; ++i)
        row({.number = 1001 + i, .product = QStringLiteral("品%1").arg(i), .amount = 100});
    // The name is null, not empty text. Were this line dropped, the last row would be the 33rd and
    // fit the first page, and the count of two pages would fail.
    row({.product = std::nullopt, .amount = -500});
    row({.number = 2000, .product = QStringLiteral("最後の行"), .amount = 700});
    f.paper = QStringLiteral("A4白紙");
    EXPECT_EQ(SetPrnData請求書A4_売上一覧(f, true, context, current), OutputOutcome::Shown);
    const QList<report::PageList> shown = testing_support::takePreviews();
    ASSERT_EQ(shown.size(), 1);
    ASSERT_EQ(shown[0].count(), 2);
    EXPECT_TRUE(shown[0].page(1).texts().contains(QStringLiteral("最後の行")));
    // The first page already shows 2 here, which is the number of pages and not its own place
    // among them.
    EXPECT_EQ(shown[0].page(0).find(QStringLiteral("tcp"))->text, QStringLiteral("2"));

    // No customer: nothing prints and nothing is said.
    f.customer.clear();
    EXPECT_EQ(SetPrnData請求書A4_売上一覧(f, true, context, current), OutputOutcome::Nothing);
    EXPECT_TRUE(testing_support::takePreviews().isEmpty());
    EXPECT_TRUE(modal.asked.isEmpty());
}
