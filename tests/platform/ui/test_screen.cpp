/*
 * Drives the ui widgets with simulated key, mouse and input-method events and checks where each
 * event ends up and what text, focus or signal follows. The ScreenFixture tests share a screen
 * with three logging line edits and a list field: a previewed key is noted in the screen's seen
 * list, and a key that gets as far as a line edit is noted in that field's keys. Comparing the two
 * lists shows who handled a key first and who consumed it. Focus chains and key routes are added
 * to the screen by the test itself, and the fixture builds a new screen for each test, so none
 * carry over. The other tests build small widgets of their own.
 */
#include "platform/ui/commandbutton.h"
#include "platform/ui/ime.h"
#include "platform/ui/listfield.h"
#include "platform/ui/optiongroup.h"
#include "platform/ui/panel.h"
#include "platform/ui/screen.h"
#include "platform/ui/twips.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QEventLoop>
#include <functional>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include "tests/support/printers.h"

using namespace ui;

namespace {

// A screen that records previewed keys and consumes those it is told to.
class RecordingScreen : public Screen {
public:
    // In order of preview, with duplicates kept: a key previewed a second time on its way up
    // through the parents would show up here twice.
    QList<int> seen;
    // Keys for which keyPreview returns true. Empty at the start, so a test that sets nothing lets
    // every previewed key travel on to the field.
    QSet<int> consume;
    // Runs inside keyPreview, after the key is noted and before the answer is returned. It lets a
    // test do work in the middle of a preview, such as running a nested event loop.
    std::function<void()> whilePreviewing;

protected:
    bool keyPreview(QKeyEvent *e) override
    {
        // Noted before the callback runs, so keys previewed from a nested loop would come after
        // this one in the list.
        seen << e->key();
        // Calling an empty std::function throws, so it is called only when a test has set one.
        if (whilePreviewing)
            whilePreviewing();
        return consume.contains(e->key());
    }
};

// A field that records the keys that reach it.
class KeyLog : public QLineEdit {
public:
    using QLineEdit::QLineEdit;
    // Holds only what arrived at keyPressEvent. A key taken earlier by the preview, a key route or
    // a focus chain is missing here.
    QList<int> keys;

protected:
    void keyPressEvent(QKeyEvent *e) override
    {
        keys << e->key();
        // The base class keeps the normal editing. It also ignores keys it has no use for, such as
        // F3, and an ignored key travels on to the parent widget; one test relies on that.
        QLineEdit::keyPressEvent(e);
    }
};

// gtest builds a new fixture for every test. The fields are children of the screen and are deleted
// with it, so the raw pointers need no cleanup.
struct ScreenFixture : ::testing::Test {
    RecordingScreen screen;
    KeyLog *a = nullptr, *b = nullptr, *c = nullptr;
    ListField *list = nullptr;
    void SetUp() override
    {
        auto *lay = new QVBoxLayout(&screen);
        a = new KeyLog(&screen);
        b = new KeyLog(&screen);
        list = new ListField(&screen);
        c = new KeyLog(&screen);
        // The casts give the braced list one element type; KeyLog and ListField pointers mixed
        // together would not deduce one.
        for (QWidget *w : {static_cast<QWidget *>(a), static_cast<QWidget *>(b), static_cast<QWidget *>(list),
                           static_cast<QWidget *>(c)})
            lay->addWidget(w);
        screen.show();
        // Focus moves only within an active window, so the screen is shown and activated before
        // the first setFocus. Without this, focusWidget() and hasFocus() could not be relied on in
        // the tests.
        QApplication::setActiveWindow(&screen);
        a->setFocus();
    }
};

} // namespace

TEST_F(ScreenFixture, FunctionKeysAndEscReachTheScreenBeforeTheField)
{
    screen.consume = {Qt::Key_F5};
    QTest::keyClick(a, Qt::Key_F5);
    QTest::keyClick(a, Qt::Key_F3); // previewed, not consumed: the field gets it
    QTest::keyClick(a, Qt::Key_Escape);
    QTest::keyClick(a, Qt::Key_X); // not a preview key
    // The two lists differ at both ends: F5 was seen and then consumed, X reached the field
    // without being seen. F3 and Escape are in both.
    EXPECT_EQ(screen.seen, (QList<int>{Qt::Key_F5, Qt::Key_F3, Qt::Key_Escape}));
    EXPECT_EQ(a->keys, (QList<int>{Qt::Key_F3, Qt::Key_Escape, Qt::Key_X}));
}

