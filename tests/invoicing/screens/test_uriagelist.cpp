/*
 * Drives the sales list screen as a user would and checks the conditions, rows, totals, hand-overs
 * and previews that follow. A test puts ledger rows into the data database, opens the screen, sets
 * its fields by object name, clicks a button and then reads the widgets back. The session is the
 * state shared by both sides: settings and hand-over values go in before the screen is opened or
 * activated, and print values come out of it after a preview. Dialogs and previews are caught by
 * the test support, so the tests can look at them afterwards.
 */
#include "invoicing/screens/uriagelist.h"

#include "core/dates.h"
#include "core/screens/navigation.h"
#include "core/session.h"
#include "platform/report/pagelist.h"
#include "platform/ui/colors.h"
#include "platform/ui/datefield.h"
#include "platform/ui/grid.h"
#include "platform/ui/listfield.h"
#include "platform/ui/numberfield.h"
#include "tests/support/printers.h"
#include "tests/support/screenkit.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QTableView>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using core::session;
using testing_support::settle;

namespace {

const QString A = QStringLiteral("山田商店");
const QString B = QStringLiteral("青木工業");

// The sales list over fresh files, the screens it opens stood in for by
// empty windows.
class UriageListScreen : public ::testing::Test
{
protected:
    void SetUp() override
    {
        testing_support::openSession(files);
        core::Settings &s = session().settings;
        // The settings go in before a test opens the screen, because its two paper fields start
        // from them.
        s.g年号 = QStringLiteral("西暦");
        s.g売上一覧用紙 = QStringLiteral("LG-402");
        s.g請求書用紙 = QStringLiteral("B-403");
        // A closes on the 20th and B has 0, which stands for the calendar month. The readings put
        // B before A although A is inserted first, so the order in the customer list can be told
        // from insertion order.
        run(QStringLiteral("INSERT INTO 顧客マスタ (名称, ふりがな, 締日) VALUES (?, 'やまだ', 20), (?, 'あおき', 0)"), {A, B});
        core::registerScreen(QStringLiteral("UriageList"), &invoicing::createUriageList);
        // The tests only ask whether these screens were loaded, so a bare widget is enough. The
        // lambda copies a pointer to a string literal, which is still valid when the factory runs
        // long after the loop.
        for (const char *name : {"Nden", "Uden", "MainMenu"})
            core::registerScreen(QString::fromUtf8(name), [name] {
                auto *w = new QWidget;
                w->setObjectName(QString::fromUtf8(name));
                return w;
            });
    }
    void TearDown() override
    {
        // Unloading comes before closeSession() because the sales list clears its hand-over fields
        // in the session as it unloads.
        testing_support::unloadScreens();
        testing_support::closePreviews();
        for (const char *name : {"UriageList", "Nden", "Uden", "MainMenu"})
            core::unregisterScreen(QString::fromUtf8(name));
        testing_support::closeSession();
    }
    void run(const QString &sql, const db::Params &p = {})
    {
        const db::Error e = session().gDataDB.exec(sql, p);
        // A failed ASSERT leaves only run(); the calling test carries on with the failure
        // recorded.
        ASSERT_FALSE(e) << qPrintable(e.text());
    }
    // Stores one ledger line, with the billing name also used as the customer name. Kinds 21, 23
    // and 7 put the amount into 入金額 and leave 金額 null; other kinds do the reverse. The balance is
    // not worked out here: the caller passes the running balance after the line, as in kind 21
    // with amount 400 and balance 1100.
    void row(const QString &when, int kind, qint64 slip, const QString &billing, qint64 amount, qint64 balance, int line = 1)
    {
        const bool paid = kind == 21 || kind == 23 || kind == 7;
        run(QStringLiteral("INSERT INTO 顧客元帳 (伝票番号, 日付, 行番号, 伝票区分, 請求先名, 顧客名, 商品名, 税区分, 金額, 入金額, 残高) "
                           "VALUES (?, ?, ?, ?, ?, ?, '品', '外税', ?, ?, ?)"),
            {slip, when, line, kind, billing, billing, paid ? db::Value() : yen(amount), paid ? yen(amount) : db::Value(),
             yen(balance)});
    }
    static db::Value yen(qint64 v) { return db::Value(base::Currency::fromYen(v)); }

