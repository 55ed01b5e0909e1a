/*
 * Drives the code table screen as a user would, with typed cells, function keys and double clicks,
 * then checks both what the screen shows and what reached the data file. The screen has two tabs:
 * one holds 99 numbered slots for each kind of code, the other a free list of phrases with counts.
 * A test that needs stored rows puts them in before open(), because the screen is built there.
 * Message boxes are answered by the fixture, with Yes unless answers holds something else, and
 * their wording collects in texts in the order asked.
 */
#include "masters/screens/codemaster.h"
#include "platform/ui/listfield.h"
#include "screenfixture.h"

#include <QFrame>
#include <QLabel>
#include <QTabWidget>

using masters::CodeMaster;

namespace {

struct CodeMasterScreen : masters_testing::ScreenFixture<CodeMaster>
{
    ui::Grid *grid() { return child<ui::Grid>("Gridコードマスタ"); }
    ui::ListField *kind() { return child<ui::ListField>("cmb区分"); }
    // Return is sent to the list itself, so the choice is completed the way a user leaves the
    // field. Setting the index alone would not move the focus to the grid.
    void chooseKind(const QString &k)
    {
        kind()->setFocus();
        kind()->setCurrentIndex(kind()->findText(k));
        QTest::keyClick(kind(), Qt::Key_Return); // the focus goes to the grid: the kind is read
    }
};

} // namespace

TEST_F(CodeMasterScreen, OpensOnTheUnitsWithNinetyNineSlotsAndTheLegend)
{
    fillKind("単位", {"個"});
    open();
    EXPECT_EQ(screen->windowTitle(), "コード表");
    EXPECT_EQ(kind()->text(), "単位");
    EXPECT_EQ(kind()->count(), 13);
    EXPECT_EQ(grid()->rowCount(), 99);
    EXPECT_EQ(grid()->text(0, 2), "個");
    // Column 2 holds the names and column 3 the rate, which stays hidden for units.
    EXPECT_EQ(grid()->currentColumn(), 2);
    EXPECT_FALSE(grid()->isColumnVisible(3));
    QStringList keys;
    for (QLabel *l : child<QWidget>("Label37")->findChildren<QLabel *>())
        if (!l->text().isEmpty())
            keys << l->text();
    EXPECT_EQ(keys, (QStringList{"F1", "F2", "F5", "F6", "F9"}));
}

TEST_F(CodeMasterScreen, NamesTypedDownTheGridAreRegisteredUnderTheirRowsWithF5)
{
    open();
    chooseKind("担当");
    // Rows count from 0, so this fills the third slot. The empty slots above it must stay empty
    // instead of being closed up.
    type(grid(), 2, 2, "sato");
    EXPECT_EQ(grid()->currentRow(), 3); // Enter goes down the names
    EXPECT_EQ(grid()->currentColumn(), 2);
    type(grid(), 6, 2, "suzuki");
    key(Qt::Key_F5);
    // One question and one report. With answers empty the question gets Yes.
    ASSERT_EQ(texts.size(), 2);
    EXPECT_EQ(texts[0], "担当 を登録します。よろしいですか");
    EXPECT_EQ(texts[1], "データ  担当 を登録しました。");
    // Starts as 99 null strings, which compare equal to empty ones, so only the two typed rows
    // differ.
    QStringList expected(99);
    expected[2] = "sato";
    expected[6] = "suzuki";
    EXPECT_EQ(kindNames("担当"), expected);
    EXPECT_EQ(QApplication::focusWidget(), kind());
}

TEST_F(CodeMasterScreen, AnsweringNoRegistersNothing)
{
    open();
    type(grid(), 0, 2, "box");
    // Only a box with Yes and No buttons takes from this queue. The single text counted below
    // shows that no report follows a No.
    answers = {ui::No};
    click("cmd登録");
    EXPECT_EQ(texts.size(), 1);
    EXPECT_EQ(kindNames("単位").first(), "");
}

