/*
 * Works through the 設定 screen and compares three places after each action: the row in 自社情報, the
 * file locations in 管理, and the settings held in the session. A save updates the table and the
 * settings in memory, while a new file location waits for the next load of the menu or the next
 * startup. Slip counters have rules of their own, since other screens raise them while this one is
 * open. Message boxes and file pickers take their answers from script, which has to be filled
 * before the button is pressed.
 */
#include "settingsfixture.h"

#include "core/counters.h"
#include "core/startup.h"
#include "platform/ui/datefield.h"
#include "platform/ui/listfield.h"
#include "platform/ui/numberfield.h"
#include "platform/ui/textfield.h"
#include "platform/ui/twips.h"

#include <QCheckBox>
#include <QFile>
#include <QTabWidget>
#include <QTemporaryDir>

using namespace settingstest;

namespace {

class SettingInfoScreen : public SettingsScreenTest
{
protected:
    // The screen is opened anew for each test, and the fatal assertion stops a test whose screen
    // did not open before it uses a null s.
    void SetUp() override
    {
        SettingsScreenTest::SetUp();
        s = openFromMenu("cmd設定", "SettingInfo");
        ASSERT_TRUE(s);
    }
    ui::NumberField *number(const char *name) { return child<ui::NumberField>(s, QString::fromUtf8(name)); }
    ui::ListField *list(const char *name) { return child<ui::ListField>(s, QString::fromUtf8(name)); }
    QCheckBox *check(const char *name) { return child<QCheckBox>(s, QString::fromUtf8(name)); }
    ui::TextField *text(const char *name) { return child<ui::TextField>(s, QString::fromUtf8(name)); }
    // Tab indexes start at 0, which is the one in front when the screen opens.
    void page(int i) { child<QTabWidget>(s, "SSTab")->setCurrentIndex(i); }

    QWidget *s = nullptr;
};

} // namespace

TEST_F(SettingInfoScreen, ShowsTheStoredRowWithTheCurrentLocation)
{
    EXPECT_EQ(s->windowTitle(), QString("設定"));
    EXPECT_EQ(child<QTabWidget>(s, "SSTab")->currentIndex(), 0);
    // The other tests step from these stored values: one Down takes 外税 to 内税, and one Down takes 6
    // lines to 7.
    EXPECT_EQ(number("txt税率")->intValue(), 8);
    EXPECT_EQ(child<ui::DateField>(s, "txt税実施")->date(), QDate(2019, 10, 1));
    EXPECT_EQ(list("cmb税区分")->text(), QString("外税"));
    EXPECT_EQ(list("cmb売伝明細行数")->text(), QString("6"));
    EXPECT_EQ(number("txt売上伝票番号MAX")->intValue(), 1);  // no number used yet
    EXPECT_EQ(text("txtDataPath")->text(), QString(""));
}

