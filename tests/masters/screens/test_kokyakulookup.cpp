// The customer screen's lookups: the customer and billing lookups of the
// customer library, the postal lookup and the address from a postal code.

#include "kokyakuscreenfixture.h"

#include <QFile>
#include <QPushButton>
#include <QTest>
#include <QTableView>

using namespace masters_testing;

namespace {

// Three customers to choose from, and scripts that work the lookup dialogs. A script only stores a
// function in driveDialog, so it must be set before the key or click that opens the dialog, and it
// stays in force until replaced or set to null.
struct KokyakuLookup : KokyakuScreenFixture
{
    void SetUp() override
    {
        // The base opens the session first. The customers are added before any test calls open(),
        // so the screen finds them when it is built.
        KokyakuScreenFixture::SetUp();
        customer("佐藤商店", "さとう");
        customer("阿部工業", "あべ");
        customer("加藤屋", "かとう");
    }
    // Picks the customer of that name in the customer lookup (every reading listed).
    void choose(const QString &name)
    {
        // The name is captured by value because the function runs later, after choose() has
        // returned.
        driveDialog = [name](QDialog *d) {
            for (QPushButton *b : d->findChildren<QPushButton *>(QStringLiteral("cmd50(49)")))
                b->click();
            auto *g = d->findChild<QTableView *>(QStringLiteral("Grid参照"));
            // A failed assertion here leaves only this function. The dialog is then answered as
            // rejected and the test goes on.
            ASSERT_TRUE(g);
            for (int r = 0; r < g->model()->rowCount(); ++r) {
                if (g->model()->index(r, 0).data().toString() == name) {
                    const QPoint at = g->visualRect(g->model()->index(r, 0)).center();
                    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, at);
                    QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, at);
                    // Returning here keeps the failure below for the case where no row has the
                    // name.
                    return;
                }
            }
            ADD_FAILURE() << "no row " << qPrintable(name);
        };
    }
    // Types a postal code and the block number into the postal lookup and takes the row.
    void choosePostal(const QString &code, const QString &block)
    {
        // Return in the code field comes first, to look up the code; the block number is added
        // next, and F10 takes the row.
        driveDialog = [code, block](QDialog *d) {
            auto *field = d->findChild<QLineEdit *>(QStringLiteral("TXT郵便番号"));
            ASSERT_TRUE(field);
            field->setText(code);
            QTest::keyClick(field, Qt::Key_Return);
            d->findChild<QLineEdit *>(QStringLiteral("TXT番地"))->setText(block);
            QTest::keyClick(field, Qt::Key_F10);
        };
    }
};

} // namespace

TEST_F(KokyakuLookup, TheCustomerLookupMovesTheListToTheChosenCustomer)
{
    open();
    choose("加藤屋");
    key(Qt::Key_F3);
    EXPECT_EQ(grid()->currentRow(), rowOf("加藤屋"));
    EXPECT_EQ(QApplication::focusWidget(), grid());

    // With the panel shown the list moves and the panel reads its own name again.
    ASSERT_TRUE(grid()->setCurrentCell(rowOf("阿部工業"), 1));
    click("cmd詳細");
    // An edit that is never registered, to show whether the panel is read again.
    setText("txt住所2", "未登録の変更");
    choose("佐藤商店");
    click("cmd顧客参照");
    EXPECT_EQ(grid()->currentRow(), rowOf("佐藤商店"));
    EXPECT_EQ(text("txt顧客名"), "阿部工業");
    // The typed text is gone: the panel was filled again from the stored record of 阿部工業, although
    // the list now stands on 佐藤商店.
    EXPECT_EQ(text("txt住所2"), "");
    EXPECT_EQ(QApplication::focusWidget(), child("cmb敬称"));

    // Closed without a choice: nothing moves.
    driveDialog = nullptr;
    // With no script the fixture answers the dialog as rejected, the same as closing it.
    click("cmd顧客参照");
    EXPECT_EQ(grid()->currentRow(), rowOf("佐藤商店"));
}

