/*
 * Checks the routines that carry code lists and phrases between the stored tables in data and the
 * work tables in work. The usual path is to read a kind into wコードマスタ, change or tick rows there by
 * SQL as the grid would, then register or delete and compare both sides. A kind is kept as 99
 * numbered slots, and a slot without a name is stored as NULL. The entry, delete and clear
 * routines return true on failure, so ASSERT_FALSE stands for success. Phrases take the same way
 * through w売伝備考 but have no fixed number of rows.
 */
#include "masters/codemaster.h"
#include "fixture.h"

using namespace masters;
using masters_testing::MastersFixture;

namespace {

struct CodeMasterTest : MastersFixture
{
    // The work table as the grid shows it: code and name ("" for no name).
    QStringList workRows()
    {
        QStringList out;
        // rowid settles the order should two rows share a code. A NULL name and an empty one both
        // come out as "", so tests that care about the difference count them in SQL.
        db::Recordset rs = work.query(QStringLiteral("SELECT code, sname FROM wコードマスタ ORDER BY code, rowid"));
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            out << rs.value(0).toString() + QLatin1Char(':') + rs.value(1).toString();
        return out;
    }
    void setWorkName(const QString &code, const db::Value &name)
    {
        run(work, QStringLiteral("UPDATE wコードマスタ SET sname = ? WHERE code = ?"), {name, code});
    }
    void tick(const QString &code) { run(work, QStringLiteral("UPDATE wコードマスタ SET チェック = 1 WHERE code = ?"), {code}); }
    // An unnamed slot for each code in the range. With from = 1, code 03 sits at index 2, which is
    // how the expected lists below are filled in.
    QStringList free(int from, int to)
    {
        QStringList l;
        for (int i = from; i <= to; ++i)
            l << QString();
        return l;
    }
};

} // namespace

TEST_F(CodeMasterTest, TheKindListOffersThirteenKindsInOrder)
{
    EXPECT_EQ(コード区分一覧(), (QStringList{"単位", "担当", "敬称", "顧客区分", "商品区分", "メモ", "入金金種", "見積ランク",
                                         "支払条件", "有効期限", "受渡場所", "タックシール", "領収書但書"}));
}

TEST_F(CodeMasterTest, AKindWithoutStoredRowsShowsNinetyNineFreeSlots)
{
    run(data, "DELETE FROM コードマスタ WHERE kcode = '担当'");
    // The result counts the stored rows found, not the slots shown: 0 here although the work table
    // gets 99.
    EXPECT_EQ(Readコードマスタ(data, work, "担当"), 0);
    const QStringList rows = workRows();
    ASSERT_EQ(rows.size(), 99);
    EXPECT_EQ(rows.first(), "01:");
    EXPECT_EQ(rows.last(), "99:");
    EXPECT_EQ(count(work, "SELECT COUNT(*) FROM wコードマスタ WHERE sname IS NOT NULL OR チェック <> 0"), 0);
}

TEST_F(CodeMasterTest, ReadingFillsTheSlotsInCodeOrder)
{
    fillKind("単位", {"個", "箱", "本"});
    // 99 and not 3, because the unnamed slots of the kind are stored rows as well.
    EXPECT_EQ(Readコードマスタ(data, work, "単位"), 99);
    EXPECT_EQ(workRows().mid(0, 4), (QStringList{"01:個", "02:箱", "03:本", "04:"}));
}

