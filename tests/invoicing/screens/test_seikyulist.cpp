// The invoice list screen as a clerk uses it: conditions, the list, ticks,
// the month steps, the print panel and the hand-over to the sales list.
#include "invoicing/screens/seikyulist.h"

#include "core/formstack.h"
#include "core/screens/navigation.h"
#include "core/session.h"
#include "platform/report/pagelist.h"
#include "platform/ui/datefield.h"
#include "platform/ui/grid.h"
#include "platform/ui/listfield.h"
#include "platform/ui/numberfield.h"
#include "platform/ui/textfield.h"
#include "tests/support/printers.h"
#include "tests/support/screenkit.h"

#include <QApplication>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

using core::session;
using testing_support::settle;

namespace {

class SeikyuListScreen : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The session has to be open before the settings are written into it, and the settings
        // have to stand before a test opens the screen, which takes its paper from them.
        testing_support::openSession(files);
        session().settings.g年号 = QStringLiteral("西暦");
        session().settings.g請求書用紙 = QStringLiteral("B-402");
        screens.add(QStringLiteral("SeikyuList"), &invoicing::createSeikyuList);
        screens.standIns({"UriageList", "MainMenu"});
    }
    void TearDown() override
    {
        // Screens and previews go while the session is still open; closing the session comes last
        // because screens work on its databases and settings.
        testing_support::unloadScreens();
        testing_support::closePreviews();
        screens.unregister();
        testing_support::closeSession();
    }
    void run(const QString &sql, const db::Params &p = {}) { testing_support::runData(sql, p); }
    // A customer of a closing day with a sale that leaves the balance given.
    void customer(const QString &name, const QString &reading, int closing, qint64 balance)
    {
        run(QStringLiteral("INSERT INTO 顧客マスタ (名称, ふりがな, 締日, 残高, 住所1, 電話番号) VALUES (?, ?, ?, ?, '東京都', '03-1111-2222')"),
            {name, reading, closing, db::Value(base::Currency::fromYen(balance))});
        // The sale is always dated 1 May 2007, which is why most tests use the period 21 April to
        // 20 May 2007. A test that needs another date has to change the ledger row or write its
        // own.
        run(QStringLiteral("INSERT INTO 顧客元帳 (伝票番号, 日付, 行番号, 伝票区分, 請求先名, 顧客名, 金額, 残高) "
                           "VALUES (1, '2007-05-01 10:00:00', 0, 1, ?, ?, ?, ?)"),
            {name, name, db::Value(base::Currency::fromYen(balance)), db::Value(base::Currency::fromYen(balance))});
    }
    // The result is null when the screen does not come up, so tests assert on it before they touch
    // a field.
    invoicing::SeikyuList *open() { return list = testing_support::showActive<invoicing::SeikyuList>(QStringLiteral("SeikyuList")); }
    template<class T = QWidget> T *child(const char *name) { return testing_support::child<T>(list, QString::fromUtf8(name)); }
    ui::DateField *from() { return child<ui::DateField>("txt開始"); }
    ui::DateField *to() { return child<ui::DateField>("txt終了"); }
    ui::TextField *closing() { return child<ui::TextField>("txt締日"); }
    ui::Grid *grid() { return child<ui::Grid>("Grid請求一覧"); }
    void conditions(const QString &day, QDate f, QDate t)
    {
        closing()->setText(day);
        // An invalid date stands for an empty field, so QDate() as an argument clears that end of
        // the period.
        from()->setDate(f.isValid() ? std::optional(f) : std::nullopt);
        to()->setDate(t.isValid() ? std::optional(t) : std::nullopt);
    }
    // The counterpart of conditions(): an empty field comes back as an invalid QDate, so a whole
    // period can be compared in one go, empty ends included.
    std::pair<QDate, QDate> period() { return {from()->date().value_or(QDate()), to()->date().value_or(QDate())}; }
    // Gives each row as name, balance and tick, for example "青木工業/3,400/-" for an unticked row.
    // Column 0 holds the tick, 1 the name and 2 the balance as the grid shows it.
    QStringList rows()
    {
        QStringList out;
        for (int r = 0; r < grid()->rowCount(); ++r)
            out << grid()->text(r, 1) + QLatin1Char('/') + grid()->text(r, 2) + QLatin1Char('/')
                       + (ui::gridTruth(grid()->value(r, 0)) ? QStringLiteral("✓") : QStringLiteral("-"));
        return out;
    }
    // The rectangle is in the coordinates of the grid's viewport, so mouse events built from it
    // must be sent to the viewport and not to the grid.
    QRect cell(int row, int column) { return grid()->visualRect(grid()->model()->index(row, column)); }

    testing_support::TestFiles files;
    testing_support::ModalScript modal;
    testing_support::TestScreens screens;
    // Set by open() and reset by nothing, so it must not be used once a test has closed the
    // screen.
    invoicing::SeikyuList *list = nullptr;
};

