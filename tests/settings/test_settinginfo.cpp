/*
 * Exercises saving, reading, resetting and counter checks of the settings row in 自社情報, on a data
 * file opened anew for each test. A test plants values with set() or saves a filled 設定値, then
 * looks at the stored columns, at what Read設定 shows, or at what core::Load設定 puts into
 * core::Settings. Entry設定 and Delete設定 return a db::Error that is true on failure, hence the
 * ASSERT_FALSE around calls that must succeed.
 */
#include "settings/settinginfo.h"

#include "core/settingsload.h"
#include "tests/support/testfiles.h"

#include <gtest/gtest.h>

using namespace settings;
using testing_support::TestFiles;

namespace {

struct SettingInfoTest : ::testing::Test
{
    TestFiles f;
    // Opened from f, so it must stay declared after it; members are destroyed in reverse order, so
    // this handle goes before the files object.
    db::Database data = f.openData();

    // Reads the first row by rowid. The column name is spliced in as a quoted identifier because
    // SQL parameters can stand for values only.
    db::Value column(const char *col)
    {
        return data.scalar(QStringLiteral("SELECT \"%1\" FROM \"自社情報\" ORDER BY rowid LIMIT 1").arg(QString::fromUtf8(col)));
    }
    // Has no WHERE, so it writes whatever rows exist, and on an empty table it succeeds without
    // storing anything. A failed assertion here leaves only this helper, not the calling test.
    void set(const char *col, const db::Value &v)
    {
        ASSERT_FALSE(data.exec(QStringLiteral("UPDATE \"自社情報\" SET \"%1\" = ?").arg(QString::fromUtf8(col)), {v}));
    }
    // Replaces the row by one where only Version is given; the other columns fall to the table's
    // own defaults.
    void emptyRow()
    {
        ASSERT_FALSE(data.exec("DELETE FROM \"自社情報\""));
        ASSERT_FALSE(data.exec("INSERT INTO \"自社情報\" (\"Version\") VALUES ('2.80')"));
    }
    // A saved sales slip or estimate under a number.
    void savedDocument(const char *header, qint64 number)
    {
        const QString table = QString::fromUtf8(header);
        // The header table may not exist yet, so the first call creates it with just the number
        // column; later calls add rows to it.
        if (!data.hasTable(table)) {
            ASSERT_FALSE(data.exec(QStringLiteral("CREATE TABLE %1 (\"伝票番号\" INTEGER)").arg(db::Database::quoteName(table))));
        }
        ASSERT_FALSE(data.exec(QStringLiteral("INSERT INTO %1 (\"伝票番号\") VALUES (?)").arg(db::Database::quoteName(table)),
                               {number}));
    }
};

// Every field away from its cleared value.
設定値 changed()
{
    設定値 v = Clear設定();
    v.税率 = db::Value(8);
    v.税実施 = QDate(2019, 10, 1);
    v.税率2 = db::Value(10);
    v.税区分 = "外税";
    v.税端数 = "四捨五入";
    v.税処理 = "請求書";
    v.請求書合計表記 = "２枚目も金額を表示する";
    v.年号 = "和暦";
    v.顧客登録 = v.担当登録 = v.入金金種登録 = v.顧客区分登録 = false;
    v.商品登録 = v.敬称登録 = v.単位登録 = v.商品区分登録 = false;
    v.有効期限登録 = v.支払条件登録 = v.受渡場所登録 = true;
    v.売上実績 = false;
    // Only the middle box is ticked, which is stored as 1 and loaded as "すべて".
    v.商品参照リスト = {false, true, false};
    v.売上伝票番号MAX = db::Value(qint64(120));
    v.見積書番号MAX = db::Value(qint64(45));
    v.YubinLocalEriaSw = true;
    v.YubinLocalEria = "東京都府中市";
    v.メモインデント数 = db::Value(2);
    v.メモ太字 = true;
    v.商品インデント数 = db::Value(3);
    v.単価小数 = v.数量小数 = v.税計算 = v.複数商品参照 = v.単価数量ゼロ表示 = true;
    v.商品検索入力数量 = db::Value(5);
    v.売上一覧読込順 = "日付逆順";
    v.顧客クイック = "しない";
    v.金額端数 = "四捨五入";
    v.金額端数丸め位置 = "１の位";
    v.売伝明細行数 = "12";
    v.掛率端数 = "切り上げ";
    v.掛率端数丸め位置 = "１０の位";
    v.見積書明細行数 = "9";
    v.内税消費税表示 = "(消費税相当額)";
    v.DataPath = "/srv/帳簿/Rumo2Data2K.mdb";
    v.YubinDataPath = "/srv/辞書/yubin2000.mdb";
    return v;
}

// Numbers are compared as doubles, so the kind of value the database hands back does not matter.
// EXPECT rather than ASSERT lets one run report every differing field. A new setting has to be
// added both here and in changed(), or the round trip does not cover it.
void expectSame(const 設定値 &a, const 設定値 &b)
{
    EXPECT_EQ(a.税率.toDouble(), b.税率.toDouble());
    EXPECT_EQ(a.税実施, b.税実施);
    EXPECT_EQ(a.税率2.toDouble(), b.税率2.toDouble());
    // Only the first pair is spelled out: it fixes the element type, and the bare braces after it
    // convert to that type.
    for (auto [x, y] : {std::pair{a.税区分, b.税区分}, {a.税端数, b.税端数}, {a.税処理, b.税処理},
                        {a.請求書合計表記, b.請求書合計表記}, {a.年号, b.年号}, {a.YubinLocalEria, b.YubinLocalEria},
                        {a.売上一覧読込順, b.売上一覧読込順}, {a.顧客クイック, b.顧客クイック}, {a.金額端数, b.金額端数},
                        {a.金額端数丸め位置, b.金額端数丸め位置}, {a.売伝明細行数, b.売伝明細行数}, {a.掛率端数, b.掛率端数},
                        {a.掛率端数丸め位置, b.掛率端数丸め位置}, {a.見積書明細行数, b.見積書明細行数},
                        {a.内税消費税表示, b.内税消費税表示}, {a.DataPath, b.DataPath}, {a.YubinDataPath, b.YubinDataPath}})
        EXPECT_EQ(x, y);
    for (auto [x, y] : {std::pair{a.顧客登録, b.顧客登録}, {a.担当登録, b.担当登録}, {a.入金金種登録, b.入金金種登録},
                        {a.顧客区分登録, b.顧客区分登録}, {a.商品登録, b.商品登録}, {a.敬称登録, b.敬称登録},
                        {a.単位登録, b.単位登録}, {a.商品区分登録, b.商品区分登録}, {a.有効期限登録, b.有効期限登録},
                        {a.支払条件登録, b.支払条件登録}, {a.受渡場所登録, b.受渡場所登録}, {a.売上実績, b.売上実績},
                        {a.YubinLocalEriaSw, b.YubinLocalEriaSw}, {a.メモ太字, b.メモ太字}, {a.単価小数, b.単価小数},
                        {a.数量小数, b.数量小数}, {a.税計算, b.税計算}, {a.複数商品参照, b.複数商品参照},
                        {a.単価数量ゼロ表示, b.単価数量ゼロ表示}})
        EXPECT_EQ(x, y);
    EXPECT_EQ(a.商品参照リスト, b.商品参照リスト);
    for (auto [x, y] : {std::pair{a.売上伝票番号MAX, b.売上伝票番号MAX}, {a.見積書番号MAX, b.見積書番号MAX},
                        {a.メモインデント数, b.メモインデント数}, {a.商品インデント数, b.商品インデント数},
                        {a.商品検索入力数量, b.商品検索入力数量}})
        EXPECT_EQ(x.toDouble(), y.toDouble()) << qPrintable(x.debugString() + " / " + y.debugString());
}

} // namespace

