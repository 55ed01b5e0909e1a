/*
 * Drives the 伝票設定 screen the way a user would, with keys and button presses, and compares the
 * result with the stored row and with the settings held in the session. The fixture opens the
 * screen from the menu before each test, and answers to message boxes are queued in script before
 * the press that raises them. The later tests follow the catalogue of sheets: a row of its grid
 * leads to one shared picture window with a text and two pictures. Faults are provoked in the test
 * files themselves, by leaving out pictures, dropping a table or adding a trigger.
 */
#include "settingsfixture.h"

#include "core/screens/denpyoimg.h"
#include "platform/ui/grid.h"
#include "platform/ui/listfield.h"
#include "settings/senyodenpyo.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace settingstest;

namespace {

class SetDenpyoScreen : public SettingsScreenTest
{
protected:
    // The base SetUp runs first because openFromMenu works on what it prepares. A fatal assertion
    // here keeps the test body from running with a null s. Tab 1 is chosen for all tests; the
    // catalogue test goes back to tab 0.
    void SetUp() override
    {
        SettingsScreenTest::SetUp();
        s = openFromMenu("cmd伝票設定", "SetDenpyo");
        ASSERT_TRUE(s);
        child<QTabWidget>(s, "SSTab1")->setCurrentIndex(1);
    }
    ui::ListField *list(const char *name) { return child<ui::ListField>(s, QString::fromUtf8(name)); }

    // Not owned by the fixture. After cmd閉じる the pointer is stale, so a test that goes on must
    // assign it again from openFromMenu.
    QWidget *s = nullptr;
};

// The cast is unchecked and holds because the tests register DenpyoImg with createDenpyoImg. While
// the window is not loaded the result is null.
core::DenpyoImg *pictureWindow() { return static_cast<core::DenpyoImg *>(core::loadedScreen("DenpyoImg")); }
bool shows(QLabel *picture) { return !picture->pixmap().isNull(); }

} // namespace

TEST_F(SetDenpyoScreen, APaperChoiceIsInTheSettingsInMemoryAtOnce)
{
    EXPECT_EQ(s->windowTitle(), QString("伝票設定"));
    EXPECT_EQ(list("cmb売上伝票用紙")->text(), QString("D-401"));
    EXPECT_EQ(list("cmb請求書用紙")->text(), QString("B-401"));
    EXPECT_EQ(list("cmb見積書用紙")->text(), QString("A4白紙"));
    EXPECT_EQ(list("cmb売上一覧用紙")->text(), QString("A4白紙"));

    // Each key press moves one entry: two Downs take B-401 to B-403, and one Up takes A4白紙 to
    // E-401.
    key(list("cmb請求書用紙"), Qt::Key_Down);
    key(list("cmb請求書用紙"), Qt::Key_Down);
    key(list("cmb見積書用紙"), Qt::Key_Up);
    // The answers are used in order, yes for the question and ok for the notice, so the list must
    // be filled before the button is pressed.
    script = {yes(), ok()};
    pressButton(s, "cmd登録");
    EXPECT_EQ(messages(), QStringList({"登録の確認 | 伝票設定 を登録します。よろしいですか",
                                       "登録完了 | データ  伝票設定 を登録しました。"}));
    EXPECT_EQ(column("請求書用紙").toString(), QString("B-403"));
    EXPECT_EQ(column("見積書用紙").toString(), QString("E-401"));
    // Checked without reopening anything: the save itself has to bring the papers into the
    // session.
    EXPECT_EQ(core::session().settings.g請求書用紙, QString("B-403"));
    EXPECT_EQ(core::session().settings.g見積書用紙, QString("E-401"));
    EXPECT_EQ(QApplication::focusWidget(), list("cmb売上伝票用紙"));
}

// Answering no still reads the papers again from the table. D-405, written behind the screen,
// reaches the session, while the pick made on the screen is not stored.
TEST_F(SetDenpyoScreen, NoWritesNothingButThePapersInMemoryFollowTheTable)
{
    setColumn("売上伝票用紙", "D-405");  // changed elsewhere
    key(list("cmb売上一覧用紙"), Qt::Key_Up);
    script = {no()};
    pressButton(s, "cmd登録");
    // Just the question; a completion notice would make it two.
    EXPECT_EQ(messages().size(), 1);
    EXPECT_EQ(column("売上一覧用紙").toString(), QString("A4白紙"));
    EXPECT_EQ(core::session().settings.g売上伝票用紙, QString("D-405"));
}

