/*
 * Works the estimate screen as a clerk does, through its menu button, keys and fields, and checks
 * the texts, the focus, the work tables and the code master afterwards. Tests prepare stored data
 * first, then bring up the menu where company settings matter, change those settings, and open the
 * screen last, since opening fills the lists and defaults. Numbers and names pass between screens
 * through the session's handover, which several tests fill or read directly. Values are mostly
 * picked so that a wrong source would show, such as a company default that differs from the
 * customer's own.
 */
#include "mitumorifixture.h"

#include "platform/com/create.h"
#include "platform/com/patronseek.h"
#include "sales/screens/uden.h"

#include <QDialog>
#include <QFile>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QToolButton>

using namespace estimates_testing;
using core::session;

namespace {

// The number field gives this notice for 0 and for 2147483648 too, not just for a blank.
const QString kCheckNotice = QStringLiteral("入力必須項目が空白です。");

} // namespace

TEST_F(MitumoriScreen, TheMenuOpensANewEstimateWithTheNextNumberAndItsLists)
{
    // The last number used: the screen proposes 41 + 1 = 42.
    counter(41);
    data(QStringLiteral("INSERT INTO 顧客マスタ (名称, ふりがな, クイック) VALUES "
                        "('山田商店', 'やまだ', 'する'), ('青木工務店', 'あおき', 'する'), ('佐藤様', 'さとう', 'しない')"));
    // Entered with code 3 before code 1, so the list order 鈴木, 田中 below can only come from the
    // codes.
    code(QStringLiteral("担当"), 3, QStringLiteral("田中"));
    code(QStringLiteral("担当"), 1, QStringLiteral("鈴木"));
    code(QStringLiteral("敬称"), 1, QStringLiteral("様"));
    code(QStringLiteral("見積ランク"), 1, QStringLiteral("Ａ"));
    code(QStringLiteral("支払条件"), 2, QStringLiteral("月末締め翌月末払い"));
    code(QStringLiteral("支払条件"), 1, QStringLiteral("現金"));
    code(QStringLiteral("受渡場所"), 1, QStringLiteral("貴社指定場所"));
    code(QStringLiteral("有効期限"), 1, QStringLiteral("１ヶ月"));
    code(QStringLiteral("単位"), 1, QStringLiteral("個"));
    code(QStringLiteral("商品区分"), 1, QStringLiteral("果物"));
    // The menu comes up before the settings are changed and the screen opens after, so the screen
    // starts from these values.
    mainMenu();
    session().settings.g税区分 = QStringLiteral("内税");
    session().settings.g税端数 = QStringLiteral("四捨五入");
    session().settings.g顧客クイック = QStringLiteral("する");
    session().settings.g見積書用紙 = QStringLiteral("A4白紙");
    ASSERT_TRUE(open());

    EXPECT_EQ(screen->windowTitle(), "見積書");
    EXPECT_EQ(history().value(0), "MainMenu");
    EXPECT_EQ(text("txt伝票番号"), "42");
    EXPECT_EQ(child<ui::DateField>("txt日付")->date(), QDate::currentDate());
    EXPECT_EQ(focused(), "txt伝票番号");
    // The detail always starts with 100 blank lines in the work table, whose tax-exempt mark is
    // null and not 0, and the grid shows them all.
    EXPECT_EQ(workCount(QStringLiteral("SELECT count(*) FROM w見積明細 WHERE 非課税 IS NULL")), 100);
    EXPECT_EQ(child<ui::Grid>("Grid明細")->rowCount(), 100);

    // 佐藤様 is listed although its quick mark is しない and the company setting is する: that mark does
    // not filter this list.
    EXPECT_EQ(items("cmb顧客名"), (QStringList{"青木工務店", "佐藤様", "山田商店"})) << "every customer, by reading";
    EXPECT_EQ(items("cmb担当"), (QStringList{"鈴木", "田中"}));
    // The staff list has two entries, yet none is chosen, unlike the three conditions below, which
    // start on their first.
    EXPECT_EQ(text("cmb担当"), "");
    EXPECT_EQ(items("cmbランク"), QStringList{"Ａ"});
    // 現金 has code 1 and was stored after code 2, so first means lowest code, not first stored.
    EXPECT_EQ(text("cmb支払条件"), "現金") << "the first entry";
    EXPECT_EQ(text("cmb受渡場所"), "貴社指定場所");
    EXPECT_EQ(text("cmb有効期限"), "１ヶ月");
    EXPECT_EQ(workCount(QStringLiteral("SELECT count(*) FROM w見積単位参照")), 1);
    EXPECT_EQ(workCount(QStringLiteral("SELECT count(*) FROM w見積商品区分")), 1);
    // A new estimate is taxed outside and cut, whatever the company's defaults.
    EXPECT_EQ(text("cmb税区分"), "外税");
    EXPECT_EQ(text("cmb税端数"), "切り捨て");
    EXPECT_EQ(text("cmb税処理"), "");
    EXPECT_EQ(text("cmbクイック"), "する");
    EXPECT_EQ(items("cmb見積書用紙"), (QStringList{"E-401", "A4白紙"}));
    EXPECT_EQ(text("cmb見積書用紙"), "A4白紙");
    // Empty, not 0: nothing has been added up on a new estimate.
    for (const char *total : {"txt税抜計", "txt税計", "txt合計"})
        EXPECT_TRUE(child<ui::NumberField>(total)->isNull()) << total;
    EXPECT_TRUE(child<ui::DateField>("txt納期")->isNull());
    for (const char *panel : {"SelEnt", "Cn見積条件"})
        EXPECT_FALSE(child(panel)->isVisible()) << panel;
    EXPECT_TRUE(messages().isEmpty());

    // Opened again from the menu while loaded: the estimate stays as it is.
    setText("txtふりがな", QStringLiteral("かきかけ"));
    // A second open() must not run the clearing that a first one does, or the half-written reading
    // would be lost.
    open();
    EXPECT_EQ(text("txtふりがな"), "かきかけ");
}

