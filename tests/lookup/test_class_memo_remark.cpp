// Creating the classes by name, and the memo and remark lookups.
#include "lookupfixture.h"

#include "platform/com/jotseek.h"
#include "platform/com/noteseek.h"
#include "platform/com/patronseek.h"
#include "platform/com/wareseek.h"
#include "platform/com/zipseek.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace lookup_tests;

namespace {

// Checks that the lookup classes can be made by name, then drives the memo and remark dialogs like
// a user and reads back what the objects hand over. A dialog test registers its script with
// answer() before the show call, because the script runs while that call is in progress; lists
// captured by reference are therefore filled once it returns. The fixtures seed their own data
// file in SetUp, and memo() and remark() give an object that knows its data and work paths but has
// not been shown yet.
TEST(LookupCreation, EachClassIsCreatedByItsNameFromTheProgramFolder)
{
    EXPECT_TRUE(com::create<com::ClsZipSeek>());
    EXPECT_TRUE(com::create<com::ClsWareSeek2>());
    EXPECT_TRUE(com::create<com::ClsPatronSeek2>());
    EXPECT_TRUE(com::create<com::ClsNoteSeek>());
    EXPECT_TRUE(com::create<com::ClsJotSeek>());
}

TEST(LookupCreation, AClassThatCannotBeHadGivesNothing)
{
    // An unknown class in an existing library gives a null pointer, just as a missing library does
    // on the next line.
    EXPECT_EQ(com::createObject(QStringLiteral("PrjZipSeek.ClsNothing"), 1), nullptr);
    EXPECT_EQ(com::createObject(QStringLiteral("PrjMissing.ClsZipSeek"), 1), nullptr);
    // Read straight after a failed creation, so the text belongs to a failure and not to an
    // earlier success.
    EXPECT_FALSE(com::lastError().isEmpty());
    // The class exists under its plain name; the folder step in front is enough to have the name
    // refused.
    EXPECT_EQ(com::createObject(QStringLiteral("../PrjZipSeek.ClsZipSeek"), 1), nullptr);
    EXPECT_EQ(com::createObject(QStringLiteral("PrjZipSeek.ClsZipSeek"), 999), nullptr) << "another interface version";
    // The name is valid but belongs to another class, so the requested interface and the named
    // class have to agree.
    EXPECT_FALSE(com::create<com::ClsZipSeek>(QStringLiteral("PrjWareSeek2.ClsWareSeek2")));
}

TEST(LookupCreation, ALibraryLoadedOnceIsStillLookedForInAnotherFolder)
{
    ASSERT_TRUE(com::create<com::ClsZipSeek>()) << "loaded from the program folder first";
    QTemporaryDir empty;
    com::setLibraryFolder(empty.path());
    EXPECT_FALSE(com::create<com::ClsZipSeek>()) << "a folder without the library has no class";
    // A null folder brings back the program folder, as the next creation shows. Without this step
    // the lookup would go on in the empty folder.
    com::setLibraryFolder(QString());
    EXPECT_TRUE(com::create<com::ClsZipSeek>());
}

TEST(LookupCreation, ANewObjectStartsEmpty)
{
    auto w = com::create<com::ClsWareSeek2>();
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->pc商品コード().isNull());
    EXPECT_EQ(w->pc単価(), base::Currency());
    EXPECT_FALSE(w->pc非課税());
    auto z = com::create<com::ClsZipSeek>();
    EXPECT_EQ(z->pc郵便番号(), QString());
    EXPECT_TRUE(z->SetRetVal().isNull());
}

