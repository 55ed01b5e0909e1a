/*
 * Drives the maintenance screen as a clerk would, with keys, clicks and scripted answers to its
 * message boxes, and checks the grid, the boxes shown and the rows in both databases. SetUp seeds
 * the session's files and registers the screens; each test then calls open(), since the screen
 * reads its data and the era setting as it opens. Grid edits land in the work database and reach
 * the ledger only by a save. After an action settle() lets pending events run before anything is
 * checked.
 */
#include "maintenance/screens/hosyu.h"

#include "core/balance.h"
#include "core/screens/navigation.h"
#include "core/session.h"
#include "maintenance/screens/hosyuopeningtab.h"
#include "maintenance/screens/hosyudeletiontab.h"
#include "maintenance/screens/hosyuconvertertab.h"
#include "maintenance/screens/hosyuclosingtaxtab.h"
#include "platform/com/create.h"
#include "platform/com/patronseek.h"
#include "platform/ui/datefield.h"
#include "platform/ui/grid.h"
#include "platform/ui/gridmodel.h"
#include "platform/ui/listfield.h"
#include "platform/ui/numberfield.h"
#include "platform/ui/panel.h"
#include "platform/ui/textfield.h"
#include "platform/ui/twips.h"
#include "tests/support/ledgercheck.h"
#include "tests/support/printers.h"
#include "tests/support/screenkit.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

using core::session;
using testing_support::settle;

