/*
 * Tests the way from a filled slip screen through F5 and its option panel into the ledger, and
 * what happens when saving is refused or fails. The slip comes from fillSlip() or from simulated
 * typing and pasting, option() presses a button of the panel, and the outcome is read from the
 * data database. A successful save empties the screen and moves on to the next number, so values
 * to be compared with the stored slip are taken from the fields beforehand.
 */
#include "udenfixture.h"

#include <QPointer>
#include <QPushButton>

using namespace sales_testing;
using core::session;

namespace {

class UdenSave : public UdenScreen
{
protected:
    // A customer and two lines, as the clerk leaves them on the screen.
    void fillSlip()
    {
        child<ui::ListField>("cmb顧客名")->setText(QStringLiteral("山田商店"));
        // Writes 品1 and 品2 straight into the work table, past the grid, so the tax is set by hand
        // as well.
        ASSERT_FALSE(session().gWorkDB.exec(QStringLiteral(
            "UPDATE w売伝明細 SET 商品名 = '品' || 行番号, 数量 = 1, 単価 = 1000, 金額 = 1000 WHERE 行番号 <= 2")));
        child<ui::NumberField>("txt税計")->setValue(base::Currency::fromYen(100));
    }
    // Press F5 first to open the panel; findChild finds a button on a hidden panel too, so a
    // forgotten F5 is not reported here.
    void option(int i)
    {
        auto *b = uden->findChild<QPushButton *>(QStringLiteral("cmd登録サブ_%1").arg(i));
        ASSERT_TRUE(b);
        b->click();
        shelltest::settle();
    }
    // Counts the rows of all slips, which works because each test starts with fresh files.
    int ledgerRows() { return session().gDataDB.scalar(QStringLiteral("SELECT count(*) FROM 顧客元帳")).toInt(); }
};

} // namespace

TEST_F(UdenSave, F5OffersTheOptionsAndSaveStartsTheNextSlip)
{
    counter(41);
    ASSERT_TRUE(open());
    press(Qt::Key_F5);
    EXPECT_TRUE(child("SelEnt")->isVisible());
    EXPECT_EQ(focused(), "cmd登録サブ_0");
    press(Qt::Key_Escape);
    EXPECT_FALSE(child("SelEnt")->isVisible());

    fillSlip();
    press(Qt::Key_F5);
    option(2);
    // One message only: the default answer accepts the question, and a successful save is not
    // announced.
    EXPECT_EQ(messages(), QStringList({QStringLiteral(" 山田商店 を登録します。よろしいですか")}));
    EXPECT_EQ(ledgerRows(), 3);  // two lines and the slip tax
    // Two lines of 1000 and the tax of 100 entered by hand, with no payment.
    EXPECT_EQ(session().gDataDB.scalar(QStringLiteral("SELECT 残高 FROM 顧客マスタ WHERE 名称 = '山田商店'")).toCurrency(),
              base::Currency::fromYen(2100));
    EXPECT_EQ(text("txt伝票番号"), "43");
    EXPECT_EQ(text("cmb顧客名"), "");
    EXPECT_TRUE(child<ui::TimeField>("txtTime")->isNull());
    EXPECT_FALSE(child("SelEnt")->isVisible());
    EXPECT_EQ(focused(), "txt伝票番号");
}

TEST_F(UdenSave, ANameTypedAfterTheQuantityAndPriceSavesThePriceTheAmountAndTheTotal)
{
    counter(41);
    ASSERT_TRUE(open());
    ui::Grid *grid = child<ui::Grid>("Grid明細");
    // Places the cursor anew for each entry, so it does not matter where Return moved it; Return
    // commits the typed text.
    const auto enter = [&](const char *column, const QString &typed) {
        grid->setFocus();
        grid->setCurrentCell(0, grid->columnOf(QString::fromUtf8(column)));
        testing_support::typeKeys(typed);
        press(Qt::Key_Return);
    };
    // The name comes last on purpose, and 金額 is not typed at all: 1 x 1000 has to survive the
    // later entry of the name.
    enter("数量", QStringLiteral("1"));
    enter("単価", QStringLiteral("1000"));
    enter("商品名", QStringLiteral("特注品"));
    child<ui::ListField>("cmb顧客名")->setText(QStringLiteral("山田商店"));
    // Taken before saving, which clears the field. The stored total is compared with it, so the
    // test does not depend on a tax rate.
    const std::optional<base::Currency> shown = child<ui::NumberField>("txt合計")->value();
    EXPECT_TRUE(shown.has_value());
    press(Qt::Key_F5);
    option(2);

    db::Database &data = session().gDataDB;
    const auto line = [&](const char *column) {
        return data.scalar(QStringLiteral("SELECT %1 FROM 顧客元帳 WHERE 伝票番号 = 42 AND 伝票区分 = 1")
                               .arg(QString::fromUtf8(column)));
    };
    EXPECT_EQ(line("単価").toCurrency(), base::Currency::fromYen(1000));
    EXPECT_EQ(line("金額").toCurrency(), base::Currency::fromYen(1000));
    const db::Value total = data.scalar(QStringLiteral("SELECT 金額 FROM 顧客元帳ヘッダ WHERE 伝票番号 = 42"));
    EXPECT_FALSE(total.isNull()) << "the slip's total is stored as a number";
    EXPECT_EQ(total.toCurrency(), shown.value_or(base::Currency()));
}