TEST_F(ScreenFixture, UnacceptedKeyTravellingUpIsPreviewedOnce)
{
    // F3 is ignored by the line edit and travels to its parents.
    QTest::keyClick(a, Qt::Key_F3);
    // A count of 2 would mean that the screen previewed the press once for the field and again
    // when it arrived at the screen itself.
    EXPECT_EQ(screen.seen.count(Qt::Key_F3), 1);
}

// Key events built on the stack one after another share an address; each
// is a new key press all the same.
TEST_F(ScreenFixture, EveryKeyPressIsPreviewedOnceWhateverItsAddress)
{
    struct Case { const char *name; QList<QWidget *> targets; };
    const QList<Case> cases = {
        {"a field, then the screen itself", {a, &screen}},
        {"the screen, then a field", {&screen, a}},
        {"the same field twice", {a, a}},
        {"two fields", {a, b}},
    };
    // The loop variable hides the fixture's field c, which none of the cases use.
    for (const Case &c : cases) {
        screen.seen.clear();
        for (QWidget *target : c.targets)
            QTest::keyClick(target, Qt::Key_F3);
        // One preview for each target: two clicks on a must give 2. As keyClick sends a press and
        // a release, the exact count also shows that the release is not previewed.
        EXPECT_EQ(screen.seen.count(Qt::Key_F3), c.targets.size()) << c.name;
    }

    // Presses alone, no release between them, from one place on the stack.
    auto press = [](QWidget *target, int key) {
        // Calls in a row are likely to build their event at the same address. A check that knew a
        // press only by its address would take the second F3 for the first and skip it, and here
        // no release comes between to reset it.
        QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(target, &e);
    };
    screen.seen.clear();
    press(a, Qt::Key_F3);
    press(&screen, Qt::Key_F3);
    press(&screen, Qt::Key_F4);
    EXPECT_EQ(screen.seen, (QList<int>{Qt::Key_F3, Qt::Key_F3, Qt::Key_F4}));

    // A message box shown from the preview runs an event loop of its own, in
    // which the key's release may arrive; the key then travels on unpreviewed.
    screen.seen.clear();
    screen.whilePreviewing = [this] {
        QEventLoop loop;
        // postEvent takes ownership of the event, so it must be on the heap, unlike the one in
        // press(). It is delivered by the nested loop while the F3 press is still inside
        // keyPreview.
        QCoreApplication::postEvent(a, new QKeyEvent(QEvent::KeyRelease, Qt::Key_F3, Qt::NoModifier));
        // Ends the nested loop from within; without it, exec() would not return and the test would
        // hang.
        QTimer::singleShot(0, &loop, &QEventLoop::quit);
        loop.exec();
    };
    press(a, Qt::Key_F3);
    screen.whilePreviewing = nullptr;
    // After the preview the line edit ignores F3 and the press reaches the screen, by then with
    // its release already gone by. It must still count as the same press, so F3 is listed once.
    EXPECT_EQ(screen.seen, QList<int>{Qt::Key_F3});
}

TEST_F(ScreenFixture, KeysOfAnEditorInsideAGridArePreviewed)
{
    auto *table = new QTableWidget(2, 2, &screen);
    screen.layout()->addWidget(table);
    table->setItem(0, 0, new QTableWidgetItem(QStringLiteral("x")));
    table->setCurrentCell(0, 0);
    table->setFocus();
    // Opens a line edit inside the table and gives it the focus, so the key starts several parents
    // below the screen instead of in a direct child.
    table->editItem(table->item(0, 0));
    QWidget *editor = QApplication::focusWidget();
    // Had no editor opened, the focus would still be on the table and the rest would say nothing
    // about nested editors.
    ASSERT_NE(editor, table);
    screen.consume = {Qt::Key_F6};
    QTest::keyClick(editor, Qt::Key_F6);
    EXPECT_EQ(screen.seen, QList<int>{Qt::Key_F6});
}