TEST_F(CodeMasterTest, RegisteringWritesNinetyNineRowsUnderTheirPositions)
{
    // Two names only, typed in rows 3 and 7; an emptied cell is no entry.
    Readコードマスタ(data, work, "担当");
    setWorkName("03", "佐藤");
    setWorkName("07", "鈴木");
    setWorkName("05", "");
    ASSERT_FALSE(Entryコードマスタ(data, work, "担当"));
    EXPECT_EQ(count(data, "SELECT COUNT(*) FROM コードマスタ WHERE kcode = '担当'"), 99);
    // 99 rows with 99 distinct codes means that no code is doubled and none is skipped.
    EXPECT_EQ(count(data, "SELECT COUNT(DISTINCT code) FROM コードマスタ WHERE kcode = '担当'"), 99);
    QStringList expected = free(1, 99);
    // Names keep the row they were typed in: index 2 is code 03 and index 6 is code 07, with the
    // gaps between them kept.
    expected[2] = "佐藤";
    expected[6] = "鈴木";
    EXPECT_EQ(kindNames("担当"), expected);
    // The cell emptied in row 05 must be stored as NULL; kindNames() alone could not tell it from
    // ''.
    EXPECT_EQ(count(data, "SELECT COUNT(*) FROM コードマスタ WHERE kcode = '担当' AND sname = ''"), 0);
}

TEST_F(CodeMasterTest, RegisteringWithoutAKindIsRefused)
{
    EXPECT_TRUE(Entryコードマスタ(data, work, ""));
    EXPECT_TRUE(Deleteコードマスタ(data, work, ""));
}

TEST_F(CodeMasterTest, DeletingTickedEntriesClosesUpTheRest)
{
    fillKind("単位", {"A", "B", "C", "D", "E"});
    Readコードマスタ(data, work, "単位");
    tick("02");
    tick("04");
    ASSERT_FALSE(Deleteコードマスタ(data, work, "単位"));
    // Codes 02 and 04 go, so A, C, E move to 01, 02, 03 and the end is filled up with free slots
    // to 99 again.
    QStringList expected = free(1, 99);
    expected[0] = "A";
    expected[1] = "C";
    expected[2] = "E";
    EXPECT_EQ(kindNames("単位"), expected);
    // The screen shows the kind as stored, unticked.
    EXPECT_EQ(workRows().mid(0, 4), (QStringList{"01:A", "02:C", "03:E", "04:"}));
    EXPECT_EQ(workRows().size(), 99);
    EXPECT_EQ(count(work, "SELECT COUNT(*) FROM wコードマスタ WHERE チェック <> 0"), 0);
}

TEST_F(CodeMasterTest, FreeSlotsBetweenEntriesMoveUpWithThem)
{
    fillKind("単位", {"A", "B"});
    // The kind now reads A, B, free, free, Z. Taking out 01 moves the rest up by one as it stands,
    // so both free slots stay between B and Z.
    run(data, "UPDATE コードマスタ SET sname = 'Z' WHERE kcode = '単位' AND code = '05'");
    Readコードマスタ(data, work, "単位");
    tick("01");
    ASSERT_FALSE(Deleteコードマスタ(data, work, "単位"));
    EXPECT_EQ(kindNames("単位").mid(0, 5), (QStringList{"B", "", "", "Z", ""}));
}

TEST_F(CodeMasterTest, DeletingWithNothingTickedRegistersThePendingEdits)
{
    Readコードマスタ(data, work, "敬称");
    setWorkName("02", "様");
    // Deleting registers what remains in the work table, so an edit not yet registered is stored
    // even when no row is ticked.
    ASSERT_FALSE(Deleteコードマスタ(data, work, "敬称"));
    EXPECT_EQ(kindNames("敬称").mid(0, 3), (QStringList{"", "様", ""}));
}

TEST_F(CodeMasterTest, TheRateOfACustomerClassSurvivesTheDeletionOfOthers)
{
    Readコードマスタ(data, work, "顧客区分");
    setWorkName("01", "卸");
    setWorkName("02", "小売");
    // The rate belongs to 小売 and not to slot 02: once 卸 is deleted it has to turn up under code 01
    // together with the name.
    run(work, "UPDATE wコードマスタ SET 掛率 = 80 WHERE code = '02'");
    ASSERT_FALSE(Entryコードマスタ(data, work, "顧客区分"));
    EXPECT_EQ(data.scalar("SELECT 掛率 FROM コードマスタ WHERE kcode = '顧客区分' AND code = '02'").toDouble(), 80.0);
    Readコードマスタ(data, work, "顧客区分");
    tick("01");
    ASSERT_FALSE(Deleteコードマスタ(data, work, "顧客区分"));
    db::Recordset rs = data.query("SELECT sname, 掛率 FROM コードマスタ WHERE kcode = '顧客区分' AND code = '01'");
    EXPECT_EQ(rs.value(0).toString(), "小売");
    EXPECT_EQ(rs.value(1).toDouble(), 80.0);
}