namespace {

// Column 0 is the tick box of the line.
constexpr int C請求先名 = 1, C残高 = 2;

// The maintenance screen over fresh files with two customers, one slip of
// 山田商店 and an opening balance of 青木工業; message boxes answered from a
// script (はい unless told) and recorded.
class HosyuScreen : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Comes first: the settings and every insert below go through the session it opens.
        testing_support::openSession(files);
        // The default for all tests; one that wants another era sets it before open().
        session().settings.g年号 = QStringLiteral("西暦");
        run(QStringLiteral("INSERT INTO 顧客マスタ (名称, ふりがな, 請求先名, 残高) VALUES "
                           "('山田商店', 'やまだ', '山田商店', 0), ('青木工業', 'あおき', '青木工業', 0)"));
        run(QStringLiteral("INSERT INTO 顧客元帳ヘッダ (伝票番号, 日付, 請求先名, 名称) VALUES (1, ?, '山田商店', '山田商店')"),
            {db::storageDate(QDate(2007, 4, 5))});
        // The three rows of 山田商店 come to 10000 + 500 + 700 = 11200, the balance a recalculation
        // must reach. Each is stored with a balance of 0, so it shows whether a walk has taken
        // place.
        ledger(QStringLiteral("山田商店"), QDateTime(QDate(2007, 4, 5), QTime(10, 0)), 1, 10000);
        ledger(QStringLiteral("山田商店"), QDateTime(QDate(2007, 4, 20), QTime(23, 59, 50)), 15, 500);
        ledger(QStringLiteral("山田商店"), QDateTime(QDate(2007, 5, 20), QTime(23, 59, 50)), 15, 700);
        // The only row of kind 0, so the opening tab starts with this one line. An opening balance
        // stands at one second past midnight, ahead of the day's slips.
        ledger(QStringLiteral("青木工業"), QDateTime(QDate(2007, 4, 1), QTime(0, 0, 1)), 0, 3000);
        // Only Hosyu is the real screen; the main menu and the hint window are bare widgets that
        // carry the name, enough for the navigation to show and find them.
        for (const char *name : {"Hosyu", "MainMenu", "Hint"})
            core::registerScreen(QString::fromUtf8(name), [name] {
                // The cast gives both returns of the lambda the same type, without which it would
                // not compile.
                if (QByteArray(name) == "Hosyu")
                    return static_cast<QWidget *>(new maintenance::Hosyu);
                auto *w = new QWidget;
                w->setObjectName(QString::fromUtf8(name));
                return w;
            });
    }
    void TearDown() override
    {
        // The screens go first, while the session they work on is still open, and the session is
        // closed last.
        testing_support::unloadScreens();
        for (const char *name : {"Hosyu", "MainMenu", "Hint"})
            core::unregisterScreen(QString::fromUtf8(name));
        testing_support::closeSession();
    }
    void run(const QString &sql, const db::Params &p = {})
    {
        const db::Error e = session().gDataDB.exec(sql, p);
        // A failed assertion leaves only this function; the test itself goes on with the statement
        // after the call.
        ASSERT_FALSE(e) << qPrintable(e.text());
    }
    void ledger(const QString &billing, const QDateTime &when, int kind, qint64 amount)
    {
        // Only a sales line (kind 1) belongs to slip 1; the other kinds carry slip number 0.
        run(QStringLiteral("INSERT INTO 顧客元帳 (伝票番号, 日付, 行番号, 伝票区分, 商品名, 顧客名, 請求先名, 金額, 税区分, メモ, 残高) "
                           "VALUES (?, ?, 0, ?, '品', ?, ?, ?, '外税', 0, 0)"),
            {kind == 1 ? 1 : 0, db::storageDateTime(when), kind, billing, billing, db::Value(base::Currency::fromYen(amount))});
    }
    maintenance::Hosyu *open()
    {
        hosyu = qobject_cast<maintenance::Hosyu *>(core::showScreen(QStringLiteral("Hosyu")));
        EXPECT_TRUE(hosyu);
        // Keys are sent to the focus widget, and Qt reports one only while a window of the program
        // is active.
        QApplication::setActiveWindow(hosyu);
        settle();
        return hosyu;
    }
    maintenance::Hosyu売掛期首 *tab0() { return hosyu->openingTab(); }
    // The cast is unchecked, so the number must stay that of the tax tab in the order of the tabs.
    maintenance::Hosyu締日消費税 *tab5() { return static_cast<maintenance::Hosyu締日消費税 *>(hosyu->page(5)); }
    ui::Grid *grid() { return tab0()->grid(); }
    void press(int key)
    {
        // With nothing focused the key goes to the screen itself.
        QWidget *w = QApplication::focusWidget() ? QApplication::focusWidget() : static_cast<QWidget *>(hosyu);
        QTest::keyClick(w, Qt::Key(key));
        settle();
    }
    // Types into a cell and ends with Return, which also moves the cursor. Return on an accepted
    // balance in the last row adds a row, so the next call may already name that row.
    void enter(int row, int col, const QString &text)
    {
        grid()->setFocus();
        settle();
        grid()->setCurrentCell(row, col);
        testing_support::typeKeys(text);
        press(Qt::Key_Return);
    }
    // Empties the record as it reads it, so each call gives just the boxes shown since the one
    // before.
    QStringList messages()
    {
        QStringList out;
        for (const ui::ModalRequest &r : modal.asked)
            out << r.text;
        modal.asked.clear();
        return out;
    }
    // The opening rows in the order they were written, as name, moment and amount.
    QStringList openings()
    {
        QStringList out;
        db::Recordset rs = session().gDataDB.query(
            QStringLiteral("SELECT 請求先名 || ' ' || 日付 || ' ' || 金額 FROM 顧客元帳 WHERE 伝票区分 = 0 ORDER BY rowid"));
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            out << rs.value(0).toString();
        return out;
    }
    QString converterSource() { return static_cast<maintenance::Hosyuデータコンバータ *>(hosyu->page(4))->sourcePath()->text(); }

    // Declared first and so destroyed last, after the script and the pointer below.
    testing_support::TestFiles files;
    testing_support::ModalScript modal;
    // Set by open() and not owned here. After a test has closed the screen it asks loadedScreen()
    // instead of using this pointer.
    maintenance::Hosyu *hosyu = nullptr;
};

} // namespace

