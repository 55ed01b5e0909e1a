// The four screens as a clerk uses them: reading with empty conditions, the
// month and day steps, clearing, the drill-down from month to day to the
// sales list with its hand-over, the rankings' conditions, Esc, and the
// previews printing the fields as they stand.

#include "aggregates/screens/totallist.h"
#include "aggregates/screens/kokyakujuni.h"
#include "aggregates/screens/syohinjuni.h"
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
#include <QProgressBar>
#include <QTest>
#include <gtest/gtest.h>

using core::session;
using testing_support::settle;

namespace {

// Works the screens through their named child widgets and compares what the grid, the total and
// the previews show with slips written straight into the business data. SetUp opens a session and
// registers the screens by name, so that open() can load them and one screen can open another.
// open() also sets the member screen, and child(), click() and the grid and field helpers look
// only in that one, so a test that moves to a second screen has to point it there first. Messages
// and dialogs end up in modal.
const char *const kScreens[] = {"MonthList", "DaysList", "KokyakuJuni", "SyohinJuni"};

// The aggregate screens over fresh files; the menu and the sales list stood
// in for by empty windows.
class AggregateScreens : public ::testing::Test
{
protected:
    void SetUp() override
    {
        testing_support::openSession(files);
        session().settings.g年号 = QStringLiteral("西暦");
        screens.add(QStringLiteral("MonthList"), &aggregates::createMonthList);
        screens.add(QStringLiteral("DaysList"), &aggregates::createDaysList);
        screens.add(QStringLiteral("KokyakuJuni"), &aggregates::createKokyakuJuni);
        screens.add(QStringLiteral("SyohinJuni"), &aggregates::createSyohinJuni);
        screens.standIns({"UriageList", "MainMenu"});
    }
    // Screens and previews go first, while the session behind them is still open; closing the
    // session comes last.
    void TearDown() override
    {
        testing_support::unloadScreens();
        testing_support::closePreviews();
        screens.unregister();
        testing_support::closeSession();
    }
    void run(const QString &sql, const db::Params &p = {}) { testing_support::runData(sql, p); }
    // The number goes up with each slip to keep slips apart. The two amounts differ in use: the
    // monthly and daily totals show the amount after tax, the customer ranking the one before tax,
    // so a test can tell which was read.
    void slip(QDate day, const QString &customer, qint64 beforeTax, qint64 amount, const QString &klass = {})
    {
        run(QStringLiteral("INSERT INTO 顧客元帳ヘッダ (伝票番号, 日付, 名称, 顧客区分, 税抜計, 金額) VALUES (?, ?, ?, ?, ?, ?)"),
            {++slips, db::storageDateTime(QDateTime(day, QTime(0, 0))), customer, klass.isEmpty() ? db::Value() : db::Value(klass),
             db::Value(base::Currency::fromYen(beforeTax)), db::Value(base::Currency::fromYen(amount))});
    }
    QWidget *open(const char *name)
    {
        return screen = testing_support::showActive(QString::fromUtf8(name));
    }
    template<class T = QWidget> T *child(const char *name) { return testing_support::child<T>(screen, QString::fromUtf8(name)); }
    void click(const char *button) { testing_support::click(screen, QString::fromUtf8(button)); }
    ui::DateField *from() { return child<ui::DateField>("txt開始"); }
    ui::DateField *to() { return child<ui::DateField>("txt終了"); }
    ui::Grid *grid() { return child<ui::Grid>("Grid明細"); }
    // No value and zero are two answers: a total not yet read or cleared is empty, while a period
    // without sales in the customer ranking totals 0.
    std::optional<base::Currency> total() { return child<ui::NumberField>("txt合計")->value(); }
    QStringList column(int c)
    {
        QStringList out;
        for (int r = 0; r < grid()->rowCount(); ++r)
            out << grid()->text(r, c);
        return out;
    }
    // Emits the grid's signal itself instead of sending mouse events, so the row need not be
    // scrolled into view. The current cell is set first, as a real double-click would leave it.
    void doubleClick(int row)
    {
        grid()->setCurrentCell(row, 0);
        emit grid()->cellDoubleClicked(row, 0);
        settle();
    }

