/*
 * Exercises the SQLite wrapper on real files in temporary folders: opening, typed values, record
 * sets read at once or streamed, transactions, walks, prepared statements, backup and compaction.
 * DbTest gives its cases a fresh database with one table whose nine columns cover the declared
 * types, since the declared type decides how a stored value is decoded. Copies of a Database share
 * one connection, which several cases use to close it under a live object. Many expectations
 * compare two routes to the same result, for example a walk with a query, or a C++ function with
 * the engine's own answer.
 */
#include "platform/db/database.h"
#include "platform/db/sqlfunctions.h"
#include "platform/db/transaction.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <thread>
#include <tuple>

using namespace db;

namespace {

struct DbTest : ::testing::Test
{
    // Declared before d, so it is destroyed after it: the connection closes before the folder is
    // deleted.
    QTemporaryDir dir;
    Database d;
    // The name is taken as Latin-1, so Japanese file names need a QString built another way.
    QString path(const char *name) const { return dir.path() + QLatin1Char('/') + QLatin1String(name); }
    void SetUp() override
    {
        Error e;
        d = Database::create(path("t.mdb"), &e);
        // A fatal failure in SetUp keeps GoogleTest from running the test body, so the cases need
        // not check the connection again.
        ASSERT_TRUE(d.isOpen()) << qPrintable(e.text());
        // An Error converts to true when something failed, so ASSERT_FALSE around a call means
        // that it has to succeed.
        ASSERT_FALSE(d.execScript(QStringLiteral(
            "CREATE TABLE \"顧客\" (\"名称\" TEXT(40) COLLATE NOCASE, \"ふりがな\" TEXT(40) COLLATE NOCASE,"
            " \"締日\" SMALLINT, \"件数\" INTEGER, \"残高\" CURRENCY, \"率\" DOUBLE, \"可\" BOOLEAN, \"日付\" DATETIME, \"備考\" LONGTEXT COLLATE NOCASE);")));
    }
};

} // namespace

TEST(DatabaseOpen, MissingFileIsAnErrorAndNoFileIsCreated)
{
    QTemporaryDir dir;
    // SQLite can create a missing file when it opens one. Here a wrong path has to be reported and
    // must leave nothing behind that looks like an empty database.
    const QString p = dir.path() + QStringLiteral("/none.mdb");
    Error e;
    Database d = Database::open(p, &e);
    EXPECT_FALSE(d.isOpen());
    EXPECT_EQ(e.kind(), Error::Kind::Open);
    EXPECT_FALSE(QFileInfo::exists(p));
}

TEST(DatabaseOpen, ForeignFileIsRefused)
{
    QTemporaryDir dir;
    const QString p = dir.path() + QStringLiteral("/foreign.mdb");
    QFile f(p);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // A full page of x has the size of a small database but lacks the SQLite header, so the
    // refusal must come from the content and not from the length.
    f.write(QByteArray(4096, 'x'));
    f.close();
    Error e;
    EXPECT_FALSE(Database::open(p, &e).isOpen());
    EXPECT_TRUE(e.isError());
    EXPECT_FALSE(Database::isDatabaseFile(p));
    EXPECT_EQ(QFileInfo(p).size(), 4096);  // left as it was
}

TEST_F(DbTest, NullEmptyAndZeroStayApartForEveryKind)
{
    struct Row { const char *column; Value value; };
    // The empty texts in the number columns matter: SQLite's column affinity leaves a text that is
    // no number as it is, so an empty text in "締日" must come back as empty text, neither 0 nor
    // Null.
    const Row rows[] = {
        {"名称", Value()}, {"名称", Value(QString())}, {"名称", Value("abc")},
        {"締日", Value()}, {"締日", Value(0)}, {"締日", Value(31)}, {"締日", Value(QString())},
        {"件数", Value()}, {"件数", Value(0)}, {"件数", Value(2147483647)}, {"件数", Value(QString())},
        {"残高", Value()}, {"残高", Value(Currency::fromYen(0))}, {"残高", Value(Currency::fromUnits(-12345678))},
        {"残高", Value(Currency::fromYen(Currency::max().toYen()))},  // whole yen at the limits, never wrapped
        {"残高", Value(Currency::fromYen(Currency::min().toYen()))},
        {"率", Value()}, {"率", Value(0.0)}, {"率", Value(0.1)},
        {"可", Value()}, {"可", Value(false)}, {"可", Value(true)},
        {"日付", Value()}, {"日付", Value(QDateTime(QDate(2024, 4, 1), QTime(23, 59, 59)))},
        {"備考", Value()}, {"備考", Value(QString())}, {"備考", Value("0012")},
    };
    for (const Row &r : rows) {
        // The table is emptied for each value, so the select below has exactly one row and no
        // earlier value can answer for this one.
        ASSERT_FALSE(d.exec(QStringLiteral("DELETE FROM \"顧客\"")));
        // A column name cannot be a bound parameter, so it is quoted into the SQL while the value
        // itself is bound.
        const QString col = Database::quoteName(QString::fromUtf8(r.column));
        ASSERT_FALSE(d.exec(QStringLiteral("INSERT INTO \"顧客\" (%1) VALUES (?)").arg(col), {r.value}));
        Recordset rs = d.query(QStringLiteral("SELECT %1 FROM \"顧客\"").arg(col));
        ASSERT_TRUE(rs.isValid()) << qPrintable(rs.error().text());
        rs.moveFirst();
        const Value back = rs.value(0);
        EXPECT_EQ(back.isNull(), r.value.isNull()) << r.column << " " << qPrintable(r.value.debugString());
        EXPECT_TRUE(back == r.value) << r.column << " " << qPrintable(r.value.debugString()) << " read back as "
                                     << qPrintable(back.debugString());
    }
}

TEST(DatabaseDamage, AStatementOnADamagedFileGoesToTheHandlerButACheckOrAForeignFileDoesNot)
{
    QTemporaryDir dir;
    const QString p = dir.path() + QStringLiteral("/t.mdb");
    {
        Database d = Database::create(p);
        ASSERT_FALSE(d.execScript(QStringLiteral("CREATE TABLE t (v TEXT);")));
        Transaction t(d);
        // Enough rows to spread t over several pages, so its root page leads to the others and
        // losing it makes the table unreadable.
        for (int i = 0; i < 3000; ++i)
            d.exec(QStringLiteral("INSERT INTO t VALUES (?)"), {QStringLiteral("行%1").arg(i)});
        t.commit();
    }
    {
        // The root page of t (2) overwritten: every read of t meets it.
        QFile f(p);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        // With 4096-byte pages, page 2 starts at byte 4096. Page 1, which holds the header and the
        // schema, stays intact, so the file still opens and the damage is met when t is read.
        f.seek(4096);
        f.write(QByteArray(4096, char(0x5A)));
    }
    const QString foreign = dir.path() + QStringLiteral("/foreign.mdb");
    {
        QFile f(foreign);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(8192, 'x'));
    }
    QStringList reported;
    setDamageHandler([&](const QString &path) { reported << path; });
    // A file that was no database to begin with fails to open without a word to the handler.
    EXPECT_FALSE(Database::open(foreign).isOpen());
    Database d = Database::open(p);
    ASSERT_TRUE(d.isOpen());
    // The check still finds the damage and says so in its result; just the call to the handler is
    // held back, so a deliberate check does not raise the alarm.
    d.setReportsDamage(false);
    EXPECT_NE(d.scalar(QStringLiteral("PRAGMA quick_check")).toString(), "ok");
    EXPECT_TRUE(reported.isEmpty());
    d.setReportsDamage(true);
    const Recordset rs = d.query(QStringLiteral("SELECT count(*) FROM t"));
    EXPECT_FALSE(rs.isValid());
    EXPECT_EQ(rs.error().kind(), Error::Kind::Damaged);
    EXPECT_TRUE(d.exec(QStringLiteral("INSERT INTO t VALUES ('x')")).isError());
    // One entry for the failed query and one for the failed insert: the handler is called per
    // failing statement, with the absolute path, and repeated reports are not merged.
    EXPECT_EQ(reported, QStringList({QFileInfo(p).absoluteFilePath(), QFileInfo(p).absoluteFilePath()}));
    // Every way of reading meets it alike.
    reported.clear();
    const QString all = QStringLiteral("SELECT v FROM t");
    EXPECT_EQ(d.forEach(all, {}, [](const QList<Value> &) { return true; }).kind(), Error::Kind::Damaged);
    EXPECT_EQ(d.forEachRaw(all, {}, [](const QList<Database::RawValue> &) { return true; }).kind(), Error::Kind::Damaged);
    EXPECT_EQ(d.forEachRow(all, {}, [](const Database::Row &) { return true; }).kind(), Error::Kind::Damaged);
    EXPECT_FALSE(d.stream(all).isValid());
    // One report from each of the three walks and one from the stream, which already meets the
    // damage when it is opened.
    EXPECT_EQ(reported.size(), 4);

    // Work on a thread of its own keeps its findings for the program's
    // thread, which reports them; other threads still report as before.
    reported.clear();
    QStringList kept;
    // The guard lives on the new thread and catches the reports made there. The join before the
    // checks lets this thread read kept without a lock.
    std::thread([&] {
        ThreadDamageHandler keep([&](const QString &path) { kept << path; });
        Database t = Database::open(p);
        EXPECT_FALSE(t.query(QStringLiteral("SELECT count(*) FROM t")).isValid());
    }).join();
    EXPECT_EQ(kept, QStringList({QFileInfo(p).absoluteFilePath()}));
    EXPECT_TRUE(reported.isEmpty());
    // The finding is passed on by hand, which gives the first entry; the query after it fails on
    // this thread and gives the second. That also shows that the thread's guard did not replace
    // the general handler.
    reportDamage(kept.value(0));
    EXPECT_FALSE(d.query(QStringLiteral("SELECT count(*) FROM t")).isValid());
    // The handler holds a reference to the local list, so it is taken off before the list goes out
    // of scope.
    setDamageHandler(nullptr);
    EXPECT_EQ(reported, QStringList({QFileInfo(p).absoluteFilePath(), QFileInfo(p).absoluteFilePath()}));
}

