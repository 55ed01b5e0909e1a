// One customer's month as the slip, payment and opening-balance saves post
// it, and what each route to an invoice makes of it: the invoice list, the
// sales list's boxes, the batch invoice and the batch summary invoice.
#include "tests/app/screens/screenfixture.h"

#include "invoicing/invoicedata.h"
#include "invoicing/summaryinvoice.h"
#include "maintenance/openingbalance.h"
#include "payments/paymentslip.h"
#include "platform/ui/datefield.h"
#include "platform/ui/grid.h"
#include "platform/ui/numberfield.h"
#include "platform/ui/textfield.h"
#include "sales/slipsave.h"
#include "sales/worktables.h"

#include <QTest>

namespace screentest {
namespace {

const QString C = QStringLiteral("川口商店");

struct Line
{
    const char *name;
    double quantity;
    double price;
    qint64 amount;
};

class InvoiceRoutes : public ProgramScreens
{
protected:
    void SetUp() override
    {
        ProgramScreens::SetUp();
        core::Settings &s = core::session().settings;
        s.g年号 = QStringLiteral("西暦");
        s.g内税消費税表示 = QStringLiteral("する");
        s.g数量小数 = true;
        s.g単価小数 = true;
        // One rate for the slips and the invoices alike: 5 %.
        s.g税率 = 5;
        s.g税率2 = 5;
        s.g税実施 = db::Value(QDate(2000, 1, 1));
        run(QStringLiteral("INSERT INTO 顧客マスタ (名称, 請求先名, ふりがな, 締日, 残高, 税区分, 税端数, 税処理) VALUES "
                           "(?, ?, 'かわぐち', 20, 0, '外税', '切り捨て', '伝票')"),
            {C, C});
    }
    static void run(const QString &sql, const db::Params &p = {})
    {
        const db::Error e = core::session().gDataDB.exec(sql, p);
        ASSERT_FALSE(e) << qPrintable(e.text());
    }
    static db::Value yen(qint64 v) { return db::Value(base::Currency::fromYen(v)); }
    static qint64 yenOf(const base::Currency &c) { return c.roundedYen(); }

