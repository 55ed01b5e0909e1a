/*
 * Checks how Read入金一覧 selects, orders, caps and totals payments from the ledger. Each test fills
 * 顧客元帳 in the data database, calls list(), and compares the returned count, total and cut flag
 * with the rows written to w入金一覧 in the work database. Each read replaces the rows of the one
 * before, so a test can read several times with other conditions, but has to look at the table
 * before the next read.
 */
#include "paymentfixture.h"

#include "payments/paymentlist.h"
#include "tests/support/printers.h"

using namespace payments;
using payments_testing::PaymentFixture;

namespace {

struct PaymentList : PaymentFixture
{
    void takenOnSlip(int number, const QString &billing, const QDateTime &when, qint64 amount)
    {
        run(data, QStringLiteral("INSERT INTO 顧客元帳 (伝票番号, 日付, 行番号, 伝票区分, 商品名, 顧客名, 請求先名, 入金額, 残高) "
                                 "VALUES (?, ?, 1, 7, ' 伝票入金', ?, ?, ?, 0)"),
            {number, db::storageDateTime(when), billing, billing, yen(amount)});
    }
    入金一覧結果 list(const QString &customer, QDate from, QDate to, const QString &order = QStringLiteral("日付順"))
    {
        入金一覧結果 r = Read入金一覧(data, work, settings, {customer, from, to, order});
        EXPECT_FALSE(r.error) << qPrintable(r.error.text());
        return r;
    }
    // The listed rows as "表示日付|日付|名称|金種|入金額|伝票区分".
    QStringList listed()
    {
        QStringList out;
        // The list's order is the order in which its rows were written, so it is read back by
        // rowid without sorting again.
        db::Recordset rs = work.query(QStringLiteral("SELECT 表示日付, 日付, 名称, 金種, 入金額, 伝票区分 FROM w入金一覧 ORDER BY rowid"));
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
            QStringList f;
            for (int i = 0; i < 6; ++i)
                f << (rs.value(i).isNull() ? QStringLiteral("-") : rs.value(i).toString());
            out << f.join(u'|');
        }
        return out;
    }
};

const QString A = QStringLiteral("A商店");
const QString B = QStringLiteral("B工業");

} // namespace

TEST_F(PaymentList, APeriodListsThePaymentsOfBothSlipKindsFromItsFirstSecondToItsLast)
{
    customer(A, QStringLiteral("えー"));
    takenOnSlip(12, A, QDateTime(QDate(2007, 3, 1), QTime(9, 30)), 800);
    // The second row names no customer and is listed under A. Its display date stays empty,
    // because the row above from the same slip already shows it.
    pay(QDate(2007, 3, 5), {{A, 1000}, {QString(), 200, true, QStringLiteral("入金値引き")}});
    takenOnSlip(13, A, QDateTime(QDate(2007, 3, 5), QTime(10, 0)), 50);
    takenOnSlip(14, A, QDateTime(QDate(2007, 4, 1), QTime(0, 0)), 9);     // the day after the period
    takenOnSlip(15, A, QDateTime(QDate(2007, 2, 28), QTime(23, 59, 59)), 7);
    // A sale in the middle of the period has to stay out of both the list and the total.
    sale(16, A, QDateTime(QDate(2007, 3, 2), QTime(9, 0)), 5000);          // no payment

    const 入金一覧結果 r = list(A, QDate(2007, 3, 1), QDate(2007, 3, 31));
    EXPECT_EQ(listed(), QStringList({QStringLiteral("2007/03/01|2007/03/01|A商店| 伝票入金|800|売上伝票"),
                                     QStringLiteral("2007/03/05|2007/03/05|A商店| 伝票入金|50|売上伝票"),
                                     QStringLiteral("2007/03/05|2007/03/05|A商店|現金|1000|入金伝票"),
                                     QStringLiteral("-|2007/03/05|A商店|入金値引き|200|入金伝票")}));
    EXPECT_EQ(r.件数, 4);
    EXPECT_FALSE(r.上限);
    // 800 + 50 + 1000 + 200; the 9 and the 7 lie just outside the period.
    EXPECT_EQ(r.合計, base::Currency::fromYen(2050));
    EXPECT_EQ(column(work, QStringLiteral("SELECT 伝票番号 FROM w入金一覧 ORDER BY rowid")),
              QStringList({QStringLiteral("12"), QStringLiteral("13"), QStringLiteral("9999999"), QStringLiteral("9999999")}));

    // No start date: everything up to the end of the last day.
    list(A, QDate(), QDate(2007, 3, 1));
    // The 7 of 02/28 is now included, together with the 800 of 03/01.
    EXPECT_EQ(listed().size(), 2);
    // Another customer's name, or a name nobody is billed under, lists nothing.
    EXPECT_EQ(list(B, QDate(2007, 3, 1), QDate(2007, 3, 31)).合計, std::nullopt);
    EXPECT_EQ(listed(), QStringList());
}