    testing_support::TestFiles files;
    testing_support::ModalScript modal;
    testing_support::TestScreens screens;
    QWidget *screen = nullptr;
    int slips = 0;
};

} // namespace

TEST_F(AggregateScreens, TheMonthlyTotalsReadTwelveMonthsEndingThisMonthWhenNoStartIsGiven)
{
    const QDate today = QDate::currentDate();
    slip(today, QStringLiteral("山田商店"), 900, 1000);
    ASSERT_TRUE(open("MonthList"));
    EXPECT_TRUE(from()->isNull());
    EXPECT_FALSE(total());
    click("cmd読込");
    // One year back and one month on makes the first of twelve months: from 15 June 2024 it gives
    // 15 July 2023, so rows 0 to 11 run from 23/07 to 24/06.
    EXPECT_EQ(from()->date(), today.addYears(-1).addMonths(1));
    ASSERT_EQ(grid()->rowCount(), 12);
    EXPECT_EQ(column(0).last(), today.toString(u"yy/MM"));
    EXPECT_EQ(grid()->text(11, 1), QStringLiteral("1,000"));
    EXPECT_EQ(grid()->text(11, 2), QStringLiteral("100.00"));
    EXPECT_EQ(grid()->text(10, 1), QString());  // a month without slips
    EXPECT_EQ(total(), base::Currency::fromYen(1000));
    EXPECT_FALSE(child<QProgressBar>("Pbar")->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), grid());

    click("cmdクリア");
    EXPECT_TRUE(from()->isNull());
    EXPECT_FALSE(total());
    EXPECT_EQ(grid()->rowCount(), 0);
    click("cmdMonNext");  // nothing to step from
    EXPECT_TRUE(from()->isNull());
    EXPECT_EQ(grid()->rowCount(), 0);
}

TEST_F(AggregateScreens, TheArrowsStepTheStartToTheFirstOfTheNextOrPreviousMonthOrDay)
{
    ASSERT_TRUE(open("MonthList"));
    from()->setDate(QDate(2024, 4, 15));
    click("cmdMonNext");
    EXPECT_EQ(from()->date(), QDate(2024, 5, 1));
    // No read was clicked: the arrow steps the date and fills the grid as well.
    EXPECT_EQ(grid()->text(0, 0), QStringLiteral("24/05"));
    from()->setDate(QDate(2024, 3, 31));
    click("cmdMonBef");
    EXPECT_EQ(from()->date(), QDate(2024, 2, 1));

    ASSERT_TRUE(open("DaysList"));
    from()->setDate(QDate(2024, 5, 1));
    click("cmdMonNext");
    EXPECT_EQ(from()->date(), QDate(2024, 5, 2));
    ASSERT_EQ(grid()->rowCount(), 31);
    // The grid ends on the day before the same day of the next month, so 2 May gives 2 May to 1
    // June, 31 rows. From 30 April, below, it runs to 29 May, which is 30.
    EXPECT_EQ(grid()->text(30, 0), QStringLiteral("24/06/01"));
    click("cmdMonBef");
    click("cmdMonBef");
    EXPECT_EQ(from()->date(), QDate(2024, 4, 30));
    EXPECT_EQ(grid()->rowCount(), 30);
}

TEST_F(AggregateScreens, OnlyTheDailyGridTakesTypedAmounts)
{
    struct Case
    {
        const char *screen;
        QDate start;
        const char *shown;  // the amount cell after typing 777 and Enter
    };
    for (const Case &c : {Case{"MonthList", QDate(2024, 1, 1), ""}, Case{"DaysList", QDate(2024, 5, 1), "777"}}) {
        SCOPED_TRACE(c.screen);
        ASSERT_TRUE(open(c.screen));
        from()->setDate(c.start);
        click("cmd読込");
        grid()->setFocus();
        // Row 1, column 1 is the amount of February 2024 or of 2 May. Neither has slips in the
        // fresh files, so an untouched cell stays empty.
        grid()->setCurrentCell(1, 1);
        testing_support::typeKeys(QStringLiteral("777"));
        // The key goes to whatever holds the focus, as typing may have put an editor over the
        // cell. The commit after it settles the entry, so that the text compared is final.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        grid()->commit();
        settle();
        EXPECT_EQ(grid()->text(1, 1), QString::fromUtf8(c.shown));
    }
}