TEST_F(SettingInfoTest, EverySettingSavedIsShownAgainAndReachesTheSettingsInMemory)
{
    const 設定値 v = changed();
    ASSERT_FALSE(Entry設定(data, v));

    設定値 shown = Clear設定();
    // The era passed in differs from the saved "和暦", so the comparison also proves that a stored
    // era wins over the argument.
    ASSERT_TRUE(Read設定(data, shown, "西暦"));
    expectSame(shown, v);

    core::Settings s;
    // The loader reads the same row on its own path, so this catches a column that Entry設定 and
    // Read設定 agree on but the loader takes differently.
    core::Load設定(data, s);
    EXPECT_EQ(s.g税率, 8);
    EXPECT_EQ(s.g税実施.toDate(), QDate(2019, 10, 1));
    EXPECT_EQ(s.g税率2, 10);
    EXPECT_EQ(s.g税区分, "外税");
    EXPECT_EQ(s.g税端数, "四捨五入");
    EXPECT_EQ(s.g税処理, "請求書");
    EXPECT_EQ(s.g年号, "和暦");
    EXPECT_FALSE(s.g顧客登録);
    EXPECT_TRUE(s.g受渡場所登録);
    EXPECT_EQ(s.g商品参照リスト, "すべて");
    EXPECT_EQ(s.gメモインデント数, 2);
    EXPECT_EQ(s.g商品インデント数, 3);
    EXPECT_TRUE(s.gメモ太字);
    EXPECT_EQ(s.g商品検索入力数量, 5);
    EXPECT_EQ(s.g顧客クイック, "しない");
    EXPECT_EQ(s.g金額端数丸め位置, "１の位");
    EXPECT_EQ(s.g掛率端数, "切り上げ");
    // The line count was given as the text "12" and arrives in memory as a number.
    EXPECT_EQ(s.g売伝明細行数, 12);
    EXPECT_EQ(s.g見積書明細行数, 9);
    EXPECT_EQ(s.g内税消費税表示, "(消費税相当額)");
    EXPECT_EQ(s.gYubinDataPath, "/srv/辞書/yubin2000.mdb");
    EXPECT_EQ(s.g売上伝票番号MAX, 120);
}