TEST_F(DbTest, CurrencyIsExactAndSummable)
{
    const Currency a = Currency::fromUnits(1);          // 0.0001
    // Large enough that summing or rounding in a narrow type would show: 99999999999999 units lie
    // far beyond 32 bits but still below 2^53.
    const Currency b = Currency::fromUnits(99999999999999);  // 9,999,999,999.9999
    ASSERT_FALSE(d.exec(QStringLiteral("INSERT INTO \"顧客\" (\"残高\") VALUES (?), (?), (?)"),
                        {Value(a), Value(b), Value(Currency::fromYen(-3))}));
    Recordset rs = d.query(QStringLiteral("SELECT \"残高\" FROM \"顧客\" ORDER BY rowid"));
    rs.moveFirst();
    EXPECT_EQ(rs.value(0).toCurrency().units(), 1);
    rs.moveNext();
    EXPECT_EQ(rs.value(0).toCurrency().units(), 99999999999999);
    rs.moveNext();
    // The declared type CURRENCY makes the value come back as money, although SQLite itself has no
    // such storage class.
    EXPECT_EQ(rs.value(0).kind(), Value::Kind::Currency);
    EXPECT_EQ(rs.value(0).toCurrency().toYen(), -3);
}

TEST_F(DbTest, AnAmountReadsBackAsStoredOrIsRefused)
{
    struct Case { const char *amount; bool stored; };
    // Amounts are kept as doubles, whose steps widen with size. Near 1234567890123 the step is
    // 1/4096, so .4567 becomes 1871/4096 = 0.45679 and would read back as .4568: refused. Near
    // 999999999999 the step is 1/8192, and .9999 becomes 8191/8192 = 0.99988, which still rounds
    // to .9999: stored.
    const Case cases[] = {
        {"999999999999.9999", true}, {"-999999999999.9999", true},  // beyond 2^53 ten-thousandths
        {"549755813887.9999", true}, {"922337203685477", true}, {"0.0001", true},
        {"1234567890123.4567", false}, {"922337203685477.5807", false},  // no double carries them
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.amount);
        const Currency amount = *Currency::fromString(QString::fromLatin1(c.amount));
        ASSERT_FALSE(d.exec(QStringLiteral("DELETE FROM \"顧客\"")));
        const Error e = d.exec(QStringLiteral("INSERT INTO \"顧客\" (\"残高\") VALUES (?)"), {Value(amount)});
        EXPECT_EQ(e.isError(), !c.stored);
        if (!c.stored) {
            // A refusal happens before anything is written; a rounded amount must not be left in
            // the table.
            EXPECT_EQ(d.scalar(QStringLiteral("SELECT count(*) FROM \"顧客\"")).toInt(), 0);
            continue;
        }
        EXPECT_EQ(d.scalar(QStringLiteral("SELECT \"残高\" FROM \"顧客\"")).toCurrency().toString(), c.amount);
        // An edit in a record set binds the same way.
        Recordset rs = d.table(QStringLiteral("顧客"));
        // update() has its own path to the database, so the same amount goes through it with the
        // sign turned, and the row must hold exactly that.
        rs.moveFirst();
        rs.edit();
        rs.setValue(QStringLiteral("残高"), Value(-amount));
        ASSERT_FALSE(rs.update());
        EXPECT_EQ(d.scalar(QStringLiteral("SELECT \"残高\" FROM \"顧客\"")).toCurrency(), -amount);
    }
}

TEST_F(DbTest, NamesWithQuotesAndPercentSignsAreBoundNotSpliced)
{
    // Quotes would end a literal and the last name would end the statement if names were pasted
    // into the SQL. As bound parameters they are plain data, so each is found by equality exactly
    // once and the table is still there afterwards.
    const QStringList names = {QStringLiteral("O'Brien"), QStringLiteral("100%商事"), QStringLiteral("a_b"),
                               QStringLiteral("\"引用\""), QStringLiteral("'; DROP TABLE 顧客; --")};
    for (const QString &n : names)
        ASSERT_FALSE(d.exec(QStringLiteral("INSERT INTO \"顧客\" (\"名称\") VALUES (?)"), {n}));
    for (const QString &n : names)
        EXPECT_EQ(d.scalar(QStringLiteral("SELECT count(*) FROM \"顧客\" WHERE \"名称\" = ?"), {n}).toInt(), 1)
            << qPrintable(n);
    EXPECT_TRUE(d.hasTable(QStringLiteral("顧客")));
}

TEST_F(DbTest, TextEqualityIgnoresLatinCaseOnly)
{
    d.exec(QStringLiteral("INSERT INTO \"顧客\" (\"名称\") VALUES ('ABC商店'), ('ａｂｃ')"));
    // The folding comes from the column's COLLATE NOCASE, which in SQLite covers the 26 ASCII
    // letters; the Japanese part has to match as it is.
    EXPECT_EQ(d.scalar(QStringLiteral("SELECT count(*) FROM \"顧客\" WHERE \"名称\" = ?"), {"abc商店"}).toInt(), 1);
    // Full-width letters are not folded, as in the Jet engine.
    EXPECT_EQ(d.scalar(QStringLiteral("SELECT count(*) FROM \"顧客\" WHERE \"名称\" = ?"), {"ＡＢＣ"}).toInt(), 0);
}

TEST_F(DbTest, WildcardsKeepTheirOriginalMeaning)
{
    d.exec(QStringLiteral("INSERT INTO \"顧客\" (\"名称\") VALUES ('山田商店'), ('山田%'), ('山_田'), ('川田'),"
                          " ('Yamada'), ('ＡＢＣ')"));
    struct Case { const char *pattern; int count; };
    // Latin letter case only is ignored, as in the text comparison.
    const Case cases[] = {{"山田*", 2}, {"?田*", 3}, {"山田%", 1}, {"山_田", 1}, {"*田", 2}, {"*", 6},
                          {"yama*", 1}, {"ａｂｃ", 0}, {"ＡＢ?", 1}};
    for (const Case &c : cases) {
        const QString p = QString::fromUtf8(c.pattern);
        // The pattern comes first and the text second.
        EXPECT_EQ(d.scalar(QStringLiteral("SELECT count(*) FROM \"顧客\" WHERE jet_like(?, \"名称\")"), {p}).toInt(), c.count)
            << c.pattern;
        // The same pattern translated for LIKE must count the same rows. likePattern's result
        // needs the ESCAPE clause with a backslash, because % and _ from the pattern have to be
        // marked as literals.
        EXPECT_EQ(d.scalar(QStringLiteral("SELECT count(*) FROM \"顧客\" WHERE \"名称\" LIKE ? ESCAPE '\\'"),
                           {Database::likePattern(p)}).toInt(), c.count)
            << c.pattern;
    }
}

TEST_F(DbTest, ReadingsOrderByTheJapaneseCollation)
{
    // By code point the order would be あべ, いとう, わたなべ, カトウ, ｳｴﾀﾞ, as katakana and half-width forms
    // lie behind hiragana. The collation orders by sound and mixes the three forms.
    for (const char *r : {"わたなべ", "あべ", "カトウ", "いとう", "ｳｴﾀﾞ"})
        d.exec(QStringLiteral("INSERT INTO \"顧客\" (\"ふりがな\") VALUES (?)"), {Value(r)});
    Recordset rs = d.query(QStringLiteral("SELECT \"ふりがな\" FROM \"顧客\" ORDER BY \"ふりがな\" COLLATE JAPANESE"));
    QStringList got;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        got << rs.value(0).toString();
    EXPECT_EQ(got, (QStringList{"あべ", "いとう", "ｳｴﾀﾞ", "カトウ", "わたなべ"}));
}

TEST_F(DbTest, TheSortKeyOrdersAsTheCollationDoes)
{
    // Kana forms, voiced marks, long vowels, Latin case, kanji, a text whose
    // key outgrows a small buffer, a number, Null and a tie broken by rowid.
    const QString longText = QString(200, QChar(u'ア')) + QStringLiteral("ン");
    const QList<Value> values{Value("はは"), Value("ばば"), Value("ﾊﾟﾊﾟ"), Value("ハハ"), Value("はー"),
                              Value("abc"), Value("ABC"), Value("東京"), Value("ｳｴﾀﾞ"), Value("うえだ"),
                              Value(longText), Value(longText + QStringLiteral("ア")), Value(qint64(42)),
                              Value(), Value("はは"), Value("")};
    for (const Value &v : values)
        d.exec(QStringLiteral("INSERT INTO \"顧客\" (\"ふりがな\") VALUES (?)"), {v});
    // Returns row ids, not texts, so that two rows with the same text can still be told apart. The
    // rowid as second key gives equal texts one fixed order; without it the two results could
    // differ by chance.
    auto order = [&](const char *orderBy) {
        Recordset rs = d.query(QStringLiteral("SELECT rowid FROM \"顧客\" ORDER BY %1, rowid").arg(QLatin1String(orderBy)));
        QList<qint64> ids;
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            ids << rs.value(0).toLongLong();
        return ids;
    };
    const QList<qint64> byCollation = order("\"ふりがな\" COLLATE JAPANESE");
    EXPECT_EQ(byCollation.size(), values.size());
    // Sorting by the key has to give the same order as comparing the texts with the collation,
    // including which texts count as equal.
    EXPECT_EQ(order("japanese_key(\"ふりがな\")"), byCollation);
    // Null stays Null and a number stays a number, so both keep their place before texts in the
    // engine's order. The direct call is needed for the number, because the text column has stored
    // the 42 above as text.
    EXPECT_EQ(d.scalar(QStringLiteral("SELECT japanese_key(NULL) IS NULL")).toInt(), 1);
    EXPECT_EQ(d.scalar(QStringLiteral("SELECT japanese_key(7)")).toInt(), 7);
}

TEST_F(DbTest, UnsyncedWritesSkipTheFlushWhileTheyLastAndKeepWhatIsWritten)
{
    auto level = [&] { return d.scalar(QStringLiteral("PRAGMA synchronous")).toInt(); };
    // NORMAL reads as 1, which differs from OFF (0) and from SQLite's default FULL (2). The level
    // found at the end is therefore the one that was set here and not some fixed value.
    d.exec(QStringLiteral("PRAGMA synchronous = NORMAL"));
    {
        UnsyncedWrites quick(d);
        EXPECT_EQ(level(), 0);
        {
            // If the inner guard restored a level when it ends, the writes after it would be
            // flushed again although the outer guard still lasts.
            UnsyncedWrites nested(d);  // already off: leaves it to the outer one
        }
        EXPECT_EQ(level(), 0);
        Transaction t(d);
        d.exec(QStringLiteral("INSERT INTO \"顧客\" (\"名称\") VALUES ('a')"));
        EXPECT_FALSE(t.commit());
    }
    EXPECT_EQ(level(), 1);
    EXPECT_EQ(d.scalar(QStringLiteral("SELECT count(*) FROM \"顧客\"")).toInt(), 1);
    {
        Transaction t(d);  // the engine keeps its level inside a transaction
        // SQLite does not change this setting inside a transaction, so the guard has no effect
        // here. It must also leave the level alone when it ends.
        UnsyncedWrites quick(d);
        EXPECT_EQ(level(), 1);
    }
    EXPECT_EQ(level(), 1);
}