TEST_F(AggregateScreens, AMonthOpensTheDailyTotalsOfThatMonthLoadedOrNot)
{
    slip(QDate(2024, 2, 10), QStringLiteral("山田商店"), 500, 550);
    slip(QDate(2024, 3, 3), QStringLiteral("山田商店"), 700, 770);
    ASSERT_TRUE(open("MonthList"));
    // Kept because screen is pointed at the daily totals below, and the month grid is needed again
    // for the second double-click.
    auto *months = screen;
    from()->setDate(QDate(2024, 1, 1));
    click("cmd読込");
    doubleClick(1);
    auto *days = qobject_cast<aggregates::DaysList *>(core::loadedScreen(QStringLiteral("DaysList")));
    ASSERT_TRUE(days);
    screen = days;
    EXPECT_EQ(from()->date(), QDate(2024, 2, 1));
    // Row 1 is February 2024, a leap year, hence 29 rows; the 10th is row 9.
    EXPECT_EQ(grid()->rowCount(), 29);
    EXPECT_EQ(grid()->text(9, 1), QStringLiteral("550"));
    EXPECT_EQ(total(), base::Currency::fromYen(550));
    // The daily screen empties the handed-over day once it has taken it. A day left there would be
    // picked up by the next load of that screen.
    EXPECT_FALSE(session().handover.gOpen日付.isValid());
    EXPECT_TRUE(session().formStack.isEmpty());  // no history entry

    // Already loaded, it takes the next month too: no day is left pending.
    screen = months;
    doubleClick(2);
    screen = days;
    EXPECT_EQ(from()->date(), QDate(2024, 3, 1));
    EXPECT_EQ(total(), base::Currency::fromYen(770));
    EXPECT_FALSE(session().handover.gOpen日付.isValid());
}

TEST_F(AggregateScreens, ADayOpensTheSalesListOfThatDayForEveryCustomer)
{
    slip(QDate(2024, 5, 3), QStringLiteral("山田商店"), 100, 110);
    core::HandOver &h = session().handover;
    h.gOpen日付 = QDate(2024, 5, 1);  // taken while the screen loads
    ASSERT_TRUE(open("DaysList"));
    EXPECT_EQ(from()->date(), QDate(2024, 5, 1));
    EXPECT_FALSE(h.gOpen日付.isValid());
    EXPECT_EQ(grid()->rowCount(), 31);
    // Left-over conditions are planted first, since empty fields would pass the checks below
    // without anything having been cleared.
    h.gOpen顧客名 = QStringLiteral("前の顧客");
    h.gOpen顧客名2 = QStringLiteral("前の納品先");
    h.gOpen締日 = 20;
    doubleClick(2);
    EXPECT_EQ(h.gOpen日付, QDate(2024, 5, 3));
    EXPECT_TRUE(h.gOpen顧客名.isEmpty());
    EXPECT_TRUE(h.gOpen顧客名2.isEmpty());
    EXPECT_EQ(h.gOpen締日, 0);
    EXPECT_TRUE(core::loadedScreen(QStringLiteral("UriageList")));
    EXPECT_EQ(session().formStack.entries()[0], QStringLiteral("DaysList"));

    // A day a clerk edited into no date hands over no day.
    ASSERT_TRUE(grid()->setValue(4, 0, QStringLiteral("あいう")));
    // The hand-over still holds 3 May from the double-click before, so an invalid date shows that
    // it was overwritten and not just left alone.
    doubleClick(4);
    EXPECT_FALSE(h.gOpen日付.isValid());
}