TEST_F(SeikyuListScreen, ItOpensEmptyWithTheCompanysPaperAndBuildsTheListOnRead)
{
    customer(QStringLiteral("山田商店"), QStringLiteral("やまだ"), 20, 12000);
    customer(QStringLiteral("青木工業"), QStringLiteral("あおき"), 20, 3400);
    // This customer has a sale in the same period, so only its closing day can keep it out of the
    // list read for day 20.
    customer(QStringLiteral("月末締"), QStringLiteral("げつまつ"), 31, 800);
    ASSERT_TRUE(open());
    EXPECT_EQ(grid()->rowCount(), 0);
    EXPECT_EQ(period(), std::make_pair(QDate(), QDate()));
    EXPECT_EQ(closing()->text(), QString());
    EXPECT_FALSE(child("Sel印刷")->isVisible());
    EXPECT_FALSE(child("Pbar")->isVisible());
    EXPECT_EQ(child<ui::ListField>("cmb請求明細用紙")->text(), QStringLiteral("B-402"));
    EXPECT_EQ(child<ui::ListField>("cmb請求明細用紙")->count(), 6);

    conditions(QStringLiteral("20"), QDate(2007, 4, 21), QDate(2007, 5, 20));
    testing_support::click(list, QStringLiteral("cmd読込"));
    // The order follows the reading, あおき before やまだ, and not the order in which the customers were
    // written.
    EXPECT_EQ(rows(), (QStringList{QStringLiteral("青木工業/3,400/-"), QStringLiteral("山田商店/12,000/-")}));
    EXPECT_FALSE(child("Pbar")->isVisible());
    EXPECT_TRUE(modal.asked.isEmpty());

    // Cleared, the closing day alone finds the period billed last.
    testing_support::click(list, QStringLiteral("cmdクリア"));
    EXPECT_EQ(grid()->rowCount(), 0);
    EXPECT_EQ(period(), std::make_pair(QDate(), QDate()));
    EXPECT_EQ(QApplication::focusWidget(), closing());
    // Typed as keys and ended with Enter, since it is leaving the closing day that completes an
    // empty period. Day 31 stands for the month's end, so a shorter month ends on its own last
    // day.
    QTest::keyClicks(closing(), QStringLiteral("31"));
    QTest::keyClick(closing(), Qt::Key_Return);
    settle();
    const QDate lastMonth = QDate::currentDate().addMonths(-1);
    EXPECT_EQ(period(), std::make_pair(QDate(lastMonth.year(), lastMonth.month(), 1),
                                       QDate(lastMonth.year(), lastMonth.month(), lastMonth.daysInMonth())));
    EXPECT_TRUE(modal.asked.isEmpty());
}

