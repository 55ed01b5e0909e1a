// The product name search from the list in memory against the query over
// the file: the same rows in the same order for every kind of search, and
// after the file changes, whoever changed it.
#include "lookup/wareseek/productnames.h"
#include "lookup/wareseek/productsearch.h"
#include "tests/support/testfiles.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <random>

namespace {

using lookup::Row;
namespace ws = lookup::wareseek;

// Names of every kind the search must treat as the engine does.
QString generatedName(std::mt19937 &rng)
{
    static const QStringList pieces{
        QStringLiteral("りょくちゃ"), QStringLiteral("リョクチャ"), QStringLiteral("ﾘｮｸﾁｬ"), QStringLiteral("緑茶"),
        QStringLiteral("特選"), QStringLiteral("ボールペン"), QStringLiteral("ﾎﾞｰﾙﾍﾟﾝ"), QStringLiteral("ぼーるぺん"),
        QStringLiteral("醤油"), QStringLiteral("しょうゆ"), QStringLiteral("ｼｮｳﾕ"), QStringLiteral("Pen"),
        QStringLiteral("PEN"), QStringLiteral("pen"), QStringLiteral("No.5"), QStringLiteral("no.50"),
        QStringLiteral("500g"), QStringLiteral("500G"), QStringLiteral("50%"), QStringLiteral("a_b"),
        QStringLiteral("axb"), QStringLiteral("'"), QStringLiteral("\""), QStringLiteral("\\"),
        QStringLiteral("　"), QStringLiteral(" "), QStringLiteral("ｐｅｎ"), QStringLiteral("ＰＥＮ"),
        QStringLiteral("ゐ"), QStringLiteral("ヴ"), QStringLiteral("が"), QStringLiteral("か"),
        QStringLiteral("ｶﾞ"), QStringLiteral("𠮷"), QStringLiteral("*"), QStringLiteral("?"),
    };
    std::uniform_int_distribution<int> count(1, 4), piece(0, int(pieces.size()) - 1);
    QString name;
    for (int i = count(rng); i > 0; --i)
        name += pieces[piece(rng)];
    return name;
}

db::Value generatedValue(std::mt19937 &rng, const QString &text)
{
    switch (std::uniform_int_distribution<int>(0, 19)(rng)) {
    case 0: return {};                        // Null
    case 1: return QString();                 // empty
    default: return text;
    }
}

struct ProductNames : ::testing::Test
{
    testing_support::TestFiles files;
    db::Database data = files.openData();
    std::mt19937 rng{20261219};

    void addProducts(db::Database &d, int n)
    {
        static const QStringList classes{QStringLiteral("食品"), QStringLiteral("文具"), QStringLiteral("abc"),
                                         QStringLiteral("ABC"), QStringLiteral("Abc ")};
        db::Transaction t(d);
        for (int i = 0; i < n; ++i) {
            const QString cls = classes[std::uniform_int_distribution<int>(0, int(classes.size()) - 1)(rng)];
            ASSERT_FALSE(d.exec(QStringLiteral("INSERT INTO \"商品マスタ\" (\"code\", \"名称\", \"ふりがな\", \"商品区分\", \"単位\", \"単価\", \"非課税\") "
                                               "VALUES ((SELECT count(*) + 1 FROM \"商品マスタ\"), ?, ?, ?, '個', ?, ?)"),
                                {generatedValue(rng, generatedName(rng)), generatedName(rng), generatedValue(rng, cls),
                                 base::Currency::fromYen(i * 10), i % 3 == 0}));
        }
        ASSERT_FALSE(t.commit());
    }

    // The searches the dialog offers: a name (typed as the clerk may type
    // it, wildcards and all), a class, both, neither.
    static QList<std::pair<QString, QString>> searches()
    {
        const QStringList names{QString(), QStringLiteral("緑茶"), QStringLiteral("ﾘｮｸ"), QStringLiteral("リョクチャ"),
                                QStringLiteral("pen"), QStringLiteral("PEN"), QStringLiteral("No.5"), QStringLiteral("0G"),
                                QStringLiteral("50%"), QStringLiteral("a_b"), QStringLiteral("'"), QStringLiteral("\""),
                                QStringLiteral("\\"), QStringLiteral("*ペン"), QStringLiteral("緑?"), QStringLiteral("p*5"),
                                QStringLiteral("*"), QStringLiteral("ｐｅｎ"), QStringLiteral("𠮷"), QStringLiteral("が"),
                                QStringLiteral("　"), QString(QChar(u'\0')), QStringLiteral("P緑"),
                                QStringLiteral("存在しない")};
        const QStringList classes{QString(), QStringLiteral("食品"), QStringLiteral("ABC"), QStringLiteral("abc "),
                                  QStringLiteral("なし")};
        QList<std::pair<QString, QString>> out;
        for (const QString &c : classes)
            for (const QString &n : names)
                out.append({n, c});
        return out;
    }