TEST_F(ScreenFixture, KeysOfAnotherWindowAreNotPreviewed)
{
    // A top-level window without a parent. The screen is visible at the same time but is no
    // ancestor of the field, and that alone must keep F5 out of its preview.
    QWidget other;
    auto *field = new QLineEdit(&other);
    other.show();
    QTest::keyClick(field, Qt::Key_F5);
    EXPECT_TRUE(screen.seen.isEmpty());
}

TEST_F(ScreenFixture, FocusChainMovesOnEnterAndArrowsAndSkipsHiddenFields)
{
    Screen::FocusChain chain;
    chain.fields = {a, b, list, c};
    chain.nextKeys = {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Right};
    chain.previousKeys = {Qt::Key_Left};
    screen.addFocusChain(chain);
    struct Step { QWidget *from; int key; QWidget *to; };
    // Hidden after the chain was added, so the chain has to look at visibility when the key
    // arrives and not when it is set up.
    b->hide();
    const Step steps[] = {
        {a, Qt::Key_Return, list}, // b is hidden
        {list, Qt::Key_Right, c},
        {c, Qt::Key_Return, c}, // end of an open chain stays
        {c, Qt::Key_Left, list},
        {list, Qt::Key_Left, a},
    };
    for (const Step &s : steps) {
        // Setting the focus at each step makes the steps independent: a wrong move in one does not
        // spoil the start of the next.
        s.from->setFocus();
        // Sent to the widget that really has the focus, because the list field may pass it on to
        // the line edit inside it. For the same reason a target counts as reached when the focus
        // is on one of its children.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(s.key));
        EXPECT_EQ(QApplication::focusWidget() == s.to || s.to->isAncestorOf(QApplication::focusWidget()), true)
            << "from " << s.from->metaObject()->className() << " key " << s.key;
    }
    // c was sent Return, which moved nothing at the end of the chain, and Left, which moved to
    // list. Neither may arrive as typing in c.
    EXPECT_TRUE(c->keys.isEmpty()); // the chain consumed the keys
}

// Key routes: a field's own table of keys and where each goes (the header
// tables of the slip and estimate screens: "← stays", "Enter: page 1, then
// txt電話番号", "Delete ignored"), looked at before the focus chains.
TEST_F(ScreenFixture, KeyRoutesSendEachKeyOfAFieldToItsTarget)
{
    Screen::FocusChain chain;
    chain.fields = {a, b, list, c};
    chain.nextKeys = {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Right};
    chain.previousKeys = {Qt::Key_Left};
    screen.addFocusChain(chain);
    QStringList before;
    // The callback runs before the focus moves to c, and one route can serve several keys.
    screen.addKeyRoute(a, {Qt::Key_Return, Qt::Key_Down}, c, [&] { before << "page 1"; });
    screen.addKeyRoute(c, {Qt::Key_Up}, b);
    screen.addKeyRoute(b, {Qt::Key_Left}, nullptr); // swallowed: the focus stays
    screen.addKeyRoute(list, {Qt::Key_Return}, a);
    list->addItems({QStringLiteral("様"), QStringLiteral("御中")});
    // Emptied after the entries are added, so the list has no text when Return arrives and taking
    // the first entry has something to do.
    list->setText(QString());
    list->setEnterTakesFirst(true);
    struct Step { QWidget *from; int key; QWidget *to; };
    const Step steps[] = {
        {a, Qt::Key_Return, c},   // the route, not the chain's next field
        {a, Qt::Key_Down, c},
        {c, Qt::Key_Up, b},
        {b, Qt::Key_Left, b},
        {b, Qt::Key_Return, list}, // no route for it: the chain
        {list, Qt::Key_Return, a},
        {c, Qt::Key_Left, list},   // the chain
    };
    for (const Step &st : steps) {
        st.from->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(st.key));
        QWidget *now = QApplication::focusWidget();
        EXPECT_TRUE(now == st.to || st.to->isAncestorOf(now)) << "key " << st.key;
    }
    // Once for Return and once for Down, the two keys of the route from a.
    EXPECT_EQ(before, (QStringList{"page 1", "page 1"}));
    EXPECT_EQ(list->text(), QStringLiteral("様")) << "Enter takes the first entry before the move";
    // c was sent Up and Left, b was sent Left and Return. Two of these went by a route and two by
    // the chain, and the fields must not have seen any of them.
    EXPECT_TRUE(b->keys.isEmpty() && c->keys.isEmpty()) << "routed keys are consumed";
    a->setFocus();
    // Return alone has a route from a and is also a next key of the chain. With Ctrl held, neither
    // may apply.
    QTest::keyClick(a, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_TRUE(a->hasFocus()) << "a key with a modifier is no route";
}

