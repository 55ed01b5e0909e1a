#include "core/balance.h"
#include "tests/support/testfiles.h"

#include <gtest/gtest.h>

using namespace core;
using testing_support::TestFiles;

namespace {

// A ledger with business verbs: each row is posted under a billing customer
// with the running balance after it.
struct Ledger : ::testing::Test
{
    TestFiles f;
    db::Database data = f.openData();

    void post(const QString &billing, const QString &when, int slip, int kind, int line, const db::Value &balance)
    {
        ASSERT_FALSE(data.exec(QStringLiteral("INSERT INTO 顧客元帳 (請求先名, 日付, 伝票番号, 伝票区分, 行番号, 残高) VALUES (?, ?, ?, ?, ?, ?)"),
                               {billing, when, slip, kind, line, balance}));
    }
    qint64 before(const QString &billing, const QString &when)
    {
        return Get前回残高(data, billing, QDateTime::fromString(when, u"yyyy-MM-dd HH:mm:ss"));
    }
};

} // namespace

TEST_F(Ledger, TheBalanceBeforeAMomentIsThatOfTheLastEarlierRow)
{
    post(QStringLiteral("山田"), QStringLiteral("2007-01-10 00:00:01"), 0, 0, 0, 10000);
    post(QStringLiteral("山田"), QStringLiteral("2007-01-15 10:00:00"), 101, 1, 0, 15000);
    post(QStringLiteral("山田"), QStringLiteral("2007-01-15 10:00:00"), 101, 1, 1, 18000);
    post(QStringLiteral("山田"), QStringLiteral("2007-01-20 23:59:59"), 9999999, 21, 0, 8000);
    post(QStringLiteral("田中"), QStringLiteral("2007-01-12 09:00:00"), 102, 1, 0, 777);

    EXPECT_EQ(before(QStringLiteral("山田"), QStringLiteral("2007-01-10 00:00:01")), 0);  // not earlier than itself
    EXPECT_EQ(before(QStringLiteral("山田"), QStringLiteral("2007-01-10 00:00:02")), 10000);
    EXPECT_EQ(before(QStringLiteral("山田"), QStringLiteral("2007-01-20 00:00:00")), 18000);
    EXPECT_EQ(before(QStringLiteral("山田"), QStringLiteral("2008-01-01 00:00:00")), 8000);
    EXPECT_EQ(before(QStringLiteral("誰か"), QStringLiteral("2008-01-01 00:00:00")), 0);
    EXPECT_EQ(before(QStringLiteral("田中"), QStringLiteral("2007-01-12 09:00:00")), 0);
}

TEST_F(Ledger, AnEmptyBalanceOnTheLastRowGivesZero)
{
    post(QStringLiteral("山田"), QStringLiteral("2007-01-10 10:00:00"), 1, 1, 0, 5000);
    post(QStringLiteral("山田"), QStringLiteral("2007-01-11 10:00:00"), 2, 1, 0, db::Value());
    EXPECT_EQ(before(QStringLiteral("山田"), QStringLiteral("2007-01-12 00:00:00")), 0);
}

TEST_F(Ledger, ThePaymentOnTheSlipComesAfterItsLines)
{
    post(QStringLiteral("山田"), QStringLiteral("2007-01-10 10:00:00"), 5, 1, 3, 12000);
    post(QStringLiteral("山田"), QStringLiteral("2007-01-10 10:00:00"), 5, 7, 1, 2000);
    EXPECT_EQ(before(QStringLiteral("山田"), QStringLiteral("2007-01-11 00:00:00")), 2000);
}

TEST_F(Ledger, TwoSlipsAtTheSameMomentFollowTheWalksOrder)
{
    // The walk visits slip 10 before slip 11, so the balance before a later
    // moment is that of slip 11's last row, though slip 10 has higher kinds
    // and line numbers.
    post(QStringLiteral("山田"), QStringLiteral("2007-01-10 10:00:00"), 10, 1, 5, 3000);
    post(QStringLiteral("山田"), QStringLiteral("2007-01-10 10:00:00"), 10, 7, 1, 2500);
    post(QStringLiteral("山田"), QStringLiteral("2007-01-10 10:00:00"), 11, 1, 0, 4100);
    post(QStringLiteral("山田"), QStringLiteral("2007-01-10 10:00:00"), 11, 5, 1, 4310);
    EXPECT_EQ(before(QStringLiteral("山田"), QStringLiteral("2007-01-10 10:00:01")), 4310);
}