    // Opens the screen, or leaves list null with a failure if the type is wrong. That failure is
    // not fatal, so callers wrap the call in ASSERT_TRUE before they use any child.
    invoicing::UriageList *open()
    {
        list = qobject_cast<invoicing::UriageList *>(core::showScreen(QStringLiteral("UriageList")));
        EXPECT_TRUE(list);
        activate();
        return list;
    }
    // The active window is cleared first so that activating the list is a real change even if it
    // was active already. The screen takes its hand-over on activation, so calling this again
    // stands for coming back from another window.
    void activate()
    {
        QApplication::setActiveWindow(nullptr);
        QApplication::setActiveWindow(list);
        settle();
    }
    // Looks the widget up below list, so this and the helpers built on it work only after open().
    template<class T = QWidget> T *child(const char *name) { return testing_support::child<T>(list, QString::fromUtf8(name)); }
    ui::DateField *from() { return child<ui::DateField>("txt開始"); }
    ui::DateField *to() { return child<ui::DateField>("txt終了"); }
    ui::ListField *customer() { return child<ui::ListField>("cmb顧客名"); }
    ui::Grid *grid() { return child<ui::Grid>("Grid売上一覧"); }
    // An empty box gives -1, so a check against 0 passes only when the field really holds 0.
    qint64 box(const char *name) { return child<ui::NumberField>(name)->intValue().value_or(-1); }
    // An invalid QDate empties the field, and period() turns an empty field back into an invalid
    // QDate, so half-filled periods can be set and compared.
    void setPeriod(QDate f, QDate t)
    {
        from()->setDate(f.isValid() ? std::optional(f) : std::nullopt);
        to()->setDate(t.isValid() ? std::optional(t) : std::nullopt);
    }
    std::pair<QDate, QDate> period() { return {from()->date().value_or(QDate()), to()->date().value_or(QDate())}; }
    // Gets the expected period from the core function, which returns both ends as yyyy/MM/dd text.
    // With closing day 30, 2007/02/10 gives a period ending on 2007/02/28.
    static std::pair<QDate, QDate> closingPeriod(QDate day, int closing)
    {
        QString f, t;
        core::Get請求期間(db::Value(day), closing, f, t);
        return {QDate::fromString(f, u"yyyy/MM/dd"), QDate::fromString(t, u"yyyy/MM/dd")};
    }
    // Slip 101 of A on 2007/07/02 with two lines, slip 102 of B, A's payment.
    void july()
    {
        // Balances run per customer: A goes to 1000, then 1500, then 1500 - 400 = 1100, while B
        // stands at 700. The totals expected by the tests rest on these figures.
        row(QStringLiteral("2007-07-02 09:00:00"), 1, 101, A, 1000, 1000, 1);
        row(QStringLiteral("2007-07-02 09:00:00"), 1, 101, A, 500, 1500, 2);
        row(QStringLiteral("2007-07-03 10:00:00"), 1, 102, B, 700, 700);
        // The payment has no slip of its own to open; the screen finds it by its day, through
        // gOpen入金日付.
        row(QStringLiteral("2007-07-10 23:59:59"), 21, 9999999, A, 400, 1100);
    }

    testing_support::TestFiles files;
    testing_support::ModalScript modal;
    invoicing::UriageList *list = nullptr;
};

} // namespace