TEST_F(SeikyuListScreen, AClosingDayOutOfRangeIsRefusedAndEnterThereReadsAsTheReadButtonDoes)
{
    customer(QStringLiteral("山田商店"), QStringLiteral("やまだ"), 20, 12000);
    ASSERT_TRUE(open());
    // 32 is one past the highest day taken. The period is complete, so the closing day is the only
    // thing the screen can object to.
    conditions(QStringLiteral("32"), QDate(2007, 4, 21), QDate(2007, 5, 20));
    closing()->setFocus();
    QTest::keyClick(closing(), Qt::Key_Return);
    settle();
    EXPECT_EQ(modal.messages(), QStringList{QStringLiteral("入力注意 | 締日が指定範囲外です。確認してください")});
    EXPECT_EQ(closing()->text(), QString());
    EXPECT_EQ(QApplication::focusWidget(), closing());
    EXPECT_EQ(grid()->rowCount(), 0);

    // The record of dialogs grows through the test; emptied here, it shows whether the second try
    // raises one of its own.
    modal.asked.clear();
    // Only the day is put in again; the period set before the refusal is used as it stands.
    closing()->setText(QStringLiteral("20"));
    QTest::keyClick(closing(), Qt::Key_Return);
    settle();
    EXPECT_TRUE(modal.asked.isEmpty());
    EXPECT_EQ(rows(), QStringList{QStringLiteral("山田商店/12,000/-")});

    // Only the start empty with a closing day: nothing is completed.
    conditions(QStringLiteral("20"), QDate(), QDate(2007, 5, 20));
    testing_support::click(list, QStringLiteral("cmd読込"));
    // An empty period is completed from the closing day only when both ends are empty. With one
    // end given the read stops, names the missing field and puts the focus there.
    EXPECT_EQ(modal.messages(), QStringList{QStringLiteral("入力注意 | 開始日付指定されていません。確認してください")});
    EXPECT_EQ(QApplication::focusWidget(), from());
}

TEST_F(SeikyuListScreen, TicksChangeByClickOnlyAndAllOrNoneReachRowsOutOfView)
{
    // Numbers are padded to two digits in name and reading, so that text order is number order;
    // unpadded, こ10 would come before こ2. 25 rows are meant to be more than the grid shows at
    // once.
    for (int i = 0; i < 25; ++i)
        customer(QStringLiteral("顧客%1").arg(i, 2, 10, QLatin1Char('0')), QStringLiteral("こ%1").arg(i, 2, 10, QLatin1Char('0')),
                 20, 100 + i);
    ASSERT_TRUE(open());
    testing_support::click(list, QStringLiteral("cmd全選択"));
    EXPECT_EQ(QApplication::focusWidget(), from()) << "an empty list sends the focus to the period";

    conditions(QStringLiteral("20"), QDate(2007, 4, 21), QDate(2007, 5, 20));
    testing_support::click(list, QStringLiteral("cmd読込"));
    ASSERT_EQ(grid()->rowCount(), 25);

    QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, cell(1, 0).center());
    settle();
    EXPECT_TRUE(ui::gridTruth(grid()->value(1, 0)));
    grid()->setFocus();
    grid()->setCurrentCell(2, 0);
    // Space, a digit, a letter and Backspace are sent with the tick cell current, and none of them
    // may change it.
    QTest::keyClicks(grid(), QStringLiteral(" 1x"));
    QTest::keyClick(grid(), Qt::Key_Backspace);
    settle();
    EXPECT_FALSE(ui::gridTruth(grid()->value(2, 0)));
    // Counted in the work table, not in the grid: the one tick is the mouse click on row 1, so the
    // click was stored and the keys left no trace.
    EXPECT_EQ(session().gWorkDB.scalar(QStringLiteral("SELECT COUNT(*) FROM w請求一覧 WHERE prn <> 0")).toInt(), 1);

    // F11 ticks all rows and F12 unticks them. The keys go to the screen while the grid has the
    // focus, and the table count takes in rows that are scrolled out of view.
    QTest::keyClick(list, Qt::Key_F11);
    settle();
    EXPECT_EQ(session().gWorkDB.scalar(QStringLiteral("SELECT COUNT(*) FROM w請求一覧 WHERE prn <> 0")).toInt(), 25);
    EXPECT_EQ(QApplication::focusWidget(), grid());
    // The current cell was set to row 2 above, so row 0 shows that ticking all goes back to the
    // top of the list.
    EXPECT_EQ(grid()->currentRow(), 0);
    QTest::keyClick(list, Qt::Key_F12);
    settle();
    EXPECT_EQ(session().gWorkDB.scalar(QStringLiteral("SELECT COUNT(*) FROM w請求一覧 WHERE prn <> 0")).toInt(), 0);

    // A new read unticks whatever was ticked.
    testing_support::click(list, QStringLiteral("cmd全選択"));
    testing_support::click(list, QStringLiteral("cmd読込"));
    EXPECT_EQ(session().gWorkDB.scalar(QStringLiteral("SELECT COUNT(*) FROM w請求一覧 WHERE prn <> 0")).toInt(), 0);
}

