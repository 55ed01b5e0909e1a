/*
 * Checks the running numbers that Ctl番号MAX keeps in columns of 自社情報. Get proposes the stored
 * maximum plus one without storing it, and Set raises the maximum to a number that was used. The
 * fixture's setCounter and counter touch the column directly, so a test can tell what was stored
 * from what the function answers.
 */
#include "core/counters.h"
#include "tests/support/testfiles.h"

#include <gtest/gtest.h>

using namespace core;
using testing_support::TestFiles;

namespace {

struct Counters : ::testing::Test
{
    TestFiles f;
    db::Database data = f.openData();

    void setCounter(const char *column, const db::Value &v)
    {
        // A column name cannot be a bound parameter, so it is put into the text in quotes, while
        // the value is bound.
        ASSERT_FALSE(data.exec(QStringLiteral("UPDATE 自社情報 SET \"%1\" = ?").arg(QString::fromUtf8(column)), {v}));
    }
    db::Value counter(const char *column)
    {
        return data.scalar(QStringLiteral("SELECT \"%1\" FROM 自社情報").arg(QString::fromUtf8(column)));
    }
    qint64 get(const char *kind) { return Ctl番号MAX(data, QString::fromUtf8(kind), QStringLiteral("Get")); }
    void set(const char *kind, const db::Value &v) { Ctl番号MAX(data, QString::fromUtf8(kind), QStringLiteral("Set"), v); }
};

} // namespace

TEST_F(Counters, AnEmptyCounterProposesOneAndTakesOneAtItsFirstSet)
{
    setCounter("売上伝票番号MAX", db::Value());
    EXPECT_EQ(get("売伝番号"), 1);
    set("売伝番号", 500);
    // On a Null counter the Set of 500 stores 1, so the next proposal is 2 and not 501.
    EXPECT_EQ(counter("売上伝票番号MAX").toInt(), 1);
    EXPECT_EQ(get("売伝番号"), 2);
}

TEST_F(Counters, ACounterOnlyRises)
{
    // Zero is not treated like Null: here Set takes the number it is given, even as text.
    setCounter("売上伝票番号MAX", 0);
    EXPECT_EQ(get("売伝番号"), 1);
    set("売伝番号", QStringLiteral("5"));
    EXPECT_EQ(counter("売上伝票番号MAX").toInt(), 5);

    setCounter("売上伝票番号MAX", 41);
    EXPECT_EQ(get("売伝番号"), 42);
    EXPECT_EQ(get("売伝番号"), 42);  // a proposal reserves nothing
    EXPECT_EQ(counter("売上伝票番号MAX").toInt(), 41);
    // A lower number, an equal one, an empty text and a text without a number all leave 41 in
    // place.
    for (const db::Value &lower : {db::Value(30), db::Value(41), db::Value(QString()), db::Value(QStringLiteral("abc"))}) {
        set("売伝番号", lower);
        EXPECT_EQ(counter("売上伝票番号MAX").toInt(), 41) << qPrintable(lower.debugString());
    }
    set("売伝番号", 42);
    EXPECT_EQ(counter("売上伝票番号MAX").toInt(), 42);
    set("売伝番号", QStringLiteral("100"));
    EXPECT_EQ(get("売伝番号"), 101);
}

TEST_F(Counters, KindsKeepTheirOwnCounters)
{
    const std::pair<const char *, const char *> kinds[] = {
        {"売伝番号", "売上伝票番号MAX"}, {"見積書番号", "見積書番号MAX"}, {"顧客コード", "顧客番号MAX"},
        {"仕入先コード", "仕入先番号MAX"}, {"発注伺番号", "発注伺番号MAX"}, {"支払伺番号", "支払伺番号MAX"},
    };
    for (const auto &[kind, column] : kinds)
        setCounter(column, 10);
    set("見積書番号", 20);
    // QByteArray compares the characters; comparing the bare pointers would test addresses. The
    // raised kind gives 20 + 1, the others 10 + 1.
    for (const auto &[kind, column] : kinds)
        EXPECT_EQ(get(kind), QByteArray(kind) == "見積書番号" ? 21 : 11) << kind;
}

TEST_F(Counters, UnknownKindsAndModesAndAMissingRowChangeNothing)
{
    setCounter("売上伝票番号MAX", 7);
    // The mode is case-sensitive: get falls through to the answer 1, where Get would propose 8.
    EXPECT_EQ(Ctl番号MAX(data, QStringLiteral("売伝番号"), QStringLiteral("get")), 1);
    EXPECT_EQ(Ctl番号MAX(data, QStringLiteral("売伝番号"), QStringLiteral("set"), 99), 1);
    EXPECT_EQ(Ctl番号MAX(data, QStringLiteral("伝票"), QStringLiteral("Get")), 1);
    EXPECT_EQ(Ctl番号MAX(data, QStringLiteral("売伝番号"), QStringLiteral("Set"), 99), 1);  // Set's result is 1
    EXPECT_EQ(counter("売上伝票番号MAX").toInt(), 99);

    ASSERT_FALSE(data.exec(QStringLiteral("DELETE FROM 自社情報")));
    // Without a row Get still answers 1, and Set does not create one.
    EXPECT_EQ(get("売伝番号"), 1);
    set("売伝番号", 5);
    EXPECT_EQ(get("売伝番号"), 1);
    EXPECT_EQ(data.scalar(QStringLiteral("SELECT COUNT(*) FROM 自社情報")).toInt(), 0);
}