TEST_F(HosyuScreen, ItOpensOnTheOpeningTabWithTheStoredBalancesAndFillsTheListsAndDefaults)
{
    ASSERT_TRUE(open());
    EXPECT_EQ(hosyu->windowTitle(), QStringLiteral("保守"));
    // Stops the test here when the count differs, because the loop below asks for six captions by
    // number.
    ASSERT_EQ(hosyu->tabs()->count(), 6);
    QStringList captions;
    for (int i = 0; i < 6; ++i)
        captions << hosyu->tabs()->tabText(i);
    EXPECT_EQ(captions, QStringList({QStringLiteral("売掛期首登録"), QStringLiteral("データコピー"), QStringLiteral("データの一括削除"),
                                     QStringLiteral("商品売上実績"), QStringLiteral("データコンバータ"), QStringLiteral("締日消費税保守")}));
    EXPECT_EQ(hosyu->tabs()->currentIndex(), 0);
    EXPECT_EQ(tab0()->dateField()->date(), QDate(2007, 4, 1));
    // 山田商店 has ledger rows but none of kind 0, so it is not listed.
    ASSERT_EQ(grid()->rowCount(), 1);
    EXPECT_EQ(grid()->text(0, C請求先名), QStringLiteral("青木工業"));
    EXPECT_EQ(testing_support::child<ui::NumberField>(hosyu, QStringLiteral("txt合計"))->value(), base::Currency::fromYen(3000));
    EXPECT_FALSE(tab0()->recalcPanel()->isVisible());
    auto *customers = testing_support::child<ui::ListField>(hosyu, QStringLiteral("cmb顧客"));
    ASSERT_EQ(customers->count(), 2);
    EXPECT_EQ(customers->itemText(0), QStringLiteral("青木工業"));
    EXPECT_EQ(testing_support::child<ui::ListField>(hosyu, QStringLiteral("cmb顧客売上実績"))->count(), 2);
    EXPECT_EQ(testing_support::child<ui::ListField>(hosyu, QStringLiteral("cmbFDD"))->text(), QStringLiteral("A:"));
    EXPECT_EQ(testing_support::child<ui::ListField>(hosyu, QStringLiteral("cmbアプリ名"))->text(), QStringLiteral("販売管理Ru"));
    EXPECT_EQ(converterSource(), QStringLiteral("c:\\HanbaiRu\\data\\RuData.mdb"));
    // The Western date is two-digit-year and narrow.
    EXPECT_EQ(tab0()->dateField()->text(), QStringLiteral("07/04/01"));
    EXPECT_EQ(tab0()->dateField()->width(), ui::twipsToPixelsX(1335, hosyu));
}

TEST_F(HosyuScreen, TheEraSettingWidensTheDates)
{
    // Set before open(), because the widths and the date format are expected of a screen that has
    // just been opened.
    session().settings.g年号 = QStringLiteral("平成");
    ASSERT_TRUE(open());
    EXPECT_EQ(tab0()->dateField()->text(), QStringLiteral("平成 19年04月01日"));
    EXPECT_EQ(tab0()->dateField()->width(), ui::twipsToPixelsX(2340, hosyu));
    EXPECT_EQ(tab5()->toField()->width(), ui::twipsToPixelsX(2250, hosyu));
}

