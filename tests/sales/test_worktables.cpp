/*
 * Checks the work tables behind slip entry: the line table with its sort and backup copies, the
 * product pick list, and the lists of codes and customers. The fill functions read from the data
 * file and, apart from the customer list and the plain code list, write into the work file,
 * replacing what the target held. Tests read the targets by rowid because the stored order is the
 * order under test. The functions that return an error give a false value on success, hence the
 * many ASSERT_FALSE calls.
 */
#include "sales/worktables.h"
#include "salesfixture.h"

#include <QDir>
#include <QFile>

using namespace sales;
using sales_testing::SalesFixture;

namespace {

using WorkTables = SalesFixture;

// Gives name and type code of each column in declared order, so comparing two lists finds a column
// that is missing, moved or of another type.
QStringList shape(db::Database &db, const QString &table)
{
    QStringList cols;
    for (const db::Column &c : db.columns(table))
        cols << c.name + QLatin1Char(' ') + QString::number(c.typeCode);
    return cols;
}

} // namespace

// INSERT ... SELECT * pairs columns by position and not by name. If one of the three tables had
// another column order, values would land in the wrong fields without an error, so k売伝明細Columns
// and all three tables must agree.
TEST_F(WorkTables, TheLineTablesShareOneColumnListSoWholeRowsCopy)
{
    QStringList names;
    for (const char16_t *c : k売伝明細Columns)
        names << QString::fromUtf16(c);
    QStringList declared;
    for (const db::Column &c : work.columns(QStringLiteral("w売伝明細")))
        declared << c.name;
    EXPECT_EQ(declared, names);
    const QStringList lines = shape(work, QStringLiteral("w売伝明細"));
    EXPECT_EQ(shape(work, QStringLiteral("w売伝明細ソート")), lines);
    EXPECT_EQ(shape(work, QStringLiteral("w売伝明細バック")), lines);

    // A line goes round through the reorder copy and the backup unchanged.
    ASSERT_FALSE(Clear伝票明細(work));
    // The row mixes a fraction, money, text and a flag, so a conversion on the way through the
    // copies would show.
    run(work, QStringLiteral("UPDATE w売伝明細 SET 商品コード = 7, 商品名 = 'りんご', 数量 = 1.5, 単価 = 120, 金額 = 180, "
                             "非課税 = 1 WHERE 行番号 = 3"));
    run(work, QStringLiteral("INSERT INTO w売伝明細ソート SELECT * FROM w売伝明細 ORDER BY 行番号"));
    run(work, QStringLiteral("INSERT INTO w売伝明細バック SELECT * FROM w売伝明細ソート"));
    // The line table is emptied first, so whatever is found afterwards came from the backup. The
    // final count of 100 also shows that no row was lost or doubled.
    run(work, QStringLiteral("DELETE FROM w売伝明細"));
    run(work, QStringLiteral("INSERT INTO w売伝明細 SELECT * FROM w売伝明細バック"));
    db::Recordset rs = work.query(QStringLiteral("SELECT * FROM w売伝明細 WHERE 行番号 = 3"));
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.value(QStringLiteral("商品名")).toString(), "りんご");
    EXPECT_DOUBLE_EQ(rs.value(QStringLiteral("数量")).toDouble(), 1.5);
    EXPECT_EQ(rs.value(QStringLiteral("金額")).toCurrency(), base::Currency::fromYen(180));
    EXPECT_EQ(work.scalar(QStringLiteral("SELECT count(*) FROM w売伝明細")).toInt(), 100);
}

TEST_F(WorkTables, AClearedSlipHas100EmptyRowsNumbered1To100InStoredOrder)
{
    // Whatever the table held before goes.
    run(work, QStringLiteral("INSERT INTO w売伝明細 (行番号, 商品名) VALUES (5, '残り')"));
    ASSERT_FALSE(Clear伝票明細(work));
    // SQLite keeps a type with each value, so a row number could be stored as text. One distinct
    // type over the whole table rules out a mixture.
    EXPECT_EQ(column(work, QStringLiteral("SELECT DISTINCT typeof(行番号) FROM w売伝明細")), QStringList{"integer"});
    db::Recordset rs = work.query(QStringLiteral("SELECT * FROM w売伝明細 ORDER BY rowid"));
    ASSERT_EQ(rs.recordCount(), 100);
    int expected = 1;
    // The expected number rises with the stored order, so this checks the sequence 1 to 100 as
    // well as the presence of each number.
    for (rs.moveFirst(); !rs.eof(); rs.moveNext(), ++expected) {
        EXPECT_EQ(rs.value(QStringLiteral("行番号")).toInt(), expected);
        // Flags start at 0, while the remaining fields start as null; neither may be replaced by
        // empty text.
        for (const char *flag : {"非課税", "メモ", "Bold", "実績取得"})
            EXPECT_EQ(rs.value(QString::fromUtf8(flag)).toInt(), 0) << flag;
        for (const char *empty : {"商品コード", "商品名", "商品名DD", "商品区分", "単位", "数量", "単価", "金額", "かな", "クイック"})
            EXPECT_TRUE(rs.value(QString::fromUtf8(empty)).isNull()) << empty << " of row " << expected;
    }
}

