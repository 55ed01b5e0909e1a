/*
 * Drives the sales slip screen through its buttons, keys and fields and checks what it shows,
 * stores and hands on. A test normally seeds the slip counter, master rows, settings or hand-over
 * values first, because the screen picks them up while open() loads it, and then works on the
 * loaded screen through uden. The fields, the work table w売伝明細 and the session are read back
 * afterwards. Reading messages() also empties it, so a bare call discards earlier notices and a
 * check sees only those raised since the last read.
 */
#include "udenfixture.h"

#include "platform/ui/griddropdown.h"
#include "platform/ui/gridmodel.h"
#include "sales/slipnumber.h"

#include <QDialog>
#include <QPushButton>
#include <QSignalSpy>
#include <QToolButton>

using namespace sales_testing;
using core::session;

namespace {

// Compared word for word wherever a slip number is refused: by the step buttons, by Enter in the
// number field and by a hand-over.
const QString kRangeNotice = QStringLiteral("伝票番号が指定範囲外です。確認してください");

} // namespace

TEST_F(UdenScreen, TheMenuOpensANewSlipWithTheNextNumberTodayAndItsLists)
{
    // The counter holds the last number used, so 41 makes the new slip 42. It must be set before
    // open(), which proposes the number.
    counter(41);
    // The rows go in out of reading order, and 佐藤様 is marked しない. The list must therefore come out
    // as あおき, やまだ, without the third customer.
    data(QStringLiteral("INSERT INTO 顧客マスタ (名称, ふりがな, クイック) VALUES "
                        "('山田商店', 'やまだ', 'する'), ('青木工務店', 'あおき', 'する'), ('佐藤様', 'さとう', 'しない')"));
    // Code 3 is written before code 1, yet the list is expected in code order: 鈴木, then 田中.
    code(QStringLiteral("担当"), 3, QStringLiteral("田中"));
    code(QStringLiteral("担当"), 1, QStringLiteral("鈴木"));
    code(QStringLiteral("敬称"), 1, QStringLiteral("様"));
    code(QStringLiteral("顧客区分"), 2, QStringLiteral("卸"));
    code(QStringLiteral("領収書但書"), 1, QStringLiteral("お品代として"));
    code(QStringLiteral("領収書但書"), 2, QStringLiteral("工事代として"));
    code(QStringLiteral("単位"), 1, QStringLiteral("個"));
    code(QStringLiteral("商品区分"), 1, QStringLiteral("果物"));
    ASSERT_TRUE(open());

    EXPECT_EQ(uden->windowTitle(), "売上伝票");
    EXPECT_EQ(history().value(0), "MainMenu");
    EXPECT_EQ(text("txt伝票番号"), "42");
    EXPECT_EQ(child<ui::DateField>("txt日付")->date(), QDate::currentDate());
    EXPECT_EQ(focused(), "txt伝票番号");
    EXPECT_EQ(child<QTabWidget>("SSTab1")->currentIndex(), 0);
    // A new slip has all its 100 lines in the work table from the start; the grid merely shows 6
    // of them at a time.
    EXPECT_EQ(workCount("w売伝明細"), 100);
    auto *grid = child<ui::Grid>("Grid明細");
    ASSERT_EQ(grid->rowCount(), 100);
    EXPECT_EQ(grid->value(99, "行番号").toInt(), 100);
    EXPECT_EQ(grid->visibleRows(), 6);
    EXPECT_EQ(uden->height(), heightFor(6));

    EXPECT_EQ(items("cmb顧客名"), (QStringList{"青木工務店", "山田商店"}));
    EXPECT_EQ(items("cmb担当"), (QStringList{"鈴木", "田中"}));
    // A filled list does not mean a chosen entry: the clerk's field starts empty, while the
    // receipt note below starts on its first code.
    EXPECT_EQ(text("cmb担当"), "");
    EXPECT_EQ(items("cmb敬称"), QStringList{"様"});
    EXPECT_EQ(items("cmb顧客区分"), QStringList{"卸"});
    EXPECT_EQ(text("cmb但書"), "お品代として");
    EXPECT_EQ(items("cmb単位"), QStringList{"個"});
    EXPECT_EQ(items("cmb商品区分"), QStringList{"果物"});
    EXPECT_EQ(workCount("w売伝単位参照"), 1);
    EXPECT_EQ(workCount("w売伝商品区分"), 1);
    EXPECT_EQ(text("cmbクイック"), "する");
    EXPECT_EQ(text("cmb税区分"), "外税");
    EXPECT_EQ(items("cmb税区分"), (QStringList{"外税", "内税", "非課税"}));
    EXPECT_EQ(text("cmb税端数"), "切り捨て");
    EXPECT_EQ(text("cmb税処理"), "伝票");
    EXPECT_EQ(items("cmb売上伝票用紙"), (QStringList{"D-401", "D-402", "D-403", "D-404", "D-405", "A4白紙"}));
    EXPECT_EQ(text("cmb売上伝票用紙"), "D-401");
    EXPECT_EQ(items("cmb請求明細用紙"), (QStringList{"A4白紙", "B-401", "B-402"}));
    EXPECT_EQ(text("cmb請求明細用紙"), "B-401");
    // These panels belong to later steps and must stay hidden on a fresh load. The panel's name is
    // printed on failure because the loop shares one check.
    for (const char *panel : {"SelEnt", "Sel請求書", "Cn商品詳細"})
        EXPECT_FALSE(child(panel)->isVisible()) << panel;
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(UdenScreen, ThePickListFollowsTheSettingAtEveryClear)
{
    // By reading the order is あめ, がむ, りんご, which gives the full list. Code 2 is not marked quick,
    // so the クイック list drops 飴 and keeps ガム and 林檎.
    data(QStringLiteral("INSERT INTO 商品マスタ (code, 名称, ふりがな, クイック) VALUES "
                        "(1, '林檎', 'りんご', 1), (2, '飴', 'あめ', 0), (3, 'ガム', 'がむ', 1)"));
    // The counts 8 and 3 put 林檎 before 飴, the reverse of both the reading order and the order of
    // insertion, so only sorting by count passes.
    data(QStringLiteral("INSERT INTO 商品売上実績 (顧客名称, code, 名称, 回数) VALUES "
                        "('山田商店', 2, '飴', 3), ('山田商店', 1, '林檎', 8)"));
    ASSERT_TRUE(open());
    auto *dd = uden->findChild<ui::GridDropDown *>("DD商品名");
    ASSERT_TRUE(dd);
    auto names = [&] {
        QStringList out;
        for (int i = 0; i < dd->count(); ++i)
            out << dd->text(i);
        return out;
    };
    const struct
    {
        const char *mode;
        QStringList afterClear;
    } cases[] = {
        {"すべて", {"飴", "ガム", "林檎"}},
        {"クイック", {"ガム", "林檎"}},
        {"実績", {}},  // filled when the customer is chosen
    };
    for (const auto &c : cases) {
        // The setting changes while the screen stays open; the clear alone has to pick it up. The
        // last case leaves the mode at 実績, which the calls after the loop build on.
        session().settings.g商品参照リスト = QString::fromUtf8(c.mode);
        shelltest::click(uden, "cmdクリア");
        EXPECT_EQ(names(), c.afterClear) << c.mode;
    }
    uden->Read売上実績(QStringLiteral("山田商店"));
    EXPECT_EQ(names(), (QStringList{"林檎", "飴"}));
    uden->Read売上実績(QString());
    EXPECT_EQ(names().size(), 2) << "an empty name keeps the list";
}

TEST_F(UdenScreen, ClearStartsANewSlipWithoutAQuestion)
{
    counter(41);
    ASSERT_TRUE(open());
    // Each field gets a value first, so one that the clear forgets shows up as "x" in the second
    // loop.
    for (const char *f : {"txtふりがな", "txt住所1", "txt電話番号", "txt請求先", "txt印刷名称", "txt印刷名", "txt備考",
                          "txt見積番号"})
        child<QLineEdit>(f)->setText(QStringLiteral("x"));
    child<ui::ListField>("cmb顧客名")->setText(QStringLiteral("山田商店"));
    child<ui::ListField>("cmb税区分")->setText(QStringLiteral("内税"));
    child<ui::NumberField>("txt入金")->setIntValue(5000);
    child<ui::NumberField>("num掛率")->setIntValue(80);
    child<ui::DateField>("txt日付")->setDate(QDate(2020, 1, 1));
    // One click on the frame raises the grid from 6 to 7 lines, so the height check at the end
    // proves that the clear undoes it.
    child<ui::Panel>("cn明細")->clicked();
    child<QTabWidget>("SSTab1")->setCurrentIndex(2);
    // exec() gives a result that tests false when the statement succeeded, hence ASSERT_FALSE
    // around statements that must work.
    ASSERT_FALSE(session().gWorkDB.exec(QStringLiteral("UPDATE w売伝明細 SET 商品名 = 'りんご' WHERE 行番号 = 1")));
    // The open slip was given 42. The clear must read the counter again and propose 51, not count
    // on from the number it already held.
    counter(50);  // another slip was saved meanwhile

    // Starting from the date field makes the later focus check meaningful: the clear itself has to
    // move the focus to the slip number.
    focus("txt日付");
    press(Qt::Key_F9);
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_EQ(text("txt伝票番号"), "51");
    EXPECT_EQ(focused(), "txt伝票番号");
    EXPECT_EQ(child<QTabWidget>("SSTab1")->currentIndex(), 0);
    EXPECT_EQ(child<ui::DateField>("txt日付")->date(), QDate::currentDate());
    for (const char *f : {"txtふりがな", "txt住所1", "txt電話番号", "txt請求先", "txt印刷名称", "txt印刷名", "txt備考",
                          "txt見積番号", "cmb顧客名"})
        EXPECT_EQ(text(f), "") << f;
    EXPECT_EQ(text("cmb税区分"), "外税");
    EXPECT_TRUE(child<ui::NumberField>("txt入金")->isNull());
    EXPECT_TRUE(child<ui::NumberField>("num掛率")->isNull());
    // count() on a column skips NULLs, so 0 here together with 100 rows below means that the lines
    // were emptied, not removed.
    EXPECT_EQ(session().gWorkDB.scalar(QStringLiteral("SELECT count(商品名) FROM w売伝明細")).toInt(), 0);
    EXPECT_EQ(workCount("w売伝明細"), 100);
    EXPECT_EQ(uden->height(), heightFor(6)) << "the stored line count comes back";
}

TEST_F(UdenScreen, TheGridFrameWalksTheLineCountFrom6To15AndBack)
{
    ASSERT_TRUE(open());
    // A reference into the session's settings, not a copy: each check below sees the count and
    // sign left by the latest click.
    const core::明細行設定 &line = session().settings.g明細行[0];
    auto *frame = child<ui::Panel>("cn明細");
    auto *grid = child<ui::Grid>("Grid明細");
    EXPECT_EQ(line.切替記号, "+");
    // Nine clicks lead from 6 to 15. The sign tells the direction of the next click: it stays + on
    // the way up and turns to - at 15, then back to + at 6.
    for (int lines = 7; lines <= 15; ++lines) {
        frame->clicked();
        ASSERT_EQ(line.行数, lines);
        EXPECT_EQ(grid->visibleRows(), lines);
        EXPECT_EQ(uden->height(), heightFor(lines));
        // The frame is 2430 twips high at 6 lines and grows by 315 for each further one: 2745 at
        // 7, 5265 at 15.
        EXPECT_EQ(frame->height(), ui::twipsToPixelsY(2430 + 315 * (lines - 6), frame));
    }
    EXPECT_EQ(line.切替記号, "-");
    for (int lines = 14; lines >= 6; --lines) {
        frame->clicked();
        ASSERT_EQ(line.行数, lines);
    }
    EXPECT_EQ(line.切替記号, "+");
    EXPECT_EQ(session().settings.g売伝明細行数, 6) << "a toggle stores nothing";
}

TEST_F(UdenScreen, AToggledCountSurvivesClosingButNotBack)
{
    ASSERT_TRUE(open());
    // Four clicks from 6 lines make 10. The same four are repeated after reopening, so the two
    // ways of leaving are compared from the same state.
    for (int i = 0; i < 4; ++i)
        child<ui::Panel>("cn明細")->clicked();
    shelltest::click(uden, "cmd戻る");
    shelltest::settle();
    ASSERT_FALSE(core::loadedScreen("Uden"));
    ASSERT_TRUE(open());
    EXPECT_EQ(uden->height(), heightFor(6)) << "戻る keeps the stored count";

    for (int i = 0; i < 4; ++i)
        child<ui::Panel>("cn明細")->clicked();
    // Left over on purpose: closing with 閉じる must also empty the customer and date handed over, or
    // a later screen could pick them up.
    session().handover.gOpen顧客名 = QStringLiteral("山田商店");
    session().handover.gOpen日付 = QDate(2024, 4, 1);
    shelltest::click(uden, "cmd閉じる");
    shelltest::settle();
    ASSERT_FALSE(core::loadedScreen("Uden"));
    EXPECT_TRUE(session().handover.gOpen顧客名.isEmpty());
    EXPECT_TRUE(session().handover.gOpen日付.isNull());
    // Only now has the toggled count reached the stored setting, which the next load starts from.
    EXPECT_EQ(session().settings.g売伝明細行数, 10);
    ASSERT_TRUE(open());
    EXPECT_EQ(uden->height(), heightFor(10)) << "閉じる keeps the toggled count";
    EXPECT_EQ(child<ui::Grid>("Grid明細")->visibleRows(), 10);
}

TEST_F(UdenScreen, EachFunctionKeyPressesItsButtonAndGoesNoFurther)
{
    ASSERT_TRUE(open());
    const struct
    {
        int key;
        const char *button;
    } keys[] = {
        {Qt::Key_F2, "cmd商品"},   {Qt::Key_F3, "cmd顧客参照"}, {Qt::Key_F4, "cmdメモ"},   {Qt::Key_F5, "cmd登録"},
        {Qt::Key_F6, "cmd削除"},   {Qt::Key_F7, "cmd元帳"},     {Qt::Key_F8, "cmd請求書"}, {Qt::Key_F9, "cmdクリア"},
        {Qt::Key_F10, "cmd見積"},  {Qt::Key_F11, "cmd行削除"},  {Qt::Key_F12, "cmd行挿入"}, {Qt::Key_F1, "cmdメニュー"},
    };
    for (const auto &k : keys) {
        // A button may bring another window to the front, so the slip is activated again before
        // each key. F1, which leads to the menu, comes last in the table.
        activate(uden);
        // F8 opens this panel. Hiding it each round keeps it from affecting the keys that follow.
        child<ui::Panel>("Sel請求書")->hide();
        focus("txt日付");
        QSignalSpy spy(child<QPushButton>(k.button), &QPushButton::clicked);
        press(k.key);
        EXPECT_EQ(spy.count(), 1) << k.button;
        // The popup pointer is tested first because the field may have none. A visible calendar
        // would mean that the key had also reached the date field.
        EXPECT_FALSE(child<ui::DateField>("txt日付")->calendarPopup() &&
                     child<ui::DateField>("txt日付")->calendarPopup()->isVisible())
            << "the date field never saw " << k.button << "'s key";
    }
    // In the grid F2 opens no cell editor.
    activate(uden);
    auto *grid = child<ui::Grid>("Grid明細");
    grid->setFocus();
    // F2 is the usual edit key of Qt's item views, so the current cell is put on the product name,
    // where an editor could open.
    ASSERT_TRUE(grid->setCurrentCell(0, grid->columnOf("商品名")));
    QSignalSpy product(child<QPushButton>("cmd商品"), &QPushButton::clicked);
    press(Qt::Key_F2);
    EXPECT_EQ(product.count(), 1);
    EXPECT_FALSE(grid->isEditing());
    press(Qt::Key_F1);
    // F1 is メニュー: the screen is recorded and the menu comes forward.
    EXPECT_EQ(history().value(0), "Uden");
    EXPECT_TRUE(core::loadedScreen("Uden"));
    EXPECT_EQ(QApplication::activeWindow(), menuScreen);
}

TEST_F(UdenScreen, TheInvoiceButtonShowsItsChoiceAndEscClosesThePanelsOneByOne)
{
    ASSERT_TRUE(open());
    focus("txt伝票番号");
    press(Qt::Key_F8);
    EXPECT_TRUE(child("Sel請求書")->isVisible());
    EXPECT_EQ(focused(), "cmdPrn請求書0");
    // Shown directly by the test, so that two panels are open together. The first Esc takes SelEnt
    // alone and puts the focus on the date; the second takes the invoice choice.
    child("SelEnt")->show();
    press(Qt::Key_Escape);
    EXPECT_FALSE(child("SelEnt")->isVisible());
    EXPECT_TRUE(child("Sel請求書")->isVisible());
    EXPECT_EQ(focused(), "txt日付");
    press(Qt::Key_Escape);
    EXPECT_FALSE(child("Sel請求書")->isVisible());
    press(Qt::Key_Escape);
    EXPECT_TRUE(core::loadedScreen("Uden")) << "Esc closes no screen";
    child("Cn商品詳細")->show();
    press(Qt::Key_Escape);
    EXPECT_TRUE(child("Cn商品詳細")->isVisible()) << "nor the product panel";
}

TEST_F(UdenScreen, StepsThroughSlipNumbersAndNeverOntoAMarker)
{
    ASSERT_TRUE(open());
    // A read clears the slip under the number; the remark tells whether one ran.
    const struct
    {
        const char *start;
        const char *button;
        const char *shown;
        bool read;
        bool refused;
    } cases[] = {
        {"", "cmdMonBef", "", false, false},
        {"", "cmdMonNext", "", false, false},
        {"1", "cmdMonBef", "1", false, false},
        {"0", "cmdMonBef", "1", false, false},
        {"2", "cmdMonBef", "1", true, false},
        {"5", "cmdMonNext", "6", true, false},
        {"9999998", "cmdMonNext", "9999998", false, true},
        {"10000000", "cmdMonBef", "10000000", false, true},
        {"9999999", "cmdMonNext", "10000000", true, false},
    };
    // From 9999998 one step forward would land on the marker 9999999, and so would one step back
    // from 10000000; both are refused and the number stays. Stepping off the marker to 10000000 is
    // allowed. An empty number stays empty, and below 1 there is no step: 0 goes to 1 without a
    // read.
    for (const auto &c : cases) {
        child<QLineEdit>("txt伝票番号")->setText(QString::fromUtf8(c.start));
        child<QLineEdit>("txt備考")->setText(QStringLiteral("kept"));
        // Drops notices from the round before, so the check below counts only what this click
        // raised.
        messages();
        shelltest::click(uden, QString::fromUtf8(c.button));
        const QString what = QStringLiteral("%1 from '%2'").arg(QString::fromUtf8(c.button), QString::fromUtf8(c.start));
        EXPECT_EQ(text("txt伝票番号"), QString::fromUtf8(c.shown)) << qPrintable(what);
        EXPECT_EQ(text("txt備考").isEmpty(), c.read) << qPrintable(what);
        EXPECT_EQ(messages(), c.refused ? QStringList{kRangeNotice} : QStringList{}) << qPrintable(what);
    }
}

TEST_F(UdenScreen, EnterInTheSlipNumberReadsItOrProposesTheNextNumber)
{
    counter(41);
    ASSERT_TRUE(open());
    const struct
    {
        const char *typed;
        int key;
        const char *shown;
        bool read;
        const char *focus;
        bool refused;
    } cases[] = {
        {"", Qt::Key_Return, "42", false, "txt日付", false},
        {"7", Qt::Key_Return, "7", true, "txt日付", false},
        {"8", Qt::Key_Down, "8", true, "txt日付", false},
        {"9999999", Qt::Key_Return, "9999999", false, "txt伝票番号", true},
        {"0", Qt::Key_Enter, "0", false, "txt伝票番号", true},
    };
    // An empty field takes 42 from the counter without reading a slip. 7 and 8 are read, and Down
    // works like Return. The marker and 0 are refused: the text, the remark and the focus all
    // stay. The step buttons differ here, as they turn 0 into 1 silently.
    for (const auto &c : cases) {
        child<QLineEdit>("txt備考")->setText(QStringLiteral("kept"));
        focus("txt伝票番号");
        child<QLineEdit>("txt伝票番号")->setText(QString::fromUtf8(c.typed));
        messages();
        QApplication::processEvents();
        // Key_Enter is the key on the number pad, which Qt reports with the keypad modifier;
        // Return and Down come without it.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(c.key),
                        c.key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
        shelltest::settle();
        EXPECT_EQ(text("txt伝票番号"), QString::fromUtf8(c.shown)) << c.typed;
        EXPECT_EQ(text("txt備考").isEmpty(), c.read) << c.typed;
        EXPECT_EQ(focused(), QString::fromUtf8(c.focus)) << c.typed;
        EXPECT_EQ(messages(), c.refused ? QStringList{kRangeNotice} : QStringList{}) << c.typed;
    }
}

TEST_F(UdenScreen, UsedUpNumbersProposeNoneAndSaySo)
{
    // The next number would be 9999999, the marker, so none is proposed and the field stays empty.
    counter(9999998);
    ASSERT_TRUE(open());
    EXPECT_EQ(text("txt伝票番号"), "");
    EXPECT_EQ(messages(), QStringList{QString::fromUtf16(sales::k番号切れText)});
    shelltest::click(uden, "cmdクリア");
    EXPECT_EQ(text("txt伝票番号"), "");
    // The read above emptied the list, so this one message comes from the clear: the notice is
    // given at each attempt, not just at the load.
    EXPECT_EQ(messages().size(), 1);
}

TEST_F(UdenScreen, AHandedOverNumberIsReadOnceAndTheListsAreLeftAlone)
{
    counter(41);
    // This customer would appear in the list of a new slip. The empty list further down therefore
    // shows that the fill was skipped, not that there was nothing to show.
    data(QStringLiteral("INSERT INTO 顧客マスタ (名称, ふりがな, クイック) VALUES ('山田商店', 'やまだ', 'する')"));
    core::HandOver &h = session().handover;
    h.gOpen売伝番号 = QStringLiteral("7");
    // Must be emptied along with the slip number, though the slip read is 7 and this value plays
    // no part in choosing it.
    h.g見積転記売伝番号 = QStringLiteral("x");
    ASSERT_TRUE(open());
    EXPECT_EQ(text("txt伝票番号"), "7") << "the read slip, not a new one";
    EXPECT_EQ(workCount("w売伝明細"), 100);
    EXPECT_TRUE(items("cmb顧客名").isEmpty()) << "only a new slip fills the lists";
    EXPECT_TRUE(h.gOpen売伝番号.isEmpty());
    EXPECT_TRUE(h.g見積転記売伝番号.isEmpty());

    // Loaded already: the next hand-over is read when the screen comes forward, once.
    h.gOpen売伝番号 = QStringLiteral("8");
    child<QLineEdit>("txt印刷名")->setText(QStringLiteral("前の宛名"));
    activate(mainMenu());
    activate(uden);
    EXPECT_EQ(text("txt伝票番号"), "8");
    EXPECT_EQ(text("txt印刷名"), "") << "no earlier addressee on the slip read";
    EXPECT_TRUE(h.gOpen売伝番号.isEmpty());
    // With the hand-over used up, coming forward again must not read slip 8 a second time, which
    // would wipe this edit.
    child<QLineEdit>("txt備考")->setText(QStringLiteral("edited"));
    activate(mainMenu());
    activate(uden);
    EXPECT_EQ(text("txt備考"), "edited");
    EXPECT_EQ(text("txt伝票番号"), "8");

    // A marker handed over is refused and the slip stays.
    h.gOpen売伝番号 = QStringLiteral("9999999");
    activate(mainMenu());
    activate(uden);
    EXPECT_EQ(text("txt伝票番号"), "8");
    EXPECT_EQ(messages(), QStringList{kRangeNotice});
    // A refused number is used up as well; otherwise the notice would return at every activation.
    EXPECT_TRUE(h.gOpen売伝番号.isEmpty());
}

TEST_F(UdenScreen, AFreshLoadTakesZeroOrAMarkerAsNoNumber)
{
    counter(41);
    const struct
    {
        const char *handed;
        QStringList notices;
    } cases[] = {
        {"0", {}},
        {"9999999", {kRangeNotice}},
    };
    // Unlike a screen already loaded, a fresh load has no slip to fall back on, so both values end
    // in the new slip 42. Zero passes silently, while the marker also gives the notice.
    for (const auto &c : cases) {
        session().handover.gOpen売伝番号 = QString::fromUtf8(c.handed);
        ASSERT_TRUE(open());
        EXPECT_EQ(text("txt伝票番号"), "42") << c.handed;
        EXPECT_EQ(workCount("w売伝明細"), 100);
        EXPECT_EQ(messages(), c.notices) << c.handed;
        EXPECT_TRUE(session().handover.gOpen売伝番号.isEmpty());
        // Closing makes the next round a fresh load again, which is the case under test.
        shelltest::click(uden, "cmd閉じる");
        shelltest::settle();
    }
}

TEST_F(UdenScreen, ARecoveryRequestIsTakenOnceAtTheLoad)
{
    counter(41);
    // Set before the load, which takes the request and resets it. The second load finds no request
    // and starts slip 42 as usual.
    session().watch.gWatch売上再表示 = true;
    ASSERT_TRUE(open());
    EXPECT_FALSE(session().watch.gWatch売上再表示);
    EXPECT_EQ(text("txt伝票番号"), "") << "no new slip over the restored one";
    shelltest::click(uden, "cmd閉じる");
    shelltest::settle();
    ASSERT_TRUE(open());
    EXPECT_EQ(text("txt伝票番号"), "42");
}

TEST_F(UdenScreen, MenuBackAndHint)
{
    ASSERT_TRUE(open());
    child<QLineEdit>("txt備考")->setText(QStringLiteral("kept"));
    shelltest::click(uden, "cmdメニュー");
    // The newest entry comes first: the slip screen was put in front of the menu entry made when
    // it was opened.
    EXPECT_EQ(history().value(0), "Uden");
    EXPECT_EQ(history().value(1), "MainMenu");
    ASSERT_EQ(core::loadedScreen("Uden"), uden) << "メニュー leaves the slip loaded";
    EXPECT_EQ(text("txt備考"), "kept");

    // Emptying the history leaves 戻る with no screen to return to, and then it must not close the
    // slip.
    session().formStack = core::FormStackState{};
    shelltest::click(uden, "cmd戻る");
    shelltest::settle();
    EXPECT_EQ(core::loadedScreen("Uden"), uden) << "戻る with an empty history keeps the screen";

    child<QToolButton>("cmdHint")->click();
    EXPECT_EQ(hintKeys, (QStringList{"Uden", "cmdHint", "売上伝票"}));
    EXPECT_TRUE(core::loadedScreen("Hint"));
}

TEST_F(UdenScreen, DateAndNumberFormatsFollowTheSettings)
{
    ASSERT_TRUE(open());
    const struct
    {
        const char *era;
        bool decimals;
        const char *dateFormat;
        int dateWidth;
        int frameLeft;
        const char *paymentFormat;
        int paymentFrame;
        const char *number;
        const char *price;
    } cases[] = {
        {"西暦", false, "yy/mm/dd", 1335, 5720, "yyyy/mm/dd", 2115, "#,###", "##,###,###"},
        {"和暦", true, "ggg ee年mm月dd日", 2340, 6660, "g ee/mm/dd", 3075, "Standard", "##,###,###.00"},
    };
    for (const auto &c : cases) {
        core::Settings &st = session().settings;
        st.g年号 = QString::fromUtf8(c.era);
        st.g数量小数 = st.g単価小数 = c.decimals;
        // Applies the changed settings to the loaded screen, so both cases run without reopening
        // it.
        uden->FormInit();
        auto *date = child<ui::DateField>("txt日付");
        EXPECT_EQ(date->currentFormat(), QString::fromUtf8(c.dateFormat)) << c.era;
        // The era format needs more room: the date field grows from 1335 to 2340 twips, and the
        // frame checked next moves from 5720 to 6660 to make way.
        EXPECT_EQ(date->width(), ui::twipsToPixelsX(c.dateWidth, date)) << c.era;
        EXPECT_EQ(child("ImFrame3D4")->x(), ui::twipsToPixelsX(c.frameLeft, date)) << c.era;
        EXPECT_EQ(child<ui::DateField>("txt入金日付")->currentFormat(), QString::fromUtf8(c.paymentFormat)) << c.era;
        EXPECT_EQ(child("ImFrame3D3")->width(), ui::twipsToPixelsX(c.paymentFrame, date)) << c.era;
        auto *grid = child<ui::Grid>("Grid明細");
        EXPECT_EQ(grid->columns()[grid->columnOf("数量")].format, QString::fromUtf8(c.number)) << c.era;
        EXPECT_EQ(grid->columns()[grid->columnOf("単価")].format, QString::fromUtf8(c.number)) << c.era;
        auto *dd = uden->findChild<ui::GridDropDown *>("DD商品名");
        // The product drop-down has its own columns, so its number format has to follow the
        // setting separately from the grid's.
        EXPECT_EQ(dd->model()->columns()[2].format, QString::fromUtf8(c.number)) << c.era;
        EXPECT_EQ(child<ui::NumberField>("num単価")->displayFormat(), QString::fromUtf8(c.price)) << c.era;
    }
}

TEST_F(UdenScreen, ComingBackFromAModalWindowIsNoActivation)
{
    ASSERT_TRUE(open());
    auto *tab = child<QTabWidget>("SSTab1");
    tab->setCurrentIndex(2);
    {
        QDialog box(uden);
        box.setModal(true);
        box.show();
        activate(&box);
        ASSERT_EQ(QApplication::activeModalWidget(), &box);
        // Handed over while the dialog is open. It must still be there after the return, which
        // proves that the return read nothing.
        session().handover.gOpen売伝番号 = QStringLiteral("5");
        box.hide();
        activate(uden);
    }
    EXPECT_EQ(tab->currentIndex(), 2) << "the page the clerk was on";
    EXPECT_EQ(session().handover.gOpen売伝番号, "5") << "taken at the next real activation";
    // The detour through the menu counts as an activation: the first page comes back and slip 5 is
    // read.
    activate(mainMenu());
    activate(uden);
    EXPECT_EQ(tab->currentIndex(), 0);
    EXPECT_EQ(text("txt伝票番号"), "5");

    // A dialog that hands the focus to another window leaves the next
    // return to the slip a real activation.
    {
        QDialog box(uden);
        box.setModal(true);
        box.show();
        activate(&box);
        box.hide();
    }
    // The menu, not the slip, gets the focus after the dialog. Whatever the dialog left behind
    // must not swallow the slip's next activation, or 6 would stay unread.
    activate(mainMenu());
    session().handover.gOpen売伝番号 = QStringLiteral("6");
    activate(uden);
    EXPECT_EQ(text("txt伝票番号"), "6");
}

// The save choice's paper list: the receipt note with D-402 only, and no
// typed paper.
TEST_F(UdenScreen, ThePaperListShowsTheReceiptNoteForTheTwoPartSheetOnly)
{
    ASSERT_TRUE(open());
    auto *paper = child<ui::ListField>("cmb売上伝票用紙");
    auto *note = child<ui::Panel>("Cn但書");
    // D-402 comes up twice, so the note has to reappear after being hidden, not just start out
    // visible.
    for (const char *p : {"D-402", "D-401", "A4白紙", "D-402", "D-405"}) {
        paper->setCurrentIndex(paper->findText(QString::fromUtf8(p)));
        // isHidden() looks at the panel's own state. isVisible() would also be false whenever a
        // parent is hidden, whatever paper is chosen.
        EXPECT_EQ(!note->isHidden(), QString::fromUtf8(p) == u"D-402") << p;
    }
    paper->setFocus();
    // The loop ended on D-405. Letters, Delete and Backspace must all leave that choice untouched.
    QTest::keyClicks(paper, QStringLiteral("x1"));
    QTest::keyClick(paper, Qt::Key_Delete);
    QTest::keyClick(paper, Qt::Key_Backspace);
    EXPECT_EQ(paper->text(), QStringLiteral("D-405"));
}

// The slip on the screen prints as shown, saved or not.
TEST_F(UdenScreen, TheSlipOnTheScreenPrintsAsItShowsWithoutBeingSaved)
{
    ASSERT_TRUE(open());
    child<ui::ListField>("cmb顧客名")->setEditText(QStringLiteral("山田商店"));
    db::Database &work = core::session().gWorkDB;
    // Written straight into the work table, with the amount already worked out as 3 × 120 = 360;
    // the print has to take its lines from there.
    ASSERT_FALSE(work.exec(QStringLiteral("UPDATE w売伝明細 SET 商品名 = 'りんご', 数量 = 3, 単価 = 120, 金額 = 360 "
                                          "WHERE 行番号 = 1")));
    auto *paper = child<ui::ListField>("cmb売上伝票用紙");
    paper->setCurrentIndex(paper->findText(QStringLiteral("D-401")));
    uden->Exec納品書印刷(false, true);
    const QList<report::PageList> shown = testing_support::takePreviews();
    ASSERT_EQ(shown.size(), 1);
    const report::Page page = shown[0].page(0);
    EXPECT_EQ(page.find(QStringLiteral("txt伝票番号"))->text, text("txt伝票番号"));
    // Only the first four characters are compared, the length of 山田商店, so the printed field may
    // carry more after the name.
    EXPECT_EQ(page.find(QStringLiteral("txt顧客名"))->text.left(4), QStringLiteral("山田商店"));
    EXPECT_EQ(page.find(QStringLiteral("txt商品名"))->text, QStringLiteral("りんご"));
    // find() gives nullptr for a field that is not on the page: this print leaves the date out,
    // though the slip on the screen has one.
    EXPECT_EQ(page.find(QStringLiteral("txt日付")), nullptr);
}