TEST_F(MitumoriScreen, AnEmptyCounterProposesOne)
{
    // A null counter counts as 0, so the first estimate gets number 1.
    counter(db::Value());
    ASSERT_TRUE(open());
    EXPECT_EQ(text("txt伝票番号"), "1");
}

TEST_F(MitumoriScreen, ClearResetsTheEstimateAndProposesTheNumberAgain)
{
    counter(9);
    ASSERT_TRUE(open());
    // A typed number does not move the counter: after clearing, the proposal is 9 + 1 = 10 again,
    // not 4.
    setText("txt伝票番号", QStringLiteral("3"));
    setText("cmb顧客名", QStringLiteral("山田商店"));
    setText("txt住所1", QStringLiteral("東京都"));
    // Takes the tax kind off its starting entry, so that 外税 below proves a reset.
    child<QComboBox>("cmb税区分")->setCurrentIndex(1);
    child<ui::NumberField>("txt合計")->setIntValue(500);
    child<ui::NumberField>("num掛率")->setIntValue(80);
    // Opening the conditions panel also moves the focus into it, to the due date; clearing has to
    // undo both.
    child<QPushButton>("cmd支払条件")->click();
    EXPECT_TRUE(child("Cn見積条件")->isVisible());
    EXPECT_EQ(focused(), "txt納期");
    setText("txt件名", QStringLiteral("改装工事"));
    // The second tab is put in front so that the return to the first one can be seen.
    child<QTabWidget>("SSTab1")->setCurrentIndex(1);

    press(Qt::Key_F9);
    EXPECT_EQ(text("txt伝票番号"), "10");
    EXPECT_EQ(focused(), "txt伝票番号");
    for (const char *f : {"cmb顧客名", "txt住所1", "txt件名"})
        EXPECT_EQ(text(f), "") << f;
    EXPECT_EQ(text("cmb税区分"), "外税");
    EXPECT_TRUE(child<ui::NumberField>("txt合計")->isNull());
    EXPECT_TRUE(child<ui::NumberField>("num掛率")->isNull());
    EXPECT_FALSE(child("Cn見積条件")->isVisible());
    EXPECT_EQ(child<QTabWidget>("SSTab1")->currentIndex(), 0);
    EXPECT_TRUE(messages().isEmpty()) << "no question is asked";
}

TEST_F(MitumoriScreen, StepsThroughEstimateNumbersWithinTheirRange)
{
    ASSERT_TRUE(open());
    // Numbers run from 1 to 2147483647, the largest signed 32-bit integer. Stepping stops at both
    // ends, an empty field stays empty, and a number already out of range is left alone:
    // 2147483648 does not step back to 2147483647.
    const struct
    {
        const char *before;
        const char *button;
        const char *after;
    } cases[] = {
        {"2", "cmdMonBef", "1"},          {"1", "cmdMonBef", "1"},
        {"", "cmdMonBef", ""},            {"", "cmdMonNext", ""},
        {"41", "cmdMonNext", "42"},       {"2147483647", "cmdMonNext", "2147483647"},
        {"2147483648", "cmdMonBef", "2147483648"},
    };
    for (const auto &c : cases) {
        setText("txt伝票番号", QString::fromUtf8(c.before));
        child<QPushButton>(c.button)->click();
        EXPECT_EQ(text("txt伝票番号"), QString::fromUtf8(c.after)) << c.before << " " << c.button;
    }
}