    static void slip(int number, QDate date, const QString &tax, const QString &per, qint64 slipTax,
                     const QList<Line> &lines, QTime time = {})
    {
        core::Session &s = core::session();
        ASSERT_FALSE(sales::Clear伝票明細(s.gWorkDB));
        int row = 1;
        for (const Line &l : lines)
            ASSERT_FALSE(s.gWorkDB.exec(QStringLiteral("UPDATE w売伝明細 SET 商品名 = ?, 数量 = ?, 単価 = ?, 金額 = ? "
                                                       "WHERE 行番号 = ?"),
                                        {QString::fromUtf8(l.name), l.quantity, db::Value(base::Currency::fromDouble(l.price)),
                                         yen(l.amount), row++}));
        sales::売上伝票 slip;
        slip.伝票番号 = QString::number(number);
        slip.日付 = date;
        slip.顧客名 = C;
        slip.締日 = QStringLiteral("20");
        slip.税区分 = tax;
        slip.税処理 = per;
        slip.税端数 = QStringLiteral("切り捨て");
        slip.税計 = yen(slipTax);
        sales::SaveContext ctx{s.gDataDB, s.gWorkDB, s.settings, s.watch, {}, {},
                               [number, time] { return time.isValid() ? time : QTime(9, number, 0); }};
        ASSERT_EQ(sales::Entry売上伝票(ctx, slip), sales::SaveOutcome::Saved);
    }
    static void payments(QDate day, qint64 cash, qint64 discount)
    {
        core::Session &s = core::session();
        ASSERT_FALSE(s.gWorkDB.exec(QStringLiteral("DELETE FROM w入金伝票")));
        ASSERT_FALSE(s.gWorkDB.exec(QStringLiteral("INSERT INTO w入金伝票 (名称, 金種, 入金額, 値引き) VALUES "
                                                   "(?, '現金', ?, 0), (?, '値引', ?, 1)"),
                                    {C, yen(cash), C, yen(discount)}));
        payments::PaymentSaveContext ctx{s.gDataDB, s.gWorkDB, s.settings, s.watch};
        ASSERT_EQ(payments::Entry入金伝票(ctx, day), payments::SaveOutcome::Saved);
    }
    static void opening(QDate day, qint64 amount)
    {
        core::Session &s = core::session();
        ASSERT_FALSE(s.gWorkDB.exec(QStringLiteral("DELETE FROM w売上期首")));
        ASSERT_FALSE(s.gWorkDB.exec(QStringLiteral("INSERT INTO w売上期首 (チェック, 請求先名, 残高) VALUES (0, ?, ?)"),
                                    {C, yen(amount)}));
        ASSERT_FALSE(maintenance::Entry売上期首(s.gDataDB, s.gWorkDB, day));
    }
    // The running balance the ledger holds after its last row up to the
    // day's end, in the order the balances are walked.
    static qint64 ledgerBalance(QDate day)
    {
        const db::Value v = core::session().gDataDB.scalar(
            QStringLiteral("SELECT 残高 FROM 顧客元帳 WHERE 請求先名 = ? AND 日付 <= ? "
                           "ORDER BY 日付 DESC, 伝票番号 DESC, 伝票区分 DESC, 行番号 DESC LIMIT 1"),
            {C, db::storageDateTime(QDateTime(day, QTime(23, 59, 59)))});
        return v.isNull() ? 0 : v.toCurrency().roundedYen();
    }
    // What the invoice list, the sales list it opens and the batch invoice
    // owe for a period.
    struct Owed
    {
        qint64 invoiceList = -1, salesList = -1, batchInvoice = -1;
        bool operator==(const Owed &) const = default;
        friend void PrintTo(const Owed &o, std::ostream *os)
        {
            *os << "invoice list " << o.invoiceList << ", sales list " << o.salesList << ", batch invoice " << o.batchInvoice;
        }
    };
    Owed owed(QDate start, QDate end)
    {
        Owed o;
        QWidget *invoices = showFresh(QStringLiteral("SeikyuList"));
        if (!invoices)
            return o;
        QApplication::setActiveWindow(invoices);
        testing_support::child<ui::TextField>(invoices, QStringLiteral("txt締日"))->setText(QStringLiteral("20"));
        testing_support::child<ui::DateField>(invoices, QStringLiteral("txt開始"))->setDate(start);
        testing_support::child<ui::DateField>(invoices, QStringLiteral("txt終了"))->setDate(end);
        testing_support::click(invoices, QStringLiteral("cmd読込"));
        auto *rows = testing_support::child<ui::Grid>(invoices, QStringLiteral("Grid請求一覧"));
        if (rows->rowCount() != 1)
            return o;
        o.invoiceList = rows->value(0, 2).value<base::Currency>().roundedYen();
        rows->setCurrentCell(0, 1);
        QTest::keyClick(rows, Qt::Key_F8);
        settle();
        if (QWidget *list = core::loadedScreen(QStringLiteral("UriageList")))
            o.salesList = box(list, "txt残高");
        core::Session &s = core::session();
        invoicing::InvoiceTotals t;
        if (!invoicing::Calc請求書合計(s.gDataDB, s.settings, C, start, end, QStringLiteral("切り捨て"), t))
            o.batchInvoice = yenOf(t.合計金額);
        return o;
    }
    static qint64 box(QWidget *list, const char *name)
    {
        const std::optional<base::Currency> v = testing_support::child<ui::NumberField>(list, QString::fromUtf8(name))->value();
        return v ? v->roundedYen() : -1;
    }
};

} // namespace

TEST_F(InvoiceRoutes, EveryRouteOwesTheLedgersBalanceAtThePeriodsEnd)
{
    const QDate start(2007, 4, 21), end(2007, 5, 20);
    slip(1, QDate(2007, 4, 10), QStringLiteral("外税"), QStringLiteral("伝票"), 50, {{"前月分", 1, 1000, 1000}});
    opening(start, 3000);
    // Decimals and a returned line on one outer-taxed slip: 951 × 5 % cut.
    slip(2, QDate(2007, 4, 25), QStringLiteral("外税"), QStringLiteral("伝票"), 47,
         {{"りんご", 1, 1000, 1000}, {"みかん", 2.5, 100.4, 251}, {"返品", -1, 300, -300}});
    slip(3, QDate(2007, 5, 1), QStringLiteral("内税"), QStringLiteral("伝票"), 100, {{"茶", 1, 2100, 2100}});
    // Taxed per invoice, outer and inner: one mixed tax row at the closing day.
    slip(4, QDate(2007, 5, 10), QStringLiteral("外税"), QStringLiteral("請求書"), 0, {{"米", 1, 2000, 2000}});
    slip(5, QDate(2007, 5, 12), QStringLiteral("内税"), QStringLiteral("請求書"), 0, {{"酒", 1, 1050, 1050}});
    payments(QDate(2007, 5, 15), 5000, 30);
    slip(6, QDate(2007, 5, 25), QStringLiteral("外税"), QStringLiteral("伝票"), 25, {{"翌月分", 1, 500, 500}});

    // The posting's own figures: 1,050 before, the opening 3,000, sales
    // 6,101, outer tax 47 + 100, payments 5,000 and 30.
    const db::Value kind15 = core::session().gDataDB.scalar(
        QStringLiteral("SELECT 税区分 || ' ' || 金額 || ' ' || 内税額 FROM 顧客元帳 WHERE 伝票区分 = 15"));
    ASSERT_EQ(kind15.toString(), QStringLiteral("混在 100 50"));
    const qint64 due = ledgerBalance(end);
    ASSERT_EQ(due, 1050 + 3000 + 6101 + 147 - 5030);

    // The invoice list.
    QWidget *invoices = showFresh(QStringLiteral("SeikyuList"));
    ASSERT_TRUE(invoices);
    QApplication::setActiveWindow(invoices);
    testing_support::child<ui::TextField>(invoices, QStringLiteral("txt締日"))->setText(QStringLiteral("20"));
    testing_support::child<ui::DateField>(invoices, QStringLiteral("txt開始"))->setDate(start);
    testing_support::child<ui::DateField>(invoices, QStringLiteral("txt終了"))->setDate(end);
    testing_support::click(invoices, QStringLiteral("cmd読込"));
    auto *rows = testing_support::child<ui::Grid>(invoices, QStringLiteral("Grid請求一覧"));
    ASSERT_EQ(rows->rowCount(), 1);
    EXPECT_EQ(rows->value(0, 2).value<base::Currency>().roundedYen(), due);

    // The sales list, opened from the invoice list's row.
    rows->setCurrentCell(0, 1);
    QTest::keyClick(rows, Qt::Key_F8);
    settle();
    QWidget *list = core::loadedScreen(QStringLiteral("UriageList"));
    ASSERT_TRUE(list);
    EXPECT_EQ(box(list, "txt繰越"), 4050);
    EXPECT_EQ(box(list, "txt売上計"), 6101);
    EXPECT_EQ(box(list, "txt税計"), 147 + 100 + 50);  // outer, the slip's inner, the mixed row's inner
    EXPECT_EQ(box(list, "txt入金額"), 5000);
    EXPECT_EQ(box(list, "txt入金値引"), 30);
    EXPECT_EQ(box(list, "txt残高"), due);
    EXPECT_EQ(box(list, "txt伝票枚数"), 4);

    // The batch invoice: discounts inside the payments, the inner tax of the
    // lines taxed per invoice worked out again (1,050 − 1,050 / 1.05).
    core::Session &s = core::session();
    invoicing::InvoiceTotals t;
    ASSERT_FALSE(invoicing::Calc請求書合計(s.gDataDB, s.settings, C, start, end, QStringLiteral("切り捨て"), t));
    EXPECT_EQ(yenOf(t.前回請求額), 4050);
    EXPECT_EQ(yenOf(t.売上計), 6101);
    EXPECT_EQ(yenOf(t.税計), 147 + 100 + 50);
    EXPECT_EQ(yenOf(t.入金計), 5030);
    EXPECT_EQ(yenOf(t.合計金額), due);

    // The batch summary invoice: discounts apart, no inner tax.
    invoicing::SummaryAmounts a;
    ASSERT_FALSE(invoicing::Calc合計請求書(s.gDataDB, C, start, end, a));
    EXPECT_EQ(yenOf(a.前回請求額), 4050);
    EXPECT_EQ(yenOf(a.税抜額), 6101);
    EXPECT_EQ(yenOf(a.税額), 147);
    EXPECT_EQ(yenOf(a.入金額), 5000);
    EXPECT_EQ(yenOf(a.入金値引き), 30);
    EXPECT_EQ(yenOf(a.繰越額), 4050 - 5030);
    EXPECT_EQ(yenOf(a.合計金額), due);
}

// A slip taxed per invoice in the closing day's last seconds sorts after the
// period's tax row; the balances still count that row, on every route.
TEST_F(InvoiceRoutes, ASlipInTheClosingDaysLastSecondOwesItsTaxOnEveryRoute)
{
    core::Settings &s = core::session().settings;
    s.g税率 = 8;
    s.g税実施 = db::Value(QDate(2019, 10, 1));
    s.g税率2 = 10;
    slip(1, QDate(2019, 12, 20), QStringLiteral("外税"), QStringLiteral("請求書"), 0, {{"年末", 1, 10000, 10000}},
         QTime(23, 59, 59));
    slip(2, QDate(2020, 1, 10), QStringLiteral("外税"), QStringLiteral("伝票"), 2000, {{"年始", 1, 20000, 20000}});
    EXPECT_EQ(owed(QDate(2019, 11, 21), QDate(2019, 12, 20)), (Owed{11000, 11000, 11000}));
    EXPECT_EQ(owed(QDate(2019, 12, 21), QDate(2020, 1, 20)), (Owed{33000, 33000, 33000}));
}

} // namespace screentest
