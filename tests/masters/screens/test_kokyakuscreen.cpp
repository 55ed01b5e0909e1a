// The customer screen driven through its controls: the list, the ticks, the
// guarded deletions, the detail panel's registration and the function keys.

#include "kokyakuscreenfixture.h"

#include "core/screens/navigation.h"

#include <QTabWidget>

using namespace masters_testing;

namespace {

struct KokyakuScreen : KokyakuScreenFixture
{
    // Inserted as 佐藤商店, 阿部工業, 加藤屋, while the list is expected to show 阿部工業, 加藤屋, 佐藤商店, so stored
    // order and shown order cannot be confused. The third class, 特約, is given to no customer.
    void threeCustomers()
    {
        customer("佐藤商店", "さとう", "卸");
        customer("阿部工業", "あべ", "小売");
        customer("加藤屋", "かとう", "卸");
        fillKind("顧客区分", {"卸", "小売", "特約"});
    }
    // visualRect answers in viewport coordinates and an item view takes its mouse events on the
    // viewport, so the click is sent there and not to the grid itself.
    void doubleClick(int row, int column)
    {
        ui::Grid *g = grid();
        const QRect cell = g->visualRect(g->model()->index(row, column));
        QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, cell.center());
    }
    void openDetailOn(const QString &name)
    {
        // A panel still open from an earlier call is closed first, so that 詳細 is pressed with the
        // panel hidden.
        if (child("Cn顧客詳細")->isVisible())
            click("cmd詳細閉じる");
        // ASSERT_TRUE needs a function returning void, and on failure it leaves only this helper:
        // the calling test goes on with the panel closed.
        ASSERT_TRUE(grid()->setCurrentCell(rowOf(name), 1));
        click("cmd詳細");
    }
};

} // namespace

TEST_F(KokyakuScreen, OpensWithEveryCustomerAndFiltersByClassOnRead)
{
    // The customers go in before open(), since the screen is expected to list them without 読込
    // being pressed.
    threeCustomers();
    open();
    EXPECT_EQ(listed(), (QStringList{"阿部工業", "加藤屋", "佐藤商店"}));
    EXPECT_EQ(grid()->rowCount(), 3);
    EXPECT_EQ(text("txt顧客数"), "3");
    EXPECT_EQ(text("cmb表示順"), "登録順");
    EXPECT_EQ(text("cmb顧客区分選択"), "");
    EXPECT_EQ(child<ui::ListField>("cmb顧客区分選択")->count(), 3);
    EXPECT_FALSE(child("Cn顧客詳細")->isVisible());
    EXPECT_FALSE(child("Pbar")->isVisible());

    // Choosing a class reads nothing by itself; 読込 does.
    child<ui::ListField>("cmb顧客区分選択")->setCurrentIndex(2);
    EXPECT_EQ(grid()->rowCount(), 3);
    click("cmd読込");
    // Index 2 is 特約, the class no customer has, so the filtered list has no row and the count is
    // 0.
    EXPECT_EQ(grid()->rowCount(), 0);
    EXPECT_EQ(text("txt顧客数"), "0");
    // Delete empties the filter, and 読込 lists everyone again.
    focus("cmb顧客区分選択");
    key(Qt::Key_Delete);
    EXPECT_EQ(text("cmb顧客区分選択"), "");
    click("cmd読込");
    EXPECT_EQ(grid()->rowCount(), 3);

    // クリア empties the list but keeps the count.
    click("cmdクリア");
    EXPECT_EQ(grid()->rowCount(), 0);
    EXPECT_EQ(text("txt顧客数"), "3");
}

TEST_F(KokyakuScreen, TicksAllNoneAndByDoubleClickAreWrittenAtOnce)
{
    threeCustomers();
    open();
    click("cmd全選択");
    EXPECT_EQ(ticked(), 3);
    click("cmd全解除");
    EXPECT_EQ(ticked(), 0);
    focus("Grid顧客一覧");
    key(Qt::Key_F11);
    EXPECT_EQ(ticked(), 3);
    key(Qt::Key_F12);
    EXPECT_EQ(ticked(), 0);

    doubleClick(1, 2);  // anywhere on the row
    EXPECT_EQ(ticked(), 1);
    // Row 1 is 加藤屋, second in the shown order. The tick is looked up in the work table with no
    // registration in between, which tells a written tick from one only drawn in the grid.
    EXPECT_TRUE(ui::gridTruth(work.scalar("SELECT チェック FROM w顧客一覧 WHERE 名称 = '加藤屋'").toVariant()));
    // A second double-click, on another column of the same row, toggles the tick back off.
    doubleClick(1, 4);
    EXPECT_EQ(ticked(), 0);
}

