/*
 * Runs WorkTableSource and Grid on a real database file and checks that edits made in the grid
 * arrive in the table. The fixture creates the file in a temporary folder and fills a table with
 * five rows, then deletes one, so the stored row numbers have a gap that the grid's row positions
 * do not. The grid is given its columns first and then a source bound to a table name; Enter or
 * commit() writes an edit. Results are read back with SQL, past the grid, so what the grid only
 * shows cannot pass for stored data.
 */
#include "platform/db/database.h"
#include "platform/ui/grid.h"
#include "platform/ui/worktablesource.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include "tests/support/printers.h"

using namespace ui;
using base::Currency;
using db::Value;

namespace {

void typeIntoFocus(const QString &text)
{
    // The focus is looked up again for each character, because the first one may open a cell
    // editor that takes the focus and must receive the rest.
    for (QChar ch : text)
        QTest::keyClicks(QApplication::focusWidget(), QString(ch));
}

struct WorkTableFixture : ::testing::Test {
    // Declared before the database: members are destroyed in reverse order, so the database object
    // goes before the folder that holds its file.
    QTemporaryDir dir;
    db::Database work;
    void SetUp() override
    {
        db::Error e;
        work = db::Database::create(dir.filePath(QStringLiteral("Rumo2Work2K.mdb")), &e);
        ASSERT_FALSE(e) << e.text().toStdString();
        // The result of execScript and exec tests true on failure, hence ASSERT_FALSE around
        // statements that should work.
        ASSERT_FALSE(work.execScript(QStringLiteral(
            "CREATE TABLE \"w商品マスタ\" (\"チェック\" BOOLEAN DEFAULT 0, code INTEGER DEFAULT 0,"
            " \"名称\" TEXT(40) COLLATE NOCASE, \"単価\" CURRENCY, \"日付\" DATETIME);")));
        // Row i gets code i, the name 品i and a price of 100 times i yen. The check field falls
        // back to its default 0 and the date stays Null.
        for (int i = 1; i <= 5; ++i)
            ASSERT_FALSE(work.exec(QStringLiteral("INSERT INTO \"w商品マスタ\" (code, \"名称\", \"単価\") VALUES (?, ?, ?)"),
                                   {Value(i), Value(QStringLiteral("品%1").arg(i)), Value(Currency::fromYen(100 * i))}));
        // A gap in the rowids, as deletions leave.
        ASSERT_FALSE(work.exec(QStringLiteral("DELETE FROM \"w商品マスタ\" WHERE code = 3")));
    }
    // Reads one field of the row with this code straight from the table. The field name is put
    // into the SQL text because a column name cannot be a bound parameter; the code is bound.
    Value stored(const char *field, int code)
    {
        return work.scalar(QStringLiteral("SELECT \"%1\" FROM \"w商品マスタ\" WHERE code = ?").arg(QString::fromUtf8(field)),
                           {Value(code)});
    }
};

} // namespace

TEST_F(WorkTableFixture, RowsComeInStoredOrderWithTheirKinds)
{
    WorkTableSource src(work, QStringLiteral("w商品マスタ"));
    EXPECT_EQ(src.fieldNames(), (QStringList{"チェック", "code", "名称", "単価", "日付"}));
    const QVector<qint64> ids = src.rowids();
    ASSERT_EQ(ids.size(), 4);
    // The four rows left have codes 1, 2, 4 and 5, so ids[3] is code 5 and ids[1] is code 2. The
    // rows must come back in the order asked for, not in stored order.
    const auto rows = src.fetch({ids[3], ids[1]});
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0][1].toInt(), 5);
    EXPECT_EQ(rows[1][1].toInt(), 2);
    EXPECT_EQ(rows[0][3].value<Currency>(), Currency::fromYen(500));
    EXPECT_TRUE(rows[0][4].isNull());
}

