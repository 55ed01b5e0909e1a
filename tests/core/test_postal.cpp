/*
 * Checks the formatting of postal codes and the address lookup in a separate dictionary database.
 * Seek住所with郵便番号 gets the dictionary's path with each call, joins prefecture, city and town, and
 * gives an empty text whenever the code or the dictionary cannot be used.
 */
#include "core/postal.h"
#include "tests/support/testfiles.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace core;
using testing_support::TestFiles;

TEST(Postal, FormatsSevenCharactersWithAHyphen)
{
    // Seven characters are split three and four, whether or not they are digits. 12-3456 also has
    // seven but already contains a hyphen, so it stays as typed.
    const std::pair<const char *, const char *> cases[] = {
        {"1234567", "123-4567"}, {"123-4567", "123-4567"}, {"123456", "123456"},
        {"12345678", "12345678"}, {"", ""}, {"ABCDEFG", "ABC-DEFG"}, {"12-3456", "12-3456"},
        {"１２３４５６７", "１２３-４５６７"},
    };
    for (const auto &[in, out] : cases)
        EXPECT_EQ(Fmt郵便番号(QString::fromUtf8(in)), QString::fromUtf8(out)) << in;
}

TEST(Postal, AddressOfACode)
{
    TestFiles f;
    EXPECT_EQ(Seek住所with郵便番号(f.yubinPath(), QStringLiteral("1000001")), "東京都千代田区千代田");
    EXPECT_EQ(Seek住所with郵便番号(f.yubinPath(), QStringLiteral("5300001")), "大阪府大阪市北区梅田");
    EXPECT_EQ(Seek住所with郵便番号(f.yubinPath(), QStringLiteral("1830022")), "東京都府中市宮西町");
    // A code without a town gives the prefecture and the city.
    EXPECT_EQ(Seek住所with郵便番号(f.yubinPath(), QStringLiteral("1830000")), "東京都府中市");
    // A code of several rows gives its first.
    EXPECT_EQ(Seek住所with郵便番号(f.yubinPath(), QStringLiteral("1900100")), "東京都あきる野市");
    // The typed text is compared as it stands: no hyphen taken out, no pattern.
    for (const char *code : {"100-0001", " 1000001", "100000_", "10000%", "9999999", "", "' OR '1'='1"})
        EXPECT_EQ(Seek住所with郵便番号(f.yubinPath(), QString::fromUtf8(code)), "") << code;
}

TEST(Postal, AMissingOrForeignDictionaryGivesNothing)
{
    TestFiles f;
    EXPECT_EQ(Seek住所with郵便番号(f.dataFolder() + QStringLiteral("none.mdb"), QStringLiteral("1000001")), "");
    // SQLite by default creates a missing file when it opens one, so the lookup has to avoid that.
    EXPECT_FALSE(QFile::exists(f.dataFolder() + QStringLiteral("none.mdb")));
    EXPECT_EQ(Seek住所with郵便番号(QString(), QStringLiteral("1000001")), "");
    // A database without the table, and a file that is no database.
    EXPECT_EQ(Seek住所with郵便番号(f.workPath(), QStringLiteral("1000001")), "");
    QFile junk(f.dataFolder() + QStringLiteral("junk.mdb"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("not a database");
    // Closing flushes the text to disk before the lookup opens the file.
    junk.close();
    EXPECT_EQ(Seek住所with郵便番号(junk.fileName(), QStringLiteral("1000001")), "");
}

TEST(Postal, ADictionaryElsewhereIsUsed)
{
    TestFiles f;
    const QString other = f.folder() + QStringLiteral("/elsewhere/郵便.mdb");
    ASSERT_TRUE(QDir().mkpath(f.folder() + QStringLiteral("/elsewhere")));
    ASSERT_TRUE(QFile::copy(f.yubinPath(), other));
    {
        // The inner block closes this connection before the lookup opens the same file.
        db::Database d = db::Database::open(other);
        ASSERT_FALSE(d.exec(QStringLiteral("UPDATE 郵便番号 SET 町名漢字 = '別の町' WHERE 番号 = '1000001'")));
    }
    EXPECT_EQ(Seek住所with郵便番号(other, QStringLiteral("1000001")), "東京都千代田区別の町");
    // The same code gives the old address again, so neither the change nor the previous answer
    // carries over between dictionaries.
    EXPECT_EQ(Seek住所with郵便番号(f.yubinPath(), QStringLiteral("1000001")), "東京都千代田区千代田");
}
