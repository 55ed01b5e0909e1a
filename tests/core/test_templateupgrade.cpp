#include "core/startup.h"
#include "core/templatestamp.h"
#include "core/templateupgrade.h"
#include "tests/support/testfiles.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

using namespace core;
using testing_support::TestFiles;

namespace {

QString tpl(const char *name)
{
    return TestFiles::templateDir() + QLatin1Char('/') + QLatin1String(name);
}

// Every row of a table in stored order, one text line each.
QStringList rowsOf(db::Database &d, const QString &table, const QString &columns = QStringLiteral("*"))
{
    QStringList out;
    db::Recordset rs = d.query(QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid").arg(columns, db::Database::quoteName(table)));
    for (rs.moveFirst(); rs.isValid() && !rs.eof(); rs.moveNext()) {
        QStringList cells;
        for (int i = 0; i < rs.fieldNames().size(); ++i)
            cells << (rs.value(i).isNull() ? QStringLiteral("<null>") : rs.value(i).toString());
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}

QStringList columnNames(db::Database &d, const QString &table)
{
    QStringList r;
    for (const db::Column &c : d.columns(table))
        r << c.name;
    return r;
}

QByteArray contents(const QString &path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

bool start(const TestFiles &f)
{
    Session s;
    StartupOptions o;
    o.programFolder = f.folder();
    o.today = QDate(2024, 4, 15);
    const StartupResult r = runStartup(s, o);
    EXPECT_TRUE(r.ok) << qPrintable(r.message);
    closeDatabases(s);
    return r.ok;
}

} // namespace

TEST(TemplateUpgrade, AnOlderProgramFolderGetsTheNewTablesAndKeepsTheUsersRows)
{
    TestFiles f;
    db::Error e;
    db::Database shippedWork = db::Database::open(tpl("Rumo2Work2K.mdb"), &e);
    db::Database shippedData = db::Database::open(tpl("Rumo2Data2K.mdb"), &e);
    ASSERT_TRUE(shippedWork.isOpen() && shippedData.isOpen());
    {
        // A work file of an earlier build: no slip or estimate grid tables, a
        // catalogue without the estimates and 顧客マスタ.備考, other help texts,
        // and the user's own: the data path, a pending backup, a table of its own.
        db::Database w = f.openWork();
        for (const char *sql : {
                 "PRAGMA user_version = 12345",  // an earlier build's stamp
                 "DROP TABLE \"w売伝明細\"", "DROP TABLE \"w見積明細\"",
                 "DELETE FROM \"テーブル更新情報\" WHERE \"テーブル名\" IN ('見積書', '見積書ヘッダ')",
                 "DELETE FROM \"テーブル更新情報\" WHERE \"テーブル名\" = '顧客マスタ' AND \"フィールド名\" = '備考'",
                 "UPDATE \"専用伝票HELP\" SET \"内容\" = 'old'",
                 "DELETE FROM \"専用伝票\" WHERE rowid > 2",
                 "CREATE TABLE \"自前\" (\"x\" INTEGER)", "INSERT INTO \"自前\" VALUES (7)",
                 "INSERT INTO \"w顧客元帳ヘッダバック\" (\"伝票番号\", \"名称\") VALUES (12, '山田商店')",
                 "UPDATE \"RuHint\" SET \"Contents\" = '自分の説明' WHERE rowid = 1",
                 // Tables of another build's columns: a scratch table with a leftover
                 // row, a backup holding a pending row, an empty backup.
                 "ALTER TABLE \"w顧客一覧\" DROP COLUMN \"敬称\"", "INSERT INTO \"w顧客一覧\" (\"名称\") VALUES ('残り')",
                 "ALTER TABLE \"w売伝明細バック\" ADD COLUMN \"旧\" INTEGER", "INSERT INTO \"w売伝明細バック\" (\"旧\") VALUES (5)",
                 "ALTER TABLE \"w入金伝票バック\" ADD COLUMN \"旧\" INTEGER"})
            ASSERT_FALSE(w.exec(QString::fromUtf8(sql))) << sql;
        ASSERT_FALSE(w.exec("INSERT INTO \"管理\" (\"DataPath\") VALUES (?)", {f.dataPath()}));
        // A data file of that build: no estimates, no 備考, no record of product
        // changes, an older stamp, and business rows.
        db::Database d = f.openData();
        for (const char *sql : {
                 "PRAGMA user_version = 12345", "DROP TABLE \"見積書\"", "DROP TABLE \"見積書ヘッダ\"",
                 "DROP TRIGGER \"商品マスタ変更_追加\"", "DROP TRIGGER \"商品マスタ変更_更新\"",
                 "DROP TRIGGER \"商品マスタ変更_削除\"", "DROP TABLE \"商品マスタ変更\"",
                 "INSERT INTO \"商品マスタ\" (\"code\", \"名称\") VALUES (7, '緑茶')",
                 "ALTER TABLE \"顧客マスタ\" DROP COLUMN \"備考\"",
                 "UPDATE \"自社情報\" SET \"Version\" = '2.70', \"自社名\" = '山田商店'",
                 "INSERT INTO \"顧客マスタ\" (\"code\", \"名称\") VALUES (501, '得意先')"})
            ASSERT_FALSE(d.exec(QString::fromUtf8(sql))) << sql;
    }
    const QStringList backupBefore = [&] { db::Database w = f.openWork(); return rowsOf(w, "w顧客元帳ヘッダバック"); }();
    const QStringList hintsBefore = [&] { db::Database w = f.openWork(); return rowsOf(w, "RuHint"); }();

    ASSERT_TRUE(start(f));
    {
        db::Database w = f.openWork();
        for (const char *t : {"w売伝明細", "w見積明細", "w顧客一覧", "w入金伝票バック"})
            EXPECT_EQ(columnNames(w, t), columnNames(shippedWork, t)) << t;
        EXPECT_EQ(w.scalar("SELECT count(*) FROM \"w顧客一覧\"").toInt(), 0);
        EXPECT_EQ(w.scalar("SELECT \"旧\" FROM \"w売伝明細バック\"").toInt(), 5);
        // The catalogue's presence marks are the upgrade's scratch.
        const QString catalogue = QStringLiteral("\"テーブル名\", \"フィールド名\", \"型\", \"長さ\"");
        EXPECT_TRUE(rowsOf(w, "テーブル更新情報", catalogue) == rowsOf(shippedWork, "テーブル更新情報", catalogue));
        for (const char *t : {"専用伝票", "専用伝票HELP"})
            EXPECT_TRUE(rowsOf(w, t) == rowsOf(shippedWork, t)) << t;
        EXPECT_EQ(w.scalar("SELECT \"DataPath\" FROM \"管理\"").toString(), f.dataPath());
        EXPECT_EQ(w.scalar("SELECT count(*) FROM \"管理\"").toInt(), 1);
        EXPECT_EQ(rowsOf(w, "w顧客元帳ヘッダバック"), backupBefore);
        EXPECT_EQ(rowsOf(w, "RuHint"), hintsBefore);
        EXPECT_EQ(rowsOf(w, "自前"), QStringList{"7"});

        db::Database d = f.openData();
        for (const char *t : {"見積書", "見積書ヘッダ"})
            EXPECT_EQ(columnNames(d, t), columnNames(shippedData, t)) << t;
        EXPECT_TRUE(d.scalar("SELECT count(*) FROM sqlite_master WHERE type = 'index' AND name = '見積書ヘッダ_伝票番号'").toInt());
        // The new catalogue came first, so the new column follows.
        EXPECT_TRUE(columnNames(d, "顧客マスタ").contains("備考"));
        EXPECT_EQ(d.scalar("SELECT \"自社名\" FROM \"自社情報\"").toString(), "山田商店");
        EXPECT_EQ(d.scalar("SELECT \"名称\" FROM \"顧客マスタ\" WHERE \"code\" = 501").toString(), "得意先");
        // The existing products table got the template's triggers: a rename is recorded.
        EXPECT_EQ(d.scalar("SELECT count(*) FROM sqlite_master WHERE type = 'trigger' AND tbl_name = '商品マスタ'").toInt(), 3);
        ASSERT_FALSE(d.exec("UPDATE \"商品マスタ\" SET \"名称\" = '煎茶' WHERE \"code\" = 7"));
        EXPECT_EQ(d.scalar("SELECT \"行\" FROM \"商品マスタ変更\"").toLongLong(),
                  d.scalar("SELECT rowid FROM \"商品マスタ\" WHERE \"code\" = 7").toLongLong());
    }

    // A second start has nothing to do and writes nothing.
    const QByteArray work = contents(f.workPath()), data = contents(f.dataPath());
    ASSERT_TRUE(start(f));
    EXPECT_TRUE(contents(f.workPath()) == work);
    EXPECT_TRUE(contents(f.dataPath()) == data);
    // A start reads the stamp from the shipped templates' headers: the build
    // must have written the stamp of their contents there.
    for (const char *shipped : {":/schema/Rumo2Work2K.mdb", ":/schema/Rumo2Data2K.mdb"}) {
        const QByteArray bytes = contents(QString::fromLatin1(shipped));
        ASSERT_GT(bytes.size(), 100) << shipped;
        EXPECT_EQ(int(qFromBigEndian<quint32>(bytes.constData() + 60)), templateStamp(bytes)) << shipped;
    }
}

TEST(TemplateUpgrade, FreshCopiesOfTheTemplatesAreUpToDateAlready)
{
    TestFiles f;
    const QByteArray work = contents(f.workPath()), data = contents(f.dataPath());
    ASSERT_TRUE(start(f));
    EXPECT_TRUE(contents(f.workPath()) == work);
    EXPECT_TRUE(contents(f.dataPath()) == data);
}

TEST(TemplateUpgrade, AFailureHalfWayLeavesTheFileAsItWas)
{
    QTemporaryDir dir;
    const QString shipped = dir.filePath("shipped.db"), old = dir.filePath("old.db");
    {
        db::Database t = db::Database::create(shipped);
        ASSERT_FALSE(t.execScript("CREATE TABLE a (x INTEGER); INSERT INTO a VALUES (1);"
                                  "CREATE TABLE whole (x INTEGER); INSERT INTO whole VALUES (2);"
                                  "CREATE TABLE b (x INTEGER); CREATE INDEX ix ON b (x);"));
        // The old file holds an index of that name on another table: b cannot be made.
        db::Database o = db::Database::create(old);
        ASSERT_FALSE(o.execScript("CREATE TABLE whole (x INTEGER); INSERT INTO whole VALUES (9);"
                                  "CREATE TABLE c (x INTEGER); CREATE INDEX ix ON c (x);"));
    }
    const QByteArray before = contents(old);
    {
        db::Database o = db::Database::open(old);
        EXPECT_FALSE(upgradeFromTemplate(o, shipped, TemplatePolicy{{"whole"}}));
        EXPECT_FALSE(o.hasTable("a"));
        EXPECT_EQ(rowsOf(o, "whole"), QStringList{"9"});
        EXPECT_EQ(o.scalar("PRAGMA user_version").toInt(), 0);
    }
    EXPECT_TRUE(contents(old) == before);

    // Without the clash it goes through, once.
    {
        db::Database o = db::Database::open(old);
        ASSERT_FALSE(o.exec("DROP INDEX ix"));
        EXPECT_TRUE(upgradeFromTemplate(o, shipped, TemplatePolicy{{"whole"}}));
        EXPECT_EQ(rowsOf(o, "a"), QStringList{"1"});
        EXPECT_EQ(rowsOf(o, "whole"), QStringList{"2"});
        EXPECT_TRUE(o.hasTable("b") && o.hasTable("c"));
        ASSERT_FALSE(o.exec("INSERT INTO whole VALUES (3)"));
        EXPECT_TRUE(upgradeFromTemplate(o, shipped, TemplatePolicy{{"whole"}}));
        EXPECT_EQ(rowsOf(o, "whole"), (QStringList{"2", "3"}));
    }
}