TEST_F(DbTest, RollbackUndoesTheWholeTransactionIncludingInnerGuards)
{
    {
        Transaction outer(d);
        d.exec(QStringLiteral("INSERT INTO \"顧客\" (\"名称\") VALUES ('a')"));
        {
            Transaction inner(d);
            d.exec(QStringLiteral("INSERT INTO \"顧客\" (\"名称\") VALUES ('b')"));
            // Success here means no more than that the inner part is done. Row b is still pending
            // and goes with the outer rollback.
            EXPECT_FALSE(inner.commit());  // leaves the commit to the outer guard
        }
        EXPECT_EQ(d.transactionDepth(), 1);
        // outer goes out of scope without commit
    }
    EXPECT_EQ(d.scalar(QStringLiteral("SELECT count(*) FROM \"顧客\"")).toInt(), 0);
    {
        Transaction outer(d);
        d.exec(QStringLiteral("INSERT INTO \"顧客\" (\"名称\") VALUES ('a')"));
        {
            // The guard ends without a commit. Half of the work is then missing, so the outer
            // commit must fail and undo the insert made before it.
            Transaction inner(d);
        }  // an inner rollback dooms the outer one
        EXPECT_TRUE(outer.commit().isError());
    }
    EXPECT_EQ(d.scalar(QStringLiteral("SELECT count(*) FROM \"顧客\"")).toInt(), 0);
    {
        // A new transaction after a failed one has to work; the doomed state ends with the
        // outermost guard.
        Transaction t(d);
        d.exec(QStringLiteral("INSERT INTO \"顧客\" (\"名称\") VALUES ('c')"));
        EXPECT_FALSE(t.commit());
    }
    EXPECT_EQ(d.scalar(QStringLiteral("SELECT count(*) FROM \"顧客\"")).toInt(), 1);
}

TEST_F(DbTest, ATransactionThatTheEngineEndedWritesNothingMore)
{
    ASSERT_FALSE(d.execScript(QStringLiteral("CREATE TABLE u (k INTEGER UNIQUE); INSERT INTO u VALUES (1);")));
    auto count = [&] { return d.scalar(QStringLiteral("SELECT count(*) FROM \"顧客\"")).toInt(); };
    {
        Transaction outer(d);
        // Row a is written inside the transaction and must vanish with it, although nothing here
        // rolls it back by name.
        ASSERT_FALSE(d.exec(QStringLiteral("INSERT INTO \"顧客\" (\"名称\") VALUES ('a')")));
        Transaction inner(d);
        // The engine rolls the whole transaction back, as it may on a full disk or an I/O error.
        EXPECT_TRUE(d.exec(QStringLiteral("INSERT OR ROLLBACK INTO u VALUES (1)")).isError());
        // A caller that goes on must not write outside the transaction.
        EXPECT_TRUE(d.exec(QStringLiteral("INSERT INTO \"顧客\" (\"名称\") VALUES ('b')")).isError());
        // The inner guard leaves the outcome to the outer one and so reports no error itself; the
        // outer commit is the place where the caller learns that the work is lost.
        EXPECT_FALSE(inner.commit());
        EXPECT_TRUE(outer.commit().isError());
    }
    // After the engine's own rollback SQLite is back in autocommit mode, where insert b would have
    // been saved on its own. A count of 0 shows that it was refused and that a is gone too.
    EXPECT_EQ(count(), 0);
    EXPECT_EQ(d.transactionDepth(), 0);
    {
        // The depth is back at 0, so the connection accepts a normal transaction again.
        Transaction t(d);
        ASSERT_FALSE(d.exec(QStringLiteral("INSERT INTO \"顧客\" (\"名称\") VALUES ('c')")));
        EXPECT_FALSE(t.commit());
    }
    EXPECT_EQ(count(), 1);
}

TEST_F(DbTest, RecordsetEditsAddsDeletesAndFindsInStoredOrder)
{
    for (const char *n : {"c", "a", "b"})
        d.exec(QStringLiteral("INSERT INTO \"顧客\" (\"名称\", \"件数\") VALUES (?, 1)"), {Value(n)});
    Recordset rs = d.table(QStringLiteral("顧客"));
    ASSERT_TRUE(rs.isValid());
    EXPECT_EQ(rs.recordCount(), 3);
    rs.moveFirst();
    EXPECT_EQ(rs.value(QStringLiteral("名称")).toString(), "c");  // stored order
    EXPECT_EQ(rs.value(QStringLiteral("件数")).toInt(), 1);

    // Text is found as the engine compares it: Latin letter case ignored.
    ASSERT_TRUE(rs.findFirst(QStringLiteral("名称"), Value("A")));
    EXPECT_EQ(rs.value(QStringLiteral("名称")).toString(), "a");
    rs.edit();
    // The value waits in the set until update(), which writes it to the database; the select below
    // looks past the set at the table.
    rs.setValue(QStringLiteral("件数"), 7);
    ASSERT_FALSE(rs.update());
    EXPECT_EQ(d.scalar(QStringLiteral("SELECT \"件数\" FROM \"顧客\" WHERE \"名称\" = 'a'")).toInt(), 7);

    rs.addNew();
    rs.setValue(QStringLiteral("名称"), QStringLiteral("d"));
    ASSERT_FALSE(rs.update());
    EXPECT_EQ(rs.recordCount(), 4);
    // A column that was not set in the new row is stored as Null and not as 0.
    EXPECT_EQ(d.scalar(QStringLiteral("SELECT count(*) FROM \"顧客\" WHERE \"名称\" = 'd' AND \"件数\" IS NULL")).toInt(), 1);

    // A failed search leaves the set at its end, not on the row where it stood.
    EXPECT_FALSE(rs.findFirst(QStringLiteral("名称"), Value("zz")));
    EXPECT_TRUE(rs.eof());

    // Deleting while walking visits every row once.
    QStringList seen;
    // After remove() the loop still calls moveNext(). If the removal itself moved on to the next
    // row, b would be skipped; seen proves that it is not.
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        seen << rs.value(QStringLiteral("名称")).toString();
        if (rs.value(QStringLiteral("名称")).toString() == QLatin1String("a")) {
            ASSERT_FALSE(rs.remove());
        }
    }
    EXPECT_EQ(seen, (QStringList{"c", "a", "b", "d"}));
    EXPECT_EQ(d.scalar(QStringLiteral("SELECT count(*) FROM \"顧客\"")).toInt(), 3);

    // The condition goes in as SQL and its value as a parameter. A set without rows is at its
    // beginning and its end at once, which tells it from one that has merely been walked through.
    Recordset empty = d.table(QStringLiteral("顧客"), QStringLiteral("\"名称\" = ?"), {Value("none")});
    EXPECT_TRUE(empty.bof());
    EXPECT_TRUE(empty.eof());
}

TEST_F(DbTest, AStreamedSetWalksAsAReadOneAndHoldsItsRowsWhenAskedForAll)
{
    for (int i = 1; i <= 5; ++i)
        d.exec(QStringLiteral("INSERT INTO \"顧客\" (\"名称\", \"件数\", \"残高\") VALUES (?, ?, ?)"),
               {Value(QStringLiteral("客%1").arg(i)), i, Value(Currency::fromYen(i * 100))});
    const QString sql = QStringLiteral("SELECT \"名称\", \"件数\", \"残高\" FROM \"顧客\" ORDER BY \"件数\"");
    // Starts with moveFirst(), so a second call on the same streamed set has to run the query from
    // its start again.
    const auto walk = [](Recordset &rs) {
        QStringList seen;
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            seen << rs.value(QStringLiteral("名称")).toString() + QLatin1Char('/') + rs[QStringLiteral("残高")].toString();
        return seen;
    };
    Recordset read = d.query(sql);
    Recordset rs = d.stream(sql);
    ASSERT_TRUE(rs.isValid());
    EXPECT_TRUE(rs.isStreamed());
    // A new set already stands on its first row, without a moveFirst().
    EXPECT_FALSE(rs.bof());
    EXPECT_EQ(rs.fieldNames(), read.fieldNames());
    EXPECT_EQ(walk(rs), walk(read));
    EXPECT_TRUE(rs.eof());
    // Past the end a value reads as Null; it does not repeat the last row.
    EXPECT_TRUE(rs.value(0).isNull());
    // Walked again from the first row, and found from it.
    EXPECT_EQ(walk(rs), walk(read));
    ASSERT_TRUE(rs.findFirst(QStringLiteral("名称"), Value(QStringLiteral("客3"))));
    EXPECT_EQ(rs.value(1).toInt(), 3);
    // The search by a function ends at eof when no row fits, like the search by column.
    EXPECT_FALSE(rs.findFirst([](const Recordset &r) { return r.value(1).toInt() > 9; }));
    EXPECT_TRUE(rs.eof());

    // A copy stands where it was copied and moves on its own.
    rs.moveFirst();
    rs.moveNext();
    // Both stand on row 2 here. Two steps take rs to row 4 and one step takes the copy to row 3,
    // so neither moves the other's reading.
    Recordset copy = rs;
    rs.moveNext();
    rs.moveNext();
    copy.moveNext();
    EXPECT_EQ(rs.value(1).toInt(), 4);
    EXPECT_EQ(copy.value(1).toInt(), 3);

    // What needs every row reads them all and keeps the position.
    EXPECT_EQ(rs.recordCount(), 5);
    EXPECT_FALSE(rs.isStreamed());
    EXPECT_EQ(rs.value(1).toInt(), 4);
    rs.movePrevious();
    EXPECT_EQ(rs.value(1).toInt(), 3);
    copy.moveLast();
    EXPECT_EQ(copy.value(1).toInt(), 5);
    EXPECT_EQ(copy.rows().size(), 5);

    Recordset none = d.stream(QStringLiteral("SELECT * FROM \"顧客\" WHERE \"件数\" > 99"));
    // An empty result is valid, while the statement on an unknown column below is not. Both are at
    // their end, so eof() alone does not tell them apart.
    EXPECT_TRUE(none.isValid());
    EXPECT_TRUE(none.isEmpty());
    EXPECT_TRUE(none.bof());
    EXPECT_TRUE(none.eof());
    EXPECT_EQ(none.recordCount(), 0);
    Recordset bad = d.stream(QStringLiteral("SELECT nothing FROM \"顧客\""));
    EXPECT_FALSE(bad.isValid());
    EXPECT_TRUE(bad.error().isError());
    EXPECT_TRUE(bad.eof());
}

