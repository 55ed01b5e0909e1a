/*
 * Checks the reads that copy a customer or product row into one shared CurrentRecords object. The
 * caller puts the search key into a field of that object, calls the read, and finds the result in
 * the same object, with the key field itself possibly overwritten. Customer reads also take the
 * company settings, whose tax values stand in for empty columns. Since the object is reused from
 * read to read, the tests fix which fields are cleared and which keep the previous row's value.
 */
#include "core/records.h"
#include "tests/support/testfiles.h"

#include <gtest/gtest.h>

using namespace core;
using testing_support::TestFiles;

namespace {

struct RecordsTest : ::testing::Test
{
    TestFiles f;
    db::Database data = f.openData();
    Settings s;
    CurrentRecords r;

    // These three values are what a customer with empty tax columns is expected to receive, so the
    // tests below compare against them.
    void SetUp() override
    {
        s.g税区分 = QStringLiteral("外税");
        s.g税処理 = QStringLiteral("伝票");
        s.g税端数 = QStringLiteral("切り捨て");
    }
    // Inserts one customer. The name is always bound first; columns is a comma-separated list of
    // further quoted column names and needs exactly one entry in values for each. With columns
    // empty, values is ignored. A failed assertion in here ends only this helper, and the calling
    // test runs on with the failure recorded.
    void addCustomer(const QString &name, const QString &columns = {}, const db::Params &values = {})
    {
        QString cols = QStringLiteral("\"名称\"");
        QString marks = QStringLiteral("?");
        db::Params p{name};
        if (!columns.isEmpty()) {
            cols += u',' + columns;
            // One more placeholder per value: two values give "?, ?, ?", the first mark being the
            // name's.
            for (int i = 0; i < values.size(); ++i)
                marks += QStringLiteral(", ?");
            p += values;
        }
        ASSERT_FALSE(data.exec(QStringLiteral("INSERT INTO \"顧客マスタ\" (%1) VALUES (%2)").arg(cols, marks), p));
    }
};

} // namespace

TEST_F(RecordsTest, ACustomerFillsTheRecordAndEmptyTaxColumnsTakeTheCompanys)
{
    addCustomer(QStringLiteral("山田商店"),
                QStringLiteral("\"ふりがな\", \"顧客区分\", \"郵便番号\", \"税区分\", \"税処理\", \"締日\", \"支払日\", \"掛率\", \"請求先名\""),
                {QStringLiteral("ﾔﾏﾀﾞ"), QStringLiteral("卸"), QStringLiteral("1000001"), QStringLiteral("内税"), QString(), 20, 10,
                 85.5, QStringLiteral("山田本店")});
    r.gKokyaku名称 = QStringLiteral("山田商店");
    Read顧客マスタ(data, s, r, QStringLiteral("名称"));
    EXPECT_EQ(r.gKokyaku名称, "山田商店");
    EXPECT_EQ(r.gKokyakuふりがな, "ﾔﾏﾀﾞ");
    EXPECT_EQ(r.gKokyaku顧客区分, "卸");
    EXPECT_EQ(r.gKokyaku税区分, "内税");
    EXPECT_EQ(r.gKokyaku税処理, "伝票");   // an empty text counts as empty
    EXPECT_EQ(r.gKokyaku税端数, "切り捨て"); // Null
    EXPECT_EQ(r.gKokyaku締日, 20);
    EXPECT_EQ(r.gKokyaku支払日, 10);
    EXPECT_DOUBLE_EQ(r.gKokyaku掛率, 85.5);
    EXPECT_EQ(r.gKokyaku請求先名, "山田本店");
    // The insert gave no クイック, so this text is the read's own default.
    EXPECT_EQ(r.gKokyakuクイック, "しない");
    EXPECT_EQ(r.gKokyaku住所1, "");
    EXPECT_GT(r.gKokyakucode, 0);
}

