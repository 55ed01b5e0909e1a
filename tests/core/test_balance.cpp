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