TEST_F(DbTest, AStreamedSetGivesItsRowIdsAndEndsWithAnErrorWhenTheFileIsClosed)
{
    for (const char *n : {"a", "b", "c"})
        d.exec(QStringLiteral("INSERT INTO \"顧客\" (\"名称\") VALUES (?)"), {Value(n)});
    // The alias __rowid is how a hand-written select supplies the value that rowId() gives back;
    // the plain * does not include it.
    Recordset rs = d.stream(QStringLiteral("SELECT rowid AS __rowid, * FROM \"顧客\" ORDER BY rowid"));
    rs.moveNext();
    EXPECT_EQ(rs.rowId(), 2);
    Recordset table = d.table(QStringLiteral("顧客"));
    ASSERT_TRUE(table.findFirst(QStringLiteral("名称"), Value("b")));
    EXPECT_EQ(table.rowId(), rs.rowId());

    // The copy shares d's connection, so closing it closes d as well while rs still has a row to
    // come.
    Database other = d;
    other.close();
    rs.moveNext();
    EXPECT_TRUE(rs.eof());
    // eof() alone would look like a complete walk. The error tells a caller that rows are missing.
    EXPECT_TRUE(rs.error().isError());
}

// A walk over a table larger than the engine's default cache: the pages it
// reads are not all kept, and the connection's own cache size (the large one
// for the lookups) comes back once the last streamed set has read its rows.
TEST_F(DbTest, AStreamedSetReadsThroughASmallPageCache)
{
    {
        Transaction t(d);
        // 2000 characters of three UTF-8 bytes make about 6 kB a row, or 18 MB for 3000 rows.
        const QString remark(2000, QChar(u'備'));
        for (int i = 0; i < 3000; ++i)
            d.exec(QStringLiteral("INSERT INTO \"顧客\" (\"件数\", \"備考\") VALUES (?, ?)"), {i, remark});
        ASSERT_FALSE(t.commit());
    }
    // Reopening starts with an empty page cache, so that the pages counted later come from the
    // walk and not from the inserts.
    d.close();
    d = Database::open(path("t.mdb"));
    Database other = Database::create(path("o.mdb"));
    ASSERT_FALSE(other.execScript(QStringLiteral("CREATE TABLE o (x INTEGER); INSERT INTO o VALUES (1);")));
    other.close();
    ASSERT_FALSE(d.attach(path("o.mdb"), QStringLiteral("other")));
    const auto cacheUsedMb = [this] {
        int used = 0, highest = 0;
        // The engine counts the bytes held by the page caches of the whole connection, with the
        // attached file included.
        sqlite3_db_status(d.handle(), SQLITE_DBSTATUS_CACHE_USED, &used, &highest, 0);
        return used / 1e6;
    };
    // The attached file's cache is its own: the walk holds every file's small.
    ASSERT_FALSE(d.exec(QStringLiteral("PRAGMA other.cache_size = 30000")));
    const auto cacheSizes = [this] {
        return (d.scalar(QStringLiteral("PRAGMA main.cache_size")).toString() + QLatin1Char(' ')
                + d.scalar(QStringLiteral("PRAGMA other.cache_size")).toString()).toStdString();
    };
    const std::string ownSizes = cacheSizes();
    // A negative cache size is in KiB, so -65536 is 64 MB; a positive one counts pages. Two
    // different settings show that each file gets its own back and not a common value.
    ASSERT_EQ(ownSizes, "-65536 30000");
    // Both held near the engine's 2 MB (what a walk has left in the cache may add a little).
    const auto smallCaches = [this] {
        const int main = d.scalar(QStringLiteral("PRAGMA main.cache_size")).toInt();
        const int attached = d.scalar(QStringLiteral("PRAGMA other.cache_size")).toInt();
        // Minus 2000 means 2000 KiB. The small margin allows for what a walk adds, while the
        // connection's own 64 MB would fall far outside.
        return main == attached && main <= -2000 && main > -2200;
    };
    const QString sql = QStringLiteral("SELECT \"件数\", \"備考\" FROM \"顧客\" ORDER BY rowid");

    // Two sets read at once: the first to finish leaves the cache small for the other.
    Recordset rs = d.stream(sql), inner = d.stream(sql);
    double mostUsed = 0;
    int rows = 0;
    for (; !rs.eof(); rs.moveNext(), ++rows) {
        ASSERT_EQ(rs.value(0).toInt(), rows);
        ASSERT_EQ(rs.value(1).toString().size(), 2000);
        // The highest value over the whole walk counts; a single look at the end would miss a
        // peak.
        mostUsed = std::max(mostUsed, cacheUsedMb());
        if (rows == 10) {
            EXPECT_TRUE(smallCaches()) << cacheSizes();
        }
    }
    EXPECT_EQ(rows, 3000);
    EXPECT_LT(mostUsed, 3.0);  // the table is about 18 MB
    // rs is finished but inner is not, so restoring the sizes now would let inner fill the large
    // cache.
    EXPECT_TRUE(smallCaches()) << cacheSizes();
    while (!inner.eof())
        inner.moveNext();
    EXPECT_EQ(cacheSizes(), ownSizes);

    // Read again from the first row, it holds the cache small again until its end.
    rs.moveFirst();
    EXPECT_TRUE(smallCaches()) << cacheSizes();
    // Dropping a set in mid-walk must give the sizes back just as reaching the end does.
    rs = Recordset();
    EXPECT_EQ(cacheSizes(), ownSizes);

    // Held for a run of sets: small from the hold on, through each set and
    // between them, and back as they were when the hold ends.
    {
        StreamCacheHold held(d);
        EXPECT_TRUE(smallCaches()) << cacheSizes();
        for (int pass = 0; pass < 2; ++pass) {
            Recordset each = d.stream(sql);
            for (int i = 0; i < 10 && !each.eof(); ++i)
                each.moveNext();
            // The set is let go inside the hold, with rows left to read. Without the hold this
            // would restore the large cache between the two passes.
            each = Recordset();
            EXPECT_TRUE(smallCaches()) << cacheSizes();
        }
    }
    EXPECT_EQ(cacheSizes(), ownSizes);

    // Pages kept before a walk stay, and the walk adds none.
    EXPECT_EQ(d.query(QStringLiteral("SELECT \"備考\" FROM \"顧客\" WHERE rowid <= 1500")).recordCount(), 1500);
    const double kept = cacheUsedMb();
    EXPECT_GT(kept, 8.0);
    mostUsed = 0;
    for (rs = d.stream(sql); !rs.eof(); rs.moveNext())
        mostUsed = std::max(mostUsed, cacheUsedMb());
    // Both limits matter: the walk may neither add its 18 MB to the cache nor push out the pages
    // that were there before.
    EXPECT_LT(mostUsed, kept + 0.5);
    EXPECT_GT(cacheUsedMb(), kept - 0.5);
    EXPECT_EQ(cacheSizes(), ownSizes);

    // A set that reads every row at once keeps its pages for the next scan.
    EXPECT_EQ(d.query(sql).recordCount(), 3000);
    // Shows the contrast to streaming: nearly the whole table of about 18 MB stays in memory.
    EXPECT_GT(cacheUsedMb(), 16.0);
}

TEST_F(DbTest, RecordsetEditsFollowTheirRowAndAVanishedRowIsAnError)
{
    // An INTEGER PRIMARY KEY is the rowid itself in SQLite, so a change of code changes the key by
    // which the set finds its row.
    ASSERT_FALSE(d.execScript(QStringLiteral(
        "CREATE TABLE k (code INTEGER PRIMARY KEY, \"名称\" TEXT(20) COLLATE NOCASE);"
        " INSERT INTO k VALUES (1, 'a'), (2, 'b');")));
    Recordset rs = d.table(QStringLiteral("k"));
    rs.moveFirst();
    // A new code moves the row's rowid; the next edit still reaches it.
    rs.edit();
    rs.setValue(QStringLiteral("code"), 50);
    ASSERT_FALSE(rs.update());
    EXPECT_EQ(rs.value(QStringLiteral("code")).toInt(), 50);
    // If the set still looked for rowid 1, this update would touch no row and the new name would
    // be lost.
    rs.edit();
    rs.setValue(QStringLiteral("名称"), QStringLiteral("a2"));
    ASSERT_FALSE(rs.update());
    EXPECT_EQ(d.scalar(QStringLiteral("SELECT \"名称\" FROM k WHERE code = 50")).toString(), "a2");

    // A row deleted under the record set is not edited or deleted as if it were there.
    rs.moveNext();
    // Deleted by a plain statement, so the record set is not told.
    ASSERT_FALSE(d.exec(QStringLiteral("DELETE FROM k WHERE code = 2")));
    rs.edit();
    rs.setValue(QStringLiteral("名称"), QStringLiteral("x"));
    // An UPDATE that matches no row is no error to SQLite, so the set has to notice that nothing
    // was changed.
    EXPECT_TRUE(rs.update().isError());
    // Drops the edit that failed, so that the following removal is judged by itself.
    rs.cancelUpdate();
    EXPECT_TRUE(rs.remove().isError());
    EXPECT_EQ(d.scalar(QStringLiteral("SELECT count(*) FROM k")).toInt(), 1);
}