TEST_F(RecordsTest, AnUnknownNameKeepsSomeFieldsOfThePreviousCustomer)
{
    // Fills the fields checked below with values unlike the defaults, so that a kept field can be
    // told from a reset one. For example 非課税 differs from the company's 外税, which must appear
    // after the failed read.
    addCustomer(QStringLiteral("前の客"),
                QStringLiteral("\"顧客区分\", \"支払日\", \"請求先名\", \"Email\", \"FAX\", \"掛率\", \"印刷名\", \"クイック\", \"住所1\", \"締日\", \"支払月\", \"税区分\""),
                {QStringLiteral("小売"), 25, QStringLiteral("本店"), QStringLiteral("a@b.jp"), QStringLiteral("03-1"), 90.0,
                 QStringLiteral("(株)前"), QStringLiteral("する"), QStringLiteral("東京"), 15, QStringLiteral("翌月"),
                 QStringLiteral("非課税")});
    r.gKokyaku名称 = QStringLiteral("前の客");
    Read顧客マスタ(data, s, r, QStringLiteral("名称"));
    r.gKokyaku名称 = QStringLiteral("いない客");
    Read顧客マスタ(data, s, r, QStringLiteral("名称"));
    // A name that is not found is wiped from the key field too. A blank name together with code 0
    // is how the miss shows.
    EXPECT_EQ(r.gKokyaku名称, "");
    EXPECT_EQ(r.gKokyaku住所1, "");
    EXPECT_EQ(r.gKokyaku締日, 0);
    EXPECT_EQ(r.gKokyaku支払月, "");
    EXPECT_EQ(r.gKokyaku税区分, "外税");
    EXPECT_EQ(r.gKokyaku税処理, "伝票");
    EXPECT_EQ(r.gKokyaku税端数, "切り捨て");
    EXPECT_EQ(r.gKokyakucode, 0);
    // Kept from the previous customer.
    EXPECT_EQ(r.gKokyaku顧客区分, "小売");
    EXPECT_EQ(r.gKokyaku支払日, 25);
    EXPECT_EQ(r.gKokyaku請求先名, "本店");
    EXPECT_EQ(r.gKokyakuEmail, "a@b.jp");
    EXPECT_EQ(r.gKokyakuFAX, "03-1");
    EXPECT_DOUBLE_EQ(r.gKokyaku掛率, 90.0);
    EXPECT_EQ(r.gKokyaku印刷名, "(株)前");
    EXPECT_EQ(r.gKokyakuクイック, "する");
}

TEST_F(RecordsTest, NamesAreComparedLiterallyIgnoringOnlyLatinCase)
{
    // Quotes, %, _ and SQL text are part of these names. Each must come back with its own address,
    // which needs the name to be handled as plain data from insert to lookup.
    for (const char *name : {"O'Brien & Co.", "100% 商会", "A_B 商事", "\"引用\"", "Robert'); DROP TABLE 顧客マスタ;--"})
        addCustomer(QString::fromUtf8(name), QStringLiteral("\"住所1\""), {QString::fromUtf8(name) + QStringLiteral(" の住所")});
    for (const char *name : {"O'Brien & Co.", "100% 商会", "A_B 商事", "\"引用\"", "Robert'); DROP TABLE 顧客マスタ;--"}) {
        r.gKokyaku名称 = QString::fromUtf8(name);
        Read顧客マスタ(data, s, r, QStringLiteral("名称"));
        EXPECT_EQ(r.gKokyaku住所1, QString::fromUtf8(name) + QStringLiteral(" の住所")) << name;
    }
    // Neither a pattern nor a prefix finds anyone.
    for (const char *name : {"100_ 商会", "%", "O'Brien"}) {
        // Under pattern matching "100_ 商会" would find "100% 商会" and "%" would find anyone; under
        // prefix matching "O'Brien" would find the company.
        r.gKokyaku名称 = QString::fromUtf8(name);
        Read顧客マスタ(data, s, r, QStringLiteral("名称"));
        EXPECT_EQ(r.gKokyaku名称, "") << name;
    }
    // The data file's text equality ignores Latin case.
    r.gKokyaku名称 = QStringLiteral("o'brien & co.");
    Read顧客マスタ(data, s, r, QStringLiteral("名称"));
    // The record receives the spelling stored in the table, not the one that was searched for.
    EXPECT_EQ(r.gKokyaku名称, "O'Brien & Co.");
}