    // Every search answered from the list, exactly as the query answers it.
    void expectSameAsQuery(db::Database &d)
    {
        for (const auto &[name, cls] : searches()) {
            const std::optional<QList<Row>> fromList = ws::searchProductNames(d, name, cls);
            ASSERT_TRUE(fromList.has_value()) << qPrintable(name) << " / " << qPrintable(cls);
            db::Error e;
            const QList<Row> fromQuery = ws::ReadData商品参照ByQuery(d, name, cls, &e);
            ASSERT_FALSE(e) << qPrintable(e.text());
            ASSERT_EQ(fromList->size(), fromQuery.size()) << qPrintable(name) << " / " << qPrintable(cls);
            EXPECT_TRUE(*fromList == fromQuery) << qPrintable(name) << " / " << qPrintable(cls);
        }
    }
};

TEST_F(ProductNames, EverySearchFindsWhatTheQueryFindsInItsOrderAndCap)
{
    addProducts(data, 6000);
    expectSameAsQuery(data);
    // The cap is reached (the search without a name lists the first 2000).
    EXPECT_EQ(ws::searchProductNames(data, QString(), QString())->size(), ws::kMaxProducts);
    const auto figures = ws::productNamesFigures();
    EXPECT_GE(figures.lists, 1);
    EXPECT_LE(figures.lists, 2);
    EXPECT_GT(figures.bytes, 0);
}

TEST_F(ProductNames, ChangesByAnotherConnectionOrThisOneAreSeenAtTheNextSearch)
{
    addProducts(data, 500);
    expectSameAsQuery(data);
    const int reads = ws::productNamesFigures().reads;
    expectSameAsQuery(data);
    EXPECT_EQ(ws::productNamesFigures().reads, reads) << "an unchanged file is not read again";

    db::Database other = files.openData();
    const auto step = [&](const char *sql) {
        ASSERT_FALSE(other.exec(QString::fromUtf8(sql)));
        expectSameAsQuery(data);
    };
    step("INSERT INTO \"商品マスタ\" (\"code\", \"名称\", \"商品区分\") VALUES (9001, 'あ緑茶 PEN', '食品')");
    step("UPDATE \"商品マスタ\" SET \"名称\" = 'ん' || \"名称\" WHERE rowid % 7 = 0");
    step("UPDATE \"商品マスタ\" SET \"商品区分\" = 'abc' WHERE rowid % 5 = 0");
    step("DELETE FROM \"商品マスタ\" WHERE rowid % 3 = 0");
    EXPECT_EQ(ws::productNamesFigures().reads, reads) << "the record of changes names the rows to read";
    // This connection's own commit is seen as well.
    ASSERT_FALSE(data.exec(QStringLiteral("UPDATE \"商品マスタ\" SET \"名称\" = '緑茶ペン' WHERE rowid % 2 = 0")));
    expectSameAsQuery(data);
}

// Every kind of change brings the list up to date from the rows the file's
// record names; where the record cannot name them all the list is read whole.
TEST_F(ProductNames, TheRecordOfChangesNamesTheRowsToReadAndAGapInItReadsEveryRow)
{
    addProducts(data, 800);
    expectSameAsQuery(data);
    db::Database other = files.openData();
    const auto step = [&](const QString &sql, bool whole) {
        const ws::ProductNamesFigures before = ws::productNamesFigures();
        ASSERT_FALSE(other.execScript(sql)) << qPrintable(sql);
        expectSameAsQuery(data);
        const ws::ProductNamesFigures after = ws::productNamesFigures();
        EXPECT_EQ(after.reads - before.reads, whole ? 1 : 0) << qPrintable(sql);
        EXPECT_EQ(after.patches - before.patches, whole ? 0 : 1) << qPrintable(sql);
    };
    const struct { const char *sql; bool whole; } changes[] = {
        {"UPDATE \"商品マスタ\" SET \"名称\" = upper(\"名称\") WHERE rowid % 11 = 0", false},  // letter case only
        {"UPDATE \"商品マスタ\" SET \"名称\" = NULL WHERE rowid % 17 = 0", false},
        {"UPDATE \"商品マスタ\" SET \"商品区分\" = NULL WHERE rowid % 19 = 0", false},
        {"UPDATE \"商品マスタ\" SET \"商品区分\" = 'ABC' WHERE \"商品区分\" = 'abc'", false},
        {"UPDATE \"商品マスタ\" SET rowid = rowid + 5000 WHERE rowid % 13 = 0", false},
        {"UPDATE \"商品マスタ\" SET \"単位\" = '箱'", false},  // no name or class changed
        {"INSERT INTO \"商品マスタ\" (\"code\", \"名称\") VALUES (9001, '緑茶 PEN')", false},
        {"BEGIN; DELETE FROM \"商品マスタ\" WHERE rowid % 23 = 0;"
         "INSERT INTO \"商品マスタ\" (\"code\", \"名称\") VALUES (9002, 'ﾘｮｸﾁｬ'); COMMIT", false},
        {"UPDATE \"商品マスタ\" SET \"名称\" = \"名称\" || 'x' WHERE \"名称\" IS NOT NULL", false},  // every key freed
        // More changes than the record keeps.
        {"UPDATE \"商品マスタ\" SET \"名称\" = 'ん' || \"名称\"; UPDATE \"商品マスタ\" SET \"名称\" = 'ペ' || \"名称\" WHERE rowid % 2 = 0", true},
        {"UPDATE \"商品マスタ\" SET \"名称\" = 'ペン' WHERE rowid = 2", false},
        // A compaction renumbers the rows the list holds.
        {"DELETE FROM \"商品マスタ\" WHERE rowid % 29 = 0; VACUUM", true},
        {"DROP TRIGGER \"商品マスタ変更_更新\"", true},
        {"UPDATE \"商品マスタ\" SET \"名称\" = '醤油' WHERE rowid = 3", true},  // unrecorded from now on
    };
    for (const auto &c : changes)
        step(QString::fromUtf8(c.sql), c.whole);
}

TEST_F(ProductNames, WhereNoMarkTellsTheStateTheQueryAnswers)
{
    addProducts(data, 50);
    ws::prepareProductNames(data);
    // Inside a transaction of its own the connection sees its uncommitted
    // rows, which no list holds.
    {
        db::Transaction t(data);
        ASSERT_FALSE(data.exec(QStringLiteral("INSERT INTO \"商品マスタ\" (\"code\", \"名称\") VALUES (9002, '未確定の品')")));
        EXPECT_FALSE(ws::searchProductNames(data, QStringLiteral("未確定"), QString()).has_value());
        const QList<Row> rows = ws::ReadData商品参照(data, QStringLiteral("未確定"), QString());
        ASSERT_EQ(rows.size(), 1);
        EXPECT_EQ(rows[0][ws::k名称].toString(), QStringLiteral("未確定の品"));
    }
    // A name stored as a blob is compared by the engine's own rules.
    ASSERT_FALSE(data.exec(QStringLiteral("INSERT INTO \"商品マスタ\" (\"code\", \"名称\") VALUES (9003, x'E7B791E88CB6')")));
    EXPECT_FALSE(ws::searchProductNames(data, QStringLiteral("緑茶"), QString()).has_value());
    EXPECT_TRUE(ws::ReadData商品参照(data, QStringLiteral("緑茶"), QString())
                == ws::ReadData商品参照ByQuery(data, QStringLiteral("緑茶"), QString()));
    ASSERT_FALSE(data.exec(QStringLiteral("DELETE FROM \"商品マスタ\" WHERE \"code\" = 9003")));
    // A file in WAL mode keeps no change counter.
    ASSERT_FALSE(data.exec(QStringLiteral("PRAGMA journal_mode = WAL")));
    EXPECT_FALSE(ws::searchProductNames(data, QStringLiteral("緑茶"), QString()).has_value());
}

TEST_F(ProductNames, NamesOutsideValidUtf8AreMatchedAsTheEngineMatchesThem)
{
    addProducts(data, 200);
    // Bytes written by another program: a stray continuation byte (after a
    // whole character the engine reads them as one), a cut sequence, an
    // overlong form, a NUL inside the name.
    for (const char *hex : {"50454E80", "70E7B79191", "E7B7", "C1AF50454E", "6100E7B791E88CB6", "6100504E", "C0AE"})
        ASSERT_FALSE(data.exec(QStringLiteral("INSERT INTO \"商品マスタ\" (\"code\", \"名称\") VALUES (9100, CAST(x'%1' AS TEXT))")
                                   .arg(QString::fromLatin1(hex))));
    expectSameAsQuery(data);
}

} // namespace
