/*
 * Checks the lookup from a catalogue number to the two pictures of a slip model, first with
 * literal numbers and then with the catalogue table in a fresh work file. The second test sends
 * each row's number through the same lookup, gathers the distinct models and then opens the
 * pictures themselves. It needs RUMO_PROGRAM_DIR to name a folder where the pictures are already
 * built.
 */
#include "settings/senyodenpyo.h"

#include "tests/support/testfiles.h"

#include <QFileInfo>
#include <QFile>
#include <gtest/gtest.h>

using namespace settings;

TEST(SenyoDenpyo, EachPairOfNumbersShowsOneModelAndOtherNumbersShowNone)
{
    struct Case { db::Value no; const char *picture1; const char *picture2; };
    // The numbers come as integer, double and text, since the lookup must treat 18.0 and "26" like
    // whole numbers.
    const Case cases[] = {
        {db::Value(1), "d401k.jpg", "d401.jpg"},   {db::Value(2), "d401k.jpg", "d401.jpg"},
        {db::Value(7), "b401k.jpg", "b401.jpg"},   {db::Value(18.0), "b601k.jpg", "b601.jpg"},
        {db::Value("26"), "k401k.jpg", "k401.jpg"}, {db::Value(31), "lg402k.jpg", "lg402.jpg"},
        {db::Value(32), "lg402k.jpg", "lg402.jpg"},
    };
    for (const Case &c : cases) {
        const auto p = 伝票画像for(c.no);
        ASSERT_TRUE(p) << qPrintable(c.no.debugString());
        EXPECT_EQ(p->picture1, c.picture1);
        EXPECT_EQ(p->picture2, c.picture2);
    }
    // 2.5 must not be rounded or cut to a neighbour: 2 has a model, so either slip could show a
    // wrong picture.
    for (const db::Value &none : {db::Value(0), db::Value(33), db::Value(-1), db::Value(2.5), db::Value(), db::Value("")})
        EXPECT_FALSE(伝票画像for(none)) << qPrintable(none.debugString());
    EXPECT_EQ(伝票画像一覧().size(), 16);
}

TEST(SenyoDenpyo, ThePreparedCatalogueListsEveryModelWithPicturesInTheProgramFolder)
{
    testing_support::TestFiles f;
    db::Database work = f.openWork();
    db::Recordset rs = work.query("SELECT \"No\", \"伝票名\", \"価格\", \"ボタン\" FROM \"専用伝票\" ORDER BY rowid");
    ASSERT_TRUE(rs.isValid());
    ASSERT_EQ(rs.recordCount(), 32);
    // A set, because 32 rows share 16 models.
    QSet<QString> models;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        const auto p = 伝票画像for(rs.value(0));
        ASSERT_TRUE(p) << qPrintable(rs.value(0).debugString());
        EXPECT_TRUE(rs.value(1).toString().startsWith(p->model)) << qPrintable(rs.value(1).toString());
        EXPECT_EQ(rs.value(2).kind(), db::Value::Kind::Currency);
        models << p->model;
    }
    EXPECT_EQ(models.size(), 16);

    // The build draws both pictures of every model.
    const QString folder = qEnvironmentVariable("RUMO_PROGRAM_DIR") + "/DenpyoImg/";
    for (const 伝票画像 &p : 伝票画像一覧()) {
        for (const QString &file : {p.picture1, p.picture2}) {
            QFile jpeg(folder + file);
            ASSERT_TRUE(jpeg.open(QIODevice::ReadOnly)) << qPrintable(folder + file);
            // A JPEG file begins with these three bytes.
            EXPECT_TRUE(jpeg.read(3) == QByteArray("\xFF\xD8\xFF", 3)) << qPrintable(file);
            EXPECT_GT(jpeg.size(), 10000) << qPrintable(file);
        }
    }
}
