#include "shellfixture.h"

#include "core/settingsload.h"

#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QTimer>

using namespace core;
using namespace shelltest;

namespace {

class Navigation : public ShellTest
{
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        // S1 opens S2 and so on, each with a history entry.
        for (int i = 1; i <= 6; ++i)
            registerWorkScreen(QStringLiteral("S%1").arg(i), QStringLiteral("S%1").arg(i + 1));
        registerWorkScreen(QStringLiteral("Hint"));
        ASSERT_TRUE(showMainMenu());
    }

    QWidget *screen(const QString &name) const { return loadedScreen(name); }
    // An unloaded screen has no widget, so null counts as not shown.
    bool shown(const QString &name) const
    {
        QWidget *w = loadedScreen(name);
        return w && w->isVisible();
    }

    // The menu opens S1, S1's メニュー brings the menu back, and the menu's
    // 戻る takes S1's entry off and unloads the menu: S1 is left alone.
    void leaveS1Alone()
    {
        menuOpens(QStringLiteral("S1"));
        click(screen("S1"), "cmdメニュー");
        click(menu(), "cmd戻る");
        settle();
        ASSERT_FALSE(menu());
        ASSERT_TRUE(shown("S1"));
    }

    // Does by hand what a menu button does: records the menu first, then shows the screen. The
    // menu must be loaded.
    void menuOpens(const QString &name)
    {
        FormStack(QStringLiteral("PUSH"), menu());
        ASSERT_TRUE(showScreen(name));
    }
};

// The history has five slots. Six openings are recorded, so the oldest, MainMenu, drops out and S5
// to S1 remain. Five steps back use these up and unload S6 to S2, and the sixth finds the history
// empty.
TEST_F(Navigation, SixPushesThenSixBacksCloseFiveScreensAndTheSixthBringsTheMenuForward)
{
    menuOpens("S1");
    for (int i = 1; i <= 5; ++i)
        click(screen(QStringLiteral("S%1").arg(i)), "cmd次へ");
    EXPECT_EQ(history(), QStringList({"S5", "S4", "S3", "S2", "S1"}));
    EXPECT_EQ(loadedScreenCount(), 7);

    for (int i = 6; i >= 2; --i) {
        click(screen(QStringLiteral("S%1").arg(i)), "cmd戻る");
        settle();
        EXPECT_FALSE(screen(QStringLiteral("S%1").arg(i))) << i;
    }
    EXPECT_TRUE(history()[0].isEmpty());

    // Puts the menu behind first, so that its being active afterwards is the work of 戻る.
    menu()->lower();
    click(screen("S1"), "cmd戻る");
    settle();
    EXPECT_TRUE(shown("S1")) << "the screen stays loaded on an empty history";
    EXPECT_TRUE(shown("MainMenu"));
    EXPECT_EQ(QApplication::activeWindow() ? QApplication::activeWindow()->objectName() : QString(),
              QString("MainMenu"));
    EXPECT_EQ(log.order, QStringList({"S6", "S5", "S4", "S3", "S2"}));
}

TEST_F(Navigation, BackOnAScreenOpenedFromTheMenuLeavesTheMenuInView)
{
    menuOpens("S1");
    click(screen("S1"), "cmd戻る");
    settle();
    EXPECT_FALSE(screen("S1"));
    EXPECT_TRUE(shown("MainMenu"));
    EXPECT_TRUE(history()[0].isEmpty());
}

// 閉じる unloads S2 but takes nothing off, so S1's entry outlives the screen it was made for. The
// next 戻る, on S1, removes that entry and leaves MainMenu on top.
TEST_F(Navigation, CloseLeavesTheHistoryAndClosesTheHintScreen)
{
    menuOpens("S1");
    click(screen("S1"), "cmd次へ");  // S1 recorded, S2 shown
    showScreen("Hint");
    click(screen("S2"), "cmd閉じる");
    settle();
    EXPECT_FALSE(screen("S2"));
    EXPECT_FALSE(screen("Hint"));
    EXPECT_EQ(history().mid(0, 2), QStringList({"S1", "MainMenu"}));

    // A later 戻る takes off the entry that S2's opener recorded.
    click(screen("S1"), "cmd戻る");
    settle();
    EXPECT_FALSE(screen("S1"));
    EXPECT_EQ(history()[0], QString("MainMenu"));
}

