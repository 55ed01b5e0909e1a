#include "postingfixture.h"

#include "core/taxrate.h"
#include "maintenance/balancerecalc.h"
#include "sales/linemoney.h"
#include "sales/slipdelete.h"
#include "tests/support/ledgercheck.h"

using namespace sales;
using sales_testing::PostingFixture;

namespace {

QDate d(int y, int m, int day) { return QDate(y, m, day); }

const QString 本店 = QStringLiteral("本店");
const QString 支店P = QStringLiteral("支店P");
const QString 支店Q = QStringLiteral("支店Q");

// One save of a slip taxed per invoice; a slip saved again under its number
// replaces the stored one.
struct Sale
{
    int number;
    QDate date;
    qint64 amount;
    QString customer = 本店;
    QString closing;              // the slip's closing day field
    QString kind = QStringLiteral("外税");
    QTime time = QTime(14, 5, 30);
    int lines = 1;                // lines of the amount each
};

struct InvoiceTax : PostingFixture
{
    void rateChangeSettings()
    {
        settings.g税率 = 8;
        settings.g税実施 = QDate(2019, 10, 1);
        settings.g税率2 = 10;
    }
    void post(const Sale &s)
    {
        QList<Line> ls;
        for (int i = 0; i < s.lines; ++i)
            ls.append({QStringLiteral("品%1").arg(i), s.amount});
        lines(ls);
        clock = s.time;
        売上伝票 slip = this->slip(s.number, s.date, s.customer, QStringLiteral("請求書"));
        slip.税区分 = s.kind;
        slip.締日 = s.closing;
        slip.請求先 = s.customer == 本店 ? QString() : 本店;
        slip.読込番号 = s.number;
        slip.時刻 = s.time.toString(u"hh:mm:ss");
        ASSERT_EQ(save(slip), SaveOutcome::Saved);
    }
    // The stored balances, the cached one last, against those the
    // maintenance recalculation gives the customer; empty when they agree.
    QString recalcMismatch(const QString &billing)
    {
        auto stored = [&] {
            return joinedRows(data, QStringLiteral("SELECT rowid, 残高 FROM 顧客元帳 WHERE 請求先名 = ? ORDER BY rowid"), {billing})
                   << QString::number(cached(billing));
        };
        const QStringList before = stored();
        if (const db::Error e = maintenance::recalcWhole(data, billing))
            return e.text();
        const QStringList after = stored();
        return before == after ? QString() : before.join(u' ') + QStringLiteral(" / recomputed ") + after.join(u' ');
    }
};

} // namespace