TEST_F(MitumoriScreen, TheNumberFieldTakesEstimateNumbersOnly)
{
    ASSERT_TRUE(open());
    focus("txt伝票番号");
    child<QLineEdit>("txt伝票番号")->clear();
    // The letter is dropped while typing and the digits around it stay, so 12a3 becomes 123.
    QTest::keyClicks(child("txt伝票番号"), "12a3");
    EXPECT_EQ(text("txt伝票番号"), "123") << "digits only";

    // One past the top and one below the bottom of the range. Both can be typed, so it is leaving
    // the field that refuses them, with the notice and the focus held.
    for (const char *bad : {"2147483648", "0"}) {
        enter("txt伝票番号", QString::fromUtf8(bad));
        // Reading the messages empties them, so the second pass sees its own notice only.
        EXPECT_EQ(messages(), QStringList{kCheckNotice}) << bad;
        EXPECT_EQ(focused(), "txt伝票番号") << bad;
    }
    // The top of the range itself is accepted, and Enter moves on to the date.
    enter("txt伝票番号", QStringLiteral("2147483647"));
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_EQ(focused(), "txt日付");
}

TEST_F(MitumoriScreen, EscHidesTheSavePanelAndOtherwiseClosesTheScreen)
{
    ASSERT_TRUE(open());
    // Shown directly, without going through a save, as only the Esc handling matters here.
    child("SelEnt")->show();
    focus("cmb見積書用紙");
    press(Qt::Key_Escape);
    EXPECT_FALSE(child("SelEnt")->isVisible());
    EXPECT_EQ(focused(), "txt日付");
    // The first Esc is used up by the panel; the screen must still be loaded for the second.
    ASSERT_TRUE(core::loadedScreen("Mitumori"));

    child<QPushButton>("cmd支払条件")->click();
    const int lines = session().settings.g見積書明細行数;
    // One more than the current count, so a write-back on closing would change the value compared
    // below.
    session().settings.g明細行[1].行数 = lines + 1;
    press(Qt::Key_Escape);
    // Looked up by name, since the screen pointer must not be used once the screen has closed.
    EXPECT_FALSE(core::loadedScreen("Mitumori")) << "the conditions panel does not keep the screen";
    EXPECT_EQ(session().settings.g見積書明細行数, lines) << "Esc writes no line count back";
}

TEST_F(MitumoriScreen, NavigationHandsOverAndRecordsTheScreen)
{
    ASSERT_TRUE(open());
    core::HandOver &h = session().handover;

    // The estimate list: the customer and the date, when given.
    h.gOpen顧客名 = QStringLiteral("前の顧客");
    press(Qt::Key_F7);
    EXPECT_EQ(h.gOpen顧客名, "前の顧客") << "an empty customer hands nothing over";
    EXPECT_EQ(h.gOpen日付, QDate::currentDate());
    EXPECT_EQ(history().value(0), "Mitumori");
    EXPECT_TRUE(core::loadedScreen("MitumoriList"));
    // The list took the front; the estimate has to be active again before the next key is meant
    // for it.
    activate(screen);
    setText("cmb顧客名", QStringLiteral("山田商店"));
    press(Qt::Key_F7);
    EXPECT_EQ(h.gOpen顧客名, "山田商店");

    // The sales slip: the linked slip's number, empty for none.
    activate(screen);
    // A marker that must be overwritten: here an empty slip number is handed over, whereas an
    // empty customer above is not.
    h.gOpen売伝番号 = QStringLiteral("x");
    press(Qt::Key_F8);
    EXPECT_EQ(h.gOpen売伝番号, "");
    EXPECT_TRUE(core::loadedScreen("Uden"));

    activate(screen);
    press(Qt::Key_F1);
    EXPECT_EQ(history().value(0), "Mitumori");
    EXPECT_EQ(QApplication::activeWindow(), menuScreen);
    // Also the proof that the same screen object is still there for the steps that follow.
    ASSERT_EQ(core::loadedScreen("Mitumori"), screen) << "メニュー leaves the estimate loaded";

    child<QToolButton>("cmdHint")->click();
    EXPECT_EQ(hintKeys, (QStringList{"Mitumori", "cmdHint", "見積書"}));

    // With the history emptied, 戻る has no screen to go to.
    session().formStack = core::FormStackState{};
    shelltest::click(screen, "cmd戻る");
    shelltest::settle();
    EXPECT_EQ(core::loadedScreen("Mitumori"), screen) << "戻る with an empty history keeps the screen";

    // 閉じる copies this count into g見積書明細行数, while Esc, in the test above, leaves that setting as it
    // was.
    session().settings.g明細行[1].行数 = 9;
    shelltest::click(screen, "cmd閉じる");
    shelltest::settle();
    EXPECT_FALSE(core::loadedScreen("Mitumori"));
    EXPECT_EQ(session().settings.g見積書明細行数, 9) << "閉じる keeps the line count";
}