// An empty field ends in one of four ways: its column becomes Null, keeps its old value, takes a
// default, or holds the empty text. 税区分 and 年号 are first set to values other than the expected
// defaults "内税" and "和暦" where possible, so that a kept "外税" can be told from a default written
// over it.
TEST_F(SettingInfoTest, EmptyFieldsAreStoredByTheirOwnRule)
{
    set("税区分", "外税");
    set("年号", "和暦");
    設定値 v = changed();
    v.税率 = v.税率2 = db::Value();
    v.税実施 = QDate();
    v.税区分 = v.税処理 = v.税端数 = v.年号 = "";
    v.請求書合計表記 = v.顧客クイック = v.内税消費税表示 = "";
    v.金額端数 = v.売上一覧読込順 = "";
    v.売伝明細行数 = v.見積書明細行数 = "";
    v.YubinLocalEria = "";
    v.DataPath = "";
    v.メモインデント数 = v.商品検索入力数量 = db::Value();
    ASSERT_FALSE(Entry設定(data, v));

    EXPECT_TRUE(column("税率").isNull());
    EXPECT_TRUE(column("税率2").isNull());
    EXPECT_TRUE(column("税実施").isNull());
    EXPECT_EQ(column("税区分").toString(), "外税");  // an empty list leaves its column
    EXPECT_EQ(column("年号").toString(), "和暦");
    EXPECT_EQ(column("税処理").toString(), "伝票");
    EXPECT_EQ(column("請求書合計表記").toString(), "２枚目以降は ****** 表記");
    EXPECT_EQ(column("顧客クイック").toString(), "する");
    EXPECT_EQ(column("内税消費税表示").toString(), "しない");
    EXPECT_EQ(column("金額端数").kind(), db::Value::Kind::Text);  // the empty text, not Null
    EXPECT_EQ(column("金額端数").toString(), "");
    EXPECT_EQ(column("売上一覧読込順").toString(), "");
    EXPECT_FALSE(column("売上一覧読込順").isNull());
    // An empty line count is stored as 6, not as Null or 0.
    EXPECT_EQ(column("売伝明細行数").toInt(), 6);
    EXPECT_EQ(column("見積書明細行数").toInt(), 6);
    EXPECT_TRUE(column("YubinLocalEria").isNull());
    // Unlike YubinLocalEria just above, an empty DataPath must not turn into Null.
    EXPECT_FALSE(column("DataPath").isNull());
    EXPECT_TRUE(column("メモインデント数").isNull());
    EXPECT_TRUE(column("商品検索入力数量").isNull());
}