TEST_F(HosyuScreen, TheGridTakesBalancesWithinRangeAndEnterOnTheLastRowAddsOne)
{
    ASSERT_TRUE(open());
    // One more than the largest balance taken, 999,999,999. The refused entry leaves the cell
    // empty, not back at its 3000, and the cursor stays on it.
    enter(0, C残高, QStringLiteral("1000000000"));
    EXPECT_EQ(grid()->value(0, C残高), QVariant());
    EXPECT_EQ(grid()->currentColumn(), C残高);
    // Balances are whole yen: a fraction is not taken.
    enter(0, C残高, QStringLiteral("100.5"));
    EXPECT_EQ(grid()->value(0, C残高), QVariant());
    EXPECT_EQ(grid()->currentColumn(), C残高);
    EXPECT_EQ(grid()->rowCount(), 1);
    // The emptied cell has reached the work table too, as NULL, so a save would not find the old
    // 3000 there.
    EXPECT_TRUE(session().gWorkDB.scalar(QStringLiteral("SELECT 残高 FROM w売上期首 WHERE 請求先名 = '青木工業'")).isNull());
    // The lower end of the range, which is still accepted.
    enter(0, C残高, QStringLiteral("-999999999"));
    EXPECT_EQ(grid()->text(0, C残高), QStringLiteral("-999,999,999"));
    // Accepted, and the last row: a new row, the cursor in its name.
    EXPECT_EQ(grid()->rowCount(), 2);
    EXPECT_EQ(grid()->currentRow(), 1);
    EXPECT_EQ(grid()->currentColumn(), C請求先名);
    // The grid shows separators, but the table holds the bare number.
    EXPECT_EQ(session().gWorkDB.scalar(QStringLiteral("SELECT 残高 FROM w売上期首 WHERE 請求先名 = '青木工業'")).toString(),
              QStringLiteral("-999999999"));
    // 0 is taken, as an empty balance.
    enter(0, C残高, QStringLiteral("0"));
    EXPECT_EQ(grid()->value(0, C残高), QVariant());
    // Row 0 is no longer the last one, so Return moves on to the row already there.
    EXPECT_EQ(grid()->currentRow(), 1);
}

TEST_F(HosyuScreen, F5SavesOnTheOpeningTabOnlyAndTheTabIsReadBackWithTheConverterDefaults)
{
    ASSERT_TRUE(open());
    // F5 on any other tab must do nothing; not even the question appears.
    hosyu->tabs()->setCurrentIndex(3);
    settle();
    press(Qt::Key_F5);
    EXPECT_EQ(messages(), QStringList());

    hosyu->tabs()->setCurrentIndex(0);
    settle();
    // A mark in the converter's path, which the reading back after the save must replace by the
    // default.
    static_cast<maintenance::Hosyuデータコンバータ *>(hosyu->page(4))->sourcePath()->setText(QStringLiteral("x"));
    // Accepted on the only row, so it adds the row that the next two entries fill. The last of
    // them adds an empty third row, which is neither saved nor there after the reading back.
    enter(0, C残高, QStringLiteral("4000"));
    enter(1, C請求先名, QStringLiteral("新しい客"));
    enter(1, C残高, QStringLiteral("250"));
    grid()->setFocus();
    press(Qt::Key_F5);
    // The script answers はい by itself, so the question is followed at once by the notice.
    EXPECT_EQ(messages(), QStringList({QStringLiteral("売掛期首 を登録します。よろしいですか"),
                                       QStringLiteral("データ  売掛期首 を登録しました。")}));
    EXPECT_EQ(openings(), QStringList({QStringLiteral("青木工業 2007-04-01 00:00:01 4000"),
                                       QStringLiteral("新しい客 2007-04-01 00:00:01 250")}));
    // 山田商店 has no opening balance and was not walked: walk it before the check.
    ASSERT_FALSE(core::Calc残高(session().gDataDB, QStringLiteral("山田商店"), QDateTime(QDate(1990, 1, 1), QTime(0, 0))));
    EXPECT_EQ(testing_support::balanceMismatch(session().gDataDB, testing_support::CachedBalances::WhereKept), QString());
    // Read back: both rows shown again, the converter at its defaults.
    EXPECT_EQ(grid()->rowCount(), 2);
    EXPECT_EQ(grid()->text(1, C請求先名), QStringLiteral("新しい客"));
    EXPECT_EQ(converterSource(), QStringLiteral("c:\\HanbaiRu\\data\\RuData.mdb"));
}