TEST_F(UriageListScreen, AFirstOpeningShowsEmptyConditionsAndReadsThisMonthOfEveryCustomer)
{
    ASSERT_TRUE(open());
    EXPECT_EQ(customer()->text(), QString());
    // Both customers are offered although the field is empty, so nothing is preselected and there
    // is no blank entry.
    EXPECT_EQ(customer()->count(), 2);
    EXPECT_EQ(customer()->itemText(0), B);  // in reading order
    EXPECT_EQ(child<ui::ListField>("cmb表示区分")->text(), QStringLiteral("請求先"));
    EXPECT_EQ(child<ui::ListField>("cmb読込順")->text(), QStringLiteral("日付正順"));
    EXPECT_EQ(child<ui::ListField>("cmb売上一覧用紙")->text(), QStringLiteral("LG-402"));
    EXPECT_EQ(child<ui::ListField>("cmb請求明細用紙")->text(), QStringLiteral("B-403"));
    EXPECT_EQ(period(), std::make_pair(QDate(), QDate()));
    EXPECT_EQ(box("txt締日"), 0);

    // With both dates empty and closing day 0, reading fills in the first and last day of the
    // current month.
    testing_support::click(list, QStringLiteral("cmd読込"));
    const QDate today = QDate::currentDate();
    EXPECT_EQ(period(), std::make_pair(QDate(today.year(), today.month(), 1),
                                       QDate(today.year(), today.month(), today.daysInMonth())));
    // No customer: no carry-over, and the two customer boxes stand out grey.
    EXPECT_TRUE(child<ui::NumberField>("txt繰越")->isNull());
    EXPECT_EQ(ui::backColor(child("txt繰越")), QColor(0xE0, 0xE0, 0xE0));
    EXPECT_EQ(ui::backColor(child("txt残高")), QColor(0xE0, 0xE0, 0xE0));
}

TEST_F(UriageListScreen, ReadingACustomerTakesItsClosingDayForThePeriod)
{
    ASSERT_TRUE(open());
    customer()->setText(A);
    testing_support::click(list, QStringLiteral("cmd読込"));
    // The closing day was still 0 after opening; the read looks it up for the customer typed in,
    // and then uses it for the two empty dates.
    EXPECT_EQ(box("txt締日"), 20);
    EXPECT_EQ(period(), closingPeriod(QDate::currentDate(), 20));
    EXPECT_EQ(session().current.gKokyaku名称, A);
    EXPECT_EQ(list->readCustomer(), A);
    // With a customer the carry-over has a meaning, so the box goes back from grey to the normal
    // field colour.
    EXPECT_EQ(ui::backColor(child("txt繰越")), QApplication::palette().color(QPalette::Base));

    july();
    setPeriod(QDate(2007, 7, 1), QDate(2007, 7, 31));
    testing_support::click(list, QStringLiteral("cmd読込"));
    // Two lines of slip 101 and the payment; B's slip falls in the period but is left out.
    EXPECT_EQ(grid()->rowCount(), 3);
    EXPECT_EQ(box("txt売上計"), 1500);
    EXPECT_EQ(box("txt入金額"), 400);
    EXPECT_EQ(box("txt残高"), 1100);
    // The two lines share slip number 101 and count once, and the payment is not counted.
    EXPECT_EQ(box("txt伝票枚数"), 1);

    testing_support::click(list, QStringLiteral("cmdクリア"));
    EXPECT_EQ(grid()->rowCount(), 0);
    // Clearing empties the balance rather than setting it to 0, while the closing day does go back
    // to 0.
    EXPECT_TRUE(child<ui::NumberField>("txt残高")->isNull());
    EXPECT_EQ(customer()->text(), QString());
    EXPECT_EQ(box("txt締日"), 0);
}