TEST_F(SeikyuListScreen, TheMonthButtonsStepByTheClosingPeriodAndReadAtOnce)
{
    customer(QStringLiteral("山田商店"), QStringLiteral("やまだ"), 5, 12000);
    ASSERT_TRUE(open());
    // With closing day 5 a period runs from the 6th to the 5th. One step back gives 6 April to 5
    // May, which still holds the sale of 1 May; the next ends on 5 April, before it.
    conditions(QStringLiteral("5"), QDate(2007, 5, 6), QDate(2007, 6, 5));
    testing_support::click(list, QStringLiteral("cmdMonBef"));
    EXPECT_EQ(period(), std::make_pair(QDate(2007, 4, 6), QDate(2007, 5, 5)));
    // No click on the read button comes before this, so the month button itself has filled the
    // list.
    EXPECT_EQ(rows(), QStringList{QStringLiteral("山田商店/12,000/-")});
    testing_support::click(list, QStringLiteral("cmdMonBef"));
    EXPECT_EQ(period(), std::make_pair(QDate(2007, 3, 6), QDate(2007, 4, 5)));
    EXPECT_EQ(grid()->rowCount(), 0) << "the sale of 1 May is after this period";

    // Without a closing day, an end on the last day of a month stays on the last day: 30 June
    // steps to 31 July, not to 30 July.
    conditions(QString(), QDate(2007, 6, 1), QDate(2007, 6, 30));
    testing_support::click(list, QStringLiteral("cmdMonNext"));
    EXPECT_EQ(period(), std::make_pair(QDate(2007, 7, 1), QDate(2007, 7, 31)));
    // With one end empty there is no period to step, and the button leaves the start as it was.
    conditions(QString(), QDate(2007, 6, 1), QDate());
    testing_support::click(list, QStringLiteral("cmdMonNext"));
    EXPECT_EQ(period(), std::make_pair(QDate(2007, 6, 1), QDate()));
}

// The closing day changed and read again: the period is the new day's, the
// one that holds the end shown; an unchanged day keeps a period typed by hand.
TEST_F(SeikyuListScreen, AChangedClosingDayReadsItsOwnPeriod)
{
    customer(QStringLiteral("二十日締"), QStringLiteral("あ"), 20, 1000);
    customer(QStringLiteral("月末締"), QStringLiteral("い"), 31, 2000);
    // Moves both sales to 10 December 2026, inside the first period read here and inside December,
    // so both ways of closing can find their customer.
    run(QStringLiteral("UPDATE 顧客元帳 SET 日付 = '2026-12-10 10:00:00'"));
    ASSERT_TRUE(open());
    conditions(QStringLiteral("20"), QDate(2026, 11, 21), QDate(2026, 12, 20));
    testing_support::click(list, QStringLiteral("cmd読込"));
    EXPECT_EQ(rows(), QStringList{QStringLiteral("二十日締/1,000/-")});

    struct Step
    {
        const char *closing;
        // Invalid dates leave the fields as the step before left them, so the steps depend on
        // their order.
        QDate start, end;
        QDate expectedStart, expectedEnd;
    };
    // Step one: the end shown, 20 December, lies in December, so day 31 gives the whole month.
    // Step two keeps the day, and the start of 5 December typed by hand stays. Step three: the end
    // is now 31 December, past the 20th, so day 20 gives 21 December to 20 January. Step four: day
    // 0 is treated as the month's end and turns 21 November to 20 December into December.
    const Step steps[] = {
        {"31", {}, {}, QDate(2026, 12, 1), QDate(2026, 12, 31)},
        {"31", QDate(2026, 12, 5), QDate(2026, 12, 31), QDate(2026, 12, 5), QDate(2026, 12, 31)},
        {"20", {}, {}, QDate(2026, 12, 21), QDate(2027, 1, 20)},
        {"0", QDate(2026, 11, 21), QDate(2026, 12, 20), QDate(2026, 12, 1), QDate(2026, 12, 31)},
    };
    for (const Step &s : steps) {
        SCOPED_TRACE(s.closing);
        closing()->setText(QString::fromUtf8(s.closing));
        if (s.start.isValid())
            conditions(QString::fromUtf8(s.closing), s.start, s.end);
        testing_support::click(list, QStringLiteral("cmd読込"));
        EXPECT_EQ(period(), std::make_pair(s.expectedStart, s.expectedEnd));
    }
    // The last step asked for day 0 and lists the customer whose closing day is stored as 31, so
    // the two find the same customers.
    EXPECT_EQ(rows(), QStringList{QStringLiteral("月末締/2,000/-")});
    EXPECT_TRUE(modal.asked.isEmpty());
}