TEST_F(DbTest, ColumnsKeepOrderAndCaseAndAddColumnMapsTypeCodes)
{
    const QList<Column> cols = d.columns(QStringLiteral("顧客"));
    ASSERT_EQ(cols.size(), 9);
    EXPECT_EQ(cols[0].name, "名称");
    // The codes follow the declared types: TEXT 10, SMALLINT 3, CURRENCY 5, BOOLEAN 1, DATETIME 8,
    // LONGTEXT 12. The size of a text comes from the number in brackets.
    EXPECT_EQ(cols[0].typeCode, 10);
    EXPECT_EQ(cols[0].size, 40);
    EXPECT_EQ(cols[2].typeCode, 3);
    EXPECT_EQ(cols[4].typeCode, 5);
    EXPECT_EQ(cols[6].typeCode, 1);
    EXPECT_EQ(cols[7].typeCode, 8);
    EXPECT_EQ(cols[8].typeCode, 12);

    struct Add { const char *name; int code; int size; };
    // Code 9 and 11 have no entry between 8, 10 and 12, so the list position and the code drift
    // apart: the text column y10 is the ninth entry and thus column 9 + 8 = 17 of the table.
    const Add adds[] = {{"y1", 1, 1}, {"y2", 2, 1}, {"y3", 3, 2}, {"y4", 4, 4}, {"y5", 5, 8},
                        {"y6", 6, 4}, {"y7", 7, 8}, {"y8", 8, 8}, {"y10", 10, 30}, {"y12", 12, 0}};
    for (const Add &a : adds)
        ASSERT_FALSE(d.addColumn(QStringLiteral("顧客"), QString::fromUtf8(a.name), a.code, a.size)) << a.name;
    const QList<Column> after = d.columns(QStringLiteral("顧客"));
    ASSERT_EQ(after.size(), 19);
    for (int i = 0; i < 10; ++i) {
        // New columns go behind the nine old ones in the order of their adding, and the declared
        // type that was written must lead back to the same code.
        EXPECT_EQ(after[9 + i].name, QString::fromUtf8(adds[i].name));
        EXPECT_EQ(after[9 + i].typeCode, adds[i].code) << adds[i].name;
    }
    EXPECT_EQ(after[17].size, 30);
    EXPECT_TRUE(d.addColumn(QStringLiteral("顧客"), QStringLiteral("bad"), 99, 0).isError());
    EXPECT_TRUE(d.addColumn(QStringLiteral("顧客"), QStringLiteral("Y1"), 1, 0).isError());  // already there, any case
    // A memo column keeps digit text as text.
    d.exec(QStringLiteral("INSERT INTO \"顧客\" (\"y12\", \"y10\") VALUES ('007', '008')"));
    // A numeric column would have stored 7 and 8 and dropped the zeros, which for codes and
    // phone-like texts would lose data.
    EXPECT_EQ(d.scalar(QStringLiteral("SELECT \"y12\" || \"y10\" FROM \"顧客\"")).toString(), "007008");
}

TEST_F(DbTest, AttachTakesItsPathAsAParameter)
{
    Error e;
    // The apostrophe would end a quoted path in the SQL text, so the path has to reach ATTACH as a
    // parameter.
    const QString other = path("it's other.mdb");
    {
        Database o = Database::create(other, &e);
        ASSERT_TRUE(o.isOpen());
        o.execScript(QStringLiteral("CREATE TABLE x (v INTEGER); INSERT INTO x VALUES (5);"));
    }
    ASSERT_FALSE(d.attach(other, QStringLiteral("other")));
    EXPECT_EQ(d.scalar(QStringLiteral("SELECT v FROM other.x")).toInt(), 5);
    // SQLite refuses to detach a file that is still being read, so success also shows that the
    // select above has let go of its statement.
    EXPECT_FALSE(d.detach(QStringLiteral("other")));
    // Attaching must not create the file either, just as opening does not.
    EXPECT_TRUE(d.attach(path("missing.mdb"), QStringLiteral("m")).isError());
    EXPECT_FALSE(QFileInfo::exists(path("missing.mdb")));
}

TEST_F(DbTest, BackupCopiesAConsistentOpenDatabase)
{
    Transaction t(d);
    d.exec(QStringLiteral("INSERT INTO \"顧客\" (\"名称\") VALUES ('committed')"));
    ASSERT_FALSE(t.commit());
    {
        // The guard ends without a commit, so its row is rolled back before the copy is made, and
        // the copy holds the committed row alone.
        Transaction open(d);
        d.exec(QStringLiteral("INSERT INTO \"顧客\" (\"名称\") VALUES ('pending')"));
        // The copy is made by a second connection; the pending row is not in it.
    }
    ASSERT_FALSE(d.backupTo(path("back.mdb")));
    Database b = Database::open(path("back.mdb"));
    ASSERT_TRUE(b.isOpen());
    EXPECT_EQ(b.scalar(QStringLiteral("SELECT count(*) FROM \"顧客\"")).toInt(), 1);
    // back.mdb.part is the working name of the copy; once the backup has succeeded nothing may be
    // left under it.
    EXPECT_FALSE(QFileInfo::exists(path("back.mdb.part")));
}

TEST(DatabaseCompact, CompactsAndRemovesALeftoverTemporaryFile)
{
    QTemporaryDir dir;
    const QString p = dir.path() + QStringLiteral("/d.mdb");
    const QString tmp = dir.path() + QStringLiteral("/dCompct.mdb");
    {
        Database d = Database::create(p);
        d.execScript(QStringLiteral("CREATE TABLE t (v LONGTEXT);"));
        for (int i = 0; i < 200; ++i)
            d.exec(QStringLiteral("INSERT INTO t VALUES (?)"), {QString(1000, QLatin1Char('x'))});
        // SQLite keeps freed pages in the file for later use, so after the delete the file is as
        // large as before and the compaction has something to gain.
        d.exec(QStringLiteral("DELETE FROM t WHERE rowid > 1"));
    }
    const qint64 before = QFileInfo(p).size();
    // Shared with a group: the compacted file keeps that, as a copy over it would.
    const QFile::Permissions shared = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser
                                      | QFile::ReadGroup | QFile::WriteGroup;
    ASSERT_TRUE(QFile::setPermissions(p, shared));
    QFile junk(tmp);  // left over by an interrupted run: garbage, never copied over
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("garbage");
    junk.close();
    // Compaction writes a new file and puts it in the place of the old one, so the rights have to
    // be carried over, and the garbage under the temporary name must not stop it.
    ASSERT_FALSE(Database::compact(p, tmp));
    EXPECT_FALSE(QFileInfo::exists(tmp));
    EXPECT_LT(QFileInfo(p).size(), before);
    EXPECT_EQ(QFile::permissions(p), shared);
    Database d = Database::open(p);
    EXPECT_EQ(d.scalar(QStringLiteral("SELECT count(*) FROM t")).toInt(), 1);
}

TEST(DatabaseCompact, LeftoverJournalsOfTheTemporaryFilesAreNeverPlayedIntoANewCopy)
{
    QTemporaryDir dir;
    const QString p = dir.path() + QStringLiteral("/d.mdb");
    {
        Database d = Database::create(p);
        ASSERT_FALSE(d.execScript(QStringLiteral("CREATE TABLE t (v TEXT); INSERT INTO t VALUES ('残る');")));
    }
    const QString temp = dir.path() + QStringLiteral("/d.tmp");
    const QString back = dir.path() + QStringLiteral("/back.mdb");
    // SQLite looks for a file named like the database plus "-journal" when it opens one, and may
    // roll its content back into it. Such leftovers must be gone before a new file takes the name.
    for (const QString &journal : {temp + "-journal", back + ".part", back + ".part-journal"}) {
        QFile f(journal);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(4096, char(0x33)));
    }
    ASSERT_FALSE(Database::compact(p, temp));
    Database d = Database::open(p);
    ASSERT_FALSE(d.backupTo(back));
    // Hidden files are listed too, so no working file of either operation can stay unnoticed.
    const QStringList left = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    EXPECT_EQ(left, QStringList({"back.mdb", "d.mdb"}));
    EXPECT_EQ(Database::open(back).scalar(QStringLiteral("SELECT v FROM t")).toString(), "残る");
}

TEST(DatabaseCompact, ALinkedFileIsCompactedWhereItLivesAndTheLinkStays)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("共有 フォルダ")));
    // The folder name has a space and Japanese letters, so the resolved path is also tried with
    // characters that need care in SQL and in file calls.
    const QString real = dir.path() + QStringLiteral("/共有 フォルダ/帳簿.mdb");
    const QString link = dir.path() + QStringLiteral("/d.mdb");
    {
        Database d = Database::create(real);
        d.execScript(QStringLiteral("CREATE TABLE t (v LONGTEXT);"));
        for (int i = 0; i < 100; ++i)
            d.exec(QStringLiteral("INSERT INTO t VALUES (?)"), {QString(1000, QLatin1Char('x'))});
        d.exec(QStringLiteral("DELETE FROM t WHERE rowid > 1"));
    }
    ASSERT_TRUE(QFile::link(real, link));
    const qint64 before = QFileInfo(real).size();
    // Putting the new file over the link's own name would turn the link into a plain file and
    // leave the real one as large as before, so the link has to be followed first.
    ASSERT_FALSE(Database::compact(link, dir.path() + QStringLiteral("/dCompct.mdb")));
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_LT(QFileInfo(real).size(), before);
    EXPECT_EQ(Database::open(link).scalar(QStringLiteral("SELECT count(*) FROM t")).toInt(), 1);
}

TEST(DatabaseCompact, AFailedCompactionLeavesTheOriginalIntact)
{
    QTemporaryDir dir;
    const QString p = dir.path() + QStringLiteral("/d.mdb");
    {
        Database d = Database::create(p);
        d.execScript(QStringLiteral("CREATE TABLE t (v INTEGER); INSERT INTO t VALUES (1);"));
    }
    QFile f(p);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The whole content is kept, since an equal size would not show that no byte has changed.
    const QByteArray original = f.readAll();
    f.close();
    // The temporary file's folder does not exist: VACUUM INTO fails half-way.
    EXPECT_TRUE(Database::compact(p, dir.path() + QStringLiteral("/no/such/dir/c.mdb")).isError());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), original);
    // A file that is not a database is not compacted and not touched.
    const QString foreign = dir.path() + QStringLiteral("/x.mdb");
    QFile x(foreign);
    x.open(QIODevice::WriteOnly);
    x.write(QByteArray(2048, 'z'));
    x.close();
    // Here the source is at fault, and its folder exists; the file must keep its 2048 bytes.
    EXPECT_TRUE(Database::compact(foreign, dir.path() + QStringLiteral("/xc.mdb")).isError());
    EXPECT_EQ(QFileInfo(foreign).size(), 2048);
}