TEST_F(MitumoriScreen, AHandedOverNumberIsTakenOnceWhenTheScreenComesForward)
{
    counter(41);
    core::HandOver &h = session().handover;
    // Set before the screen exists: the number handed over wins over the 42 the counter would
    // give, and taking it empties the field.
    h.gOpen見積番号 = QStringLiteral("7");
    ASSERT_TRUE(open());
    EXPECT_EQ(text("txt伝票番号"), "7") << "not a new number over it";
    EXPECT_TRUE(h.gOpen見積番号.isEmpty());
    EXPECT_EQ(focused(), "txt伝票番号");

    h.gOpen見積番号 = QStringLiteral("8");
    // Going to the menu and back makes the screen come forward again, which is when a waiting
    // number is taken.
    activate(mainMenu());
    activate(screen);
    EXPECT_EQ(text("txt伝票番号"), "8");
    // With the handover now empty, coming forward must leave a typed number alone.
    setText("txt伝票番号", QStringLiteral("9"));
    activate(mainMenu());
    activate(screen);
    EXPECT_EQ(text("txt伝票番号"), "9") << "taken once";
}

TEST_F(MitumoriScreen, TheSlipsEstimateButtonHandsItsNumberOverAtOnce)
{
    // The slip screen's own button, over the estimate screen holding another estimate.
    core::unregisterScreen(QStringLiteral("Uden"));
    core::registerScreen(QStringLiteral("Uden"), &sales::createUden);
    ASSERT_TRUE(open());
    setText("txt伝票番号", QStringLiteral("3"));
    auto *uden = core::showScreen(QStringLiteral("Uden"));
    ASSERT_TRUE(uden);
    activate(uden);
    // Differs from the 3 on the estimate, so 15 can only have come through the handover.
    uden->findChild<QLineEdit *>(QStringLiteral("txt見積番号"))->setText(QStringLiteral("15"));
    shelltest::click(uden, "cmd見積");
    activate(screen);
    EXPECT_EQ(text("txt伝票番号"), "15");
    EXPECT_TRUE(session().handover.gOpen見積番号.isEmpty());
    EXPECT_EQ(history().value(0), "Uden");
}

TEST_F(MitumoriScreen, ChoosingACustomerFillsTheBlock)
{
    // One customer with everything but the quick mark filled in, and one with hardly anything and
    // a rate of 0. The second is chosen after the first, so values left over from the first would
    // show.
    data(QStringLiteral("INSERT INTO 顧客マスタ (名称, ふりがな, 印刷名, 郵便番号, 住所1, 住所2, 電話番号, FAX, Email, 敬称, "
                        "顧客区分, 税区分, 税端数, 締日, 掛率, クイック) VALUES "
                        "('山田商店', 'やまだしょうてん', '山田商店御中', '1000005', '東京都千代田区', '丸の内1', "
                        "'03-1111', '03-2222', 'y@example.jp', '様', '卸', '内税', '四捨五入', 20, 85, NULL), "
                        "('青木工務店', 'あおき', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, "
                        "NULL, 0, 'する')"));
    mainMenu();
    // Company defaults that neither customer has, so a tax field shows whether it was filled from
    // the customer or from the settings.
    session().settings.g税区分 = QStringLiteral("非課税");
    session().settings.g税端数 = QStringLiteral("切り上げ");
    ASSERT_TRUE(open());
    // Chosen before the customer: taking a customer in must not touch the staff, though emptying
    // the name later clears it.
    setText("cmb担当", QStringLiteral("鈴木"));

    enter("cmb顧客名", QStringLiteral("山田商店"));
    EXPECT_EQ(text("txtふりがな"), "やまだしょうてん");
    EXPECT_EQ(text("txt印刷名称"), "山田商店御中");
    EXPECT_EQ(text("txt郵便番号"), "1000005");
    EXPECT_EQ(text("txt住所1"), "東京都千代田区");
    EXPECT_EQ(text("txt住所2"), "丸の内1");
    EXPECT_EQ(text("txt電話番号"), "03-1111");
    EXPECT_EQ(text("txtFAX"), "03-2222");
    EXPECT_EQ(text("txtMail"), "y@example.jp");
    EXPECT_EQ(text("cmb敬称"), "様");
    EXPECT_EQ(text("cmb顧客区分"), "卸");
    EXPECT_EQ(text("cmb税区分"), "内税");
    EXPECT_EQ(text("cmb税端数"), "四捨五入");
    EXPECT_EQ(child<ui::NumberField>("txt締日")->intValue(), 20);
    EXPECT_EQ(child<ui::NumberField>("num掛率")->intValue(), 85);
    EXPECT_EQ(text("cmbクイック"), "しない") << "none given";
    EXPECT_EQ(text("cmb担当"), "鈴木") << "not the customer's";

    // A customer without a rate or tax settings: the company's and no rate.
    enter("cmb顧客名", QStringLiteral("青木工務店"));
    EXPECT_EQ(text("txt住所1"), "");
    EXPECT_EQ(text("cmb税区分"), "非課税");
    // The stored rate of 0 means no rate and leaves the field empty rather than showing 0; the 85
    // of the customer before must go as well.
    EXPECT_TRUE(child<ui::NumberField>("num掛率")->isNull()) << "no rate of the previous customer";
    EXPECT_EQ(text("cmbクイック"), "する");

    // An unknown name changes nothing; an empty one clears the block.
    setText("txt住所1", QStringLiteral("手書き"));
    enter("cmb顧客名", QStringLiteral("新しいお客"));
    EXPECT_EQ(text("txt住所1"), "手書き");
    EXPECT_EQ(text("cmb顧客名"), "新しいお客");
    child<QComboBox>("cmb税区分")->setCurrentIndex(0);
    // An emptied name does more than blank the block: the staff goes too, and the tax fields
    // return to the company's settings.
    enter("cmb顧客名", QString());
    EXPECT_EQ(text("txt住所1"), "");
    EXPECT_EQ(text("cmb担当"), "");
    EXPECT_EQ(text("cmb税区分"), "非課税");
    EXPECT_EQ(text("cmb税端数"), "切り上げ");
    EXPECT_TRUE(messages().isEmpty());

    // Too long a name (over 20 characters) is cut and keeps the focus.
    enter("cmb顧客名", QString(25, QChar(u'あ')));
    EXPECT_EQ(text("cmb顧客名"), QString(20, QChar(u'あ')));
    EXPECT_EQ(focused(), "cmb顧客名");
}

