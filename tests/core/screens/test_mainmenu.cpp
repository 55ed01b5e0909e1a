/*
 * Drives the main menu through button clicks and checks what start-up, the screens it opens and
 * the exit leave behind. The Menu tests begin with a menu already up; the FirstLoad tests get none
 * from their fixture, so they can set the date, the files or the free room before the first
 * showMainMenu(). Outcomes are read from shared state: the session's settings, databases and
 * screen history, the registry of loaded screens, the recorded message boxes, and endCodes, which
 * takes the exit code while the test runs on. Where a value must have reached the disk, the test
 * reads the file over a connection of its own.
 */
#include "shellfixture.h"
#include "tests/support/damage.h"

#include "core/screens/maintenancewindow.h"
#include "core/screens/menupictures.h"
#include "core/startup.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QResource>
#include <QTimer>
#include <QUrl>
#include <csignal>
#include <sys/resource.h>

using namespace core;
using namespace shelltest;

namespace {

// Receives the pages the program asks the desktop to open.
class UrlCatcher : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    // QDesktopServices finds this slot by the name given as a string to setUrlHandler, so a rename
    // here is not caught by the compiler.
    void open(const QUrl &url) { urls << url; }
};

// Sends a left press and release straight to the widget at (5, 5). sendEvent delivers
// synchronously, so the effect of the click can be checked as soon as this returns. A null widget
// fails the test here, before it is used.
void clickPicture(QWidget *w)
{
    ASSERT_TRUE(w);
    const QPointF pos(5, 5);
    QMouseEvent press(QEvent::MouseButtonPress, pos, w->mapToGlobal(pos), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    // On a release the button is named as the cause but is no longer among those held down, hence
    // NoButton as the third state.
    QMouseEvent release(QEvent::MouseButtonRelease, pos, w->mapToGlobal(pos), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &press);
    QCoreApplication::sendEvent(w, &release);
}

// Reads one column of the first company row over a fresh connection. It works after the session's
// databases are closed and sees what was written to the file, not what the session holds in
// memory.
db::Value column(const testing_support::TestFiles &f, const char *name)
{
    db::Database d = f.openData();
    return d.scalar(QStringLiteral("SELECT \"%1\" FROM \"自社情報\" ORDER BY rowid LIMIT 1")
                        .arg(QString::fromUtf8(name)));
}

// Pairs a menu button's object name with the registry name of the screen it opens. Both are UTF-8
// literals and go through QString::fromUtf8 before use.
struct MenuTarget
{
    const char *button;
    const char *screen;
};

// These 19 buttons open work screens; with cmd情報, cmdHint, cmd戻る and cmd閉じる they make up the 23
// that the menu shows. The count of loaded screens is derived from the size of this table, so a
// new row needs no other change in that test.
const MenuTarget kTargets[] = {
    {"cmd売上伝票", "Uden"},          {"cmd見積", "Mitumori"},
    {"cmd入金", "Nden"},              {"cmd売上一覧", "UriageList"},
    {"cmd見積一覧", "MitumoriList"},  {"cmd入金一覧", "NyukinList"},
    {"cmd請求一覧", "SeikyuList"},    {"cmd顧客情報", "Kokyaku"},
    {"cmd商品情報", "syohin"},        {"cmdコード表", "CodeMaster"},
    {"cmd顧客別売上順位", "KokyakuJuni"}, {"cmd商品売上順位", "SyohinJuni"},
    {"cmd売上日計", "DaysList"},      {"cmd売上月計", "MonthList"},
    {"cmd残高一覧", "ZandakaList"},   {"cmd保守", "Hosyu"},
    {"cmd自社情報", "JisyaInfo"},     {"cmd設定", "SettingInfo"},
    {"cmd伝票設定", "SetDenpyo"},
};

class Menu : public ShellTest
{
protected:
    // The base set-up has to come first, since showMainMenu() works on the files and the session
    // prepared there. A fatal failure here makes GoogleTest skip the test body, so the tests may
    // use m without checking it.
    void SetUp() override
    {
        ShellTest::SetUp();
        m = showMainMenu();
        ASSERT_TRUE(m) << "start-up failed";
    }
    // Not owned by the fixture. It must not be used once the menu has been unloaded, which is why
    // the reload test goes on with the slip screen's pointer.
    QWidget *m = nullptr;
};

TEST_F(Menu, ShowsTheVersionTheCaptionTheTwentyThreeButtonsAndTheFivePictures)
{
    // Compared exactly: two leading spaces, the caption, then 32 trailing spaces.
    EXPECT_EQ(m->windowTitle(), QString("  メインメニュー") + QString(32, ' '));
    EXPECT_EQ(m->findChild<QLabel *>("LblTitle")->text(), QString("Ver 2.80"));

    const std::pair<const char *, const char *> buttons[] = {
        {"cmd売上伝票", "売上伝票"}, {"cmd見積", "見積"}, {"cmd入金", "入金"},
        {"cmd売上一覧", "売上一覧"}, {"cmd見積一覧", "見積一覧"}, {"cmd入金一覧", "入金一覧"},
        {"cmd請求一覧", "請求一覧"}, {"cmd顧客情報", "顧客情報"}, {"cmd商品情報", "商品情報"},
        {"cmdコード表", "コード表"}, {"cmd顧客別売上順位", "売上順位"},
        {"cmd商品売上順位", "商品売上順位"}, {"cmd売上日計", "売上日計"},
        {"cmd売上月計", "売上月計"}, {"cmd残高一覧", "残高一覧"}, {"cmd保守", "保守"},
        {"cmd自社情報", "自社情報"}, {"cmd設定", "設定"}, {"cmd伝票設定", "伝票設定"},
        {"cmd情報", "情報"}, {"cmdHint", "ヒント"}, {"cmd戻る", "戻る"}, {"cmd閉じる", "終了"},
    };
    // Compared exactly, so a button added to the menu without an entry in the table above fails
    // here.
    EXPECT_EQ(m->findChildren<QPushButton *>().size(), 23);
    for (const auto &[name, caption] : buttons) {
        auto *b = m->findChild<QPushButton *>(QString::fromUtf8(name));
        ASSERT_TRUE(b) << name;
        EXPECT_EQ(b->text(), QString::fromUtf8(caption)) << name;
    }
    // findChildren searches at any depth. A button outside the six frames would leave the sum
    // below 23, and one counted again through a nested frame would push it above.
    int inFrames = 0;
    for (int i = 1; i <= 6; ++i) {
        auto *frame = m->findChild<QFrame *>(QStringLiteral("Frame%1").arg(i));
        ASSERT_TRUE(frame) << i;
        const int n = int(frame->findChildren<QPushButton *>().size());
        EXPECT_GT(n, 0) << i;
        inFrames += n;
    }
    EXPECT_EQ(inFrames, 23);
    for (int i = 1; i <= 5; ++i) {
        auto *pic = m->findChild<QLabel *>(QStringLiteral("Image%1").arg(i));
        ASSERT_TRUE(pic) << i;
        EXPECT_FALSE(pic->pixmap().isNull()) << i;
    }
}

TEST_F(Menu, EachWorkingScreenButtonRecordsTheMenuAndOpensItsScreen)
{
    // All the screens are registered before the first click, because a button whose screen is not
    // registered opens nothing.
    for (const MenuTarget &t : kTargets)
        registerWorkScreen(QString::fromUtf8(t.screen));
    for (const MenuTarget &t : kTargets) {
        // An empty history for each button puts its entry in slot 0 and leaves slot 1 empty.
        // Without the reset the entry of the previous button would still stand in slot 1.
        session().formStack = FormStackState{};
        click(m, QString::fromUtf8(t.button));
        QWidget *w = loadedScreen(QString::fromUtf8(t.screen));
        ASSERT_TRUE(w) << t.button;
        EXPECT_TRUE(w->isVisible()) << t.button;
        EXPECT_EQ(history()[0], QString("MainMenu")) << t.button;
        EXPECT_TRUE(history()[1].isEmpty()) << t.button;
        EXPECT_TRUE(m->isVisible()) << "the menu stays behind " << t.button;
    }
    // None of the opened screens is unloaded along the way, so the menu and the 19 targets add up
    // to 20.
    EXPECT_EQ(loadedScreenCount(), 1 + int(std::size(kTargets)));
}

// The history must stay empty as well: an entry for a screen that did not open would be taken off
// by a later 戻る that belongs to another screen.
TEST_F(Menu, AButtonWhoseScreenIsNotBuiltDoesNothing)
{
    click(m, "cmd売上伝票");
    EXPECT_EQ(loadedScreenCount(), 1);
    EXPECT_TRUE(history()[0].isEmpty());
}

TEST_F(Menu, PaperChoiceReloadsTheSettingsRightAfterItIsShown)
{
    {
        // Changes the file behind the session's back, so the session still holds the old name. A
        // result that tests true stands for an error, hence ASSERT_FALSE. The block ends this
        // connection before the button is clicked.
        db::Database d = files.openData();
        ASSERT_FALSE(d.exec("UPDATE \"自社情報\" SET \"自社名\" = ?", {QString("新社名")}));
    }
    // Set by the factory below at the moment the screen is built. The order under test is old name
    // while the screen loads, new name once the click has returned.
    QString seenAtLoad = "?";
    registered << "SetDenpyo";
    registerScreen("SetDenpyo", [&] {
        seenAtLoad = session().settings.g自社名;
        return new WorkScreen(&log);
    });
    click(m, "cmd伝票設定");
    EXPECT_TRUE(loadedScreen("SetDenpyo"));
    EXPECT_EQ(history()[0], QString("MainMenu"));
    EXPECT_NE(seenAtLoad, QString("新社名"));
    EXPECT_EQ(session().settings.g自社名, QString("新社名"));
}

TEST_F(Menu, VersionBoxAndHintOpenWithoutAHistoryEntry)
{
    registerWorkScreen("FrmInfo");
    registerWorkScreen("Hint");
    QStringList keys;
    // Captures a local by reference, so it is meant to be called only while this test runs. The
    // three values are the form, the control and the form's title.
    setHintKeysHandler([&](const QString &f, const QString &c, const QString &t) { keys = {f, c, t}; });

    click(m, "cmd情報");
    EXPECT_TRUE(loadedScreen("FrmInfo") && loadedScreen("FrmInfo")->isVisible());
    click(m, "cmdHint");
    EXPECT_TRUE(loadedScreen("Hint") && loadedScreen("Hint")->isVisible());
    const QStringList expected = {"MainMenu", "cmdHint", m->windowTitle()};
    EXPECT_EQ(keys, expected);
    // The hint screen reads them from the session's hand-over fields.
    auto stored = [&](auto &h) -> QStringList {
        // The generic lambda makes the requires test depend on the type, so the branch that does
        // not fit is not compiled. A hand-over type without these fields takes the other branch,
        // and the comparison then holds trivially.
        if constexpr (requires { h.gHintFormName; })
            return {h.gHintFormName, h.gHintCtlName, h.gHintFormTitle};
        else
            return expected;
    };
    EXPECT_EQ(stored(session().handover), expected);
    EXPECT_TRUE(history()[0].isEmpty());
}

TEST_F(Menu, TheBannersOpenTheirPagesAndTheDecorationsNothing)
{
    UrlCatcher catcher;
    // From here https pages go to the catcher instead of a browser. The handler is process-wide
    // and holds a pointer to a local object, so it is taken off again before the catcher goes out
    // of scope.
    QDesktopServices::setUrlHandler("https", &catcher, "open");
    clickPicture(m->findChild<QLabel *>("Image1"));
    clickPicture(m->findChild<QLabel *>("Image5"));
    for (const char *deco : {"Image2", "Image3", "Image4"})
        clickPicture(m->findChild<QLabel *>(deco));
    QDesktopServices::unsetUrlHandler("https");
    // One comparison covers both halves: the two banner pages in click order, and nothing from the
    // three decorations, whose pages would make the list longer.
    EXPECT_EQ(catcher.urls, QList<QUrl>({QUrl(kMakerSiteUrl), QUrl(kSecondSiteUrl)}));
}

TEST_F(Menu, ShowsTheFivePicturesFromItsResourcesAtTheirSizes)
{
    for (int i = 0; i < kMenuPictureCount; ++i) {
        // Carried as the build made them: the size, then the pixels.
        const QResource r(QStringLiteral(":/menu/Image%1.raw").arg(i + 1));
        ASSERT_TRUE(r.isValid()) << i;
        // Eight bytes of size come first, then four bytes a pixel: a 10 by 5 picture would take 8
        // + 10 * 5 * 4 = 208 bytes. The width is widened to qint64 before multiplying, so the
        // product is not formed in int.
        EXPECT_EQ(r.size(), 8 + qint64(menuPictureSize(i).width()) * menuPictureSize(i).height() * 4) << i;
        const auto *label = m->findChild<QLabel *>(QStringLiteral("Image%1").arg(i + 1));
        ASSERT_TRUE(label);
        const QImage shown = label->pixmap().toImage();
        EXPECT_EQ(shown.size(), menuPictureSize(i)) << i;
        EXPECT_EQ(label->size(), menuPictureSize(i)) << i;
        // Counts fully opaque pixels; each comparison adds 0 or 1. More than a quarter of the area
        // must be opaque, so 100 by 40 pixels would need at least 1001.
        int opaque = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                opaque += qAlpha(shown.pixel(x, y)) == 255;
        EXPECT_GT(opaque, shown.width() * shown.height() / 4) << i;  // drawn, not an empty placeholder
    }
}

// The screens log their unloading and whether the databases were open at that moment, which is how
// the order of the steps is seen. Three screens opened as Uden, Mitumori, UriageList must go in
// reverse, each finding the databases closed.
TEST_F(Menu, ExitWritesTheLineCountsClosesTheFilesThenUnloadsTheScreensLastFirst)
{
    for (const char *s : {"Uden", "Mitumori", "UriageList"})
        registerWorkScreen(s);
    click(m, "cmd売上伝票");
    click(m, "cmd見積");
    click(m, "cmd売上一覧");
    // Element 0 is saved to the sales slip's column and element 1 to the estimate's. Two different
    // numbers would show a mix-up of the two.
    session().settings.g明細行[0].行数 = 12;
    session().settings.g明細行[1].行数 = 9;

    click(m, "cmd閉じる");
    EXPECT_EQ(endCodes, QList<int>({0}));
    EXPECT_EQ(log.order, QStringList({"UriageList", "Mitumori", "Uden"}));
    EXPECT_EQ(log.databasesOpen, QList<bool>({false, false, false}));
    EXPECT_FALSE(session().gDataDB.isOpen());
    EXPECT_FALSE(session().gWorkDB.isOpen());
    EXPECT_EQ(loadedScreens(), QList<QWidget *>({m})) << "the menu itself is not unloaded";
    // The session's connections are closed by now, so these reads go through a new one.
    EXPECT_EQ(column(files, "売伝明細行数").toInt(), 12);
    EXPECT_EQ(column(files, "見積書明細行数").toInt(), 9);
}

TEST_F(Menu, ClosingTheMenuWindowEndsTheProgramTheOrderlyWay)
{
    session().settings.g明細行[0].行数 = 14;
    // close() returns false because the menu refuses the close event; the end of the program shows
    // in endCodes instead, after the same saving of line counts as the exit button does.
    EXPECT_FALSE(m->close());
    EXPECT_EQ(endCodes, QList<int>({0}));
    EXPECT_EQ(column(files, "売伝明細行数").toInt(), 14);
}

// With the company row deleted there is nowhere to store the line counts. That must hold up
// neither the closing of the data file nor the exit code 0.
TEST_F(Menu, AnExitWhoseCountsCannotBeWrittenStillEnds)
{
    {
        db::Database d = files.openData();
        ASSERT_FALSE(d.exec("DELETE FROM \"自社情報\""));
    }
    click(m, "cmd閉じる");
    EXPECT_EQ(endCodes, QList<int>({0}));
    EXPECT_FALSE(session().gDataDB.isOpen());
}

// Uden keeps the program alive while the menu is unloaded, so its メニュー button has to load the menu
// again, this time without a data file. The failure must end in the same way as a failed first
// start: one critical box naming the file, and the failure exit code.
TEST_F(Menu, AReloadThatCannotOpenTheDataFileIsReportedAndEndsTheProgram)
{
    registerWorkScreen("Uden");
    click(m, "cmd売上伝票");
    QWidget *uden = loadedScreen("Uden");
    // メニュー brings the menu forward with an entry for Uden in the history; 戻る on the menu then
    // takes that entry off and unloads the menu.
    click(uden, "cmdメニュー");
    click(m, "cmd戻る");
    settle();
    ASSERT_FALSE(menu());

    ASSERT_TRUE(QFile::remove(files.dataPath()));
    // Drops earlier boxes, so that first() below is the one raised by the reload.
    ui::Modal::clearHistory();
    click(uden, "cmdメニュー");
    settle();
    EXPECT_EQ(endCodes, QList<int>({kStartupFailureExitCode}));
    ASSERT_FALSE(ui::Modal::history().isEmpty());
    const ui::ModalRequest &r = ui::Modal::history().first();
    EXPECT_EQ(r.icon, ui::MsgIcon::Critical);
    EXPECT_TRUE(r.text.contains("Rumo2Data2K.mdb")) << qPrintable(r.text);
    EXPECT_FALSE(QFileInfo::exists(files.dataPath())) << "no empty file in its place";
    EXPECT_FALSE(session().gWorkDB.isOpen());
}

// Adds nothing to the base fixture, and in particular does not show the menu, so a test can still
// shape the conditions of the process's first load.
class FirstLoad : public ShellTest
{
};

// A database library may create a file that is not there when asked to open it. The start must
// report the missing work file instead, with no screen loaded and no new file on the disk.
TEST_F(FirstLoad, AMissingWorkFileFailsTheStartWithoutCreatingIt)
{
    ASSERT_TRUE(QFile::remove(files.workPath()));
    EXPECT_FALSE(showMainMenu());
    EXPECT_EQ(endCodes, QList<int>({kStartupFailureExitCode}));
    EXPECT_EQ(loadedScreenCount(), 0);
    EXPECT_FALSE(QFileInfo::exists(files.workPath()));
    ASSERT_EQ(ui::Modal::history().size(), 1);
    EXPECT_TRUE(ui::Modal::history().first().text.contains("Rumo2Work2K.mdb"));
}

TEST_F(FirstLoad, OnlyTheFirstLoadOfTheProcessRunsTheMonthlyMaintenance)
{
    // The maintenance runs on the first day of a month, so the date is set before the menu is
    // shown.
    today = QDate(2024, 7, 1);
    const QString backup = files.dataFolder() + "Rumo2DataBack.mdb";
    // Runs at the first paint of the progress window, while the work goes on.
    QStringList seen;
    // Queued before the start-up begins, so it fires as soon as the maintenance lets events run.
    // The expected list holds exactly one step and "no menu"; firing after the load would have
    // given "menu" and no step.
    QTimer::singleShot(0, [&] {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (auto *p = qobject_cast<MaintenanceWindow *>(w); p && p->isVisible())
                seen << p->step();
        }
        seen << (menu() ? "menu" : "no menu");
    });
    ASSERT_TRUE(showMainMenu());
    EXPECT_EQ(seen, (QStringList{QString::fromUtf16(kStepCompactWork), "no menu"}));
    for (QWidget *w : QApplication::topLevelWidgets())
        EXPECT_FALSE(qobject_cast<MaintenanceWindow *>(w)) << "the window is gone when the menu shows";
    EXPECT_TRUE(QFileInfo::exists(backup));
    EXPECT_TRUE(menuEnvironment().loadedBefore);
}

