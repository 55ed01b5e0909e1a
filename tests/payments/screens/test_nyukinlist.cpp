/*
 * Checks the payment list screen: how it completes and steps its period, what it lists and totals,
 * and what it hands to the slip screens and the preview. Tests put payments straight into 顧客元帳,
 * set the two period fields and click the buttons by name; a row reaches the grid only when the
 * screen reads the ledger. The session's hand-over fields run both ways, bringing a customer and
 * period in and taking a slip number or date out. The window stored by open() is the root of each
 * field lookup, so it must be open before the helpers are used.
 */
#include "payments/screens/nyukinlist.h"

#include "core/screens/navigation.h"
#include "core/session.h"
#include "platform/ui/datefield.h"
#include "platform/ui/grid.h"
#include "platform/ui/listfield.h"
#include "platform/ui/numberfield.h"
#include "tests/support/printers.h"
#include "tests/support/screenkit.h"

#include <QApplication>
#include <QLabel>
#include <gtest/gtest.h>

using core::session;
using testing_support::settle;

namespace {

// The payment list over fresh files, the slip screens it opens stood in for
// by empty windows.
class NyukinListScreen : public ::testing::Test
{
protected:
    // The list is registered with its real factory, while the screens it can open are empty
    // windows, so the tests check the hand-over and not those screens.
    void SetUp() override
    {
        testing_support::openSession(files);
        session().settings.g年号 = QStringLiteral("西暦");
        run(QStringLiteral("INSERT INTO 顧客マスタ (名称, ふりがな, 締日) VALUES ('山田商店', 'やまだ', 20), ('青木工業', 'あおき', 0)"));
        screens.add(QStringLiteral("NyukinList"), &payments::createNyukinList);
        screens.standIns({"Nden", "Uden", "MainMenu"});
    }
    void TearDown() override
    {
        // Screens and previews are closed while the session is still open; the session goes last.
        testing_support::unloadScreens();
        testing_support::closePreviews();
        screens.unregister();
        testing_support::closeSession();
    }
    void run(const QString &sql, const db::Params &p = {}) { testing_support::runData(sql, p); }
    // The default number and line make a payment slip row; a payment taken on a sales slip passes
    // kind 7 with its own number and line. The time is stored as the text given, so it must be
    // written like the ledger's other times, as in "2007-02-28 23:59:59".
    void payment(const QString &when, int kind, const QString &customer, qint64 amount, int number = 9999999, int line = 0)
    {
        run(QStringLiteral("INSERT INTO 顧客元帳 (伝票番号, 日付, 行番号, 伝票区分, 請求先名, 顧客名, 入金額) VALUES (?, ?, ?, ?, ?, ?, ?)"),
            {number, when, line, kind, customer, customer, db::Value(base::Currency::fromYen(amount))});
    }
    payments::NyukinList *open() { return list = testing_support::showActive<payments::NyukinList>(QStringLiteral("NyukinList")); }
    template<class T = QWidget> T *child(const char *name) { return testing_support::child<T>(list, QString::fromUtf8(name)); }
    ui::DateField *from() { return child<ui::DateField>("txt開始"); }
    ui::DateField *to() { return child<ui::DateField>("txt終了"); }
    ui::Grid *grid() { return child<ui::Grid>("Grid明細"); }
    // An invalid date empties the field, and period() turns an empty field back into an invalid
    // date. Both ends can therefore be compared as plain QDate pairs.
    void setPeriod(QDate f, QDate t)
    {
        from()->setDate(f.isValid() ? std::optional(f) : std::nullopt);
        to()->setDate(t.isValid() ? std::optional(t) : std::nullopt);
    }
    std::pair<QDate, QDate> period() { return {from()->date().value_or(QDate()), to()->date().value_or(QDate())}; }

    testing_support::TestFiles files;
    testing_support::ModalScript modal;
    testing_support::TestScreens screens;
    payments::NyukinList *list = nullptr;
};

} // namespace

