// The screens that open the sales list, and the slips it opens, each run as
// the program registers them: what one hands over is what the other shows.
#include "tests/app/screens/screenfixture.h"

#include "core/dates.h"
#include "platform/ui/datefield.h"
#include "platform/ui/grid.h"
#include "platform/ui/listfield.h"
#include "platform/ui/numberfield.h"
#include "platform/ui/textfield.h"
#include "sales/slipsave.h"
#include "sales/worktables.h"

#include <QLineEdit>
#include <QTest>

namespace screentest {
namespace {

const QString A = QStringLiteral("川口商店");  // closing day 20
const QString B = QStringLiteral("青木工業");  // calendar month

// What the sales list shows: customer, period, closing day, rows.
struct Shown
{
    QString customer;
    QDate from, to;
    qint64 closing = -1;
    int rows = -1;
    bool operator==(const Shown &) const = default;
};

class HandOvers : public ProgramScreens
{
protected:
    void SetUp() override
    {
        ProgramScreens::SetUp();
        core::session().settings.g年号 = QStringLiteral("西暦");
        run(QStringLiteral("INSERT INTO 顧客マスタ (名称, 請求先名, ふりがな, 締日, 残高, 税区分, 税端数, 税処理) VALUES "
                           "(?, ?, 'かわぐち', 20, 1, '外税', '切り捨て', '伝票'), (?, ?, 'あおき', 0, 1, '外税', '切り捨て', '伝票')"),
            {A, A, B, B});
    }
    static void run(const QString &sql, const db::Params &p = {})
    {
        const db::Error e = core::session().gDataDB.exec(sql, p);
        ASSERT_FALSE(e) << qPrintable(e.text());
    }
    static db::Value yen(qint64 v) { return db::Value(base::Currency::fromYen(v)); }

    // A slip saved as the slip screen saves it: one line of 1,000 yen per
    // name, tax 5 % per slip.
    static void slip(int number, const QString &customer, QDate date, int lines = 1)
    {
        core::Session &s = core::session();
        ASSERT_FALSE(sales::Clear伝票明細(s.gWorkDB));
        for (int i = 1; i <= lines; ++i)
            ASSERT_FALSE(s.gWorkDB.exec(QStringLiteral("UPDATE w売伝明細 SET 商品名 = ?, 数量 = 1, 単価 = ?, 金額 = ? WHERE 行番号 = ?"),
                                        {QStringLiteral("品%1").arg(i), yen(1000), yen(1000), i}));
        sales::売上伝票 slip;
        slip.伝票番号 = QString::number(number);
        slip.日付 = date;
        slip.顧客名 = customer;
        slip.締日 = customer == A ? QStringLiteral("20") : QString();
        slip.税区分 = QStringLiteral("外税");
        slip.税処理 = QStringLiteral("伝票");
        slip.税端数 = QStringLiteral("切り捨て");
        slip.税計 = yen(lines * 50);
        sales::SaveContext ctx{s.gDataDB, s.gWorkDB, s.settings, s.watch, {}, {}, [] { return QTime(10, 0); }};
        ASSERT_EQ(sales::Entry売上伝票(ctx, slip), sales::SaveOutcome::Saved);
    }
    // A cash payment as the payment slip keeps it.
    static void payment(QDate day, const QString &customer, qint64 amount)
    {
        run(QStringLiteral("INSERT INTO 顧客元帳 (伝票番号, 日付, 行番号, 伝票区分, 請求先名, 顧客名, 商品名, 入金額) "
                           "VALUES (9999999, ?, 1, 21, ?, ?, '現金', ?)"),
            {db::storageDateTime(QDateTime(day, QTime(23, 59, 59))), customer, customer, yen(amount)});
    }

    QWidget *activeScreen(const char *name)
    {
        QWidget *w = core::loadedScreen(QString::fromUtf8(name));
        if (w) {
            QApplication::setActiveWindow(w);
            settle();
        }
        return w;
    }
    QWidget *open(const char *name)
    {
        QWidget *w = showFresh(QString::fromUtf8(name));
        EXPECT_TRUE(w) << name;
        if (w) {
            QApplication::setActiveWindow(w);
            settle();
        }
        return w;
    }
    template<class T = QWidget> static T *child(QWidget *screen, const char *name)
    {
        return testing_support::child<T>(screen, QString::fromUtf8(name));
    }
    static void press(QWidget *screen, Qt::Key key)
    {
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : screen, key);
        settle();
    }

