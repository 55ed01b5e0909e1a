// The page of one customer's product sales history: read when the customer
// field is left, written back by 登録, ticked rows removed by 行削除.
#include "maintenance/screens/hosyuhistory.h"

#include "core/session.h"
#include "platform/com/create.h"
#include "platform/com/patronseek.h"
#include "platform/ui/grid.h"
#include "platform/ui/listfield.h"
#include "tests/support/printers.h"
#include "tests/support/screenkit.h"

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using core::session;
using testing_support::settle;

namespace {

// Hosts the page over three stored products of one customer. The page reads when focus leaves the
// customer field, so the fixture needs a shown, active window and not just the page object.
class HosyuHistoryPageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        testing_support::openSession(files);
        // The counts 3, 12 and 7 are deliberately out of order: stored order is りんご, みかん, ぶどう,
        // while the grid shows them by falling count as みかん, ぶどう, りんご.
        sold(QStringLiteral("山田商店"), 1, QStringLiteral("りんご"), 3);
        sold(QStringLiteral("山田商店"), 2, QStringLiteral("みかん"), 12);
        sold(QStringLiteral("山田商店"), 3, QStringLiteral("ぶどう"), 7);
        // The page in a window of its own, as the maintenance screen hosts it.
        window = new QWidget;
        window->setObjectName(QStringLiteral("Hosyu"));
        window->setWindowTitle(QStringLiteral("保守"));
        auto *layout = new QVBoxLayout(window);
        // The factory returns a more general pointer, hence the cast. The page belongs to the
        // window and is deleted with it.
        page = static_cast<maintenance::HosyuHistoryPage *>(maintenance::createHosyuHistoryPage(window));
        layout->addWidget(page);
        page->AddCmd顧客名({QStringLiteral("山田商店"), QStringLiteral("青木工業")});
        page->Clear売上実績();
        window->show();
        // Focus moves between fields only in an active window; without this the leave event that
        // starts the read might not come.
        QApplication::setActiveWindow(window);
        settle();
    }
    void TearDown() override
    {
        // The window goes before the session closes, so the page never outlives the database it
        // reads.
        delete window;
        testing_support::closeSession();
    }
    void sold(const QString &customer, int code, const QString &product, int times)
    {
        const db::Error e = session().gDataDB.exec(
            QStringLiteral("INSERT INTO 商品売上実績 (顧客名称, code, 名称, 商品区分, 単位, 単価, 非課税, 回数) "
                           "VALUES (?, ?, ?, '果物', '個', 100, 0, ?)"),
            {customer, code, product, times});
        // A fatal assertion returns from this helper alone, not from the calling test, and needs a
        // void function.
        ASSERT_FALSE(e) << qPrintable(e.text());
    }
    QStringList stored()
    {
        QStringList out;
        // Ordering by rowid shows the order in which rows were written, so a rewrite from the grid
        // can be told from rows left in place. An entry looks like りんご/100.
        session().gDataDB.forEach(QStringLiteral("SELECT 名称, 単価 FROM 商品売上実績 WHERE 顧客名称 = '山田商店' ORDER BY rowid"), {},
                                  [&](const QList<db::Value> &row) {
                                      out << row[0].toString() + QLatin1Char('/') + row[1].toString();
                                      return true;
                                  });
        return out;
    }
    template<class T = QWidget> T *child(const char *name) { return testing_support::child<T>(page, QString::fromUtf8(name)); }
    ui::Grid *grid() { return child<ui::Grid>("Grid商品売上実績"); }
    ui::ListField *customer() { return child<ui::ListField>("cmb顧客売上実績"); }
    QStringList shown()
    {
        QStringList out;
        for (int row = 0; row < grid()->rowCount(); ++row)
            out << grid()->text(row, 2);
        return out;
    }
    // Types the customer and leaves the field for the grid.
    void chooseCustomer(const QString &name)
    {
        // Focus enters the field first so that moving to the grid counts as leaving it. On a
        // second call the grid already has the focus, and without this step nothing would be read
        // again.
        customer()->setFocus();
        customer()->setText(name);
        grid()->setFocus();
        settle();
    }

    testing_support::TestFiles files;
    testing_support::ModalScript modal;
    QWidget *window = nullptr;
    maintenance::HosyuHistoryPage *page = nullptr;
};

} // namespace

TEST_F(HosyuHistoryPageTest, LeavingTheCustomerFieldReadsItsHistoryAndDropsUnsavedEdits)
{
    EXPECT_EQ(grid()->rowCount(), 0);
    chooseCustomer(QStringLiteral("山田商店"));
    EXPECT_EQ(shown(), (QStringList{QStringLiteral("みかん"), QStringLiteral("ぶどう"), QStringLiteral("りんご")}));
    // The price is committed to the grid but never registered, so reading again must bring back
    // the stored 100 without asking anything.
    ASSERT_TRUE(grid()->setValue(0, QStringLiteral("単価"), QVariant::fromValue(base::Currency::fromYen(150))));
    ASSERT_TRUE(grid()->commit());
    chooseCustomer(QStringLiteral("山田商店"));
    EXPECT_EQ(grid()->text(0, 5), QStringLiteral("100.00"));
    EXPECT_TRUE(modal.messages().isEmpty());
}