TEST_F(NyukinListScreen, ReadingCompletesThePeriodAndListsItsPayments)
{
    ASSERT_TRUE(open());
    // With both fields empty, reading fills in the whole current month.
    testing_support::click(list, QStringLiteral("cmd読込"));
    const QDate today = QDate::currentDate();
    EXPECT_EQ(period(), std::make_pair(QDate(today.year(), today.month(), 1),
                                       QDate(today.year(), today.month(), today.daysInMonth())));

    payment(QStringLiteral("2007-02-10 09:30:00"), 7, QStringLiteral("山田商店"), 800, 12, 1);
    payment(QStringLiteral("2007-02-28 23:59:59"), 21, QStringLiteral("山田商店"), 200);
    payment(QStringLiteral("2007-03-01 00:00:00"), 21, QStringLiteral("山田商店"), 5);
    // Only the end is missing, so it becomes the last day of the start's month, 2007/02/28. The
    // payment at midnight on 03/01 falls outside, which leaves 800 + 200 = 1000.
    setPeriod(QDate(2007, 2, 10), QDate());
    testing_support::click(list, QStringLiteral("cmd読込"));
    EXPECT_EQ(period().second, QDate(2007, 2, 28));
    ASSERT_EQ(grid()->rowCount(), 2);
    EXPECT_EQ(grid()->text(0, 7), QStringLiteral("売上伝票"));
    EXPECT_EQ(child<ui::NumberField>("txt合計")->value(), base::Currency::fromYen(1000));
    EXPECT_EQ(child<QLabel>("lbl上限")->text(), QString());

    testing_support::click(list, QStringLiteral("cmdクリア"));
    EXPECT_EQ(period(), std::make_pair(QDate(), QDate()));
    EXPECT_EQ(grid()->rowCount(), 0);
    EXPECT_EQ(child<ui::ListField>("cmb表示順")->text(), QStringLiteral("日付順"));
}

TEST_F(NyukinListScreen, AHandedOverCustomerAndDayListTheClosingPeriodOfThatDay)
{
    // With closing day 20, the period around 03/15 runs from the day after the February closing to
    // the March closing: 02/21 to 03/20.
    core::HandOver &h = session().handover;
    h.gOpen顧客名 = QStringLiteral("山田商店");
    h.gOpen日付 = QDate(2007, 3, 15);
    h.gOpen締日 = 20;
    ASSERT_TRUE(open());
    EXPECT_EQ(child<ui::ListField>("cmb顧客名")->text(), QStringLiteral("山田商店"));
    EXPECT_EQ(period(), std::make_pair(QDate(2007, 2, 21), QDate(2007, 3, 20)));
    EXPECT_TRUE(h.gOpen顧客名.isEmpty());
    EXPECT_FALSE(h.gOpen日付.isValid());
    // Customer and day are used up by the opening, but the closing day stays as it was.
    EXPECT_EQ(h.gOpen締日, 20);

    // A start and end handed over directly become the period as they are, without working out a
    // closing period.
    h.gOpen顧客名 = QStringLiteral("青木工業");
    h.gOpen開始日付 = QDate(2007, 5, 2);
    h.gOpen終了日付 = QDate(2007, 5, 9);
    // Taking the activation away and giving it back makes the open screen look at the hand-over
    // again, without reloading it.
    QApplication::setActiveWindow(nullptr);
    QApplication::setActiveWindow(list);
    settle();
    EXPECT_EQ(period(), std::make_pair(QDate(2007, 5, 2), QDate(2007, 5, 9)));
}

TEST_F(NyukinListScreen, TheMonthButtonsStepToTheCalendarMonthNextToThePeriod)
{
    ASSERT_TRUE(open());
    struct Case
    {
        const char *button;
        QDate from, to, wantFrom, wantTo;
    };
    // The result is always a whole calendar month. From 01/31 the next month is 02/01 to 02/28,
    // with no spill into March; from 03/16 to 04/15 the step back gives March, the month before
    // the one the period ends in; December leads into the next year.
    const Case cases[] = {
        {"cmdMonNext", {2007, 1, 31}, {2007, 1, 31}, {2007, 2, 1}, {2007, 2, 28}},
        {"cmdMonBef", {2007, 3, 1}, {2007, 3, 31}, {2007, 2, 1}, {2007, 2, 28}},
        {"cmdMonBef", {2007, 3, 16}, {2007, 4, 15}, {2007, 3, 1}, {2007, 3, 31}},
        {"cmdMonNext", {2007, 12, 1}, {2007, 12, 31}, {2008, 1, 1}, {2008, 1, 31}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.button);
        setPeriod(c.from, c.to);
        testing_support::click(list, QString::fromUtf8(c.button));
        EXPECT_EQ(period(), std::make_pair(c.wantFrom, c.wantTo));
    }
    // With one end empty there is no period to step from, and the button leaves both fields alone.
    setPeriod(QDate(2007, 3, 1), QDate());
    testing_support::click(list, QStringLiteral("cmdMonNext"));
    EXPECT_EQ(period(), std::make_pair(QDate(2007, 3, 1), QDate()));
}

