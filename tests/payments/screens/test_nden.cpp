/*
 * Drives the payment slip screen with keys, mouse clicks and field values, and checks what it
 * shows, asks and stores. Each test puts its ledger rows, hand-over values or watch flags into the
 * session, opens the screen, and then reads the grid, the recorded messages and the 顧客元帳 table.
 * Values that the screen takes over while opening have to be set before open(), and open() has to
 * come before the helpers that look up a field, since they search under the window it stores.
 * Leaving the date field is what loads a day, so most typing starts by moving the focus to the
 * grid.
 */
#include "payments/screens/nden.h"

#include "core/screens/navigation.h"
#include "core/session.h"
#include "platform/ui/datefield.h"
#include "platform/ui/grid.h"
#include "platform/ui/numberfield.h"
#include "tests/support/printers.h"
#include "tests/support/screenkit.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTest>
#include <gtest/gtest.h>

using core::session;
using testing_support::settle;

namespace {

// Column numbers of Grid入金, counted from 0. They have to follow the screen's own column order, as
// the tests address cells by number alone.
constexpr int C名称 = 2, C金種 = 3, C入金額 = 4, C値引き = 5;

// The payment slip over fresh files with two customers, message boxes
// answered from a script (はい to questions unless told) and recorded.
class NdenScreen : public ::testing::Test
{
protected:
    // The session comes first, because the settings and the customer insert both work on it. The
    // screen is registered here but only created by open().
    void SetUp() override
    {
        testing_support::openSession(files);
        // Fixes the date style, so that the messages can be compared with texts such as 07/03/15.
        session().settings.g年号 = QStringLiteral("西暦");
        // The closing day 20 of 山田商店 is the value the hand-over test expects to find in gOpen締日.
        run(QStringLiteral("INSERT INTO 顧客マスタ (名称, ふりがな, クイック, 締日, 残高) VALUES "
                           "('山田商店', 'やまだ', 'する', 20, 0), ('青木工業', 'あおき', 'する', 0, 0)"));
        screens.add(QStringLiteral("Nden"), [] { return new payments::Nden; });
        screens.standIns({"NyukinList", "MainMenu"});
    }
    void TearDown() override
    {
        // Screens are unloaded while their registration and the session they work on still exist.
        testing_support::unloadScreens();
        screens.unregister();
        testing_support::closeSession();
    }
    void run(const QString &sql, const db::Params &p = {}) { testing_support::runData(sql, p); }
    // Keeps the window for the other helpers. Tests assert the result, so that a screen that
    // failed to open ends the test before a lookup under null.
    payments::Nden *open() { return nden = testing_support::showActive<payments::Nden>(QStringLiteral("Nden")); }
    ui::Grid *grid() { return testing_support::child<ui::Grid>(nden, QStringLiteral("Grid入金")); }
    ui::DateField *date() { return testing_support::child<ui::DateField>(nden, QStringLiteral("txt日付")); }
    // An empty field gives nullopt, which keeps "no amount" apart from an amount of zero.
    std::optional<base::Currency> number(const char *name)
    {
        return testing_support::child<ui::NumberField>(nden, QString::fromUtf8(name))->value();
    }
    void press(int key)
    {
        // The key goes to whatever holds the focus, which may be a cell's editor and not the grid.
        // The screen itself gets it only when nothing has the focus.
        QWidget *w = QApplication::focusWidget() ? QApplication::focusWidget() : static_cast<QWidget *>(nden);
        QTest::keyClick(w, Qt::Key(key));
        settle();
    }
    void type(const QString &text) { testing_support::typeKeys(text); }
    // Types into a cell and ends the edit with Enter, as the clerk does.
    void enter(int row, int col, const QString &text)
    {
        // Leaving the date reads the day first, as it does for the clerk.
        grid()->setFocus();
        // The day has to be read before the cell is chosen, because reading it fills the grid and
        // can move the current cell.
        settle();
        grid()->setCurrentCell(row, col);
        type(text);
        press(Qt::Key_Return);
    }
    QString cell(int row, int col) { return grid()->text(row, col); }
    // One text per ledger row: billing name, slip kind, line number, item name, amount. The ifnull
    // calls are needed because joining a NULL with || would make the whole text NULL.
    QStringList ledger()
    {
        QStringList out;
        db::Recordset rs = session().gDataDB.query(QStringLiteral(
            "SELECT 請求先名 || ' ' || 伝票区分 || ' ' || 行番号 || ' ' || ifnull(商品名, '-') || ' ' || ifnull(入金額, '-') FROM 顧客元帳 "
            "ORDER BY 日付, 行番号"));
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            out << rs.value(0).toString();
        return out;
    }
    QStringList messages()
    {
        QStringList out;
        for (const ui::ModalRequest &r : modal.asked)
            out << r.text;
        // Emptied on each call, so a test sees only the messages asked since it last looked.
        modal.asked.clear();
        return out;
    }