TEST_F(AggregateScreens, AnEditedAmountChangesThePrintButNotTheTotal)
{
    slip(QDate(2024, 5, 3), QStringLiteral("山田商店"), 100, 110);
    ASSERT_TRUE(open("DaysList"));
    from()->setDate(QDate(2024, 5, 1));
    click("cmd読込");
    ASSERT_TRUE(grid()->setValue(2, 1, QVariant::fromValue(base::Currency::fromYen(999))));
    ASSERT_TRUE(grid()->commit());
    // The total is the sum the read found; an edited amount does not go into it, so row and total
    // may differ in print, 999 against 110.
    EXPECT_EQ(total(), base::Currency::fromYen(110));
    // Printing takes two clicks: the first brings up the choice, then サブ_1 makes the preview,
    // while サブ_0 goes to the printer dialog.
    click("cmd印刷");
    click("cmd印刷サブ_1");
    const QList<report::PageList> previews = testing_support::takePreviews();
    ASSERT_EQ(previews.size(), 1);
    const report::Page page = previews[0].page(0);
    EXPECT_EQ(page.find(QStringLiteral("txt金額"))->text, QStringLiteral("999"));
    EXPECT_EQ(page.find(QStringLiteral("txt合計"))->text, QStringLiteral("¥110"));
    EXPECT_EQ(page.find(QStringLiteral("txt開始年月"))->text, QStringLiteral("24/05"));
    // Nothing of the business data changed.
    EXPECT_EQ(session().gDataDB.scalar(QStringLiteral("SELECT SUM(金額) FROM 顧客元帳ヘッダ")).toCurrency(),
              base::Currency::fromYen(110));
}

TEST_F(AggregateScreens, TheCustomerRankingFillsItsPeriodAndClassesAndCutsToTheRowsShown)
{
    run(QStringLiteral("INSERT INTO コードマスタ (kcode, code, sname) VALUES ('顧客区分', '2', '卸'), ('顧客区分', '1', '小売'), "
                       "('顧客区分', '3', NULL), ('商品区分', '1', '果物')"));
    const QDate today = QDate::currentDate();
    const QDate first(today.year(), today.month(), 1);
    for (int i = 0; i < 12; ++i)
        slip(first, QStringLiteral("顧客%1").arg(i, 2, 10, QLatin1Char('0')), 100 * (i + 1), 0, QStringLiteral("小売"));
    slip(first, QStringLiteral("卸の店"), 5000, 0, QStringLiteral("卸"));
    ASSERT_TRUE(open("KokyakuJuni"));
    auto *classes = child<ui::ListField>("cmb顧客区分");
    // Four codes but two entries: the one without a name and the one of 商品区分 are left out. The
    // order follows the code, so 小売 with 1 comes before 卸, though it was inserted after it.
    EXPECT_EQ(classes->count(), 2);
    EXPECT_EQ(classes->itemText(0), QStringLiteral("小売"));
    EXPECT_EQ(child<ui::ListField>("cmb表示順位")->text(), QStringLiteral("すべて"));
    click("cmd読込");
    EXPECT_EQ(from()->date(), first);
    EXPECT_EQ(to()->date(), QDate(today.year(), today.month(), today.daysInMonth()));
    EXPECT_EQ(grid()->rowCount(), 13);
    EXPECT_EQ(grid()->text(0, 1), QStringLiteral("卸の店"));
    EXPECT_EQ(total(), base::Currency::fromYen(12800));

    classes->setText(QStringLiteral("小売"));
    child<ui::ListField>("cmb表示順位")->setText(QStringLiteral("１０"));
    click("cmd読込");
    ASSERT_EQ(grid()->rowCount(), 10);
    EXPECT_EQ(column(0).last(), QStringLiteral("10"));
    EXPECT_EQ(grid()->text(0, 2), QStringLiteral("1,200"));
    // 1,200 of 7,800 is 15.38; measured against the ten rows shown, which add up to 7,500, it
    // would be 16.00. The limit cuts the rows only, not what shares and total rest on.
    EXPECT_EQ(grid()->text(0, 3), QStringLiteral("15.38"));
    EXPECT_EQ(total(), base::Currency::fromYen(7800));  // of all twelve

    // The month before, whatever the period was: nothing was sold then.
    from()->setDate(first.addDays(14));
    click("cmdMonBef");
    const QDate before = first.addMonths(-1);
    EXPECT_EQ(from()->date(), before);
    EXPECT_EQ(to()->date(), QDate(before.year(), before.month(), before.daysInMonth()));
    EXPECT_EQ(grid()->rowCount(), 0);
    // A read that finds nothing shows 0, not an empty total, and puts the focus on the start date
    // instead of the grid.
    EXPECT_EQ(total(), base::Currency());
    EXPECT_EQ(QApplication::focusWidget(), from());
}