TEST_F(Navigation, MenuBackUnloadsTheMenuAndMenuReloadsItWithoutTheMonthlyMaintenance)
{
    // First load on the 1st: the backup copy is written.
    core::setShutdownInProgress(true);
    unloadScreen(menu());
    settle();
    core::setShutdownInProgress(false);
    closeDatabases(session());
    // Makes the next load count as the first of the process, which together with the date brings
    // on the maintenance.
    menuEnvironment().loadedBefore = false;
    today = QDate(2024, 5, 1);
    const QString backup = files.dataFolder() + "Rumo2DataBack.mdb";
    ASSERT_TRUE(showMainMenu());
    ASSERT_TRUE(QFileInfo::exists(backup));
    // With the first backup gone, a file at this path later on could only come from a second run.
    // The date is still the 1st, so the date does not hold that run off.
    ASSERT_TRUE(QFile::remove(backup));

    leaveS1Alone();
    EXPECT_TRUE(history()[0] == "MainMenu") << "only S1's own entry was taken off";

    // Changed while the menu is unloaded; the reload reads it again.
    {
        db::Database d = files.openData();
        ASSERT_FALSE(d.exec("UPDATE \"自社情報\" SET \"自社名\" = ?", {QString("再読込商事")}));
    }
    click(screen("S1"), "cmdメニュー");
    settle();
    ASSERT_TRUE(shown("MainMenu"));
    EXPECT_EQ(menu()->findChild<QLabel *>("LblTitle")->text(), QString("Ver 2.80"));
    EXPECT_EQ(session().settings.g自社名, QString("再読込商事"));
    EXPECT_TRUE(session().gDataDB.isOpen());
    EXPECT_FALSE(QFileInfo::exists(backup)) << "a reload runs no monthly maintenance";
    EXPECT_TRUE(shown("S1"));
}

// The two entries are not enough to leave by: with no other screen loaded the menu must stay, and
// the history must keep both.
TEST_F(Navigation, MenuBackWithTheMenuAloneDoesNothing)
{
    FormStack(QStringLiteral("PUSH"), menu());
    FormStack(QStringLiteral("PUSH"), menu());
    click(menu(), "cmd戻る");
    settle();
    EXPECT_TRUE(shown("MainMenu"));
    EXPECT_EQ(history().mid(0, 2), QStringList({"MainMenu", "MainMenu"}));
}

TEST_F(Navigation, MenuBackWithAnEmptyHistoryKeepsTheMenu)
{
    ASSERT_TRUE(showScreen("S1"));  // no history entry
    click(menu(), "cmd戻る");
    settle();
    EXPECT_TRUE(shown("MainMenu"));
    EXPECT_TRUE(shown("S1"));
}

// The log notes at S1's unloading whether the menu was loaded. A single true shows that the menu
// came first, so there was no moment without a screen.
TEST_F(Navigation, BackOnTheOnlyScreenShowsTheMenuFirst)
{
    leaveS1Alone();
    click(screen("S1"), "cmd戻る");
    settle();
    EXPECT_FALSE(screen("S1"));
    EXPECT_TRUE(shown("MainMenu"));
    EXPECT_EQ(loadedScreenCount(), 1);
    EXPECT_EQ(log.menuLoaded, QList<bool>({true})) << "the menu came before the unload";
}

// Differs from 戻る in the history, which must come out unchanged.
TEST_F(Navigation, CloseOnTheOnlyScreenShowsTheMenuFirst)
{
    leaveS1Alone();
    const QStringList before = history();
    click(screen("S1"), "cmd閉じる");
    settle();
    EXPECT_FALSE(screen("S1"));
    EXPECT_TRUE(shown("MainMenu"));
    EXPECT_EQ(history(), before);
    EXPECT_EQ(log.menuLoaded, QList<bool>({true}));
}