TEST_F(SetDenpyoScreen, ThePaperListsChangeOnlyByAPickAndKeepAForeignValue)
{
    for (const char *name : {"cmb売上伝票用紙", "cmb請求書用紙", "cmb見積書用紙", "cmb売上一覧用紙"}) {
        ui::ListField *l = list(name);
        const QString before = l->text();
        QTest::keyClicks(l, "X-1");
        key(l, Qt::Key_Delete);
        key(l, Qt::Key_Backspace);
        EXPECT_EQ(l->text(), before) << name;
    }
    // A value stored by an older edition is shown and saved back as it is.
    setColumn("請求書用紙", "B-999");
    // Closing unloads the screen, so the reopened one has to read B-999 from the row.
    pressButton(s, "cmd閉じる");
    s = openFromMenu("cmd伝票設定", "SetDenpyo");
    EXPECT_EQ(list("cmb請求書用紙")->text(), QString("B-999"));
    pressButton(s, "cmd登録");
    EXPECT_EQ(column("請求書用紙").toString(), QString("B-999"));
}

TEST_F(SetDenpyoScreen, LayoutButtonsOpenOneInstanceOfTheirScreen)
{
    EXPECT_EQ(settings::SetDenpyo::layoutButtons().size(), 17);
    registerWorkScreen("SetPrnB601");
    pressButton(s, "CSCmdBtn6");
    QWidget *layout = core::loadedScreen("SetPrnB601");
    ASSERT_TRUE(layout && layout->isVisible());
    // The second press must give back the same pointer; a new instance would have another address.
    pressButton(s, "CSCmdBtn6");
    EXPECT_EQ(core::loadedScreen("SetPrnB601"), layout);
    EXPECT_EQ(history(), QStringList({"MainMenu", "", "", "", ""})) << "no history entry";

    // A layout screen this build does not have leaves its button without effect.
    const int loaded = core::loadedScreenCount();
    pressButton(s, "CmdD401");
    // Comparing the count catches a screen loaded under any name.
    EXPECT_EQ(core::loadedScreenCount(), loaded);
    EXPECT_TRUE(core::loadedScreen("SetDenpyo"));
}

TEST_F(SetDenpyoScreen, TheCatalogueListsEveryModelAndShowsBothPicturesOfASheet)
{
    // QFile::copy does not overwrite, so this loop also requires that no picture name occurs twice
    // in the catalogue.
    for (const settings::伝票画像 &p : settings::伝票画像一覧())
        for (const QString &f : {p.picture1, p.picture2})
            ASSERT_TRUE(QFile::copy(qEnvironmentVariable("RUMO_PROGRAM_DIR") + "/DenpyoImg/" + f,
                                    files.folder() + "/DenpyoImg/" + f));
    add("DenpyoImg", &core::createDenpyoImg);

    child<QTabWidget>(s, "SSTab1")->setCurrentIndex(0);
    EXPECT_TRUE(child<QLabel>(s, "lblはじめに")->text().startsWith("印刷が早くて綺麗な専用伝票をぜひご利用ください。\r\n\r\n"));
    pressButton(s, "cmd伝票リスト");
    // This local hides the fixture's list() helper for the rest of the test.
    QWidget *list = core::loadedScreen("SenyoDenpyoList");
    ASSERT_TRUE(list && list->isVisible());
    EXPECT_EQ(list->windowTitle(), QString("専用伝票リスト"));
    auto *grid = child<ui::Grid>(list, "TDBGrid");
    ASSERT_EQ(grid->rowCount(), 32);
    QSet<QString> models;
    for (int row = 0; row < grid->rowCount(); ++row)
        models << grid->value(row, "伝票名").toString().section(' ', 0, 0);
    // The model is the part of 伝票名 before the first space. The set folds packs of the same model
    // together, so 32 rows come down to 16.
    EXPECT_EQ(models.size(), 16);
    EXPECT_EQ(grid->text(0, grid->columnOf("価格")), QString("¥4,800"));
    // ボタン: the crossed box for yes (No 1), the empty box for no (No 5).
    EXPECT_EQ(grid->model()->index(0, 0).data(Qt::CheckStateRole).toInt(), Qt::Checked);
    EXPECT_EQ(grid->model()->index(4, 0).data(Qt::CheckStateRole).toInt(), Qt::Unchecked);

    // visualRect gives viewport coordinates, and an item view takes its mouse events there, so the
    // click goes to the viewport and not to the grid. Rows count from 0: row 6 is No 7.
    auto doubleClick = [&](int row) {
        const QRect cell = grid->visualRect(grid->model()->index(row, grid->columnOf("伝票名")));
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        shelltest::settle();
    };
    doubleClick(1);  // No 2: the second pack of D-401
    core::DenpyoImg *window = pictureWindow();
    ASSERT_TRUE(window && window->isVisible());
    EXPECT_TRUE(window->Label1()->text().startsWith("売上伝票  D-401 納品書"));
    EXPECT_TRUE(window->Label1()->text().contains("\r\nA4 1枚に3片"));
    // Kept as an image so that the later sheets can be compared with it by content after the
    // window has changed.
    const QImage first = window->Picture1()->pixmap().toImage();
    EXPECT_FALSE(first.isNull());
    EXPECT_TRUE(shows(window->Picture2()));
    EXPECT_NE(first, window->Picture2()->pixmap().toImage());

    doubleClick(0);  // No 1 shows the same two pictures
    EXPECT_EQ(window->Picture1()->pixmap().toImage(), first);
    doubleClick(6);  // No 7: B-401
    EXPECT_NE(window->Picture1()->pixmap().toImage(), first);
    EXPECT_TRUE(messages().isEmpty());

    // Edits are refused.
    const QVariant name = grid->value(0, "伝票名");
    grid->setFocus();
    QTest::keyClicks(grid, "abc");
    QTest::keyClick(grid, Qt::Key_Return);
    EXPECT_EQ(grid->value(0, "伝票名"), name);
    EXPECT_EQ(grid->rowCount(), 32);

    // 閉じる unloads the catalogue only.
    pressButton(list, "cmd閉じる");
    EXPECT_FALSE(core::loadedScreen("SenyoDenpyoList"));
    EXPECT_TRUE(core::loadedScreen("DenpyoImg"));
}