TEST_F(SeikyuListScreen, LeavingAnEmptyPeriodFieldFillsThisMonthsFirstOrLastDay)
{
    ASSERT_TRUE(open());
    // Read once and used for both ends, so the expected first and last day belong to the same
    // month.
    const QDate today = QDate::currentDate();
    from()->setFocus();
    QTest::keyClick(from(), Qt::Key_Return);  // on to the end
    settle();
    // The start is filled by leaving it, not by entering it; the end gets its day only when Down
    // leaves it in turn.
    EXPECT_EQ(period().first, QDate(today.year(), today.month(), 1));
    EXPECT_EQ(QApplication::focusWidget(), to());
    QTest::keyClick(to(), Qt::Key_Down);  // on to the closing day
    settle();
    EXPECT_EQ(period().second, QDate(today.year(), today.month(), today.daysInMonth()));
    EXPECT_EQ(QApplication::focusWidget(), closing());
    // Up and Left walk the same fields backwards, from the closing day to the end and from there
    // to the start.
    QTest::keyClick(closing(), Qt::Key_Up);
    settle();
    EXPECT_EQ(QApplication::focusWidget(), to());
    QTest::keyClick(to(), Qt::Key_Left);
    settle();
    EXPECT_EQ(QApplication::focusWidget(), from());
}

// クリア pressed in a period field empties the whole period: the move to the
// closing day that follows is no clerk's leave, so neither end fills itself
// again, and the closing day then finds the period billed last.
TEST_F(SeikyuListScreen, ClearFromAPeriodFieldEmptiesThePeriodAndTheClosingDayFillsItAgain)
{
    const QDate lastMonth = QDate::currentDate().addMonths(-1);
    const QDate first(lastMonth.year(), lastMonth.month(), 1);
    const QDate last(lastMonth.year(), lastMonth.month(), lastMonth.daysInMonth());
    // Written out here because customer() dates its sale in 2007. The period billed last is
    // reckoned from today, so the sale has to lie in last month for the row to appear.
    run(QStringLiteral("INSERT INTO 顧客マスタ (名称, ふりがな, 締日, 残高) VALUES ('月末締', 'げつまつ', 31, 500)"));
    run(QStringLiteral("INSERT INTO 顧客元帳 (伝票番号, 日付, 行番号, 伝票区分, 請求先名, 顧客名, 金額, 残高) "
                       "VALUES (1, ?, 0, 1, '月末締', '月末締', 500, 500)"),
        {db::storageDateTime(QDateTime(first, QTime(10, 0)))});
    ASSERT_TRUE(open());
    for (const char *field : {"txt開始", "txt終了"}) {
        SCOPED_TRACE(field);
        // Gives both ends a value again in each round, so the second round does not start from the
        // period the first one ended with.
        conditions(QStringLiteral("20"), QDate(2007, 4, 21), QDate(2007, 5, 20));
        auto *f = child<ui::DateField>(field);
        f->setFocus();
        settle();
        // F9 is pressed with the focus still in the period field. A button click could move the
        // focus first, which would be a different case.
        QTest::keyClick(f, Qt::Key_F9);
        settle();
        EXPECT_EQ(period(), std::make_pair(QDate(), QDate()));
        EXPECT_EQ(QApplication::focusWidget(), closing());

        QTest::keyClicks(closing(), QStringLiteral("31"));
        testing_support::click(list, QStringLiteral("cmd読込"));
        // No message proves that both ends were still empty at the read: had one filled itself
        // again, the read would have asked for the other or kept a wrong period.
        EXPECT_EQ(modal.messages(), QStringList{});
        EXPECT_EQ(period(), std::make_pair(first, last));
        EXPECT_EQ(rows(), QStringList{QStringLiteral("月末締/500/-")});
    }
}

