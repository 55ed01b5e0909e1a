// The estimate list as a clerk uses it: opened from the menu or handed a
// customer and a date by the estimate screen, read by its conditions, ticked,
// deleted, opening an estimate and printing the list.
#include "tests/estimates/screens/mitumorilistfixture.h"

#include "core/session.h"
#include "platform/com/create.h"
#include "platform/com/patronseek.h"
#include "platform/ui/panel.h"

#include <QPushButton>
#include <QTableView>

using namespace estimates_testing;

namespace {

// Hands out a reference, so the tests see the hand-over and list fields just as the screens leave
// them.
core::Session &session() { return core::session(); }

QDate monthStart(QDate d) { return QDate(d.year(), d.month(), 1); }
// Going a month on from the first and a day back needs no table of month lengths: 2024-02-15 gives
// 02-01, then 03-01, then 02-29.
QDate monthEnd(QDate d) { return monthStart(d).addMonths(1).addDays(-1); }

TEST_F(MitumoriListScreen, FromTheMenuTheListOpensEmptyAndAReadTakesThisMonth)
{
    const QDate now = QDate::currentDate();
    estimate({1, monthStart(now), "阿部工業", 100});
    estimate({2, monthEnd(now), "山田商店", 200});
    // The day before the first belongs to last month, so a read of this month takes both border
    // days and leaves estimate 3 out.
    estimate({3, monthStart(now).addDays(-1), "阿部工業", 300});
    ASSERT_TRUE(open());
    EXPECT_EQ(grid()->rowCount(), 0);
    // A side of the period without a date is an empty optional; the screen starts with neither
    // side set.
    EXPECT_EQ(period(), std::make_pair(std::optional<QDate>(), std::optional<QDate>()));
    EXPECT_FALSE(child("Ct検索条件")->isVisible());
    EXPECT_FALSE(child("SelEnt")->isVisible());
    EXPECT_EQ(text("cmb表示順"), "");

    // Clicked with the mouse from the empty start: the read, not the leave, fills both ends.
    focus("txt開始");
    testing_support::mouseClick(screen, "cmd読込");
    shelltest::settle();
    EXPECT_EQ(period(), std::make_pair(std::optional(monthStart(now)), std::optional(monthEnd(now))));
    EXPECT_EQ(shown(), (QStringList{"1", "2"}));
    EXPECT_EQ(focused(), "Grid見積一覧");
    EXPECT_FALSE(child("lbl上限")->isVisible());
}

TEST_F(MitumoriListScreen, TheEstimateScreenHandsOverItsCustomerAndTheMonthOfItsDate)
{
    // Estimates 1 and 2 lie on the first and last day of July and must be listed; 3 is a day too
    // late and 4 has another customer.
    estimate({1, QDate(2007, 7, 1), "阿部工業", 100});
    estimate({2, QDate(2007, 7, 31), "阿部工業", 200});
    estimate({3, QDate(2007, 8, 1), "阿部工業", 300});
    estimate({4, QDate(2007, 7, 15), "山田商店", 400});
    shelltest::click(mainMenu(), QStringLiteral("cmd見積"));
    QWidget *mitumori = core::loadedScreen("Mitumori");
    ASSERT_TRUE(mitumori);
    activate(mitumori);
    testing_support::child<ui::ListField>(mitumori, "cmb顧客名")->setText("阿部工業");
    testing_support::child<ui::DateField>(mitumori, "txt日付")->setDate(QDate(2007, 7, 15));
    // The button leaves the customer and the date in the session's hand-over. The list takes both,
    // widens 2007-07-15 to the whole of July and reads without a further click.
    testing_support::click(mitumori, "cmd見積一覧");
    shelltest::settle();
    // This list was not opened by open(), so screen is set by hand; text, period and shown work on
    // it from here on. The cast gives null for a screen of another class, which the next check
    // catches.
    screen = qobject_cast<estimates::MitumoriList *>(core::loadedScreen("MitumoriList"));
    ASSERT_TRUE(screen);
    activate(screen);

    EXPECT_EQ(text("cmb顧客名"), "阿部工業");
    EXPECT_EQ(period(), std::make_pair(std::optional(QDate(2007, 7, 1)), std::optional(QDate(2007, 7, 31))));
    EXPECT_EQ(shown(), (QStringList{"1", "2"}));
    // Both fields are emptied once taken, so an old customer or date is not applied a second time.
    EXPECT_EQ(session().handover.gOpen顧客名, "");
    EXPECT_FALSE(session().handover.gOpen日付.isValid());
    EXPECT_EQ(history().value(0), "Mitumori");

    // Taken once: activating the list again reads nothing.
    estimate({5, QDate(2007, 7, 20), "阿部工業", 500});
    // Estimate 5 fits the customer and the month, so it would show up if this activation read
    // again.
    activate(mitumori);
    activate(screen);
    EXPECT_EQ(shown(), (QStringList{"1", "2"}));
}

TEST_F(MitumoriListScreen, TheMonthButtonsStepToTheWholeMonthBeforeOrAfterThePeriod)
{
    estimate({1, QDate(2007, 1, 20), "阿部工業", 100});
    estimate({2, QDate(2007, 2, 28), "阿部工業", 200});
    estimate({3, QDate(2006, 12, 31), "阿部工業", 300});
    ASSERT_TRUE(open());
    // The step counts from the start of the period: from January 31 the next month is February,
    // although the end already lies in February. The result runs from the 1st to the 28th whatever
    // days stood there before.
    setPeriod(QDate(2007, 1, 31), QDate(2007, 2, 10));
    click("cmdMonNext");
    EXPECT_EQ(period(), std::make_pair(std::optional(QDate(2007, 2, 1)), std::optional(QDate(2007, 2, 28))));
    EXPECT_EQ(shown(), QStringList{"2"});
    click("cmdMonBef");
    EXPECT_EQ(period(), std::make_pair(std::optional(QDate(2007, 1, 1)), std::optional(QDate(2007, 1, 31))));
    EXPECT_EQ(shown(), QStringList{"1"});
    // The second step back crosses the year, from January 2007 to December 2006.
    click("cmdMonBef");
    EXPECT_EQ(shown(), QStringList{"3"});

    // With a side of the period empty the buttons do nothing.
    setPeriod(QDate(2007, 1, 1), std::nullopt);
    click("cmdMonNext");
    EXPECT_EQ(period(), std::make_pair(std::optional(QDate(2007, 1, 1)), std::optional<QDate>()));
    // Estimate 3 of December stays listed although the period now starts in January, which shows
    // that no read took place.
    EXPECT_EQ(shown(), QStringList{"3"});
}

TEST_F(MitumoriListScreen, EnterInThePeriodsEndFillsItAndReadsAndLeavingEmptyFieldsFillsThisMonth)
{
    const QDate now = QDate::currentDate();
    estimate({1, QDate(2007, 3, 3), "阿部工業", 100});
    estimate({2, monthEnd(now), "阿部工業", 200});
    ASSERT_TRUE(open());
    setPeriod(QDate(2007, 3, 1), std::nullopt);
    focus("txt終了");
    press(Qt::Key_Return);
    // The empty end takes the last day of the current month, not of the start's month, so the read
    // runs from March 2007 to now and finds both estimates.
    EXPECT_EQ(period().second, monthEnd(now));
    EXPECT_EQ(shown(), (QStringList{"1", "2"}));

    setPeriod(std::nullopt, std::nullopt);
    // Going from the start to the end field is the leave that fills the start; moving on to the
    // button fills the end. The button only gets the focus here and is not clicked.
    focus("txt開始");
    focus("txt終了");
    EXPECT_EQ(period().first, monthStart(now));
    focus("cmd読込");
    EXPECT_EQ(period().second, monthEnd(now));
}

TEST_F(MitumoriListScreen, TheConditionsPanelReadsByPersonSubjectAndOrder)
{
    // 佐藤 and 机 together fit estimates 1 and 3. By date 3 (July 1) comes before 1 (July 10), the
    // reverse of their numbers, so the order set on the panel shows in the result.
    estimate({1, QDate(2007, 7, 10), "阿部工業", 100, "事務机", "佐藤", "B"});
    estimate({2, QDate(2007, 7, 5), "阿部工業", 200, "椅子", "鈴木", "A"});
    // The subject is matched as a part of the text: 机 ends 事務机 and begins 机と椅子, and both are
    // found.
    estimate({3, QDate(2007, 7, 1), "山田商店", 300, "机と椅子", "佐藤", "C"});
    // The person's name is changed before the screen opens, so that the first entry of its list is
    // known.
    data("UPDATE コードマスタ SET sname = '佐藤' WHERE kcode = '担当' AND code = '01'");
    ASSERT_TRUE(open());
    setPeriod(QDate(2007, 7, 1), QDate(2007, 7, 31));
    press(Qt::Key_F10);
    EXPECT_TRUE(child("Ct検索条件")->isVisible());
    EXPECT_EQ(focused(), "cmb担当");
    EXPECT_EQ(child<ui::ListField>("cmb担当")->itemText(0), "佐藤");
    EXPECT_EQ(child<ui::ListField>("cmb表示順")->count(), 3);

    setText("cmb担当", "佐藤");
    setText("txt件名", "机");
    // Leaving the order empty sets 日付順.
    focus("cmb表示順");
    focus("txt件名");
    EXPECT_EQ(text("cmb表示順"), "日付順");
    click("cmd検索実行");
    EXPECT_FALSE(child("Ct検索条件")->isVisible());
    EXPECT_EQ(shown(), (QStringList{"3", "1"}));

    click("cmd検索条件");
    click("cmd条件クリア");
    EXPECT_EQ(text("cmb担当"), "");
    EXPECT_EQ(text("txt件名"), "");
    EXPECT_EQ(text("cmb表示順"), "");
    EXPECT_EQ(shown(), (QStringList{"3", "1"})) << "clearing the conditions keeps the list";
    // The period is not one of the conditions the button clears, so the next search still covers
    // July.
    EXPECT_TRUE(period().first.has_value());
    child<ui::ListField>("cmb表示順")->setCurrentIndex(1);  // ランク順
    setText("cmb顧客名", "阿部工業");
    click("cmd検索実行");
    // With person and subject cleared, the customer alone leaves 1 and 2, and rank A stands before
    // rank B.
    EXPECT_EQ(shown(), (QStringList{"2", "1"}));
}

TEST_F(MitumoriListScreen, TicksGoOnAndOffForAllRowsAndADoubleClickTurnsOneOver)
{
    for (int i = 1; i <= 3; ++i)
        estimate({i, QDate(2007, 7, i), "阿部工業", i * 100});
    ASSERT_TRUE(open());
    setPeriod(QDate(2007, 7, 1), QDate(2007, 7, 31));
    click("cmd読込");
    press(Qt::Key_F11);
    EXPECT_EQ(ticked(), 3);
    press(Qt::Key_F12);
    EXPECT_EQ(ticked(), 0);

    // A double click on the subject's column ticks the row, a second unticks it.
    const QRect cell = grid()->visualRect(grid()->model()->index(1, 5));
    // The click goes to the viewport because a table view takes its mouse events there, and
    // visualRect gives its rectangle in the same coordinates.
    QTest::mouseDClick(grid()->viewport(), Qt::LeftButton, {}, cell.center());
    shelltest::settle();
    EXPECT_EQ(ticked(), 1);
    EXPECT_TRUE(ui::gridTruth(grid()->value(1, QStringLiteral("チェック"))));
    QTest::mouseDClick(grid()->viewport(), Qt::LeftButton, {}, cell.center());
    shelltest::settle();
    EXPECT_EQ(ticked(), 0);

    // Typed characters are no tick.
    grid()->setFocus();
    grid()->setCurrentCell(0, 0);
    QTest::keyClicks(grid(), "1x ");
    shelltest::settle();
    // The commit comes before the count, so that an edit still pending could not hide a tick.
    grid()->commit();
    EXPECT_EQ(ticked(), 0);
}

TEST_F(MitumoriListScreen, DeleteAsksAndRemovesTheTickedEstimatesFromBothTables)
{
    for (int i = 1; i <= 4; ++i)
        estimate({i, QDate(2007, 7, i), "阿部工業", i * 100});
    ASSERT_TRUE(open());

    // An empty list: nothing, and no message.
    press(Qt::Key_F6);
    // messages() hands over what came since its last call, so each check below sees just the boxes
    // of its own step.
    EXPECT_TRUE(messages().isEmpty());

    setPeriod(QDate(2007, 7, 1), QDate(2007, 7, 31));
    click("cmd読込");
    press(Qt::Key_F6);
    EXPECT_EQ(messages(), QStringList{"行が指定されていません。行指定してください。"});
    EXPECT_EQ(headers().size(), 4);

    // Rows count from 0 and the list is in date order, so rows 1 and 3 are estimates 2 and 4.
    grid()->setValue(1, QStringLiteral("チェック"), true);
    grid()->setValue(3, QStringLiteral("チェック"), true);
    // The single No is spent on the first question; the second F6 below finds no answer waiting
    // and goes through.
    answers = {ui::No};
    press(Qt::Key_F6);
    EXPECT_EQ(messages(), QStringList{"指定された見積書 を削除します。よろしいですか"});
    EXPECT_EQ(headers().size(), 4) << "No deletes nothing";

    press(Qt::Key_F6);
    EXPECT_EQ(messages().size(), 1);
    EXPECT_EQ(headers(), (QStringList{"1", "3"}));
    // The lines lie in a table of their own, so their owners are checked apart from the headers;
    // lines left behind would show here.
    EXPECT_EQ(lineOwners(), (QStringList{"1", "3"}));
    EXPECT_EQ(shown(), (QStringList{"1", "3"})) << "the list is read again";
    EXPECT_EQ(ticked(), 0);
    EXPECT_EQ(focused(), "Grid見積一覧");

    // A delete that fails part way deletes none and says so.
    data("CREATE TRIGGER refuse BEFORE DELETE ON 見積書ヘッダ WHEN old.伝票番号 = 3 BEGIN SELECT RAISE(ABORT, 'refused'); END");
    // Both remaining estimates are ticked and the trigger refuses number 3 alone. Estimate 1 must
    // still be in both tables afterwards, although nothing refuses its own delete.
    press(Qt::Key_F11);
    press(Qt::Key_F6);
    EXPECT_EQ(messages(), (QStringList{"指定された見積書 を削除します。よろしいですか",
                                       "データ  指定された見積書 を削除できませんでした。"}));
    EXPECT_EQ(headers(), (QStringList{"1", "3"}));
    EXPECT_EQ(lineOwners(), (QStringList{"1", "3"}));
}

TEST_F(MitumoriListScreen, AListStoppedAtAThousandRowsSaysSo)
{
    {
        // The block closes this connection and its transaction before the screen opens. One
        // transaction around the inserts spares a commit for each of the 1001 estimates.
        db::Database d = files.openData();
        db::Transaction t(d);
        // One estimate more than the list shows. 1 + i % 28 keeps the days between 1 and 28,
        // inside July, and the odd numbers give 阿部工業 501 estimates against 500 for 山田商店.
        for (int i = 1; i <= 1001; ++i)
            storeEstimate(d, {i, QDate(2007, 7, 1 + i % 28), i % 2 ? "阿部工業" : "山田商店", i});
        ASSERT_FALSE(t.commit());
    }
    ASSERT_TRUE(open());
    setPeriod(QDate(2007, 7, 1), QDate(2007, 7, 31));
    click("cmd読込");
    EXPECT_EQ(grid()->rowCount(), 1000);
    EXPECT_TRUE(child("lbl上限")->isVisible());
    EXPECT_EQ(child<QLabel>("lbl上限")->text(), "該当する見積書が1000件を超えたため、先頭の1000件を表示しています。");

    setText("cmb顧客名", "阿部工業");
    click("cmd読込");
    // The 501 rows are under the limit, so the notice of the read before has to go away again.
    EXPECT_EQ(grid()->rowCount(), 501);
    EXPECT_FALSE(child("lbl上限")->isVisible());
}

TEST_F(MitumoriListScreen, F8OpensTheCurrentRowsEstimateOnTheEstimateScreen)
{
    estimate({7, QDate(2007, 7, 1), "阿部工業", 100});
    estimate({9, QDate(2007, 7, 2), "阿部工業", 200});
    ASSERT_TRUE(open());
    press(Qt::Key_F8);
    EXPECT_FALSE(core::loadedScreen("Mitumori")) << "no row, no estimate";

    setPeriod(QDate(2007, 7, 1), QDate(2007, 7, 31));
    click("cmd読込");
    // The second row holds estimate 9; the column does not matter for F8.
    grid()->setCurrentCell(1, 3);
    press(Qt::Key_F8);
    QWidget *mitumori = core::loadedScreen("Mitumori");
    ASSERT_TRUE(mitumori);
    EXPECT_TRUE(mitumori->isVisible());
    activate(mitumori);
    EXPECT_EQ(testing_support::child<QLineEdit>(mitumori, "txt伝票番号")->text(), "9");
    EXPECT_EQ(session().handover.gOpen見積番号, "") << "the estimate screen took the number";
    EXPECT_EQ(history().value(0), "MitumoriList");
    EXPECT_EQ(core::loadedScreen("MitumoriList"), screen) << "the list stays open behind it";
}

TEST_F(MitumoriListScreen, ThePrintChoicePreviewsTheListWithTheScreensHeader)
{
    estimate({1, QDate(2007, 7, 1), "阿部工業", 12345, "机", "佐藤", "A"});
    ASSERT_TRUE(open());
    setPeriod(QDate(2007, 7, 1), QDate(2007, 7, 31));
    click("cmd読込");
    setText("cmb顧客名", "阿部工業");  // after the read: the header shows the field as it stands
    press(Qt::Key_F7);
    EXPECT_TRUE(child("SelEnt")->isVisible());
    // The button with index 2 closes the panel without printing, the one with index 1 opens the
    // preview.
    testing_support::indexed<QPushButton>(screen, "cmd印刷サブ", 2)->click();
    EXPECT_FALSE(child("SelEnt")->isVisible());
    EXPECT_TRUE(testing_support::takePreviews().isEmpty());

    press(Qt::Key_F7);
    testing_support::indexed<QPushButton>(screen, "cmd印刷サブ", 1)->click();
    shelltest::settle();
    EXPECT_FALSE(child("SelEnt")->isVisible());
    EXPECT_EQ(session().list.gList顧客名, "阿部工業");
    // The dates are handed to the report as text with four-digit years and leading zeros.
    EXPECT_EQ(session().list.gList開始日付, "2007/07/01");
    EXPECT_EQ(session().list.gList終了日付, "2007/07/31");
    const QList<report::PageList> runs = testing_support::takePreviews();
    ASSERT_EQ(runs.size(), 1);
    ASSERT_EQ(runs[0].count(), 1);
    // txt顧客名 is the condition in the header and txt名称 the customer of the row; they agree here
    // because the name was set to that of the one estimate.
    EXPECT_EQ(runs[0].page(0).find("txt顧客名")->text, "阿部工業");
    EXPECT_EQ(runs[0].page(0).find("txt名称")->text, "阿部工業");
    EXPECT_EQ(runs[0].page(0).find("txtランク")->text, "A");
    EXPECT_EQ(runs[0].page(0).find("txt金額")->text, "12,345");
}

TEST_F(MitumoriListScreen, TheCustomerLookupPutsTheChosenNameIntoTheConditionAndReadsNothing)
{
    ASSERT_TRUE(com::create<com::ClsPatronSeek2>()) << "the customer lookup library is built with the program";
    data("INSERT INTO 顧客マスタ (名称, ふりがな) VALUES ('山田商店', 'やまだ')");
    // Dated today, so that a read of the current month would list it and the empty grid below
    // means something.
    estimate({1, QDate::currentDate(), "山田商店", 100});
    ASSERT_TRUE(open());
    // Plays the clerk inside the dialog: part of the name is typed, the search run, the first hit
    // clicked and F10 takes it.
    drive = [](QDialog *d) {
        d->findChild<QLineEdit *>(QStringLiteral("txt顧客名"))->setText(QStringLiteral("山田"));
        testing_support::click(d, QStringLiteral("cmd顧客参照"));
        auto *g = d->findChild<QTableView *>(QStringLiteral("Grid参照"));
        // A failed ASSERT leaves just this callback, not the test; it keeps the next line from
        // using a null view.
        ASSERT_TRUE(g);
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->model()->index(0, 0)).center());
        QTest::keyClick(g, Qt::Key_F10);
    };
    press(Qt::Key_F3);
    EXPECT_EQ(text("cmb顧客名"), "山田商店");
    // The screen's own focusWidget is asked, which names its focused child even while another
    // window is active.
    EXPECT_EQ(screen->focusWidget()->objectName(), "cmb表示順");
    EXPECT_EQ(grid()->rowCount(), 0) << "nothing is read until asked";

    // Closed without a choice: the name stays, the focus goes to it.
    drive = [](QDialog *d) { QTest::keyClick(d, Qt::Key_Escape); };
    press(Qt::Key_F3);
    EXPECT_EQ(text("cmb顧客名"), "山田商店");
    EXPECT_EQ(screen->focusWidget()->objectName(), "cmb顧客名");
}