TEST_F(KokyakuScreen, DeletingTickedCustomersRefusesThoseTheLedgerBills)
{
    threeCustomers();
    // The ledger row makes 加藤屋 the one of the three that has to outlive the deletion.
    sale("加藤屋");
    open();
    click("cmd全選択");

    // The queued reply is used up by the first F6; with none left, the second F6 goes through as
    // agreed.
    answers = {ui::No};
    key(Qt::Key_F6);
    // messages() returns what was shown since its previous call, which is why the next expectation
    // holds the question once and not twice.
    EXPECT_EQ(messages(), (QStringList{"削除の確認|指定された顧客 を削除します。よろしいですか"}));
    EXPECT_EQ(customers().size(), 3);

    key(Qt::Key_F6);
    EXPECT_EQ(messages(), (QStringList{"削除の確認|指定された顧客 を削除します。よろしいですか",
                                       "削除の拒否|加藤屋 は売上伝票発行済みなので削除できません。"}));
    // One refusal does not stop the others: two of the three ticked customers are deleted, and the
    // refused one stays listed with its tick taken off.
    EXPECT_EQ(customers(), (QStringList{"加藤屋"}));
    EXPECT_EQ(listed(), (QStringList{"加藤屋"}));
    EXPECT_EQ(ticked(), 0);

    // Nothing ticked: no question, the focus goes to the order list.
    key(Qt::Key_F6);
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_EQ(QApplication::focusWidget(), child("cmb表示順"));
}

TEST_F(KokyakuScreen, TheDetailPanelRegistersKeepingCodeAndBalance)
{
    threeCustomers();
    // The balance is set by SQL and never entered in the panel below, so a registration that built
    // the row from the panel's fields alone would lose the 7000.
    run(data, "UPDATE 顧客マスタ SET 残高 = 7000, 締日 = 20 WHERE 名称 = '加藤屋'");
    const qint64 code = data.scalar("SELECT code FROM 顧客マスタ WHERE 名称 = '加藤屋'").toLongLong();
    open();
    openDetailOn("加藤屋");
    EXPECT_TRUE(child("Cn顧客詳細")->isVisible());
    EXPECT_EQ(text("txt顧客名"), "加藤屋");
    EXPECT_EQ(text("txt締日"), "20");
    EXPECT_EQ(text("cmb税区分"), "外税");
    // While the panel is open the list's own delete button and order field are locked, but the
    // lookup stays usable. Closing the panel at the end unlocks deletion again.
    EXPECT_FALSE(child("cmd削除")->isEnabled());
    EXPECT_FALSE(child("cmb表示順")->isEnabled());
    EXPECT_TRUE(child("cmd顧客参照")->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), child("cmb敬称"));

    // F6 does nothing while the panel is open.
    key(Qt::Key_F6);
    EXPECT_TRUE(messages().isEmpty());

    setText("txt住所2", "3階");
    child<ui::NumberField>("num掛率")->setIntValue(90);
    key(Qt::Key_F5);
    EXPECT_EQ(messages(), (QStringList{"登録の確認|加藤屋 を登録します。よろしいですか"}));
    db::Recordset rs = data.query("SELECT * FROM 顧客マスタ WHERE 名称 = '加藤屋'");
    // A single row for the name shows that no second customer was added, and the code compared
    // next shows that it is still the same one.
    ASSERT_EQ(rs.recordCount(), 1);
    rs.moveFirst();
    EXPECT_EQ(rs.value("code").toLongLong(), code);
    EXPECT_EQ(rs.value("残高").toCurrency(), base::Currency::fromYen(7000));
    EXPECT_EQ(rs.value("住所2").toString(), "3階");
    EXPECT_EQ(rs.value("掛率").toDouble(), 90);
    EXPECT_EQ(rs.value("締日").toInt(), 20);
    // The panel is emptied and stays; the list keeps its row.
    EXPECT_EQ(text("txt顧客名"), "");
    EXPECT_TRUE(child("Cn顧客詳細")->isVisible());
    EXPECT_EQ(grid()->currentRow(), rowOf("加藤屋"));

    click("cmd詳細閉じる");
    EXPECT_TRUE(child("cmd削除")->isEnabled());
}

