/*
 * Runs the code master's automatic registration against a database that each test opens from its
 * own TestFiles. The table holds prepared rows, and registering a text means filling a free row's
 * sname, never adding a row. Tests put rows into a known state with setSlot, call one of the
 * AutoEntry functions, then read the table back through slot and rows, because the return value
 * alone does not tell what was written. The entry screens, the slip save and the payment kinds
 * differ in which switches they test and in whether an empty text counts as free. The last test
 * covers reading the lists and rates back.
 */
#include "core/codeentry.h"
#include "tests/support/testfiles.h"

#include <gtest/gtest.h>

using namespace core;
using testing_support::TestFiles;

namespace {

struct CodeEntryTest : ::testing::Test
{
    // Must stay declared before data, whose initializer calls f.openData(); members are built in
    // declaration order and destroyed in reverse, so the database goes before the files.
    TestFiles f;
    db::Database data = f.openData();
    Settings s;

    // Writes a slot directly, bypassing the functions under test. A db::Value() would make the
    // slot Null, while QString() makes it an empty text, and the tests depend on that difference.
    void setSlot(const QString &kind, const QString &code, const db::Value &sname)
    {
        // exec returns an error object that converts to true on failure, hence ASSERT_FALSE. A
        // fatal assertion leaves only this helper, so the calling test would still run on.
        ASSERT_FALSE(data.exec(QStringLiteral("UPDATE コードマスタ SET sname = ? WHERE kcode = ? AND code = ?"),
                               {sname, kind, code}));
    }
    db::Value slot(const QString &kind, const QString &code)
    {
        return data.scalar(QStringLiteral("SELECT sname FROM コードマスタ WHERE kcode = ? AND code = ?"), {kind, code});
    }
    int rows(const QString &kind)
    {
        return data.scalar(QStringLiteral("SELECT COUNT(*) FROM コードマスタ WHERE kcode = ?"), {kind}).toInt();
    }
};

} // namespace

TEST_F(CodeEntryTest, EveryKindHasItsNinetyNinePreparedSlots)
{
    // 13 kinds of 99 slots make 1287 rows, with codes from 01 and each sname Null at the start.
    EXPECT_EQ(data.scalar(QStringLiteral("SELECT COUNT(*) FROM コードマスタ")).toInt(), 13 * 99);
    EXPECT_EQ(data.scalar(QStringLiteral("SELECT COUNT(*) FROM コードマスタ WHERE sname IS NOT NULL")).toInt(), 0);
    EXPECT_EQ(rows(QStringLiteral("領収書但書")), 99);
    EXPECT_EQ(slot(QStringLiteral("単位"), QStringLiteral("01")), db::Value());
}

TEST_F(CodeEntryTest, AValueGoesIntoTheFirstFreeSlot)
{
    setSlot(QStringLiteral("見積ランク"), QStringLiteral("01"), QStringLiteral("A"));
    setSlot(QStringLiteral("見積ランク"), QStringLiteral("02"), QStringLiteral("B"));
    // Slot 03 is left as a gap between filled ones, so C has to land there and not after D in 05.
    setSlot(QStringLiteral("見積ランク"), QStringLiteral("04"), QStringLiteral("D"));
    // A kind without a switch registers whatever the switches say.
    EXPECT_TRUE(AutoEntryコード(data, s, QStringLiteral("見積ランク"), QStringLiteral("C")));
    EXPECT_EQ(slot(QStringLiteral("見積ランク"), QStringLiteral("03")), db::Value(QStringLiteral("C")));
    EXPECT_EQ(rows(QStringLiteral("見積ランク")), 99);
    // Already listed, after the free slots or before them: nothing is written.
    EXPECT_FALSE(AutoEntryコード(data, s, QStringLiteral("見積ランク"), QStringLiteral("D")));
    // D sits in 04, behind the gap that C has just filled. Had the search stopped at a free slot
    // without looking for the value further on, D would now be in 05 as well.
    EXPECT_TRUE(slot(QStringLiteral("見積ランク"), QStringLiteral("05")).isNull());
    // The comparison is exact.
    EXPECT_TRUE(AutoEntryコード(data, s, QStringLiteral("見積ランク"), QStringLiteral("d")));
    EXPECT_EQ(slot(QStringLiteral("見積ランク"), QStringLiteral("05")), db::Value(QStringLiteral("d")));
    // A trailing blank and a full-width letter make different texts, so neither is taken for the D
    // in slot 04 and both are registered.
    EXPECT_TRUE(AutoEntryコード(data, s, QStringLiteral("見積ランク"), QStringLiteral("D ")));
    EXPECT_TRUE(AutoEntryコード(data, s, QStringLiteral("見積ランク"), QStringLiteral("Ｄ")));
}