TEST_F(NyukinListScreen, ACutListSaysSo)
{
    {
        // One transaction for all the inserts, committed before the screen opens so that the list
        // can read them. The line number i keeps the 1005 rows apart.
        db::Transaction t(session().gDataDB);
        for (int i = 0; i < 1005; ++i)
            payment(QStringLiteral("2007-03-05 23:59:59"), 21, QStringLiteral("山田商店"), 1, 9999999, i);
        ASSERT_FALSE(t.commit());
    }
    ASSERT_TRUE(open());
    setPeriod(QDate(2007, 3, 1), QDate(2007, 3, 31));
    testing_support::click(list, QStringLiteral("cmd読込"));
    EXPECT_EQ(grid()->rowCount(), 1000);
    EXPECT_EQ(child<QLabel>("lbl上限")->text(),
              QStringLiteral("1,000件を超えたため、先頭の1,000件だけを表示しています。合計もその1,000件の合計です。"));
    // Each payment is 1 yen, so 1000 shows that the five rows cut off are missing from the total
    // too.
    EXPECT_EQ(child<ui::NumberField>("txt合計")->value(), base::Currency::fromYen(1000));
}

TEST_F(NyukinListScreen, TheSlipOfARowOpensOnItsOwnScreen)
{
    payment(QStringLiteral("2007-03-05 10:00:00"), 7, QStringLiteral("山田商店"), 800, 12, 1);
    payment(QStringLiteral("2007-03-06 23:59:59"), 21, QStringLiteral("山田商店"), 200);
    ASSERT_TRUE(open());
    testing_support::click(list, QStringLiteral("cmd伝票"));  // an empty list opens nothing
    EXPECT_FALSE(core::loadedScreen(QStringLiteral("Uden")) || core::loadedScreen(QStringLiteral("Nden")));
    setPeriod(QDate(2007, 3, 1), QDate(2007, 3, 31));
    testing_support::click(list, QStringLiteral("cmd読込"));
    core::HandOver &h = session().handover;
    // Row 0 is the payment taken on sales slip 12, so that number is handed over as text and the
    // sales screen opens.
    grid()->setCurrentCell(0, 2);
    testing_support::click(list, QStringLiteral("cmd伝票"));
    EXPECT_EQ(h.gOpen売伝番号, QStringLiteral("12"));
    EXPECT_TRUE(core::loadedScreen(QStringLiteral("Uden")));
    grid()->setCurrentCell(1, 2);
    testing_support::click(list, QStringLiteral("cmd伝票"));
    EXPECT_EQ(h.gOpen入金日付, QDate(2007, 3, 6));
    // A payment slip is found by its day. The number from the click before must be gone, or it
    // would still point to slip 12.
    EXPECT_TRUE(h.gOpen売伝番号.isEmpty());
    EXPECT_TRUE(core::loadedScreen(QStringLiteral("Nden")));
}

TEST_F(NyukinListScreen, ThePreviewPrintsTheFieldsAsTheyStand)
{
    payment(QStringLiteral("2007-03-06 23:59:59"), 21, QStringLiteral("山田商店"), 200);
    ASSERT_TRUE(open());
    setPeriod(QDate(2007, 3, 1), QDate(2007, 3, 31));
    testing_support::click(list, QStringLiteral("cmd読込"));
    // The customer is changed without reading again. The header prints the new name, while the
    // total of 200 still belongs to the rows read before.
    child<ui::ListField>("cmb顧客名")->setText(QStringLiteral("青木工業"));
    testing_support::click(list, QStringLiteral("cmd印刷"));
    // The first print button only opens the panel of choices; the button inside it makes the
    // preview and closes the panel.
    EXPECT_TRUE(child("SelEnt")->isVisible());
    testing_support::click(list, QStringLiteral("cmd印刷サブ_1"));
    EXPECT_FALSE(child("SelEnt")->isVisible());
    const QList<report::PageList> previews = testing_support::takePreviews();
    ASSERT_EQ(previews.size(), 1);
    const report::Page page = previews[0].page(0);
    EXPECT_EQ(page.find(QStringLiteral("txt顧客名"))->text, QStringLiteral("青木工業"));
    EXPECT_EQ(page.find(QStringLiteral("txt合計"))->text, QStringLiteral("¥200"));
    EXPECT_EQ(session().list.gList開始日付, QStringLiteral("2007/03/01"));
}