TEST_F(CodeMasterScreen, TickedEntriesAreDeletedAndTheRestCloseUp)
{
    fillKind("単位", {"A", "B", "C", "D", "E"});
    open();
    // Rows 1 and 3 are B and D. With them gone, A, C and E take the first three slots, so row 1
    // then reads C and its tick is cleared.
    doubleClick(grid(), 1, 0);
    doubleClick(grid(), 3, 1); // anywhere on the row
    EXPECT_TRUE(ui::gridTruth(grid()->value(1, 0)));
    key(Qt::Key_F6);
    ASSERT_EQ(texts.size(), 1);
    EXPECT_EQ(texts[0], "指定されたデータ を削除します。よろしいですか");
    EXPECT_EQ(kindNames("単位").mid(0, 4), (QStringList{"A", "C", "E", ""}));
    EXPECT_EQ(grid()->text(1, 2), "C");
    EXPECT_FALSE(ui::gridTruth(grid()->value(1, 0)));
}

TEST_F(CodeMasterScreen, LeavingTheKindListOnCustomerClassesShowsTheRateColumn)
{
    open();
    // Measured while units are shown, as the width the grid must return to once the rate column is
    // hidden again.
    const int narrow = grid()->width();
    chooseKind("顧客区分");
    EXPECT_TRUE(grid()->isColumnVisible(3));
    EXPECT_GT(grid()->width(), narrow);
    EXPECT_GT(child<QFrame>("ImFrame3D2")->width(), grid()->width());
    type(grid(), 0, 2, "oroshi");
    type(grid(), 0, 3, "80");
    key(Qt::Key_F5);
    // Row 0 is stored under code '01': codes are two digits and count from 1.
    EXPECT_EQ(data.scalar("SELECT 掛率 FROM コードマスタ WHERE kcode = '顧客区分' AND code = '01'").toDouble(), 80.0);
    chooseKind("単位");
    EXPECT_FALSE(grid()->isColumnVisible(3));
    EXPECT_EQ(grid()->width(), narrow);
}

TEST_F(CodeMasterScreen, TheKindListTakesNoTypingAndIgnoresDelete)
{
    open();
    kind()->setFocus();
    QTest::keyClicks(kind(), "abc");
    QTest::keyClick(kind(), Qt::Key_Delete);
    EXPECT_EQ(kind()->text(), "単位");
}

TEST_F(CodeMasterScreen, AFailedRegistrationIsReportedNotCompleted)
{
    open();
    type(grid(), 0, 2, "box");
    // Set after the screen has opened and the name is typed, so that the failure falls on the
    // registration. The question is still asked, and the second box reports the failure.
    failWrites("コードマスタ");
    key(Qt::Key_F5);
    ASSERT_EQ(texts.size(), 2);
    EXPECT_EQ(texts[1], "データ  単位 を登録できませんでした。");
    EXPECT_EQ(kindNames("単位").first(), "");
}

TEST_F(CodeMasterScreen, PhrasesGrowWithEnterAndAreRegisteredOnTheirPage)
{
    // The phrase with count 9 is shown first although it is inserted second, so row 1 below is 配達
    // and its count goes from 2 to 3.
    run(data, "INSERT INTO 売伝備考 (sname, cnt) VALUES ('配達', 2), ('持参', 9)");
    open();
    child<QTabWidget>("SSTab1")->setCurrentIndex(1);
    ui::Grid *g = child<ui::Grid>("Grid売伝備考");
    ASSERT_EQ(g->rowCount(), 2);
    EXPECT_EQ(g->text(0, 0), "持参");
    type(g, 1, 1, "3"); // Enter in the count of the last row appends a row
    EXPECT_EQ(g->rowCount(), 3);
    EXPECT_EQ(g->currentRow(), 2);
    EXPECT_EQ(g->currentColumn(), 0);
    // The edit is left open without Enter. F5 has to take the unfinished text too, which the count
    // of 3 rows confirms.
    type(g, 2, 0, "kyu", false);
    key(Qt::Key_F5);
    EXPECT_EQ(texts.value(0), " 売上伝票の備考 を登録します。よろしいですか");
    EXPECT_EQ(texts.value(1), "データ  売上伝票の備考  を登録しました。");
    EXPECT_EQ(count(data, "SELECT COUNT(*) FROM 売伝備考"), 3);
    EXPECT_EQ(count(data, "SELECT cnt FROM 売伝備考 WHERE sname = '配達'"), 3);
    // 行削除 on this page takes the current row away without a question.
    texts.clear();
    // Row 0 is removed from the three in the grid, leaving two.
    g->setCurrentCell(0, 0);
    key(Qt::Key_F6);
    EXPECT_TRUE(texts.isEmpty());
    EXPECT_EQ(g->rowCount(), 2);
    // クリア, then 登録: no phrase is left.
    key(Qt::Key_F9);
    key(Qt::Key_F5);
    EXPECT_EQ(count(data, "SELECT COUNT(*) FROM 売伝備考"), 0);
}