TEST_F(DbTest, SortKeysOutsideTheEngineAreTheBytesOfJapaneseKey)
{
    const JapaneseKeys keys;
    const QString longText = QString(300, QChar(u'ア')) + QStringLiteral("漢字");
    for (const QString &text : {QStringLiteral("はは"), QStringLiteral("ﾊﾟﾊﾟ"), QStringLiteral("ABC"), QString(), longText}) {
        // A fresh string per text, because append() adds to what is already there.
        std::string key;
        ASSERT_TRUE(keys.append(text.toUtf8(), key));
        const QString hex = d.scalar(QStringLiteral("SELECT hex(japanese_key(?))"), {text}).toString();
        // hex() in SQLite writes capital letters, hence toUpper(). Equal bytes mean that keys made
        // in C++ and keys made in SQL can be sorted together.
        EXPECT_EQ(QByteArray::fromStdString(key).toHex().toUpper(), hex.toLatin1()) << qPrintable(text.left(8));
    }
}

TEST_F(DbTest, APreparedStatementRunsAgainWithNewParametersAndReportsWhatFails)
{
    Database::Prepared insert = d.prepare(QStringLiteral("INSERT INTO \"顧客\" (\"名称\", \"件数\") VALUES (?, ?)"));
    for (int i = 1; i <= 3; ++i)
        ASSERT_FALSE(insert.run({Value(QStringLiteral("客%1").arg(i)), i}));
    EXPECT_EQ(d.scalar(QStringLiteral("SELECT group_concat(\"名称\" || \"件数\", ',') FROM \"顧客\"")).toString(), "客11,客22,客33");
    // SQLite would take the missing parameter as Null and write a half-empty row; the wrapper
    // reports the wrong count instead. The next run shows that the statement is still usable.
    EXPECT_TRUE(insert.run({Value(QStringLiteral("足りない"))}).isError());  // one parameter short
    ASSERT_FALSE(insert.run({Value(QStringLiteral("客4")), 4}));
    // prepare() itself returns no error here, so a statement that could not be prepared has to
    // report it when it is run.
    EXPECT_TRUE(d.prepare(QStringLiteral("INSERT INTO nowhere VALUES (1)")).run({}).isError());
    Database other = d;
    // Closing through the copy ends the shared connection, and the statement made from it must
    // fail with an error and not use a closed handle.
    other.close();
    EXPECT_TRUE(insert.run({Value(QStringLiteral("客5")), 5}).isError());
}

TEST_F(DbTest, APreparedStatementPassesAWalksValuesOnAsStored)
{
    // The columns have no declared type, so SQLite stores the values unconverted. The list holds
    // what a decoding step could change: a text with a zero byte inside, a text that is no valid
    // UTF-8, and empty text, empty blob and Null side by side.
    ASSERT_FALSE(d.execScript(QStringLiteral(
        "CREATE TABLE src (v); CREATE TABLE dst (v, w);"
        "INSERT INTO src VALUES (1), (-9223372036854775808), (2.5), ('a' || char(0) || 'b'), (CAST(X'41FF' AS TEXT)),"
        " (''), (X''), (X'00FF'), (NULL);")));
    Database::Prepared insert = d.prepare(QStringLiteral("INSERT INTO dst (v, w) VALUES (?, ?)"));
    int rows = 0;
    ASSERT_FALSE(d.forEachRow(QStringLiteral("SELECT v FROM src ORDER BY rowid"), {}, [&](const Database::Row &row) {
        // The raw value views bytes of the current row, so it is bound and written before the
        // callback returns and the walk moves on.
        insert.bindRaw(0, row.raw(0));
        insert.bind(1, ++rows);
        // step() gives an Error; turned round, it lets the walk go on after a success and stops it
        // after a failure.
        return !insert.step();
    }));
    // typeof() beside hex() is needed because empty text, empty blob and Null give the same empty
    // hex.
    const QString same = QStringLiteral("SELECT group_concat(typeof(v) || ':' || hex(v), ',') FROM %1 ORDER BY rowid");
    EXPECT_EQ(d.scalar(same.arg(QStringLiteral("dst"))).toString(), d.scalar(same.arg(QStringLiteral("src"))).toString());
    EXPECT_EQ(d.scalar(QStringLiteral("SELECT group_concat(w, ',') FROM dst")).toString(), "1,2,3,4,5,6,7,8,9");

    // A failed bind is the step's error and writes nothing; what was bound
    // does not carry over to the next row, nor does the failure.
    insert.bind(0, Value(Currency::max()));  // a fraction no double carries
    insert.bind(1, 10);
    EXPECT_TRUE(insert.step().isError());
    // The first parameter is left unbound on purpose. The row must read Null there, neither the
    // refused amount nor anything bound earlier, and the empty text must not turn into Null.
    insert.bindRaw(1, {Database::RawValue::Type::Text, 0, 0, QByteArrayView()});
    ASSERT_FALSE(insert.step());
    EXPECT_EQ(d.scalar(QStringLiteral("SELECT count(*) || '/' || quote(v) || '/' || quote(w) FROM dst WHERE rowid > 9")).toString(),
              "1/NULL/''");
    Database other = d;
    other.close();
    EXPECT_TRUE(insert.step().isError());
}

TEST_F(DbTest, AWalkDecodesEveryRowAsItsOwnWhenTextsRepeat)
{
    // The same text over rows, and between them other storage classes in
    // the same column: each row's values are decoded as that row holds them.
    const QList<std::pair<Value, Value>> rows = {
        {Value(QStringLiteral("2007-01-10 10:00:00")), Value(QStringLiteral("個"))},
        {Value(QStringLiteral("2007-01-10 10:00:00")), Value(QStringLiteral("個"))},
        {Value(), Value(5)},
        {Value(QStringLiteral("2007-01-10 10:00:00")), Value(QStringLiteral("個"))},
        {Value(QStringLiteral("2007-01-11 09:30:00")), Value()},
        {Value(QStringLiteral("not a date")), Value(QStringLiteral("2007-01-11 09:30:00"))},
    };
    for (const auto &[when, note] : rows)
        d.exec(QStringLiteral("INSERT INTO \"顧客\" (\"日付\", \"備考\") VALUES (?, ?)"), {when, note});
    QStringList seen;
    ASSERT_FALSE(d.forEach(QStringLiteral("SELECT \"日付\", \"備考\" FROM \"顧客\" ORDER BY rowid"), {}, [&](const QList<Value> &r) {
        // The kind stands in front of the text, so a value with the right text but the wrong type
        // is noticed.
        seen << QStringLiteral("%1:%2/%3:%4")
                    .arg(int(r[0].kind()))
                    .arg(r[0].kind() == Value::Kind::DateTime ? r[0].toDateTime().toString(Qt::ISODate) : r[0].toString())
                    .arg(int(r[1].kind()))
                    .arg(r[1].toString());
        return true;
    }));
    QStringList expected;
    // The record set gives the same rows by another route and serves as the measure for the walk.
    db::Recordset rs = d.query(QStringLiteral("SELECT \"日付\", \"備考\" FROM \"顧客\" ORDER BY rowid"));
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        expected << QStringLiteral("%1:%2/%3:%4")
                        .arg(int(rs.value(0).kind()))
                        .arg(rs.value(0).kind() == Value::Kind::DateTime ? rs.value(0).toDateTime().toString(Qt::ISODate)
                                                                         : rs.value(0).toString())
                        .arg(int(rs.value(1).kind()))
                        .arg(rs.value(1).toString());
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(seen.size(), 6);
    EXPECT_TRUE(seen[2].startsWith(QString::number(int(Value::Kind::Null)) + QLatin1Char(':')));
    // A text that is no date stays readable as text in a date column; it becomes neither Null nor
    // some default date.
    EXPECT_TRUE(seen[5].startsWith(QString::number(int(Value::Kind::Text)) + QStringLiteral(":not a date")));
}

TEST_F(DbTest, ARowWalkGivesEachValueUndecodedOrAsTheDecodedWalkDoes)
{
    // Repeated texts between other storage classes, in columns of every
    // kind: asked in any order, a value is the one forEach gives.
    const char *rows[] = {
        "('個', 3, '7', 1.5, '2007-01-10 10:00:00', 1)", "('個', 3, '7', 1.5, '2007-01-10 10:00:00', 1)",
        "(5, NULL, 8.5, 'x', 39000.5, 'true')",          "('個', 3, '7', 1.5, '2007-01-10 10:00:00', 0)",
        "(CAST(x'61E3' AS TEXT), '3', 7, 2, 'not a date', NULL)",
    };
    for (const char *r : rows)
        ASSERT_FALSE(d.exec(QStringLiteral("INSERT INTO \"顧客\" (\"名称\", \"件数\", \"残高\", \"率\", \"日付\", \"可\") VALUES ")
                            + QString::fromUtf8(r)));
    const QString sql = QStringLiteral("SELECT \"名称\", \"件数\", \"残高\", \"率\", \"日付\", \"可\" FROM \"顧客\" ORDER BY rowid");
    QList<QStringList> decoded, raw;
    ASSERT_FALSE(d.forEach(sql, {}, [&](const QList<Value> &r) {
        QStringList row;
        for (const Value &v : r)
            row << v.debugString();
        decoded << row;
        return true;
    }));
    QList<QStringList> walked;
    int rowIndex = 0;
    ASSERT_FALSE(d.forEachRow(sql, {}, [&](const Database::Row &r) {
        EXPECT_EQ(r.size(), 6);
        QStringList row(6), bytes;
        // Every other row asks from the last column back, and some twice.
        for (int k = 0; k < 6; ++k) {
            // In the rows with an odd index the columns are asked from 5 down to 0. The first
            // column is asked twice in a row, so a second look must give the same value as the
            // first.
            const int i = rowIndex % 2 ? 5 - k : k;
            row[i] = r.value(i).debugString();
            if (i == 0)
                row[i] = r.value(i).debugString();
        }
        for (int i = 0; i < 6; ++i) {
            // Taken after the decoded values, so decoding must not have changed the bytes of the
            // row.
            const Database::RawValue v = r.raw(i);
            bytes << QStringLiteral("%1:%2:%3").arg(int(v.type)).arg(QString::fromLatin1(v.bytes.toByteArray().toHex())).arg(v.integer);
        }
        walked << row;
        raw << bytes;
        ++rowIndex;
        // False on the fifth and last row; ending a walk this way is no error.
        return rowIndex < 5;
    }));
    EXPECT_EQ(walked, decoded);
    ASSERT_EQ(raw.size(), 5);
    using T = Database::RawValue::Type;
    // The second byte is not valid UTF-8 on its own. Decoding would replace it, while the raw
    // value must still show 61e3.
    EXPECT_EQ(raw[4][0], QStringLiteral("%1:61e3:0").arg(int(T::Text))) << "the bytes as stored";
    EXPECT_EQ(raw[2][1], QStringLiteral("%1::0").arg(int(T::Null)));
    EXPECT_EQ(raw[1][1], QStringLiteral("%1::3").arg(int(T::Integer)));

    // Stopping early ends the walk; a bad statement is an error.
    int seen = 0;
    // The callback is called for the row that stops the walk but not after it, so seen ends at 2.
    ASSERT_FALSE(d.forEachRow(sql, {}, [&](const Database::Row &) { return ++seen < 2; }));
    EXPECT_EQ(seen, 2);
    EXPECT_TRUE(d.forEachRow(QStringLiteral("SELECT nothing FROM nowhere"), {}, [](const Database::Row &) { return true; }));
}