TEST_F(SeikyuListScreen, SalesListHandsTheRowsCustomerAndTheExactPeriodOverAndStaysOpen)
{
    customer(QStringLiteral("山田商店"), QStringLiteral("やまだ"), 20, 12000);
    customer(QStringLiteral("青木工業"), QStringLiteral("あおき"), 20, 3400);
    ASSERT_TRUE(open());
    core::HandOver &h = session().handover;
    // A date left over from earlier use. The check further down that it is invalid shows that the
    // hand-over clears it instead of merely leaving it alone.
    h.gOpen日付 = QDate(2001, 1, 1);
    testing_support::click(list, QStringLiteral("cmd元帳"));  // an empty list hands over no customer
    EXPECT_TRUE(h.gOpen顧客名.isEmpty());

    conditions(QStringLiteral("20"), QDate(2007, 4, 21), QDate(2007, 5, 20));
    testing_support::click(list, QStringLiteral("cmd読込"));
    testing_support::click(list, QStringLiteral("cmd全選択"));
    // Both rows are ticked, yet only the current row counts for the hand-over. Row 1 is 山田商店,
    // because 青木工業 comes first by its reading.
    grid()->setCurrentCell(1, 1);
    QTest::keyClick(list, Qt::Key_F8);
    settle();
    EXPECT_EQ(h.gOpen顧客名, QStringLiteral("山田商店"));
    EXPECT_EQ(h.gOpen開始日付, QDate(2007, 4, 21));
    EXPECT_EQ(h.gOpen終了日付, QDate(2007, 5, 20));
    EXPECT_FALSE(h.gOpen日付.isValid());
    EXPECT_EQ(h.gOpen締日, 20);
    EXPECT_TRUE(core::loadedScreen(QStringLiteral("UriageList")));
    EXPECT_EQ(core::loadedScreen(QStringLiteral("SeikyuList")), list);
    // The two ticks are still in the work table, so going to the sales list does not cost the
    // clerk the selection.
    EXPECT_EQ(session().gWorkDB.scalar(QStringLiteral("SELECT COUNT(*) FROM w請求一覧 WHERE prn <> 0")).toInt(), 2);

    // A double-click on a row does the same.
    h.gOpen顧客名.clear();
    QTest::mouseDClick(grid()->viewport(), Qt::LeftButton, {}, cell(0, 2).center());
    settle();
    EXPECT_EQ(h.gOpen顧客名, QStringLiteral("青木工業"));
}

TEST_F(SeikyuListScreen, ThePrintPanelPresetsItsFieldsAndPrintsTheWholeListInPreview)
{
    customer(QStringLiteral("山田商店"), QStringLiteral("やまだ"), 20, 12000);
    customer(QStringLiteral("青木工業"), QStringLiteral("あおき"), 20, 3400);
    ASSERT_TRUE(open());
    conditions(QStringLiteral("20"), QDate(2007, 4, 21), QDate(2007, 5, 20));
    testing_support::click(list, QStringLiteral("cmd読込"));

    QTest::keyClick(list, Qt::Key_F7);
    settle();
    EXPECT_TRUE(child("Sel印刷")->isVisible());
    EXPECT_EQ(child<ui::NumberField>("nm印刷部数")->intValue(), 1);
    EXPECT_EQ(child<ui::DateField>("dt請求書印刷日")->date(), QDate::currentDate());

    // No choice yet: the panel closes and nothing prints.
    testing_support::click(list, QStringLiteral("cmd実行印刷"));
    EXPECT_FALSE(child("Sel印刷")->isVisible());
    EXPECT_TRUE(testing_support::takePreviews().isEmpty());
    EXPECT_EQ(QApplication::focusWidget(), from());

    // The paper takes no typing.
    QTest::keyClick(list, Qt::Key_F7);
    settle();
    auto *paper = child<ui::ListField>("cmb請求明細用紙");
    paper->setFocus();
    QTest::keyClicks(paper, QStringLiteral("xyz"));
    EXPECT_EQ(paper->text(), QStringLiteral("B-402"));

    // Choice 3 prints the list itself. No row has been ticked since the read, and both customers
    // are expected on the page, so ticks play no part in it.
    testing_support::indexed<QRadioButton>(list, QStringLiteral("opt印刷選択"), 3)->click();
    testing_support::click(list, QStringLiteral("cmd実行印刷"));
    EXPECT_FALSE(child("Sel印刷")->isVisible());
    const QList<report::PageList> previews = testing_support::takePreviews();
    ASSERT_EQ(previews.size(), 1);
    const QStringList texts = previews[0].page(0).texts();
    EXPECT_TRUE(texts.contains(QStringLiteral("2007/04/21～2007/05/20"))) << qPrintable(texts.join(u'|'));
    EXPECT_TRUE(texts.contains(QStringLiteral("山田商店")));
    EXPECT_TRUE(texts.contains(QStringLiteral("青木工業")));
    // The period also goes into the session as text with a four-digit year.
    EXPECT_EQ(session().list.gList開始日付, QStringLiteral("2007/04/21"));

    // The choice stays for the next time.
    QTest::keyClick(list, Qt::Key_F7);
    settle();
    // Checked after the panel has closed and opened again. The batch test below leans on this when
    // it prints a second time without choosing.
    EXPECT_TRUE(testing_support::indexed<QRadioButton>(list, QStringLiteral("opt印刷選択"), 3)->isChecked());
    testing_support::click(list, QStringLiteral("cmd選択閉じる"));
    EXPECT_FALSE(child("Sel印刷")->isVisible());
}