TEST_F(Navigation, TheWindowFrameOfTheLastScreenShowsTheMenuInsteadOfEndingTheProgram)
{
    leaveS1Alone();
    screen("S1")->close();  // the frame's close control, or Esc mapped to close()
    settle();
    EXPECT_FALSE(screen("S1"));
    EXPECT_TRUE(shown("MainMenu"));
    EXPECT_EQ(log.menuLoaded, QList<bool>({true}));
    EXPECT_TRUE(endCodes.isEmpty());
}

TEST_F(Navigation, AHiddenLastScreenBringsTheMenuBack)
{
    leaveS1Alone();
    screen("S1")->hide();
    settle();
    EXPECT_TRUE(shown("MainMenu"));
    EXPECT_TRUE(screen("S1")) << "a hidden screen stays loaded";
}

// What counts is any visible window, not just registered screens: the preview is unknown to the
// registry and still holds the menu back.
TEST_F(Navigation, TheLastWindowOfAnyKindClosingBringsTheMenuBack)
{
    leaveS1Alone();
    QWidget preview;  // a window that is no screen, a print preview say
    preview.show();
    ASSERT_TRUE(unloadScreen(screen("S1")));
    settle();
    EXPECT_FALSE(menu()) << "the preview is still in view";

    // The preview is closed inside a running event loop, as in the program. The second timer ends
    // that loop after 50 ms whatever the first one leads to.
    QTimer::singleShot(0, &preview, [&] { preview.close(); });
    QTimer::singleShot(50, qApp, [] { QCoreApplication::exit(0); });
    QApplication::exec();
    settle();
    EXPECT_TRUE(shown("MainMenu"));
}

TEST_F(Navigation, AScreenThatRefusesToCloseStaysLoaded)
{
    menuOpens("S1");
    static_cast<WorkScreen *>(screen("S1"))->refuseClose = true;
    click(screen("S1"), "cmd閉じる");
    settle();
    EXPECT_TRUE(shown("S1"));
    // Lifted again so that S1 can be unloaded once the test is over.
    static_cast<WorkScreen *>(screen("S1"))->refuseClose = false;
}

TEST_F(Navigation, RegistryLoadsOnceAndIgnoresUnknownNames)
{
    QWidget *a = showScreen("S1");
    QWidget *b = showScreen("S1");
    EXPECT_EQ(a, b);
    EXPECT_EQ(a->objectName(), QString("S1"));
    EXPECT_TRUE(a->isWindow());
    // Uden is not registered in this fixture, so both showing and loading it give null.
    EXPECT_FALSE(showScreen("Uden"));
    EXPECT_FALSE(loadScreen("Uden"));
    EXPECT_EQ(loadedScreens(), QList<QWidget *>({menu(), a}));

    // Showing a loaded screen returns the same widget and also undoes its minimizing.
    a->showMinimized();
    EXPECT_EQ(showScreen("S1"), a);
    EXPECT_FALSE(a->windowState() & Qt::WindowMinimized);

    ASSERT_TRUE(unloadScreen(a));
    settle();
    // A new load after the unload, so the old pointer must not be used from here on. The menu and
    // the new S1 make 2.
    QWidget *c = showScreen("S1");
    EXPECT_TRUE(c);
    EXPECT_EQ(loadedScreenCount(), 2) << "an unloaded screen no longer counts";
}

// Modes are case-sensitive: "push" returns true but adds no entry, so one MainMenu stands alone.
// The first POP takes it off and returns true; the second finds nothing, returns false and shows
// the menu, hidden just before.
TEST_F(Navigation, FormStackAnswersAsTheHistoryStands)
{
    EXPECT_TRUE(FormStack("PUSH", menu()));
    EXPECT_TRUE(FormStack("push", menu())) << "an unknown mode changes nothing";
    EXPECT_EQ(history().mid(0, 2), QStringList({"MainMenu", ""}));
    EXPECT_TRUE(FormStack("POP", menu()));
    menu()->hide();
    EXPECT_FALSE(FormStack("POP", menu()));
    EXPECT_TRUE(shown("MainMenu")) << "an empty history brings the menu forward";
}

} // namespace