    Shown salesList()
    {
        QWidget *list = core::loadedScreen(QStringLiteral("UriageList"));
        if (!list)
            return {};
        return {child<ui::ListField>(list, "cmb顧客名")->text(),
                child<ui::DateField>(list, "txt開始")->date().value_or(QDate()),
                child<ui::DateField>(list, "txt終了")->date().value_or(QDate()),
                child<ui::NumberField>(list, "txt締日")->intValue().value_or(-1),
                child<ui::Grid>(list, "Grid売上一覧")->rowCount()};
    }
    static qint64 box(QWidget *list, const char *name)
    {
        const std::optional<base::Currency> v = child<ui::NumberField>(list, name)->value();
        return v ? v->roundedYen() : -1;
    }
    static std::pair<QDate, QDate> closingPeriod(QDate day, int closing)
    {
        QString f, t;
        core::Get請求期間(db::Value(day), closing, f, t);
        return {QDate::fromString(f, u"yyyy/MM/dd"), QDate::fromString(t, u"yyyy/MM/dd")};
    }
};

void PrintTo(const Shown &s, std::ostream *os)
{
    *os << qPrintable(s.customer) << ' ' << qPrintable(s.from.toString(u"yyyy/MM/dd")) << "–"
        << qPrintable(s.to.toString(u"yyyy/MM/dd")) << " closing " << s.closing << ", " << s.rows << " rows";
}

} // namespace

// The invoice list's row: its customer, the period exactly as typed (not
// the closing period of a day) and the customer's own closing day.
TEST_F(HandOvers, TheInvoiceListsRowOpensItsCustomerForTheListedPeriod)
{
    slip(1, A, QDate(2007, 4, 25));
    slip(2, A, QDate(2007, 5, 20), 2);
    slip(3, A, QDate(2007, 5, 21));  // after the period
    slip(4, B, QDate(2007, 5, 1));
    QWidget *invoices = open("SeikyuList");
    ASSERT_TRUE(invoices);
    child<ui::TextField>(invoices, "txt締日")->setText(QStringLiteral("20"));
    child<ui::DateField>(invoices, "txt開始")->setDate(QDate(2007, 4, 21));
    child<ui::DateField>(invoices, "txt終了")->setDate(QDate(2007, 5, 20));
    testing_support::click(invoices, QStringLiteral("cmd読込"));
    auto *rows = child<ui::Grid>(invoices, "Grid請求一覧");
    ASSERT_EQ(rows->rowCount(), 1);
    ASSERT_TRUE(rows->setCurrentCell(0, 1));
    press(invoices, Qt::Key_F8);

    QWidget *list = core::loadedScreen(QStringLiteral("UriageList"));
    ASSERT_TRUE(list);
    // Slip 1: a line and its tax row; slip 2: two lines and the tax row.
    EXPECT_EQ(salesList(), (Shown{A, QDate(2007, 4, 21), QDate(2007, 5, 20), 20, 5}));
    EXPECT_EQ(box(list, "txt売上計"), 3000);
    EXPECT_EQ(box(list, "txt税計"), 150);
    EXPECT_EQ(box(list, "txt残高"), 3150);
    // The invoice list's amount is the sales list's balance.
    EXPECT_EQ(rows->text(0, 2), QStringLiteral("3,150"));
    EXPECT_EQ(core::session().formStack.entries()[0], QStringLiteral("SeikyuList"));
}

// The balance list's row: its customer for today's closing period.
TEST_F(HandOvers, TheBalanceListsRowOpensItsCustomerForTodaysClosingPeriod)
{
    const QDate today = QDate::currentDate();
    slip(1, A, today);
    slip(2, B, today);
    QWidget *balances = open("ZandakaList");
    ASSERT_TRUE(balances);
    testing_support::click(balances, QStringLiteral("cmd読込"));
    auto *rows = child<ui::Grid>(balances, "Grid明細");
    int row = -1;
    for (int r = 0; r < rows->rowCount(); ++r)
        if (rows->value(r, 2).toString() == A)
            row = r;
    ASSERT_GE(row, 0);
    ASSERT_TRUE(rows->setCurrentCell(row, 1));
    press(balances, Qt::Key_F8);

    const auto period = closingPeriod(today, 20);
    EXPECT_EQ(salesList(), (Shown{A, period.first, period.second, 20, 2}));
    EXPECT_EQ(box(core::loadedScreen(QStringLiteral("UriageList")), "txt残高"), 1050);
}