TEST_F(HosyuScreen, TheSaveNamesADuplicateAndAnEmptyDateAndWritesNothing)
{
    ASSERT_TRUE(open());
    // Each balance accepted on the last row adds the next one, which leads to three rows with 青木工業
    // in the first and the third.
    enter(0, C残高, QStringLiteral("4000"));
    enter(1, C請求先名, QStringLiteral("山田商店"));
    enter(1, C残高, QStringLiteral("1"));
    enter(2, C請求先名, QStringLiteral("青木工業"));
    enter(2, C残高, QStringLiteral("2"));
    press(Qt::Key_F5);
    // The complaint is the only box: the duplicate is found before the clerk is asked whether to
    // save.
    EXPECT_EQ(messages(), QStringList({QStringLiteral("[青木工業] が重複しています。確認してください")}));
    // The cursor is put on the first of the two rows.
    EXPECT_EQ(grid()->currentRow(), 0);
    tab0()->dateField()->clear();
    // The duplicate is still in the grid, yet only the date is named, so the date is checked
    // first.
    tab0()->Entry売上期首();
    settle();
    EXPECT_EQ(messages(), QStringList({QStringLiteral("日付が指定されていません。確認してください")}));
    // The ledger keeps its 3000 although the grid already said 4000.
    EXPECT_EQ(openings(), QStringList({QStringLiteral("青木工業 2007-04-01 00:00:01 3000")}));
}

TEST_F(HosyuScreen, F6DeletesTheTickedOpeningsAtOnce)
{
    ASSERT_TRUE(open());
    grid()->setValue(0, 0, true);
    // Brings the tick out of the edited row before F6 is pressed.
    grid()->commit();
    grid()->setFocus();
    press(Qt::Key_F6);
    // Unlike the save, the deletion asks nothing.
    EXPECT_EQ(messages(), QStringList());
    EXPECT_EQ(openings(), QStringList());
    EXPECT_EQ(grid()->rowCount(), 0);
    // With no rows left the total is empty, not 0.
    EXPECT_EQ(testing_support::child<ui::NumberField>(hosyu, QStringLiteral("txt合計"))->value(), std::nullopt);
}

TEST_F(HosyuScreen, TheRecalculationAsksShowsItsPanelWhileItRunsAndEndsWithANotice)
{
    ASSERT_TRUE(open());
    // A first answer of いいえ changes nothing.
    modal.answers << ui::ModalAnswer::ofCode(ui::No);
    testing_support::click(hosyu, QStringLiteral("cmd残高再計算"));
    settle();
    EXPECT_EQ(messages(), QStringList({QStringLiteral("残高再計算をします、よろしいですか")}));
    // All balances were seeded as 0, so a largest balance of 0 shows that no walk was made.
    EXPECT_EQ(session().gDataDB.scalar(QStringLiteral("SELECT max(残高) FROM 顧客元帳")).toCurrency().roundedYen(), 0);

    // Starts as true, so the check below fails also when the notice never came.
    bool shownAtNotice = true;
    // Takes over from the list of answers: Yes to a question, Ok to a notice, with a look at the
    // panel at the very moment the notice is up.
    modal.answerWith([&](const ui::ModalRequest &r) {
        if (r.text == QStringLiteral("残高の再計算を終わりました"))
            shownAtNotice = tab0()->recalcPanel()->isVisible();
        return ui::ModalAnswer::ofCode(r.buttons == ui::MsgButtons::YesNo ? ui::Yes : ui::Ok);
    });
    auto *bar = testing_support::child<QProgressBar>(hosyu, QStringLiteral("prg残高再計算"));
    int seenWhileVisible = 0;
    // The panel is hidden again by the time the click returns, so it can be observed only from
    // within the run, at a step of the progress bar.
    QObject::connect(bar, &QProgressBar::valueChanged, bar, [&] {
        if (tab0()->recalcPanel()->isVisible())
            ++seenWhileVisible;
    });
    testing_support::click(hosyu, QStringLiteral("cmd残高再計算"));
    settle();
    EXPECT_EQ(messages(), QStringList({QStringLiteral("残高再計算をします、よろしいですか"), QStringLiteral("残高の再計算を終わりました")}));
    EXPECT_FALSE(shownAtNotice);  // hidden before the notice
    EXPECT_GT(seenWhileVisible, 0);
    EXPECT_FALSE(tab0()->recalcPanel()->isVisible());
    // The label keeps the text of the last customer walked.
    EXPECT_EQ(testing_support::child<QLabel>(hosyu, QStringLiteral("Msg残高再計算"))->text(),
              QStringLiteral("山田商店 の残高を計算しています"));
    EXPECT_EQ(session().gDataDB.scalar(QStringLiteral("SELECT 残高 FROM 顧客マスタ WHERE 名称 = '山田商店'")).toCurrency().roundedYen(), 11200);
    // The opening tab keeps its rows.
    EXPECT_EQ(grid()->rowCount(), 1);
}

