// The D-402 layout screen as a clerk works it: opening from the paper-choice
// screen, saving, failures, typed sizes, the fonts offered.
#include "setprnfixture.h"

#include "platform/report/fonts.h"
#include "reports/reports/slipsheets.h"
#include "sales/worktables.h"

#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QTabWidget>

using namespace setprntest;

namespace {

// The 型番 of the row these tests change, and the key under which the cache reads it.
const QString kKey = QStringLiteral("D402");

// The screen is already open when a test body starts, so a row changed by a test reaches the
// controls only after 読込 is pressed.
class D402 : public SetPrnTest
{
protected:
    // The base class goes first, as open() is its method. A fatal failure in SetUp keeps the test
    // body from running, so the tests can use s without a check.
    void SetUp() override
    {
        SetPrnTest::SetUp();
        s = open("SetPrnD402");
        ASSERT_TRUE(s);
    }
    ui::ListField *list(const char *name) { return field<ui::ListField>(s, name); }
    QLineEdit *edit(const char *name) { return field<QLineEdit>(s, name); }

    SetPrn *s = nullptr;
};

} // namespace

// Built on SetPrnTest and not on D402, whose SetUp would already have opened the screen that the
// button is to open here.
TEST_F(SetPrnTest, TheLayoutButtonOpensOneOwnerlessScreenThatKeepsItsEditsUntilClosed)
{
    QWidget *denpyo = openFromMenu("cmd伝票設定", "SetDenpyo");
    ASSERT_TRUE(denpyo);
    // The button is on the second tab, index 1, which is brought to the front before the press.
    child<QTabWidget>(denpyo, "SSTab1")->setCurrentIndex(1);
    pressButton(denpyo, "CmdD402");
    auto *first = static_cast<SetPrn *>(core::loadedScreen(QStringLiteral("SetPrnD402")));
    ASSERT_TRUE(first && first->isVisible());
    // Having no parent and not being modal leaves the paper-choice screen usable, which the second
    // press of its button below depends on.
    EXPECT_EQ(first->parentWidget(), nullptr);
    EXPECT_FALSE(first->isModal());
    EXPECT_TRUE(core::loadedScreens().contains(first));
    EXPECT_EQ(first->windowTitle(), QString("売上伝票 D-402"));
    EXPECT_TRUE(field<QPlainTextEdit>(first, "txtヘルプ")->toPlainText().startsWith("売上伝票 D-402"));

    type(field<QLineEdit>(first, "txtタイトル1"), "納品書");
    pressButton(denpyo, "CmdD402");
    EXPECT_EQ(core::loadedScreen(QStringLiteral("SetPrnD402")), first) << "a second press shows the same screen";
    // A second press must not read the row again, or the unsaved title would be lost.
    EXPECT_EQ(field<QLineEdit>(first, "txtタイトル1")->text(), QString("納品書"));

    pressButton(first, "cmd閉じる");
    EXPECT_EQ(core::loadedScreen(QStringLiteral("SetPrnD402")), nullptr);
    EXPECT_TRUE(messages().isEmpty()) << "closing asks nothing";
    // The new screen is filled from the row, which was not saved to, so the default title stands
    // where 納品書 had been typed.
    pressButton(denpyo, "CmdD402");
    auto *again = static_cast<SetPrn *>(core::loadedScreen(QStringLiteral("SetPrnD402")));
    ASSERT_TRUE(again);
    EXPECT_EQ(field<QLineEdit>(again, "txtタイトル1")->text(), QString("売上伝票(控)")) << "the edit was dropped";
}