TEST_F(DbTest, TheRawWalkGivesTheBytesAsStoredAndTheStorageClass)
{
    ASSERT_FALSE(d.exec(QStringLiteral("INSERT INTO \"顧客\" (\"名称\", \"件数\", \"率\") VALUES (CAST(x'61E3' AS TEXT), 7, 1.5)")));
    // A blob put into a text column stays a blob, as SQLite's affinity does not convert blobs. The
    // storage class therefore comes from the value and not from the column.
    ASSERT_FALSE(d.exec(QStringLiteral("INSERT INTO \"顧客\" (\"名称\") VALUES (x'0001')")));
    QList<std::tuple<Database::RawValue::Type, QByteArray, qint64>> seen;
    ASSERT_FALSE(d.forEachRaw(QStringLiteral("SELECT \"名称\", \"件数\", \"率\", \"備考\" FROM \"顧客\" ORDER BY rowid"), {},
                              [&](const QList<Database::RawValue> &row) {
                                  for (const Database::RawValue &v : row)
                                      seen.append({v.type, v.bytes.toByteArray(), v.integer});
                                  return true;
                              }));
    using T = Database::RawValue::Type;
    // Text and blob fill bytes, an integer fills integer, and a real number leaves both empty. The
    // blob is built with its length, because it begins with a zero byte that would end a C string.
    const QList<std::tuple<T, QByteArray, qint64>> expected{
        {T::Text, QByteArray("a\xE3"), 0}, {T::Integer, {}, 7}, {T::Float, {}, 0}, {T::Null, {}, 0},
        {T::Blob, QByteArray("\x00\x01", 2), 0}, {T::Null, {}, 0}, {T::Null, {}, 0}, {T::Null, {}, 0}};
    EXPECT_EQ(seen, expected);
}

TEST_F(DbTest, ValuesCompareInTheEnginesOrder)
{
    // Every storage class, numbers whole and real around each other and at
    // the ends of 64 bits, texts and blobs that are prefixes of others.
    ASSERT_FALSE(d.execScript(QStringLiteral(
        "CREATE TABLE v (x);"
        "INSERT INTO v VALUES (NULL), (0), (-1), (1), (0.5), (-0.5), (1.0), (9223372036854775807), (-9223372036854775808),"
        " (9.3e18), (-9.3e18), (9223372036854775806), (''), ('a'), ('ab'), ('b'), ('A'), ('日'), ('1'), (x''), (x'00'),"
        " (x'0001'), (x'ff'), (NULL), ('ab');")));
    // A raw value just points at bytes that do not outlast its row, so a copy of them is kept.
    QList<QPair<Database::RawValue, QByteArray>> values;  // the bytes kept beside each value
    ASSERT_FALSE(d.forEachRaw(QStringLiteral("SELECT x FROM v ORDER BY rowid"), {}, [&](const QList<Database::RawValue> &r) {
        values.append({r[0], r[0].bytes.toByteArray()});
        return true;
    }));
    QList<int> engine;
    // In SQL a comparison with Null gives Null, so the CASE spells out the sorting rule: Nulls are
    // equal and come before the rest. For other values the difference of the two comparisons gives
    // 1, 0 or -1.
    ASSERT_FALSE(d.forEach(QStringLiteral("SELECT CASE WHEN a.x IS NULL AND b.x IS NULL THEN 0 WHEN a.x IS NULL THEN -1 "
                                          "WHEN b.x IS NULL THEN 1 ELSE (a.x > b.x) - (a.x < b.x) END "
                                          "FROM v a, v b ORDER BY a.rowid, b.rowid"),
                           {}, [&](const QList<Value> &r) {
                               engine << r[0].toInt();
                               return true;
                           }));
    ASSERT_EQ(engine.size(), values.size() * values.size());
    for (qsizetype i = 0; i < values.size(); ++i) {
        for (qsizetype j = 0; j < values.size(); ++j) {
            Database::RawValue a = values[i].first, b = values[j].first;
            // Points the values at the kept copies; the views they were read with are out of date
            // by now.
            a.bytes = values[i].second;
            b.bytes = values[j].second;
            // The engine's list runs over b within a, so the pair (i, j) stands at i * n + j. With
            // 25 values that makes 625 pairs, which cover both orders of two values.
            EXPECT_EQ(compareValues(a, b), engine[i * values.size() + j]) << "rows " << i + 1 << " and " << j + 1;
        }
    }
}

TEST_F(DbTest, AStatementsOwnFunctionsGiveTheirValuesAndGoWithIt)
{
    ASSERT_FALSE(d.execScript(QStringLiteral("CREATE TABLE f (a, b); INSERT INTO f VALUES (1, 'x'), (2, 'y'), (3, x'00');")));
    using FV = Database::FunctionValue;
    int calls = 0;
    // pick returns a value of another type per row: 1 * 10 as an integer, 2.5 as a real, and for
    // the third row its second argument unchanged, here the blob. An empty FunctionValue counts as
    // Null.
    const QList<Database::StatementFunction> fns = {
        {"pick", 2, [&](const QList<Database::RawValue> &a) {
             ++calls;
             switch (a[0].integer) {
             case 1: return FV::ofInteger(a[0].integer * 10);
             case 2: return FV::ofFloat(2.5);
             default: return FV::ofArgument(1);
             }
         }},
        {"no_value", 0, [](const QList<Database::RawValue> &) { return FV(); }}};
    // coalesce() falls back to a because no_value() gives Null, so a keeps its number. pick sees
    // the old values of the row, as SQL evaluates an UPDATE's right-hand sides before it writes.
    const Error e = d.execWith(QStringLiteral("UPDATE f SET b = pick(a, b), a = coalesce(no_value(), a) WHERE a >= ?"), {1}, fns);
    ASSERT_FALSE(e) << e.text().toStdString();
    // One call per updated row; the functions are not called in advance or twice.
    EXPECT_EQ(calls, 3);
    QStringList rows;
    d.forEach(QStringLiteral("SELECT a, quote(b) FROM f ORDER BY rowid"), {}, [&](const QList<Value> &r) {
        rows << r[0].toString() + QLatin1Char(' ') + r[1].toString();
        return true;
    });
    EXPECT_EQ(rows, QStringList({"1 10", "2 2.5", "3 X'00'"}));
    // Gone after the statement, and after one that failed.
    EXPECT_TRUE(d.exec(QStringLiteral("UPDATE f SET b = pick(a, b)")).isError());
    EXPECT_TRUE(d.execWith(QStringLiteral("UPDATE nowhere SET b = pick(a, b)"), {}, fns).isError());
    EXPECT_TRUE(d.exec(QStringLiteral("UPDATE f SET b = pick(a, b)")).isError());
}

TEST_F(DbTest, TheSnapshotMarkChangesWithEveryCommitOfAnyConnectionAndOnlyThen)
{
    // The snapshot ends with the call, so it holds no lock when another connection writes between
    // two marks.
    const auto markNow = [](Database &db) {
        ReadSnapshot s(db);
        return s.mark();
    };
    const std::optional<FileMark> first = markNow(d);
    ASSERT_TRUE(first.has_value());
    d.query(QStringLiteral("SELECT count(*) FROM \"顧客\""));
    EXPECT_EQ(markNow(d), first) << "reading changes nothing";
    Database other = Database::open(path("t.mdb"));
    ASSERT_FALSE(other.exec(QStringLiteral("INSERT INTO \"顧客\" (\"名称\") VALUES ('x')")));
    const std::optional<FileMark> second = markNow(d);
    ASSERT_TRUE(second.has_value());
    EXPECT_NE(second, first);
    ASSERT_FALSE(d.exec(QStringLiteral("UPDATE \"顧客\" SET \"名称\" = 'y'")));
    // Read through the other connection: the mark belongs to the file, so both connections see the
    // same change.
    EXPECT_NE(markNow(other), second) << "the connection's own commit counts as well";
    {
        // While a snapshot lives no other connection commits.
        ReadSnapshot held(d);
        ASSERT_TRUE(held.mark().has_value());
        // Without waiting time the blocked write fails at once and does not hold up the test.
        sqlite3_busy_timeout(other.handle(), 0);
        EXPECT_TRUE(other.exec(QStringLiteral("INSERT INTO \"顧客\" (\"名称\") VALUES ('z')")));
    }
    {
        Transaction t(d);
        // Uncommitted changes are visible to this connection but stand in no mark of the file, so
        // no mark is given that could be taken for the present content.
        EXPECT_FALSE(ReadSnapshot(d).mark().has_value()) << "inside a transaction its own writes are in no mark";
    }
    // In WAL mode commits go to a separate log first and may leave the database file as it was, so
    // a mark could miss them. None is given.
    ASSERT_FALSE(d.exec(QStringLiteral("PRAGMA journal_mode = WAL")));
    EXPECT_FALSE(markNow(d).has_value());
}

