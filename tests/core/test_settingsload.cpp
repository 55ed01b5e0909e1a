/*
 * Loads a Settings from the 自社情報 table and checks its fields, then saves line counts and reads
 * them back with SQL. The fixture leaves one row of null columns, so a test fills in just what it
 * is about. A load writes into a Settings that may already hold values, which is why one test
 * loads the same object several times: depending on the column, null gives a default, keeps the
 * old value or clears the field.
 */
#include "core/settingsload.h"
#include "tests/support/testfiles.h"

#include <gtest/gtest.h>

using namespace core;
using testing_support::TestFiles;

namespace {

struct SettingsTest : ::testing::Test
{
    // Declared before data so that it is destroyed after it: members go in reverse order, and the
    // connection ends before its files do.
    TestFiles f;
    db::Database data;
    void SetUp() override
    {
        data = f.openData();
        // A row whose every column is empty.
        data.exec("DELETE FROM \"自社情報\"");
        data.exec("INSERT INTO \"自社情報\" (\"Version\") VALUES (NULL)");
    }
    void set(const char *col, const db::Value &v)
    {
        // A column name cannot be bound, so it is pasted into the SQL, while the value goes
        // through the placeholder. The result of exec is true on an error.
        ASSERT_FALSE(data.exec(QStringLiteral("UPDATE \"自社情報\" SET \"%1\" = ?").arg(QString::fromUtf8(col)), {v}));
    }
};

} // namespace

TEST_F(SettingsTest, AnEmptyRowGivesTheDefaults)
{
    Settings s;
    Load設定(data, s);
    EXPECT_EQ(s.g自社名, "");
    EXPECT_EQ(s.g税率, 0);
    EXPECT_EQ(s.g税率2, 0);
    EXPECT_EQ(s.g税区分, "内税");
    EXPECT_EQ(s.g税端数, "切り捨て");
    EXPECT_EQ(s.g税処理, "伝票");
    EXPECT_TRUE(s.g税実施.isNull());
    EXPECT_FALSE(s.g顧客登録);
    EXPECT_EQ(s.g商品参照リスト, "実績");
    EXPECT_EQ(s.g顧客クイック, "する");
    EXPECT_EQ(s.g掛率端数丸め位置, "小数点３位");
    EXPECT_EQ(s.g金額端数丸め位置, "小数点１位");
    EXPECT_EQ(s.g売伝明細行数, 6);
    EXPECT_EQ(s.g見積書明細行数, 6);
    EXPECT_EQ(s.g明細行[0].行数, 6);
    EXPECT_EQ(s.g明細行[1].行数, 6);
    EXPECT_EQ(s.g内税消費税表示, "しない");
    EXPECT_EQ(s.g売上伝票用紙, "");
    EXPECT_EQ(s.gYubinDataPath, "");
    EXPECT_EQ(s.g年号, "");
    EXPECT_EQ(s.g請求書合計表記, "２枚目以降は ****** 表記");
}

TEST_F(SettingsTest, EachKindFollowsItsNullRule)
{
    set("取引銀行2", "みずほ銀行");
    set("税率", 8.0);
    set("売伝明細行数", 20);
    set("見積書明細行数", 0);
    set("内税消費税表示", QString(""));
    set("税実施", QDate(2019, 10, 1));
    set("顧客登録", true);
    Settings s;
    Load設定(data, s);
    EXPECT_EQ(s.g取引銀行2, "みずほ銀行");
    EXPECT_EQ(s.g税率, 8.0);
    EXPECT_EQ(s.g売伝明細行数, 20);
    EXPECT_EQ(s.g明細行[0].行数, 20);
    // A stored 0 counts as empty for this line count: 0 gives 6, while the 20 above is taken as it
    // is.
    EXPECT_EQ(s.g見積書明細行数, 6);
    EXPECT_EQ(s.g内税消費税表示, "");  // empty text is kept and counts as on
    EXPECT_EQ(s.g税実施.toDate(), QDate(2019, 10, 1));
    EXPECT_TRUE(s.g顧客登録);

    // Emptied columns: text and rates keep the old value, flags turn off.
    set("取引銀行2", db::Value());
    set("税率", db::Value());
    set("顧客登録", db::Value());
    set("税実施", db::Value());
    Load設定(data, s);
    EXPECT_EQ(s.g取引銀行2, "みずほ銀行");
    EXPECT_EQ(s.g税率, 8.0);
    EXPECT_FALSE(s.g顧客登録);
    EXPECT_TRUE(s.g税実施.isNull());
    set("取引銀行2", QString(""));
    Load設定(data, s);
    EXPECT_EQ(s.g取引銀行2, "");
    // A value that cannot be converted leaves its setting as it was.
    set("税率", "abc");
    Load設定(data, s);
    EXPECT_EQ(s.g税率, 8.0);
}

TEST_F(SettingsTest, ProductListSettingMapsNumbers)
{
    struct Case { db::Value stored; const char *loaded; };
    const Case cases[] = {{1, "すべて"}, {2, "クイック"}, {3, "実績"}, {0, "実績"}, {db::Value(), "実績"}};
    for (const Case &c : cases) {
        set("商品参照リスト", c.stored);
        // A fresh Settings for each case, or the 実績 loaded for 3 would hide a failure in the 0 and
        // null cases after it.
        Settings s;
        Load設定(data, s);
        EXPECT_EQ(s.g商品参照リスト, QString::fromUtf8(c.loaded)) << qPrintable(c.stored.debugString());
    }
}

TEST_F(SettingsTest, PaperChoicesDifferBetweenTheTwoLoads)
{
    Settings s;
    s.g売上伝票用紙 = "D-402";
    Load設定(data, s);
    EXPECT_EQ(s.g売上伝票用紙, "D-402");
    // A null paper column leaves D-402 alone in Load設定, but Read伝票用紙 puts its default D-401 over
    // it.
    Read伝票用紙(data, s);
    EXPECT_EQ(s.g売上伝票用紙, "D-401");
    EXPECT_EQ(s.g請求書用紙, "B-401");
    EXPECT_EQ(s.g売上一覧用紙, "A4白紙");
    EXPECT_EQ(s.g見積書用紙, "A4白紙");
}

TEST_F(SettingsTest, NoRowChangesNothingAndSaveWritesTheLineCounts)
{
    data.exec("DELETE FROM \"自社情報\"");
    Settings s;
    s.g税区分 = "外税";
    Load設定(data, s);
    Read伝票用紙(data, s);
    EXPECT_EQ(s.g税区分, "外税");
    EXPECT_EQ(s.g請求書用紙, "");

    data.exec("INSERT INTO \"自社情報\" (\"Version\") VALUES ('2.80')");
    // Save設定 takes the counts from g明細行: index 0 goes to 売伝明細行数, index 1 to 見積書明細行数.
    s.g明細行[0].行数 = 12;
    s.g明細行[1].行数 = 9;
    ASSERT_FALSE(Save設定(data, s));
    EXPECT_EQ(data.scalar("SELECT \"売伝明細行数\" FROM \"自社情報\"").toInt(), 12);
    EXPECT_EQ(data.scalar("SELECT \"見積書明細行数\" FROM \"自社情報\"").toInt(), 9);
}