TEST_F(ScreenFixture, EnterOnEmptyListTakesFirstEntryBeforeMoving)
{
    Screen::FocusChain chain;
    // No keys are set here, so the move to c depends on Return being among the chain's default
    // next keys.
    chain.fields = {list, c};
    screen.addFocusChain(chain);
    list->addItems({QStringLiteral("様"), QStringLiteral("御中")});
    list->setText(QString());
    list->setEnterTakesFirst(true);
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_EQ(list->text(), QStringLiteral("様"));
    EXPECT_TRUE(c->hasFocus());
}

// Typing modes of the list field.
// The list field's own key hooks, after the screen's preview: key down sees
// every key and can swallow it, key press the keys that give a character
// (Enter, Backspace and Esc too) and can swallow the character. A screen's
// rules for its lists are written with them (Delete and every character
// swallowed: only a pick changes the text).
TEST_F(ScreenFixture, ListFieldKeyHooksSwallowKeysAndCharacters)
{
    list->addItems({QStringLiteral("abc"), QStringLiteral("xyz")});
    QList<int> down, press;
    QObject::connect(list, &ListField::keyDown, [&](FieldKey *k) {
        down << k->event->key();
        // Assigned for every key, so only Delete is stopped here and the others go on to the
        // character hook.
        k->consumed = k->event->key() == Qt::Key_Delete;
    });
    QObject::connect(list, &ListField::keyPress, [&](FieldKey *k) {
        press << k->event->key();
        k->consumed = true;
    });
    list->setText(QStringLiteral("abc"));
    list->setFocus();
    // The list field may hand the focus to its inner line edit. The keys go to whichever widget
    // holds it, as real typing would.
    QWidget *f = QApplication::focusWidget();
    ASSERT_TRUE(f == list || list->isAncestorOf(f));
    QTest::keyClick(f, Qt::Key_Delete);
    QTest::keyClicks(f, QStringLiteral("q"));
    QTest::keyClick(f, Qt::Key_Backspace);
    QTest::keyClick(f, Qt::Key_Return);
    QTest::keyClick(f, Qt::Key_Escape);
    // Every key was stopped by one of the two hooks: Delete by keyDown, which is why it is absent
    // from press, and q, Backspace, Return and Escape by keyPress.
    EXPECT_EQ(list->text(), QStringLiteral("abc"));
    EXPECT_EQ(down, (QList<int>{Qt::Key_Delete, Qt::Key_Q, Qt::Key_Backspace, Qt::Key_Return, Qt::Key_Escape}));
    EXPECT_EQ(press, (QList<int>{Qt::Key_Q, Qt::Key_Backspace, Qt::Key_Return, Qt::Key_Escape}));
    EXPECT_EQ(screen.seen, QList<int>{Qt::Key_Escape}) << "the screen sees its keys first";

    // Down gives no character, so the hook that swallows all characters does not stop it, and the
    // choice moves from the first entry to the second.
    QTest::keyClick(f, Qt::Key_Down);
    EXPECT_EQ(list->text(), QStringLiteral("xyz")) << "a pick still works";
    screen.consume = {Qt::Key_F5};
    // Emptied so that the check below speaks of F5 alone and not of the keys sent earlier.
    down.clear();
    QTest::keyClick(f, Qt::Key_F5);
    EXPECT_TRUE(down.isEmpty()) << "a key the preview took does not reach the field";
}