TEST_F(MitumoriScreen, TheCustomerLookupTakesTheChosenCustomerIn)
{
    // Checked on its own, so that a library that cannot be created fails here with its reason and
    // not later as a lookup without effect.
    ASSERT_TRUE(com::create<com::ClsPatronSeek2>()) << "the customer lookup library is built with the program";
    data(QStringLiteral("INSERT INTO 顧客マスタ (名称, ふりがな, 住所1, 掛率) VALUES ('山田商店', 'やまだ', '東京都', 90)"));
    ASSERT_TRUE(open());
    // Runs while the lookup is open: searches by part of the name, picks the first row found and
    // takes it with F10.
    drive = [](QDialog *d) {
        d->findChild<QLineEdit *>(QStringLiteral("txt顧客名"))->setText(QStringLiteral("山田"));
        testing_support::click(d, QStringLiteral("cmd顧客参照"));
        auto *g = d->findChild<QTableView *>(QStringLiteral("Grid参照"));
        ASSERT_TRUE(g);
        const QPoint at = g->visualRect(g->model()->index(0, 0)).center();
        // The click goes to the viewport because an item view gets its mouse events there, and the
        // row's rectangle is in viewport coordinates.
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, at);
        QTest::keyClick(g, Qt::Key_F10);
    };
    press(Qt::Key_F4);
    EXPECT_EQ(text("cmb顧客名"), "山田商店");
    EXPECT_EQ(text("txt住所1"), "東京都");
    EXPECT_EQ(child<ui::NumberField>("num掛率")->intValue(), 90);
    // The screen's own focus widget is asked, since it is known even when the window is not the
    // active one.
    EXPECT_EQ(screen->focusWidget()->objectName(), "Grid明細");

    // Closed without a choice: the name gets the focus, nothing changes.
    setText("txt住所1", QStringLiteral("直した住所"));
    drive = [](QDialog *d) { QTest::keyClick(d, Qt::Key_Escape); };
    press(Qt::Key_F4);
    EXPECT_EQ(text("cmb顧客名"), "山田商店");
    EXPECT_EQ(text("txt住所1"), "直した住所");
    EXPECT_EQ(screen->focusWidget()->objectName(), "cmb顧客名");
}

TEST_F(MitumoriScreen, APostalCodeFillsAnEmptyAddressOnly)
{
    ASSERT_TRUE(open());
    enter("txt郵便番号", QStringLiteral("1000005"));
    EXPECT_EQ(text("txt住所1"), "東京都千代田区丸の内");
    // With an address already there, a further code must not replace it.
    setText("txt住所1", QStringLiteral("手書き"));
    enter("txt郵便番号", QStringLiteral("1000001"));
    EXPECT_EQ(text("txt住所1"), "手書き");
    // Emptied again, so that only the unknown code can be the reason for the address staying
    // blank.
    setText("txt住所1", QString());
    enter("txt郵便番号", QStringLiteral("0000000"));
    EXPECT_EQ(text("txt住所1"), "") << "an unknown code";

    // The lookup button without the dictionary says so and opens nothing.
    QFile::remove(files.yubinPath());
    child<QPushButton>("cmd郵便番号")->click();
    EXPECT_EQ(messages(), QStringList{"郵便番号辞書がありません。確認してください。"});
}