TEST_F(DbTest, AReadKeptPreparedGivesEachCallItsOwnRowsNestedOrAfterTheTableChanged)
{
    for (int i = 1; i <= 3; ++i)
        ASSERT_FALSE(d.exec(QStringLiteral("INSERT INTO \"顧客\" (\"件数\") VALUES (?)"), {i}));
    const QString sql = QStringLiteral("SELECT * FROM \"顧客\" WHERE \"件数\" >= ? ORDER BY \"件数\"");
    // The same read inside its own walk: each call walks its own rows.
    QStringList seen;
    ASSERT_FALSE(d.forEach(sql, {2}, [&](const QList<Value> &outer) {
        QStringList inner;
        // The outer walk is in the middle of the same SQL with another parameter. Sharing one
        // running statement would restart it, and the outer rows 2 and 3 would not both come.
        EXPECT_FALSE(d.forEachRow(sql, {1}, [&](const Database::Row &row) {
            inner << row.value(3).toString();
            return true;
        }));
        seen << outer[3].toString() + QLatin1Char(':') + inner.join(u',');
        return true;
    }));
    EXPECT_EQ(seen, QStringList({"2:1,2,3", "3:1,2,3"}));
    // A walk stopped early leaves the statement to the next call from its start.
    int rows = 0;
    // Stops at the second row. The kept statement has to be reset, or the full walk below would
    // begin at the third row.
    ASSERT_FALSE(d.forEachRaw(sql, {1}, [&](const QList<Database::RawValue> &) { return ++rows < 2; }));
    rows = 0;
    ASSERT_FALSE(d.forEachRaw(sql, {1}, [&](const QList<Database::RawValue> &) { return ++rows, true; }));
    EXPECT_EQ(rows, 3);
    // A streamed set keeps its statement too; one open while the same read
    // streams again reads its own rows.
    {
        // Two open sets from one SQL text with different parameters: moving first on to row 3 must
        // work although second was started in between.
        Recordset first = d.stream(sql, {2});
        Recordset second = d.stream(sql, {3});
        ASSERT_TRUE(first.isValid() && second.isValid());
        EXPECT_EQ(first.value(3).toString(), QStringLiteral("2"));
        EXPECT_EQ(second.value(3).toString(), QStringLiteral("3"));
        first.moveNext();
        EXPECT_EQ(first.value(3).toString(), QStringLiteral("3"));
    }
    // A column added since: the kept read sees it.
    ASSERT_FALSE(d.exec(QStringLiteral("ALTER TABLE \"顧客\" ADD COLUMN \"追加\" TEXT")));
    ASSERT_FALSE(d.exec(QStringLiteral("UPDATE \"顧客\" SET \"追加\" = 'new'")));
    QStringList added;
    ASSERT_FALSE(d.forEach(sql, {3}, [&](const QList<Value> &row) {
        added << QString::number(row.size()) + QLatin1Char('/') + row.last().toString();
        return true;
    }));
    EXPECT_EQ(added, QStringList{"10/new"});
    const Recordset streamed = d.stream(sql, {3});
    EXPECT_EQ(streamed.fieldNames().size(), 10);
    EXPECT_EQ(streamed.value(QStringLiteral("追加")).toString(), QStringLiteral("new"));
    // A read that fails says so and the next one runs.
    const QString failing = QStringLiteral("SELECT abs(-9223372036854775807 - \"件数\") FROM \"顧客\" ORDER BY \"件数\"");
    // Run twice, since the second call may get the kept statement that has just failed. It has to
    // report the error again.
    for (int i = 0; i < 2; ++i)
        EXPECT_TRUE(d.forEach(failing, {}, [](const QList<Value> &) { return true; }));
    EXPECT_EQ(d.scalar(QStringLiteral("SELECT count(*) FROM \"顧客\"")).toInt(), 3);
    EXPECT_FALSE(d.forEach(sql, {1}, [](const QList<Value> &) { return true; }));
}

TEST_F(DbTest, AHeldLockKeepsTheFileFromOthersUntilItEndsAndASmallCacheGivesItsSizeBack)
{
    Database other = Database::open(path("t.mdb"));
    // The other connection gives up at once, so a held lock shows as an error and not as a delay.
    sqlite3_busy_timeout(other.handle(), 0);
    const QString count = QStringLiteral("SELECT count(*) FROM \"顧客\"");
    {
        HeldLock held(d);
        // Two separate transactions: a normal commit would release the lock and let the other
        // connection in, which it tries right after each of them.
        for (int i = 0; i < 2; ++i) {
            Transaction t(d);
            ASSERT_FALSE(d.exec(QStringLiteral("INSERT INTO \"顧客\" (\"件数\") VALUES (?)"), {i}));
            ASSERT_FALSE(t.commit());
            Error e;
            other.scalar(count, {}, &e);
            EXPECT_TRUE(e) << "the lock stays between two transactions";
        }
        EXPECT_EQ(d.scalar(count).toInt(), 2);
    }
    Error e;
    // SQLite lets go of an exclusive lock just when the file is next used after the mode has
    // changed. d has not been used since the guard ended, so this read proves that the guard
    // itself released it.
    EXPECT_EQ(other.scalar(count, {}, &e).toInt(), 2);
    EXPECT_FALSE(e) << qPrintable(e.text());
    EXPECT_FALSE(other.exec(QStringLiteral("INSERT INTO \"顧客\" (\"件数\") VALUES (3)")));
    EXPECT_EQ(d.scalar(QStringLiteral("PRAGMA locking_mode")).toString(), QStringLiteral("normal"));

    const auto size = [&] { return d.scalar(QStringLiteral("PRAGMA cache_size")).toLongLong(); };
    const qint64 own = size();
    // Both sizes are negative and count KiB, so the smaller number is the larger cache. This makes
    // sure that the guard has something to reduce.
    ASSERT_LT(own, -SmallPageCache::SizeKiB);
    {
        SmallPageCache small(d);
        EXPECT_EQ(size(), -SmallPageCache::SizeKiB);
        // Reading works with the small cache too; it limits memory, not what can be read.
        EXPECT_EQ(d.scalar(count).toInt(), 3);
    }
    EXPECT_EQ(size(), own);
}

TEST_F(DbTest, AKeptPreparedStatementIsGivenBackClearedAndServesTheNextCopyAndExec)
{
    const QString sql = QStringLiteral("INSERT INTO \"顧客\" (\"名称\", \"件数\") VALUES (?, ?)");
    {
        // The statement goes back to the connection when the object ends, ready for the next use
        // of the same SQL.
        Database::Prepared first = d.prepareKept(sql);
        first.bind(0, Value(QStringLiteral("客1")));
        first.bind(1, 1);
        ASSERT_FALSE(first.step());
        // A failed bind left behind goes with the copy, not to the next one.
        first.bind(0, Value(Currency::max()));
    }
    {
        // Two alive at once: the second prepares its own, and both go back
        // without either being lost or kept twice.
        Database::Prepared again = d.prepareKept(sql);
        Database::Prepared beside = d.prepareKept(sql);
        again.bind(0, Value(QStringLiteral("客2")));
        ASSERT_FALSE(again.step());  // 件数 unbound: Null, nothing carried over
        ASSERT_FALSE(beside.run({Value(QStringLiteral("客3")), 3}));
    }
    // A plain exec with the same SQL must work whether or not it gets the kept statement, and must
    // bind its own two values.
    ASSERT_FALSE(d.exec(sql, {Value(QStringLiteral("客4")), 4}));
    ASSERT_FALSE(d.prepareKept(sql).run({Value(QStringLiteral("客5")), 5}));
    // Client 2 shows "-" because its number was not bound: neither the 1 of the first copy nor a
    // later number has reached it. The refused amount appears in no row.
    EXPECT_EQ(d.scalar(QStringLiteral("SELECT group_concat(\"名称\" || '/' || COALESCE(\"件数\", '-'), ',') FROM \"顧客\"")).toString(),
              "客1/1,客2/-,客3/3,客4/4,客5/5");

    // Taken before the connection is closed, so there is a statement out when it happens. Both
    // this one and a new request afterwards have to answer with an error.
    Database::Prepared late = d.prepareKept(sql);
    Database other = d;
    other.close();
    EXPECT_TRUE(late.run({Value(QStringLiteral("客6")), 6}).isError());
    EXPECT_TRUE(d.prepareKept(sql).run({Value(QStringLiteral("客7")), 7}).isError());
}

TEST_F(DbTest, AWalkDecodesByTheDeclaredTypeHoweverItIsSpelled)
{
    // Declared type, the code typeCodeOf gives it, the kind a stored 1 reads as.
    struct Case
    {
        QString decl;
        int code;
        Value::Kind kind;
    };
    // A declared type of 77 characters, whose first word still has to be recognised as DOUBLE.
    const QString longType = QStringLiteral("DOUBLE ") + QString(70, u'X');
    // Letter case, a size in brackets and a foreign word in front do not matter. The name that
    // starts with a full-width d is no known type, so it gets code 0 and the 1 stays a plain
    // integer. A 1 in a date column is a number and no date text, so it reads as a double.
    const Case cases[] = {
        {QStringLiteral("currency"), 5, Value::Kind::Currency},
        {QStringLiteral("Money(8)"), 5, Value::Kind::Currency},
        {QStringLiteral("yesno"), 1, Value::Kind::Bool},
        {QStringLiteral("smallint"), 3, Value::Kind::Int16},
        {QStringLiteral("LongText"), 12, Value::Kind::Text},
        {QStringLiteral("varchar(10)"), 10, Value::Kind::Text},
        {QStringLiteral("datetime"), 8, Value::Kind::Double},
        {QStringLiteral("long"), 4, Value::Kind::Int32},
        {QStringLiteral("通貨 currency"), 5, Value::Kind::Currency},
        {QStringLiteral("ｄouble"), 0, Value::Kind::Int64},
        {longType, 7, Value::Kind::Double},
        {QStringLiteral("numeric"), 0, Value::Kind::Int64},
    };
    QStringList columns;
    for (int i = 0; i < int(std::size(cases)); ++i)
        columns << QStringLiteral("c%1 %2").arg(i).arg(cases[i].decl);
    ASSERT_FALSE(d.exec(QStringLiteral("CREATE TABLE typed (%1)").arg(columns.join(u','))));
    ASSERT_FALSE(d.exec(QStringLiteral("INSERT INTO typed DEFAULT VALUES")));
    // One update sets the same 1 in all columns, so differences in the kinds read back come from
    // the declared types alone.
    ASSERT_FALSE(d.exec(QStringLiteral("UPDATE typed SET %1").arg([&] {
        QStringList sets;
        for (int i = 0; i < int(std::size(cases)); ++i)
            sets << QStringLiteral("c%1 = 1").arg(i);
        return sets.join(u',');
    }())));
    ASSERT_FALSE(d.forEach(QStringLiteral("SELECT * FROM typed"), {}, [&](const QList<Value> &row) {
        for (int i = 0; i < int(std::size(cases)); ++i) {
            // The code and the decoded kind are checked side by side, as both depend on the same
            // spelling being understood.
            EXPECT_EQ(typeCodeOf(cases[i].decl).first, cases[i].code) << qPrintable(cases[i].decl);
            EXPECT_EQ(row[i].kind(), cases[i].kind) << qPrintable(cases[i].decl);
        }
        return false;
    }));
}