TEST(ListFieldTest, TypingModes)
{
    // One row of the table: act is run on a new field in the given mode that holds start, and the
    // text afterwards must be expected.
    struct Case {
        const char *name;
        ListField::Mode mode;
        QString start;
        std::function<void(ListField *)> act;
        QString expected;
    };
    // Returns an action for later use. It keeps only the pointer, which is fine for the string
    // literals used below.
    auto type = [](const char *s) { return [s](ListField *f) { QTest::keyClicks(f, QString::fromUtf8(s)); }; };
    auto key = [](Qt::Key k) { return [k](ListField *f) { QTest::keyClick(f, k); }; };
    // Committed text may be sent to the field or to the line edit inside it, so both ways are
    // tried. In free mode the two commits add up, 漢字 and then 字 giving 漢字字; a restricted mode must
    // refuse both.
    auto ime = [](ListField *f) {
        QInputMethodEvent e(QString(), {});
        e.setCommitString(QStringLiteral("漢字"));
        QApplication::sendEvent(f, &e);
        QInputMethodEvent e2(QString(), {});
        e2.setCommitString(QStringLiteral("字"));
        QApplication::sendEvent(f->lineEdit(), &e2);
    };
    auto paste = [](ListField *f) {
        // The clipboard belongs to the whole application, so each paste sets it first and does not
        // depend on the order of the cases.
        QApplication::clipboard()->setText(QStringLiteral("貼付"));
        QTest::keyClick(f, Qt::Key_V, Qt::ControlModifier);
    };
    // Paste from the field's context menu, where the field shows one.
    auto menuPaste = [](ListField *f) {
        QApplication::clipboard()->setText(QStringLiteral("貼付"));
        // With no context menu there is nothing to paste from. The text stays as it was, which is
        // the result the restricted modes expect.
        if (f->lineEdit()->contextMenuPolicy() == Qt::NoContextMenu)
            return;
        // The caller owns the menu returned here, so the unique_ptr deletes it.
        std::unique_ptr<QMenu> menu(f->lineEdit()->createStandardContextMenu());
        // The paste entry is found by its shortcut, because the words before it may be translated.
        // A disabled entry is left alone.
        for (QAction *a : menu->actions())
            if (a->text().endsWith(QStringLiteral("Ctrl+V")) && a->isEnabled())
                a->trigger();
    };
    auto pick = [](ListField *f) {
        f->showPopup();
        QAbstractItemView *v = f->view();
        // Row 1 is the second entry, xyz; Return in the view then confirms it as a user would.
        v->setCurrentIndex(v->model()->index(1, 0));
        QTest::keyClick(v, Qt::Key_Return);
    };
    const QList<Case> cases = {
        {"free takes a paste", ListField::Mode::Free, "", paste, "貼付"},
        {"free takes a paste from the menu", ListField::Mode::Free, "", menuPaste, "貼付"},
        {"free picks from the drop-down", ListField::Mode::Free, "abc", pick, "xyz"},
        {"no typing refuses a paste from the menu", ListField::Mode::NoTyping, "abc", menuPaste, "abc"},
        {"no typing picks from the drop-down", ListField::Mode::NoTyping, "abc", pick, "xyz"},
        {"pick only refuses characters", ListField::Mode::PickOnly, "abc", type("x"), "abc"},
        {"pick only refuses backspace", ListField::Mode::PickOnly, "abc", key(Qt::Key_Backspace), "abc"},
        {"pick only refuses a paste from the menu", ListField::Mode::PickOnly, "abc", menuPaste, "abc"},
        {"pick only picks from the drop-down", ListField::Mode::PickOnly, "abc", pick, "xyz"},
        {"free typing completes from the list", ListField::Mode::Free, "", type("ab"), "abc"},
        {"free keeps text outside the list", ListField::Mode::Free, "", type("zz"), "zz"},
        {"free takes input-method text", ListField::Mode::Free, "", ime, "漢字字"},
        {"no typing refuses characters", ListField::Mode::NoTyping, "abc", type("x"), "abc"},
        {"no typing refuses backspace", ListField::Mode::NoTyping, "abc", key(Qt::Key_Backspace), "abc"},
        {"no typing: delete empties", ListField::Mode::NoTyping, "abc", key(Qt::Key_Delete), ""},
        {"no typing refuses input-method text", ListField::Mode::NoTyping, "abc", ime, "abc"},
        {"no typing refuses paste", ListField::Mode::NoTyping, "abc", paste, "abc"},
        {"pick only refuses delete", ListField::Mode::PickOnly, "abc", key(Qt::Key_Delete), "abc"},
        {"pick only refuses input-method text", ListField::Mode::PickOnly, "abc", ime, "abc"},
        {"pick only refuses paste", ListField::Mode::PickOnly, "abc", paste, "abc"},
        {"pick only chooses with down", ListField::Mode::PickOnly, "abc", key(Qt::Key_Down), "xyz"},
        {"pick only shows a foreign text", ListField::Mode::PickOnly, "15", [](ListField *) {}, "15"},
    };
    for (const Case &c : cases) {
        // A new window for each case, so no text, selection or focus is left over from the one
        // before.
        QWidget w;
        auto *f = new ListField(&w);
        f->addItems({QStringLiteral("abc"), QStringLiteral("xyz")});
        f->setMode(c.mode);
        // Set from code after the mode, so the restrictions on typing must not apply to it: in
        // pick-only mode 15 is shown although the list has no such entry.
        f->setText(c.start);
        w.show();
        QApplication::setActiveWindow(&w);
        f->setFocus();
        // With everything selected, a key that slips through would replace the whole text: an x
        // over abc would leave x, which cannot be missed.
        f->lineEdit()->selectAll();
        // Free mode begins with an empty line, so the result comes from the action alone: ab is
        // completed to abc from the list, while zz matches nothing and stays.
        if (c.mode == ListField::Mode::Free)
            f->lineEdit()->clear();
        c.act(f);
        EXPECT_EQ(f->text(), c.expected) << c.name;
    }
}