// One field of each kind is changed on both tabs and saved once. Each value is then looked up in
// the row and again in the session, because a field can reach one and miss the other.
TEST_F(SettingInfoScreen, EachKindOfSettingReachesTheTableAndTheSettingsInMemory)
{
    type(number("txt税率"), "10");
    type(child<ui::DateField>(s, "txt税実施"), "2024/04/01");
    key(list("cmb税区分"), Qt::Key_Down);        // 外税 → 内税
    key(list("cmb年号"), Qt::Key_Down);          // 西暦 → 和暦
    key(check("chk顧客登録"), Qt::Key_Space);    // unchecked (empty column) → checked
    // The boxes share one column. After Space on (0) and then on (2) the row holds 2, the index of
    // the second box, and the session holds the text クイック for it.
    key(check("chk商品参照リスト(0)"), Qt::Key_Space);
    key(check("chk商品参照リスト(2)"), Qt::Key_Space);
    type(number("numメモインデント数"), "3");
    type(text("txtYubinEriaName"), "東京都府中市");
    page(1);
    key(check("Chk受渡場所登録"), Qt::Key_Space);
    key(list("cmb売伝明細行数"), Qt::Key_Down);  // 6 → 7
    key(list("cmb金額端数丸め位置"), Qt::Key_Down);
    type(number("num商品検索数量"), "2");

    script = {yes(), ok()};
    pressButton(s, "cmd登録");

    EXPECT_EQ(messages(), QStringList({"登録の確認 | 自社情報 を登録します。よろしいですか",
                                       "登録完了 | データ  自社情報 を登録しました。"}));
    EXPECT_EQ(column("税率").toDouble(), 10);
    EXPECT_EQ(column("税実施").toDate(), QDate(2024, 4, 1));
    EXPECT_EQ(column("税区分").toString(), QString("内税"));
    EXPECT_EQ(column("年号").toString(), QString("和暦"));
    EXPECT_TRUE(column("顧客登録").toBool());
    EXPECT_EQ(column("商品参照リスト").toInt(), 2);
    EXPECT_EQ(column("メモインデント数").toInt(), 3);
    // Box and column names differ here: txtYubinEriaName is stored in YubinLocalEria, as num商品検索数量
    // further down is stored in 商品検索入力数量.
    EXPECT_EQ(column("YubinLocalEria").toString(), QString("東京都府中市"));
    EXPECT_TRUE(column("受渡場所登録").toBool());
    EXPECT_EQ(column("売伝明細行数").toInt(), 7);
    EXPECT_EQ(column("金額端数丸め位置").toString(), QString("１の位"));
    EXPECT_EQ(column("商品検索入力数量").toDouble(), 2);

    const core::Settings &m = core::session().settings;
    EXPECT_EQ(m.g税率, 10);
    EXPECT_EQ(m.g税実施.toDate(), QDate(2024, 4, 1));
    EXPECT_EQ(m.g税区分, QString("内税"));
    EXPECT_EQ(m.g年号, QString("和暦"));
    EXPECT_TRUE(m.g顧客登録);
    EXPECT_EQ(m.g商品参照リスト, QString("クイック"));
    EXPECT_EQ(m.gメモインデント数, 3);
    EXPECT_TRUE(m.g受渡場所登録);
    EXPECT_EQ(m.g売伝明細行数, 7);
    // The line count of the sales slip is held twice in the session, and both copies must follow
    // the save.
    EXPECT_EQ(m.g明細行[0].行数, 7);
    EXPECT_EQ(m.g金額端数丸め位置, QString("１の位"));
    EXPECT_EQ(m.g商品検索入力数量, 2);
}

TEST_F(SettingInfoScreen, FieldsRefuseWhatTheSettingsCannotHold)
{
    // kept is the number left in the field after typed has been entered key by key. For "67" the 6
    // is accepted, the 7 would make 67 and pass the limit, so 6 stays.
    struct Case { const char *field; const char *typed; std::optional<qint64> kept; };
    const Case cases[] = {
        {"txt税率", "100", 10},             // the third digit is refused while typing
        {"numメモインデント数", "67", 6},   // indents take 0 to 6
        {"num商品インデント数", "-1", 1},   // no minus sign
        {"txt売上伝票番号MAX", "-5", 5},
    };
    for (const Case &c : cases) {
        type(number(c.field), QString::fromUtf8(c.typed));
        EXPECT_EQ(number(c.field)->intValue(), c.kept) << c.field;
    }
    // Pick-only lists change only by a pick: typing, Backspace and Delete do nothing.
    ui::ListField *l = list("cmb税端数");
    for (Qt::Key k : {Qt::Key_A, Qt::Key_Backspace, Qt::Key_Delete})
        key(l, k);
    EXPECT_EQ(l->text(), QString("切り捨て"));
    page(1);
    ui::ListField *lines = list("cmb見積書明細行数");
    // Digits would be plausible input for a line count, yet the list must not take them as text.
    QTest::keyClicks(lines, "12");
    key(lines, Qt::Key_Delete);
    EXPECT_EQ(lines->text(), QString("6"));
}

TEST_F(SettingInfoScreen, ClearPutsTheDefaultsBackAndWritesNothing)
{
    // Moves 税処理 off its default first, so that finding 伝票 again shows that the clear did it.
    key(list("cmb税処理"), Qt::Key_Down);
    pressButton(s, "cmdクリア");
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_EQ(list("cmb税区分")->text(), QString("内税"));
    EXPECT_EQ(list("cmb税処理")->text(), QString("伝票"));
    EXPECT_TRUE(number("txt税率")->isNull());
    EXPECT_TRUE(child<ui::DateField>(s, "txt税実施")->isNull());
    EXPECT_TRUE(check("chk顧客登録")->isChecked());
    EXPECT_TRUE(check("chk商品参照リスト(0)")->isChecked());
    EXPECT_FALSE(check("chk商品参照リスト(2)")->isChecked());
    EXPECT_TRUE(number("txt売上伝票番号MAX")->isNull());
    EXPECT_EQ(number("num商品検索数量")->intValue(), 1);
    // The default for the line count is an empty choice, not the 6 of the stored row.
    EXPECT_EQ(list("cmb売伝明細行数")->text(), QString(""));
    // The field now says 内税 and the row still 外税: clearing touches the fields alone until a save.
    EXPECT_EQ(column("税区分").toString(), QString("外税"));

    pressButton(s, "cmd閉じる");
    EXPECT_FALSE(core::loadedScreen("SettingInfo"));
    EXPECT_EQ(column("税処理").toString(), QString("伝票"));
}