TEST_F(UriageListScreen, LeavingAnEmptyDateFillsTheDefaultAndEnterInTheEndReadsOnlyWithACustomer)
{
    ASSERT_TRUE(open());
    // The closing day is typed in without a customer, so the default start can only come from this
    // field.
    child<ui::NumberField>("txt締日")->setIntValue(20);
    // The default is filled in when a date field loses the focus, so each field has to be entered
    // before it is left.
    from()->setFocus();
    settle();
    to()->setFocus();
    settle();
    EXPECT_EQ(period().first, closingPeriod(QDate::currentDate(), 20).first);
    customer()->setFocus();
    settle();
    const QDate today = QDate::currentDate();
    // The end does not follow the closing day of 20 as the start does: it is the last day of the
    // current month.
    EXPECT_EQ(period().second, QDate(today.year(), today.month(), today.daysInMonth()));

    july();
    setPeriod(QDate(2007, 7, 1), QDate());
    to()->setFocus();
    QTest::keyClick(to(), Qt::Key_Return);
    settle();
    EXPECT_EQ(period().second, QDate(today.year(), today.month(), today.daysInMonth()));
    // The period now runs from July 2007 to the end of this month and covers the rows of july(),
    // so a read would have listed them. Zero rows show that Enter only filled the date and moved
    // on to the customer.
    EXPECT_EQ(grid()->rowCount(), 0);
    EXPECT_EQ(QApplication::focusWidget(), customer());

    customer()->setText(A);
    setPeriod(QDate(2007, 7, 1), QDate(2007, 7, 31));
    to()->setFocus();
    QTest::keyClick(to(), Qt::Key_Return);
    settle();
    EXPECT_EQ(grid()->rowCount(), 3);
}

// The steps build on each other in one open screen: the customer and the period left by one
// hand-over are the starting point of the next.
TEST_F(UriageListScreen, HandOversListTheCustomerOrTheDayOnce)
{
    july();
    core::HandOver &h = session().handover;
    // The balance list: a customer, a day and its closing day. February
    // ends its period on the 28th; the month steps keep the customer's own
    // closing day, so March ends on the 30th.
    h.gOpen顧客名 = A;
    h.gOpen日付 = QDate(2007, 2, 10);
    h.gOpen締日 = 30;
    // The hand-over is set before this line because opening also activates the screen, and that
    // takes it.
    ASSERT_TRUE(open());
    EXPECT_EQ(customer()->text(), A);
    EXPECT_EQ(period(), closingPeriod(QDate(2007, 2, 10), 30));
    // Closing day 30 is cut to the last day of February, while the closing day field keeps 30.
    EXPECT_EQ(period().second, QDate(2007, 2, 28));
    EXPECT_EQ(box("txt締日"), 30);
    EXPECT_TRUE(h.gOpen顧客名.isEmpty());
    EXPECT_FALSE(h.gOpen日付.isValid());
    testing_support::click(list, QStringLiteral("cmdMonNext"));
    EXPECT_EQ(period(), std::make_pair(QDate(2007, 3, 1), QDate(2007, 3, 30)));

    // The invoice list: a customer with its period and no day.
    h.gOpen顧客名 = A;
    h.gOpen開始日付 = QDate(2007, 7, 1);
    h.gOpen終了日付 = QDate(2007, 7, 31);
    activate();
    EXPECT_EQ(period(), std::make_pair(QDate(2007, 7, 1), QDate(2007, 7, 31)));
    EXPECT_EQ(grid()->rowCount(), 3);
    // Only the customer and the day are emptied when they are taken, so the next activation meets
    // this period again.
    EXPECT_EQ(h.gOpen開始日付, QDate(2007, 7, 1));  // the period stays

    // Switching windows takes nothing again.
    setPeriod(QDate(2007, 8, 1), QDate(2007, 8, 31));
    // The hand-over still holds 2007/07/01 as its start, but with no customer or day waiting it is
    // ignored and August stays.
    activate();
    EXPECT_EQ(period().first, QDate(2007, 8, 1));

    // The daily totals: a day without a customer keeps the customer shown.
    h.gOpen日付 = QDate(2007, 7, 3);
    activate();
    EXPECT_EQ(period(), std::make_pair(QDate(2007, 7, 3), QDate(2007, 7, 3)));
    EXPECT_EQ(customer()->text(), A);
    // A has nothing on 2007/07/03. With the customer field emptied, the same day lists B's slip
    // 102.
    EXPECT_EQ(grid()->rowCount(), 0);
    customer()->setText(QString());
    // Set again because the previous activation has already taken the day.
    h.gOpen日付 = QDate(2007, 7, 3);
    activate();
    EXPECT_EQ(grid()->rowCount(), 1);

    // Unloading drops a hand-over meant for the screen.
    h.gOpen顧客名 = B;
    h.gOpen日付 = QDate(2007, 7, 3);
    // No activation comes between, so the values are still waiting when the screen unloads. Left
    // in the session, they would be taken at the next opening.
    testing_support::unloadScreens();
    EXPECT_TRUE(h.gOpen顧客名.isEmpty());
    EXPECT_FALSE(h.gOpen日付.isValid());
}

