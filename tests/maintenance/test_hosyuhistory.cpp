// A customer's product sales history read into the work table, edited there
// and written back whole.
#include "maintenance/hosyuhistory.h"
#include "tests/support/datafiles.h"
#include "tests/support/printers.h"

using namespace maintenance;

namespace {

// The data file holds the stored history of all customers, the work file the edit copy of one.
// Each test stores rows with sold(), lets the functions move them, and looks at both sides through
// history() and editCopy().
struct SalesHistory : testing_support::DataFilesTest
{
    void sold(const QString &customer, int code, const QString &product, int times, qint64 price = 100,
              const QString &category = QStringLiteral("食品"))
    {
        // Unit and tax flag are fixed, as no test here varies them; times goes into 回数, which
        // decides the reading order.
        run(data, QStringLiteral("INSERT INTO 商品売上実績 (顧客名称, code, 名称, 商品区分, 単位, 単価, 非課税, 回数) "
                                 "VALUES (?, ?, ?, ?, '個', ?, 0, ?)"),
            {customer, code, product, category, yen(price), times});
    }
    QStringList history(const QString &customer)
    {
        // Ordered by rowid, so the result also shows the order in which the rows were written
        // back.
        return joinedRows(data, QStringLiteral("SELECT code, 名称, 商品区分, 単位, 単価, 非課税, 回数 FROM 商品売上実績 "
                                               "WHERE 顧客名称 = ? ORDER BY rowid"),
                          {customer});
    }
    QStringList editCopy()
    {
        return joinedRows(work, QStringLiteral("SELECT チェック, code, 名称, 回数 FROM w商品売上実績 ORDER BY rowid"));
    }
};

} // namespace

TEST_F(SalesHistory, ReadingCopiesOneCustomersHistoryMostSoldFirst)
{
    sold(QStringLiteral("山田商店"), 1, QStringLiteral("りんご"), 3);
    sold(QStringLiteral("山田商店"), 2, QStringLiteral("みかん"), 12);
    sold(QStringLiteral("青木工業"), 9, QStringLiteral("ねじ"), 50);
    sold(QStringLiteral("山田商店"), 3, QStringLiteral("ぶどう"), 7);
    // A ticked row left from before: it must be gone after the read, and the new rows must come in
    // unticked.
    run(work, QStringLiteral("INSERT INTO w商品売上実績 (チェック, code) VALUES (1, 99)"));
    ASSERT_FALSE(Read売上実績(data, work, QStringLiteral("山田商店")));
    // Sold 12, 7 and 3 times, so the codes come as 2, 3, 1. The other customer's 50 would lead the
    // list if the name were not filtered.
    EXPECT_EQ(editCopy(), (QStringList{QStringLiteral("False/2/みかん/12"), QStringLiteral("False/3/ぶどう/7"), QStringLiteral("False/1/りんご/3")}));
    // A customer without history is no error: the read succeeds and still empties the copy. The
    // quote in the name must not break the statement.
    ASSERT_FALSE(Read売上実績(data, work, QStringLiteral("O'Neil")));
    EXPECT_TRUE(editCopy().isEmpty());
}

TEST_F(SalesHistory, WritingBackReplacesTheCustomersRowsWithTheEditCopyAndNoOneElses)
{
    sold(QStringLiteral("山田商店"), 1, QStringLiteral("りんご"), 3, 100);
    sold(QStringLiteral("山田商店"), 2, QStringLiteral("みかん"), 12, 80);
    sold(QStringLiteral("青木工業"), 9, QStringLiteral("ねじ"), 50);
    ASSERT_FALSE(Read売上実績(data, work, QStringLiteral("山田商店")));
    // 125.5 shows that a fraction of a yen survives the way back into the data file.
    run(work, QStringLiteral("UPDATE w商品売上実績 SET 単価 = 125.5, チェック = 1 WHERE code = 1"));
    ASSERT_FALSE(Entry商品売上実績(data, work, QStringLiteral("山田商店")));
    // Ticked rows are saved like the others; the class read stays.
    EXPECT_EQ(history(QStringLiteral("山田商店")), (QStringList{QStringLiteral("2/みかん/食品/個/80/False/12"),
                                                               QStringLiteral("1/りんご/食品/個/125.5/False/3")}));
    EXPECT_EQ(history(QStringLiteral("青木工業")).size(), 1);

    // The save left the edit copy and its tick alone, so the ticked row can still be counted and
    // deleted afterwards.
    EXPECT_EQ(Count売上実績チェック(work), 1);
    ASSERT_FALSE(DeleteChecked売上実績(work));
    EXPECT_EQ(Count売上実績チェック(work), 0);
    ASSERT_FALSE(Clear売上実績(work));
    // An empty edit copy is a valid history: saving it deletes the customer's stored rows, and
    // only that customer's.
    ASSERT_FALSE(Entry商品売上実績(data, work, QStringLiteral("山田商店")));
    EXPECT_TRUE(history(QStringLiteral("山田商店")).isEmpty());
    EXPECT_EQ(history(QStringLiteral("青木工業")).size(), 1);
}

TEST_F(SalesHistory, AWriteThatFailsPartWayLeavesTheOldHistoryWhole)
{
    sold(QStringLiteral("山田商店"), 1, QStringLiteral("りんご"), 3);
    sold(QStringLiteral("山田商店"), 2, QStringLiteral("みかん"), 12);
    ASSERT_FALSE(Read売上実績(data, work, QStringLiteral("山田商店")));
    const QStringList before = history(QStringLiteral("山田商店"));
    run(work, QStringLiteral("UPDATE w商品売上実績 SET 名称 = '不可' WHERE code = 1"));
    // The copy holds みかん (12) before りんご (3), so the save gets one row in before the renamed
    // second one is refused. The old rows are already replaced in part by then, and only undoing
    // the whole save brings them back.
    run(data, QStringLiteral("CREATE TEMP TRIGGER refuse BEFORE INSERT ON 商品売上実績 WHEN NEW.名称 = '不可' "
                             "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    EXPECT_TRUE(Entry商品売上実績(data, work, QStringLiteral("山田商店")).isError());
    EXPECT_EQ(history(QStringLiteral("山田商店")), before);
}

TEST_F(SalesHistory, AReadThatFailsLeavesNoOtherCustomersRowsToBeSavedUnderThisName)
{
    sold(QStringLiteral("山田商店"), 1, QStringLiteral("りんご"), 3);
    ASSERT_FALSE(Read売上実績(data, work, QStringLiteral("山田商店")));
    ASSERT_EQ(editCopy().size(), 1);
    // Without the table the read of the next customer must fail, while the copy still holds 山田商店's
    // row.
    run(data, QStringLiteral("DROP TABLE 商品売上実績"));
    EXPECT_TRUE(Read売上実績(data, work, QStringLiteral("青木工業")).isError());
    // 登録 now would write whatever the edit copy holds as 青木工業's history.
    EXPECT_TRUE(editCopy().isEmpty());
}