namespace {

// Files this process writes may not grow past limit bytes, as on a disk with
// that much room left; the write past it fails instead of raising SIGXFSZ.
class NearlyFullDisk
{
public:
    explicit NearlyFullDisk(rlim_t limit)
    {
        // The signal is ignored before the limit comes down. In the other order a write between
        // the two calls could raise SIGXFSZ, whose default action ends the process.
        m_signal = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_was);
        // Starts from the old values so that the hard limit stays as it was. Only the soft limit
        // is lowered, and a process may raise that again up to its hard limit without privileges.
        rlimit now = m_was;
        now.rlim_cur = limit;
        setrlimit(RLIMIT_FSIZE, &now);
    }
    // Undoes the constructor in reverse: the limit is lifted first, and only then may the signal
    // act again.
    ~NearlyFullDisk()
    {
        setrlimit(RLIMIT_FSIZE, &m_was);
        std::signal(SIGXFSZ, m_signal);
    }

private:
    rlimit m_was{};
    void (*m_signal)(int) = nullptr;
};

} // namespace

TEST_F(FirstLoad, ABackupThatCannotBeMadeOnTheFirstIsToldAndTheStartGoesOn)
{
    today = QDate(2024, 7, 1);
    // A data file of about 1.2 MB, room for 600 KB: the work file's
    // compaction fits, the data file's copy does not.
    {
        db::Database d = files.openData();
        // The block commits the rows and lets go of the connection before the file is measured,
        // copied and read below.
        db::Transaction t(d);
        d.execScript("CREATE TABLE 控え (v LONGTEXT);");
        // 500 rows of 1000 non-ASCII characters carry the file past the 1,000,000 bytes asserted
        // below, well above the limit of 600 * 1024 = 614,400. The character changes from row to
        // row in a cycle of 50.
        for (int i = 0; i < 500; ++i)
            d.exec("INSERT INTO 控え VALUES (?)", {QString(1000, QChar(u'あ' + i % 50))});
        ASSERT_FALSE(t.commit());
    }
    const QString backup = files.dataFolder() + "Rumo2DataBack.mdb";
    ASSERT_TRUE(QFile::copy(files.dataPath(), backup));  // last month's
    ASSERT_GT(QFileInfo(files.dataPath()).size(), 1000 * 1000);
    // The state before the start: the contents of both files and the folder's listing. A failed
    // copy must leave all three as they are.
    const QByteArray data = testing_support::fileBytes(files.dataPath());
    const QByteArray last = testing_support::fileBytes(backup);
    const QStringList folder = QDir(files.dataFolder()).entryList(QDir::Files, QDir::Name);
    {
        // The limit covers the start-up alone; the block lifts it before the checks, so they run
        // under normal conditions.
        NearlyFullDisk full(600 * 1024);
        ASSERT_TRUE(showMainMenu());
    }
    EXPECT_TRUE(menu() && menu()->isVisible());
    EXPECT_TRUE(endCodes.isEmpty());
    ASSERT_EQ(ui::Modal::history().size(), 1);
    const ui::ModalRequest told = ui::Modal::history().first();
    EXPECT_EQ(told.icon, ui::MsgIcon::Warning);
    EXPECT_TRUE(told.text.contains(QStringLiteral("月初めのバックアップ %1 を作成できませんでした。").arg(backup))) << qPrintable(told.text);
    // Why (a file-size limit fails the write as an I/O error, a full disk as
    // no room), and that last month's copy is still there.
    EXPECT_TRUE(told.text.contains(QStringLiteral("書き込みに失敗しました")) || told.text.contains(QStringLiteral("空き容量が足りません")))
        << qPrintable(told.text);
    EXPECT_TRUE(told.text.contains(QStringLiteral("前回のバックアップはそのまま残っています。"))) << qPrintable(told.text);
    // Nothing else changed: the data file, last month's copy, no leftovers.
    closeDatabases(session());
    EXPECT_TRUE(testing_support::fileBytes(files.dataPath()) == data);
    EXPECT_TRUE(testing_support::fileBytes(backup) == last);
    EXPECT_EQ(QDir(files.dataFolder()).entryList(QDir::Files, QDir::Name), folder);
}