TEST_F(UriageListScreen, TheMonthButtonsStepByTheClosingPeriod)
{
    ASSERT_TRUE(open());
    struct Case
    {
        const char *button;
        int closing;
        QDate from, to, wantFrom, wantTo;
    };
    // The end is worked out from the closing day and not by moving the old end one month. For
    // closing day 31, June 30 steps back to May 31, where a plain month step would give May 30.
    // For closing day 30, the period after February 28 runs from March 1 to March 30.
    const Case cases[] = {
        {"cmdMonBef", 20, {2007, 6, 21}, {2007, 7, 20}, {2007, 5, 21}, {2007, 6, 20}},
        {"cmdMonNext", 0, {2007, 7, 1}, {2007, 7, 31}, {2007, 8, 1}, {2007, 8, 31}},
        {"cmdMonBef", 31, {2007, 6, 1}, {2007, 6, 30}, {2007, 5, 1}, {2007, 5, 31}},
        {"cmdMonBef", 5, {2007, 6, 6}, {2007, 7, 5}, {2007, 5, 6}, {2007, 6, 5}},
        {"cmdMonNext", 30, {2007, 1, 31}, {2007, 2, 28}, {2007, 3, 1}, {2007, 3, 30}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.closing);
        // No customer is chosen, so the step follows the closing day in this field, which the step
        // leaves unchanged.
        child<ui::NumberField>("txt締日")->setIntValue(c.closing);
        setPeriod(c.from, c.to);
        testing_support::click(list, QString::fromUtf8(c.button));
        EXPECT_EQ(period(), std::make_pair(c.wantFrom, c.wantTo));
        EXPECT_EQ(box("txt締日"), c.closing);
    }
    // With one end empty there is no period to step from, so the button leaves both fields as they
    // are.
    setPeriod(QDate(2007, 3, 1), QDate());
    testing_support::click(list, QStringLiteral("cmdMonNext"));
    EXPECT_EQ(period(), std::make_pair(QDate(2007, 3, 1), QDate()));
}

TEST_F(UriageListScreen, TheFirstRowOfASlipOrADayOpensItsSlip)
{
    july();
    ASSERT_TRUE(open());
    testing_support::click(list, QStringLiteral("cmd売上伝票"));  // an empty list opens nothing
    EXPECT_FALSE(core::loadedScreen(QStringLiteral("Uden")) || core::loadedScreen(QStringLiteral("Nden")));
    customer()->setText(A);
    setPeriod(QDate(2007, 7, 1), QDate(2007, 7, 31));
    testing_support::click(list, QStringLiteral("cmd読込"));
    core::HandOver &h = session().handover;
    // Row 1 is the second line of slip 101 and opens nothing. It has to be tried before row 0,
    // because that click loads Uden and the check below would then fail.
    grid()->setCurrentCell(1, 2);
    testing_support::click(list, QStringLiteral("cmd売上伝票"));
    EXPECT_FALSE(core::loadedScreen(QStringLiteral("Uden")));
    grid()->setCurrentCell(0, 2);
    testing_support::click(list, QStringLiteral("cmd売上伝票"));
    EXPECT_EQ(h.gOpen売伝番号, QStringLiteral("101"));
    EXPECT_TRUE(core::loadedScreen(QStringLiteral("Uden")));
    // Row 2 is the payment, which opens Nden by its day. The slip number 101 left from the click
    // before must be emptied on the way.
    grid()->setCurrentCell(2, 2);
    testing_support::click(list, QStringLiteral("cmd売上伝票"));
    EXPECT_EQ(h.gOpen入金日付, QDate(2007, 7, 10));
    EXPECT_TRUE(h.gOpen売伝番号.isEmpty());
    EXPECT_TRUE(core::loadedScreen(QStringLiteral("Nden")));
}