TEST_F(HosyuScreen, TheRecalculationStartedFromAnotherTabShowsItsPanel)
{
    // The converter runs the recalculation from its own tab: the panel,
    // which stands on the opening tab, must still be seen while it runs.
    ASSERT_TRUE(open());
    // The converter's tab is in front, so the opening tab with the panel on it starts out hidden.
    hosyu->tabs()->setCurrentIndex(4);
    settle();
    modal.answerWith([](const ui::ModalRequest &r) { return ui::ModalAnswer::ofCode(r.buttons == ui::MsgButtons::YesNo ? ui::Yes : ui::Ok); });
    auto *bar = testing_support::child<QProgressBar>(hosyu, QStringLiteral("prg残高再計算"));
    int seenWhileVisible = 0;
    QObject::connect(bar, &QProgressBar::valueChanged, bar, [&] {
        // Qt calls a widget visible only when everything around it is shown too, so a panel on a
        // tab left in the background would count nothing here.
        if (tab0()->recalcPanel()->isVisible())
            ++seenWhileVisible;
    });
    // Called directly, as the button that starts it stands on a tab not shown now.
    tab0()->cmd残高再計算_Click();
    settle();
    EXPECT_GT(seenWhileVisible, 0);
    EXPECT_EQ(messages(), QStringList({QStringLiteral("残高再計算をします、よろしいですか"), QStringLiteral("残高の再計算を終わりました")}));
}

TEST_F(HosyuScreen, WhileARunIsUnderWayTheScreenTakesNoAction)
{
    ASSERT_TRUE(open());
    // Only the busy state is set and no run started, so whatever happens next comes from the input
    // alone.
    hosyu->setBusy(true);
    testing_support::click(hosyu, QStringLiteral("cmd残高再計算"));
    testing_support::click(hosyu, QStringLiteral("cmd登録"));
    press(Qt::Key_F6);
    press(Qt::Key_Escape);
    EXPECT_EQ(messages(), QStringList());
    // The same screen is still loaded, so Esc was ignored as well.
    EXPECT_EQ(core::loadedScreen(QStringLiteral("Hosyu")), hosyu);
    // Put back so that the teardown unloads a screen that is not busy.
    hosyu->setBusy(false);
}

// A clerk who clicks the run's button again, presses Esc or closes the
// window while the recalculation repaints: the input comes as the window
// system delivers it, queued, and none of it is carried out, then or once the
// run is over.
TEST_F(HosyuScreen, ClicksKeysAndClosesDuringARunAreDroppedNotReplayedAfterIt)
{
    ASSERT_TRUE(open());
    modal.answerWith([](const ui::ModalRequest &r) { return ui::ModalAnswer::ofCode(r.buttons == ui::MsgButtons::YesNo ? ui::Yes : ui::Ok); });
    auto *bar = testing_support::child<QProgressBar>(hosyu, QStringLiteral("prg残高再計算"));
    bool queued = false;
    QObject::connect(bar, &QProgressBar::valueChanged, bar, [&] {
        // Queues once, at the first step of the bar with the panel up, which is surely inside the
        // run.
        if (queued || !tab0()->recalcPanel()->isVisible())
            return;
        // Set before anything is queued, so a further step of the bar cannot queue the input a
        // second time.
        queued = true;
        testing_support::queueClick(testing_support::child<QPushButton>(hosyu, QStringLiteral("cmd残高再計算")));
        testing_support::queueClick(testing_support::child<QPushButton>(hosyu, QStringLiteral("cmd閉じる")));
        testing_support::queueKey(hosyu, Qt::Key_Escape);
        testing_support::queueClose(hosyu);
    });
    tab0()->cmd残高再計算_Click();
    // Lets anything still waiting in the queue arrive, since input replayed after the run would be
    // carried out here.
    settle();
    // Without this the test would pass even if no input had been sent during the run.
    EXPECT_TRUE(queued);
    // One run, not a second, and the screen still open.
    EXPECT_EQ(messages(), QStringList({QStringLiteral("残高再計算をします、よろしいですか"), QStringLiteral("残高の再計算を終わりました")}));
    EXPECT_EQ(core::loadedScreen(QStringLiteral("Hosyu")), hosyu);
    EXPECT_TRUE(hosyu->isVisible());
    // Input after the run is taken as ever.
    testing_support::click(hosyu, QStringLiteral("cmd閉じる"));
    settle();
    EXPECT_EQ(core::loadedScreen(QStringLiteral("Hosyu")), nullptr);
}