TEST_F(AggregateScreens, AnEmptyDateFieldLeftTakesTheFirstOrLastDayOfThisMonth)
{
    ASSERT_TRUE(open("SyohinJuni"));
    // The default is filled in when a field loses the focus, so each one is first entered and then
    // left: the start by moving to the end, the end by moving to the list.
    from()->setFocus();
    settle();
    to()->setFocus();
    settle();
    const QDate today = QDate::currentDate();
    EXPECT_EQ(from()->date(), QDate(today.year(), today.month(), 1));
    child<ui::ListField>("cmb表示順位")->setFocus();
    settle();
    EXPECT_EQ(to()->date(), QDate(today.year(), today.month(), today.daysInMonth()));
}

TEST_F(AggregateScreens, TheProductRankingOrdersByTheOrderFieldAndPrintsItsConditions)
{
    auto line = [&](const char *name, double quantity, qint64 amount) {
        run(QStringLiteral("INSERT INTO 顧客元帳 (伝票番号, 日付, 伝票区分, 行番号, 商品名, 数量, 金額) VALUES (1, '2024-05-10 09:00:00', 1, ?, ?, ?, ?)"),
            {++slips, QString::fromUtf8(name), quantity, db::Value(base::Currency::fromYen(amount))});
    };
    // りんご leads by amount and みかん by quantity, so the two orders cannot be mistaken for each
    // other.
    line("りんご", 2, 1000);
    line("みかん", 30, 600);
    ASSERT_TRUE(open("SyohinJuni"));
    from()->setDate(QDate(2024, 5, 1));
    click("cmd読込");
    // An empty end takes the last day of the start's month, not of the current month.
    EXPECT_EQ(to()->date(), QDate(2024, 5, 31));
    EXPECT_EQ(column(1), QStringList({"りんご", "みかん"}));
    child<ui::ListField>("cmb表示順序")->setText(QStringLiteral("数量"));
    EXPECT_EQ(column(1), QStringList({"りんご", "みかん"}));  // only a read re-sorts
    click("cmd読込");
    EXPECT_EQ(column(1), QStringList({"みかん", "りんご"}));
    EXPECT_EQ(grid()->text(0, 2), QStringLiteral("30"));
    EXPECT_EQ(total(), base::Currency::fromYen(1600));

    // F7 opens the print choice; making the preview closes it again.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F7);
    EXPECT_TRUE(child("SelEnt")->isVisible());
    click("cmd印刷サブ_1");
    EXPECT_FALSE(child("SelEnt")->isVisible());
    const QList<report::PageList> previews = testing_support::takePreviews();
    ASSERT_EQ(previews.size(), 1);
    const report::Page page = previews[0].page(0);
    EXPECT_EQ(page.find(QStringLiteral("txt開始日付"))->text, QStringLiteral("2024/05/01"));
    EXPECT_EQ(page.find(QStringLiteral("txt終了日付"))->text, QStringLiteral("2024/05/31"));
    EXPECT_EQ(page.find(QStringLiteral("txt合計"))->text, QStringLiteral("¥1,600"));
    // The session keeps the total without its yen sign; the sign is added in print.
    EXPECT_EQ(session().list.gList合計, QStringLiteral("1,600"));

    click("cmdクリア");
    EXPECT_TRUE(from()->isNull() && to()->isNull());
    EXPECT_EQ(child<ui::ListField>("cmb表示順序")->text(), QString());
    EXPECT_EQ(grid()->rowCount(), 0);
}