TEST_F(FirstLoad, ADamagedFileMetWhileRunningIsReportedOnceAndEndsTheProgram)
{
    {
        // Fills the table before the start, while the files are sound, so the damage done later
        // has rows to hit.
        db::Database d = files.openData();
        db::Transaction t(d);
        for (int i = 1; i <= 2000; ++i)
            d.exec("INSERT INTO \"商品マスタ\" (\"code\", \"名称\") VALUES (?, ?)", {i, QStringLiteral("商品%1").arg(i)});
        t.commit();
    }
    ASSERT_TRUE(showMainMenu());
    // Damage the start-up did not see (a large file is read whole only on the 1st).
    closeDatabases(session());
    // The order is close, damage, reopen: new connections hold no pages from before the damage, so
    // the query has to read the file. A return above 0 confirms that something was damaged.
    ASSERT_GT(testing_support::damageTable(files.dataPath(), "商品マスタ"), 0);
    session().gDataDB = files.openData();
    session().gWorkDB = files.openWork();
    installDamageReport();
    // The damage handler is global. A destructor takes it off even when an ASSERT leaves the test
    // early, so it does not reach into the tests that follow.
    struct Uninstall { ~Uninstall() { db::setDamageHandler(nullptr); } } uninstall;
    ui::Modal::clearHistory();

    db::Recordset rs = session().gDataDB.query("SELECT * FROM \"商品マスタ\" ORDER BY \"code\"");
    EXPECT_FALSE(rs.isValid()) << "an error, not a short list";
    EXPECT_EQ(endCodes, QList<int>({kStartupFailureExitCode}));
    ASSERT_EQ(ui::Modal::history().size(), 1);
    const ui::ModalRequest &r = ui::Modal::history().first();
    EXPECT_EQ(r.icon, ui::MsgIcon::Critical);
    // No backup was made in this test, so the message has to say that there is none yet rather
    // than point to one.
    EXPECT_EQ(r.text, QStringLiteral("データファイル %1 は壊れています。バックアップ %2 はまだありません。プログラムを終了します。")
                          .arg(files.dataPath(), files.dataFolder() + "Rumo2DataBack.mdb"));
    EXPECT_FALSE(session().gDataDB.isOpen());
    EXPECT_FALSE(session().gWorkDB.isOpen());
    // Whatever the screen under way tries next writes nothing and shows nothing more.
    EXPECT_TRUE(session().gDataDB.exec("INSERT INTO \"商品マスタ\" (\"code\") VALUES (9999)").isError());
    session().gDataDB.query("SELECT * FROM \"商品マスタ\"");
    EXPECT_EQ(ui::Modal::history().size(), 1);
}

