/*
 * Checks how print-form layouts are read from the 印刷フォーム table into a numbered in-memory cache,
 * and how help texts are looked up in the work file. A layout read takes a key and returns a slot
 * number, and the tests then compare the record at that slot in gPrnForm. Several tests change the
 * table between two reads, which shows that a repeated read takes its values from the database
 * again and not from the cached copy.
 */
#include "core/printform.h"
#include "tests/support/testfiles.h"

#include <gtest/gtest.h>

using namespace core;
using testing_support::TestFiles;

namespace {

// GoogleTest builds a new fixture object for each test, so slot numbering starts again at 1 every
// time.
struct PrintForms : ::testing::Test
{
    // Declared before data because members are initialized in this order and data is opened
    // through f.
    TestFiles f;
    db::Database data = f.openData();
    PrintFormCache cache;
};

const char *const kKeys[] = {"D401", "D402", "D403", "D404", "D405", "B401", "B402", "B403", "B404",
                             "B405", "B601", "E401", "LG401D", "LG402D", "DA4", "BA4", "EA4"};

} // namespace

TEST_F(PrintForms, EveryLayoutShipsWithAnEmptyRow)
{
    // The total together with one match for each of the 17 keys rules out a row under some other
    // key. A new layout needs both this number and kKeys changed.
    EXPECT_EQ(data.scalar(QStringLiteral("SELECT COUNT(*) FROM 印刷フォーム")).toInt(), 17);
    for (const char *key : kKeys)
        EXPECT_EQ(data.scalar(QStringLiteral("SELECT COUNT(*) FROM 印刷フォーム WHERE 型番 = ? AND 顧客名サイズ IS NULL AND 自社情報印刷 IS NULL"),
                              {QString::fromLatin1(key)}).toInt(), 1) << key;
}

TEST_F(PrintForms, EmptyColumnsGiveTheCacheDefaults)
{
    const int slot = Read印刷フォーム(data, cache, QStringLiteral("D402"));
    ASSERT_EQ(slot, 1);
    const PrnFormRec &r = cache.gPrnForm[slot];
    EXPECT_EQ(r.型番, "D402");
    EXPECT_EQ(r.タイトル1, "");
    // The column is NULL in the shipped row, so 12 comes from the read itself and not from the
    // table.
    EXPECT_EQ(r.顧客名サイズ, 12);
    EXPECT_EQ(r.顧客情報サイズ, 11);
    EXPECT_EQ(r.自社名サイズ, 12);
    EXPECT_EQ(r.自社情報サイズ, 11);
    EXPECT_EQ(r.領収書自社名サイズ, 14);
    EXPECT_EQ(r.領収書自社情報サイズ, 11);
    EXPECT_EQ(r.領収書顧客名サイズ, 14);
    EXPECT_EQ(r.領収書金額サイズ, 20);
    EXPECT_EQ(r.LM, 0);
    EXPECT_EQ(r.TM3, 0);
    EXPECT_EQ(r.白紙罫線色, 0);
    EXPECT_EQ(r.自社名位置, "上");
    EXPECT_TRUE(r.自社情報印刷);
    EXPECT_TRUE(r.数量計印刷);
    EXPECT_FALSE(r.顧客名太字);
    EXPECT_FALSE(r.自社名太字);
    EXPECT_FALSE(r.領収書番号印刷);
    EXPECT_EQ(r.印鑑タイトル4, "");
}

TEST_F(PrintForms, KeysKeepTheirSlotsAndEveryReadRefreshesIt)
{
    EXPECT_EQ(Read印刷フォーム(data, cache, QStringLiteral("B401")), 1);
    EXPECT_EQ(Read印刷フォーム(data, cache, QStringLiteral("E401")), 2);
    // exec gives a true result on failure, so ASSERT_FALSE means the statement went through.
    ASSERT_FALSE(data.exec(QStringLiteral("UPDATE 印刷フォーム SET タイトル1 = '御請求書', LM = -120, 顧客名太字 = 1, 顧客名サイズ = 16, 白紙罫線色 = 255 WHERE 型番 = 'B401'")));
    // The key already holds slot 1, so it gets 1 again and not 3.
    EXPECT_EQ(Read印刷フォーム(data, cache, QStringLiteral("B401")), 1);
    const PrnFormRec &r = cache.gPrnForm[1];
    EXPECT_EQ(r.タイトル1, "御請求書");
    EXPECT_EQ(r.LM, -120);
    EXPECT_TRUE(r.顧客名太字);
    EXPECT_EQ(r.顧客名サイズ, 16);
    EXPECT_EQ(r.白紙罫線色, 255);
    // Emptied again: back to the default.
    ASSERT_FALSE(data.exec(QStringLiteral("UPDATE 印刷フォーム SET 顧客名サイズ = NULL WHERE 型番 = 'B401'")));
    Read印刷フォーム(data, cache, QStringLiteral("B401"));
    EXPECT_EQ(cache.gPrnForm[1].顧客名サイズ, 12);
    EXPECT_EQ(cache.gPrnForm[0].型番, "");  // slot 0 is never filled
}

