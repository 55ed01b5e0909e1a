// The balance list screen: nothing listed before 読込, the conditions reset
// by クリア, the customer lookup finding a row, the hand-over to the sales
// list, and the print panel.
#include "maintenance/screens/zandakalist.h"

#include "core/screens/navigation.h"
#include "core/session.h"
#include "platform/com/create.h"
#include "platform/com/patronseek.h"
#include "platform/ui/grid.h"
#include "platform/ui/listfield.h"
#include "platform/ui/numberfield.h"
#include "tests/support/printers.h"
#include "tests/support/screenkit.h"

#include <QApplication>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

using core::session;
using testing_support::settle;

namespace {

// The balance list over fresh files, the sales list it opens stood in for by
// an empty window.
class ZandakaListScreen : public ::testing::Test
{
protected:
    // The three billing names owe 5000, 800 and 300 in the ledger, so in balance order their rows
    // are 0, 1 and 2, which the tests rely on. They also differ in category and closing day, so
    // that a mixed-up row shows.
    void SetUp() override
    {
        testing_support::openSession(files);
        session().settings.g年号 = QStringLiteral("西暦");
        // Every name of the category is emptied before two are filled in, so the category list
        // holds exactly 卸 and 小売, whatever names the new files come with.
        run(QStringLiteral("UPDATE コードマスタ SET sname = NULL WHERE kcode = '顧客区分'"));
        run(QStringLiteral("UPDATE コードマスタ SET sname = '卸' WHERE kcode = '顧客区分' AND code = '01'"));
        run(QStringLiteral("UPDATE コードマスタ SET sname = '小売' WHERE kcode = '顧客区分' AND code = '02'"));
        owing(QStringLiteral("山田商店"), QStringLiteral("やまだ"), 5000, QStringLiteral("卸"), 20);
        owing(QStringLiteral("青木工業"), QStringLiteral("あおき"), 800, QStringLiteral("小売"), 0);
        // 加藤支店 is billed to 加藤本社, a name that has ledger rows but no customer row. Its list row
        // therefore has a balance, but no customer name or closing day to hand over.
        run(QStringLiteral("INSERT INTO 顧客マスタ (名称, ふりがな, 請求先名, 残高) VALUES ('加藤支店', 'かとう', '加藤本社', 1)"));
        line(QStringLiteral("加藤本社"), 300);
        screens.add(QStringLiteral("ZandakaList"), &maintenance::createZandakaList);
        screens.standIns({"UriageList", "MainMenu"});
    }
    // Screens and previews are closed while the session is still open; the session goes last,
    // after the screens are unregistered.
    void TearDown() override
    {
        testing_support::unloadScreens();
        testing_support::closePreviews();
        screens.unregister();
        testing_support::closeSession();
    }
    void run(const QString &sql, const db::Params &p = {}) { testing_support::runData(sql, p); }
    // Writes one ledger row with its balance already in it. Nothing is calculated here, so the
    // list must show exactly the figure passed in.
    void line(const QString &billing, qint64 balance)
    {
        run(QStringLiteral("INSERT INTO 顧客元帳 (請求先名, 顧客名, 日付, 伝票番号, 伝票区分, 行番号, 残高) "
                           "VALUES (?, ?, '2007-03-01 10:00:00', 1, 1, 0, ?)"),
            {billing, billing, db::Value(base::Currency::fromYen(balance))});
    }
    // The customer row gets a balance of 1 and the ledger row the real one. A list that read the
    // customer row would show 1 for 山田商店 instead of 5,000.
    void owing(const QString &name, const QString &reading, qint64 balance, const QString &category, int closing)
    {
        run(QStringLiteral("INSERT INTO 顧客マスタ (名称, ふりがな, 請求先名, 残高, 顧客区分, 締日) VALUES (?, ?, ?, 1, ?, ?)"),
            {name, reading, name, category, closing});
        line(name, balance);
    }
    // Sets the pointer that child(), grid() and press() work on, so each test calls it first and
    // stops if it returns null.
    maintenance::ZandakaList *open() { return list = testing_support::showActive<maintenance::ZandakaList>(QStringLiteral("ZandakaList")); }
    template<class T = QWidget> T *child(const char *name) { return testing_support::child<T>(list, QString::fromUtf8(name)); }
    ui::Grid *grid() { return child<ui::Grid>("Grid明細"); }
    // Gives each grid row as billing name and formatted balance, for instance 山田商店/5,000, in
    // display order. One comparison thus checks content, number format and sorting.
    QStringList shown()
    {
        QStringList out;
        for (int row = 0; row < grid()->rowCount(); ++row)
            out << grid()->text(row, 0) + QLatin1Char('/') + grid()->text(row, 3);
        return out;
    }
    static QStringList items(const ui::ListField *l)
    {
        QStringList out;
        for (int i = 0; i < l->count(); ++i)
            out << l->itemText(i);
        return out;
    }
    // The key goes to the focused widget as long as that belongs to the list's window, otherwise
    // to the list itself. Without this fallback a key pressed after another window took the focus
    // would miss the screen under test.
    void press(int key)
    {
        QWidget *f = QApplication::focusWidget();
        QTest::keyClick(f && f->window() == list ? f : list, Qt::Key(key));
        settle();
    }