    testing_support::TestFiles files;
    testing_support::ModalScript modal;
    testing_support::TestScreens screens;
    payments::Nden *nden = nullptr;
};

} // namespace

TEST_F(NdenScreen, ItOpensOnTodayWithAnEmptySlipAndLeavingTheDateReadsTheDay)
{
    // A discount of today (slip kind 23), stored at the last second of the day. It must stay out
    // of the grid until the date field is left.
    run(QStringLiteral("INSERT INTO 顧客元帳 (伝票番号, 日付, 行番号, 伝票区分, 請求先名, 顧客名, 商品名, 入金額) "
                       "VALUES (9999999, ?, 0, 23, '山田商店', '山田商店', '入金値引き', 300)"),
        {db::storageDateTime(QDateTime(QDate::currentDate(), QTime(23, 59, 59)))});
    ASSERT_TRUE(open());
    EXPECT_EQ(date()->date(), QDate::currentDate());
    EXPECT_EQ(grid()->rowCount(), 0);
    EXPECT_EQ(number("txt合計"), std::nullopt);
    date()->setFocus();
    // An emptied date falls back to today when the field is left, so today's discount is the row
    // that gets loaded.
    date()->clear();
    grid()->setFocus(Qt::MouseFocusReason);
    settle();
    EXPECT_EQ(date()->date(), QDate::currentDate());
    ASSERT_EQ(grid()->rowCount(), 1);
    EXPECT_EQ(cell(0, C名称), QStringLiteral("山田商店"));
    EXPECT_TRUE(ui::gridTruth(grid()->value(0, C値引き)));
    EXPECT_EQ(grid()->currentColumn(), C金種);
    EXPECT_EQ(number("txt合計"), base::Currency::fromYen(300));
    // number() wraps each field's value as currency; here the 1 is a count of payments and not an
    // amount.
    EXPECT_EQ(number("num入金件数"), base::Currency::fromYen(1));
}

TEST_F(NdenScreen, AClickOnACellOutOfTheDateKeepsThatCellAfterTheDayIsRead)
{
    ASSERT_TRUE(open());
    date()->setFocus();
    settle();
    // The clerk clicks the customer cell of the first row straight from the date.
    QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, grid()->visualRect(grid()->model()->index(0, C名称)).center());
    settle();
    EXPECT_EQ(grid()->currentRow(), 0);
    EXPECT_EQ(grid()->currentColumn(), C名称);
    type(QStringLiteral("山田商店"));
    press(Qt::Key_Return);
    EXPECT_EQ(cell(0, C名称), QStringLiteral("山田商店"));
    // The kind of money is still empty, so the typed name went into the clicked cell and not into
    // the column where leaving the date by keyboard lands.
    EXPECT_EQ(cell(0, C金種), QString());
    // Leaving the date by keyboard still lands on the kind of money.
    date()->setFocus();
    settle();
    press(Qt::Key_Tab);
    EXPECT_EQ(grid()->currentColumn(), C金種);
}