TEST_F(SettingInfoScreen, DeleteAsksFirstResetsTheRowAndKeepsTheCounters)
{
    // Written behind the open screen, so the counters that survive the reset must come from the
    // table and not from the fields.
    setColumn("売上伝票番号MAX", 120);
    setColumn("見積書番号MAX", 45);
    script = {no()};
    pressButton(s, "cmd削除");
    EXPECT_EQ(messages(), QStringList({"削除の確認 | すべてのデータを削除します。よろしいですか"}));
    // With the second button as default, pressing Enter does not choose the first one.
    EXPECT_EQ(ui::Modal::history().last().defaultButton, ui::MsgDefault::Second);
    EXPECT_EQ(column("税区分").toString(), QString("外税"));

    script = {yes()};
    pressButton(s, "cmd削除");
    // The history was not cleared in between: one question answered with no and one with yes make
    // two.
    EXPECT_EQ(messages().size(), 2) << "no notice after the reset";
    // The reset writes the default 内税 over the stored 外税, and the row itself stays. Only the
    // counters are carried over, since lowering them would hand out used slip numbers again.
    EXPECT_EQ(column("税区分").toString(), QString("内税"));
    EXPECT_TRUE(column("税率").isNull());
    EXPECT_EQ(column("売上伝票番号MAX").toInt(), 120);
    EXPECT_EQ(column("見積書番号MAX").toInt(), 45);
    EXPECT_EQ(number("txt売上伝票番号MAX")->intValue(), 120);
    // The settings in memory follow at the next load only.
    EXPECT_EQ(core::session().settings.g税区分, QString("外税"));
}

// Takes one counter through its rules in order: read again when the row changed, left alone when
// untouched, refused below the highest saved slip, accepted above it. Each step builds on the
// number left by the one before, 120, 150, 151 and then 500.
TEST_F(SettingInfoScreen, CountersNeverGoBackwards)
{
    setColumn("売上伝票番号MAX", 120);
    pressButton(s, "cmdクリア");
    s->hide();
    s->show();  // shown again: the row changed, so it is read again
    EXPECT_EQ(number("txt売上伝票番号MAX")->intValue(), 120);

    // Behind the menu while slips are saved: coming back shows the counter in use.
    pressButton(s, "cmdメニュー");
    core::Ctl番号MAX(core::session().gDataDB, "売伝番号", "Set", db::Value(150));
    // The menu button brings back the same instance, so the 150 below comes from a new read and
    // not from a new screen.
    EXPECT_EQ(openFromMenu("cmd設定", "SettingInfo"), s);
    EXPECT_EQ(number("txt売上伝票番号MAX")->intValue(), 150);

    // Side by side with the slip screen: an untouched counter is not written back.
    core::Ctl番号MAX(core::session().gDataDB, "売伝番号", "Set", db::Value(151));
    // The field still shows 150 while the table holds 151. Writing the field back would make the
    // next slip reuse a number.
    pressButton(s, "cmd登録");
    EXPECT_EQ(column("売上伝票番号MAX").toInt(), 151);

    // A number typed below a saved slip is refused.
    {
        // The check needs a saved slip to compare with. The table is created only if the test data
        // lacks it.
        db::Database d = files.openData();
        if (!d.hasTable("顧客元帳ヘッダ")) {
            ASSERT_FALSE(d.exec("CREATE TABLE \"顧客元帳ヘッダ\" (\"伝票番号\" INTEGER)"));
        }
        ASSERT_FALSE(d.exec("INSERT INTO \"顧客元帳ヘッダ\" (\"伝票番号\") VALUES (151)"));
    }
    ui::Modal::clearHistory();
    type(number("txt売上伝票番号MAX"), "100");
    pressButton(s, "cmd登録");
    // This is the sole message, so the range check comes before the question about saving.
    EXPECT_EQ(messages(), QStringList({"入力注意 | 売上伝票最大番号（登録済みの最大番号 151 以上）が指定範囲外です。確認してください"}));
    EXPECT_EQ(column("売上伝票番号MAX").toInt(), 151);

    // Moving the numbering on on purpose still works.
    ui::Modal::clearHistory();
    type(number("txt売上伝票番号MAX"), "500");
    pressButton(s, "cmd登録");
    EXPECT_EQ(column("売上伝票番号MAX").toInt(), 500);
    // Get answers with the next number to use, one above the stored maximum: 500 gives 501.
    EXPECT_EQ(core::Ctl番号MAX(core::session().gDataDB, "売伝番号", "Get"), 501);
}