    // Members are destroyed in reverse order of declaration, so the files, declared first, outlive
    // the modal script and the registered screens.
    testing_support::TestFiles files;
    testing_support::ModalScript modal;
    testing_support::TestScreens screens;
    maintenance::ZandakaList *list = nullptr;
};

} // namespace

TEST_F(ZandakaListScreen, NothingIsListedUntil読込AndクリアResetsTheConditions)
{
    ASSERT_TRUE(open());
    EXPECT_EQ(grid()->rowCount(), 0);
    auto *category = child<ui::ListField>("cmb顧客区分");
    auto *order = child<ui::ListField>("cmb表示順");
    EXPECT_EQ(items(category), (QStringList{QStringLiteral("卸"), QStringLiteral("小売")}));
    EXPECT_EQ(items(order), (QStringList{QStringLiteral("残高順"), QStringLiteral("５０音順")}));
    EXPECT_EQ(order->text(), QStringLiteral("残高順"));
    // The grid shows the billing name and its balance only.
    EXPECT_EQ(grid()->isColumnVisible(0), true);
    for (int c : {1, 2, 4})
        EXPECT_FALSE(grid()->isColumnVisible(c)) << c;

    testing_support::click(list, QStringLiteral("cmd読込"));
    EXPECT_EQ(shown(), (QStringList{QStringLiteral("山田商店/5,000"), QStringLiteral("青木工業/800"), QStringLiteral("加藤本社/300")}));
    // 5000 + 800 + 300 = 6100, which includes the billing name without a customer row.
    EXPECT_EQ(child<ui::NumberField>("txt合計")->value(), base::Currency::fromYen(6100));
    EXPECT_EQ(list->focusWidget(), grid());

    order->setText(QStringLiteral("５０音順"));
    // Only 山田商店 is in 卸. 青木工業 is in 小売, and 加藤本社 has no customer row to give it a category, so
    // both drop out.
    category->setText(QStringLiteral("卸"));
    testing_support::click(list, QStringLiteral("cmd読込"));
    EXPECT_EQ(shown(), QStringList{QStringLiteral("山田商店/5,000")});

    press(Qt::Key_F9);
    EXPECT_EQ(grid()->rowCount(), 0);
    EXPECT_EQ(category->text(), QString());
    EXPECT_EQ(order->text(), QStringLiteral("残高順"));
    // The cleared total is empty, not zero, so the check is for a missing value.
    EXPECT_FALSE(child<ui::NumberField>("txt合計")->value().has_value());
    EXPECT_EQ(list->focusWidget(), category);
    // The work table has to be emptied along with the grid, because the print panel's report is
    // made from it and would otherwise still show the old rows.
    EXPECT_EQ(session().gWorkDB.scalar(QStringLiteral("SELECT COUNT(*) FROM w顧客残高一覧")).toInt(), 0);
}

TEST_F(ZandakaListScreen, TheOrderTakesNoTypingAndNoDelete)
{
    ASSERT_TRUE(open());
    auto *order = child<ui::ListField>("cmb表示順");
    // press() sends Delete to the focused widget, so the field needs the focus for the key to
    // reach it.
    order->setFocus();
    settle();
    testing_support::typeText(order, QStringLiteral("abc"));
    press(Qt::Key_Delete);
    EXPECT_EQ(order->text(), QStringLiteral("残高順"));
}

TEST_F(ZandakaListScreen, 売上一覧HandsTheRowsCustomerTodayAndClosingDayOver)
{
    ASSERT_TRUE(open());
    testing_support::click(list, QStringLiteral("cmd読込"));
    core::HandOver &h = session().handover;
    // Each case pairs a grid row with the name and closing day it must hand over. Row 2 is 加藤本社,
    // which has no customer row, so it must give an empty name and 0.
    struct Case
    {
        int row;
        const char *name;
        int closing;
    };
    for (const Case &c : {Case{0, "山田商店", 20}, Case{1, "青木工業", 0}, Case{2, "", 0}}) {
        SCOPED_TRACE(c.row);
        // Stale values go in before each pass. For row 2 the screen must write the empty name and
        // 0 over them; skipping the assignment would leave 前の値 and 99 and fail the test.
        h.gOpen顧客名 = QStringLiteral("前の値");
        h.gOpen締日 = 99;
        ASSERT_TRUE(grid()->setCurrentCell(c.row, 0));
        press(Qt::Key_F8);
        EXPECT_EQ(h.gOpen顧客名, QString::fromUtf8(c.name));
        EXPECT_EQ(h.gOpen日付, QDate::currentDate());
        EXPECT_EQ(h.gOpen締日, c.closing);
        EXPECT_TRUE(core::loadedScreen(QStringLiteral("UriageList")));
        EXPECT_EQ(session().formStack.entries()[0], QStringLiteral("ZandakaList"));
    }
}