TEST_F(WorkTableFixture, GridEditsReachTheTableByRowidExactly)
{
    Grid grid;
    grid.setColumns({GridColumn::check(QStringLiteral("チェック"), QString()),
                     GridColumn::number(QStringLiteral("code"), QStringLiteral("code"), GridColumn::Kind::Integer, {}),
                     GridColumn::text(QStringLiteral("名称"), QStringLiteral("名称")),
                     GridColumn::number(QStringLiteral("単価"), QStringLiteral("単価"), GridColumn::Kind::Currency,
                                        QStringLiteral("Standard")),
                     GridColumn::date(QStringLiteral("日付"), QStringLiteral("日付"), QStringLiteral("yy/mm/dd"))});
    grid.setSource(std::make_unique<WorkTableSource>(work, QStringLiteral("w商品マスタ")));
    grid.show();
    QApplication::setActiveWindow(&grid);
    grid.setFocus();
    ASSERT_EQ(grid.rowCount(), 4);
    grid.setCurrentCell(2, 3); // code 4
    typeIntoFocus(QStringLiteral("1234.56"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // A yen is 10000 units here, so 1234.56 is exactly 12345600 units. Comparing units would show
    // a rounding error that the formatted text hides.
    EXPECT_EQ(stored("単価", 4).toCurrency(), Currency::fromUnits(12345600));
    EXPECT_EQ(grid.text(2, 3), QStringLiteral("1,234.56"));

    grid.setCurrentCell(2, 4);
    typeIntoFocus(QStringLiteral("24/4/1"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // The two-digit year 24 is read as 2024.
    EXPECT_EQ(stored("日付", 4).toDate(), QDate(2024, 4, 1));

    // An empty QVariant has to be stored as Null, not as empty text. This edit and the next are on
    // the same row and wait for one commit.
    grid.setValue(0, QStringLiteral("名称"), QVariant());
    grid.setValue(0, QStringLiteral("チェック"), true);
    ASSERT_TRUE(grid.commit());
    EXPECT_TRUE(stored("名称", 1).isNull());
    EXPECT_TRUE(stored("チェック", 1).toBool());

    auto row = grid.appendRow();
    ASSERT_TRUE(row);
    EXPECT_EQ(grid.value(*row, QStringLiteral("code")).toInt(), 0) << "the table's default";
    // Codes 1, 2, 4 and 5 sit in rows 0 to 3, so row 1 is code 2. The appended row comes after
    // them and shifts nothing.
    EXPECT_TRUE(grid.deleteRow(1));
    EXPECT_TRUE(work.scalar(QStringLiteral("SELECT count(*) FROM \"w商品マスタ\" WHERE code = 2")).toInt() == 0);
}

TEST_F(WorkTableFixture, AWriteThatFailsIsReportedAndStaysPending)
{
    Grid grid;
    grid.setColumns({GridColumn::text(QStringLiteral("名称"), QStringLiteral("名称"))});
    grid.setSource(std::make_unique<WorkTableSource>(work, QStringLiteral("w商品マスタ")));
    // The grid has already read its rows, so its row 0 still refers to the deleted record and the
    // write finds nothing to change.
    ASSERT_FALSE(work.exec(QStringLiteral("DELETE FROM \"w商品マスタ\" WHERE code = 1"))); // gone under the grid
    int failed = -1;
    QObject::connect(&grid, &Grid::rowWriteFailed, [&](int r) { failed = r; });
    grid.setCurrentCell(0, 0);
    grid.setValue(0, 0, QStringLiteral("新"));
    EXPECT_FALSE(grid.commit());
    EXPECT_EQ(failed, 0);
    // The refused edit is kept, so the user's input is not lost and can be committed again.
    EXPECT_TRUE(grid.isDirty());
}

// Rows typed on the new-row line are inserted into the work table, numbered
// by the table; an insert the table refuses is reported and stays typed.
TEST_F(WorkTableFixture, NewRowLineInsertsIntoTheTable)
{
    // The key is left out of the grid's columns, so the database numbers the rows itself. The
    // CHECK gives the test an amount that the table refuses: one thousand million or more.
    ASSERT_FALSE(work.execScript(QStringLiteral(
        "CREATE TABLE \"w入金伝票\" (\"行番号\" INTEGER PRIMARY KEY, \"名称\" TEXT(255) COLLATE NOCASE,"
        " \"入金額\" CURRENCY CHECK (\"入金額\" IS NULL OR \"入金額\" < 1000000000));")));
    Grid grid;
    grid.setColumns({GridColumn::text(QStringLiteral("名称"), QStringLiteral("名称")),
                     GridColumn::number(QStringLiteral("入金額"), QStringLiteral("入金額"), GridColumn::Kind::Currency,
                                        QStringLiteral("#,###"))});
    grid.setAllowAddNew(true);
    grid.setSource(std::make_unique<WorkTableSource>(work, QStringLiteral("w入金伝票")));
    grid.show();
    QApplication::setActiveWindow(&grid);
    grid.setFocus();
    // The table is empty, so the only line is the one for new rows, at row 0.
    ASSERT_EQ(grid.currentRow(), 0);
    int failed = -1;
    QObject::connect(&grid, &Grid::rowWriteFailed, [&](int r) { failed = r; });

    typeIntoFocus(QStringLiteral("Yamada"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    typeIntoFocus(QStringLiteral("5000"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(work.scalar(QStringLiteral("SELECT count(*) FROM \"w入金伝票\"")).toInt(), 1);
    EXPECT_EQ(work.scalar(QStringLiteral("SELECT \"入金額\" FROM \"w入金伝票\" WHERE \"行番号\" = 1")).toCurrency(),
              Currency::fromYen(5000));
    EXPECT_EQ(grid.currentRow(), 1) << "Enter on the last cell goes on to the new line";

    // Skips the name, which stays empty, and goes to the amount, the last cell, where Enter tries
    // to write the row.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    typeIntoFocus(QStringLiteral("2000000000"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // 2000000000 breaks the CHECK, so the insert fails. Row 1 stays a row being added with its
    // amount still in it, and the table keeps its one record.
    EXPECT_EQ(failed, 1);
    EXPECT_TRUE(grid.isAddingRow());
    EXPECT_EQ(grid.value(1, 1).value<Currency>(), Currency::fromYen(2000000000));
    EXPECT_EQ(work.scalar(QStringLiteral("SELECT count(*) FROM \"w入金伝票\"")).toInt(), 1);
    // The same pending row with an allowed amount now goes in as number 2; the refused insert did
    // not use up a number.
    grid.setValue(1, 1, QVariant::fromValue(Currency::fromYen(100)));
    EXPECT_TRUE(grid.commit());
    EXPECT_EQ(work.scalar(QStringLiteral("SELECT \"入金額\" FROM \"w入金伝票\" WHERE \"行番号\" = 2")).toCurrency(),
              Currency::fromYen(100));
}