// Going to the menu only hides the screen. As the row is the same on return, it is not read again
// and the unsaved pick survives.
TEST_F(SettingInfoScreen, UnsavedInputStaysWhenNothingChangedMeanwhile)
{
    key(list("cmb税端数"), Qt::Key_Down);
    pressButton(s, "cmdメニュー");
    openFromMenu("cmd設定", "SettingInfo");
    EXPECT_EQ(list("cmb税端数")->text(), QString("四捨五入"));
}

TEST_F(SettingInfoScreen, ANewDataPathTakesEffectAtTheNextLoadOfTheMenu)
{
    QTemporaryDir elsewhere;
    const QString moved = elsewhere.path() + "/帳簿.mdb";
    ASSERT_TRUE(QFile::copy(files.dataPath(), moved));
    page(1);
    // Answers the file picker with this path; an empty path, as used below, stands for a cancelled
    // picker.
    script = {path(moved)};
    pressButton(s, "CSCmdBtn3");
    EXPECT_EQ(ui::Modal::history().last().title, QString("データファイルを指定する"));
    EXPECT_TRUE(ui::Modal::history().last().filter.contains("rumo2data2K.mdb"));
    EXPECT_EQ(text("txtDataPath")->text(), moved);
    script = {path("")};
    pressButton(s, "CSCmdBtn4");
    EXPECT_EQ(text("txtYubinPath")->text(), QString("")) << "a cancelled picker leaves the box";

    script = {yes(), ok()};
    pressButton(s, "cmd登録");
    EXPECT_EQ(kanri("DataPath").toString(), moved);
    // The box is empty, and an empty box is stored as Null.
    EXPECT_TRUE(kanri("YubinPath").isNull());
    EXPECT_EQ(column("DataPath").toString(), moved);
    EXPECT_EQ(core::session().paths.gDataDBPath, files.dataPath()) << "the running program keeps its file";
    openFromMenu("cmd伝票設定", "SetDenpyo");  // reloads the settings only
    EXPECT_EQ(core::session().paths.gDataDBPath, files.dataPath());

    // The menu unloaded and loaded again opens the new file.
    pressButton(menu(), "cmd戻る");
    ASSERT_FALSE(menu());
    // The menu comes back when the last open screen closes, so 伝票設定 has to go as well before the
    // settings screen.
    pressButton(core::loadedScreen("SetDenpyo"), "cmd閉じる");
    pressButton(s, "cmd閉じる");
    ASSERT_TRUE(menu() && menu()->isVisible());
    EXPECT_EQ(core::session().paths.gDataDBPath, moved);
    // Both are checked because the path in the settings and the open connection could differ.
    EXPECT_EQ(core::session().gDataDB.path(), moved);
}

TEST_F(SettingInfoScreen, ANewDictionaryTakesEffectAtTheNextLoadOfTheMenu)
{
    const QString dictionary = files.folder() + "/辞書.mdb";
    ASSERT_TRUE(QFile::copy(files.yubinPath(), dictionary));
    page(1);
    script = {path(dictionary)};
    pressButton(s, "CSCmdBtn4");
    EXPECT_EQ(ui::Modal::history().last().title, QString("郵便番号辞書を指定する"));
    EXPECT_TRUE(ui::Modal::history().last().filter.contains("yubin2000.mdb"));
    script = {yes(), ok()};
    pressButton(s, "cmd登録");
    EXPECT_EQ(column("YubinDataPath").toString(), dictionary);
    EXPECT_EQ(kanri("YubinPath").toString(), dictionary);
    EXPECT_EQ(core::session().paths.gYubinDBPath, files.yubinPath()) << "reloading the settings does not move it";

    // Runs the startup over the same session, with the test folder as program folder, where the
    // stored location is found.
    core::StartupOptions o;
    o.programFolder = files.folder();
    o.monthlyMaintenance = false;
    ASSERT_TRUE(core::runStartup(core::session(), o).ok);
    EXPECT_EQ(core::session().paths.gYubinDBPath, dictionary);
}

