// SQLite sources, written by the test builder from tables of cases: the way
// the converters' tests will feed the conversion.

#include "jetfixtures.h"

#include "platform/jet/source.h"
#include "tests/support/sourcebuilder.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using base::Currency;
using jet::SourceDatabase;
using testing_support::SourceTable;

namespace {

// Each row stands for a kind of value: row 1 is filled throughout, with a long memo and a yes
// stored as -1; row 2 has an apostrophe and Nulls; row 3 has empty texts, which must not become
// Null, a zero amount and a date with a time.
const QList<SourceTable> customers{
    {QStringLiteral("顧客マスタ"),
     {"code long", "名称 text(40)", "ふりがな text(40)", "残高 currency", "登録日 date", "クイック yesno",
      "備考 memo"},
     {
         {1, QStringLiteral("山田商店"), QStringLiteral("やまだ"), Currency::fromUnits(12345678), QDate(1999, 3, 31), -1,
          QString(5000, QChar(u'長'))},
         {2, QStringLiteral("O'Brien"), QStringLiteral("おぶらいえん"), Currency::fromYen(-5), db::Value(), 0, db::Value()},
         {3, QStringLiteral(""), QStringLiteral("あ"), Currency(), QDateTime(QDate(2000, 2, 29), QTime(23, 59, 59)), 1,
          QStringLiteral("")},
     }},
};

} // namespace

TEST(SqliteSource, ReadsWhatTheBuilderWroteAndNeverWritesTheFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("RumoData.mdb");
    // The builder returns an error text, so an empty string means success. The name ends in .mdb
    // although the contents are SQLite, because the name does not decide the format.
    ASSERT_EQ(testing_support::writeSourceFile(path, customers), QString());
    const QByteArray before = jetfixtures::digest(path);
    {
        const jet::OpenResult r = jet::openSource(path);
        ASSERT_EQ(r.status, jet::OpenResult::Status::Opened) << r.detail.toStdString();
        const SourceDatabase &src = r.source;
        EXPECT_EQ(src.format(), jet::SourceFormat::SQLite);
        EXPECT_EQ(src.tables(), QStringList{QStringLiteral("顧客マスタ")});
        EXPECT_EQ(src.columnName(QStringLiteral("顧客マスタ"), "CODE"), QStringLiteral("code"));

        // The true does not turn the order round: あ comes before お and や, so the rows come out as
        // 3, 2, 1. They were written as 1, 2, 3, so an ignored key would show.
        SourceDatabase::Rows rows = src.select(QStringLiteral("顧客マスタ"), {{QStringLiteral("ふりがな"), true}});
        ASSERT_TRUE(rows.isOk());
        QStringList order;
        for (rows.rows.moveFirst(); !rows.rows.eof(); rows.rows.moveNext())
            order << rows.rows.value(QStringLiteral("名称")).toString();
        EXPECT_EQ(order, (QStringList{"", "O'Brien", QStringLiteral("山田商店")}));

        ASSERT_TRUE(rows.rows.findFirst("code", db::Value(1)));
        EXPECT_EQ(rows.rows.value(QStringLiteral("残高")), db::Value(Currency::fromUnits(12345678)));
        EXPECT_TRUE(rows.rows.value(QStringLiteral("クイック")).toBool());  // -1 is yes
        EXPECT_EQ(rows.rows.value(QStringLiteral("備考")).toString().size(), 5000);
        // A date written without a time reads back as midnight.
        EXPECT_EQ(db::storageDateTime(rows.rows.value(QStringLiteral("登録日")).toDateTime()),
                  QStringLiteral("1999-03-31 00:00:00"));
        ASSERT_TRUE(rows.rows.findFirst("code", db::Value(2)));
        EXPECT_TRUE(rows.rows.value(QStringLiteral("備考")).isNull());
        EXPECT_TRUE(rows.rows.value(QStringLiteral("登録日")).isNull());
        EXPECT_FALSE(rows.rows.value(QStringLiteral("クイック")).toBool());
        ASSERT_TRUE(rows.rows.findFirst("code", db::Value(3)));
        EXPECT_EQ(rows.rows.value(QStringLiteral("備考")), db::Value(QStringLiteral("")));
        // An empty text still has a value, unlike Null, for which text() gives none.
        EXPECT_EQ(rows.rows.value(QStringLiteral("名称")).text(), std::optional<QString>(QString()));

        EXPECT_EQ(src.select("顧客元帳").status, SourceDatabase::Status::TableMissing);
        // The connection refuses writes.
        db::Database conn = src.database();
        // Tried with a change to the rows and a change to the schema, on the connection the source
        // itself hands out.
        EXPECT_TRUE(conn.exec(QStringLiteral("DELETE FROM 顧客マスタ")).isError());
        EXPECT_TRUE(conn.exec(QStringLiteral("CREATE TABLE x (a)")).isError());
    }
    // Checked after the block, once the result and the connection are gone, so a write on closing
    // would count too.
    EXPECT_EQ(jetfixtures::digest(path), before);
    // No journal or other side file may stay beside the source.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::Files), QStringList{"RumoData.mdb"});
}

// Each call has one thing wrong: a type the builder does not know, a row with one value for two
// columns, and a column with no type. The error text must not be empty.
TEST(SqliteSource, TheBuilderRefusesWhatItCannotWrite)
{
    QTemporaryDir dir;
    EXPECT_NE(testing_support::writeSourceFile(dir.filePath("a.mdb"), {{"T", {"a blob"}, {}}}), QString());
    EXPECT_NE(testing_support::writeSourceFile(dir.filePath("b.mdb"), {{"T", {"a long", "b text"}, {{1}}}}),
              QString());
    EXPECT_NE(testing_support::writeSourceFile(dir.filePath("c.mdb"), {{"T", {"untyped"}, {}}}), QString());
}