TEST_F(MitumoriListScreen, EraDatesWidenThePeriodAndTheGridShowsEraYears)
{
    // The setting is stored before the screen opens, since the field widths checked below already
    // depend on it.
    data("UPDATE 自社情報 SET 年号 = '和暦'");
    // The last day of the Heisei era, which is year 31; the next day begins Reiwa 1.
    estimate({1, QDate(2019, 4, 30), "阿部工業", 100});
    ASSERT_TRUE(open());
    const int westernWidth = 1335;
    // Widths are given in twips and converted for the field. The era text, such as 平成 31年04月01日,
    // needs over 900 twips more than a western date.
    EXPECT_GT(date("txt開始")->width(), ui::twipsToPixelsX(westernWidth + 900, date("txt開始")));
    setPeriod(QDate(2019, 4, 1), QDate(2019, 4, 30));
    EXPECT_EQ(date("txt開始")->text(), "平成 31年04月01日");
    click("cmd読込");
    // The grid shows the era's year without its name, so 2019 stands there as 31.
    EXPECT_EQ(grid()->text(0, 1), "31/04/30");
}

TEST_F(MitumoriListScreen, EscClosesTheListAndTheHintNamesIt)
{
    ASSERT_TRUE(open());
    click("cmdHint");
    EXPECT_EQ(hintKeys, (QStringList{"MitumoriList", "cmdHint", "見積一覧"}));
    // The list is made active again before Esc, so that the key goes to it.
    activate(screen);
    press(Qt::Key_Escape);
    EXPECT_FALSE(core::loadedScreen("MitumoriList"));
}

} // namespace