TEST_F(HosyuScreen, TheTaxTabDeletesTheTickedLinesOfTheCustomerItWasReadFor)
{
    // A tax line of another customer, which would be the one lost if the deletion went by the name
    // in the field.
    ledger(QStringLiteral("青木工業"), QDateTime(QDate(2007, 4, 20), QTime(23, 59, 50)), 15, 90);
    ASSERT_TRUE(open());
    maintenance::Hosyu締日消費税 *tab = tab5();
    tab->customerField()->setText(QStringLiteral("山田商店"));
    testing_support::click(hosyu, QStringLiteral("cmd読込消費税保守"));
    settle();
    // The lines of 500 and 700; the sales line of the same customer is of another kind and is not
    // listed.
    ASSERT_EQ(tab->grid()->rowCount(), 2);
    EXPECT_EQ(tab->grid()->text(0, 1), QStringLiteral("07/04/20"));
    // One click on the tick box ticks the line, as on any check box.
    ui::Grid *g = tab->grid();
    // A real click at the centre of the cell, so the grid's own mouse handling is tested and not
    // just its value.
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->gridModel()->index(0, 0)).center());
    settle();
    EXPECT_TRUE(ui::gridTruth(g->value(0, 0)));
    // Another name typed since: the lines deleted are still 山田商店's.
    tab->customerField()->setText(QStringLiteral("青木工業"));
    testing_support::click(hosyu, QStringLiteral("cmd行削除消費税保守"));
    settle();
    EXPECT_EQ(messages(), QStringList());
    EXPECT_EQ(tab->grid()->rowCount(), 1);
    // Three tax lines were stored and one was ticked, so two are left; the next check shows that
    // the line of 青木工業 is one of them.
    EXPECT_EQ(session().gDataDB.scalar(QStringLiteral("SELECT count(*) FROM 顧客元帳 WHERE 伝票区分 = 15")).toInt(), 2);
    EXPECT_EQ(session().gDataDB.scalar(QStringLiteral("SELECT count(*) FROM 顧客元帳 WHERE 伝票区分 = 15 AND 請求先名 = '青木工業'")).toInt(), 1);

    testing_support::click(hosyu, QStringLiteral("cmd消費税保守クリア"));
    settle();
    EXPECT_EQ(tab->customerField()->text(), QString());
    EXPECT_EQ(tab->grid()->rowCount(), 0);
}

