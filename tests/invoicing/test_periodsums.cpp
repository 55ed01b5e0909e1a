// A period's totals as the batch invoice, the summary invoice, the sales
// list and the invoice list count them: for every kind of ledger row they
// meet the balance the walk leaves at the period's end.

#include "core/dates.h"
#include "invoicefixture.h"
#include "invoicing/invoicedata.h"
#include "invoicing/seikyulist.h"
#include "invoicing/summaryinvoice.h"
#include "invoicing/uriagelist.h"

using namespace invoicing;
using namespace invoicing_testing;

namespace {

qint64 y(base::Currency c) { return c.roundedYen(); }

struct PeriodSums : InvoiceFixture
{
    struct Due
    {
        InvoiceTotals batch;
        SummaryAmounts summary;
        売上一覧Header list;
        qint64 ledger = 0;
    };
    Due due(const QString &name, QDate start, QDate end)
    {
        Due d;
        EXPECT_FALSE(Calc請求書合計(data, settings, name, start, end, QString(), d.batch));
        EXPECT_FALSE(Calc合計請求書(data, name, start, end, d.summary));
        d.list = CalcHeader(data, settings, {name, QStringLiteral("請求先"), start, end, QString(), QStringLiteral("日付正順")});
        d.ledger = ledgerBalance(name, QDateTime(end, QTime(23, 59, 59)));
        return d;
    }
};

} // namespace

// One row of each kind and tax mode after a sale owed from before: the amount
// due of B-401, of B-601 and of the sales list is the ledger balance, and
// B-401 and B-601 count the same sales and the same tax.
TEST_F(PeriodSums, EveryKindAndTaxModeCountsAsTheBalanceWalkCountsIt)
{
    struct Case
    {
        const char *name;
        QList<Line> rows;
    };
    const auto tax = [](int kind, const char *mode, std::optional<qint64> amount, std::optional<qint64> inner = {}) {
        return Line{.kind = kind, .number = kind >= 15 ? 0 : 1001, .product = QStringLiteral("消費税"),
                    .amount = amount, .tax = QString::fromUtf8(mode), .inner = inner};
    };
    const Case cases[] = {
        {"outer-taxed slip", {{.amount = 1000}, tax(5, "外税", 100)}},
        {"inner-taxed slip", {{.amount = 1100, .tax = QStringLiteral("内税")}, tax(6, "内税", 100)}},
        {"inner tax on a kind-5 row", {{.amount = 1100, .tax = QStringLiteral("内税")}, tax(5, "内税", 100)}},
        {"mixed tax on a kind-5 row", {{.amount = 1000}, tax(5, "混在", 100)}},
        {"memo line with an amount", {{.amount = 1000}, {.line = 1, .product = QStringLiteral("  メモ"), .amount = 500, .memo = true}}},
        {"sales line without a tax mode", {{.amount = 1000, .tax = QString()}}},
        {"return", {{.amount = -300}, tax(5, "外税", -30)}},
        {"period tax, outer", {{.amount = 1000, .treatment = QStringLiteral("請求書")}, tax(15, "外税", 100)}},
        {"period tax, mixed", {{.amount = 1000, .treatment = QStringLiteral("請求書")}, tax(15, "混在", 100, 50)}},
        {"period tax, inner", {{.amount = 1100, .tax = QStringLiteral("内税"), .treatment = QStringLiteral("請求書")},
                               tax(16, "内税", {}, 100)}},
        {"period tax, inner on a kind-15 row", {{.amount = 1100, .tax = QStringLiteral("内税")}, tax(15, "内税", 100)}},
        {"slip payment", {{.amount = 1000}, {.kind = 7, .product = QStringLiteral("入金"), .paid = 400, .tax = {}}}},
        {"payment and discount",
         {{.kind = 21, .number = 9999999, .product = QStringLiteral("現金"), .paid = 6000, .tax = {}},
          {.kind = 23, .number = 9999999, .line = 1, .product = QStringLiteral("値引"), .paid = 500, .tax = {}}}},
        {"opening balance", {{.kind = 0, .number = 0, .product = QStringLiteral("期首"), .amount = 2500, .tax = {}}}},
    };
    const QDate start(2024, 4, 21), end(2024, 5, 20);
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString name = QStringLiteral("顧客%1").arg(++n);
        customer(name);
        sale(name, at(2024, 4, 10), 900, 5000, 500);
        for (const Line &l : c.rows)
            post(name, l.kind >= 15 ? at(2024, 5, 20, 23, 59, 50) : l.kind >= 21 ? at(2024, 5, 20, 23, 59, 59)
                                                                                  : at(2024, 5, 1),
                 l);
        const Due d = due(name, start, end);
        EXPECT_EQ(y(d.batch.合計金額), d.ledger);
        EXPECT_EQ(y(d.summary.合計金額), d.ledger);
        ASSERT_TRUE(d.list.残高);
        EXPECT_EQ(y(*d.list.残高), d.ledger);
        EXPECT_EQ(y(d.batch.売上計), y(d.summary.税抜額));
        EXPECT_EQ(y(d.batch.売上計), y(d.list.売上計));
        EXPECT_EQ(y(d.batch.外税), y(d.summary.税額));
    }
}