TEST_F(SettingInfoTest, TheSaveTouchesNoColumnOfOtherWriters)
{
    set("自社名", "見本商事");
    set("売上伝票用紙", "D-403");
    set("顧客番号MAX", 77);
    // changed() fills the settings with values away from the cleared ones, so a save that reached
    // beyond its own columns would show in the ones checked below. Version is not planted here;
    // its value comes from the prepared data file.
    ASSERT_FALSE(Entry設定(data, changed()));
    EXPECT_EQ(column("自社名").toString(), "見本商事");
    EXPECT_EQ(column("売上伝票用紙").toString(), "D-403");
    EXPECT_EQ(column("顧客番号MAX").toInt(), 77);
    EXPECT_EQ(column("Version").toString(), "2.80");
}

TEST_F(SettingInfoTest, AnEmptyTableGetsOneRowWithTheClearedValues)
{
    ASSERT_FALSE(data.exec("DELETE FROM \"自社情報\""));
    設定値 shown = Clear設定();
    // With no row, Read設定 returns false and shown must still hold the cleared values, as the
    // columns checked after the save prove.
    EXPECT_FALSE(Read設定(data, shown, ""));
    // An UPDATE alone would change nothing in an empty table, so the save has to insert the row.
    // It fills only the settings, which is why 自社名 and Version stay Null.
    ASSERT_FALSE(Entry設定(data, shown));
    EXPECT_EQ(data.scalar("SELECT count(*) FROM \"自社情報\"").toInt(), 1);
    EXPECT_EQ(column("税区分").toString(), "内税");
    EXPECT_EQ(column("売伝明細行数").toInt(), 6);
    EXPECT_TRUE(column("顧客登録").toBool());
    EXPECT_EQ(column("商品参照リスト").toInt(), 0);
    EXPECT_TRUE(column("自社名").isNull());
    EXPECT_TRUE(column("Version").isNull());
}

TEST_F(SettingInfoTest, AnEmptyRowShowsWhatTheSettingsInMemoryWorkWith)
{
    emptyRow();
    for (const QString &era : {QString("西暦"), QString(""), QString("和暦")}) {
        設定値 v = Clear設定();
        ASSERT_TRUE(Read設定(data, v, era));
        // The row stores no era, so the argument decides: "西暦" is taken over, while an empty
        // argument ends as "和暦".
        EXPECT_EQ(v.年号, era == "西暦" ? "西暦" : "和暦") << qPrintable(era);
        EXPECT_EQ(v.税区分, "内税");
        EXPECT_EQ(v.税端数, "切り捨て");
        EXPECT_EQ(v.税処理, "伝票");
        // The cleared value of this flag is true, so reading an empty column must actively turn it
        // off, whereas 金額端数 below keeps what Clear設定 gave it.
        EXPECT_FALSE(v.顧客登録);
        EXPECT_FALSE(v.売上実績);
        EXPECT_EQ(v.商品参照リスト, (std::array<bool, 3>{true, false, false}));
        // A counter without a stored value is shown as 1, not as blank.
        EXPECT_EQ(v.売上伝票番号MAX.toInt(), 1);
        EXPECT_EQ(v.見積書番号MAX.toInt(), 1);
        EXPECT_TRUE(v.メモインデント数.isNull());
        EXPECT_TRUE(v.商品検索入力数量.isNull());
        EXPECT_EQ(v.売上一覧読込順, "");
        EXPECT_EQ(v.金額端数, "切り捨て");  // left as cleared
        EXPECT_EQ(v.掛率端数丸め位置, "小数点３位");
        EXPECT_EQ(v.売伝明細行数, "6");
        EXPECT_EQ(v.内税消費税表示, "しない");
        EXPECT_EQ(v.DataPath, "");
        EXPECT_FALSE(v.税実施.isValid());
    }
}