TEST_F(HosyuScreen, TheHintRowPutsTheDeliveredTextsBackAfterAsking)
{
    ASSERT_TRUE(open());
    db::Database &work = session().gWorkDB;
    // A changed text serves as the mark: still there after いいえ, gone after はい.
    ASSERT_FALSE(work.exec(QStringLiteral("UPDATE RuHint SET Contents = '書き換えた' WHERE CtlName = 'cmdHint1'")));
    // One answer for the first question only; the second falls back to はい.
    modal.answers << ui::ModalAnswer::ofCode(ui::No);
    // The panel around the button takes the click as well, so the first round goes through it and
    // the second through the button.
    QTest::mouseClick(testing_support::child<ui::Panel>(hosyu, QStringLiteral("Cn一括削除8")), Qt::LeftButton);
    settle();
    EXPECT_EQ(messages(), QStringList({QStringLiteral("すべてのヒントをオリジナルに戻します。、よろしいですか")}));
    EXPECT_EQ(work.scalar(QStringLiteral("SELECT Contents FROM RuHint WHERE FormName = 'Hosyu' AND CtlName = 'cmdHint1'")).toString(),
              QStringLiteral("書き換えた"));
    testing_support::click(hosyu, QStringLiteral("cmd一括削除8"));
    settle();
    EXPECT_EQ(messages(), QStringList({QStringLiteral("すべてのヒントをオリジナルに戻します。、よろしいですか"),
                                       QStringLiteral("ヒントをオリジナルに戻しました。")}));
    EXPECT_NE(work.scalar(QStringLiteral("SELECT Contents FROM RuHint WHERE FormName = 'Hosyu' AND CtlName = 'cmdHint1'")).toString(),
              QStringLiteral("書き換えた"));
}

TEST_F(HosyuScreen, EscClosesOnlyThisScreenAndBackWithAnEmptyHistoryKeepsIt)
{
    ASSERT_TRUE(open());
    // A second screen is open, so that closing this one can be told from closing them all.
    core::showScreen(QStringLiteral("Hint"));
    QApplication::setActiveWindow(hosyu);
    settle();
    testing_support::click(hosyu, QStringLiteral("cmd戻る"));
    settle();
    EXPECT_EQ(core::loadedScreen(QStringLiteral("Hosyu")), hosyu);
    // Moves the focus off the button just clicked, so that Esc reaches the screen itself.
    hosyu->setFocus();
    press(Qt::Key_Escape);
    EXPECT_EQ(core::loadedScreen(QStringLiteral("Hosyu")), nullptr);
    EXPECT_NE(core::loadedScreen(QStringLiteral("Hint")), nullptr);
}

TEST_F(HosyuScreen, TheCustomerLookupFillsTheCurrentRowOrTheTaxTabsCustomer)
{
    // Checked first, so that a missing lookup library is reported as such and not as a wrong cell
    // later on.
    ASSERT_TRUE(com::create<com::ClsPatronSeek2>()) << "the customer lookup library is built with the program";
    ASSERT_TRUE(open());
    // Works the lookup dialog while it is up: searches for 山田, clicks the first row found and
    // presses F10 to take it. It stays set, so it serves both lookups below.
    modal.drive = [](QDialog *d) {
        d->findChild<QLineEdit *>(QStringLiteral("txt顧客名"))->setText(QStringLiteral("山田"));
        testing_support::click(d, QStringLiteral("cmd顧客参照"));
        auto *g = d->findChild<QTableView *>(QStringLiteral("Grid参照"));
        ASSERT_TRUE(g);
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->model()->index(0, 0)).center());
        QTest::keyClick(g, Qt::Key_F10);
    };
    grid()->setFocus();
    // The cursor stands in the balance column: the lookup must fill the name of the row whichever
    // cell is current, and leave the cursor where it was.
    grid()->setCurrentCell(0, C残高);
    press(Qt::Key_F3);
    // The dialog was the active window, so the screen is activated again before the focus is
    // relied on.
    QApplication::setActiveWindow(hosyu);
    settle();
    EXPECT_EQ(grid()->text(0, C請求先名), QStringLiteral("山田商店"));
    EXPECT_EQ(grid()->currentColumn(), C残高);
    // The name has gone into the work table in place of 青木工業, not only into the grid.
    EXPECT_EQ(session().gWorkDB.scalar(QStringLiteral("SELECT 請求先名 FROM w売上期首")).toString(), QStringLiteral("山田商店"));

    hosyu->tabs()->setCurrentIndex(5);
    settle();
    testing_support::click(hosyu, QStringLiteral("cmd参照消費税保守"));
    QApplication::setActiveWindow(hosyu);
    settle();
    EXPECT_EQ(tab5()->customerField()->text(), QStringLiteral("山田商店"));
    EXPECT_EQ(tab5()->grid()->rowCount(), 0) << "read only by 読込";
}
