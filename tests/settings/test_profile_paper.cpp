/*
 * Checks the functions that read and write parts of the single row in 自社情報: the company profile
 * and the four paper names. Each writer touches its own columns and creates the row if there is
 * none, and the readers use the first row only. The core loaders then have to find the same
 * values.
 */
#include "settings/denpyo.h"
#include "settings/jisyainfo.h"

#include "core/settingsload.h"
#include "tests/support/testfiles.h"

#include <gtest/gtest.h>

using namespace settings;
using testing_support::TestFiles;

namespace {

struct RowTest : ::testing::Test
{
    TestFiles f;
    db::Database data = f.openData();

    // row counts from 0 in rowid order, so 1 looks at a second row.
    db::Value column(const char *col, int row = 0)
    {
        return data.scalar(QStringLiteral("SELECT \"%1\" FROM \"自社情報\" ORDER BY rowid LIMIT 1 OFFSET %2")
                               .arg(QString::fromUtf8(col))
                               .arg(row));
    }
};

// FAX is set to an empty text and 取引銀行3 is not set at all; both must be stored as text.
自社プロフィール sampleProfile()
{
    自社プロフィール p;
    p.自社名 = "株式会社 サンプル商店";
    p.自社名2 = "営業部";
    p.郵便番号 = "100-0001";
    p.住所1 = "東京都千代田区見本町1-2-3";
    p.電話番号 = "03-0000-0000";
    p.FAX = "";
    p.取引銀行1 = "見本銀行 本店 普通 1234567";
    return p;
}

} // namespace

TEST_F(RowTest, TheProfileIsSavedAsTextsAndReadBack)
{
    ASSERT_FALSE(Entry自社情報(data, sampleProfile()));
    EXPECT_EQ(column("自社名").toString(), "株式会社 サンプル商店");
    EXPECT_EQ(column("FAX").kind(), db::Value::Kind::Text);  // an empty box is the empty text, never Null
    EXPECT_EQ(column("取引銀行3").kind(), db::Value::Kind::Text);
    // The prepared value is still there, so the save did not write the whole row.
    EXPECT_EQ(column("税区分").toString(), "外税");  // nothing else is written

    自社プロフィール shown;
    ASSERT_TRUE(Read自社情報(data, shown));
    for (const QString &col : 自社情報列())
        EXPECT_EQ(shown[col], sampleProfile()[col]) << qPrintable(col);

    // The documents see the new profile at the next load of the settings.
    core::Settings s;
    core::Load設定(data, s);
    EXPECT_EQ(s.g自社名, "株式会社 サンプル商店");
    EXPECT_EQ(s.g取引銀行1, "見本銀行 本店 普通 1234567");
}

TEST_F(RowTest, NullColumnsLeaveTheBoxesAndOnlyTheFirstRowIsUsed)
{
    ASSERT_FALSE(data.exec("INSERT INTO \"自社情報\" (\"自社名\") VALUES ('二行目')"));
    自社プロフィール p;
    // The stored 住所1 is Null, so the text put in beforehand must survive the read.
    p.住所1 = "kept";
    ASSERT_TRUE(Read自社情報(data, p));
    EXPECT_EQ(p.住所1, "kept");
    EXPECT_EQ(p.自社名, "");
    ASSERT_FALSE(Entry自社情報(data, sampleProfile()));
    EXPECT_EQ(column("自社名", 1).toString(), "二行目");

    ASSERT_FALSE(data.exec("DELETE FROM \"自社情報\""));
    EXPECT_FALSE(Read自社情報(data, p));
    ASSERT_FALSE(Entry自社情報(data, sampleProfile()));
    EXPECT_EQ(data.scalar("SELECT count(*) FROM \"自社情報\"").toInt(), 1);
    // The row was newly inserted with the profile columns alone, which leaves the others Null.
    EXPECT_TRUE(column("税区分").isNull());
}

// The cases share one table and run in order. "foreign" changes only 請求書用紙, so its other papers
// are those stored by the case before.
TEST_F(RowTest, PapersReadWithTheirOwnDefaults)
{
    struct Case { const char *name; const char *sql; 伝票用紙 shown; bool hasRow; };
    const Case cases[] = {
        {"no row", "DELETE FROM \"自社情報\"", {"D-401", "B-401", "E-401", "LG-401"}, false},
        {"null columns", "INSERT INTO \"自社情報\" (\"Version\") VALUES ('2.80')",
         {"D-401", "B-401", "A4白紙", "A4白紙"}, true},
        {"stored", "UPDATE \"自社情報\" SET \"売上伝票用紙\" = 'A4白紙', \"請求書用紙\" = 'B-404', \"見積書用紙\" = 'E-401', \"売上一覧用紙\" = 'LG-402'",
         {"A4白紙", "B-404", "E-401", "LG-402"}, true},
        {"foreign", "UPDATE \"自社情報\" SET \"請求書用紙\" = 'B-999'", {"A4白紙", "B-999", "E-401", "LG-402"}, true},
    };
    for (const Case &c : cases) {
        ASSERT_FALSE(data.exec(QString::fromUtf8(c.sql))) << c.name;
        // Starts from the defaults each time, so no paper is carried over from the previous case.
        伝票用紙 p = Clear伝票設定();
        EXPECT_EQ(Read伝票設定(data, p), c.hasRow) << c.name;
        EXPECT_EQ(p.売上伝票用紙, c.shown.売上伝票用紙) << c.name;
        EXPECT_EQ(p.請求書用紙, c.shown.請求書用紙) << c.name;
        EXPECT_EQ(p.見積書用紙, c.shown.見積書用紙) << c.name;
        EXPECT_EQ(p.売上一覧用紙, c.shown.売上一覧用紙) << c.name;
    }
}

TEST_F(RowTest, PapersAreSavedAloneAndReachTheSettingsInMemoryThroughRead伝票用紙)
{
    // With no row present the save must insert one, and 税区分 stays Null because only the papers are
    // written.
    ASSERT_FALSE(data.exec("DELETE FROM \"自社情報\""));
    ASSERT_FALSE(Entry伝票設定(data, {"D-402", "A4白紙", "E-401", "LG-402"}));
    EXPECT_EQ(data.scalar("SELECT count(*) FROM \"自社情報\"").toInt(), 1);
    EXPECT_TRUE(column("税区分").isNull());
    core::Settings s;
    core::Read伝票用紙(data, s);
    EXPECT_EQ(s.g売上伝票用紙, "D-402");
    EXPECT_EQ(s.g請求書用紙, "A4白紙");
    EXPECT_EQ(s.g見積書用紙, "E-401");
    EXPECT_EQ(s.g売上一覧用紙, "LG-402");
}
