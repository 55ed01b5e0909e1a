/*
 * Checks how lines of a sales slip's work table are moved, copied, inserted and counted. Before
 * each test the fixture clears the table to its blank rows; the tests then name some lines, run an
 * operation and read the names back in stored order. The row count matters as much as the order: a
 * copy may raise it from 100 to 101, and an insert brings it back to 100 or is refused when a
 * filled line would be lost.
 */
#include "sales/lineops.h"
#include "sales/worktables.h"
#include "salesfixture.h"

using namespace sales;
using sales_testing::SalesFixture;

namespace {

struct LineOps : SalesFixture
{
    // The helpers below write w売伝明細 into their SQL, so these tables must include that same one.
    LineTables t = 売伝明細Tables();

    void SetUp() override
    {
        ASSERT_FALSE(Clear伝票明細(work));
    }
    // Names line n "Ln" for the given lines.
    void name(std::initializer_list<int> lines)
    {
        for (int n : lines)
            run(work, QStringLiteral("UPDATE w売伝明細 SET 商品名 = ?, 金額 = ? WHERE 行番号 = ?"),
                {QStringLiteral("L%1").arg(n), n * 100, n});
    }
    // The names in stored order, blanks as "-", as far as the given count.
    QStringList order(int count = 7)
    {
        QStringList out;
        db::Recordset rs = work.query(QStringLiteral("SELECT 行番号, 商品名 FROM w売伝明細 ORDER BY rowid"));
        int i = 0;
        for (rs.moveFirst(); !rs.eof() && i < count; rs.moveNext(), ++i) {
            // Rows are read by rowid and checked against 行番号, so an operation that renumbers lines
            // without storing them in that order fails here.
            EXPECT_EQ(rs.value(0).toInt(), i + 1) << "numbered in stored order";
            out << (rs.value(1).isNull() ? QStringLiteral("-") : rs.value(1).toString());
        }
        return out;
    }
    // Blank rows are counted too.
    int rows() { return work.scalar(QStringLiteral("SELECT count(*) FROM w売伝明細")).toInt(); }
};

} // namespace

TEST_F(LineOps, MoveAndCopyLandInFrontOfTheLineDroppedOn)
{
    struct Case
    {
        bool copy;
        int from, to;
        QStringList expected;
        int rows;
    };
    const Case cases[] = {
        {false, 5, 2, {"L1", "L5", "L2", "L3", "L4", "L6", "-"}, 100},
        {false, 2, 5, {"L1", "L3", "L4", "L2", "L5", "L6", "-"}, 100},
        {false, 3, 3, {"L1", "L2", "L3", "L4", "L5", "L6", "-"}, 100},
        {true, 1, 3, {"L1", "L2", "L1", "L3", "L4", "L5", "L6"}, 101},
        {true, 5, 2, {"L1", "L5", "L2", "L3", "L4", "L5", "L6"}, 101},
        {true, 4, 4, {"L1", "L2", "L3", "L4", "L5", "L6", "-"}, 100},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2 → %3").arg(c.copy ? "copy" : "move").arg(c.from).arg(c.to).toStdString());
        // A copy leaves 101 rows, so each case needs a fresh table of 100.
        ASSERT_FALSE(Clear伝票明細(work));
        name({1, 2, 3, 4, 5, 6});
        ASSERT_FALSE(c.copy ? LineCopy(work, t, c.from, c.to) : LineMove(work, t, c.from, c.to));
        EXPECT_EQ(order(), c.expected);
        EXPECT_EQ(rows(), c.rows);
    }
}

TEST_F(LineOps, DeleteLeavesAGapThatTheNextInsertCloses)
{
    name({1, 2, 3});
    run(work, QStringLiteral("DELETE FROM w売伝明細 WHERE 行番号 = 3"));
    EXPECT_EQ(rows(), 99);
    EXPECT_EQ(InsertLine(work, t, 1), InsertResult::Inserted);
    EXPECT_EQ(order(4), (QStringList{"-", "L1", "L2", "-"}));
    EXPECT_EQ(rows(), 100);
}

TEST_F(LineOps, InsertKeepsOneHundredRowsAndRefusesToPushALineOff)
{
    name({1, 2, 3});
    EXPECT_EQ(InsertLine(work, t, 2), InsertResult::Inserted);
    EXPECT_EQ(order(5), (QStringList{"L1", "-", "L2", "L3", "-"}));
    EXPECT_EQ(rows(), 100);

    // The last row holds only a quantity: still a line.
    run(work, QStringLiteral("UPDATE w売伝明細 SET 数量 = 1 WHERE 行番号 = 100"));
    EXPECT_EQ(InsertLine(work, t, 1), InsertResult::Refused);
    // A refusal leaves both the order and the row count as they were.
    EXPECT_EQ(order(5), (QStringList{"L1", "-", "L2", "L3", "-"}));
    EXPECT_EQ(rows(), 100);
    EXPECT_FALSE(insertRefusedText().isEmpty());

    // After a copy the slip has 101 rows; an insert would push two off.
    run(work, QStringLiteral("UPDATE w売伝明細 SET 数量 = NULL WHERE 行番号 = 100"));
    ASSERT_FALSE(LineCopy(work, t, 1, 5));
    EXPECT_EQ(rows(), 101);
    EXPECT_EQ(InsertLine(work, t, 1), InsertResult::Inserted);  // rows 100 and 101 were blank
    EXPECT_EQ(rows(), 100);
    ASSERT_FALSE(LineCopy(work, t, 2, 100));  // L1 again, on the last row
    // L1 on row 100 would move to 101, beyond the rows an insert keeps, so this is refused
    // although row 101 itself is blank.
    EXPECT_EQ(InsertLine(work, t, 1), InsertResult::Refused);
    EXPECT_EQ(rows(), 101);
    // An insert below the last row pushes off only blanks, the new one included.
    EXPECT_EQ(InsertLine(work, t, 101), InsertResult::Inserted);
    EXPECT_EQ(rows(), 100);
    EXPECT_EQ(work.scalar(QStringLiteral("SELECT 商品名 FROM w売伝明細 WHERE 行番号 = 100")).toString(), "L1");
}

TEST_F(LineOps, LineCountStopsAtTheFirstLineWithoutAName)
{
    EXPECT_EQ(GetLineNum(work, t.lines), 0);
    name({1, 2, 4});
    EXPECT_EQ(GetLineNum(work, t.lines), 2);
}