TEST_F(CodeMasterTest, AFailedRegistrationLeavesTheKindWhole)
{
    fillKind("担当", {"佐藤", "鈴木"});
    Readコードマスタ(data, work, "担当");
    setWorkName("01", "高橋");
    // Set after fillKind(), which writes to the same table.
    failWrites("コードマスタ");
    EXPECT_TRUE(Entryコードマスタ(data, work, "担当"));
    QStringList expected = free(1, 99);
    expected[0] = "佐藤";
    expected[1] = "鈴木";
    // All 99 slots are compared, because a registration that cleared the kind before failing would
    // leave some of them missing.
    EXPECT_EQ(kindNames("担当"), expected);
}

TEST_F(CodeMasterTest, AFailedDeletionKeepsTheTicksAndTheStoredKind)
{
    fillKind("担当", {"佐藤", "鈴木"});
    Readコードマスタ(data, work, "担当");
    tick("01");
    failWrites("コードマスタ");
    EXPECT_TRUE(Deleteコードマスタ(data, work, "担当"));
    EXPECT_EQ(kindNames("担当").mid(0, 2), (QStringList{"佐藤", "鈴木"}));
    // The tick on 佐藤 is still there, so the deletion can be tried again without ticking anew.
    EXPECT_EQ(count(work, "SELECT COUNT(*) FROM wコードマスタ WHERE チェック <> 0 AND sname = '佐藤'"), 1);
}

TEST_F(CodeMasterTest, PhrasesAreStoredWithEmptyRowsAndReadHighestCountFirst)
{
    run(work, "INSERT INTO w売伝備考 (sname, cnt) VALUES ('配達', 2), (NULL, NULL), ('持参', 9), ('至急', 5)");
    ASSERT_FALSE(Entry売伝備考(data, work));
    EXPECT_EQ(count(data, "SELECT COUNT(*) FROM 売伝備考"), 4);
    EXPECT_EQ(count(data, "SELECT COUNT(*) FROM 売伝備考 WHERE sname IS NULL"), 1);
    Read売伝備考(data, work);
    QStringList order;
    db::Recordset rs = work.query("SELECT sname FROM w売伝備考 ORDER BY rowid");
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        order << rs.value(0).toString();
    // Counts 9, 5, 2 come first and the row without a count last. Four rows and not eight show
    // that reading replaces what the work table held.
    EXPECT_EQ(order, (QStringList{"持参", "至急", "配達", ""}));
}

TEST_F(CodeMasterTest, RegisteringAnEmptyPhraseListEmptiesTheTable)
{
    run(data, "INSERT INTO 売伝備考 (sname, cnt) VALUES ('配達', 2)");
    Read売伝備考(data, work);
    // This empties the work table only; the stored phrase goes with the registration that follows.
    ASSERT_FALSE(Clearコード売伝備考明細(work));
    ASSERT_FALSE(Entry売伝備考(data, work));
    EXPECT_EQ(count(data, "SELECT COUNT(*) FROM 売伝備考"), 0);
}

TEST_F(CodeMasterTest, AFailedPhraseRegistrationKeepsTheStoredPhrases)
{
    run(data, "INSERT INTO 売伝備考 (sname, cnt) VALUES ('配達', 2), ('持参', 1)");
    run(work, "INSERT INTO w売伝備考 (sname, cnt) VALUES ('至急', 3)");
    failWrites("売伝備考");
    EXPECT_TRUE(Entry売伝備考(data, work));
    // Two rows mean the old phrases were neither removed nor joined by the new one.
    EXPECT_EQ(count(data, "SELECT COUNT(*) FROM 売伝備考"), 2);
}