TEST_F(KokyakuScreen, ARenamedCustomerIsRegisteredBesideTheOldOne)
{
    threeCustomers();
    open();
    openDetailOn("佐藤商店");
    setText("txt顧客名", "佐藤商店本店");
    click("cmd登録");
    // A registration goes by the typed name, so the new name becomes a fourth customer carrying
    // the entries read from the old one, whose row stays.
    EXPECT_EQ(customers(), (QStringList{"佐藤商店", "阿部工業", "加藤屋", "佐藤商店本店"}));
    EXPECT_EQ(data.scalar("SELECT 住所1 FROM 顧客マスタ WHERE 名称 = '佐藤商店本店'").toString(), "佐藤商店の住所1");
    EXPECT_EQ(data.scalar("SELECT 請求先名 FROM 顧客マスタ WHERE 名称 = '佐藤商店'").toString(), "佐藤商店");
    // The list shows it from its next reading on.
    EXPECT_EQ(grid()->rowCount(), 3);
}

TEST_F(KokyakuScreen, LeavingTheNameFieldReadsThatCustomerWhateverItsCharacters)
{
    // Each name trips a different careless comparison: a quote ends an SQL literal, % is a
    // wildcard in LIKE, and full-width letters equal half-width ones when width is ignored.
    for (const char *name : {"O'Brien", "100%商事", "ＡＢＣ商店"})
        customer(name, "よみ");
    run(data, "UPDATE 顧客マスタ SET 備考 = 名称 || 'の備考'");
    open();
    click("cmd詳細");
    // ABC商店 was never stored and differs from ＡＢＣ商店 only in width, so it must find nobody and
    // leave the note empty.
    for (const char *name : {"O'Brien", "100%商事", "ＡＢＣ商店", "ABC商店"}) {
        SCOPED_TRACE(name);
        focus("txt顧客名");
        setText("txt顧客名", name);
        // A leftover is planted in the note, so that neither a found nor an unknown name can pass
        // by leaving the field untouched.
        setText("txt備考", "残り物");
        focus("txtふりがな");
        EXPECT_EQ(text("txt備考"), QString(name) == "ABC商店" ? "" : QString(name) + "の備考");
    }
}

TEST_F(KokyakuScreen, DaysOutOfRangeAreRefusedBeforeTheQuestionAndTheEntriesStay)
{
    threeCustomers();
    open();
    openDetailOn("阿部工業");
    setText("txt締日", "45");
    setText("txt住所2", "入力中");
    key(Qt::Key_F5);
    // The one message is the warning: the range check stops the registration before its question
    // is reached.
    EXPECT_EQ(messages(), (QStringList{"入力注意|締日が指定範囲外です。確認してください"}));
    EXPECT_EQ(QApplication::focusWidget(), child("txt締日"));
    EXPECT_EQ(text("txt住所2"), "入力中");
    EXPECT_TRUE(data.scalar("SELECT 住所2 FROM 顧客マスタ WHERE 名称 = '阿部工業'").isNull());
}

TEST_F(KokyakuScreen, AFailedRegistrationSaysSoAndKeepsTheEntries)
{
    threeCustomers();
    open();
    openDetailOn("阿部工業");
    setText("txt住所2", "入力中");
    // Writes are made to fail only now, because threeCustomers() has to fill the same table first.
    failWrites("顧客マスタ");
    click("cmd登録");
    EXPECT_EQ(messages(), (QStringList{"登録の確認|阿部工業 を登録します。よろしいですか",
                                       "登録の失敗|データ  阿部工業 を登録できませんでした。"}));
    EXPECT_EQ(text("txt顧客名"), "阿部工業");
    EXPECT_EQ(text("txt住所2"), "入力中");
    EXPECT_EQ(customers().size(), 3);
}