TEST_F(SettingInfoTest, ProductListBoxesFollowTheLoadersReading)
{
    struct Case { db::Value stored; std::array<bool, 3> boxes; const char *loaded; };
    // Stored values outside 0 to 2, and Null, fall back to the first box. Read設定 and the loader
    // must agree on this, or the boxes shown would differ from the list in use.
    const Case cases[] = {
        {db::Value(0), {true, false, false}, "実績"},
        {db::Value(1), {false, true, false}, "すべて"},
        {db::Value(2), {false, false, true}, "クイック"},
        {db::Value(5), {true, false, false}, "実績"},
        {db::Value(), {true, false, false}, "実績"},
    };
    for (const Case &c : cases) {
        set("商品参照リスト", c.stored);
        設定値 v = Clear設定();
        ASSERT_TRUE(Read設定(data, v, "西暦"));
        EXPECT_EQ(v.商品参照リスト, c.boxes) << qPrintable(c.stored.debugString());
        core::Settings s;
        core::Load設定(data, s);
        EXPECT_EQ(s.g商品参照リスト, c.loaded);
    }
    struct Save { std::array<bool, 3> boxes; int stored; };
    // The first ticked box wins: {true, true, true} is stored as 0 and {false, true, true} as 1.
    // With no box ticked the result is 2, the same as for the last box alone.
    for (const Save &c : {Save{{false, false, false}, 2}, Save{{true, true, true}, 0}, Save{{false, true, true}, 1},
                          Save{{false, false, true}, 2}}) {
        設定値 v = Clear設定();
        v.商品参照リスト = c.boxes;
        ASSERT_FALSE(Entry設定(data, v));
        EXPECT_EQ(column("商品参照リスト").toInt(), c.stored);
    }
}

TEST_F(SettingInfoTest, AStoredLineCountOutsideTheListIsShownAndALineCountThatIsNoNumberIsReported)
{
    set("売伝明細行数", 0);
    設定値 v = Clear設定();
    ASSERT_TRUE(Read設定(data, v, "西暦"));
    // The stored 0 is shown as it is instead of being replaced by the default 6.
    EXPECT_EQ(v.売伝明細行数, "0");

    v.売伝明細行数 = "多め";
    v.税端数 = "切り上げ";
    // An error from Entry設定 does not mean that nothing was written: the bad line count is skipped
    // and named in the message, while the other columns are saved. A caller must not treat the
    // error as a rollback.
    const db::Error e = Entry設定(data, v);
    EXPECT_TRUE(e.isError());
    EXPECT_TRUE(e.message().contains("売伝明細行数"));
    EXPECT_EQ(column("売伝明細行数").toInt(), 0);   // left as it was
    EXPECT_EQ(column("税端数").toString(), "切り上げ");  // the rest is saved
}

TEST_F(SettingInfoTest, AFailedSaveIsReported)
{
    // The trigger aborts each UPDATE of the table, so both the save and the reset fail inside
    // SQLite while reading still works.
    ASSERT_FALSE(data.exec("CREATE TRIGGER refuse BEFORE UPDATE ON \"自社情報\" BEGIN SELECT RAISE(ABORT, 'read only'); END"));
    EXPECT_TRUE(Entry設定(data, changed()).isError());
    EXPECT_TRUE(Delete設定(data).isError());
    EXPECT_EQ(column("税端数").toString(), "切り捨て");
    // changed() carries the rate 8 as well, so this line guards against Delete設定, which would have
    // left Null; the line above guards against the save, which would have left "四捨五入".
    EXPECT_EQ(column("税率").toDouble(), 8);
}