TEST_F(SettingInfoScreen, APathThatIsNoDataFileIsRefusedWithAMessage)
{
    QTemporaryDir dir;
    // The name looks like a data file but the content is plain text, so the name alone must not be
    // enough.
    const QString notOurs = dir.path() + "/Rumo2Data2K.mdb";
    {
        QFile f(notOurs);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("text");
    }
    page(1);
    struct Case { QString path; const char *message; };
    // The work file is a real database of this program and still the wrong one. A path that does
    // not exist gets a message of its own.
    const Case cases[] = {
        {notOurs, "RumoⅡ販売管理 | データパスのファイルは、このプログラムのデータファイルではありません。確認してください。"},
        {files.workPath(), "RumoⅡ販売管理 | データパスのファイルは、このプログラムのデータファイルではありません。確認してください。"},
        {dir.path() + "/typo.mdb", "ファイルなし | データパスのファイルがありません。確認してください。"},
    };
    for (const Case &c : cases) {
        ui::Modal::clearHistory();
        type(text("txtDataPath"), c.path);
        // A second, valid change goes along with the bad path, to show that the refusal stops the
        // whole save.
        key(list("cmb顧客クイック"), Qt::Key_Down);
        pressButton(s, "cmd登録");
        EXPECT_EQ(messages(), QStringList({QString::fromUtf8(c.message)})) << qPrintable(c.path);
        EXPECT_TRUE(kanri("DataPath").isNull());
        EXPECT_EQ(column("顧客クイック").toString(), QString("する")) << "nothing is stored";
    }
    core::StartupOptions o;
    o.programFolder = files.folder();
    o.monthlyMaintenance = false;
    EXPECT_TRUE(core::runStartup(core::session(), o).ok);
}

TEST_F(SettingInfoScreen, ThePathBoxShowsTheLocationInEffectAndNoLeavesItAlone)
{
    QTemporaryDir elsewhere;
    const QString moved = elsewhere.path() + "/帳簿.mdb";
    ASSERT_TRUE(QFile::copy(files.dataPath(), moved));
    {
        db::Database w = files.openWork();
        ASSERT_FALSE(w.exec("INSERT INTO \"管理\" (\"DataPath\") VALUES (?)", {moved}));
    }
    // The two stored locations now disagree. The box must show the one in 管理, which is the one in
    // effect.
    setColumn("DataPath", "/古い/場所.mdb");  // as an older edition left it
    pressButton(s, "cmdクリア");
    // Clearing empties the box, and showing the screen again makes it read the changed row.
    s->hide();
    s->show();
    EXPECT_EQ(text("txtDataPath")->text(), moved);

    key(list("cmb年号"), Qt::Key_Down);
    type(text("txtYubinPath"), "/辞書/yubin2000.mdb");
    script = {no()};
    pressButton(s, "cmd登録");
    EXPECT_EQ(messages().size(), 1);
    EXPECT_EQ(kanri("DataPath").toString(), moved);
    EXPECT_TRUE(kanri("YubinPath").isNull());
    EXPECT_EQ(column("年号").toString(), QString("西暦"));
}