// The two pictures load independently: with one file of the pair present, that one is shown and
// the other label stays empty.
TEST_F(SetDenpyoScreen, AMissingPictureFileLeavesThePictureEmptyWithoutAnError)
{
    ASSERT_TRUE(QFile::copy(qEnvironmentVariable("RUMO_PROGRAM_DIR") + "/DenpyoImg/b401.jpg",
                            files.folder() + "/DenpyoImg/b401.jpg"));  // b401k.jpg is missing
    add("DenpyoImg", &core::createDenpyoImg);
    QWidget *w = core::showScreen("SenyoDenpyoList");
    auto *list = static_cast<settings::SenyoDenpyoList *>(w);
    list->showSheet(6);  // No 7: B-401
    core::DenpyoImg *window = pictureWindow();
    ASSERT_TRUE(window);
    EXPECT_FALSE(shows(window->Picture1()));
    EXPECT_TRUE(shows(window->Picture2()));
    EXPECT_TRUE(messages().isEmpty());

    // A row without pictures shows its own text and no pictures of another sheet.
    {
        db::Database work = files.openWork();
        ASSERT_FALSE(work.exec("UPDATE \"専用伝票\" SET \"No\" = 40 WHERE \"No\" = 1"));
    }
    // The grid holds rows read earlier, so it must read the table again to see the changed No.
    list->grid()->refresh();
    list->showSheet(0);
    EXPECT_TRUE(window->Label1()->text().startsWith("売上伝票  D-401"));
    // Picture2 held the B-401 sheet until now, so this proves that it is emptied and not left
    // over.
    EXPECT_FALSE(shows(window->Picture2()));
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(SetDenpyoScreen, AMissingCatalogueTableLeavesTheGridEmpty)
{
    {
        db::Database work = files.openWork();
        ASSERT_FALSE(work.exec("DROP TABLE \"専用伝票\""));
    }
    auto *list = static_cast<settings::SenyoDenpyoList *>(core::showScreen("SenyoDenpyoList"));
    ASSERT_TRUE(list);
    EXPECT_EQ(list->grid()->rowCount(), 0);
    // Row 0 does not exist in an empty grid; the call must pass without a message.
    list->showSheet(0);
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(SetDenpyoScreen, AFailedSaveIsReportedAndThePapersInMemoryStayAsStored)
{
    {
        // The trigger is stored in the data file, so it also stops updates made through the
        // screen's own connection after this one is closed.
        db::Database d = files.openData();
        ASSERT_FALSE(d.exec("CREATE TRIGGER refuse BEFORE UPDATE ON \"自社情報\" BEGIN SELECT RAISE(ABORT, 'locked'); END"));
    }
    key(list("cmb売上伝票用紙"), Qt::Key_Down);
    pressButton(s, "cmd登録");
    EXPECT_EQ(messages().last(), QString("登録の失敗 | データ  伝票設定 を登録できませんでした。"));
    // The pick had moved on from D-401, but the session follows the row, which the aborted update
    // left alone.
    EXPECT_EQ(core::session().settings.g売上伝票用紙, QString("D-401"));
}