TEST_F(PrintForms, AKeyWithoutARowLeavesItsSlotForTheNext)
{
    // The number 1 is returned although nothing was found. The record stays blank, with size 0 and
    // not the default 12, and the next key, D401, is given the same slot.
    EXPECT_EQ(Read印刷フォーム(data, cache, QStringLiteral("X999")), 1);
    EXPECT_EQ(cache.gPrnForm[1].型番, "");
    EXPECT_EQ(cache.gPrnForm[1].顧客名サイズ, 0);
    EXPECT_EQ(Read印刷フォーム(data, cache, QStringLiteral("D401")), 1);
    EXPECT_EQ(cache.gPrnForm[1].型番, "D401");
}

TEST_F(PrintForms, AFullCacheGivesNoSlot)
{
    for (int i = 0; i < 19; ++i)
        ASSERT_FALSE(data.exec(QStringLiteral("INSERT INTO 印刷フォーム (型番) VALUES (?)"), {QStringLiteral("K%1").arg(i)}));
    // K0 to K18 take slots 1 to 19, which uses up the cache.
    for (int i = 0; i < 19; ++i)
        EXPECT_EQ(Read印刷フォーム(data, cache, QStringLiteral("K%1").arg(i)), i + 1);
    EXPECT_EQ(Read印刷フォーム(data, cache, QStringLiteral("D401")), 0);
    // Only new keys are refused when the cache is full; K3 is still found in slot 4.
    EXPECT_EQ(Read印刷フォーム(data, cache, QStringLiteral("K3")), 4);
}

TEST_F(PrintForms, AColumnThatCannotBeReadKeepsItsValue)
{
    ASSERT_FALSE(data.exec(QStringLiteral("UPDATE 印刷フォーム SET TM = 300 WHERE 型番 = 'DA4'")));
    const int slot = Read印刷フォーム(data, cache, QStringLiteral("DA4"));
    ASSERT_FALSE(data.exec(QStringLiteral("UPDATE 印刷フォーム SET TM = 'abc' WHERE 型番 = 'DA4'")));
    // SQLite keeps 'abc' as text in a numeric column. Such a value leaves the earlier 300 in
    // place, unlike NULL, which brings back the default.
    Read印刷フォーム(data, cache, QStringLiteral("DA4"));
    EXPECT_EQ(cache.gPrnForm[slot].TM, 300);
}

TEST(SheetHelp, TextsOfTheSettingsScreens)
{
    TestFiles f;
    db::Database work = f.openWork();
    // Not the same list as kKeys: A4 stands here, and BA4 and EA4 do not.
    for (const char *key : {"D401", "D402", "D403", "D404", "D405", "B401", "B402", "B403", "B404", "B405", "B601",
                            "E401", "LG401D", "LG402D", "DA4", "A4"})
        EXPECT_FALSE(Read専用伝票HELP(work, QStringLiteral("印刷設定"), QString::fromLatin1(key)).isEmpty()) << key;
    // An unknown key, another category and a NULL text give the same empty string, so a caller
    // cannot tell them apart.
    EXPECT_EQ(Read専用伝票HELP(work, QStringLiteral("印刷設定"), QStringLiteral("ZZ")), "");
    EXPECT_EQ(Read専用伝票HELP(work, QStringLiteral("その他"), QStringLiteral("D401")), "");
    ASSERT_FALSE(work.exec(QStringLiteral("INSERT INTO 専用伝票HELP (型番, 内容) VALUES ('空', NULL)")));
    EXPECT_EQ(Read専用伝票HELP(work, QStringLiteral("印刷設定"), QStringLiteral("空")), "");
}