TEST_F(SettingInfoScreen, AFailedSaveIsReportedAsFailed)
{
    {
        db::Database d = files.openData();
        // The trigger aborts each update of the row, while 管理 is not affected by it.
        ASSERT_FALSE(d.exec("CREATE TRIGGER refuse BEFORE UPDATE ON \"自社情報\" BEGIN SELECT RAISE(ABORT, 'locked'); END"));
    }
    key(list("cmb税区分"), Qt::Key_Down);
    type(number("txt売上伝票番号MAX"), "300");
    page(1);
    type(text("txtYubinPath"), "/辞書/yubin2000.mdb");
    script = {yes(), ok()};
    pressButton(s, "cmd登録");
    EXPECT_EQ(messages().last(), QString("登録の失敗 | データ  自社情報 を登録できませんでした。"));
    EXPECT_EQ(ui::Modal::history().last().icon, ui::MsgIcon::Warning);
    // The locations are a save of their own: they are still written.
    EXPECT_EQ(kanri("YubinPath").toString(), QString("/辞書/yubin2000.mdb"));

    // Once the row can be written again, the counter typed before is still saved.
    {
        db::Database d = files.openData();
        ASSERT_FALSE(d.exec("DROP TRIGGER refuse"));
    }
    // The failed save must not mark the counter as written. If it did, this save would take it for
    // untouched and 300 would be lost.
    pressButton(s, "cmd登録");
    EXPECT_EQ(column("売上伝票番号MAX").toInt(), 300);
    {
        db::Database d = files.openData();
        ASSERT_FALSE(d.exec("CREATE TRIGGER refuse BEFORE UPDATE ON \"自社情報\" BEGIN SELECT RAISE(ABORT, 'locked'); END"));
    }

    ui::Modal::clearHistory();
    script = {yes(), ok()};
    // The reset is an update of the row, so the same trigger makes it fail.
    pressButton(s, "cmd削除");
    EXPECT_EQ(messages().last(), QString("削除の失敗 | データ  自社情報 を削除できませんでした。"));
}

TEST_F(SettingInfoScreen, HintButtonsOpenTheHintOfTheirPage)
{
    registerWorkScreen("Hint");
    QList<QStringList> keys;
    // Records what each hint button hands over: screen name, button name and title. It is set
    // before the first press so that no call is missed.
    core::setHintKeysHandler([&](const QString &f, const QString &c, const QString &t) { keys << QStringList{f, c, t}; });
    pressButton(s, "cmdHint");
    page(1);
    pressButton(s, "cmdHint2");
    EXPECT_EQ(keys, QList<QStringList>({{"SettingInfo", "cmdHint", "設定"}, {"SettingInfo", "cmdHint2", "設定"}}));
    EXPECT_TRUE(core::loadedScreen("Hint")->isVisible());

    // 閉じる leaves the hint screen and the history alone.
    const QStringList before = history();
    pressButton(s, "cmd閉じる");
    EXPECT_FALSE(core::loadedScreen("SettingInfo"));
    EXPECT_TRUE(core::loadedScreen("Hint"));
    EXPECT_EQ(history(), before);
}

TEST_F(SettingInfoScreen, CloseOnTheLastScreenShowsTheMenuFirst)
{
    pressButton(s, "cmdメニュー");
    // With the settings screen still open, leaving the menu unloads it and does not bring it back
    // at once.
    pressButton(menu(), "cmd戻る");  // the menu unloads, the settings screen stays alone
    ASSERT_FALSE(menu());
    pressButton(s, "cmd閉じる");
    EXPECT_TRUE(menu() && menu()->isVisible());
    EXPECT_FALSE(core::loadedScreen("SettingInfo"));
}

TEST_F(SettingInfoScreen, TheDatePatternFollowsTheEraInMemoryWhenTheFieldsAreCleared)
{
    auto *date = child<ui::DateField>(s, "txt税実施");
    EXPECT_FALSE(date->isEraStyle()) << "the prepared row has 西暦";
    EXPECT_EQ(date->text(), QString("2019/10/01"));
    key(list("cmb年号"), Qt::Key_Down);
    script = {yes(), ok()};
    pressButton(s, "cmd登録");
    EXPECT_EQ(core::session().settings.g年号, QString("和暦"));
    // The era in memory has already changed; the field takes its pattern from there only when it
    // is cleared.
    EXPECT_FALSE(date->isEraStyle()) << "kept until the fields are cleared";
    pressButton(s, "cmdクリア");
    EXPECT_TRUE(date->isEraStyle());
    EXPECT_GT(date->width(), ui::twipsToPixelsX(1545, date));
    // Era years convert by the first year of the era: Reiwa 1 is 2019, so R06 is 2018 + 6 = 2024.
    type(date, "R06.04.01");
    EXPECT_EQ(date->date(), QDate(2024, 4, 1));
}

// F5 and Escape must neither raise a message nor close the screen.
TEST_F(SettingInfoScreen, FunctionKeysDoNothingHere)
{
    key(list("cmb税区分"), Qt::Key_F5);
    key(list("cmb税区分"), Qt::Key_Escape);
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_TRUE(core::loadedScreen("SettingInfo"));
}