TEST_F(UriageListScreen, TheStartLinesFollowThePaperOnThePanel)
{
    ASSERT_TRUE(open());
    testing_support::click(list, QStringLiteral("cmd印刷"));
    ASSERT_TRUE(child("SelEnt")->isVisible());
    auto *paper = child<ui::ListField>("cmb売上一覧用紙");
    auto *start = child<ui::ListField>("cmb印刷開始行");
    // Each paper has its own number of start lines. Blank A4 has just one, so the field is
    // disabled there.
    const struct
    {
        const char *paper;
        int lines;
    } cases[] = {{"LG-402", 25}, {"LG-401", 30}, {"A4白紙", 1}};
    for (const auto &c : cases) {
        // Changing the paper refills the start lines and puts the choice back to 1.
        paper->setText(QString::fromUtf8(c.paper));
        EXPECT_EQ(start->count(), c.lines) << c.paper;
        EXPECT_EQ(start->isEnabled(), c.lines > 1) << c.paper;
        EXPECT_EQ(start->text(), QStringLiteral("1"));
    }
    EXPECT_EQ(child<ui::DateField>("Dt印刷日")->date(), QDate::currentDate());
    // The button ending in _2 closes the panel without output, while _1 makes the preview.
    testing_support::click(list, QStringLiteral("cmd売上一覧印刷_2"));
    EXPECT_FALSE(child("SelEnt")->isVisible());
    EXPECT_TRUE(testing_support::takePreviews().isEmpty());
}

TEST_F(UriageListScreen, ThePreviewsPrintTheRowsAndTheBoxesAsTheyStand)
{
    july();
    ASSERT_TRUE(open());
    customer()->setText(A);
    setPeriod(QDate(2007, 7, 1), QDate(2007, 7, 31));
    testing_support::click(list, QStringLiteral("cmd読込"));
    testing_support::click(list, QStringLiteral("cmd印刷"));
    child<ui::ListField>("cmb売上一覧用紙")->setText(QStringLiteral("A4白紙"));
    testing_support::click(list, QStringLiteral("cmd売上一覧印刷_1"));
    EXPECT_FALSE(child("SelEnt")->isVisible());
    // Taking the previews also removes them: the second call further down finds one again, not
    // two.
    QList<report::PageList> previews = testing_support::takePreviews();
    ASSERT_EQ(previews.size(), 1);
    report::Page page = previews[0].page(0);
    EXPECT_EQ(page.find(QStringLiteral("txt顧客名"))->text, A);
    EXPECT_EQ(page.find(QStringLiteral("txt残高計"))->text, QStringLiteral("1,100"));
    EXPECT_EQ(page.find(QStringLiteral("txt開始日付"))->text, QStringLiteral("2007/07/01"));
    // One item for each listed row, the payment row included.
    EXPECT_EQ(page.itemsNamed(QStringLiteral("txt金額")).size(), 3);
    // The totals pass to the report through the session as formatted text, with the thousands
    // separator.
    EXPECT_EQ(session().list.gList合計, QStringLiteral("1,500"));

    // LG-402 from line 5: four blank lines first, the header left off.
    testing_support::click(list, QStringLiteral("cmd印刷"));
    child<ui::ListField>("cmb売上一覧用紙")->setText(QStringLiteral("LG-402"));
    // The start line is set after the paper, since a change of paper would put it back to 1.
    child<ui::ListField>("cmb印刷開始行")->setText(QStringLiteral("5"));
    child<ui::DateField>("Dt印刷日")->setDate(std::nullopt);
    testing_support::click(list, QStringLiteral("cmd売上一覧印刷_1"));
    previews = testing_support::takePreviews();
    ASSERT_EQ(previews.size(), 1);
    EXPECT_EQ(session().prn.gInvページ行数, 7);
    EXPECT_EQ(session().list.gList印刷開始行, QStringLiteral("5"));
    // An empty print date prints today, not a day of 1899.
    EXPECT_EQ(session().list.gList日付, QDate::currentDate());
    EXPECT_TRUE(modal.asked.isEmpty()) << qPrintable(modal.messages().join(u'|'));
}

