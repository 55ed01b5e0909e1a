/*
 * Pins down how a database value keeps its kind, converts to other types and travels through its
 * stored text form. The first tests build values directly and check equality, numeric and date
 * conversions, and the range limits of amounts. The later ones check the text written for dates,
 * then compare a quick reader of that text with the full parser. The tests share no state, so they
 * can run in any order.
 */
#include "platform/db/value.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace db;

TEST(Value, NullIsDistinctFromEmptyTextAndZero)
{
    EXPECT_TRUE(Value().isNull());
    // A default-constructed QString still makes a text value; only a Value built from nothing is
    // null.
    EXPECT_FALSE(Value(QString()).isNull());
    EXPECT_FALSE(Value(0).isNull());
    EXPECT_FALSE(Value() == Value(QString()));
    EXPECT_FALSE(Value() == Value(0));
    EXPECT_FALSE(Value(QString()) == Value(0));
    EXPECT_TRUE(Value() == Value());
    EXPECT_EQ(Value().toString(), QString());
    EXPECT_FALSE(Value().text().has_value());
    // The optional must hold a string here, even an empty one, whereas the null value above yields
    // no optional text.
    EXPECT_EQ(Value(QString()).text(), QString());
}

TEST(Value, ConversionsFollowTheEngine)
{
    EXPECT_EQ(Value(2.5).toInt(), 2);   // ties to even
    EXPECT_EQ(Value(3.5).toInt(), 4);
    EXPECT_EQ(Value(" 12 ").toInt(), 12);
    bool ok = true;
    Value("abc").toInt(&ok);
    EXPECT_FALSE(ok);
    // The low 32 bits of 2^40 are all zero, so a plain narrowing would give a believable 0.
    Value(qint64(1) << 40).toInt(&ok);
    EXPECT_FALSE(ok);  // does not wrap
    EXPECT_TRUE(Value(-1).toBool());
    EXPECT_FALSE(Value().toBool());
    // An amount counts ten-thousandths, so 15000 units are 1.5.
    EXPECT_EQ(Value(Currency::fromUnits(15000)).toDouble(), 1.5);
    EXPECT_EQ(Value(QDate(2024, 2, 29)).toString(), "2024/02/29");
    EXPECT_EQ(Value("2024-02-29 10:00:00").toDateTime(), QDateTime(QDate(2024, 2, 29), QTime(10, 0)));
}

TEST(Value, AnAmountOutsideTheMoneyRangeIsNoAmount)
{
    struct Case { const char *name; Value value; bool ok; qint64 units; };
    // 2^62 fits a qint64, but not once multiplied by 10000 into units; 1234.5678 becomes 12345678
    // units. A refused amount must also come back as 0 units.
    const Case cases[] = {
        {"1e300", Value(1e300), false, 0},
        {"NaN", Value(std::nan("")), false, 0},
        {"infinity", Value(-HUGE_VAL), false, 0},
        {"a whole number beyond the range", Value(qint64(1) << 62), false, 0},
        {"text beyond the range", Value("99999999999999999999"), false, 0},
        {"the largest whole yen", Value(Currency::max().toYen()), true, Currency::max().toYen() * 10000},
        {"a double in range", Value(1234.5678), true, 12345678},
    };
    for (const Case &c : cases) {
        // Starts as the opposite of the expected result, so a conversion that never sets the flag
        // fails the case.
        bool ok = !c.ok;
        const Currency r = c.value.toCurrency(&ok);
        EXPECT_EQ(ok, c.ok) << c.name;
        EXPECT_EQ(r.units(), c.units) << c.name;
    }
}

TEST(Value, StorageFormsAreTextual)
{
    EXPECT_EQ(storageDate(QDate(2007, 1, 31)), "2007-01-31 00:00:00");
    EXPECT_EQ(storageDateTime(QDateTime(QDate(2007, 1, 31), QTime(23, 59, 50))), "2007-01-31 23:59:50");
    EXPECT_FALSE(parseStorageDateTime(u"2007-02-30 00:00:00").has_value());
    EXPECT_FALSE(parseStorageDateTime(u"2007/01/31").has_value());
    // Every year as the date's own text form writes it, the far ones too.
    for (const QDateTime &dt : {QDateTime(QDate(1, 1, 1), QTime(0, 0, 1)), QDateTime(QDate(999, 12, 31), QTime(9, 5, 7)),
                                QDateTime(QDate(9999, 12, 31), QTime(23, 59, 59, 999)), QDateTime(QDate(10000, 1, 1), QTime(1, 2, 3)),
                                QDateTime(QDate(-5, 3, 4), QTime(0, 0))}) {
        // The format has no fraction field, so the time with 999 ms must be cut to 23:59:59, not
        // rounded into the next day.
        EXPECT_EQ(storageDateTime(dt), dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
        EXPECT_EQ(storageDate(dt.date()), dt.date().toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00"));
    }
    // An invalid date-time is written as empty text.
    EXPECT_EQ(storageDateTime(QDateTime()), QString());
}

TEST(Value, TheUsualStoredSpellingReadsAsTheFullParseReadsIt)
{
    // Where the quick reading gives a moment it is the full parse's; every
    // other text is left to that parse, which may still read it.
    struct Case
    {
        const char *text;
        bool usual;
    };
    const Case cases[] = {
        {"2007-01-31 23:59:50", true}, {"2007-01-31", true},           {"0001-01-01 00:00:00", true},
        {"2008-02-29 12:00:00", true}, {"2007-02-29 12:00:00", false}, {"0000-01-01 00:00:00", false},
        {"2007-13-01", false},         {"2007-01-31 24:00:00", false}, {"2007-01-31 23:60:00", false},
        {"2007-1-31 23:59:50", false}, {"2007-01-3a", false},          {"+007-01-31", false},
        {"2007/01/31", false},         {"2007-01-31T23:59:50", false}, {"2007-01-31 23:59:50.000", false},
        {"", false},                   {"２００７-01-31", false},
    };
    for (const Case &c : cases) {
        // The quick reader takes UTF-8 bytes, so each full-width digit in the last case reaches it
        // as three bytes.
        const QByteArray utf8(c.text);
        const auto quick = parseUsualStorageDateTime(utf8);
        EXPECT_EQ(quick.has_value(), c.usual) << c.text;
        if (!quick)
            continue;
        const auto full = parseStorageDateTime(QString::fromUtf8(utf8));
        // Stops the test here, because the lines below dereference the result.
        ASSERT_TRUE(full.has_value()) << c.text;
        EXPECT_EQ(quick->date, full->date()) << c.text;
        EXPECT_EQ(quick->time, full->time()) << c.text;
    }
}