// A shop's month: customers closing on the 20th, the 25th, 0 and the 31st,
// taxed per slip or per invoice, with discounts and returns. The invoice
// list shows each customer the amount its invoice demands, which is the
// ledger balance at the end of its period.
TEST_F(PeriodSums, TheInvoiceListTheInvoiceAndTheLedgerAgreeForEveryClosingDay)
{
    struct Customer
    {
        const char *name;
        int closing;
        bool perInvoice;
        qint64 discount;
        qint64 returned;
    };
    const Customer customers[] = {
        {"二十日締伝票", 20, false, 0, 0},     {"二十日締請求書", 20, true, 300, 0},
        {"二十五日締伝票", 25, false, 200, 1500}, {"二十五日締請求書", 25, true, 0, 800},
        {"零日締伝票", 0, false, 500, 0},       {"零日締請求書", 0, true, 500, 2000},
        {"三十一日締伝票", 31, false, 0, 700},  {"三十一日締請求書", 31, true, 100, 0},
    };
    for (const Customer &c : customers) {
        const QString name = QString::fromUtf8(c.name);
        customer(name);
        run(data, QStringLiteral("UPDATE 顧客マスタ SET 締日 = ? WHERE 名称 = ?"), {c.closing, name});
        int closing = c.closing;
        QString fromText, toText;
        core::Get請求期間(db::Value(QDate(2026, 12, 15)), closing, fromText, toText);
        const QDate start = periodDate(fromText), end = periodDate(toText);
        ASSERT_TRUE(start.isValid() && end.isValid()) << c.name;

        // Before the period, inside it on its first and last day, and after it.
        const QString treatment = c.perInvoice ? QStringLiteral("請求書") : QStringLiteral("伝票");
        qint64 slip = 1000 * (c.closing + 1);
        for (const QDate day : {start.addDays(-3), start, end, end.addDays(1)}) {
            const qint64 amount = 10000 + day.day();
            post(name, QDateTime(day, QTime(10, 0)),
                 {.number = ++slip, .amount = amount, .treatment = treatment, .quantity = 1, .price = double(amount)});
            if (!c.perInvoice)
                post(name, QDateTime(day, QTime(10, 0)),
                     {.kind = 5, .number = slip, .line = 1, .product = QStringLiteral("消費税"), .amount = amount / 10});
        }
        if (c.returned)
            post(name, QDateTime(start.addDays(2), QTime(11, 0)),
                 {.number = ++slip, .amount = -c.returned, .treatment = treatment});
        if (c.perInvoice) {
            const qint64 taxed = 10000 + start.day() + 10000 + end.day() - c.returned;
            post(name, QDateTime(end, QTime(23, 59, 50)),
                 {.kind = 15, .number = 0, .product = QStringLiteral("消費税"), .amount = taxed / 10});
        }
        payment(name, start.addDays(5), 8000);
        if (c.discount)
            payment(name, start.addDays(5), c.discount, true, 1);

        // The list of the customer's closing day, for the period's end.
        const 請求一覧結果 listed = Calc請求書(data, work, Read締日(QString::number(c.closing)), end);
        ASSERT_FALSE(listed.error);
        const db::Value shown =
            work.scalar(QStringLiteral("SELECT 金額 FROM w請求一覧 WHERE 名称 = ?"), {name});
        ASSERT_FALSE(shown.isNull()) << c.name;
        InvoiceTotals t;
        ASSERT_FALSE(Calc請求書合計(data, settings, name, start, end, QString(), t));
        const qint64 ledger = ledgerBalance(name, QDateTime(end, QTime(23, 59, 59)));
        EXPECT_EQ(shown.toCurrency().roundedYen(), y(t.合計金額)) << c.name;
        EXPECT_EQ(y(t.合計金額), ledger) << c.name;
        EXPECT_EQ(y(t.前回請求額) + y(t.売上計) + y(t.外税) - y(t.入金計), ledger) << c.name;
    }
}
