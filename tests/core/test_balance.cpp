/*
 * Tests the customer ledger's running balance: looking up the balance before a moment, and the
 * walk that rewrites balances from a moment on and stores the last one in the customer master.
 * Rows go in through SQL, Get前回残高 or Calc残高 runs, and the stored balances are read back. The order
 * of date, slip number, kind and line number decides which row is last, so it underlies both
 * parts. Small tests fix single rules with literal figures; the two generated ones compare the
 * walk with recomputed, a plain row by row version of the rule.
 */
#include "core/balance.h"
#include "core/ledger.h"
#include "tests/support/testfiles.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>

using namespace core;
using testing_support::TestFiles;

namespace {

// A ledger with business verbs: each row is posted under a billing customer
// with the running balance after it.
struct Ledger : ::testing::Test
{
    // Declared before data because the database is opened from it; members are built in this order
    // and destroyed in reverse.
    TestFiles f;
    db::Database data = f.openData();

    // Stores the balance as given, with no walk, so a lookup test controls exactly what each row
    // holds. A failed insert ends this helper and marks the test failed, but the test body goes
    // on.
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
    // A customer with no rows starts from zero, as does one whose first row is not yet earlier
    // than the moment.
    EXPECT_EQ(before(QStringLiteral("誰か"), QStringLiteral("2008-01-01 00:00:00")), 0);
    EXPECT_EQ(before(QStringLiteral("田中"), QStringLiteral("2007-01-12 09:00:00")), 0);
}

TEST_F(Ledger, AnEmptyBalanceOnTheLastRowGivesZero)
{
    post(QStringLiteral("山田"), QStringLiteral("2007-01-10 10:00:00"), 1, 1, 0, 5000);
    post(QStringLiteral("山田"), QStringLiteral("2007-01-11 10:00:00"), 2, 1, 0, db::Value());
    // The lookup takes the last row as it is: its empty balance reads as 0, and the 5000 of the
    // day before is not searched for.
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
    // Larger than 4,294,967,295, so a balance squeezed through 32 bits anywhere on the way would
    // come out different.
    const qint64 big = 5'000'000'000LL;
    post(QStringLiteral("O'Hara 100%"), QStringLiteral("2007-01-10 10:00:00"), 1, 1, 0, db::Value(base::Currency::fromYen(big)));
    EXPECT_EQ(before(QStringLiteral("O'Hara 100%"), QStringLiteral("2007-02-01 00:00:00")), big);
    // As a LIKE pattern this name would match the stored one, with _ for the second digit and %
    // for the end. Zero shows that names are compared as plain text.
    EXPECT_EQ(before(QStringLiteral("O'Hara 1_0%"), QStringLiteral("2007-02-01 00:00:00")), 0);
    // Letter case does not separate customers.
    EXPECT_EQ(before(QStringLiteral("o'hara 100%"), QStringLiteral("2007-02-01 00:00:00")), big);
    // An invalid moment has nothing before it and gives zero.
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

// Adds rows with amounts to the ledger fixture, for tests that let Calc残高 work out the balances.
// Rows are written with row, the results are read with balances in walk order, and cached reads
// the copy kept in the customer master.
struct Walk : Ledger
{
    // Gives each row its own slip number, so rows of the same moment are walked in the order they
    // were added.
    int seq = 0;
    void row(const QString &billing, const QString &when, const WalkRow &r)
    {
        ASSERT_FALSE(data.exec(QStringLiteral("INSERT INTO 顧客元帳 (請求先名, 日付, 伝票番号, 伝票区分, 行番号, 金額, 入金額, 税区分, メモ, 残高) "
                                              "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                               {billing, when, ++seq, r.kind, 0, r.amount, r.paid, r.taxKind, r.memo, r.stored}));
    }
    // Sorts by the same four columns as the walk, so the entries line up with the steps of the
    // walk. Other letter cases of the name are included, and a balance never written comes back as
    // null.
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
    // Each row is paired with the balance expected after it, so a wrong step shows at its own
    // index and in the rows that follow. For example 12000 plus slip tax 800 gives 12800, and the
    // payment of 5000 then leaves 7800.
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
    // Every row gets its own minute, padded to two digits so that the stored text sorts in time
    // order.
    int minute = 0;
    for (const auto &[r, _] : rows)
        row(QStringLiteral("山田"), QStringLiteral("2007-01-10 10:%1:00").arg(minute++, 2, 10, QLatin1Char('0')), r);
    // The start lies before every row, so the walk begins from zero.
    ASSERT_FALSE(Calc残高(data, QStringLiteral("山田"), at("2007-01-01 00:00:00")));
    const QList<db::Value> got = balances(QStringLiteral("山田"));
    ASSERT_EQ(got.size(), rows.size());
    for (int i = 0; i < rows.size(); ++i)
        EXPECT_EQ(got[i].toCurrency().roundedYen(), rows[i].second) << "row " << i;
    // A customer missing from the master gets a row with its balance.
    EXPECT_EQ(cached(QStringLiteral("山田")).toCurrency().roundedYen(), 130);
    // Exactly one master row: the walk adds the missing customer once, not once per ledger row.
    EXPECT_EQ(data.scalar(QStringLiteral("SELECT count(*) FROM 顧客マスタ")).toInt(), 1);
}

TEST_F(Walk, TheWalkStartsAtItsMomentAndTakesNamesAsTheDataFileDoes)
{
    // The stored 5000 differs from the amount of 1000 on purpose: a walk that wrongly took in this
    // row would not arrive at 5100 and 5110.
    row(QStringLiteral("Yamada"), QStringLiteral("2007-01-10 09:00:00"), {1, yen(1000), {}, {}, false, yen(5000)});
    row(QStringLiteral("Yamada"), QStringLiteral("2007-01-10 10:00:00"), {1, yen(100), {}, {}});
    row(QStringLiteral("YAMADA"), QStringLiteral("2007-01-11 10:00:00"), {1, yen(10), {}, {}});
    row(QStringLiteral("Tanaka"), QStringLiteral("2007-01-11 10:00:00"), {1, yen(1), {}, {}});
    // The customer already exists here, so its balance has to be updated rather than a new row
    // added.
    ASSERT_FALSE(data.exec(QStringLiteral("INSERT INTO 顧客マスタ (名称, 残高) VALUES ('Yamada', 0)")));

    ASSERT_FALSE(Calc残高(data, QStringLiteral("Yamada"), at("2007-01-10 10:00:00")));
    // The 09:00 row keeps its stored balance and starts the walk; a name in
    // other letter case is the same customer and does not stop it.
    EXPECT_EQ(balances(QStringLiteral("Yamada")), QList<db::Value>({yen(5000), yen(5100), yen(5110)}));
    EXPECT_EQ(cached(QStringLiteral("Yamada")), yen(5110));
    // Another customer's row in the same period stays unwalked, its balance still empty.
    EXPECT_TRUE(balances(QStringLiteral("Tanaka")).first().isNull());
}

TEST_F(Walk, WithNoRowFromTheStartTheBalanceBeforeItIsStored)
{
    row(QStringLiteral("山田"), QStringLiteral("2007-01-10 09:00:00"), {1, yen(1000), {}, {}, false, yen(1000)});
    ASSERT_FALSE(data.exec(QStringLiteral("INSERT INTO 顧客マスタ (名称, 残高) VALUES ('山田', 99999)")));  // still counts a deleted slip
    // The walk finds no row to visit, yet it must still replace the outdated 99999 with the 1000
    // of the last row before the start.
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
    // The master has no such customer, so the walk must insert one, and this trigger makes that
    // insert fail. It is created before the transaction begins, so the rollback does not concern
    // it.
    ASSERT_FALSE(data.exec(QStringLiteral("CREATE TEMP TRIGGER fail BEFORE INSERT ON 顧客マスタ BEGIN SELECT RAISE(ABORT, 'disk'); END")));
    db::Transaction t(data);
    EXPECT_TRUE(Calc残高(data, QStringLiteral("山田"), at("2007-01-01 00:00:00")).isError());
    // The caller owns the transaction: the walk reports the error, and this rollback removes
    // whatever it had written, leaving the balance empty as before.
    t.rollback();
    EXPECT_TRUE(balances(QStringLiteral("山田")).first().isNull());
}

namespace {

// The walk's rule over decoded values, row by row: what every walk must
// leave, whatever the rows hold.
QHash<qint64, qint64> recomputed(db::Database &data, const QString &billing, const QDateTime &start, UnknownKind unknown)
{
    // A value that cannot be read as currency counts as zero instead of stopping the calculation;
    // others are rounded to whole yen.
    auto yenOf = [](const db::Value &v) {
        bool ok = false;
        const base::Currency c = v.toCurrency(&ok);
        return ok ? c.roundedYen() : qint64(0);
    };
    // Starts from the stored balance of the last row before start, so the earlier rows are taken
    // as they stand.
    qint64 balance = Get前回残高(data, billing, start);
    QHash<qint64, qint64> out;
    db::Recordset rs = data.query(QStringLiteral("SELECT rowid, 伝票区分, 金額, 入金額, 税区分, メモ, 残高 FROM 顧客元帳 "
                                                 "WHERE 請求先名 = ? AND 日付 >= ? ORDER BY 日付, 伝票番号, 伝票区分, 行番号"),
                                  {billing, db::storageDateTime(start)});
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        // An empty kind is treated like a number missing from the kind table: both give a null
        // pointer.
        const LedgerLineKind *kind = rs.value(1).isNull() ? nullptr : ledgerLineKind(rs.value(1).toInt());
        // Such a row replaces the running balance with its own stored one, or leaves it alone if
        // that is empty. It is not entered in the result, which tells the callers that the walk
        // must not write to it. With 7990 running and 123 stored, a following sale of 7 ends at
        // 130.
        if (!kind && unknown == UnknownKind::HandOnStored) {
            if (!rs.value(6).isNull())
                balance = yenOf(rs.value(6));
            continue;
        }
        const db::Value amount = rs.value(2);
        const QString tax = rs.value(4).toString();
        qint64 add = 0;
        // With UnknownKind::Carry a null kind arrives here and takes the Carry branch, so the
        // branches that look into kind never see a null pointer.
        switch (kind ? kind->effect : BalanceEffect::Carry) {
        case BalanceEffect::Add金額:
            // The memo flag cancels the amount for k売上明細 alone; other kinds with this effect add
            // theirs even when flagged.
            if (!amount.isNull() && !(kind->kind == k売上明細 && rs.value(5).toBool()))
                add = yenOf(amount);
            break;
        case BalanceEffect::Add外税金額:
            // An exact comparison: the generated "外税 " with a trailing space does not count as 外税,
            // and the amount is left out.
            if (!amount.isNull() && tax == u"外税")
                add = yenOf(amount);
            break;
        case BalanceEffect::Add外税混在金額:
            if (!amount.isNull() && (tax == u"外税" || tax == u"混在"))
                add = yenOf(amount);
            break;
        case BalanceEffect::Sub入金額:
            // The sign is turned, so a negative payment raises the balance: -300 adds 300.
            if (!rs.value(3).isNull())
                add = -yenOf(rs.value(3));
            break;
        case BalanceEffect::Carry: break;
        }
        balance += add;
        // Rows that add nothing are entered too, since the walk must write the carried balance
        // into them. The key is the rowid, which stays the same while balances change.
        out.insert(rs.value(0).toLongLong(), balance);
    }
    return out;
}

} // namespace

TEST_F(Walk, GeneratedLedgersEndAsTheRuleRecomputesThem)
{
    // Odd stored values on purpose: amounts as fractions, texts and nothing,
    // memo flags as words, kinds outside the table, balances of every type.
    QRandomGenerator rng(46);
    const QList<db::Value> amounts = {db::Value(), yen(1200), yen(-300), db::Value(12.5), db::Value(QStringLiteral("１，２３４")),
                                      db::Value(QStringLiteral("abc")), db::Value(7.4999), yen(987654321)};
    const QStringList taxes = {QStringLiteral("外税"), QStringLiteral("内税"), QStringLiteral("混在"), QString(), QStringLiteral("外税 ")};
    const QList<db::Value> memos = {db::Value(0), db::Value(1), db::Value(), db::Value(QStringLiteral("はい")), db::Value(QStringLiteral("0"))};
    // Kind 1 is listed three times so that sales turn up more often than the rest; 99, the empty
    // value and the text cover kinds that are not plain table entries.
    const QList<db::Value> kinds = {0, 1, 1, 1, 5, 6, 7, 15, 16, 21, 23, 99, db::Value(), db::Value(QStringLiteral("x"))};
    const QList<db::Value> stored = {db::Value(), yen(5), db::Value(100.0), db::Value(QStringLiteral("3")), yen(0)};
    // Ueda and UEDA are one customer to the data file. The walk below asks for "ueda", a spelling
    // that no row has, and must take in both.
    const QStringList names = {QStringLiteral("山田"), QStringLiteral("Ueda"), QStringLiteral("UEDA")};
    // Without the index that holds the ledger order the engine visits the
    // rows in another order.
    for (auto [unknown, indexed] : {std::pair{UnknownKind::HandOnStored, true}, {UnknownKind::Carry, true},
                                    {UnknownKind::HandOnStored, false}}) {
        SCOPED_TRACE(indexed ? "indexed" : "not indexed");
        if (!indexed) {
            // Nothing creates the index again, so the round without it has to be the last in the
            // list.
            ASSERT_FALSE(data.exec(QStringLiteral("DROP INDEX 顧客元帳_請求先名")));
        }
        ASSERT_FALSE(data.exec(QStringLiteral("DELETE FROM 顧客元帳")));
        // One transaction around the 3000 inserts spares a commit for each of them.
        db::Transaction t(data);
        for (int i = 0; i < 3000; ++i) {
            // Days stop at 28 so that every month has them. The three possible seconds put several
            // rows close together, some on either side of the start used below.
            const QString when = QStringLiteral("2007-%1-%2 10:00:%3")
                                     .arg(1 + rng.bounded(12), 2, 10, QLatin1Char('0'))
                                     .arg(1 + rng.bounded(28), 2, 10, QLatin1Char('0'))
                                     .arg(rng.bounded(3), 2, 10, QLatin1Char('0'));
            ASSERT_FALSE(data.exec(QStringLiteral("INSERT INTO 顧客元帳 (請求先名, 日付, 伝票番号, 伝票区分, 行番号, 金額, 入金額, 税区分, メモ, 残高) "
                                                  "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                                   {names[rng.bounded(names.size())], when, rng.bounded(5), kinds[rng.bounded(kinds.size())],
                                    rng.bounded(3), amounts[rng.bounded(amounts.size())], amounts[rng.bounded(amounts.size())],
                                    taxes[rng.bounded(taxes.size())], memos[rng.bounded(memos.size())],
                                    stored[rng.bounded(stored.size())]}));
        }
        ASSERT_FALSE(t.commit());
        for (const QString &name : {QStringLiteral("山田"), QStringLiteral("ueda")}) {
            const QDateTime start = at("2007-04-15 10:00:01");
            // Worked out before the walk runs, while the ledger still holds the balances that the
            // walk will find.
            const QHash<qint64, qint64> expected = recomputed(data, name, start, unknown);
            const qint64 rows = data.scalar(QStringLiteral("SELECT count(*) FROM 顧客元帳")).toLongLong();
            // Remembers the balances the walk must leave alone: those of other customers, of
            // earlier rows and of kinds that hand theirs on. quote() keeps the type visible, so
            // 100.0, '3' and NULL remain distinct and a silent conversion would show.
            QHash<qint64, QString> untouched;
            data.forEach(QStringLiteral("SELECT rowid, quote(残高) FROM 顧客元帳"), {}, [&](const QList<db::Value> &r) {
                if (!expected.contains(r[0].toLongLong()))
                    untouched.insert(r[0].toLongLong(), r[1].toString());
                return true;
            });
            ASSERT_FALSE(Calc残高(data, name, start, MissingCustomer::Add, unknown));
            int checked = 0;
            data.forEach(QStringLiteral("SELECT rowid, typeof(残高), quote(残高) FROM 顧客元帳"), {}, [&](const QList<db::Value> &r) {
                const qint64 id = r[0].toLongLong();
                if (expected.contains(id)) {
                    // The walk has to leave whole numbers, whatever type was stored before; a
                    // fraction type with the same value would fail here.
                    EXPECT_EQ(r[1].toString(), u"integer") << "row " << id;
                    EXPECT_EQ(r[2].toString(), QString::number(expected[id])) << "row " << id;
                    ++checked;
                } else {
                    EXPECT_EQ(r[2].toString(), untouched.value(id)) << "row " << id;
                }
                return true;
            });
            // Every expected row must have been met, and the next check makes sure there were
            // enough of them for the round to mean something.
            EXPECT_EQ(checked, expected.size());
            EXPECT_GT(checked, 100);
            EXPECT_EQ(rows, 3000);
        }
    }
}

TEST_F(Walk, AfterAChangeAtOneMomentTheLaterRowsEndAsAWholeWalkLeavesThem)
{
    // The later rows left right by a walk; then rows added, changed and
    // removed at one moment, and the walk told so. What may not simply
    // move (a kind that hands its balance on, a balance stored as a
    // fraction) must come out walked all the same.
    struct Case
    {
        const char *name;
        QList<db::Value> kinds;
        UnknownKind unknown;
        const char *spoil;  // a statement run on the later rows after the first walk
        bool balanced = false;  // the save's rows add up to nothing: the later rows keep their balances
    };
    // The cases differ in what may stand after the changed moment. In some, all later balances
    // could move by one common difference; in others a row breaks that, and the result must still
    // equal the recomputed one.
    const QList<Case> cases = {
        {"known kinds", {0, 1, 1, 5, 6, 7, 15, 16, 21, 23}, UnknownKind::HandOnStored, nullptr},
        {"a kind handing its balance on", {1, 1, 7, 99}, UnknownKind::HandOnStored, nullptr},
        {"unknown kinds carried", {1, 1, 7, 99, db::Value()}, UnknownKind::Carry, nullptr},
        {"a fraction stored", {1, 1, 5, 7}, UnknownKind::HandOnStored,
         "UPDATE 顧客元帳 SET 残高 = 残高 + 0.5 WHERE rowid = (SELECT max(rowid) FROM 顧客元帳 WHERE 日付 > '2007-06-15 10:00:00')"},
        {"an empty balance stored", {1, 1, 5, 7}, UnknownKind::HandOnStored,
         "UPDATE 顧客元帳 SET 残高 = NULL WHERE rowid = (SELECT max(rowid) FROM 顧客元帳 WHERE 日付 > '2007-06-15 10:00:00')"},
        // Whichever way the rows move, one of the two would pass the currency's end.
        {"balances at the currency's ends", {1, 1, 5, 7}, UnknownKind::HandOnStored,
         "UPDATE 顧客元帳 SET 残高 = CASE WHEN rowid % 2 THEN 922337203685477 ELSE -922337203685477 END "
         "WHERE rowid IN (SELECT rowid FROM 顧客元帳 WHERE 日付 > '2007-06-15 10:00:00' ORDER BY rowid DESC LIMIT 2)"},
        {"nothing moves", {0, 1, 1, 5, 6, 7, 15, 16, 21, 23}, UnknownKind::HandOnStored, nullptr, true},
        {"nothing moves, a fraction stored", {1, 1, 5, 7}, UnknownKind::HandOnStored,
         "UPDATE 顧客元帳 SET 残高 = 残高 + 0.5 WHERE rowid = (SELECT max(rowid) FROM 顧客元帳 WHERE 日付 > '2007-06-15 10:00:00')", true},
    };
    QRandomGenerator rng(41);
    const QString name = QStringLiteral("山田");
    const QDateTime moment = at("2007-06-15 10:00:00");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(data.exec(QStringLiteral("DELETE FROM 顧客元帳")));
        db::Transaction t(data);
        for (int i = 0; i < 400; ++i) {
            // Spreads the 400 rows over twelve moments, one a month, so the June moment of the
            // save holds 33 rows, with more before and after it.
            const QString when = QStringLiteral("2007-%1-15 10:00:00").arg(1 + i % 12, 2, 10, QLatin1Char('0'));
            // The line number i is different for every row, so no two of them tie in the ledger
            // order. The random stored balances are placeholders that the first walk replaces,
            // except where a kind hands its own on.
            ASSERT_FALSE(data.exec(QStringLiteral("INSERT INTO 顧客元帳 (請求先名, 日付, 伝票番号, 伝票区分, 行番号, 金額, 入金額, 税区分, メモ, 残高) "
                                                  "VALUES (?, ?, ?, ?, ?, ?, ?, ?, 0, ?)"),
                                   {name, when, rng.bounded(1, 20), c.kinds[rng.bounded(c.kinds.size())], i,
                                    yen(rng.bounded(1, 5000)), yen(rng.bounded(1, 900)), QStringLiteral("外税"), yen(rng.bounded(99))}));
        }
        ASSERT_FALSE(t.commit());
        // Starts before all rows, so every later balance is right before the save. The walk that
        // is told the moment relies on this.
        ASSERT_FALSE(Calc残高(data, name, at("2000-01-01 00:00:00"), MissingCustomer::Add, c.unknown));
        if (c.spoil) {
            // Runs after the first walk, which would otherwise have put the spoilt balance right
            // again. It changes rows after the moment only.
            ASSERT_FALSE(data.exec(QString::fromUtf8(c.spoil)));
        }
        // The save: a slip of two lines and a payment added at the moment,
        // one row there removed (or a sale and its payment, which add up to nothing).
        if (!c.balanced) {
            ASSERT_FALSE(data.exec(QStringLiteral("DELETE FROM 顧客元帳 WHERE rowid = (SELECT min(rowid) FROM 顧客元帳 WHERE 日付 = ?)"),
                                   {db::storageDateTime(moment)}));
        }
        // The unbalanced save moves later rows by 1234 + 66 - 500 = 800, less what the removed row
        // had added. The balanced one gives 700 - 700 = 0, so later balances are already right.
        const QList<std::pair<int, int>> added = c.balanced ? QList<std::pair<int, int>>{{1, 700}, {7, 700}}
                                                            : QList<std::pair<int, int>>{{1, 1234}, {1, 66}, {7, 500}};
        // Balances are left out here, so the new rows are empty until the walk fills them, even
        // when nothing after them moves. Slip 500 lies above the generated 1 to 19 and puts them
        // last at their moment.
        for (const auto &[kind, amount] : added)
            ASSERT_FALSE(data.exec(QStringLiteral("INSERT INTO 顧客元帳 (請求先名, 日付, 伝票番号, 伝票区分, 行番号, 金額, 入金額, 税区分, メモ) "
                                                  "VALUES (?, ?, 500, ?, 1, ?, ?, '外税', 0)"),
                                   {name, db::storageDateTime(moment), kind, kind == 1 ? yen(amount) : db::Value(),
                                    kind == 7 ? yen(amount) : db::Value()}));
        const QDateTime start = at("2007-06-01 00:00:00");
        // Taken after the save and any spoiling but before the second walk, because rows that hand
        // on their balance are read as stored.
        const QHash<qint64, qint64> expected = recomputed(data, name, start, c.unknown);
        // This overload also gets the moment at which the rows changed. The start lies two weeks
        // earlier, so the two need not be equal.
        ASSERT_FALSE(Calc残高(data, name, start, moment, MissingCustomer::Add, c.unknown));
        int checked = 0;
        data.forEach(QStringLiteral("SELECT rowid, quote(残高) FROM 顧客元帳 WHERE 日付 >= ?"), {db::storageDateTime(start)},
                     [&](const QList<db::Value> &r) {
                         // Rows that hand on their stored balance are not in expected and are
                         // passed over.
                         if (expected.contains(r[0].toLongLong())) {
                             EXPECT_EQ(r[1].toString(), QString::number(expected[r[0].toLongLong()])) << "row " << r[0].toLongLong();
                             ++checked;
                         }
                         return true;
                     });
        // About 230 rows lie from the start on, and kinds that hand their balance on take away
        // some of them; the bound shows that most were really compared.
        EXPECT_GT(checked, 150);
        db::Recordset last = data.query(QStringLiteral("SELECT 残高 FROM 顧客元帳 WHERE 残高 IS NOT NULL "
                                                       "ORDER BY 日付 DESC, 伝票番号 DESC, 伝票区分 DESC, 行番号 DESC LIMIT 1"));
        // The master must agree with the last row in ledger order. That holds even if this row
        // hands its balance on, since its stored value is then the running one.
        EXPECT_EQ(cached(name), last.value(0));
    }
}