TEST_F(MitumoriScreen, TypedListValuesRegisterInTheirKind)
{
    code(QStringLiteral("支払条件"), 1, QStringLiteral("現金"));
    // Code 2 is left free between 1 and 3, to show that a new value takes the first free slot and
    // not one at the end.
    code(QStringLiteral("支払条件"), 3, QStringLiteral("手形"));
    mainMenu();
    core::Settings &st = session().settings;
    st.g支払条件登録 = true;
    st.g担当登録 = true;
    st.g敬称登録 = false;
    ASSERT_TRUE(open());
    child<QPushButton>("cmd支払条件")->click();

    enter("cmb支払条件", QStringLiteral("月末払い"), "txt件名");
    EXPECT_EQ(slot(QStringLiteral("支払条件"), 2), db::Value(QStringLiteral("月末払い")));
    // The list follows the codes, so the value registered in slot 2 stands between the older two.
    EXPECT_EQ(items("cmb支払条件"), (QStringList{"現金", "月末払い", "手形"}));
    EXPECT_EQ(text("cmb支払条件"), "月末払い") << "the refill keeps the text";
    enter("cmb支払条件", QStringLiteral("月末払い"), "txt件名");
    // Slot 4 would be the next free one, had the same text been registered a second time.
    EXPECT_TRUE(slot(QStringLiteral("支払条件"), 4).isNull()) << "registered once";

    // With its switch off the honorific stays on this estimate only.
    enter("cmb敬称", QStringLiteral("御中"));
    // Registration is switched for each kind on its own: payment terms and staff are on, the
    // honorific is off.
    EXPECT_TRUE(slot(QStringLiteral("敬称"), 1).isNull());
    EXPECT_EQ(text("cmb敬称"), "御中");

    // A full kind takes nothing and says nothing.
    data(QStringLiteral("UPDATE コードマスタ SET sname = 'x' || code WHERE kcode = '担当'"));
    enter("cmb担当", QStringLiteral("新人"));
    EXPECT_EQ(text("cmb担当"), "新人");
    EXPECT_TRUE(messages().isEmpty());

    // A write that fails is told.
    data(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON コードマスタ BEGIN SELECT RAISE(ABORT, 'no'); END"));
    enter("cmb支払条件", QStringLiteral("前払い"), "txt件名");
    EXPECT_EQ(messages(), QStringList{"データ  前払い を登録できませんでした。"});
    // A failed registration does not take the text away from the estimate.
    EXPECT_EQ(text("cmb支払条件"), "前払い");
}

TEST_F(MitumoriScreen, TheCategoryGivesARateOnlyWhereThereIsNone)
{
    code(QStringLiteral("顧客区分"), 1, QStringLiteral("卸"));
    // The rate belongs to the category's own row in the code master, whose code is stored as the
    // two-digit text 01.
    data(QStringLiteral("UPDATE コードマスタ SET 掛率 = 80 WHERE kcode = '顧客区分' AND code = '01'"));
    mainMenu();
    session().settings.g顧客区分登録 = true;
    ASSERT_TRUE(open());
    auto *rate = child<ui::NumberField>("num掛率");
    // An empty rate and a rate of 0 both count as none and become 80, while 90 is kept. An empty
    // category leaves even the 0 as it is, and a category registered on the spot has no rate to
    // give.
    const struct
    {
        std::optional<qint64> before;
        const char *category;
        std::optional<qint64> after;
    } cases[] = {
        {std::nullopt, "卸", 80}, {0, "卸", 80}, {90, "卸", 90}, {0, "", 0},
        {std::nullopt, "小売", std::nullopt},  // registered just now, without a rate
    };
    for (const auto &c : cases) {
        // Set anew for each case, or the 80 from the case before would count as a rate already
        // given.
        rate->setIntValue(c.before);
        enter("cmb顧客区分", QString::fromUtf8(c.category));
        EXPECT_EQ(rate->intValue(), c.after) << c.category;
    }
    // 卸 holds slot 1, so the new category goes into slot 2.
    EXPECT_EQ(slot(QStringLiteral("顧客区分"), 2), db::Value(QStringLiteral("小売"))) << "registered under its own switch";
}

TEST_F(MitumoriScreen, EnterAndTheArrowsFollowTheKeyRing)
{
    code(QStringLiteral("敬称"), 1, QStringLiteral("様"));
    ASSERT_TRUE(open());
    // Lists are left with Left and Right, plain text fields with Up and Down, and Enter goes
    // forward from either. The two tax lists form a small ring: Enter in the second returns to the
    // first.
    const struct
    {
        const char *from;
        int key;
        const char *to;
    } moves[] = {
        {"cmb担当", Qt::Key_Return, "cmb顧客名"},  {"cmb担当", Qt::Key_Left, "txt日付"},
        {"cmb顧客名", Qt::Key_Right, "cmb敬称"},   {"cmb敬称", Qt::Key_Left, "cmb顧客名"},
        {"cmb敬称", Qt::Key_Return, "txtふりがな"}, {"txtふりがな", Qt::Key_Return, "txt郵便番号"},
        {"txt郵便番号", Qt::Key_Down, "txt住所1"}, {"txt住所1", Qt::Key_Up, "txt郵便番号"},
        {"txt住所2", Qt::Key_Return, "txt電話番号"}, {"txt電話番号", Qt::Key_Return, "txtFAX"},
        {"cmb顧客区分", Qt::Key_Return, "num掛率"}, {"cmbクイック", Qt::Key_Return, "txtMail"},
        {"txtMail", Qt::Key_Return, "Grid明細"},    {"cmb税区分", Qt::Key_Return, "cmb税端数"},
        {"cmb税端数", Qt::Key_Return, "cmb税区分"}, {"cmb税端数", Qt::Key_Left, "cmb税区分"},
        {"txt伝票番号", Qt::Key_Return, "txt日付"},
    };
    for (const auto &m : moves) {
        focus(m.from);
        press(m.key);
        EXPECT_EQ(focused(), QString::fromUtf8(m.to)) << m.from << " " << m.key;
    }
    // Enter in an empty honorific takes the first entry; the tabs follow the moves.
    focus("cmb敬称");
    // The earlier moves passed through this field, so it is emptied to make sure that Enter does
    // the filling.
    setText("cmb敬称", QString());
    press(Qt::Key_Return);
    EXPECT_EQ(text("cmb敬称"), "様");
    // The phone number after the second address line lies on the second tab, so Enter has to turn
    // the page; from the mail field it goes to the grid and turns back.
    focus("txt住所2");
    press(Qt::Key_Return);
    EXPECT_EQ(child<QTabWidget>("SSTab1")->currentIndex(), 1);
    focus("txtMail");
    press(Qt::Key_Return);
    EXPECT_EQ(child<QTabWidget>("SSTab1")->currentIndex(), 0);

    // The conditions panel is a ring.
    child<QPushButton>("cmd支払条件")->click();
    // The panel opens on the due date, so the fourth Enter comes back to where it started.
    for (const char *next : {"cmb有効期限", "cmb支払条件", "cmb受渡場所", "txt納期"}) {
        press(Qt::Key_Return);
        EXPECT_EQ(focused(), QString::fromUtf8(next));
    }
    // Backwards from the first field leads to the last, so the ring closes in both directions.
    press(Qt::Key_Up);
    EXPECT_EQ(focused(), "cmb受渡場所");

    // Delete takes nothing from the tax kind; no character reaches the rank.
    focus("cmb税区分");
    press(Qt::Key_Delete);
    EXPECT_EQ(text("cmb税区分"), "外税");
    focus("cmbランク");
    // Typing leaves the rank empty; its value comes from the list.
    QTest::keyClicks(child("cmbランク"), "AB");
    EXPECT_EQ(text("cmbランク"), "");
}

TEST_F(MitumoriScreen, TheLayoutFollowsTheSettings)
{
    ASSERT_TRUE(open());
    // Positions and widths are in twips. An era date is longer, so the date fields and their
    // frames widen and the staff frame moves right: 5700 for 西暦, 6720 for 和暦.
    const struct
    {
        const char *era;
        bool tax;
        int dateWidth;
        int staffLeft;
        int dateFrame;
        int dueFrame;
    } cases[] = {
        {"西暦", true, 1335, 5700, 2055, 2625},
        {"和暦", false, 2340, 6720, 3075, 3590},
    };
    for (const auto &c : cases) {
        core::Settings &st = session().settings;
        st.g年号 = QString::fromUtf8(c.era);
        // One flag drives three settings: the first case has the tax panels and whole prices, the
        // second hides the panels and shows prices with decimals.
        st.g税計算 = c.tax;
        st.g単価小数 = !c.tax;
        // Clearing applies the settings again, so the layout changes without the screen being
        // reopened.
        screen->Clear見積書(true);
        auto *date = child<ui::DateField>("txt日付");
        EXPECT_EQ(date->isEraStyle(), !c.tax) << c.era;
        // The date button's width is added to the fields and to the frames around them, but not to
        // the staff frame's position.
        const int b = estimates::kDateButtonTwips;
        EXPECT_EQ(date->width(), ui::twipsToPixelsX(c.dateWidth + b, date)) << c.era;
        EXPECT_EQ(child<ui::DateField>("txt納期")->width(), ui::twipsToPixelsX(c.dateWidth + b, date)) << c.era;
        EXPECT_EQ(child("ImFrame3D4")->x(), ui::twipsToPixelsX(c.staffLeft, date)) << c.era;
        EXPECT_EQ(child("ImFrame3D3")->width(), ui::twipsToPixelsX(c.dateFrame + b, date)) << c.era;
        EXPECT_EQ(child("ImFrame3D23")->width(), ui::twipsToPixelsX(c.dueFrame + b, date)) << c.era;
        for (const char *panel : {"Cn税", "Cn税抜計", "Cn税処理"})
            EXPECT_EQ(child(panel)->isVisible(), c.tax) << panel;
        auto *grid = child<ui::Grid>("Grid明細");
        EXPECT_EQ(grid->columns()[grid->columnOf("単価")].format, c.tax ? "#,###" : "Standard") << c.era;
    }
    // The screen grows by 315 a line beyond six.
    const int six = screen->height();
    // Fifteen lines are nine beyond six, so the screen must grow by 9 × 315 = 2835 twips,
    // converted to pixels.
    session().settings.g明細行[1].行数 = 15;
    screen->FormInit();
    EXPECT_EQ(screen->height() - six, ui::twipsToPixelsY(9 * 315, screen));
}

TEST_F(MitumoriScreen, TheMemoLookupTurnsTheCurrentLineIntoAMemoLineAndTheTotalsLeaveItsAmount)
{
    code(QStringLiteral("メモ"), 1, QStringLiteral("別途御見積"));
    mainMenu();
    // Two indents put two spaces in front of the memo text, as the expected name below shows.
    session().settings.gメモインデント数 = 2;
    session().settings.gメモ太字 = true;
    ASSERT_TRUE(open());
    auto *grid = child<ui::Grid>("Grid明細");
    grid->setValue(1, "商品コード", 12);
    grid->setValue(1, "商品名", QStringLiteral("林檎"));
    grid->setValue(1, "商品区分", QStringLiteral("果物"));
    grid->setValue(1, "単位", QStringLiteral("個"));
    grid->setValue(1, "数量", 3);
    grid->setValue(1, "金額", 300);
    // Commits the edited row before the totals are worked out, so that its 300 is counted.
    ASSERT_TRUE(grid->commit());
    // The lookup writes into the current line, so the cursor is placed there first.
    ASSERT_TRUE(grid->setCurrentCell(1, grid->columnOf("商品名")));
    screen->Calc明細();
    ASSERT_EQ(child<ui::NumberField>("txt税抜計")->value(), base::Currency::fromYen(300));

    // F10 takes the entry the lookup stands on, here the only memo there is.
    drive = [](QDialog *d) { QTest::keyClick(d, Qt::Key_F10); };
    press(Qt::Key_F3);
    const QString row = QStringLiteral("SELECT %1 FROM w見積明細 WHERE 行番号 = 2");
    // Reads the work table and not the grid, so the check covers what was really stored.
    auto cell = [&](const char *c) { return session().gWorkDB.scalar(row.arg(QString::fromUtf8(c))); };
    EXPECT_EQ(cell("商品名").toString(), "  別途御見積");
    for (const char *c : {"単位", "数量", "単価", "金額"})
        EXPECT_TRUE(cell(c).isNull()) << c;
    EXPECT_EQ(cell("商品コード").toInt(), 12) << "the code and category stay";
    EXPECT_EQ(cell("商品区分").toString(), "果物");
    EXPECT_EQ(cell("メモ").toInt(), 1);
    EXPECT_EQ(cell("Bold").toInt(), 1);
    EXPECT_EQ(cell("非課税").toInt(), 0);
    // The total becomes 0 and not empty, unlike on a new estimate.
    EXPECT_EQ(child<ui::NumberField>("txt税抜計")->value(), base::Currency::fromYen(0))
        << "the amount is gone from the totals too";
    EXPECT_EQ(screen->focusWidget(), grid);

    // Closed without a choice: the line stays as it is.
    drive = [](QDialog *d) { QTest::keyClick(d, Qt::Key_Escape); };
    // Moved to the untouched first line, whose name must still be null after a lookup that was
    // closed.
    ASSERT_TRUE(grid->setCurrentCell(0, grid->columnOf("商品名")));
    press(Qt::Key_F3);
    EXPECT_TRUE(session().gWorkDB.scalar(QStringLiteral("SELECT 商品名 FROM w見積明細 WHERE 行番号 = 1")).isNull());
    EXPECT_EQ(screen->focusWidget(), grid);
}