TEST_F(KokyakuScreen, ThePanelAsksBeforeDeletingAndRefusesACustomerTheLedgerBills)
{
    threeCustomers();
    customer("O'Brien", "おぶ");
    sale("佐藤商店");
    open();
    openDetailOn("佐藤商店");
    click("cmd顧客詳細削除");
    // In the panel the question comes first and the ledger check follows the agreement, so a
    // refusal costs two messages.
    EXPECT_EQ(messages(), (QStringList{"削除の確認|佐藤商店 を削除します。よろしいですか",
                                       "削除の拒否|佐藤商店 は売上伝票発行済みなので削除できません。"}));
    EXPECT_EQ(text("txt顧客名"), "佐藤商店");

    // Billed to a customer with ledger rows: refused too.
    openDetailOn("阿部工業");
    // The new billing name is only typed, not registered, so the refusal must go by the panel's
    // entry and not by the stored row.
    setText("txt請求先", "佐藤商店");
    click("cmd顧客詳細削除");
    EXPECT_EQ(messages().size(), 2);
    EXPECT_EQ(customers().size(), 4);

    openDetailOn("O'Brien");
    answers = {ui::No};
    click("cmd顧客詳細削除");
    EXPECT_EQ(customers().size(), 4);
    // The queued No stopped the first click. This one is agreed to, so the messages hold two
    // questions and one notice.
    click("cmd顧客詳細削除");
    EXPECT_EQ(messages(), (QStringList{"削除の確認|O'Brien を削除します。よろしいですか",
                                       "削除の確認|O'Brien を削除します。よろしいですか", "RumoⅡ販売管理|O'Brien を削除しました"}));
    EXPECT_EQ(customers(), (QStringList{"佐藤商店", "阿部工業", "加藤屋"}));
    EXPECT_EQ(grid()->rowCount(), 3);
    EXPECT_EQ(text("txt顧客名"), "");
}

TEST_F(KokyakuScreen, KeysFollowThePanelsShown)
{
    threeCustomers();
    open();
    click("cmd詳細");
    // Enter in an empty honorific takes the first entry, then moves on.
    fillKind("敬称", {"様", "御中"});
    // The kinds are stored after the panel was opened, so its field is given the same entries by
    // hand.
    child<ui::ListField>("cmb敬称")->addItems({"様", "御中"});
    focus("cmb敬称");
    key(Qt::Key_Return);
    EXPECT_EQ(text("cmb敬称"), "様");
    EXPECT_EQ(QApplication::focusWidget(), child("txt印刷名"));
    // The mail field moves on to the second page; ← from its first field back.
    focus("txtMail");
    key(Qt::Key_Return);
    EXPECT_EQ(child<QTabWidget>("SSTab1")->currentIndex(), 1);
    EXPECT_EQ(QApplication::focusWidget(), child("cmb税区分"));
    key(Qt::Key_Left);
    EXPECT_EQ(child<QTabWidget>("SSTab1")->currentIndex(), 0);
    EXPECT_EQ(QApplication::focusWidget(), child("txtMail"));
    // Esc with the panel shown: the focus goes to the list.
    key(Qt::Key_Escape);
    EXPECT_EQ(QApplication::focusWidget(), grid());
    EXPECT_TRUE(child("Cn顧客詳細")->isVisible());

    // Esc closes the print panel first, and only then the screen.
    key(Qt::Key_F7);
    EXPECT_TRUE(child("frm印刷選択")->isVisible());
    // Printing hides the detail panel. That is why the second Esc below finds no panel left and
    // closes the screen, where the earlier Esc only moved the focus.
    EXPECT_FALSE(child("Cn顧客詳細")->isVisible());
    key(Qt::Key_Escape);
    EXPECT_FALSE(child("frm印刷選択")->isVisible());
    EXPECT_TRUE(screen->isVisible());
    key(Qt::Key_Escape);
    EXPECT_FALSE(screen->isVisible());
}

TEST_F(KokyakuScreen, TheListFieldsMoveToEachOtherAndTheButtonsNavigate)
{
    threeCustomers();
    open();
    focus("cmb顧客区分選択");
    key(Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), child("cmb表示順"));
    key(Qt::Key_Up);
    EXPECT_EQ(QApplication::focusWidget(), child("cmb顧客区分選択"));
    key(Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), child("cmb表示順"));
    key(Qt::Key_Delete);
    // Unlike the class filter, the order field is not emptied by Delete: the list keeps an order.
    EXPECT_EQ(text("cmb表示順"), "登録順");

    // The hint button hands its keys over; メニュー records the screen.
    QStringList hint;
    core::setHintKeysHandler([&](const QString &f, const QString &c, const QString &t) { hint = {f, c, t}; });
    click("cmdHint");
    // The handler captures the local hint by reference and is held outside the test, so it is
    // taken out before hint goes out of scope.
    core::setHintKeysHandler(nullptr);
    EXPECT_EQ(hint, (QStringList{"Kokyaku", "cmdHint", "顧客情報"}));
    key(Qt::Key_F2);
    EXPECT_EQ(core::session().formStack.entries()[0], "Kokyaku");
    EXPECT_TRUE(screen->isVisible());
}