TEST_F(HosyuHistoryPageTest, 登録AsksThenRewritesTheHistoryAndNothingHappensWithoutACustomer)
{
    testing_support::click(page, QStringLiteral("cmd登録商品実績"));
    EXPECT_TRUE(modal.asked.isEmpty()) << "no customer, no question";

    chooseCustomer(QStringLiteral("山田商店"));
    // There is no commit() here, unlike the test above: the 150 found in the table later shows
    // that 登録 also takes an edit the clerk has not closed.
    ASSERT_TRUE(grid()->setCurrentCell(0, 5));
    ASSERT_TRUE(grid()->setValue(0, QStringLiteral("単価"), QVariant::fromValue(base::Currency::fromYen(150))));
    // One No is queued for the first click. The second click finds no queued answer and goes
    // ahead.
    modal.answers << ui::ModalAnswer::ofCode(QMessageBox::No);
    testing_support::click(page, QStringLiteral("cmd登録商品実績"));
    // After No the first stored row is still りんご, the one inserted first, at its old price.
    EXPECT_EQ(stored().first(), QStringLiteral("りんご/100"));
    testing_support::click(page, QStringLiteral("cmd登録商品実績"));
    // The rows now lie in grid order, みかん first, because registering replaces the customer's whole
    // history with what the grid holds.
    EXPECT_EQ(stored(), (QStringList{QStringLiteral("みかん/150"), QStringLiteral("ぶどう/100"), QStringLiteral("りんご/100")}));
    EXPECT_EQ(modal.messages(), (QStringList{QStringLiteral("登録の確認 | 商品売上実績 を登録します。よろしいですか"),
                                             QStringLiteral("登録の確認 | 商品売上実績 を登録します。よろしいですか"),
                                             QStringLiteral("登録完了 | データ  商品売上実績 を登録しました。")}));
}

TEST_F(HosyuHistoryPageTest, 行削除RemovesExactlyTheTickedRowsAndSaysTheyWereRegistered)
{
    testing_support::click(page, QStringLiteral("cmd行削除"));
    EXPECT_TRUE(modal.asked.isEmpty()) << "an empty grid deletes nothing";
    chooseCustomer(QStringLiteral("山田商店"));
    testing_support::click(page, QStringLiteral("cmd行削除"));
    EXPECT_TRUE(modal.asked.isEmpty()) << "nothing ticked, nothing asked";

    // Column 0 holds the tick. Rows 0 and 2 are みかん and りんご in display order, so ぶどう in the middle
    // must survive; going by position in the table would give the same pair, which is why the
    // names are checked below.
    ASSERT_TRUE(grid()->setValue(0, 0, true));
    ASSERT_TRUE(grid()->setValue(2, 0, true));
    testing_support::click(page, QStringLiteral("cmd行削除"));
    EXPECT_EQ(stored(), QStringList{QStringLiteral("ぶどう/100")});
    EXPECT_EQ(shown(), QStringList{QStringLiteral("ぶどう")});
    EXPECT_EQ(modal.messages(), (QStringList{QStringLiteral("削除の確認 | 指定されたデータ を削除します。よろしいですか"),
                                             QStringLiteral("登録完了 | データ  商品売上実績 を登録しました。")}));
    // After the deletion the focus is back in the grid, ready for further work on the rows.
    EXPECT_EQ(QApplication::focusWidget(), grid());

    // Every row ticked away leaves the customer without history.
    ASSERT_TRUE(grid()->setValue(0, 0, true));
    testing_support::click(page, QStringLiteral("cmd行削除"));
    EXPECT_TRUE(stored().isEmpty());
}

TEST_F(HosyuHistoryPageTest, TheCustomerLookupPutsTheNameIntoTheFieldForTheNextRead)
{
    ASSERT_TRUE(com::create<com::ClsPatronSeek2>()) << "the customer lookup library is built with the program";
    // The lookup searches the customer master, which the fixture leaves empty because the page
    // itself needs just the sales history.
    session().gDataDB.exec(QStringLiteral("INSERT INTO 顧客マスタ (名称, ふりがな) VALUES ('山田商店', 'やまだ')"));
    // Runs while the lookup dialog is open: it searches by part of the name, selects the first hit
    // and takes it over with F10.
    modal.drive = [](QDialog *d) {
        d->findChild<QLineEdit *>(QStringLiteral("txt顧客名"))->setText(QStringLiteral("山田"));
        testing_support::click(d, QStringLiteral("cmd顧客参照"));
        auto *g = d->findChild<QTableView *>(QStringLiteral("Grid参照"));
        ASSERT_TRUE(g);
        // Item views receive mouse events on their viewport but key events on the view itself, so
        // the two calls have different targets.
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->model()->index(0, 0)).center());
        QTest::keyClick(g, Qt::Key_F10);
    };
    testing_support::click(page, QStringLiteral("cmd顧客商品実績"));
    // The dialog had the activation; the window is made active again before its focus is checked.
    QApplication::setActiveWindow(window);
    settle();
    EXPECT_EQ(customer()->text(), QStringLiteral("山田商店"));
    EXPECT_EQ(window->focusWidget(), customer());
    EXPECT_EQ(grid()->rowCount(), 0) << "read when the field is left";
    testing_support::click(page, QStringLiteral("cmd読込"));
    EXPECT_EQ(grid()->rowCount(), 3);
}