TEST_F(D402, ASavedChangeIsWhatTheCacheHandsOutAtTheNextRead)
{
    type(edit("txtタイトル1"), "納品書");
    type(edit("numLM"), "-120");
    type(edit("numTM3"), "300");
    // The lists take up new faces when クリア refills them. That press also resets the controls, so
    // the edits made above are typed once more after it.
    faces = {QStringLiteral("Serif One"), QStringLiteral("Gothic Two")};
    pressButton(s, "cmdクリア");
    type(edit("txtタイトル1"), "納品書");
    type(edit("numLM"), "-120");
    type(edit("numTM3"), "300");
    type(list("cmb顧客名フォント"), "Mincho Three");  // a face no list holds
    // The cleared list has no face picked, so one press lands on the first, Serif One.
    key(list("cmb自社名フォント"), Qt::Key_Down);
    key(list("cmb自社名サイズ"), Qt::Key_Down);
    field<QCheckBox>(s, "chk顧客名太字")->setChecked(true);
    pressButton(s, "cmd登録");
    // No answer is scripted, and the question then counts as accepted. The list holds the question
    // first and the result second, each as title and text.
    EXPECT_EQ(messages(), QStringList({"登録の確認 | D402 伝票設定 を登録します。よろしいですか",
                                       "登録完了 | データ  D402 伝票設定 を登録しました。"}));

    core::PrintFormCache &cache = core::session().prnForm;
    const int slot = core::Read印刷フォーム(core::session().gDataDB, cache, kKey);
    ASSERT_GT(slot, 0);
    // A reference into the cache, taken after the read so that it shows the saved row.
    const core::PrnFormRec &r = cache.gPrnForm[slot];
    EXPECT_EQ(r.タイトル1, QString("納品書"));
    EXPECT_EQ(r.LM, -120);
    EXPECT_EQ(r.TM3, 300);
    EXPECT_EQ(r.顧客名フォント, QString("Mincho Three"));
    EXPECT_EQ(r.自社名フォント, QString("Serif One"));
    EXPECT_EQ(r.自社名サイズ, 13) << "one down from 12, the shipped size クリア shows";
    EXPECT_TRUE(r.顧客名太字);
    EXPECT_TRUE(stored(kKey, "自社名サイズ").isNumeric()) << "sizes are stored as numbers";
}

TEST_F(D402, TheCacheIsReadAgainAfterEveryPressOfRegisterAlsoAfterNo)
{
    core::PrintFormCache &cache = core::session().prnForm;
    // Loads the row with its old TM before it is changed behind the cache's back. The test does
    // not read again itself, so the 250 found later can come only from the press of 登録.
    const int slot = core::Read印刷フォーム(core::session().gDataDB, cache, kKey);
    execData(QStringLiteral("UPDATE 印刷フォーム SET TM = 250 WHERE 型番 = 'D402'"));  // changed elsewhere
    type(edit("txtタイトル2"), "控");
    // One scripted answer for the one question. Declining ends the save, so the title stays Null
    // in the row while the cache is still refreshed.
    script = {settingstest::no()};
    pressButton(s, "cmd登録");
    EXPECT_EQ(messages().size(), 1) << "no notice after No";
    EXPECT_TRUE(stored(kKey, "タイトル2").isNull());
    EXPECT_EQ(cache.gPrnForm[slot].TM, 250);
    EXPECT_EQ(edit("txtタイトル2")->text(), QString("控")) << "the screen is not reloaded";
}