TEST_F(CodeEntryTest, SwitchesGateTheirKinds)
{
    // Each row pairs a kind with a pointer to the Settings member that gates it, so one loop can
    // turn on exactly one switch at a time.
    const struct { const char *kind; bool Settings::*sw; } gated[] = {
        {"担当", &Settings::g担当登録}, {"単位", &Settings::g単位登録}, {"敬称", &Settings::g敬称登録},
        {"商品区分", &Settings::g商品区分登録}, {"有効期限", &Settings::g有効期限登録},
        {"支払条件", &Settings::g支払条件登録}, {"受渡場所", &Settings::g受渡場所登録},
    };
    for (const auto &g : gated) {
        const QString kind = QString::fromUtf8(g.kind);
        Settings off;
        // The refused call comes first on an untouched kind: slot 01 still being Null shows that
        // nothing was written, and the same text can then be registered with the switch on.
        EXPECT_FALSE(AutoEntryコード(data, off, kind, QStringLiteral("値"))) << g.kind;
        EXPECT_TRUE(slot(kind, QStringLiteral("01")).isNull()) << g.kind;
        Settings on;
        on.*g.sw = true;
        EXPECT_TRUE(AutoEntryコード(data, on, kind, QStringLiteral("値"))) << g.kind;
    }
    // 顧客区分 and 入金金種 have switches that the callers test themselves.
    EXPECT_TRUE(AutoEntryコード(data, s, QStringLiteral("顧客区分"), QStringLiteral("卸")));
    EXPECT_TRUE(AutoEntryコード(data, s, QStringLiteral("領収書但書"), QStringLiteral("お品代として")));
}

TEST_F(CodeEntryTest, TheSlipSaveTestsOnlyFourSwitchesAndSkipsEmptyTexts)
{
    // 有効期限 is not gated on the slip save.
    EXPECT_FALSE(AutoEntryコードin売上伝票(data, s, QStringLiteral("有効期限"), QStringLiteral("1か月")));
    // The call gives false although the text was stored, and false again below when it is skipped.
    // Only the slot tells the two apart.
    EXPECT_EQ(slot(QStringLiteral("有効期限"), QStringLiteral("01")), db::Value(QStringLiteral("1か月")));
    EXPECT_FALSE(AutoEntryコードin売上伝票(data, s, QStringLiteral("商品区分"), QStringLiteral("部品")));
    EXPECT_TRUE(slot(QStringLiteral("商品区分"), QStringLiteral("01")).isNull());

    s.g商品区分登録 = true;
    // Slot 01 now holds an empty text, not Null. The slip save passes over it and puts 部品 into 02,
    // the first Null slot.
    setSlot(QStringLiteral("商品区分"), QStringLiteral("01"), QString());
    EXPECT_FALSE(AutoEntryコードin売上伝票(data, s, QStringLiteral("商品区分"), QStringLiteral("部品")));
    EXPECT_EQ(slot(QStringLiteral("商品区分"), QStringLiteral("01")), db::Value(QString()));
    EXPECT_EQ(slot(QStringLiteral("商品区分"), QStringLiteral("02")), db::Value(QStringLiteral("部品")));
    // An empty line value matches the empty text; Null changes nothing.
    EXPECT_FALSE(AutoEntryコードin売上伝票(data, s, QStringLiteral("商品区分"), QString()));
    // Slot 03 is the next Null one, so it would show an unwanted write from either of these two
    // calls.
    EXPECT_TRUE(slot(QStringLiteral("商品区分"), QStringLiteral("03")).isNull());
    EXPECT_FALSE(AutoEntryコードin売上伝票(data, s, QStringLiteral("商品区分"), db::Value()));
    EXPECT_TRUE(slot(QStringLiteral("商品区分"), QStringLiteral("03")).isNull());

    // The entry screens reuse the empty text.
    EXPECT_TRUE(AutoEntryコード(data, s, QStringLiteral("商品区分"), QStringLiteral("工具")));
    // Slot 01 wins over the Null slot 03 because this function counts an empty text as free and
    // takes the lowest code.
    EXPECT_EQ(slot(QStringLiteral("商品区分"), QStringLiteral("01")), db::Value(QStringLiteral("工具")));
}

TEST_F(CodeEntryTest, PaymentKindsTakeOnlyNullSlots)
{
    setSlot(QStringLiteral("入金金種"), QStringLiteral("01"), QStringLiteral("現金"));
    // The empty text in 02 is not free for this function, so 振込 goes to 03. 現金 is already in 01,
    // and the second call therefore leaves 04 Null.
    setSlot(QStringLiteral("入金金種"), QStringLiteral("02"), QString());
    EXPECT_FALSE(AutoEntry入金金種(data, QStringLiteral("振込")));
    EXPECT_EQ(slot(QStringLiteral("入金金種"), QStringLiteral("03")), db::Value(QStringLiteral("振込")));
    EXPECT_FALSE(AutoEntry入金金種(data, QStringLiteral("現金")));
    EXPECT_TRUE(slot(QStringLiteral("入金金種"), QStringLiteral("04")).isNull());
}