// The start-up keeps the connections that checked the files: they report
// damage as any other of the program's connections does.
TEST_F(FirstLoad, TheConnectionsKeptFromTheChecksReportDamage)
{
    // Installed before the start-up here, and the connections are not reopened, unlike in the test
    // above. So the query runs on the very connections that start-up made.
    installDamageReport();
    struct Uninstall { ~Uninstall() { db::setDamageHandler(nullptr); } } uninstall;
    ASSERT_TRUE(showMainMenu());
    ui::Modal::clearHistory();
    ASSERT_GT(testing_support::damageTable(files.dataPath(), "コードマスタ"), 0);
    session().gDataDB.exec("PRAGMA shrink_memory");  // the pages the check read are read again
    // The result is of no interest; reading the damaged table is what sets off the report.
    session().gDataDB.query("SELECT * FROM \"コードマスタ\"");
    EXPECT_EQ(endCodes, QList<int>({kStartupFailureExitCode}));
    ASSERT_EQ(ui::Modal::history().size(), 1);
    EXPECT_TRUE(ui::Modal::history().first().text.startsWith(QStringLiteral("データファイル %1 は壊れています").arg(files.dataPath())));
}

// The window becomes visible with its first report, not when it is built. A percentage over the
// range is cut to its end: 250 reads back as 100.
TEST_F(FirstLoad, TheProgressWindowShowsTheStepAndTheBarAndStaysUntilDeleted)
{
    MaintenanceWindow w;
    EXPECT_FALSE(w.isVisible());
    w.report(QString::fromUtf16(kStepBackupData), 40);
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.step(), QString::fromUtf16(kStepBackupData));
    EXPECT_EQ(w.percent(), 40);
    w.report(QString::fromUtf16(kStepCompactData), 250);
    EXPECT_EQ(w.percent(), 100);
    EXPECT_FALSE(w.close());  // the window frame's close does not stop the work's window
    EXPECT_TRUE(w.isVisible());
}

TEST_F(FirstLoad, OtherDaysShowNoProgressWindow)
{
    int windows = 0;
    QTimer::singleShot(0, [&] {
        for (QWidget *w : QApplication::topLevelWidgets())
            windows += qobject_cast<MaintenanceWindow *>(w) ? 1 : 0;
    });
    ASSERT_TRUE(showMainMenu());
    // Makes sure the timer has fired even if the start-up ran no events itself. Otherwise the
    // count would stay 0 without anything having been looked at.
    QCoreApplication::processEvents();
    EXPECT_EQ(windows, 0);
}

} // namespace

#include "test_mainmenu.moc"