TEST_F(SeikyuListScreen, TheBatchPrintsTakeTheTickedCustomersInListOrderBehindOnePrinterDialog)
{
    customer(QStringLiteral("山田商店"), QStringLiteral("やまだ"), 20, 12000);
    customer(QStringLiteral("青木工業"), QStringLiteral("あおき"), 20, 3400);
    customer(QStringLiteral("佐藤建設"), QStringLiteral("さとう"), 20, 500);
    session().settings.g年号 = QStringLiteral("和暦");  // the period goes over as the era text it shows
    QTemporaryDir dir;
    int dialogs = 0;
    // Counts the printer dialogs and turns the printer to a PDF file in the temporary folder, so
    // that nothing reaches a real one. Other dialogs are accepted too, and the empty message list
    // checked later shows whether one came up.
    modal.answerWith([&](const ui::ModalRequest &r) {
        if (r.kind == u"printer") {
            ++dialogs;
            if (auto *d = qobject_cast<QPrintDialog *>(r.dialog)) {
                d->printer()->setOutputFormat(QPrinter::PdfFormat);
                d->printer()->setOutputFileName(dir.filePath(QStringLiteral("batch.pdf")));
            }
        }
        return ui::ModalAnswer::ofCode(QDialog::Accepted);
    });
    ASSERT_TRUE(open());
    conditions(QStringLiteral("20"), QDate(2007, 4, 21), QDate(2007, 5, 20));
    testing_support::click(list, QStringLiteral("cmd読込"));
    ASSERT_EQ(grid()->rowCount(), 3);  // 青木, 佐藤, 山田
    // The middle row, 佐藤建設, stays unticked, so a batch that took the whole list would show up as a
    // third name.
    for (int row : {0, 2})
        QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, cell(row, 0).center());
    settle();

    // Summary invoices: one row per ticked customer, in list order.
    testing_support::click(list, QStringLiteral("cmd印刷"));
    testing_support::indexed<QRadioButton>(list, QStringLiteral("opt印刷選択"), 1)->click();
    testing_support::click(list, QStringLiteral("cmd実行印刷"));
    EXPECT_EQ(dialogs, 1);
    EXPECT_FALSE(child("Sel印刷")->isVisible());
    // group_concat follows the order of the rows it is given, so the inner query sorts by rowid,
    // the order in which the rows were written.
    EXPECT_EQ(session().gWorkDB.scalar(QStringLiteral("SELECT group_concat(顧客名, '/') FROM "
                                                      "(SELECT 顧客名 FROM w合計請求書印刷 ORDER BY rowid)")).toString(),
              QStringLiteral("青木工業/山田商店"));

    // Invoices on plain A4 with the paper field emptied: the company's paper
    // setting stands in and stays as it was; the last invoice's lines stay.
    session().settings.g請求書用紙 = QStringLiteral("A4白紙");
    testing_support::click(list, QStringLiteral("cmd印刷"));
    // Typing into this field is ignored, so the test empties it from code.
    child<ui::ListField>("cmb請求明細用紙")->setText(QString());
    testing_support::indexed<QRadioButton>(list, QStringLiteral("opt印刷選択"), 0)->click();
    testing_support::click(list, QStringLiteral("cmd実行印刷"));
    EXPECT_EQ(dialogs, 2) << "one dialog for the whole batch";
    EXPECT_EQ(session().prn.gInv名称.isEmpty(), false);
    EXPECT_EQ(session().settings.g請求書用紙, QStringLiteral("A4白紙"));
    // Each ticked customer has one sale. A count of 1 after two invoices means the first one's
    // line was cleared before the second was written; otherwise there would be 2.
    EXPECT_EQ(session().gWorkDB.scalar(QStringLiteral("SELECT COUNT(*) FROM w請求明細")).toInt(), 1);
    EXPECT_TRUE(modal.messages().isEmpty()) << qPrintable(modal.messages().join(u'\n'));

    // An empty period end: the batch says so and the field takes the focus.
    to()->clear();
    testing_support::click(list, QStringLiteral("cmd印刷"));
    // No choice is clicked: the invoices chosen last are still selected, and it is their batch
    // that complains about the empty end.
    testing_support::click(list, QStringLiteral("cmd実行印刷"));
    EXPECT_EQ(modal.messages().last(), QStringLiteral("入力注意 | 終了日付指定されていません。確認してください"));
    EXPECT_EQ(QApplication::focusWidget(), to());
}

