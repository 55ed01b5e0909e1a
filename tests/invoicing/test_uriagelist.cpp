#include "ledgerfixture.h"

#include "invoicing/uriagelist.h"
#include "tests/support/printers.h"

using namespace invoicing;
using invoicing_testing::LedgerFixture;
using invoicing_testing::Row;

namespace {

const QString A = QStringLiteral("A商店");
const QString B = QStringLiteral("B商店");
const QString 支店 = QStringLiteral("A商店支店");

struct SalesRows : LedgerFixture
{
    売上一覧条件 when(const QString &customer, QDate from, QDate to, const QString &order = QStringLiteral("日付正順"))
    {
        return {customer, QStringLiteral("請求先"), from, to, QString(), order};
    }
    QStringList read(const 売上一覧条件 &c)
    {
        const 売上一覧結果 r = Read売上一覧(data, work, settings, c);
        EXPECT_FALSE(r.error) << qPrintable(r.error.text());
        // 日付/伝票番号/伝票名/伝票区分/商品名/数量/単価/金額/残高
        const QStringList rows = joinedRows(work, QStringLiteral("SELECT 日付, 伝票番号, 伝票名, 伝票区分, 商品名, 数量, 単価, 金額, 残高 "
                                                                 "FROM w売上一覧 ORDER BY rowid"));
        EXPECT_EQ(r.件数, rows.size());
        return rows;
    }