struct MemoLookup : LookupFixture
{
    void SetUp() override
    {
        LookupFixture::SetUp();
        db::Database d = files.openData();
        // The codes come as 10, 01, 03, so the listing 一番, 三番, 十番 can only come from sorting by
        // code. The rows are updated, not inserted, and so must already stand in the template
        // file.
        for (auto [code, text] : {std::pair{"10", "十番"}, {"01", "一番"}, {"03", "三番"}})
            ASSERT_FALSE(d.exec(QStringLiteral("UPDATE \"コードマスタ\" SET \"sname\" = ? WHERE \"kcode\" = 'メモ' AND \"code\" = ?"),
                                {QString::fromUtf8(text), QString::fromUtf8(code)}));
        // A named row of another kind in the same table; the expected list of three proves that it
        // is filtered out.
        ASSERT_FALSE(d.exec(QStringLiteral("UPDATE \"コードマスタ\" SET \"sname\" = '他の種類' WHERE \"kcode\" = '単位' AND \"code\" = '02'")));
    }
    com::Ptr<com::ClsJotSeek> memo(const QString &dataPath)
    {
        auto j = com::create<com::ClsJotSeek>();
        j->setCpDataFile(dataPath);
        j->setCpWorkFile(files.workPath());
        return j;
    }
};

TEST_F(MemoLookup, ListsTheMemosInCodeOrderAndHandsBackTheChosenOneAtEveryCall)
{
    QStringList listed;
    answer([&](QDialog *d) {
        QTableView *g = grid(d, "Grid");
        listed = column(g, 0);
        // Row 1 of the sorted list is code 03, 三番.
        g->setCurrentIndex(g->model()->index(1, 0));
        click(d, "cmd選択");
    });
    auto j = memo(files.dataPath());
    ASSERT_TRUE(j->show());
    EXPECT_EQ(lastDialog, QStringLiteral("FrmJotSeek"));
    EXPECT_EQ(listed, (QStringList{QStringLiteral("一番"), QStringLiteral("三番"), QStringLiteral("十番")}));
    // Reading the result does not use it up: three calls in a row give the same text.
    EXPECT_EQ(j->RetMemo().toString(), QStringLiteral("三番"));
    EXPECT_EQ(j->RetMemo().toString(), QStringLiteral("三番"));
    EXPECT_EQ(j->RetMemo().toString(), QStringLiteral("三番"));
}

TEST_F(MemoLookup, KeysChooseAndCloseAndNothingCarriesOverToTheNextUse)
{
    // No row is selected here, so F10 takes the row that is current when the dialog opens, the
    // first one.
    answer([&](QDialog *d) { QTest::keyClick(grid(d, "Grid"), Qt::Key_F10); });
    auto first = memo(files.dataPath());
    first->show();
    EXPECT_EQ(first->RetMemo().toString(), QStringLiteral("一番"));

    answer([&](QDialog *d) { QTest::keyClick(grid(d, "Grid"), Qt::Key_Escape); });
    // The first object is still alive and holds 一番, so a null here shows that results are not
    // shared between objects.
    auto second = memo(files.dataPath());
    second->show();
    EXPECT_TRUE(second->RetMemo().isNull());

    answer([&](QDialog *d) { click(d, "cmd閉じる"); });
    auto third = memo(files.dataPath());
    third->show();
    EXPECT_TRUE(third->RetMemo().isNull());
}

TEST_F(MemoLookup, AChangedMemoShowsAtTheNextUseAndAnEmptyListChoosesNothing)
{
    QStringList listed;
    answer([&](QDialog *d) {
        listed = column(grid(d, "Grid"), 0);
        click(d, "cmd選択");
    });
    memo(files.dataPath())->show();
    // The memo rows stay in the table with a null name. The second showing overwrites listed, and
    // its being empty shows that rows without a name are left out.
    files.openData().exec(QStringLiteral("UPDATE \"コードマスタ\" SET \"sname\" = NULL WHERE \"kcode\" = 'メモ'"));
    auto j = memo(files.dataPath());
    j->show();
    EXPECT_TRUE(listed.isEmpty());
    EXPECT_TRUE(j->RetMemo().isNull());
}