TEST_F(Ledger, BalancesBeyondThirtyTwoBitsAndOddNames)
{
    const qint64 big = 5'000'000'000LL;
    post(QStringLiteral("O'Hara 100%"), QStringLiteral("2007-01-10 10:00:00"), 1, 1, 0, db::Value(base::Currency::fromYen(big)));
    EXPECT_EQ(before(QStringLiteral("O'Hara 100%"), QStringLiteral("2007-02-01 00:00:00")), big);
    EXPECT_EQ(before(QStringLiteral("O'Hara 1_0%"), QStringLiteral("2007-02-01 00:00:00")), 0);
    EXPECT_EQ(before(QStringLiteral("o'hara 100%"), QStringLiteral("2007-02-01 00:00:00")), big);
    EXPECT_EQ(Get前回残高(data, QStringLiteral("O'Hara 100%"), QDateTime()), 0);
}

namespace {

// Rows for the walk: kind, 金額, 入金額, 税区分, メモ.
struct WalkRow
{
    int kind;
    db::Value amount;
    db::Value paid;
    QString taxKind;
    bool memo = false;
    db::Value stored{};  // 残高 before the walk
};

struct Walk : Ledger
{
    int seq = 0;
    void row(const QString &billing, const QString &when, const WalkRow &r)
    {
        ASSERT_FALSE(data.exec(QStringLiteral("INSERT INTO 顧客元帳 (請求先名, 日付, 伝票番号, 伝票区分, 行番号, 金額, 入金額, 税区分, メモ, 残高) "
                                              "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                               {billing, when, ++seq, r.kind, 0, r.amount, r.paid, r.taxKind, r.memo, r.stored}));
    }
    QList<db::Value> balances(const QString &billing)
    {
        QList<db::Value> out;
        db::Recordset rs = data.query(QStringLiteral("SELECT 残高 FROM 顧客元帳 WHERE 請求先名 = ? ORDER BY 日付, 伝票番号, 伝票区分, 行番号"), {billing});
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            out << rs.value(0);
        return out;
    }
    db::Value cached(const QString &name)
    {
        return data.scalar(QStringLiteral("SELECT 残高 FROM 顧客マスタ WHERE 名称 = ?"), {name});
    }
    static db::Value yen(qint64 v) { return db::Value(base::Currency::fromYen(v)); }
    static QDateTime at(const char *when) { return QDateTime::fromString(QString::fromLatin1(when), u"yyyy-MM-dd HH:mm:ss"); }
};

} // namespace

TEST_F(Walk, EachLineKindMovesTheBalanceByItsOwnRule)
{
    const db::Value none;
    const QList<std::pair<WalkRow, qint64>> rows = {
        {{0, yen(2000), none, {}}, 2000},                         // opening balance
        {{1, yen(10000), none, QStringLiteral("外税")}, 12000},    // sale
        {{1, yen(999), none, {}, true}, 12000},                   // memo line with an amount
        {{1, none, none, {}}, 12000},                             // empty amount
        {{5, yen(800), none, QStringLiteral("外税")}, 12800},      // slip tax added
        {{5, yen(70), none, QStringLiteral("内税")}, 12800},       // slip tax of kind 5 marked 内税
        {{6, yen(50), none, QStringLiteral("内税")}, 12800},       // included tax
        {{7, none, yen(5000), {}}, 7800},                         // payment on the slip
        {{15, yen(300), none, QStringLiteral("混在")}, 8100},      // invoice tax, mixed
        {{15, yen(40), none, QStringLiteral("内税")}, 8100},
        {{16, none, none, QStringLiteral("内税")}, 8100},          // invoice included tax
        {{15, none, none, QStringLiteral("外税")}, 8100},          // empty amount carries
        {{21, none, yen(100), {}}, 8000},                         // payment
        {{23, none, yen(10), {}}, 7990},                          // discount
        {{21, none, none, {}}, 7990},
        {{99, none, none, {}, false, yen(123)}, 123},             // unknown kind hands its balance on
        {{1, yen(7), none, {}}, 130},
    };
    int minute = 0;
    for (const auto &[r, _] : rows)
        row(QStringLiteral("山田"), QStringLiteral("2007-01-10 10:%1:00").arg(minute++, 2, 10, QLatin1Char('0')), r);
    ASSERT_FALSE(Calc残高(data, QStringLiteral("山田"), at("2007-01-01 00:00:00")));
    const QList<db::Value> got = balances(QStringLiteral("山田"));
    ASSERT_EQ(got.size(), rows.size());
    for (int i = 0; i < rows.size(); ++i)
        EXPECT_EQ(got[i].toCurrency().roundedYen(), rows[i].second) << "row " << i;
    // A customer missing from the master gets a row with its balance.
    EXPECT_EQ(cached(QStringLiteral("山田")).toCurrency().roundedYen(), 130);
    EXPECT_EQ(data.scalar(QStringLiteral("SELECT count(*) FROM 顧客マスタ")).toInt(), 1);
}

TEST_F(Walk, TheWalkStartsAtItsMomentAndTakesNamesAsTheDataFileDoes)
{
    row(QStringLiteral("Yamada"), QStringLiteral("2007-01-10 09:00:00"), {1, yen(1000), {}, {}, false, yen(5000)});
    row(QStringLiteral("Yamada"), QStringLiteral("2007-01-10 10:00:00"), {1, yen(100), {}, {}});
    row(QStringLiteral("YAMADA"), QStringLiteral("2007-01-11 10:00:00"), {1, yen(10), {}, {}});
    row(QStringLiteral("Tanaka"), QStringLiteral("2007-01-11 10:00:00"), {1, yen(1), {}, {}});
    ASSERT_FALSE(data.exec(QStringLiteral("INSERT INTO 顧客マスタ (名称, 残高) VALUES ('Yamada', 0)")));

    ASSERT_FALSE(Calc残高(data, QStringLiteral("Yamada"), at("2007-01-10 10:00:00")));
    // The 09:00 row keeps its stored balance and starts the walk; a name in
    // other letter case is the same customer and does not stop it.
    EXPECT_EQ(balances(QStringLiteral("Yamada")), QList<db::Value>({yen(5000), yen(5100), yen(5110)}));
    EXPECT_EQ(cached(QStringLiteral("Yamada")), yen(5110));
    EXPECT_TRUE(balances(QStringLiteral("Tanaka")).first().isNull());
}

TEST_F(Walk, WithNoRowFromTheStartTheBalanceBeforeItIsStored)
{
    row(QStringLiteral("山田"), QStringLiteral("2007-01-10 09:00:00"), {1, yen(1000), {}, {}, false, yen(1000)});
    ASSERT_FALSE(data.exec(QStringLiteral("INSERT INTO 顧客マスタ (名称, 残高) VALUES ('山田', 99999)")));  // still counts a deleted slip
    ASSERT_FALSE(Calc残高(data, QStringLiteral("山田"), at("2007-02-01 00:00:00")));
    EXPECT_EQ(cached(QStringLiteral("山田")), yen(1000));
}

TEST_F(Walk, BalancesBeyondThirtyTwoBitsAreKeptWhole)
{
    row(QStringLiteral("山田"), QStringLiteral("2007-01-10 09:00:00"), {1, yen(9'999'999'999LL), {}, {}});
    row(QStringLiteral("山田"), QStringLiteral("2007-01-10 10:00:00"), {1, yen(9'999'999'999LL), {}, {}});
    ASSERT_FALSE(Calc残高(data, QStringLiteral("山田"), at("2007-01-01 00:00:00")));
    EXPECT_EQ(balances(QStringLiteral("山田")).last(), yen(19'999'999'998LL));
    EXPECT_EQ(cached(QStringLiteral("山田")), yen(19'999'999'998LL));
}

TEST_F(Walk, AFailedStepIsReportedAndNothingOfTheWalkStays)
{
    row(QStringLiteral("山田"), QStringLiteral("2007-01-10 09:00:00"), {1, yen(1000), {}, {}});
    ASSERT_FALSE(data.exec(QStringLiteral("CREATE TEMP TRIGGER fail BEFORE INSERT ON 顧客マスタ BEGIN SELECT RAISE(ABORT, 'disk'); END")));
    db::Transaction t(data);
    EXPECT_TRUE(Calc残高(data, QStringLiteral("山田"), at("2007-01-01 00:00:00")).isError());
    t.rollback();
    EXPECT_TRUE(balances(QStringLiteral("山田")).first().isNull());
}