// A click on a month button or クリア, Esc or a close while the list is built
// are none of them carried out, then or once the list is there.
TEST_F(SeikyuListScreen, InputDuringTheBuildIsDroppedNotReplayedAfterIt)
{
    for (int i = 0; i < 5; ++i)
        customer(QStringLiteral("客%1").arg(i), QStringLiteral("きゃく%1").arg(i), 20, 1000 + i);
    ASSERT_TRUE(open());
    conditions(QStringLiteral("20"), QDate(2007, 4, 21), QDate(2007, 5, 20));
    bool queued = false;
    // The bar's signal is the way into the middle of the build. The handler waits until the bar is
    // past 10 and acts once, since the signal comes again with later steps.
    QObject::connect(child<QProgressBar>("Pbar"), &QProgressBar::valueChanged, list, [&](int value) {
        if (queued || value <= 10)
            return;
        queued = true;
        // The events are queued, not carried out on the spot, so they meet the screen as a clerk's
        // input would while it is busy.
        testing_support::queueClick(child("cmdMonNext"));
        testing_support::queueClick(child("cmdクリア"));
        testing_support::queueKey(list, Qt::Key_Escape);
        testing_support::queueClose(list);
    });
    testing_support::click(list, QStringLiteral("cmd読込"));
    // Lets anything still waiting run, so the checks below tell input that was dropped from input
    // that was merely put off.
    settle();
    // Without this the test would pass for nothing if the bar never went past 10.
    EXPECT_TRUE(queued);
    EXPECT_EQ(core::loadedScreen(QStringLiteral("SeikyuList")), list);
    // A month step carried out would show 21 May to 20 June, and クリア would have emptied both
    // fields.
    EXPECT_EQ(period(), std::make_pair(QDate(2007, 4, 21), QDate(2007, 5, 20)));
    EXPECT_EQ(grid()->rowCount(), 5);
}

TEST_F(SeikyuListScreen, TheMenuComesForwardWithoutAHistoryEntryAndEscClosesAtOnce)
{
    ASSERT_TRUE(open());
    // A copy, so that the comparison after F2 is with the history as it was before the menu came
    // up.
    const auto before = session().formStack.entries();
    QTest::keyClick(list, Qt::Key_F2);
    settle();
    EXPECT_TRUE(core::loadedScreen(QStringLiteral("MainMenu")));
    EXPECT_EQ(session().formStack.entries(), before);
    EXPECT_EQ(core::loadedScreen(QStringLiteral("SeikyuList")), list);

    // The menu has come to the front, so the list is made the active window again before it gets
    // Esc.
    QApplication::setActiveWindow(list);
    QTest::keyClick(list, Qt::Key_Escape);
    settle();
    EXPECT_EQ(core::loadedScreen(QStringLiteral("SeikyuList")), nullptr);
}

} // namespace