// The daily totals' row: that day alone, for every customer on a list
// opened fresh, for the customer it shows otherwise.
TEST_F(HandOvers, TheDailyTotalsRowOpensThatDayAlone)
{
    slip(1, A, QDate(2007, 7, 10));
    slip(2, B, QDate(2007, 7, 10), 2);
    slip(3, A, QDate(2007, 7, 11));
    QWidget *days = open("DaysList");
    ASSERT_TRUE(days);
    child<ui::DateField>(days, "txt開始")->setDate(QDate(2007, 7, 1));
    testing_support::click(days, QStringLiteral("cmd読込"));
    auto *rows = child<ui::Grid>(days, "Grid明細");
    ASSERT_GE(rows->rowCount(), 10);
    ASSERT_EQ(rows->text(9, 0), QStringLiteral("07/07/10"));
    rows->setCurrentCell(9, 0);
    emit rows->cellDoubleClicked(9, 0);
    settle();
    EXPECT_EQ(salesList(), (Shown{QString(), QDate(2007, 7, 10), QDate(2007, 7, 10), 0, 5}));

    // The list now showing B: the next day's row lists B's rows of that day.
    QWidget *list = core::loadedScreen(QStringLiteral("UriageList"));
    child<ui::ListField>(list, "cmb顧客名")->setText(B);
    activeScreen("DaysList");
    rows->setCurrentCell(10, 0);
    emit rows->cellDoubleClicked(10, 0);
    settle();
    EXPECT_EQ(salesList(), (Shown{B, QDate(2007, 7, 11), QDate(2007, 7, 11), 0, 0}));
}

// F8 on the first row of a slip opens it in the slip screen, whose 売上一覧
// comes back to the closing period of the slip's date; F8 on a payment
// row opens that day's payment slip, whose 売上一覧 does the same.
TEST_F(HandOvers, TheSlipsOfTheSalesListAndTheirSalesListButtonsComeBack)
{
    slip(7, A, QDate(2007, 6, 25), 2);
    payment(QDate(2007, 7, 5), A, 800);
    QWidget *list = open("UriageList");
    ASSERT_TRUE(list);
    child<ui::ListField>(list, "cmb顧客名")->setText(A);
    child<ui::DateField>(list, "txt開始")->setDate(QDate(2007, 6, 1));
    child<ui::DateField>(list, "txt終了")->setDate(QDate(2007, 7, 31));
    testing_support::click(list, QStringLiteral("cmd読込"));
    auto *grid = child<ui::Grid>(list, "Grid売上一覧");
    ASSERT_EQ(grid->rowCount(), 4);  // two lines, the tax row, the payment

    // The slip.
    grid->setCurrentCell(0, 2);
    press(list, Qt::Key_F8);
    QWidget *uden = core::loadedScreen(QStringLiteral("Uden"));
    ASSERT_TRUE(uden);
    EXPECT_EQ(child<QLineEdit>(uden, "txt伝票番号")->text(), QStringLiteral("7"));
    EXPECT_EQ(child<ui::ListField>(uden, "cmb顧客名")->text(), A);
    testing_support::click(uden, QStringLiteral("cmd元帳"));
    settle();
    const auto june = closingPeriod(QDate(2007, 6, 25), 20);  // 06/21–07/20
    EXPECT_EQ(june, std::make_pair(QDate(2007, 6, 21), QDate(2007, 7, 20)));
    EXPECT_EQ(salesList(), (Shown{A, june.first, june.second, 20, 4}));
    EXPECT_EQ(box(list, "txt入金額"), 800);
    EXPECT_EQ(box(list, "txt残高"), 2100 - 800);

    // The payment.
    ASSERT_EQ(grid->text(3, 0), QStringLiteral("07/07/05"));
    grid->setCurrentCell(3, 2);
    press(list, Qt::Key_F8);
    QWidget *nden = core::loadedScreen(QStringLiteral("Nden"));
    ASSERT_TRUE(nden);
    EXPECT_EQ(child<ui::DateField>(nden, "txt日付")->date(), QDate(2007, 7, 5));
    auto *payments = child<ui::Grid>(nden, "Grid入金");
    ASSERT_GE(payments->rowCount(), 1);
    payments->setCurrentCell(0, 2);
    EXPECT_EQ(payments->text(0, 2), A);
    // Another period on the list first, so that the hand-over shows.
    child<ui::DateField>(list, "txt開始")->setDate(QDate(2001, 1, 1));
    testing_support::click(nden, QStringLiteral("cmd元帳"));
    settle();
    EXPECT_EQ(salesList(), (Shown{A, june.first, june.second, 20, 4}));
}

} // namespace screentest