TEST_F(PaymentList, CustomerOrderFollowsTheReadingsThenDateAndLine)
{
    // The readings run against the order of entry: あべ (B) sorts before わだ (A).
    customer(A, QStringLiteral("わだ"));
    customer(B, QStringLiteral("あべ"));
    // The later day is entered first, so the expected order can only come from sorting by date.
    // Within a day the line decides, which puts A before B.
    pay(QDate(2007, 3, 2), {{A, 1}, {B, 2}});
    pay(QDate(2007, 3, 1), {{A, 3}, {B, 4}});
    list(QString(), QDate(2007, 3, 1), QDate(2007, 3, 31), QStringLiteral("顧客順"));
    EXPECT_EQ(column(work, QStringLiteral("SELECT 名称 || 入金額 FROM w入金一覧 ORDER BY rowid")),
              QStringList({QStringLiteral("B工業4"), QStringLiteral("B工業2"), QStringLiteral("A商店3"), QStringLiteral("A商店1")}));
    list(QString(), QDate(2007, 3, 1), QDate(2007, 3, 31), QStringLiteral("日付順"));
    EXPECT_EQ(column(work, QStringLiteral("SELECT 名称 || 入金額 FROM w入金一覧 ORDER BY rowid")),
              QStringList({QStringLiteral("A商店3"), QStringLiteral("B工業4"), QStringLiteral("A商店1"), QStringLiteral("B工業2")}));
}

TEST_F(PaymentList, AZeroAmountIsListedEmptyOnlyWhileZerosAreShown)
{
    customer(A);
    pay(QDate(2007, 3, 1), {{A, 0}});
    list(A, QDate(2007, 3, 1), QDate(2007, 3, 1));
    EXPECT_EQ(column(work, QStringLiteral("SELECT 入金額 FROM w入金一覧")), QStringList({QStringLiteral("0")}));
    // The setting is applied while reading, so the list has to be read again. The zero then
    // becomes NULL and, with no amount left to add, the total is empty and not 0.
    settings.g単価数量ゼロ表示 = true;
    const 入金一覧結果 r = list(A, QDate(2007, 3, 1), QDate(2007, 3, 1));
    EXPECT_EQ(column(work, QStringLiteral("SELECT 入金額 FROM w入金一覧")), QStringList({QStringLiteral("<null>")}));
    EXPECT_EQ(r.合計, std::nullopt);
}

TEST_F(PaymentList, AListLongerThanTheCapShowsItsFirstThousandRowsAndSaysItWasCut)
{
    customer(A);
    QList<Row> rows;
    // Two days of 600 rows make 1200, so the cut falls inside the second day. At 1 yen a row, the
    // total equals the number of rows counted.
    for (int i = 0; i < 600; ++i)
        rows << Row{A, 1};
    pay(QDate(2007, 3, 1), rows);
    pay(QDate(2007, 3, 2), rows);
    const 入金一覧結果 r = list(A, QDate(2007, 3, 1), QDate(2007, 3, 31));
    EXPECT_EQ(r.件数, 1000);
    EXPECT_TRUE(r.上限);
    EXPECT_EQ(r.合計, base::Currency::fromYen(1000));
    EXPECT_EQ(count(work, QStringLiteral("SELECT count(*) FROM w入金一覧")), 1000);
    // Exactly at the cap nothing was cut.
    run(data, QStringLiteral("DELETE FROM 顧客元帳 WHERE 日付 LIKE '2007-03-02%' AND 行番号 >= 400"));
    EXPECT_FALSE(list(A, QDate(2007, 3, 1), QDate(2007, 3, 31)).上限);
}