    // Customer A in July 2007: an opening balance, two slips of one day at
    // different times (the first with its tax line and a memo line), the
    // day's payment and discount, and the closing day's period tax rows.
    void july()
    {
        opening(QDate(2007, 7, 1), A, 5000, 5000);
        sale(101, at(2007, 7, 2, 9), A, 1000, 6000, 1);
        sale(101, at(2007, 7, 2, 9), A, 2000, 8000, 2);
        Row memo;
        memo.slip = 101, memo.when = at(2007, 7, 2, 9), memo.billing = A, memo.name = QStringLiteral("お届け先：本社"),
        memo.line = 3, memo.memo = true, memo.quantity = 0, memo.price = 0, memo.amount = 0, memo.balance = 8000;
        add(memo);
        slipTax(101, at(2007, 7, 2, 9), A, 150, 8150);
        sale(102, at(2007, 7, 2, 14), A, 500, 8650);
        payment(QDate(2007, 7, 2), A, 3000, 5650);
        payment(QDate(2007, 7, 2), A, 50, 5600, true, 2);
        periodTax(QDate(2007, 7, 31), A, QStringLiteral("混在"), 40, 7, 5640);
        periodTax(QDate(2007, 7, 31), A, QStringLiteral("内税"), 0, 9, 5640);
    }
};

TEST_F(SalesRows, DatesAndSlipNumbersShowWhereTheyChangeAndPaymentsTurnNegative)
{
    july();
    EXPECT_EQ(read(when(A, QDate(2007, 7, 1), QDate(2007, 7, 31))),
              QStringList({
                  "2007/07/01/-/入金伝票/0/期首残高/-/-/5000/5000",
                  "2007/07/02/101/売上伝票/1/商品1/1/1000/1000/6000",
                  "-/-/売上伝票/1/商品2/1/2000/2000/8000",
                  "-/-/売上伝票/1/お届け先：本社/-/-/0/8000",
                  "-/-/売上伝票/5/消費税/-/-/150/8150",
                  "2007/07/02/102/売上伝票/1/商品1/1/500/500/8650",
                  "2007/07/02/-/入金伝票/21/現金/-/-/-3000/5650",
                  "-/-/入金伝票/23/値引/-/-/-50/5600",
                  // A mixed period shows both taxes; the inner-tax row is never listed.
                  "2007/07/31/-/消費税/15/請求書消費税/-/-/47/5640",
              }));
}

TEST_F(SalesRows, EveryCustomerListsWithoutBalancesAndGroupsByDeliveryCustomer)
{
    sale(201, at(2007, 7, 3), B, 700, 700);
    sale(101, at(2007, 7, 2), A, 1000, 1000, 1, 支店);
    sale(103, at(2007, 7, 4), A, 300, 1300);
    EXPECT_EQ(read(when(QString(), QDate(2007, 7, 1), QDate(2007, 7, 31))),
              QStringList({"2007/07/02/101/売上伝票/1/商品1/1/1000/1000/-", "2007/07/03/201/売上伝票/1/商品1/1/700/700/-",
                           "2007/07/04/103/売上伝票/1/商品1/1/300/300/-"}));
    EXPECT_EQ(read(when(QString(), QDate(2007, 7, 1), QDate(2007, 7, 31), QStringLiteral("納品先別日付逆順"))),
              QStringList({"2007/07/04/103/売上伝票/1/商品1/1/300/300/-", "2007/07/02/101/売上伝票/1/商品1/1/1000/1000/-",
                           "2007/07/03/201/売上伝票/1/商品1/1/700/700/-"}));
    // An order the list does not know reads by date.
    EXPECT_EQ(read(when(QString(), QDate(2007, 7, 1), QDate(2007, 7, 31), QStringLiteral("金額順"))).first(),
              "2007/07/02/101/売上伝票/1/商品1/1/1000/1000/-");
}

TEST_F(SalesRows, DeliveryViewTakesTheDeliveryCustomersRowsWithTheirBillingBalance)
{
    sale(101, at(2007, 7, 2), A, 1000, 1000, 1, 支店);
    sale(102, at(2007, 7, 3), A, 400, 1400);
    売上一覧条件 c = when(支店, QDate(2007, 7, 1), QDate(2007, 7, 31));
    c.表示区分 = QStringLiteral("納品先");
    EXPECT_EQ(read(c), QStringList({"2007/07/02/101/売上伝票/1/商品1/1/1000/1000/1000"}));
    c.表示区分 = QStringLiteral("請求先");
    EXPECT_TRUE(read(c).isEmpty());
}

TEST_F(SalesRows, SettingsShapeTaxRowsZerosAndIndentation)
{
    sale(101, at(2007, 7, 2), A, 1080, 1080, 1, QString(), QStringLiteral("内税"));
    slipTax(101, at(2007, 7, 2), A, 80, 1080, QStringLiteral("内税"));
    Row memo;
    memo.slip = 101, memo.when = at(2007, 7, 2), memo.billing = A, memo.name = QStringLiteral("メモ"), memo.line = 2,
    memo.memo = true, memo.quantity = 0, memo.price = 0, memo.amount = 0, memo.balance = 1080;
    add(memo);
    const 売上一覧条件 c = when(A, QDate(2007, 7, 1), QDate(2007, 7, 31));

    settings.g内税消費税表示 = QStringLiteral("する");
    settings.gメモインデント数 = 2;
    settings.g商品インデント数 = 1;
    EXPECT_EQ(read(c), QStringList({"2007/07/02/101/売上伝票/1/ 商品1/1/1080/1080/1080", "-/-/売上伝票/1/  メモ/-/-/0/1080",
                                    "-/-/売上伝票/6/消費税/-/-/80/1080"}));

    settings.g内税消費税表示 = QStringLiteral("しない");
    settings.g単価数量ゼロ表示 = true;
    settings.gメモインデント数 = 0;
    settings.g商品インデント数 = 0;
    EXPECT_EQ(read(c), QStringList({"2007/07/02/101/売上伝票/1/商品1/1/1080/1080/1080", "-/-/売上伝票/1/メモ/0/0/0/1080"}));
}

TEST_F(SalesRows, ProductTextMatchesPartOfTheNameWithTheUsersWildcards)
{
    for (const auto &[line, name] : std::initializer_list<std::pair<int, const char *>>{
             {1, "りんご箱"}, {2, "みかん"}, {3, "100%果汁"}, {4, "1000果汁"}}) {
        Row r;
        r.slip = 101, r.when = at(2007, 7, 2), r.billing = A, r.name = QString::fromUtf8(name), r.line = line, r.amount = 1,
        r.balance = 1;
        add(r);
    }
    payment(QDate(2007, 7, 2), A, 1, 0);
    auto names = [&](const QString &text) {
        売上一覧条件 c = when(A, QDate(2007, 7, 1), QDate(2007, 7, 31));
        c.商品名 = text;
        read(c);
        return column(work, QStringLiteral("SELECT 商品名 FROM w売上一覧 ORDER BY rowid")).join(u',');
    };
    EXPECT_EQ(names(QStringLiteral("りんご")), "りんご箱");
    EXPECT_EQ(names(QStringLiteral("み*ん")), "みかん");
    EXPECT_EQ(names(QStringLiteral("0%")), "100%果汁");  // % typed is a percent sign
    EXPECT_EQ(names(QStringLiteral("果汁")), "100%果汁,1000果汁");
    EXPECT_EQ(names(QStringLiteral("現")), "現金");
}

TEST_F(SalesRows, PeriodBoundsIncludeBothDaysWhole)
{
    opening(QDate(2007, 7, 1), A, 100, 100);
    payment(QDate(2007, 7, 31), A, 10, 90);
    payment(QDate(2007, 6, 30), A, 10, 90);
    sale(101, at(2007, 8, 1, 0, 0, 0), A, 5, 95);
    EXPECT_EQ(read(when(A, QDate(2007, 7, 1), QDate(2007, 7, 31))).size(), 2);
    EXPECT_TRUE(read(when(A, QDate(2007, 9, 1), QDate(2007, 9, 30))).isEmpty());
}

TEST_F(SalesRows, AMomentIsTheSameHoweverItsDateIsSpelled)
{
    // Dates as older files hold them: a day without a time, a slash form,
    // a day that does not exist, a time with fractions. One moment spelled
    // two ways shows its day once; a date that cannot be read shows none.
    const QList<std::tuple<qint64, int, const char *>> rows{
        {300, 1, "2007-02-30 10:00:00"}, {300, 2, "2007-03-01 10:00:00.000"}, {301, 1, "2007-07-05"},
        {301, 2, "2007-07-05 00:00:00"}, {302, 1, "2007-07-06 00:00:00"},    {302, 2, "2007/07/06"},
        {303, 1, "2008-01-04 09:00:00"},
    };
    for (const auto &[slip, line, stored] : rows) {
        sale(slip, at(2007, 7, 1), A, 100 * line, 100 * line, line);
        run(data, QStringLiteral("UPDATE 顧客元帳 SET 日付 = ? WHERE rowid = last_insert_rowid()"), {QString::fromUtf8(stored)});
    }
    EXPECT_EQ(read(when(A, QDate(2007, 1, 1), QDate(2008, 12, 31))),
              QStringList({
                  "-/300/売上伝票/1/商品1/1/100/100/100",
                  "-/-/売上伝票/1/商品2/1/200/200/200",
                  "2007/07/05/301/売上伝票/1/商品1/1/100/100/100",
                  "-/-/売上伝票/1/商品2/1/200/200/200",
                  "2007/07/06/302/売上伝票/1/商品1/1/100/100/100",
                  "-/-/売上伝票/1/商品2/1/200/200/200",
                  "2008/01/04/303/売上伝票/1/商品1/1/100/100/100",
              }));
}

TEST_F(SalesRows, ValuesStoredInAnotherFormListAsTheyReadBack)
{
    // Rows as a damaged or converted file may hold them: a fraction or a
    // text where a whole number belongs, text that is no UTF-8, a blob, a
    // mark at the start of a text, an amount with more than four decimals, a
    // text where a quantity or a price belongs. Each column is written as
    // its value reads back, never as it happens to be stored. Alone, and
    // amid plain rows, where the list writes them many rows at a time (the
    // odd rows across the first batch's end).
    for (const int around : {0, 62}) {
        SCOPED_TRACE(around);
        run(data, QStringLiteral("DELETE FROM 顧客元帳"));
        for (int i = 0; i < around; ++i)
            sale(i + 1, at(2007, 7, 1), A, 100, 100);
        sale(101, at(2007, 7, 2), A, 100, 100);
        run(data, QStringLiteral("UPDATE 顧客元帳 SET 行番号 = 2.5, 商品名 = CAST(X'41FF42' AS TEXT), 数量 = 'abc', "
                                 "単価 = 100.123456, 残高 = 0.5, メモ = 0.5, 単位 = CAST(X'EFBFBE41' AS TEXT) WHERE rowid = last_insert_rowid()"));
        sale(102, at(2007, 7, 3), A, 100, 200);
        run(data, QStringLiteral("UPDATE 顧客元帳 SET 行番号 = 'x', 商品名 = X'414243', 単位 = X'FF', 金額 = 12.5, 単価 = '', "
                                 "残高 = 922337203685477 WHERE rowid = last_insert_rowid()"));
        sale(103, at(2007, 7, 4), A, 100, 300);
        run(data, QStringLiteral("UPDATE 顧客元帳 SET 伝票番号 = 'A1', 商品名 = CAST(X'EFBBBF41004243' AS TEXT), 単位 = '', "
                                 "数量 = 0.0, メモ = 'yes' WHERE rowid = last_insert_rowid()"));
        payment(QDate(2007, 7, 5), A, 0, 300);
        run(data, QStringLiteral("UPDATE 顧客元帳 SET 入金額 = 0.25, 商品名 = CAST(X'EFBBBFE78FBE' AS TEXT), "
                                 "単位 = CAST(X'EDA080EFBDB1' AS TEXT) WHERE rowid = last_insert_rowid()"));
        for (int i = 0; i < around; ++i)
            sale(i + 201, at(2007, 7, 6), A, 100, 100);
        settings.g商品インデント数 = 1;
        const 売上一覧結果 r = Read売上一覧(data, work, settings, when(A, QDate(2007, 7, 1), QDate(2007, 7, 31)));
        ASSERT_FALSE(r.error) << qPrintable(r.error.text());
        EXPECT_EQ(r.件数, 4 + 2 * around);
        const QStringList rows = joinedRows(work, QStringLiteral("SELECT quote(行番号), quote(日付), quote(伝票番号), 伝票名, typeof(商品名), hex(商品名), "
                                                  "quote(数量), typeof(単位), hex(単位), quote(単価), quote(金額), quote(残高), "
                                                  "quote(メモ) FROM w売上一覧 WHERE rowid > ? ORDER BY rowid LIMIT 5"),
                                            {around});
        EXPECT_EQ(rows, QStringList({
                            // 行番号 2.5 reads as 2, メモ 0.5 as no; "A\xFFB" with its
                            // mark of a bad byte; 数量 "abc" is no number (so 0, left
                            // empty); 単価 to four decimals; a text led by U+FFFE is
                            // turned around by the engine's reading of it.
                            "2/'2007-07-02 00:00:00'/101/売上伝票/text/2041EFBFBD42/NULL/text/E48480/100.1235/100/0.5/0",
                            // The blobs read as text; an empty 単価 is no number.
                            "'x'/'2007-07-03 00:00:00'/102/売上伝票/text/20414243/1.0/text/EFBFBD/NULL/12.5/922337203685477/0",
                            // A slip number that is no number is no slip's; the
                            // byte-order mark goes, the character 0 stays.
                            "1/'2007-07-04 00:00:00'/NULL/入金伝票/text/2041004243/NULL/text//100/100/300/0",
                            // A half surrogate reads as marks of bad bytes.
                            "1/'2007-07-05 00:00:00'/NULL/入金伝票/text/E78FBE/NULL/text/EFBFBDEFBFBDEFBFBDEFBDB1/NULL/-0.25/300/0",
                        })
                      + (around ? QStringList{"1/'2007-07-06 00:00:00'/201/売上伝票/text/20E59586E5938131/1.0/null//100/100/100/0"}
                                : QStringList()));
    }
}

// --- Header totals -------------------------------------------------------------------------

struct HeaderTotals : SalesRows
{
    売上一覧Header totals(const QString &customer, const QString &view = QStringLiteral("請求先"))
    {
        売上一覧条件 c = when(customer, QDate(2007, 7, 1), QDate(2007, 7, 31));
        c.表示区分 = view;
        return header(c);
    }
    // The header as CalcHeader works it out, which the list's read fills
    // alike beside its rows (adding it up in the same walk where it can).
    売上一覧Header header(const 売上一覧条件 &c)
    {
        const 売上一覧Header alone = CalcHeader(data, settings, c);
        売上一覧Header beside;
        const 売上一覧結果 r = Read売上一覧(data, work, settings, c, &beside);
        EXPECT_FALSE(r.error) << qPrintable(r.error.text());
        EXPECT_EQ(figures(beside), figures(alone)) << qPrintable(c.顧客名) << " " << qPrintable(c.表示区分) << " "
                                                   << qPrintable(c.商品名);
        return alone;
    }
    static qint64 y(const std::optional<base::Currency> &c) { return c ? c->toYen() : -1; }
    static std::string figures(const 売上一覧Header &h)
    {
        const auto units = [](const std::optional<base::Currency> &c) { return c ? std::to_string(c->units()) : "-"; };
        return units(h.繰越) + "/" + units(h.売上計) + "/" + units(h.税計) + "/" + units(h.外税) + "/" + units(h.入金額) + "/"
            + units(h.入金値引) + "/" + units(h.残高) + "/" + std::to_string(h.伝票枚数) + (h.grey ? "/grey" : "");
    }
};

TEST_F(HeaderTotals, CarryOverIsTheLastEarlierBalancePlusEveryOpeningBalanceOfThePeriod)
{
    sale(90, at(2007, 6, 30, 23, 59, 59), A, 1000, 1000);
    opening(QDate(2007, 7, 1), A, 200, 1200);
    opening(QDate(2007, 7, 15), A, 300, 1500);
    const 売上一覧Header h = totals(A);
    EXPECT_EQ(y(h.繰越), 1500);
    EXPECT_EQ(y(h.残高), 1500);
    EXPECT_EQ(h.伝票枚数, 0);
    EXPECT_FALSE(h.grey);
}

TEST_F(HeaderTotals, ABillingCustomersMonthAddsUpToItsBalance)
{
    july();
    settings.g内税消費税表示 = QStringLiteral("する");
    const 売上一覧Header h = totals(A);
    EXPECT_EQ(y(h.繰越), 5000);
    EXPECT_EQ(h.売上計.toYen(), 3500);
    // Outer 150 + 40, inner 7 of the mixed row and 9 of the inner-tax row.
    EXPECT_EQ(h.税計.toYen(), 206);
    EXPECT_EQ(h.入金額.toYen(), 3000);
    EXPECT_EQ(h.入金値引.toYen(), 50);
    // Slips 101 and 102: payments, discounts and period tax rows are no slips.
    EXPECT_EQ(h.伝票枚数, 2);
    // Inner tax never reaches the balance; it matches the ledger's last row.
    EXPECT_EQ(y(h.残高), 5000 + 3500 - 3000 - 50 + 190);
    EXPECT_EQ(y(h.残高), 5640);

    settings.g内税消費税表示 = QStringLiteral("しない");
    const 売上一覧Header outerOnly = totals(A);
    EXPECT_EQ(outerOnly.税計.toYen(), 190);
    EXPECT_EQ(y(outerOnly.残高), 5640);
}

TEST_F(HeaderTotals, SlipsCountOnceHoweverTheirRowsLieOrTheirNumbersAreStored)
{
    // Slip 101's rows apart from each other, and a slip number stored as a
    // text or a fraction (converted data) beside the whole ones.
    sale(101, at(2007, 7, 2), A, 100, 100);
    sale(102, at(2007, 7, 3), A, 100, 200);
    sale(101, at(2007, 7, 4), A, 100, 300, 2);
    payment(QDate(2007, 7, 5), A, 50, 250);
    EXPECT_EQ(totals(A).伝票枚数, 2);
    for (const char *number : {"'A1'", "'A1'", "2.5"}) {
        sale(0, at(2007, 7, 6), A, 100, 350);
        run(data, QStringLiteral("UPDATE 顧客元帳 SET 伝票番号 = %1 WHERE rowid = last_insert_rowid()").arg(QLatin1String(number)));
    }
    EXPECT_EQ(totals(A).伝票枚数, 4);
    EXPECT_EQ(totals(QString()).伝票枚数, 4);
}

TEST_F(HeaderTotals, EveryCustomerHasNoCarryOverAndIsGrey)
{
    sale(90, at(2007, 6, 1), A, 9999, 9999);
    sale(101, at(2007, 7, 2), A, 1000, 10999);
    sale(201, at(2007, 7, 3), B, 700, 700);
    const 売上一覧Header h = totals(QString());
    EXPECT_FALSE(h.繰越);
    EXPECT_TRUE(h.grey);
    EXPECT_EQ(h.売上計.toYen(), 1700);
    EXPECT_EQ(h.伝票枚数, 2);
    EXPECT_EQ(y(h.残高), 1700);
}

TEST_F(HeaderTotals, DeliveryViewSplitsSalesFromTheBillingTotals)
{
    sale(101, at(2007, 7, 2), A, 1000, 1000, 1, 支店);
    slipTax(101, at(2007, 7, 2), A, 100, 1100);
    sale(102, at(2007, 7, 3), A, 400, 1500);
    payment(QDate(2007, 7, 4), A, 600, 900);
    // The name is compared with 顧客名 for the sales and the count, with
    // 請求先名 for the rest: a delivery customer that bills nothing has none.
    const 売上一覧Header h = totals(支店, QStringLiteral("納品先"));
    EXPECT_EQ(h.売上計.toYen(), 1000);
    EXPECT_EQ(h.伝票枚数, 1);
    EXPECT_EQ(h.税計.toYen(), 0);
    EXPECT_EQ(h.入金額.toYen(), 0);
    EXPECT_FALSE(h.残高);
    const 売上一覧Header billing = totals(A);
    EXPECT_EQ(billing.売上計.toYen(), 1400);
    EXPECT_EQ(billing.伝票枚数, 2);
    EXPECT_EQ(y(billing.残高), 900);
}

TEST_F(HeaderTotals, TheListsReadAddsUpAsTheHeadersQueriesDo)
{
    // Rows the list leaves out (kind 16, per-slip inner tax under "しない",
    // names the product text does not match) still count, and values stored
    // otherwise than whole (a fraction, a text, a blob, totals past 64
    // bits, a slip number that is no number) give what the queries give.
    const QStringList changes{
        QString(),
        QStringLiteral("UPDATE 顧客元帳 SET 金額 = 12.5 WHERE 伝票番号 = 102"),
        QStringLiteral("UPDATE 顧客元帳 SET 入金額 = '3,000' WHERE 伝票区分 = 21"),
        QStringLiteral("UPDATE 顧客元帳 SET 内税額 = X'07' WHERE 伝票区分 = 15"),
        QStringLiteral("UPDATE 顧客元帳 SET 内税額 = 9000000000000000000 WHERE 伝票区分 = 16"),
        QStringLiteral("UPDATE 顧客元帳 SET 伝票番号 = 'A1' WHERE 伝票番号 = 102"),
        QStringLiteral("UPDATE 顧客元帳 SET 伝票区分 = 'x' WHERE 伝票番号 = 102"),
        QStringLiteral("UPDATE 顧客元帳 SET 税区分 = 5, メモ = 'yes' WHERE 伝票区分 = 5"),
    };
    for (const QString &change : changes) {
        SCOPED_TRACE(change.toStdString());
        run(data, QStringLiteral("DELETE FROM 顧客元帳"));
        july();
        slipTax(102, at(2007, 7, 2, 14), A, 30, 8680, QStringLiteral("内税"));
        periodTax(QDate(2007, 7, 31), A, QStringLiteral("内税"), 0, 4, 5640);
        sale(301, at(2007, 7, 20), B, 700, 700);
        if (!change.isEmpty())
            run(data, change);
        for (const char *shown : {"する", "しない"}) {
            settings.g内税消費税表示 = QString::fromUtf8(shown);
            for (const QString &customer : {A, QString()}) {
                売上一覧条件 c = when(customer, QDate(2007, 7, 1), QDate(2007, 7, 31));
                header(c);
                c.商品名 = QStringLiteral("商品2");
                header(c);
            }
        }
    }
}

// --- Ledger sheets ----------------------------------------------------------------------------

struct LedgerSheets : SalesRows
{
    void listRows(int n)
    {
        for (int i = 0; i < n; ++i)
            run(work, QStringLiteral("INSERT INTO w売上一覧 (行番号, 商品名, 金額) VALUES (?, ?, ?)"), {i + 1, QStringLiteral("品%1").arg(i), yen(i)});
    }
};

TEST_F(LedgerSheets, BlankLinesAboveTheStartLineThenTheListedRows)
{
    struct Case
    {
        LedgerSheet sheet;
        int listed, start, lines, sheets;
        const char *firstRow;
    };
    const Case cases[] = {
        {LedgerSheet::LG402, 46, 5, 50, 2, "1/-/-"},
        {LedgerSheet::LG402, 25, 1, 25, 1, "1/品0/0"},
        {LedgerSheet::LG402, 26, 1, 26, 2, "1/品0/0"},
        {LedgerSheet::LG402, 0, 1, 0, 0, nullptr},
        {LedgerSheet::LG401, 3, 3, 5, 1, "-/-/-"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.listed * 100 + c.start);
        run(work, QStringLiteral("DELETE FROM w売上一覧"));
        listRows(c.listed);
        const 元帳印刷結果 r = Fill売上一覧印刷(work, c.sheet, c.start);
        ASSERT_FALSE(r.error);
        EXPECT_EQ(r.行数, c.lines);
        EXPECT_EQ(r.ページ数, c.sheets);
        const QStringList rows = joinedRows(work, QStringLiteral("SELECT 行番号, 商品名, 金額 FROM w売上一覧印刷 ORDER BY rowid"));
        ASSERT_EQ(rows.size(), c.lines);
        if (c.firstRow) {
            EXPECT_EQ(rows.first(), QString::fromUtf8(c.firstRow));
        }
        if (c.start > 1) {
            // The blank lines number 1 … start − 1 on LG-402 only; the list follows.
            EXPECT_EQ(rows[c.start - 2], c.sheet == LedgerSheet::LG402 ? QStringLiteral("%1/-/-").arg(c.start - 1) : "-/-/-");
            EXPECT_EQ(rows[c.start - 1], "1/品0/0");
        }
    }
    // A blank line of LG-401 is empty through and through, its memo flag too.
    EXPECT_EQ(count(work, QStringLiteral("SELECT COUNT(*) FROM w売上一覧印刷 WHERE メモ IS NULL")), 2);
}

} // namespace