TEST_F(NdenScreen, TheGridTakesKnownCustomersAmountsWithinRangeAndTicksADiscount)
{
    ASSERT_TRUE(open());
    // An unknown name is not kept, and Enter does not move on from the cell.
    enter(0, C名称, QStringLiteral("知らない客"));
    EXPECT_EQ(cell(0, C名称), QString());
    EXPECT_EQ(grid()->currentColumn(), C名称);
    enter(0, C名称, QStringLiteral("山田商店"));
    EXPECT_EQ(cell(0, C名称), QStringLiteral("山田商店"));
    struct Case
    {
        const char *typed;
        QString shown;
    };
    // Amounts are taken up to nine digits on either side of zero: 999999999 stays and 1000000000
    // is refused. The entries that must end empty run first, before a valid amount fills the cell.
    for (const Case &c : {Case{"1000000000", QString()}, Case{"-1000000000", QString()}, Case{"0", QString()},
                          Case{"999999999", QStringLiteral("999,999,999")}, Case{"-999999999", QStringLiteral("-999,999,999")}}) {
        SCOPED_TRACE(c.typed);
        grid()->setFocus();
        grid()->setCurrentCell(0, C入金額);
        type(QString::fromUtf8(c.typed));
        // Ends the edit without Enter, which on the amount of the last row would also open a new
        // row.
        grid()->commit();
        settle();
        EXPECT_EQ(cell(0, C入金額), c.shown);
    }
    // Enter on the amount of the last row opens a row below, on its kind of money.
    grid()->setFocus();
    grid()->setCurrentCell(0, C入金額);
    type(QStringLiteral("5000"));
    press(Qt::Key_Return);
    EXPECT_EQ(grid()->currentRow(), 1);
    EXPECT_EQ(grid()->currentColumn(), C金種);
    // The 5000 has replaced the last amount of the loop, and the new empty row adds nothing to the
    // total.
    EXPECT_EQ(number("txt合計"), base::Currency::fromYen(5000));
    // A double click ticks the discount and names the kind; another clears both.
    grid()->setCurrentCell(0, C値引き);
    QTest::mouseDClick(grid()->viewport(), Qt::LeftButton, {}, grid()->visualRect(grid()->model()->index(0, C値引き)).center());
    settle();
    EXPECT_TRUE(ui::gridTruth(grid()->value(0, C値引き)));
    EXPECT_EQ(cell(0, C金種), QStringLiteral("入金値引き"));
    QTest::mouseDClick(grid()->viewport(), Qt::LeftButton, {}, grid()->visualRect(grid()->model()->index(0, C値引き)).center());
    settle();
    EXPECT_FALSE(ui::gridTruth(grid()->value(0, C値引き)));
    EXPECT_EQ(cell(0, C金種), QString());
}

TEST_F(NdenScreen, SavingAsksWithTheDateWritesTheDayAndStartsANewSlip)
{
    ASSERT_TRUE(open());
    date()->setDate(QDate(2007, 3, 15));
    // Row 0 gets a customer and 800. Enter opens row 1 on its kind of money, 小切手 and Enter lead to
    // the amount, and 200 with Enter opens a third row that stays empty.
    enter(0, C名称, QStringLiteral("青木工業"));
    grid()->setCurrentCell(0, C入金額);
    type(QStringLiteral("800"));
    press(Qt::Key_Return);
    type(QStringLiteral("小切手"));
    press(Qt::Key_Return);
    type(QStringLiteral("200"));
    press(Qt::Key_Return);
    press(Qt::Key_F5);
    // No answer is scripted, so the question is answered はい and the save goes through.
    EXPECT_EQ(messages(), QStringList({QStringLiteral("07/03/15  の入金伝票 を登録します。よろしいですか")}));
    // Row 1 was given no customer and is stored under the one above it. Row 0 has no kind, shown
    // as "-", and the empty third row is not written.
    EXPECT_EQ(ledger(), QStringList({QStringLiteral("青木工業 21 0 - 800"), QStringLiteral("青木工業 21 1 小切手 200")}));
    EXPECT_EQ(date()->date(), QDate::currentDate());
    EXPECT_EQ(grid()->rowCount(), 0);
    EXPECT_EQ(session().watch.gWatch正常終了, true);
}

TEST_F(NdenScreen, APaymentWithoutACustomerIsNamedByItsRowAndNothingIsSaved)
{
    ASSERT_TRUE(open());
    enter(0, C入金額, QStringLiteral("100"));
    press(Qt::Key_F5);
    // The message counts rows from 1, with a full-width digit, so grid row 0 is named １. The
    // missing customer is found before the save question, which is why only one message was
    // recorded.
    EXPECT_EQ(messages(), QStringList({QStringLiteral("１行目の顧客が指定されていません。確認してください")}));
    EXPECT_EQ(ledger(), QStringList());
    // An empty slip is refused without a word.
    press(Qt::Key_F9);
    press(Qt::Key_F5);
    press(Qt::Key_F6);
    EXPECT_EQ(messages(), QStringList());
}