TEST(ListFieldTest, RestrictedModesRefuseDrops)
{
    ListField f;
    f.setMode(ListField::Mode::PickOnly);
    // A drop can land on the field or on the line edit inside it, so both have to refuse.
    EXPECT_FALSE(f.lineEdit()->acceptDrops());
    EXPECT_FALSE(f.acceptDrops());
    EXPECT_EQ(f.lineEdit()->contextMenuPolicy(), Qt::NoContextMenu);
    // Going back to free mode must undo the restriction, as a mode can change during the life of a
    // field.
    f.setMode(ListField::Mode::Free);
    EXPECT_TRUE(f.lineEdit()->acceptDrops());
}

TEST(ImeTest, SwitchFollowsTheField)
{
    QLineEdit edit;
    ListField list;
    setImeOpen(&edit, false);
    EXPECT_FALSE(isImeOpen(&edit));
    // Switched both ways, so the second answer cannot simply be the state the field began with.
    setImeOpen(&edit, true);
    EXPECT_TRUE(isImeOpen(&edit));
    setImeOpen(&list, false);
    // Typing in a list field goes to its inner line edit, so the switch has to be set there to
    // have an effect.
    EXPECT_FALSE(list.lineEdit()->testAttribute(Qt::WA_InputMethodEnabled));
}

TEST(ButtonArrayTest, OptionGroupByIndexWithNoneChosen)
{
    QWidget w;
    OptionGroup g;
    QList<int> clicks;
    QObject::connect(&g, &ButtonArray::clicked, [&](int i) { clicks << i; });
    // A button's index is its place in the order of adding, starting at 0.
    for (int i = 0; i < 4; ++i)
        g.add(new QRadioButton(&w));
    EXPECT_EQ(g.checkedIndex(), -1);
    g.setCheckedIndex(2);
    EXPECT_EQ(g.checkedIndex(), 2);
    w.show();
    QTest::mouseClick(g.button(1), Qt::LeftButton);
    EXPECT_EQ(g.checkedIndex(), 1);
    EXPECT_FALSE(g.button(2)->isChecked());
    // The handler was connected before setCheckedIndex(2), yet only the mouse click is listed: a
    // choice made by code sends no clicked signal.
    EXPECT_EQ(clicks, QList<int>{1});
    // An exclusive group of radio buttons does not let the user clear the chosen one, so going
    // back to none has to be done by code.
    g.setCheckedIndex(-1);
    EXPECT_EQ(g.checkedIndex(), -1);
}

TEST(CommandButtonTest, ColoursSetByCode)
{
    CommandButton b(QStringLiteral("編集"));
    b.setBackColor(QColor(255, 128, 128));
    b.setForeColor(Qt::white);
    EXPECT_EQ(b.backColor(), QColor(255, 128, 128));
    EXPECT_EQ(b.foreColor(), QColor(Qt::white));
}