// Each case saves its slips in order; the billing customer's tax rows must
// hold every taxable line once, at the rate of its own date, and every
// stored balance must equal a recomputation from the rows.
TEST_F(InvoiceTax, EveryLineIsTaxedOnceAtTheRateOfItsDate)
{
    struct Case
    {
        const char *name;
        bool rateChange;
        QString closing;  // the billing customer's own
        QList<Sale> sales;
        QStringList rows;
    };
    const Sale p{1, d(2007, 7, 10), 10000, 支店P, QStringLiteral("20")};
    const Sale q{2, d(2007, 7, 12), 2000, 支店Q};
    const Sale sep{1, d(2019, 9, 25), 10000, 本店, QStringLiteral("20")};
    const Sale oct{2, d(2019, 10, 5), 10000, 本店, QStringLiteral("20")};
    Sale sepIn = sep, octIn = oct;
    sepIn.kind = octIn.kind = QStringLiteral("内税");
    sepIn.amount = 10800;
    octIn.amount = 11000;
    Sale octMoved = oct;
    octMoved.date = d(2019, 10, 25);
    Sale lastSecond{1, d(2019, 12, 31), 10000};
    lastSecond.time = QTime(23, 59, 59);
    Sale largest{1, d(2019, 12, 10), 9999999999LL};
    largest.lines = 21;
    Sale largestIn = largest;
    largestIn.kind = QStringLiteral("内税");
    largestIn.lines = 22;
    const Sale monthEnd{3, d(2019, 9, 30), 1000};  // its slip shows no closing day

    const QString t1800 = QStringLiteral("2019/10/20 23:59:50 15 外税 1800 -");
    const QList<Case> cases = {
        {"branches of two closing days, P first", false, {}, {p, q}, {QStringLiteral("2007/07/31 23:59:50 15 外税 600 -")}},
        {"branches of two closing days, Q first", false, {}, {q, p}, {QStringLiteral("2007/07/31 23:59:50 15 外税 600 -")}},
        {"across the rate change, September first", true, QStringLiteral("20"), {sep, oct}, {t1800}},
        {"across the rate change, October first", true, QStringLiteral("20"), {oct, sep}, {t1800}},
        {"across the rate change, September saved again", true, QStringLiteral("20"), {sep, oct, sep}, {t1800}},
        {"included tax across the rate change", true, QStringLiteral("20"), {octIn, sepIn, octIn},
         {QStringLiteral("2019/10/20 23:59:50 16 内税 - 1800")}},
        {"a slip moved out of a period across the change", true, QStringLiteral("20"), {sep, oct, octMoved},
         {QStringLiteral("2019/10/20 23:59:50 15 外税 800 -"), QStringLiteral("2019/11/20 23:59:50 15 外税 1000 -")}},
        {"a slip in the closing day's last second", true, {}, {lastSecond},
         {QStringLiteral("2019/12/31 23:59:50 15 外税 1000 -")}},
        {"a slip showing another closing day, first", true, QStringLiteral("20"), {monthEnd, sep},
         {QStringLiteral("2019/10/20 23:59:50 15 外税 880 -")}},
        {"a slip showing another closing day, last", true, QStringLiteral("20"), {sep, monthEnd},
         {QStringLiteral("2019/10/20 23:59:50 15 外税 880 -")}},
        {"the largest slip, added tax", true, {}, {largest},
         {QStringLiteral("2019/12/31 23:59:50 15 外税 20999999997 -")}},
        {"the largest slip, included tax", true, {}, {largestIn},
         {QStringLiteral("2019/12/31 23:59:50 16 内税 - 19999999998")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        run(data, QStringLiteral("DELETE FROM 顧客元帳"));
        run(data, QStringLiteral("DELETE FROM 顧客元帳ヘッダ"));
        run(data, QStringLiteral("DELETE FROM 顧客マスタ"));
        customer(本店, QStringLiteral("ほんてん"));
        run(data, QStringLiteral("UPDATE 顧客マスタ SET 締日 = ?"), {c.closing.isEmpty() ? db::Value() : db::Value(c.closing.toInt())});
        settings.g税率 = settings.g税率2 = 0;
        settings.g税実施 = db::Value();
        if (c.rateChange)
            rateChangeSettings();
        for (const Sale &s : c.sales)
            post(s);
        EXPECT_EQ(taxRows(本店), c.rows);
        EXPECT_EQ(testing_support::balanceMismatch(data), QString());
    }
}

// The billing customer's closing day changes after its slips were saved;
// then slip 1 is saved again (or deleted). Every taxable line is held by one
// tax row, no row of the former day holds a line of a period of the new day
// that has its own row, and the stored balances are the recalculation's.
TEST_F(InvoiceTax, AClosingDayChangeLeavesEveryLineTaxedOnce)
{
    struct Case
    {
        const char *name;
        int from, to;               // the customer's closing day, then
        QList<Sale> before;         // saved under the first
        std::optional<Sale> after;  // slip 1 saved again under the second; none: deleted
        QStringList rows;
    };
    const Sale feb{1, d(2024, 2, 25), 1000};
    Sale feb3000 = feb;
    feb3000.amount = 3000;
    const Sale mar{1, d(2024, 3, 5), 1000};
    Sale mar3000 = mar;
    mar3000.amount = 3000;
    const Sale earlyFeb{2, d(2024, 2, 10), 2000};
    const Sale midFeb{2, d(2024, 2, 15), 1000};
    const Sale jan{3, d(2024, 1, 25), 2000};
    auto row = [](const char *day, qint64 tax) { return QStringLiteral("2024/%1 23:59:50 15 外税 %2 -").arg(QString::fromUtf8(day)).arg(tax); };
    const QList<Case> cases = {
        {"20 to 31, the same amount", 20, 31, {feb}, feb, {row("02/29", 100)}},
        {"20 to 31, a new amount", 20, 31, {feb}, feb3000, {row("02/29", 300)}},
        {"31 to 20", 31, 20, {feb}, feb3000, {row("03/20", 300)}},
        {"25 to 10", 25, 10, {mar}, mar3000, {row("03/10", 300)}},
        {"31 to 20, a line before the new period stays in the former row", 31, 20, {feb, earlyFeb}, feb3000,
         {row("02/29", 200), row("03/20", 300)}},
        {"20 to 31, the new period takes the days of a former row dated before the slip", 20, 31, {jan, midFeb, feb},
         feb3000, {row("02/20", 200), row("02/29", 400)}},
        {"20 to 31, deleted", 20, 31, {feb}, std::nullopt, {}},
        {"31 to 20, deleted: the former row keeps the other slip", 31, 20, {feb, earlyFeb}, std::nullopt,
         {row("02/29", 200)}},
    };
    rateChangeSettings();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        run(data, QStringLiteral("DELETE FROM 顧客元帳"));
        run(data, QStringLiteral("DELETE FROM 顧客元帳ヘッダ"));
        run(data, QStringLiteral("DELETE FROM 顧客マスタ"));
        customer(本店, QStringLiteral("ほんてん"));
        closes(本店, c.from);
        for (const Sale &s : c.before)
            post(s);
        payment(本店, d(2024, 4, 10), 500);  // a later row whose balance must follow
        closes(本店, c.to);
        if (c.after)
            post(*c.after);
        else
            ASSERT_EQ(DeleteUden(data, settings, 1, slip(1, c.before.first().date, 本店)), DeleteOutcome::Deleted);
        EXPECT_EQ(taxRows(本店).join(u'|').toStdString(), c.rows.join(u'|').toStdString());
        EXPECT_EQ(recalcMismatch(本店).toStdString(), std::string());
    }
}

// The January slip after a per-invoice slip of December's last second owes
// December's tax too.
TEST_F(InvoiceTax, TheNextMonthCarriesTheTaxOfTheClosingDaysLastSecond)
{
    rateChangeSettings();
    customer(本店, QStringLiteral("ほんてん"));
    Sale dec{1, d(2019, 12, 31), 10000};
    dec.time = QTime(23, 59, 59);
    post(dec);
    lines({{QStringLiteral("品"), 20000}});
    売上伝票 jan = slip(2, d(2020, 1, 10), 本店);
    jan.税計 = yen(2000);
    ASSERT_EQ(save(jan), SaveOutcome::Saved);
    EXPECT_EQ(balances(本店), QList<qint64>({1000, 11000, 31000, 33000}));
    EXPECT_EQ(cached(本店), 33000);
}

// Estimates, slips and invoices read one rate setting the same way.
TEST_F(InvoiceTax, AnEstimateAndItsSlipOfOneDayOweTheSameTax)
{
    rateChangeSettings();
    const 税設定 tax{QStringLiteral("外税"), QStringLiteral("伝票"), QStringLiteral("四捨五入")};
    const base::Currency sum = base::Currency::fromYen(9960);
    for (const auto &[day, owed] : QList<std::pair<QDate, qint64>>{
             {QDate::currentDate(), 996}, {d(2019, 10, 1), 996}, {d(2019, 9, 30), 797}}) {
        SCOPED_TRACE(day.toString().toStdString());
        const 伝票合計 estimate = Calc伝票合計(sum, sum, tax, [&] { return core::GetZeiRate(db::Value(day), settings); });
        const 伝票合計 slip = Calc伝票合計(sum, sum, tax, [&] { return core::GetZeiPer(db::Value(day), settings); });
        EXPECT_EQ(estimate.税計, base::Currency::fromYen(owed));
        EXPECT_EQ(slip.税計, estimate.税計);
    }
}

// Past ten digits a double loses the yen; the tax is reckoned exactly.
TEST(SlipTax, IsExactOverTheWholeMoneyRange)
{
    struct Case
    {
        const char *kind;
        qint64 taxable;
        const char *rounding;
        qint64 tax;
    };
    const QList<Case> cases = {
        {"外税", 21 * 9999999999LL, "切り捨て", 20999999997LL},
        {"外税", 21 * 9999999999LL, "四捨五入", 20999999998LL},
        {"外税", -21 * 9999999999LL, "切り上げ", -20999999998LL},
        {"内税", 22 * 9999999999LL, "切り捨て", 19999999998LL},  // net 199,999,999,980 exactly
        {"外税", 12345, "切り捨て", 1234},
        {"外税", 12345, "四捨五入", 1235},
        {"内税", 10500, "切り上げ", 955},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.taxable);
        const base::Currency sum = base::Currency::fromYen(c.taxable);
        const 伝票合計 r = Calc伝票合計(sum, sum, {QString::fromUtf8(c.kind), QStringLiteral("伝票"), QString::fromUtf8(c.rounding)},
                                      [] { return 0.10; });
        EXPECT_EQ(r.税計, base::Currency::fromYen(c.tax));
    }
}