TEST_F(NdenScreen, DeletingTheDayShownAsksAndRemovesItsPayments)
{
    const QDate day(2007, 3, 15);
    // The same day holds a payment and a row of another slip, kind 1 with number 5. Only the
    // payment may be listed and deleted.
    run(QStringLiteral("INSERT INTO 顧客元帳 (伝票番号, 日付, 行番号, 伝票区分, 請求先名, 顧客名, 入金額) "
                       "VALUES (9999999, '2007-03-15 23:59:59', 0, 21, '山田商店', '山田商店', 300), "
                       "(5, '2007-03-15 10:00:00', 0, 1, '山田商店', '山田商店', NULL)"));
    session().handover.gOpen入金日付 = day;
    ASSERT_TRUE(open());
    // The handed-over day is cleared once used, so a later opening does not return to it.
    EXPECT_FALSE(session().handover.gOpen入金日付.isValid());
    ASSERT_EQ(grid()->rowCount(), 1);
    // Only the first F6 is answered with No. The second finds no scripted answer left and gets はい,
    // so the messages are two questions and one report.
    modal.answers << ui::ModalAnswer::ofCode(ui::No);
    press(Qt::Key_F6);
    EXPECT_EQ(ledger().size(), 2);
    press(Qt::Key_F6);
    EXPECT_EQ(messages(), QStringList({QStringLiteral("伝票 07/03/15 を削除します。よろしいですか"),
                                       QStringLiteral("伝票 07/03/15 を削除します。よろしいですか"),
                                       QStringLiteral("データ 入金伝票 を削除しました。")}));
    EXPECT_EQ(ledger(), QStringList({QStringLiteral("山田商店 1 0 - -")}));
}

TEST_F(NdenScreen, ThePaymentListIsHandedTheCustomerAndTheDayOrNothingStale)
{
    ASSERT_TRUE(open());
    date()->setDate(QDate(2007, 3, 15));
    enter(0, C名称, QStringLiteral("山田商店"));
    core::HandOver &h = session().handover;
    // A valid date left over from an earlier hand-over. F7 has to clear it, as the payment list
    // would otherwise be handed a start date that does not belong to this slip.
    h.gOpen開始日付 = QDate(1899, 12, 30);
    press(Qt::Key_F7);
    EXPECT_EQ(h.gOpen顧客名, QStringLiteral("山田商店"));
    EXPECT_EQ(h.gOpen締日, 20);
    EXPECT_EQ(h.gOpen日付, QDate(2007, 3, 15));
    EXPECT_FALSE(h.gOpen開始日付.isValid());
    EXPECT_TRUE(core::loadedScreen(QStringLiteral("NyukinList")));
}

TEST_F(NdenScreen, AnInterruptedSaveComesBackWhenTheWatchCenterAsksForIt)
{
    db::Database &work = session().gWorkDB;
    ASSERT_FALSE(work.exec(QStringLiteral("INSERT INTO w入金伝票バック (行番号, 名称, 金種, 入金額, 値引き) VALUES "
                                          "(4, '山田商店', '現金', 700, 0), (9, NULL, NULL, 50, 1)")));
    session().watch.gWatch日付 = QStringLiteral("2007/03/15");
    session().watch.gWatch入金再表示 = true;
    ASSERT_TRUE(open());
    // The request is cleared once it has been served, so the next opening starts with an ordinary
    // slip.
    EXPECT_FALSE(session().watch.gWatch入金再表示);
    EXPECT_EQ(date()->date(), QDate(2007, 3, 15));
    ASSERT_EQ(grid()->rowCount(), 2);
    EXPECT_EQ(cell(0, C名称), QStringLiteral("山田商店"));
    EXPECT_EQ(number("txt合計"), base::Currency::fromYen(750));
}

TEST_F(NdenScreen, APastedKindIsStoredAsTheCellShowsItWithoutControlCharacters)
{
    ASSERT_TRUE(open());
    QDate day(2007, 3, 1);
    for (const testing_support::HostileText &h : testing_support::hostileTexts()) {
        SCOPED_TRACE(h.name);
        // Each text is saved on a day of its own, starting with 2007/03/02, so the query below
        // finds the row of this pass only.
        day = day.addDays(1);
        date()->setDate(day);
        enter(0, C名称, QStringLiteral("青木工業"));
        grid()->setCurrentCell(0, C金種);
        testing_support::pasteOver(h.text);
        press(Qt::Key_Return);
        grid()->setCurrentCell(0, C入金額);
        type(QStringLiteral("500"));
        press(Qt::Key_Return);
        // Read before F5, because saving empties the grid.
        const QString shown = grid()->value(0, C金種).toString();
        press(Qt::Key_F5);
        // Drops the recorded save question; its text is not under test here.
        messages();
        QStringList kept;
        // The range takes in the whole day whatever time the payment is stored with, and leaves
        // out midnight of the next day.
        db::Recordset rs = session().gDataDB.query(
            QStringLiteral("SELECT 商品名 FROM 顧客元帳 WHERE 伝票区分 = 21 AND 日付 >= ? AND 日付 < ?"),
            {db::storageDate(day), db::storageDate(day.addDays(1))});
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            kept << rs.value(0).toString();
        EXPECT_EQ(kept, QStringList{shown});
        EXPECT_FALSE(testing_support::hasControlCharacter(kept.value(0))) << qPrintable(kept.value(0).left(40));
    }
}