// Enter presses the focused button as Space does; the screen's own key
// handling (a focus chain) sees it first.
TEST_F(ScreenFixture, EnterPressesTheFocusedButtonUnlessTheScreenTakesIt)
{
    auto *button = new CommandButton(QStringLiteral("印刷"), &screen);
    // With auto-default on, QPushButton itself clicks on Enter. Turned off, the click has to come
    // from CommandButton.
    button->setAutoDefault(false);
    screen.layout()->addWidget(button);
    int clicks = 0;
    QObject::connect(button, &QPushButton::clicked, [&] { ++clicks; });
    button->setFocus();
    QTest::keyClick(button, Qt::Key_Return);
    // The keypad's Enter carries the keypad modifier, which must not count as a modifier held by
    // the user, unlike Shift below.
    QTest::keyClick(button, Qt::Key_Enter, Qt::KeypadModifier);
    QTest::keyClick(button, Qt::Key_Space);
    EXPECT_EQ(clicks, 3);
    QTest::keyClick(button, Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(clicks, 3);
    // A button in one of the screen's focus chains moves on instead.
    Screen::FocusChain chain;
    // Return is among the default next keys, and the chain is asked before the button, so the
    // focus moves to a and the count stays at 3.
    chain.fields = {button, a};
    screen.addFocusChain(chain);
    QTest::keyClick(button, Qt::Key_Return);
    EXPECT_EQ(clicks, 3);
    EXPECT_EQ(QApplication::focusWidget(), a);
}

// A click on a panel's own surface is reported; a click on a field or label
// inside it is not (the slip screen's grid frame toggles the line count).
TEST(PanelTest, ClickOnItsOwnSurface)
{
    QWidget w;
    auto *panel = new Panel(&w);
    panel->setGeometry(0, 0, 200, 100);
    auto *label = new QLabel(QStringLiteral("行数"), panel);
    label->setGeometry(10, 10, 50, 20);
    w.show();
    int clicks = 0;
    QObject::connect(panel, &Panel::clicked, [&] { ++clicks; });
    // The point is relative to the label. A plain label does not take mouse clicks, so the event
    // travels up to the panel, which must still not report it as a click of its own.
    QTest::mouseClick(label, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(clicks, 0);
    // The label covers x 10 to 59 and y 10 to 29, so this point is on the panel's bare surface.
    QTest::mouseClick(panel, Qt::LeftButton, {}, QPoint(150, 80));
    EXPECT_EQ(clicks, 1);
    // Only the left button counts; the same point with the right one adds nothing.
    QTest::mouseClick(panel, Qt::RightButton, {}, QPoint(150, 80));
    EXPECT_EQ(clicks, 1);
}

TEST(TwipsTest, FifteenTwipsAPixelAt96Dpi)
{
    QWidget w;
    // Read from the widget so the test also holds on displays with another resolution. An inch is
    // 1440 twips: at 96 dpi that is 96 pixels, 15 twips each.
    const double dpi = w.logicalDpiX();
    EXPECT_EQ(twipsToPixelsX(1440, &w), qRound(dpi));
    // A whole inch converts there and back without rounding loss, for example 1440 to 96 and back
    // to 1440.
    EXPECT_EQ(pixelsToTwipsX(twipsToPixelsX(1440, &w), &w), 1440);
}

TEST_F(ScreenFixture, KeysInAnOpenListPopupArePreviewed)
{
    list->addItems({QStringLiteral("a"), QStringLiteral("b")});
    list->setFocus();
    list->showPopup();
    // The drop-down is a window of its own, so walking up the widgets in its window does not lead
    // straight to the screen; its keys must be previewed all the same.
    QWidget *popup = QApplication::activePopupWidget();
    ASSERT_NE(popup, nullptr);
    screen.consume = {Qt::Key_F9};
    // Real keys go to the focused widget inside the popup, or to the popup itself when it has
    // none.
    QTest::keyClick(popup->focusWidget() ? popup->focusWidget() : popup, Qt::Key_F9);
    EXPECT_EQ(screen.seen, QList<int>{Qt::Key_F9});
    list->hidePopup();
}