TEST_F(RecordsTest, ReadsByCode)
{
    addCustomer(QStringLiteral("一番"));
    addCustomer(QStringLiteral("二番"));
    // The code is assigned by the database, so the test asks for it and does not assume 2.
    r.gKokyakucode = data.scalar(QStringLiteral("SELECT code FROM 顧客マスタ WHERE 名称 = '二番'")).toLongLong();
    Read顧客マスタ(data, s, r, QStringLiteral("code"));
    EXPECT_EQ(r.gKokyaku名称, "二番");
    r.gKokyakucode = 999;
    Read顧客マスタ(data, s, r, QStringLiteral("code"));
    EXPECT_EQ(r.gKokyaku名称, "");
    // Another key kind changes nothing.
    r.gKokyaku名称 = QStringLiteral("一番");
    // The name was set by hand and the code is still 0 from the miss on 999. Both staying as they
    // are shows that no lookup took place, although a customer 一番 exists.
    Read顧客マスタ(data, s, r, QStringLiteral("かな"));
    EXPECT_EQ(r.gKokyaku名称, "一番");
    EXPECT_EQ(r.gKokyakucode, 0);
}

TEST_F(RecordsTest, ProductByCodeKeepsFieldsForEmptyColumns)
{
    // Three products, each with fewer columns filled: all of them, code and name only, then the
    // code alone. They are read in that order so that leftovers from the first can show up later.
    ASSERT_FALSE(data.exec(QStringLiteral("INSERT INTO 商品マスタ (code, 名称, 商品区分, 単位, 単価, 非課税) VALUES (1, 'ボルト', '部品', '本', 120.5, 1)")));
    ASSERT_FALSE(data.exec(QStringLiteral("INSERT INTO 商品マスタ (code, 名称) VALUES (2, 'ナット')")));
    ASSERT_FALSE(data.exec(QStringLiteral("INSERT INTO 商品マスタ (code) VALUES (3)")));

    r.gSyohincode = 1;
    Seek商品withコード(data, r);
    EXPECT_EQ(r.gSyohincode, 1);
    EXPECT_EQ(r.gSyohin名称, db::Value(QStringLiteral("ボルト")));
    EXPECT_EQ(r.gSyohin単位, "本");
    EXPECT_EQ(r.gSyohin商品区分, db::Value(QStringLiteral("部品")));
    EXPECT_EQ(r.gSyohin単価, *base::Currency::fromString(u"120.5"));
    EXPECT_TRUE(r.gSyohin非課税);

    r.gSyohincode = 2;  // no price, unit, class: the previous product's stay
    Seek商品withコード(data, r);
    EXPECT_EQ(r.gSyohin名称, db::Value(QStringLiteral("ナット")));
    EXPECT_EQ(r.gSyohin単価, *base::Currency::fromString(u"120.5"));
    EXPECT_EQ(r.gSyohin単位, "本");
    // Product 2 was inserted without an exempt mark, so the mark of product 1 is still there.
    // Reading products one after another can therefore mix values of two rows.
    EXPECT_TRUE(r.gSyohin非課税);

    r.gSyohincode = 3;  // an empty name is an empty value
    Seek商品withコード(data, r);
    EXPECT_TRUE(r.gSyohin名称.isNull());

    // A marker value: a miss must leave the name alone while it clears the unit, class, price and
    // exempt mark.
    r.gSyohin名称 = QStringLiteral("そのまま");
    r.gSyohincode = 77;
    Seek商品withコード(data, r);
    // Code 0 is the sign of a miss, since the name does not change.
    EXPECT_EQ(r.gSyohincode, 0);
    EXPECT_EQ(r.gSyohin名称, db::Value(QStringLiteral("そのまま")));
    EXPECT_EQ(r.gSyohin単位, "");
    EXPECT_EQ(r.gSyohin商品区分, db::Value(QString()));
    EXPECT_TRUE(r.gSyohin単価.isZero());
    EXPECT_FALSE(r.gSyohin非課税);
}

TEST_F(RecordsTest, NewProductCodeIsOneAboveTheListedOnes)
{
    db::Database work = f.openWork();
    // The product screen's work table, if the work file does not have it yet.
    ASSERT_FALSE(work.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS \"w商品マスタ\" (\"チェック\" BOOLEAN, \"code\" INTEGER, \"名称\" TEXT)")));
    // Starts from an empty list, where the first code must be 1.
    ASSERT_FALSE(work.exec(QStringLiteral("DELETE FROM w商品マスタ")));
    EXPECT_EQ(GetNew商品コード(work), 1);
    for (int code : {1, 7, 2})
        ASSERT_FALSE(work.exec(QStringLiteral("INSERT INTO w商品マスタ (code) VALUES (?)"), {code}));
    // The highest code counts: 7 gives 8. Row count plus one would give 4, and last inserted plus
    // one would give 3.
    EXPECT_EQ(GetNew商品コード(work), 8);
}