TEST_F(SettingInfoTest, UnchangedCountersAreNotWritten)
{
    set("売上伝票番号MAX", 300);
    set("見積書番号MAX", db::Value());
    設定値 v = changed();  // shows 120 and 45, as read before numbers were used
    // The first flag belongs to the sales slip counter, the second to the estimate counter, and a
    // false flag leaves that column alone. So 300 survives although v carries the older 120, and
    // the Null stays Null. With {true, false} below, only the 120 is written.
    ASSERT_FALSE(Entry設定(data, v, 番号MAX保存{false, false}));
    EXPECT_EQ(column("売上伝票番号MAX").toInt(), 300);
    EXPECT_TRUE(column("見積書番号MAX").isNull());
    ASSERT_FALSE(Entry設定(data, v, 番号MAX保存{true, false}));
    EXPECT_EQ(column("売上伝票番号MAX").toInt(), 120);
    EXPECT_TRUE(column("見積書番号MAX").isNull());
}

TEST_F(SettingInfoTest, DeleteResetsTheSettingsAndKeepsTheCounters)
{
    ASSERT_FALSE(Entry設定(data, changed()));
    // The reset rewrites the row in place instead of removing it, as the row count at the end
    // shows. The counters must still be the 120 and 45 that changed() saved.
    ASSERT_FALSE(Delete設定(data));
    EXPECT_EQ(column("売上伝票番号MAX").toInt(), 120);
    EXPECT_EQ(column("見積書番号MAX").toInt(), 45);
    EXPECT_EQ(column("税区分").toString(), "内税");
    // The rate becomes Null, not a default rate.
    EXPECT_TRUE(column("税率").isNull());
    EXPECT_TRUE(column("顧客登録").toBool());
    EXPECT_FALSE(column("受渡場所登録").toBool());
    EXPECT_EQ(column("YubinDataPath").toString(), "");
    EXPECT_EQ(column("売伝明細行数").toInt(), 6);
    EXPECT_EQ(column("メモインデント数").toInt(), 0);
    EXPECT_EQ(data.scalar("SELECT count(*) FROM \"自社情報\"").toInt(), 1);
}

TEST_F(SettingInfoTest, ATypedCounterMayNotFallBelowTheHighestSavedDocument)
{
    struct Case { const char *kind; db::Value typed; bool accepted; };
    // Before any document is saved: anything from blank to 9999999.
    for (const Case &c : {Case{"売伝番号", db::Value(), true}, Case{"売伝番号", db::Value(qint64(0)), true},
                          Case{"見積書番号", db::Value(qint64(9999999)), true},
                          Case{"売伝番号", db::Value(qint64(-1)), false},
                          Case{"見積書番号", db::Value(qint64(10000000)), false}})
        EXPECT_EQ(Chk番号MAX(data, QString::fromUtf8(c.kind), c.typed), c.accepted) << c.kind << qPrintable(c.typed.debugString());

    // Two slips are saved so that the lower bound has to be the highest number, 120, and not
    // merely the first one found.
    savedDocument("顧客元帳ヘッダ", 118);
    savedDocument("顧客元帳ヘッダ", 120);
    savedDocument("見積書ヘッダ", 45);
    // Each kind has its own header table: 売伝番号 is bounded by 顧客元帳ヘッダ and 見積書番号 by 見積書ヘッダ.
    EXPECT_EQ(番号MAX下限(data, "売伝番号"), 120);
    EXPECT_EQ(番号MAX下限(data, "見積書番号"), 45);
    // The bound itself is allowed: with 120 saved, 120 passes and 119 does not. A blank, accepted
    // while no document existed, is now refused.
    for (const Case &c : {Case{"売伝番号", db::Value(), false}, Case{"売伝番号", db::Value(qint64(119)), false},
                          Case{"売伝番号", db::Value(qint64(120)), true}, Case{"売伝番号", db::Value(qint64(500)), true},
                          Case{"見積書番号", db::Value(qint64(44)), false}, Case{"見積書番号", db::Value(qint64(45)), true}})
        EXPECT_EQ(Chk番号MAX(data, QString::fromUtf8(c.kind), c.typed), c.accepted) << c.kind << qPrintable(c.typed.debugString());
}