TEST_F(UdenSave, AMissingCustomerIsNamedAndNothingIsSaved)
{
    ASSERT_TRUE(open());
    press(Qt::Key_F5);
    // The required fields are checked before the save question, so the refusal is the only
    // message.
    option(0);
    EXPECT_EQ(messages(), QStringList({QStringLiteral("入力必須項目が空白です。")}));
    EXPECT_FALSE(child("SelEnt")->isVisible());
    EXPECT_EQ(focused(), "cmb顧客名");
    EXPECT_EQ(ledgerRows(), 0);
}

TEST_F(UdenSave, AFailedSaveClosesTheScreenAndTheSlipComesBackFromTheWatchCenter)
{
    counter(41);
    ASSERT_TRUE(open());
    fillSlip();
    child<ui::TextField>("txt備考")->setText(QStringLiteral("至急"));
    // Makes the insert of the slip header fail, on the session's own connection because a TEMP
    // trigger is not seen by others.
    ASSERT_FALSE(session().gDataDB.exec(QStringLiteral(
        "CREATE TEMP TRIGGER injected BEFORE INSERT ON 顧客元帳ヘッダ BEGIN SELECT RAISE(ABORT, 'disk'); END")));
    // The failed save may destroy the screen, which leaves uden dangling; QPointer turns null
    // instead.
    QPointer<QWidget> screen = uden;
    press(Qt::Key_F5);
    option(2);
    shelltest::settle();
    EXPECT_FALSE(screen && screen->isVisible());
    EXPECT_EQ(ledgerRows(), 0);
    EXPECT_EQ(session().watch.gWatch工程, 3);
    bool watchCenterShown = false;
    // Any modal of the kind "dialog" counts, whatever its title.
    for (const ui::ModalRequest &r : ui::Modal::history())
        watchCenterShown |= r.kind == u"dialog";
    EXPECT_TRUE(watchCenterShown);

    // 再表示 sets the flag and opens the screen, which restores the slip.
    session().watch.gWatch売上再表示 = true;
    // Also points uden at the new screen, which child() needs from here on.
    ASSERT_TRUE(open());
    EXPECT_EQ(text("txt伝票番号"), "42");
    EXPECT_EQ(text("cmb顧客名"), "山田商店");
    EXPECT_EQ(text("txt備考"), "至急");
    EXPECT_EQ(child<ui::NumberField>("txt税計")->value(), base::Currency::fromYen(100));
    // Grid rows count from 0 and work table rows from 1, so row 1 holds 品2.
    EXPECT_EQ(child<ui::Grid>("Grid明細")->value(1, "商品名").toString(), "品2");
    EXPECT_FALSE(session().watch.gWatch売上再表示);
}

TEST_F(UdenSave, PastedTextsAreStoredAsTheFieldsShowThemWithoutControlCharacters)
{
    counter(100);
    ASSERT_TRUE(open());
    ui::Grid *grid = child<ui::Grid>("Grid明細");
    for (const testing_support::HostileText &h : testing_support::hostileTexts()) {
        SCOPED_TRACE(h.name);
        // Read in each round, since every save moves the screen on to the next number.
        const QString number = text("txt伝票番号");
        for (const char *field : {"cmb顧客名", "txt住所1", "txt住所2"}) {
            focus(field);
            // The number in front makes the customer differ from round to round and keeps the
            // required field filled whatever remains of the pasted text.
            testing_support::pasteOver(number + h.text);
            focus("txt伝票番号");
        }
        grid->setFocus();
        grid->setCurrentCell(0, grid->columnOf(QStringLiteral("商品名")));
        testing_support::pasteOver(h.text);
        press(Qt::Key_Return);
        // The expected values are what the fields made of the pasted text, not the text itself.
        const QStringList shown = {text("cmb顧客名"), text("txt住所1"), text("txt住所2"),
                                   grid->value(0, QStringLiteral("商品名")).toString()};
        // Drops earlier messages, so a failure below reports only those of this save.
        messages();
        press(Qt::Key_F5);
        option(2);
        QStringList kept;
        // The ledger numbers its lines from 0, so this joins the header with the first goods line.
        db::Recordset rs = session().gDataDB.query(
            QStringLiteral("SELECT h.名称, h.住所1, h.住所2, l.商品名, l.顧客名, l.請求先名 FROM 顧客元帳ヘッダ h JOIN 顧客元帳 l "
                           "ON l.伝票番号 = h.伝票番号 AND l.伝票区分 = 1 AND l.行番号 = 0 WHERE h.伝票番号 = ?"),
            {number.toInt()});
        rs.moveFirst();
        for (int i = 0; !rs.eof() && i < 6; ++i)
            kept << rs.value(i).toString();
        ASSERT_FALSE(kept.isEmpty()) << "the slip was not saved: " << qPrintable(messages().join(u'|'));
        // The customer is expected twice more, as the line's customer and as its billing name,
        // because no other billing name was entered.
        EXPECT_EQ(kept, (shown + QStringList{shown[0], shown[0]}));
        for (const QString &t : kept)
            EXPECT_FALSE(testing_support::hasControlCharacter(t)) << qPrintable(t.left(40));
    }
}
