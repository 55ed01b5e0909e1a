// A layout reading a work table through RecordsetRows.

#include "reportfixtures.h"

#include "platform/db/database.h"
#include "platform/report/layout.h"
#include "platform/report/recordsetrows.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace report;
using namespace report_test;

namespace {

// Runs a report layout against a database file in a temporary folder and checks which texts reach
// the page. SetUp fills one table with three rows; print adds the controls, hangs a RecordsetRows
// on the fixture's layout and runs it. Each test calls print once, because a second call would add
// the same controls to that layout again.
class WorkTable : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        database = db::Database::create(dir.filePath("work.mdb"));
        ASSERT_TRUE(database.isOpen());
        // The result tests true on failure, hence ASSERT_FALSE around a call that has to succeed.
        ASSERT_FALSE(database.execScript(
            "CREATE TABLE w商品マスタ (名称 TEXT COLLATE NOCASE, 単価 CURRENCY, 日付 TEXT);"));
        const QList<db::Params> rows = {
            {QString("乙"), db::Currency::fromUnits(12345678), QString("2007-07-15 00:00:00")},
            {QString("甲"), db::Value(), db::Value()},
            {QString("丙"), db::Currency::fromYen(0), QString("2024-04-01 00:00:00")},
        };
        for (const db::Params &row : rows)
            ASSERT_FALSE(database.exec("INSERT INTO w商品マスタ VALUES (?, ?, ?)", row));
    }

    PageList print(const QString &recordSource, RecordsetRows **source = nullptr)
    {
        layout.detail().setHeight(300);
        layout.detail().add({
            {"txt名称", ControlKind::Field, 0, 0, 2000, 270, {}, 12, Alignment::Left, "", "名称"},
            {"txt単価", ControlKind::Field, 2000, 0, 2000, 270, {}, 12, Alignment::Right, "#,##0", "単価"},
        });
        auto rows = std::make_shared<RecordsetRows>(database, recordSource);
        // The raw pointer lets a test ask for error() after the run. The layout is handed the
        // shared pointer, so the caller must not delete it.
        if (source)
            *source = rows.get();
        layout.setDataSource(rows);
        return layout.run();
    }

    // Declared before the database, so the folder is destroyed after the database whose file lies
    // in it.
    QTemporaryDir dir;
    db::Database database;
    Layout layout;
};

TEST_F(WorkTable, ATableNamePrintsItsRowsInStoredOrderWithExactMoney)
{
    const PageList pages = print("w商品マスタ");
    EXPECT_EQ(textsOf(pages, 1, "txt名称"), QStringList({"乙", "甲", "丙"}));
    // An empty price prints nothing; 1234.5678 rounds for display only.
    EXPECT_EQ(textsOf(pages, 1, "txt単価"), QStringList({"1,235", "0"}));
    EXPECT_EQ(RecordsetRows::toVariant(db::Currency::fromUnits(12345678)).value<base::Currency>().units(), 12345678);
}

TEST_F(WorkTable, ASelectStatementRunsAsItStandsAndEveryRunReadsAfresh)
{
    RecordsetRows *rows = nullptr;
    const PageList first = print("select * from w商品マスタ order by 名称 desc;", &rows);
    EXPECT_EQ(textsOf(first, 1, "txt名称"), QStringList({"甲", "乙", "丙"}));
    ASSERT_FALSE(database.exec("DELETE FROM w商品マスタ WHERE 名称 = ?", {QString("丙")}));
    // Runs the same layout and source again without print, so the missing 丙 can come only from a
    // new read of the table.
    EXPECT_EQ(textsOf(layout.run(), 1, "txt名称"), QStringList({"甲", "乙"}));
    EXPECT_FALSE(rows->error().isError());
}

TEST_F(WorkTable, AFailedReadGivesNoRowsAndKeepsTheReason)
{
    RecordsetRows *rows = nullptr;
    const PageList pages = print("w無いテーブル", &rows);
    // A source without rows still gives one page, just with no detail texts on it.
    ASSERT_EQ(pages.count(), 1);
    EXPECT_TRUE(textsOf(pages, 1, "txt名称").isEmpty());
    EXPECT_TRUE(rows->error().isError());
}

} // namespace
