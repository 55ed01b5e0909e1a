/*
 * Checks the parts of the print settings that need no screen: parsing a size, writing and fetching
 * a print-form row, and the table of layouts. The row tests share a fixture that opens a database
 * from test files and reads columns back with plain SQL, so a write is not judged by the code that
 * made it. Database calls return an error that is true on failure, hence the ASSERT_FALSE around
 * calls that must succeed.
 */
#include "printsettings/member.h"
#include "printsettings/printform.h"
#include "tests/support/testfiles.h"

#include <gtest/gtest.h>

using namespace printsettings;

TEST(SizeText, OnlyAWholeNumberFromOneTo99IsASize)
{
    // Both limits are tried from either side: 1 and 99 pass, 0 and 100 do not. Outer spaces and
    // full-width digits are accepted, but an inner space, a sign or a fraction makes the whole
    // text invalid.
    const std::pair<const char *, std::optional<int>> cases[] = {
        {"12", 12}, {" 9 ", 9}, {"1", 1}, {"99", 99}, {"１２", 12},
        {"0", std::nullopt}, {"100", std::nullopt}, {"-5", std::nullopt}, {"12.5", std::nullopt},
        {"abc", std::nullopt}, {"", std::nullopt}, {"1 2", std::nullopt}, {"+7", std::nullopt},
    };
    for (const auto &[text, size] : cases)
        EXPECT_EQ(sizeOf(QString::fromUtf8(text)), size) << text;
}

class PrintFormRowTest : public ::testing::Test
{
protected:
    db::Value stored(const char *key, const char *column)
    {
        // A column name cannot be bound as a parameter, so it is quoted into the text; the key is
        // bound.
        return data.scalar(QStringLiteral("SELECT \"%1\" FROM 印刷フォーム WHERE 型番 = ?").arg(QString::fromUtf8(column)),
                           {QString::fromUtf8(key)});
    }
    int rows(const char *key)
    {
        return data.scalar(QStringLiteral("SELECT count(*) FROM 印刷フォーム WHERE 型番 = ?"), {QString::fromUtf8(key)})
            .toInt();
    }
    // Must stay above data, whose initializer uses it: members are built in the order they are
    // declared.
    testing_support::TestFiles files;
    db::Database data = files.openData();
};

TEST_F(PrintFormRowTest, AWriteEditsTheRowOrAddsItAndTouchesNoOtherColumn)
{
    // Gives two columns outside the write known values, to show later that it left them alone.
    ASSERT_FALSE(data.exec(QStringLiteral("UPDATE 印刷フォーム SET タイトル3 = 'keep', 自社名位置 = '下' WHERE 型番 = 'D402'")));
    const QList<std::pair<QString, db::Value>> cols = {
        {QStringLiteral("タイトル1"), db::Value(QString())}, {QStringLiteral("LM"), db::Value(-1440)},
        {QStringLiteral("顧客名フォント"), db::Value()},       {QStringLiteral("顧客名太字"), db::Value(true)},
        {QStringLiteral("自社情報印刷"), db::Value(false)},
    };
    ASSERT_FALSE(writePrintForm(data, QStringLiteral("D402"), cols));
    EXPECT_EQ(rows("D402"), 1);
    EXPECT_EQ(stored("D402", "タイトル1"), db::Value(QString())) << "an empty title stays empty, not Null";
    EXPECT_EQ(stored("D402", "LM").toInt(), -1440);
    EXPECT_TRUE(stored("D402", "顧客名フォント").isNull());
    // typeof shows that the yes/no values are stored as the integers 1 and 0, not as text.
    EXPECT_EQ(data.scalar(QStringLiteral("SELECT typeof(顧客名太字) || 顧客名太字 || typeof(自社情報印刷) || 自社情報印刷 "
                                         "FROM 印刷フォーム WHERE 型番 = 'D402'")).toString(),
              QStringLiteral("integer1integer0"));
    EXPECT_EQ(stored("D402", "タイトル3").toString(), QStringLiteral("keep"));
    EXPECT_EQ(stored("D402", "自社名位置").toString(), QStringLiteral("下"));

    // A key whose row went missing gets one row, the other columns Null.
    ASSERT_FALSE(data.exec(QStringLiteral("DELETE FROM 印刷フォーム WHERE 型番 = 'D402'")));
    // The first write finds no row and adds one; the second must edit that row, so the count stays
    // 1.
    ASSERT_FALSE(writePrintForm(data, QStringLiteral("D402"), cols));
    ASSERT_FALSE(writePrintForm(data, QStringLiteral("D402"), cols));
    EXPECT_EQ(rows("D402"), 1);
    EXPECT_TRUE(stored("D402", "タイトル3").isNull());
}

TEST_F(PrintFormRowTest, FetchTellsNoRowFromAFailedRead)
{
    db::Error e;
    const auto row = fetchPrintForm(data, QStringLiteral("D402"), &e);
    ASSERT_TRUE(row);
    EXPECT_TRUE(row->value(QStringLiteral("タイトル1")).isNull());
    EXPECT_EQ(row->value(QStringLiteral("型番")).toString(), QStringLiteral("D402"));
    // A missing row gives no result and no error, so callers need e to tell it from a failed read.
    EXPECT_FALSE(fetchPrintForm(data, QStringLiteral("X999"), &e));
    EXPECT_FALSE(e);
    // Never opened, so the same call fails and sets e.
    db::Database closed;
    EXPECT_FALSE(fetchPrintForm(closed, QStringLiteral("D402"), &e));
    EXPECT_TRUE(e);
}

TEST(Members, EveryLayoutIsWholeAndItsNamesAreUnique)
{
    // An empty table would let the loop below pass without checking anything.
    ASSERT_FALSE(members().isEmpty());
    for (const Member &m : members()) {
        SCOPED_TRACE(m.screen.toStdString());
        EXPECT_TRUE(m.screen.startsWith(QStringLiteral("SetPrn")));
        EXPECT_FALSE(m.key.isEmpty());
        EXPECT_FALSE(m.askSubject.isEmpty());
        EXPECT_FALSE(m.noticeSubject.isEmpty());
        const QStringList cols = m.columns();
        EXPECT_EQ(QSet<QString>(cols.begin(), cols.end()).size(), cols.size()) << "a column edited twice";
        for (const Marker &k : m.markers) {
            const QRect &r = k.twips;
            // The far edges count too: a marker at x 5000 with width 400 ends at 5400, past the
            // sheet's 5355.
            EXPECT_TRUE(r.x() >= 0 && r.y() >= 0 && r.x() + r.width() <= 5355 && r.y() + r.height() <= m.sheetHeight)
                << qPrintable(k.caption) << " at " << r.x() << ", " << r.y() << " lies off the sheet";
        }
        for (const Control &c : m.controls) {
            if (c.kind != Control::Kind::Size)
                continue;
            EXPECT_FALSE(c.sizes.isEmpty()) << qPrintable(c.column);
            EXPECT_TRUE(std::is_sorted(c.sizes.begin(), c.sizes.end())) << qPrintable(c.column);
        }
    }
}