// The trigger refuses row 60, well into the new rows. The clear must then return an error and undo
// everything: a half-finished one would show either no りんご or additional rows.
TEST_F(WorkTables, AFailedClearLeavesTheSlipAsItWas)
{
    run(work, QStringLiteral("INSERT INTO w売伝明細 (行番号, 商品名) VALUES (1, 'りんご')"));
    run(work, QStringLiteral("CREATE TRIGGER full BEFORE INSERT ON w売伝明細 WHEN NEW.行番号 = 60 "
                             "BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
    EXPECT_TRUE(Clear伝票明細(work));
    EXPECT_EQ(column(work, QStringLiteral("SELECT 商品名 FROM w売伝明細")), QStringList{"りんご"});
}

// The order goes by reading, with katakana sorted among hiragana: あめ, いよかん, ガム, りんご. By plain
// character codes, ガム would come after りんご, since katakana lies behind hiragana in Unicode.
TEST_F(WorkTables, ThePickListHoldsAllOrTheQuickProductsByReading)
{
    product(1, "林檎", "りんご", true, 120);
    product(2, "飴", "あめ", false, 30);
    product(3, "ガム", "ガム", true, 50);
    product(4, "伊予柑", "いよかん", false, 200);
    ASSERT_FALSE(Read商品名(data, work, QStringLiteral("すべて")));
    EXPECT_EQ(column(work, QStringLiteral("SELECT 名称 FROM w売伝商品 ORDER BY rowid")),
              (QStringList{"飴", "伊予柑", "ガム", "林檎"}));
    db::Recordset rs = work.query(QStringLiteral("SELECT * FROM w売伝商品 WHERE 名称 = '林檎'"));
    EXPECT_EQ(rs.value(QStringLiteral("単位")).toString(), "個");
    EXPECT_EQ(rs.value(QStringLiteral("単価")).toCurrency(), base::Currency::fromYen(120));
    EXPECT_EQ(rs.value(QStringLiteral("code")).toInt(), 1);
    // The pick list has these columns, but the fill leaves them null; code that reads the list
    // cannot take the tax flag from it.
    for (const char *unwritten : {"非課税", "かな", "クイック"})
        EXPECT_TRUE(rs.value(QString::fromUtf8(unwritten)).isNull()) << unwritten;

    ASSERT_FALSE(Read商品名(data, work, QStringLiteral("クイック")));
    EXPECT_EQ(column(work, QStringLiteral("SELECT 名称 FROM w売伝商品 ORDER BY rowid")), (QStringList{"ガム", "林檎"}));

    // With no quick product left, the list must become empty and not keep the two entries of the
    // previous call.
    run(data, QStringLiteral("UPDATE 商品マスタ SET クイック = 0"));
    ASSERT_FALSE(Read商品名(data, work, QStringLiteral("クイック")));
    EXPECT_EQ(work.scalar(QStringLiteral("SELECT count(*) FROM w売伝商品")).toInt(), 0);
}

// An apostrophe ends an SQL text literal unless it is doubled, so a path placed in a statement as
// it stands would break here.
TEST_F(WorkTables, ThePickListCopiesFromADataFileWhosePathHoldsAQuote)
{
    const QString folder = files.folder() + QStringLiteral("/it's");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString path = folder + QStringLiteral("/Rumo2Data2K.mdb");
    ASSERT_TRUE(QFile::copy(files.dataPath(), path));
    db::Database other = db::Database::open(path);
    ASSERT_TRUE(other.isOpen());
    // The product is added only to the copy, so finding it in the list proves that the rows came
    // from the quoted path and not from the fixture's own file.
    ASSERT_FALSE(other.exec(QStringLiteral("INSERT INTO 商品マスタ (code, 名称, ふりがな) VALUES (1, 'りんご', 'りんご')")));
    ASSERT_FALSE(Read商品名(other, work, QStringLiteral("すべて")));
    EXPECT_EQ(column(work, QStringLiteral("SELECT 名称 FROM w売伝商品")), QStringList{"りんご"});
}

TEST_F(WorkTables, TheHistoryListIsTheCustomersMostBoughtFirstWithoutCodes)
{
    // The last argument is the count that decides the order: 9, 5, 2. The 20 of 山田商店 must not
    // appear, although it is the highest.
    history("O'Brien商会", 1, "りんご", 2);
    history("O'Brien商会", 2, "みかん", 9);
    history("o'brien商会", 3, "ぶどう", 5);  // names match as the database compares them
    history("山田商店", 4, "なし", 20);
    ASSERT_FALSE(Read売上実績(data, work, QStringLiteral("O'Brien商会")));
    EXPECT_EQ(column(work, QStringLiteral("SELECT 名称 FROM w売伝商品 ORDER BY rowid")),
              (QStringList{"みかん", "ぶどう", "りんご"}));
    // Entries from the history carry no product code, unlike those that Read商品名 copies.
    EXPECT_EQ(column(work, QStringLiteral("SELECT code FROM w売伝商品")), (QStringList{"<null>", "<null>", "<null>"}));
    EXPECT_EQ(column(work, QStringLiteral("SELECT 単位 FROM w売伝商品 LIMIT 1")), QStringList{"箱"});

    // An empty name leaves the list; a customer without history empties it.
    ASSERT_FALSE(Read売上実績(data, work, QString()));
    EXPECT_EQ(work.scalar(QStringLiteral("SELECT count(*) FROM w売伝商品")).toInt(), 3);
    ASSERT_FALSE(Read売上実績(data, work, QStringLiteral("新しいお客")));
    EXPECT_EQ(work.scalar(QStringLiteral("SELECT count(*) FROM w売伝商品")).toInt(), 0);
}

TEST_F(WorkTables, CodeListsGiveTheirValuesInCodeOrderWithoutFreeCodes)
{
    // Entered as 5, 2, 9 and expected as 2, 5, 9, so the order comes from the code and not from
    // the insertion.
    code("単位", 5, "箱");
    code("単位", 2, "個");
    code("単位", 9, "袋");
    code("担当", 1, "鈴木");
    EXPECT_EQ(Readコードリスト(data, QStringLiteral("単位")), (QStringList{"個", "箱", "袋"}));
    EXPECT_TRUE(Readコードリスト(data, QStringLiteral("敬称")).isEmpty());

    // An old entry in the target shows that Read参照リスト replaces the table's content. It also
    // returns the same values it writes.
    run(work, QStringLiteral("INSERT INTO w売伝単位参照 (sname) VALUES ('古い')"));
    EXPECT_EQ(Read参照リスト(data, work, QStringLiteral("単位"), QStringLiteral("w売伝単位参照")),
              (QStringList{"個", "箱", "袋"}));
    EXPECT_EQ(column(work, QStringLiteral("SELECT sname FROM w売伝単位参照 ORDER BY rowid")), (QStringList{"個", "箱", "袋"}));
    EXPECT_TRUE(Read参照リスト(data, work, QStringLiteral("商品区分"), QStringLiteral("w売伝商品区分")).isEmpty());
}

TEST_F(WorkTables, TheCustomerListHoldsTheQuickCustomersByReading)
{
    // No value at all is different from an empty list: it tells the caller to leave the present
    // entries alone.
    EXPECT_FALSE(AddCmd顧客名(data)) << "no quick customer: the list keeps what it holds";
    customer("山田商店", "やまだしょうてん");
    customer("青木工務店", "あおきこうむてん");
    // しない takes this customer out of the quick list; the others are entered without that argument.
    customer("佐藤様", "さとう", "しない");
    customer("カトウ", "カトウ");
    const std::optional<QStringList> names = AddCmd顧客名(data);
    ASSERT_TRUE(names);
    // カトウ is sorted by sound between あおき and やまだ; by character codes it would come last.
    EXPECT_EQ(*names, (QStringList{"青木工務店", "カトウ", "山田商店"}));
}