TEST_F(AggregateScreens, EachScreenLabelsItsFieldsInItsOwnWords)
{
    // The customer ranking's total reads "合 計", the product ranking's "合計".
    const struct
    {
        const char *screen, *label, *text;
    } cases[] = {
        {"MonthList", "lbl年月", "年　月"},         {"MonthList", "lbl合計", "合計"},
        {"DaysList", "lbl日付", "日　付"},          {"DaysList", "lbl合計", "合計"},
        {"KokyakuJuni", "lbl期間", "期間"},         {"KokyakuJuni", "lbl期間から", "～"},
        {"KokyakuJuni", "lbl区分", "顧客区分"},     {"KokyakuJuni", "lbl表示順位", "表示順位"},
        {"KokyakuJuni", "lbl合計", "合 計"},        {"SyohinJuni", "lbl期間", "期間"},
        {"SyohinJuni", "lbl期間から", "～"},        {"SyohinJuni", "lbl区分", "商品区分"},
        {"SyohinJuni", "lbl表示順位", "表示順位"},  {"SyohinJuni", "lbl表示順序", "表示順序"},
        {"SyohinJuni", "lbl合計", "合計"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.screen) + " " + c.label);
        ASSERT_TRUE(open(c.screen));
        const QLabel *l = child<QLabel>(c.label);
        ASSERT_TRUE(l);
        EXPECT_EQ(l->text(), QString::fromUtf8(c.text));
    }
}

TEST_F(AggregateScreens, EscClosesEachScreenAndShowsTheMenuWhenItWasTheLastOne)
{
    for (const char *name : kScreens) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(open(name));
        QTest::keyClick(screen, Qt::Key_Escape);
        settle();
        EXPECT_FALSE(core::loadedScreen(QString::fromUtf8(name)));
        QWidget *menu = core::loadedScreen(QStringLiteral("MainMenu"));
        ASSERT_TRUE(menu);
        EXPECT_TRUE(menu->isVisible());
        // The menu is unloaded before the next round; left open, it would satisfy the check there
        // even if Esc had not shown it.
        core::unloadScreen(menu);
        settle();
    }
}

TEST_F(AggregateScreens, ACancelledPrinterDialogPrintsNothingAndSaysNothing)
{
    ASSERT_TRUE(open("KokyakuJuni"));
    click("cmd印刷");
    click("cmd印刷サブ_0");
    EXPECT_TRUE(modal.messages().isEmpty());
    // Without this check, silence would also pass if the dialog had never come up.
    EXPECT_FALSE(modal.asked.isEmpty());  // the printer dialog was asked
}

TEST_F(AggregateScreens, AWorkTableThatCannotBeWrittenIsSaidSoAndShowsNoTotal)
{
    slip(QDate(2024, 5, 3), QStringLiteral("山田商店"), 100, 110);
    ASSERT_TRUE(open("MonthList"));
    from()->setDate(QDate(2024, 5, 1));
    // The table is dropped after the screen has loaded, so that it is the read that fails. exec()
    // gives back an error, so a false result means the drop worked.
    ASSERT_FALSE(session().gWorkDB.exec(QStringLiteral("DROP TABLE w月別集計")));
    click("cmd読込");
    // The slip of 110 exists, so an empty total comes from the failed write and not from missing
    // data.
    EXPECT_FALSE(total());
    const QStringList said = modal.messages();
    ASSERT_EQ(said.size(), 1);
    EXPECT_TRUE(said[0].contains(QStringLiteral("売上月計 を登録できませんでした。"))) << qPrintable(said[0]);
}