TEST_F(MemoLookup, ADataPathWithAnApostropheStillCopiesTheMemos)
{
    // An apostrophe ends a quoted SQL text unless it is doubled, so this folder name tests how the
    // path reaches the database.
    const QString folder = files.folder() + QStringLiteral("/it's data");
    QDir().mkpath(folder);
    const QString path = folder + QStringLiteral("/Rumo2Data2K.mdb");
    ASSERT_TRUE(QFile::copy(files.dataPath(), path));
    QStringList listed;
    // The script only reads the list and leaves the dialog open; answer() then closes it as
    // rejected.
    answer([&](QDialog *d) { listed = column(grid(d, "Grid"), 0); });
    memo(path)->show();
    EXPECT_EQ(listed.size(), 3);
}

struct RemarkLookup : LookupFixture
{
    void SetUp() override
    {
        LookupFixture::SetUp();
        db::Database d = files.openData();
        // The use counts also tell numeric from text order: descending numbers give 12, 5, 1,
        // while descending text would give 5, 12, 1.
        for (auto [text, cnt] : {std::pair{"五回", 5}, {"十二回", 12}, {"一回", 1}})
            ASSERT_FALSE(d.exec(QStringLiteral("INSERT INTO \"売伝備考\" (\"sname\", \"cnt\") VALUES (?, ?)"),
                                {QString::fromUtf8(text), cnt}));
        // Rows an earlier showing left behind never appear.
        ASSERT_FALSE(files.openWork().exec(QStringLiteral("INSERT INTO \"w売伝備考参照\" VALUES ('古い', 99)")));
    }
    com::Ptr<com::ClsNoteSeek> remark()
    {
        auto n = com::create<com::ClsNoteSeek>();
        n->setPcDataFile(files.dataPath());
        n->setPcWorkFile(files.workPath());
        return n;
    }
};

TEST_F(RemarkLookup, ListsThePhrasesMostUsedFirstAndF5ReadsThemAgain)
{
    QStringList listed, again;
    answer([&](QDialog *d) {
        QTableView *g = grid(d, "Grid明細");
        listed = column(g, 0);
        // The key press is handled before the next line reads the grid. The second list must equal
        // the first, so reading again neither doubles the rows nor loses any.
        QTest::keyClick(g, Qt::Key_F5);
        again = column(g, 0);
        // Row 2 is the least used phrase, 一回, which tells a real choice from the default first
        // row.
        g->setCurrentIndex(g->model()->index(2, 0));
        QTest::keyClick(g, Qt::Key_F10);
    });
    auto n = remark();
    ASSERT_TRUE(n->FormShow());
    // SetRetVal itself returns null; the phrase is read from pc内容 afterwards, and the remark tests
    // keep this order.
    EXPECT_TRUE(n->SetRetVal().isNull());
    const QStringList expected{QStringLiteral("十二回"), QStringLiteral("五回"), QStringLiteral("一回")};
    EXPECT_EQ(listed, expected);
    EXPECT_EQ(again, expected);
    EXPECT_EQ(n->pc内容().toString(), QStringLiteral("一回"));
}

TEST_F(RemarkLookup, EscAfterSelectingARowHandsBackNothing)
{
    answer([&](QDialog *d) {
        QTableView *g = grid(d, "Grid明細");
        // Making a row current is not yet a choice: Esc afterwards still leaves pc内容 null.
        g->setCurrentIndex(g->model()->index(1, 0));
        QTest::keyClick(g, Qt::Key_Escape);
    });
    auto n = remark();
    n->FormShow();
    n->SetRetVal();
    EXPECT_TRUE(n->pc内容().isNull());
}

TEST_F(RemarkLookup, AnEmptyListChoosesNothing)
{
    // Only the data table is emptied. The old row put into the work table by SetUp is still there,
    // so a row count of 0 also shows that it is not listed.
    files.openData().exec(QStringLiteral("DELETE FROM \"売伝備考\""));
    answer([&](QDialog *d) {
        EXPECT_EQ(grid(d, "Grid明細")->model()->rowCount(), 0);
        click(d, "cmd選択");
    });
    auto n = remark();
    n->FormShow();
    n->SetRetVal();
    EXPECT_TRUE(n->pc内容().isNull());
}

} // namespace