TEST_F(D402, AFailedSaveSaysSoKeepsTheRowAndTheControlsAndCanBeTriedAgain)
{
    // The trigger lets reads through and aborts any UPDATE of the table, so the save fails at the
    // write itself, after the question was accepted.
    execData(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON 印刷フォーム BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    type(edit("txtタイトル1"), "納品書");
    pressButton(s, "cmd登録");
    // Entry 0 is the question, entry 1 the result.
    EXPECT_EQ(messages().value(1), QString("登録の失敗 | データ  D402 伝票設定 を登録できませんでした。"));
    EXPECT_TRUE(stored(kKey, "タイトル1").isNull());
    // A save writes the sizes as well as the title, so a size that is still Null shows that no
    // part of the row got through.
    EXPECT_TRUE(stored(kKey, "顧客名サイズ").isNull()) << "nothing of the row was written";
    EXPECT_EQ(edit("txtタイトル1")->text(), QString("納品書"));

    // With the trigger gone the same screen saves again without retyping: the title comes from the
    // field that the failure left alone. The emptied history makes entry 1 the result of this
    // second try.
    execData(QStringLiteral("DROP TRIGGER refuse"));
    ui::Modal::clearHistory();
    pressButton(s, "cmd登録");
    EXPECT_EQ(messages().value(1), QString("登録完了 | データ  D402 伝票設定 を登録しました。"));
    EXPECT_EQ(stored(kKey, "タイトル1").toString(), QString("納品書"));
}

TEST_F(D402, AFailedReadChangesNoControl)
{
    // The row now differs from the screen, and so do the unsaved edits below. A read that got even
    // partly through would therefore show up in the comparison.
    execData(QStringLiteral("UPDATE 印刷フォーム SET タイトル1 = '納品書', 顧客名太字 = 1 WHERE 型番 = 'D402'"));
    type(edit("numT2"), "45");
    key(list("cmb顧客情報サイズ"), Qt::Key_Down);
    const QStringList before = shownAll(s);
    // An empty Database replaces the open one. From here on the test looks at controls and
    // messages only.
    core::session().gDataDB = db::Database();  // the connection is gone
    pressButton(s, "cmd読込");
    EXPECT_EQ(shownAll(s), before);
    // A failed read gives no message, while the failed save that follows does.
    EXPECT_TRUE(messages().isEmpty());
    pressButton(s, "cmd登録");
    EXPECT_EQ(messages().value(1), QString("登録の失敗 | データ  D402 伝票設定 を登録できませんでした。"));
}

TEST_F(D402, ATypedSizeIsTakenOnlyAsAWholeNumberFrom1To99)
{
    ui::ListField *amount = list("cmb領収書金額サイズ");
    // One text for each way to be wrong: no number, just below and just above the range, a
    // fraction, and a negative number.
    for (const char *text : {"abc", "0", "100", "12.5", "-3"}) {
        SCOPED_TRACE(text);
        ui::Modal::clearHistory();
        focus(amount);
        // setText() puts the text in without any key press, so key handling cannot hold it back
        // and the check at the save has to catch it.
        amount->lineEdit()->setText(QString::fromUtf8(text));
        pressButton(s, "cmd登録");
        EXPECT_EQ(messages(), QStringList({"入力注意 | 領収書金額のサイズが指定範囲外です。確認してください"}))
            << "refused before the question";
        // The list has an inner line edit, and either of the two may hold the focus when the clerk
        // is sent back to the field.
        EXPECT_TRUE(QApplication::focusWidget() == amount || QApplication::focusWidget() == amount->lineEdit());
        EXPECT_TRUE(stored(kKey, "領収書金額サイズ").isNull());
        EXPECT_TRUE(stored(kKey, "タイトル1").isNull()) << "nothing is written";
    }
    ui::Modal::clearHistory();
    type(amount, "12");
    ASSERT_EQ(amount->text(), QString("12"));
    pressButton(s, "cmd登録");
    EXPECT_EQ(messages().size(), 2);
    EXPECT_EQ(stored(kKey, "領収書金額サイズ").toInt(), 12);
    EXPECT_TRUE(stored(kKey, "領収書金額サイズ").isNumeric());

    // A stored 0 shows the read default; left as it is, the 0 saves back,
    // so that it keeps printing as it did.
    execData(QStringLiteral("UPDATE 印刷フォーム SET 領収書金額サイズ = 0, 顧客情報サイズ = 0 WHERE 型番 = 'D402'"));
    pressButton(s, "cmd読込");
    // Both columns hold 0, yet each list shows its own default: 20 for the receipt amount, 11 for
    // the customer details.
    EXPECT_EQ(amount->text(), QString("20"));
    EXPECT_EQ(list("cmb顧客情報サイズ")->text(), QString("11"));
    ui::Modal::clearHistory();
    pressButton(s, "cmd登録");
    // A 0 that is typed is refused above, but a stored 0 passes because the list shows 20. As the
    // size was not edited, the row gets its 0 back and not the 20.
    EXPECT_EQ(stored(kKey, "領収書金額サイズ").toInt(), 0);
    EXPECT_EQ(stored(kKey, "顧客情報サイズ").toInt(), 0);
}

TEST_F(D402, TheMainSizeListsTakeOnlyAPickWhileTheReceiptListsTakeTyping)
{
    ui::ListField *name = list("cmb顧客名サイズ");
    // A digit and both deleting keys have to leave the 12 alone; the Down press after them shows
    // that the list still takes a pick.
    for (Qt::Key k : {Qt::Key_9, Qt::Key_Backspace, Qt::Key_Delete})
        key(name, k);
    EXPECT_EQ(name->text(), QString("12"));
    key(name, Qt::Key_Down);
    EXPECT_EQ(name->text(), QString("13"));
    type(list("cmb領収書自社名サイズ"), "13");
    EXPECT_EQ(list("cmb領収書自社名サイズ")->text(), QString("13"));
    type(list("cmb領収書自社名フォント"), "Typed Face");
    EXPECT_EQ(list("cmb領収書自社名フォント")->text(), QString("Typed Face"));
}

TEST_F(D402, EveryFontListHoldsEveryFaceInTheEnumerationsOrderOncePerReset)
{
    // Finds the lists by the kind of control and not by name, so a font control added to the
    // layout is covered too, and changes the count of 8 checked below. The cast relies on every
    // Font control being a ListField.
    auto fontLists = [this] {
        QList<ui::ListField *> out;
        for (const Control &c : s->member().controls)
            if (c.kind == Control::Kind::Font)
                out << static_cast<ui::ListField *>(widget(s, c));
        return out;
    };
    auto items = [](ui::ListField *l) {
        QStringList out;
        for (int i = 0; i < l->count(); ++i)
            out << l->itemText(i);
        return out;
    };
    ASSERT_EQ(fontLists().size(), 8);
    // Pressed twice because a refill that only appended would leave twice as many items after the
    // second press.
    pressButton(s, "cmdクリア");
    pressButton(s, "cmdクリア");
    for (ui::ListField *l : fontLists()) {
        // Compared with the whole source list, so order and repeated faces count as well.
        EXPECT_EQ(items(l), faces) << qPrintable(l->objectName()) << ": a duplicate stays, nothing added twice";
        EXPECT_TRUE(l->text().isEmpty());
    }

    // A stored face that is not installed is shown as it stands.
    execData(QStringLiteral("UPDATE 印刷フォーム SET 自社情報フォント = 'Gone Face' WHERE 型番 = 'D402'"));
    pressButton(s, "cmd読込");
    EXPECT_EQ(list("cmb自社情報フォント")->text(), QString("Gone Face"));

    // No fonts at all: empty lists, and the screen works on.
    faces.clear();
    // The lists keep their old items until this press refills them from the source, which is now
    // empty.
    pressButton(s, "cmdクリア");
    for (ui::ListField *l : fontLists())
        EXPECT_EQ(l->count(), 0);
    pressButton(s, "cmd登録");
    // The clear also emptied the field that showed Gone Face, so the save puts Null over the
    // stored name. The size does not depend on the fonts and is saved as 11.
    EXPECT_TRUE(stored(kKey, "自社情報フォント").isNull());
    EXPECT_EQ(stored(kKey, "自社情報サイズ").toInt(), 11);
}

TEST_F(SetPrnTest, TheFacesOfferedAreTheInstalledFamiliesThatThePrintFindsAgain)
{
    // Without a font source the lists are filled from the installed fonts. This has to come before
    // the screen is opened, so the test cannot use the D402 fixture.
    printsettings::setFontSource(nullptr);
    SetPrn *s = open("SetPrnD402");
    auto *l = field<ui::ListField>(s, "cmb顧客名フォント");
    QStringList items;
    for (int i = 0; i < l->count(); ++i)
        items << l->itemText(i);
    EXPECT_EQ(items, QFontDatabase::families());
    // Without any installed font the loop below would pass having checked nothing, so the test
    // needs a machine with at least one.
    ASSERT_FALSE(items.isEmpty());
    for (const QString &face : items)
        EXPECT_TRUE(report::isFontInstalled(face)) << qPrintable(face);
}

TEST_F(D402, AnyNonZeroYesTicksItsBoxAndAStoredEmptyTitleStaysEmpty)
{
    // The values are chosen to differ from what a Null gives: 28 in place of the default 12, and
    // an empty title in place of the built-in one.
    execData(QStringLiteral("UPDATE 印刷フォーム SET 顧客名太字 = -1, 自社名太字 = 0, 自社情報印刷 = 0, "
                            "タイトル1 = '', 顧客名サイズ = 28 WHERE 型番 = 'D402'"));
    pressButton(s, "cmd読込");
    EXPECT_TRUE(field<QCheckBox>(s, "chk顧客名太字")->isChecked()) << "a yes written as -1";
    EXPECT_FALSE(field<QCheckBox>(s, "chk自社名太字")->isChecked());
    EXPECT_FALSE(field<QCheckBox>(s, "Chk自社情報印刷")->isChecked());
    // A Null would show 売上伝票(控) here. An empty string counts as a title chosen to be blank, so no
    // default is put in its place.
    EXPECT_EQ(edit("txtタイトル1")->text(), QString());
    EXPECT_EQ(list("cmb顧客名サイズ")->text(), QString("28")) << "a size no item holds is shown";
    pressButton(s, "cmd登録");
    EXPECT_EQ(stored(kKey, "顧客名サイズ").toInt(), 28) << "and saved back";
    // Any non-zero value ticks the box, but a ticked box is written as 1, so the -1 does not
    // survive a save.
    EXPECT_EQ(stored(kKey, "顧客名太字").toInt(), 1);
    EXPECT_EQ(stored(kKey, "タイトル1"), db::Value(QString()));
}

namespace {

// The next D-402 print of a one-line slip, through the program's own cache.
report::PageList nextD402Print()
{
    // The print works on the session's own databases and cache, so the caller has nothing to pass
    // on from the screen.
    core::Session &ss = core::session();
    // Has to run before the UPDATE, which fills row 1 of the emptied slip; the other order would
    // wipe the line again.
    EXPECT_FALSE(sales::Clear伝票明細(ss.gWorkDB));
    EXPECT_FALSE(ss.gWorkDB.exec(QStringLiteral("UPDATE w売伝明細 SET 商品名 = 'りんご', 数量 = 1, 単価 = 100, 金額 = 100 "
                                                 "WHERE 行番号 = 1")));
    reports::SlipFields fields;
    fields.顧客名 = QStringLiteral("株式会社山田商店");
    reports::SlipPrintContext context{ss.gDataDB, ss.gWorkDB, ss.prnForm, ss.prn, ss.settings};
    const reports::SlipPrintRun run = reports::runSlipPrint(reports::slipPaper(QStringLiteral("D-402")), fields, true, context);
    EXPECT_FALSE(run.failed()) << qPrintable(run.error);
    return run.runs.value(0);
}

// Gives the first item of that name, or null when the page has none, so callers check the result
// before they use it.
const report::PageItem *itemNamed(const report::Page &page, const QString &name)
{
    for (const report::PageItem &i : page.items())
        if (i.name == name)
            return &i;
    return nullptr;
}

} // namespace

TEST_F(D402, ASavedChangeShowsInTheNextSlipPrint)
{
    const report::PageList before = nextD402Print();
    // Page 0 is taken next, so a print without pages has to end the test here.
    ASSERT_GT(before.count(), 0);
    const report::Page first = before.page(0);
    const report::PageItem *title = itemNamed(first, QStringLiteral("txt売伝タイトル1"));
    ASSERT_TRUE(title);
    // The position is kept as a plain number from the print before the save, to be compared with
    // the later one.
    const int titleLeft = title->left;
    EXPECT_EQ(title->text, QString("売上伝票(控)"));

    type(edit("txtタイトル1"), "納品書(控)");
    type(edit("numLM"), "-120");
    type(list("cmb顧客名フォント"), "IPAMincho");
    pressButton(s, "cmd登録");
    // Two messages mean that the save got past the checks to its result. Otherwise the second
    // print would be compared with a row that was not touched.
    ASSERT_EQ(messages().size(), 2) << qPrintable(messages().join(QLatin1Char('\n')));

    const report::PageList after = nextD402Print();
    ASSERT_GT(after.count(), 0);
    const report::Page page = after.page(0);
    const report::PageItem *newTitle = itemNamed(page, QStringLiteral("txt売伝タイトル1"));
    ASSERT_TRUE(newTitle);
    EXPECT_EQ(newTitle->text, QString("納品書(控)"));
    // The shift equals the number typed: with -120 in numLM the title has to stand 120 further
    // left than in the first print.
    EXPECT_EQ(newTitle->left, titleLeft - 120) << "the left offset moves the sheet";
    const report::PageItem *customer = itemNamed(page, QStringLiteral("txt顧客名"));
    ASSERT_TRUE(customer);
    EXPECT_EQ(customer->fontFamily, QString("IPAMincho"));
}
