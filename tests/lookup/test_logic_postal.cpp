// The postal searches and list rebuilds over the sample dictionary, and a
// check of the full dictionary when the build made one.
#include "lookup/zipseek/postalsearch.h"
#include "tests/support/testfiles.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace lookup::zipseek;

namespace {

// Calls the postal search functions directly on the sample dictionary (yubin) and data file
// (data), without the dialog. The Seek functions return rows for a code or a reading. read市町村 and
// read町名 return a list and also write it to a scratch table in the dictionary, which Get市町村名 and
// Get町名 then search, so the read call has to come first. Results carry an error next to their
// rows, which keeps a failure apart from an empty result. The last test checks the full dictionary
// and is compiled only when its path is defined.
struct PostalSearch : ::testing::Test
{
    // Declared first because the two databases are opened from its paths. Members are built in
    // this order and destroyed in reverse, so the files outlast both handles.
    testing_support::TestFiles files;
    db::Database yubin = db::Database::open(files.yubinPath());
    db::Database data = files.openData();

    // Static, so that the full dictionary test can use it without the fixture. A Null cell comes
    // out as an empty string.
    static QStringList column(const QList<lookup::Row> &rows, int c)
    {
        QStringList out;
        for (const lookup::Row &r : rows)
            out << r.value(c).toString();
        return out;
    }
    // Gives the first column of each row in the order of the query, read through the same handle
    // the searches write with.
    QStringList scratch(const QString &sql) { 
        QStringList out;
        db::Recordset rs = yubin.query(sql);
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            out << rs.value(0).toString();
        return out;
    }
};

TEST_F(PostalSearch, ACodeFindsItsRowsAndAShortCodeEveryCodeItBegins)
{
    PostalResult exact = Seek郵便番号(yubin, QStringLiteral("1000001"));
    ASSERT_FALSE(exact.error);
    // ASSERT stops the test here, since rows[0] below needs a row.
    ASSERT_EQ(exact.rows.size(), 1);
    EXPECT_EQ(exact.rows[0].value(k町名漢字).toString(), QStringLiteral("千代田"));
    EXPECT_EQ(exact.rows[0].value(k県かな).toString(), QStringLiteral("ﾄｳｷｮｳﾄ"));

    const QStringList codes = column(Seek郵便番号(yubin, QStringLiteral("183")).rows, k番号);
    // A stored code equal to the typed text counts as beginning with it, so 183 itself comes
    // first.
    EXPECT_EQ(codes.first(), QStringLiteral("183"));
    EXPECT_TRUE(std::is_sorted(codes.begin(), codes.end()));
    EXPECT_TRUE(codes.contains(QStringLiteral("1830057")));
    EXPECT_TRUE(Seek郵便番号(yubin, QStringLiteral("9999999")).rows.isEmpty());
    // A row without a city is never a result.
    yubin.exec(QStringLiteral("INSERT INTO \"郵便番号\" (\"番号\", \"県漢字\") VALUES ('1000001', '東京都')"));
    EXPECT_EQ(Seek郵便番号(yubin, QStringLiteral("1000001")).rows.size(), 1);
}

TEST_F(PostalSearch, AReadingIsFoundAnywhereInTheCityOrTownReading)
{
    // The second argument picks the reading to search: 0 for the city, 1 for the town. 札幌市中央区 is
    // found although ﾁｭｳｵｳ stands in the middle of its reading.
    const PostalResult city = Seek市町村かな(yubin, 0, QStringLiteral("ﾁｭｳｵｳ"));
    const QStringList cities = column(city.rows, k市町村漢字);
    EXPECT_TRUE(cities.contains(QStringLiteral("中央区")));
    EXPECT_TRUE(cities.contains(QStringLiteral("札幌市中央区")));
    EXPECT_TRUE(cities.contains(QStringLiteral("大阪市中央区")));
    const QStringList readings = column(city.rows, k市町村かな);
    EXPECT_TRUE(std::is_sorted(readings.begin(), readings.end()) || readings.size() > 1);

    const PostalResult town = Seek市町村かな(yubin, 1, QStringLiteral("ｷﾞﾝｻﾞ"));
    EXPECT_EQ(column(town.rows, k町名漢字), QStringList{QStringLiteral("銀座")});
    // Hiragana is converted before the search, so it finds the same row as ｷﾞﾝｻﾞ.
    EXPECT_EQ(column(Seek市町村かな(yubin, 1, QStringLiteral("ぎんざ")).rows, k町名漢字), QStringList{QStringLiteral("銀座")});
    EXPECT_EQ(Seek市町村かな(yubin, 1, QStringLiteral("ﾏ*ﾁ")).rows.size() > 1, true) << "* keeps its meaning";
}

TEST_F(PostalSearch, TheCityListHasOneEntryPerCityAndFillsItsScratchTable)
{
    const CascadeResult r = read市町村(yubin, QStringLiteral("東京都"));
    ASSERT_FALSE(r.error) << qPrintable(r.error.text());
    EXPECT_TRUE(r.hadRows);
    // The dictionary has a row for each town, so a city with many towns must still be listed once.
    EXPECT_EQ(r.list.count(QStringLiteral("府中市")), 1);
    EXPECT_EQ(r.list.count(QStringLiteral("千代田区")), 1);
    // rowid order is the order of writing, so the scratch table matches the returned list entry by
    // entry.
    EXPECT_EQ(r.list, scratch(QStringLiteral("SELECT \"市町村漢字\" FROM \"市町村名\" ORDER BY rowid")));
    EXPECT_FALSE(column(r.rows, k町名漢字).contains(QString())) << "rows without a town are skipped";
    EXPECT_EQ(Get市町村名(yubin, QStringLiteral("ﾌ")), QStringLiteral("府中市"));
    EXPECT_EQ(Get市町村名(yubin, QStringLiteral("ﾁ")), QStringLiteral("中央区")) << "ﾁｭ sorts before ﾁﾖ";
    // One more kana narrows the choice: ﾁ gives 中央区, ﾁﾖ gives 千代田区.
    EXPECT_EQ(Get市町村名(yubin, QStringLiteral("ﾁﾖ")), QStringLiteral("千代田区"));
    EXPECT_EQ(Get市町村名(yubin, QStringLiteral("ｵｵｻｶ")), QString()) << "only the listed prefecture";

    const CascadeResult none = read市町村(yubin, QStringLiteral("沖縄県"));
    EXPECT_FALSE(none.error);
    // No rows is not an error. The scratch table is emptied all the same, so no city of 東京都 can be
    // found under the new prefecture.
    EXPECT_FALSE(none.hadRows);
    EXPECT_TRUE(scratch(QStringLiteral("SELECT \"市町村漢字\" FROM \"市町村名\"")).isEmpty());

    // Rows without a town are not listed, but they are rows: the old list goes.
    yubin.exec(QStringLiteral("INSERT INTO \"郵便番号\" VALUES ('9000000', 'ｵｷﾅﾜｹﾝ', 'ﾅﾊｼ', NULL, '沖縄県', '那覇市', NULL)"));
    const CascadeResult townless = read市町村(yubin, QStringLiteral("沖縄県"));
    EXPECT_FALSE(townless.error);
    // hadRows looks at the rows found, not at those listed: this prefecture has a row but nothing
    // to list, while the earlier call had no row at all.
    EXPECT_TRUE(townless.hadRows);
    EXPECT_TRUE(townless.list.isEmpty());
    EXPECT_TRUE(townless.rows.isEmpty());
    EXPECT_TRUE(read町名(yubin, QStringLiteral("沖縄県"), QStringLiteral("那覇市")).hadRows);
}

TEST_F(PostalSearch, TheTownListAndTheRowsOfOneTown)
{
    const CascadeResult r = read町名(yubin, QStringLiteral("東京都"), QStringLiteral("府中市"));
    ASSERT_FALSE(r.error);
    EXPECT_EQ(r.list.size(), 38);
    // The town list keeps the same match with its scratch table as the city list does.
    EXPECT_EQ(r.list, scratch(QStringLiteral("SELECT \"町名漢字\" FROM \"町名\" ORDER BY rowid")));
    EXPECT_EQ(Get町名(yubin, QStringLiteral("ｼ")), QStringLiteral("清水が丘"));
    EXPECT_EQ(Get町名(yubin, QStringLiteral("ｼﾗ")), QStringLiteral("白糸台"));
    EXPECT_EQ(column(ReadGrid町名(yubin, QStringLiteral("東京都"), QStringLiteral("府中市"), QStringLiteral("是政")).rows, k番号),
              QStringList{QStringLiteral("1830014")});
    // An empty town name matches nothing; it does not stand for every town of the city.
    EXPECT_TRUE(ReadGrid町名(yubin, QStringLiteral("東京都"), QStringLiteral("府中市"), QString()).rows.isEmpty());
}

TEST_F(PostalSearch, APrefectureIsFoundByTheStartOfItsReading)
{
    EXPECT_EQ(Get都道府県名(data, QStringLiteral("ﾄ")), QStringLiteral("東京都"));
    // ﾄ is shared by 東京都 and 鳥取県 and gives the first; ﾄｯ fits only the second.
    EXPECT_EQ(Get都道府県名(data, QStringLiteral("ﾄｯ")), QStringLiteral("鳥取県"));
    EXPECT_EQ(Get都道府県名(data, QStringLiteral("ｷｮ")), QStringLiteral("京都府"));
    EXPECT_EQ(Get都道府県名(data, QStringLiteral("ﾝ")), QString());
    // Every reading begins with the empty string, so an empty reading has to be turned away or it
    // would pick some prefecture.
    EXPECT_EQ(Get都道府県名(data, QString()), QString());
    db::Error e;
    const QStringList list = read都道府県(data, &e);
    EXPECT_FALSE(e);
    // ASSERT keeps first() and last() from running on an empty list.
    ASSERT_EQ(list.size(), 47);
    EXPECT_EQ(list.first(), QStringLiteral("北海道"));
    EXPECT_EQ(list.last(), QStringLiteral("沖縄県"));
}

TEST_F(PostalSearch, ADictionaryThatCannotBeWrittenNeverRebuildsTheLists)
{
    // read市町村 has to write its scratch table, so dropping it makes the call fail although the
    // postal rows are still readable.
    yubin.exec(QStringLiteral("DROP TABLE \"市町村名\""));
    const CascadeResult r = read市町村(yubin, QStringLiteral("東京都"));
    EXPECT_TRUE(r.error);
    EXPECT_FALSE(r.hadRows);
    EXPECT_TRUE(r.rows.isEmpty());
}

TEST_F(PostalSearch, MoreThanThirtyThousandRowsFailTheSearch)
{
    {
        // One transaction spares SQLite a commit for every insert. It is committed before the
        // searches run.
        db::Transaction t(yubin);
        // The code is 900 and the index padded to at least four digits: 0 gives 9000000, 9999
        // gives 9009999, and 10000 gives 90010000 with eight digits. All begin with 9, which is
        // all the search needs.
        for (int i = 0; i < kMaxPostalRows; ++i)
            yubin.exec(QStringLiteral("INSERT INTO \"郵便番号\" VALUES (?, 'ｵｷﾅﾜｹﾝ', 'ﾅﾊｼ', ?, '沖縄県', '那覇市', ?)"),
                       {QStringLiteral("900%1").arg(i, 4, 10, QLatin1Char('0')), QStringLiteral("ﾏﾁ%1").arg(i),
                        QStringLiteral("町%1").arg(i)});
        t.commit();
    }
    EXPECT_FALSE(Seek郵便番号(yubin, QStringLiteral("9")).error) << "exactly the limit";
    // One row more than the limit.
    yubin.exec(QStringLiteral("INSERT INTO \"郵便番号\" VALUES ('9099999', 'ｵｷﾅﾜｹﾝ', 'ﾅﾊｼ', 'ｽｴ', '沖縄県', '那覇市', '末')"));
    const PostalResult over = Seek郵便番号(yubin, QStringLiteral("9"));
    EXPECT_TRUE(over.error);
    // Over the limit a search gives no rows at all instead of a cut-off result.
    EXPECT_TRUE(over.rows.isEmpty());
    // The cascade meets the same limit but differs from the search: it reports the error and keeps
    // the city it had already listed.
    const CascadeResult cities = read市町村(yubin, QStringLiteral("沖縄県"));
    EXPECT_TRUE(cities.error);
    EXPECT_EQ(cities.list, QStringList{QStringLiteral("那覇市")}) << "what was listed before the failure stays";
}

TEST_F(PostalSearch, TheLocalAreaSettingComesFromTheFirstRow)
{
    LocalAreaSetting s;
    data.exec(QStringLiteral("DELETE FROM \"自社情報\""));
    // An empty table is no error; hasRow alone says that there is no setting.
    EXPECT_FALSE(readLocalAreaSetting(data, &s));
    EXPECT_FALSE(s.hasRow);
    data.exec(QStringLiteral("INSERT INTO \"自社情報\" (\"YubinLocalEriaSw\", \"YubinLocalEria\") VALUES (1, '東京都府中市')"));
    data.exec(QStringLiteral("INSERT INTO \"自社情報\" (\"YubinLocalEriaSw\", \"YubinLocalEria\") VALUES (0, '北海道')"));
    // The second row is switched off and names another area, so a result taken from it would fail
    // the checks below.
    EXPECT_FALSE(readLocalAreaSetting(data, &s));
    EXPECT_TRUE(s.hasRow);
    EXPECT_TRUE(s.on);
    EXPECT_EQ(s.area.toString(), QStringLiteral("東京都府中市"));
    ASSERT_FALSE(data.exec(QStringLiteral("ALTER TABLE \"自社情報\" RENAME TO \"古い自社情報\"")));
    // A missing table is an error, unlike the missing row above.
    EXPECT_TRUE(readLocalAreaSetting(data, &s)) << "a data file without the table";
}

#ifdef RUMO_YUBIN_FULL
// A plain TEST, because it needs none of the sample files the fixture opens.
TEST(FullDictionary, HoldsJapanPostsRegionalCodes)
{
    const auto column = &PostalSearch::column;
    // The path is fixed when the tests are built, but the file may be absent when they run; the
    // test is then skipped, not failed.
    if (!QFile::exists(QStringLiteral(RUMO_YUBIN_FULL)))
        GTEST_SKIP() << "no full postal dictionary was built";
    db::Database yubin = db::Database::open(QStringLiteral(RUMO_YUBIN_FULL));
    ASSERT_TRUE(yubin.isOpen());
    // Counts distinct codes because one code can have several rows, as 0110951 below does. The
    // range leaves room for codes to be added or dropped.
    const int codes = yubin.scalar(QStringLiteral("SELECT count(DISTINCT \"番号\") FROM \"郵便番号\"")).toInt();
    EXPECT_GT(codes, 110000);
    EXPECT_LT(codes, 130000);
    const PostalResult r = Seek郵便番号(yubin, QStringLiteral("1000001"));
    ASSERT_EQ(r.rows.size(), 1);
    EXPECT_EQ(r.rows[0].value(k県漢字).toString() + r.rows[0].value(k市町村漢字).toString() + r.rows[0].value(k町名漢字).toString(),
              QStringLiteral("東京都千代田区千代田"));
    EXPECT_EQ(yubin.scalar(QStringLiteral("SELECT count(*) FROM \"市町村名\"")).toInt(), 0) << "scratch tables ship empty";
    EXPECT_EQ(yubin.scalar(QStringLiteral("SELECT count(DISTINCT \"県漢字\") FROM \"郵便番号\"")).toInt(), 47);

    // A code of several towns keeps each; a code of no particular town (the
    // package's empty town) has a Null town; readings are half-width kana.
    EXPECT_EQ(column(Seek郵便番号(yubin, QStringLiteral("0110951")).rows, k町名漢字),
              (QStringList{QStringLiteral("土崎港相染町"), QStringLiteral("土崎港古川町")}));
    const PostalResult cities = Seek郵便番号(yubin, QStringLiteral("0040000"));
    EXPECT_EQ(column(cities.rows, k市町村漢字), (QStringList{QStringLiteral("札幌市厚別区"), QStringLiteral("札幌市清田区")}));
    for (const lookup::Row &row : cities.rows) {
        // isNull is checked because toString would turn Null and an empty text into the same empty
        // string.
        EXPECT_TRUE(row.value(k町名漢字).isNull());
        EXPECT_TRUE(row.value(k町名かな).isNull());
    }
    EXPECT_EQ(column(r.rows, k県かな) + column(r.rows, k市町村かな) + column(r.rows, k町名かな),
              (QStringList{QStringLiteral("ﾄｳｷｮｳﾄ"), QStringLiteral("ﾁﾖﾀﾞｸ"), QStringLiteral("ﾁﾖﾀﾞ")}));
    // Counts rows whose joined readings contain full-width hiragana or katakana. In SQL, joining
    // with NULL gives NULL, so without coalesce a row without a town would drop out of the check
    // unnoticed.
    EXPECT_EQ(yubin.scalar(QStringLiteral("SELECT count(*) FROM \"郵便番号\" WHERE coalesce(\"県かな\", '') || "
                                          "coalesce(\"市町村かな\", '') || coalesce(\"町名かな\", '') GLOB '*[ぁ-ゖァ-ヶ]*'"))
                  .toInt(),
              0);
}
#endif

} // namespace