TEST_F(KokyakuLookup, TheBillingLookupFillsOnlyTheBillingField)
{
    open();
    ASSERT_TRUE(grid()->setCurrentCell(rowOf("阿部工業"), 1));
    click("cmd詳細");
    choose("佐藤商店");
    click("CSCmdBtn3");
    EXPECT_EQ(text("txt請求先"), "佐藤商店");
    EXPECT_EQ(text("txt顧客名"), "阿部工業");
    // A lookup closed without a choice must keep the billing name already filled in.
    driveDialog = nullptr;
    click("CSCmdBtn3");
    EXPECT_EQ(text("txt請求先"), "佐藤商店");
}

TEST_F(KokyakuLookup, ThePostalLookupReplacesTheCodeAndTheFirstAddressLine)
{
    open();
    click("cmd詳細");
    setText("txt郵便番号", "999");
    setText("txt住所1", "元の住所");
    setText("txt住所2", "2行目");
    // First the cancelled lookup: both fields keep their text and the focus returns to the code.
    // After a choice it goes to the first address line instead.
    driveDialog = nullptr;
    click("cmd郵便番号");
    EXPECT_EQ(text("txt郵便番号"), "999");
    EXPECT_EQ(text("txt住所1"), "元の住所");
    EXPECT_EQ(QApplication::focusWidget(), child("txt郵便番号"));

    choosePostal("1000001", "1-1");
    click("cmd郵便番号");
    EXPECT_EQ(text("txt郵便番号"), "1000001");
    // The block number is joined straight to the address found: 東京都千代田区千代田 and 1-1.
    EXPECT_EQ(text("txt住所1"), "東京都千代田区千代田1-1");
    EXPECT_EQ(text("txt住所2"), "2行目");
    EXPECT_EQ(QApplication::focusWidget(), child("txt住所1"));
    // The next key adds to the address instead of replacing it.
    QCoreApplication::processEvents();
    auto *address = screen->findChild<QLineEdit *>(QStringLiteral("txt住所1"));
    EXPECT_FALSE(address->hasSelectedText());
    EXPECT_EQ(address->cursorPosition(), address->text().size());
}

TEST_F(KokyakuLookup, LeavingThePostalCodeFillsAnEmptyFirstAddressLine)
{
    open();
    click("cmd詳細");
    setText("txt住所1", "");
    // The fill happens when the focus leaves the code, so each case enters the field, sets the
    // code and moves on to another field.
    focus("txt郵便番号");
    setText("txt郵便番号", "1000003");
    focus("txt住所2");
    EXPECT_EQ(text("txt住所1"), "東京都千代田区一ツ橋");

    focus("txt郵便番号");
    setText("txt郵便番号", "1000001");
    focus("txt住所2");
    EXPECT_EQ(text("txt住所1"), "東京都千代田区一ツ橋");  // not empty: kept

    setText("txt住所1", "");
    focus("txt郵便番号");
    // This code yields no address, so the empty line stays empty and no text is put in its place.
    setText("txt郵便番号", "9999999");
    focus("txt住所2");
    EXPECT_EQ(text("txt住所1"), "");
}

TEST_F(KokyakuLookup, WithoutThePostalDictionaryTheLookupSaysSo)
{
    // Asserted, because with the dictionary still in place the message could not be tested.
    ASSERT_TRUE(QFile::remove(files.yubinPath()));
    open();
    click("cmd詳細");
    click("cmd郵便番号");
    EXPECT_EQ(messages(), (QStringList{"ファイルなし|郵便番号辞書がありません。確認してください。"}));
}

TEST_F(KokyakuLookup, AMouseClickOnThePostalButtonOpensTheLookup)
{
    open();
    click("cmd詳細");
    // With an empty block number the address ends at the town, with nothing appended.
    choosePostal("1000001", "");
    QTest::mouseClick(child<QPushButton>("cmd郵便番号"), Qt::LeftButton);
    EXPECT_EQ(text("txt郵便番号"), "1000001");
    EXPECT_EQ(text("txt住所1"), "東京都千代田区千代田");
}