TEST_F(ZandakaListScreen, TheCustomerLookupMakesTheNamedRowCurrentOrNoneWhenItIsNotListed)
{
    ASSERT_TRUE(com::create<com::ClsPatronSeek2>()) << "the customer lookup library is built with the program";
    ASSERT_TRUE(open());
    testing_support::click(list, QStringLiteral("cmd読込"));
    // Works the lookup dialog as a user would: type part of a name, press the reference button,
    // click the first hit and take it with F10. The script has to be in place before F3 opens the
    // dialog.
    auto choose = [this](const char *typed) {
        // The pointer is captured by value because the script stays in modal.drive after choose()
        // has returned, when a reference to its parameter would no longer be valid.
        modal.drive = [typed](QDialog *d) {
            d->findChild<QLineEdit *>(QStringLiteral("txt顧客名"))->setText(QString::fromUtf8(typed));
            testing_support::click(d, QStringLiteral("cmd顧客参照"));
            auto *g = d->findChild<QTableView *>(QStringLiteral("Grid参照"));
            ASSERT_TRUE(g);
            QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->model()->index(0, 0)).center());
            QTest::keyClick(g, Qt::Key_F10);
        };
        press(Qt::Key_F3);
    };
    choose("青木");
    EXPECT_EQ(grid()->currentRow(), 1);
    EXPECT_EQ(list->focusWidget(), grid());
    // 加藤支店 is billed to 加藤本社, whose row has no name of its own.
    choose("加藤");
    // A current row equal to the row count means that no row is current: the three rows are
    // numbered 0 to 2, and the grid answers 3.
    EXPECT_EQ(grid()->currentRow(), grid()->rowCount());
    // Closed without a choice: the current row stays.
    ASSERT_TRUE(grid()->setCurrentCell(0, 0));
    // The previous lookup left no row current, so row 0 was selected first; otherwise this check
    // could not tell a kept row from a lost one.
    modal.drive = [](QDialog *d) { QTest::keyClick(d, Qt::Key_Escape); };
    press(Qt::Key_F3);
    EXPECT_EQ(grid()->currentRow(), 0);
}

TEST_F(ZandakaListScreen, ThePrintPanelPreviewsTheListAsItStandsWithTheCategory)
{
    ASSERT_TRUE(open());
    child<ui::ListField>("cmb顧客区分")->setText(QStringLiteral("卸"));
    testing_support::click(list, QStringLiteral("cmd読込"));
    press(Qt::Key_F7);
    EXPECT_TRUE(child("SelEnt")->isVisible());
    testing_support::click(list, QStringLiteral("cmd印刷サブ_1"));
    EXPECT_FALSE(child("SelEnt")->isVisible());
    // The chosen category reaches the report through the session, and the report prints it in
    // fld区分.
    EXPECT_EQ(session().list.gList区分, QStringLiteral("卸"));
    QList<report::PageList> previews = testing_support::takePreviews();
    ASSERT_EQ(previews.size(), 1);
    report::Page page = previews[0].page(0);
    EXPECT_EQ(page.find(QStringLiteral("fld区分"))->text, QStringLiteral("卸"));
    // The category leaves one customer in the list, so the page holds one 名称 item.
    EXPECT_EQ(page.itemsNamed(QStringLiteral("名称")).size(), 1u);

    // After クリア the report prints the emptied table; キャンセル prints nothing.
    press(Qt::Key_F9);
    press(Qt::Key_F7);
    testing_support::click(list, QStringLiteral("cmd印刷サブ_1"));
    // The count is 1 again, not 2, because taking the previews also removes them; this one comes
    // from the second print alone.
    previews = testing_support::takePreviews();
    ASSERT_EQ(previews.size(), 1);
    page = previews[0].page(0);
    EXPECT_TRUE(page.itemsNamed(QStringLiteral("名称")).empty());
    // The second print must overwrite the 卸 left in the session by the first, or the empty report
    // would carry the old category.
    EXPECT_EQ(session().list.gList区分, QString());
    press(Qt::Key_F7);
    testing_support::click(list, QStringLiteral("cmd印刷サブ_2"));
    EXPECT_TRUE(testing_support::takePreviews().isEmpty());
    EXPECT_EQ(list->focusWidget(), child("cmb顧客区分"));
}