TEST_F(UriageListScreen, LG402PrintsEachSheetAsAJobOfItsOwnWithAPauseBetween)
{
    report::PageSetup setup;
    QList<report::Page> pages(3);
    const report::PageList list3(QStringLiteral("LG402"), setup, pages);
    QTemporaryDir dir;
    // Output goes to a PDF, so no real printer is needed. The printer is declared after dir and
    // therefore destroyed before the folder is removed.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(QStringLiteral("lg402.pdf")));
    int pauses = 0;
    EXPECT_EQ(invoicing::printLG402Pages(list3, 3, printer, [&] { ++pauses; }), 3);
    // The pause comes between sheets and not after the last, so three sheets have two pauses.
    EXPECT_EQ(pauses, 2);
    EXPECT_EQ(printer.docName(), QStringLiteral("PrintLG402"));
    pauses = 0;
    // The second argument limits the sheets: 1 prints one of the three without a pause, and 0
    // prints none.
    EXPECT_EQ(invoicing::printLG402Pages(list3, 1, printer, [&] { ++pauses; }), 1);
    EXPECT_EQ(pauses, 0);
    EXPECT_EQ(invoicing::printLG402Pages(list3, 0, printer, [&] { ++pauses; }), 0);
}

TEST_F(UriageListScreen, EscOnTheLastScreenShowsTheMenuFirst)
{
    ASSERT_TRUE(open());
    // No other screen is loaded, so closing the list has to bring up the menu. The list pointer is
    // not used after this.
    QTest::keyClick(list, Qt::Key_Escape);
    settle();
    EXPECT_FALSE(core::loadedScreen(QStringLiteral("UriageList")));
    EXPECT_TRUE(core::loadedScreen(QStringLiteral("MainMenu")));
}

TEST_F(UriageListScreen, TheLookupsFillTheConditionsAndReadNothing)
{
    july();
    run(QStringLiteral("INSERT INTO 商品マスタ (code, 名称, ふりがな, 単位, 単価, 非課税, クイック) VALUES "
                       "(12, 'りんご', 'りんご', '個', 1000, 0, 1), (15, 'みかん', 'みかん', '箱', 250, 0, 0)"));
    ASSERT_TRUE(open());
    // The lookup is modal, so the script that works it must be in place before the click that
    // opens it. It searches for part of the name, which only A matches, and F10 takes the selected
    // row.
    modal.drive = [](QDialog *d) {
        d->findChild<QLineEdit *>(QStringLiteral("txt顧客名"))->setText(QStringLiteral("山田"));
        testing_support::click(d, QStringLiteral("cmd顧客参照"));
        auto *g = d->findChild<QTableView *>(QStringLiteral("Grid参照"));
        g->setCurrentIndex(g->model()->index(0, 0));
        QTest::keyClick(g, Qt::Key_F10);
    };
    testing_support::click(list, QStringLiteral("cmd顧客参照"));
    settle();
    EXPECT_EQ(customer()->text(), A);
    // The lookup brings the closing day along at once; a name that is typed in gets it only at the
    // next read.
    EXPECT_EQ(box("txt締日"), 20);
    EXPECT_EQ(session().current.gKokyaku名称, A);
    EXPECT_EQ(grid()->rowCount(), 0);

    modal.drive = [](QDialog *d) {
        testing_support::click(d, QStringLiteral("cmd顧客参照"));
        auto *g = d->findChild<QTableView *>(QStringLiteral("TDBGrid"));
        // The row is found by product name in column 2, so the test does not depend on the order
        // of the lookup.
        for (int r = 0; r < g->model()->rowCount(); ++r)
            if (g->model()->index(r, 2).data().toString() == u"みかん")
                g->setCurrentIndex(g->model()->index(r, 2));
        testing_support::click(d, QStringLiteral("cmd選択"));
    };
    testing_support::click(list, QStringLiteral("cmd商品参照"));
    settle();
    EXPECT_EQ(child<QLineEdit>("txt商品名")->text(), QStringLiteral("みかん"));
    // Closed without a choice, the product text stays.
    modal.drive = [](QDialog *d) { QTest::keyClick(d, Qt::Key_Escape); };
    testing_support::click(list, QStringLiteral("cmd商品参照"));
    settle();
    EXPECT_EQ(child<QLineEdit>("txt商品名")->text(), QStringLiteral("みかん"));
    EXPECT_EQ(grid()->rowCount(), 0);
}