TEST_F(CodeEntryTest, AFullListOrAKindWithoutSlotsTakesNothing)
{
    // Fills the slots with x01 to x99, all different and none equal to the new text, so the
    // refusal can only come from the lack of a free slot.
    ASSERT_FALSE(data.exec(QStringLiteral("UPDATE コードマスタ SET sname = 'x' || code WHERE kcode = 'メモ'")));
    EXPECT_FALSE(AutoEntryコード(data, s, QStringLiteral("メモ"), QStringLiteral("新しいメモ")));
    EXPECT_EQ(data.scalar(QStringLiteral("SELECT COUNT(*) FROM コードマスタ WHERE sname = '新しいメモ'")).toInt(), 0);
    EXPECT_EQ(rows(QStringLiteral("メモ")), 99);

    ASSERT_FALSE(data.exec(QStringLiteral("DELETE FROM コードマスタ WHERE kcode = 'タックシール'")));
    EXPECT_FALSE(AutoEntryコード(data, s, QStringLiteral("タックシール"), QStringLiteral("謹賀新年")));
    // Without prepared rows there is nothing to update, and the count of 0 shows that no row is
    // inserted instead.
    EXPECT_EQ(rows(QStringLiteral("タックシール")), 0);
}

TEST_F(CodeEntryTest, ValuesWithQuotesAndPercentSignsAreStoredAsTyped)
{
    for (const char *v : {"O'Neil", "50%引き", "a_b", "'; DELETE FROM コードマスタ; --"})
        EXPECT_TRUE(AutoEntryコード(data, s, QStringLiteral("メモ"), QString::fromUtf8(v))) << v;
    // The four texts fill slots 01 to 04 in the order of the loop, so the last one is expected in
    // 04.
    EXPECT_EQ(slot(QStringLiteral("メモ"), QStringLiteral("01")), db::Value(QStringLiteral("O'Neil")));
    EXPECT_EQ(slot(QStringLiteral("メモ"), QStringLiteral("04")), db::Value(QStringLiteral("'; DELETE FROM コードマスタ; --")));
    // Already in slot 02, and found there although it contains a percent sign.
    EXPECT_FALSE(AutoEntryコード(data, s, QStringLiteral("メモ"), QStringLiteral("50%引き")));
    // The full 1287 rows show that the DELETE text was stored as data and not run as a statement.
    EXPECT_EQ(data.scalar(QStringLiteral("SELECT COUNT(*) FROM コードマスタ")).toInt(), 13 * 99);
}

TEST_F(CodeEntryTest, AFailedWriteIsToldApartFromNothingToWrite)
{
    // Lets the search for a free slot succeed and makes only the UPDATE fail, which is the case
    // the error argument has to report.
    ASSERT_FALSE(data.exec(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON コードマスタ "
                                          "BEGIN SELECT RAISE(ABORT, 'refused'); END")));
    db::Error error;
    EXPECT_FALSE(AutoEntryコード(data, s, QStringLiteral("見積ランク"), QStringLiteral("A"), &error));
    EXPECT_TRUE(error);
    ASSERT_FALSE(data.exec(QStringLiteral("DROP TRIGGER refuse")));
    s.g支払条件登録 = false;
    // error still holds the failure from the first call. The call has to clear it, or a skipped
    // registration would look like a failed one.
    EXPECT_FALSE(AutoEntryコード(data, s, QStringLiteral("支払条件"), QStringLiteral("月末"), &error));
    EXPECT_FALSE(error) << "a switch that is off is no failure";
}

TEST_F(CodeEntryTest, CategoryRatesAndCodeLists)
{
    // Slots are filled out of code order, 03 before 01, so the expected list proves sorting by
    // code: O'Brien, the empty text, 卸.
    setSlot(QStringLiteral("顧客区分"), QStringLiteral("03"), QStringLiteral("卸"));
    setSlot(QStringLiteral("顧客区分"), QStringLiteral("01"), QStringLiteral("O'Brien"));
    setSlot(QStringLiteral("顧客区分"), QStringLiteral("02"), QString(""));
    ASSERT_FALSE(data.exec(QStringLiteral("UPDATE コードマスタ SET 掛率 = 80 WHERE kcode = '顧客区分' AND code = '03'")));
    ASSERT_FALSE(data.exec(QStringLiteral("UPDATE コードマスタ SET 掛率 = 70 WHERE kcode = '顧客区分' AND code = '01'")));
    EXPECT_EQ(Readコードリスト(data, QStringLiteral("顧客区分")), (QStringList{"O'Brien", "", "卸"}))
        << "an empty entry stays, Null ones go";
    EXPECT_EQ(Read掛率(data, QStringLiteral("卸")), std::optional<double>(80));
    EXPECT_EQ(Read掛率(data, QStringLiteral("O'Brien")), std::optional<double>(70));
    // An unknown category gives a rate of 0, while an existing entry whose rate is Null gives
    // nullopt; the empty text below finds slot 02, which was given no rate.
    EXPECT_EQ(Read掛率(data, QStringLiteral("小売")), std::optional<double>(0)) << "no such category";
    EXPECT_EQ(Read掛率(data, QString("")), std::nullopt) << "an entry without a rate";
}