TEST_F(CodeMasterScreen, ClearingThePhrasePageLeavesNoKindSoTheSlotsShownAreNotRegisteredUnderAnother)
{
    fillKind("顧客区分", {"卸", "小売"});
    open();
    chooseKind("顧客区分");
    auto *tab = child<QTabWidget>("SSTab1");
    tab->setCurrentIndex(1);
    // F9 is pressed on the phrase page but also empties the kind on the other tab. F5 there must
    // then refuse, because it no longer knows which kind the slots belong to.
    key(Qt::Key_F9);
    tab->setCurrentIndex(0);
    EXPECT_EQ(kind()->text(), "");
    key(Qt::Key_F5);
    // The whole list is compared, so this is the only box: no question was asked before the
    // refusal.
    EXPECT_EQ(texts, QStringList{"区分が指定されていません。区分を指定してください"});
    EXPECT_EQ(kindNames("単位"), QStringList(99));
    EXPECT_EQ(kindNames("顧客区分").mid(0, 2), (QStringList{"卸", "小売"}));
}

TEST_F(CodeMasterScreen, AKindPickedWithTheArrowKeysIsShownAtOnceSoF5SavesItUnderItsOwnName)
{
    fillKind("担当", {"sato"});
    fillKind("顧客区分", {"卸", "小売"});
    run(data, "UPDATE コードマスタ SET 掛率 = 80 WHERE kcode = '顧客区分' AND code = '01'");
    open();
    chooseKind("顧客区分");
    ASSERT_EQ(grid()->text(0, 2), "卸");
    kind()->setFocus();
    // Return is not pressed after the arrows, so the grid has to follow the list while the focus
    // is still in it.
    QTest::keyClick(kind(), Qt::Key_Up); // 敬称
    QTest::keyClick(kind(), Qt::Key_Up);
    ASSERT_EQ(kind()->text(), "担当");
    EXPECT_EQ(grid()->text(0, 2), "sato");
    EXPECT_FALSE(grid()->isColumnVisible(3));
    key(Qt::Key_F5); // still in the list
    EXPECT_EQ(texts.value(0), "担当 を登録します。よろしいですか");
    EXPECT_EQ(kindNames("担当").mid(0, 2), (QStringList{"sato", ""}));
    // If the grid had kept the old rows, F5 would have stored 卸 and 小売 under 担当. Both kinds are
    // checked for that mix-up.
    EXPECT_EQ(kindNames("顧客区分").mid(0, 3), (QStringList{"卸", "小売", ""}));
}

TEST_F(CodeMasterScreen, TheFirstPhraseIsTypedOnTheNewRowLineOfAnEmptyPage)
{
    open();
    child<QTabWidget>("SSTab1")->setCurrentIndex(1);
    ui::Grid *g = child<ui::Grid>("Grid売伝備考");
    ASSERT_EQ(g->rowCount(), 0);
    // The grid has no rows yet, but cell (0, 0) can still be made current: it is the new-row line,
    // and typing there creates the row.
    type(g, 0, 0, "haitatsu");
    ASSERT_EQ(g->rowCount(), 1) << "the phrase typed on the new-row line is added";
    type(g, 0, 1, "2"); // Enter in the count of the last row: on to a new phrase
    EXPECT_EQ(g->currentRow(), 1);
    EXPECT_EQ(g->currentColumn(), 0);
    type(g, g->currentRow(), 0, "jisan", false);
    key(Qt::Key_F5);
    EXPECT_EQ(texts.value(1), "データ  売上伝票の備考  を登録しました。");
    EXPECT_EQ(count(data, "SELECT COUNT(*) FROM 売伝備考 WHERE sname = 'haitatsu' AND cnt = 2"), 1);
    EXPECT_EQ(count(data, "SELECT COUNT(*) FROM 売伝備考 WHERE sname = 'jisan'"), 1);
}