TEST_F(UriageListScreen, ASheetThatCannotBeFilledPrintsNothingAndSaysSo)
{
    july();
    ASSERT_TRUE(open());
    customer()->setText(A);
    setPeriod(QDate(2007, 7, 1), QDate(2007, 7, 31));
    testing_support::click(list, QStringLiteral("cmd読込"));
    // The work table that the print fills is dropped after the read, so the rows are listed
    // normally and only the printing fails.
    ASSERT_FALSE(session().gWorkDB.exec(QStringLiteral("DROP TABLE w売上一覧印刷")));
    testing_support::click(list, QStringLiteral("cmd印刷"));
    child<ui::ListField>("cmb売上一覧用紙")->setText(QStringLiteral("LG-401"));
    testing_support::click(list, QStringLiteral("cmd売上一覧印刷_1"));
    EXPECT_TRUE(testing_support::takePreviews().isEmpty());
    // Messages are compared as title and text joined by a bar. The single entry also shows that
    // nothing else was asked.
    EXPECT_EQ(modal.messages(), QStringList({"印刷の失敗 | 顧客元帳 を印刷できませんでした。"}));
}

TEST_F(UriageListScreen, ThePrintedListAddsUpWhenThePeriodHoldsAPaymentDiscount)
{
    // Sales 1,500, a payment of 400 and a discount of 100: the sheet has no
    // discount box, so its payments figure must carry both or the printed
    // totals do not reach the balance printed beside them.
    july();
    // The discount is a second line of the same payment, and takes the balance from 1100 to 1000.
    row(QStringLiteral("2007-07-10 23:59:59"), 23, 9999999, A, 100, 1000, 2);
    ASSERT_TRUE(open());
    customer()->setText(A);
    setPeriod(QDate(2007, 7, 1), QDate(2007, 7, 31));
    testing_support::click(list, QStringLiteral("cmd読込"));
    ASSERT_EQ(box("txt入金額"), 400);
    ASSERT_EQ(box("txt入金値引"), 100);
    testing_support::click(list, QStringLiteral("cmd印刷"));
    child<ui::ListField>("cmb売上一覧用紙")->setText(QStringLiteral("A4白紙"));
    testing_support::click(list, QStringLiteral("cmd売上一覧印刷_1"));
    QList<report::PageList> previews = testing_support::takePreviews();
    ASSERT_EQ(previews.size(), 1);
    report::Page page = previews[0].page(0);
    // A missing item gives a text that matches no figure, so the check fails with a readable value
    // instead of following a null pointer.
    auto printed = [&](const char *name) {
        const auto *item = page.find(QString::fromUtf8(name));
        return item ? item->text : QStringLiteral("(none)");
    };
    // Payment and discount together are 400 + 100 = 500, and 1,500 - 500 gives the printed balance
    // of 1,000.
    EXPECT_EQ(printed("txt入金計"), QStringLiteral("500"));
    EXPECT_EQ(printed("txt残高計"), QStringLiteral("1,000"));
    // The screen keeps the two figures apart.
    EXPECT_EQ(box("txt入金額"), 400);
}
