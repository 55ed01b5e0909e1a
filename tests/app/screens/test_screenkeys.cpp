// The keys of every registered screen: each key its legend names does what
// the button under it does, and Tab goes only to controls a clerk can see
// and use.
#include "tests/app/screens/screenfixture.h"
#include "tests/app/screens/textfits.h"

#include "platform/ui/screen.h"

#include <QAbstractButton>
#include <QKeySequence>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>

namespace screentest {
namespace {

// Chooses where a test key is sent. The focus may be nowhere or in another window, and a key sent
// there would not reach this screen; the window itself takes it then.
QWidget *focusOrWindow(QWidget *w)
{
    QWidget *f = QApplication::focusWidget();
    return f && f->window() == w ? f : w;
}

TEST_F(ProgramScreens, EveryKeyALegendShowsIsBoundToTheButtonUnderIt)
{
    for (const QString &name : core::registeredScreenNames()) {
        // A registered screen that is not a ui::Screen has no table of command keys to look into,
        // so it is passed over here.
        auto *screen = qobject_cast<ui::Screen *>(showFresh(name));
        if (!screen)
            continue;
        for (QLabel *label : screen->findChildren<QLabel *>()) {
            // The property ties a legend label to its button. A label without it yields a null
            // object, the cast gives null, and the label is skipped as ordinary text.
            auto *button = qobject_cast<QAbstractButton *>(label->property("rumoLegendButton").value<QObject *>());
            if (!button || label->text().trimmed().isEmpty())
                continue;  // a button without a key
            SCOPED_TRACE((name + QLatin1Char(' ') + label->text()).toStdString());
            // Zero is taken to mean that no key could be read from the legend. Being an ASSERT, it
            // ends the whole test, including the screens not yet visited.
            const int key = ui::Screen::legendKey(label->text());
            ASSERT_NE(key, 0);
            bool bound = false;
            // The whole list is searched for the pair of key and button, since a key alone may not
            // be unique: Hosyu has F3, F5 and F6 twice, each time with another button.
            for (const ui::Screen::CommandKey &c : screen->commandKeys())
                bound = bound || (c.key == key && c.button == button);
            EXPECT_TRUE(bound) << "the legend shows a key that does not press " << qPrintable(button->objectName());
            // Label and button may have different parents, so both are mapped to the screen before
            // they are compared. Only the horizontal spans count: a label from 10 to 59 over a
            // button from 40 to 120 passes, a label that ends at 39 does not.
            const QRect l(label->mapTo(screen, QPoint()), label->size());
            const QRect b(button->mapTo(screen, QPoint()), button->size());
            EXPECT_TRUE(l.left() < b.right() && b.left() < l.right()) << "the key does not stand over its button";
        }
    }
}

// Each screen's keys and the buttons they press, as its table of keys gives them.
struct KeyTable
{
    // The name the screen is registered under, as showFresh takes it.
    const char *screen;
    // A list of pairs and not a map, because the same key may appear more than once for one
    // screen.
    QList<std::pair<int, const char *>> keys;
};
// The order within a row is free, as both sides are sorted before they are compared. A screen
// without a row here is not compared at all, so a new screen needs its own.
const KeyTable kKeyTables[] = {
    {"syohin", {{Qt::Key_F1, "cmd戻る"}, {Qt::Key_F2, "cmdメニュー"}, {Qt::Key_F3, "cmd商品参照"}, {Qt::Key_F5, "cmd登録"},
                {Qt::Key_F6, "cmd削除"}, {Qt::Key_F7, "cmd印刷"}, {Qt::Key_F8, "cmd詳細"}, {Qt::Key_F9, "cmdクリア"},
                {Qt::Key_Escape, "cmd閉じる"}}},
    {"CodeMaster", {{Qt::Key_F1, "cmd戻る"}, {Qt::Key_F2, "cmdメニュー"}, {Qt::Key_F5, "cmd登録"}, {Qt::Key_F6, "cmd削除"},
                    {Qt::Key_F9, "cmdクリア"}}},
    {"Kokyaku", {{Qt::Key_F1, "cmd戻る"}, {Qt::Key_F2, "cmdメニュー"}, {Qt::Key_F3, "cmd顧客参照"}, {Qt::Key_F6, "cmd削除"},
                 {Qt::Key_F7, "cmd印刷"}, {Qt::Key_F8, "cmd詳細"}, {Qt::Key_F9, "cmdクリア"}, {Qt::Key_F11, "cmd全選択"},
                 {Qt::Key_F12, "cmd全解除"}, {Qt::Key_Escape, "cmd閉じる"}}},
    {"JisyaInfo", {{Qt::Key_F1, "cmd戻る"}, {Qt::Key_F2, "cmdメニュー"}, {Qt::Key_F5, "cmd登録"}, {Qt::Key_F9, "cmdクリア"}}},
    {"Uden", {{Qt::Key_F1, "cmdメニュー"}, {Qt::Key_F2, "cmd商品"}, {Qt::Key_F3, "cmd顧客参照"}, {Qt::Key_F4, "cmdメモ"},
              {Qt::Key_F5, "cmd登録"}, {Qt::Key_F6, "cmd削除"}, {Qt::Key_F7, "cmd元帳"}, {Qt::Key_F8, "cmd請求書"},
              {Qt::Key_F9, "cmdクリア"}, {Qt::Key_F10, "cmd見積"}, {Qt::Key_F11, "cmd行削除"}, {Qt::Key_F12, "cmd行挿入"}}},
    {"Mitumori", {{Qt::Key_F1, "cmdメニュー"}, {Qt::Key_F2, "cmd商品"}, {Qt::Key_F3, "cmdメモ"}, {Qt::Key_F4, "cmd顧客参照"},
                  {Qt::Key_F5, "cmd登録"}, {Qt::Key_F6, "cmd削除"}, {Qt::Key_F7, "cmd見積一覧"}, {Qt::Key_F8, "cmd売上伝票"},
                  {Qt::Key_F9, "cmdクリア"}, {Qt::Key_F10, "cmd転記"}, {Qt::Key_F11, "cmd行削除"}, {Qt::Key_F12, "cmd行挿入"}}},
    {"MitumoriList", {{Qt::Key_F1, "cmd戻る"}, {Qt::Key_F2, "cmdメニュー"}, {Qt::Key_F3, "cmd顧客参照"}, {Qt::Key_F6, "cmd削除"},
                      {Qt::Key_F7, "cmd印刷"}, {Qt::Key_F8, "cmd見積"}, {Qt::Key_F9, "cmdクリア"}, {Qt::Key_F10, "cmd検索条件"},
                      {Qt::Key_F11, "cmd全選択"}, {Qt::Key_F12, "cmd全解除"}, {Qt::Key_Escape, "cmd閉じる"}}},
    {"Nden", {{Qt::Key_F1, "cmd戻る"}, {Qt::Key_F2, "cmdメニュー"}, {Qt::Key_F3, "cmd顧客参照"}, {Qt::Key_F5, "cmd登録"},
              {Qt::Key_F6, "cmd削除"}, {Qt::Key_F7, "cmd入金一覧"}, {Qt::Key_F8, "cmd元帳"}, {Qt::Key_F9, "cmdクリア"},
              {Qt::Key_F12, "cmd行削除"}}},
    {"NyukinList", {{Qt::Key_F1, "cmd戻る"}, {Qt::Key_F2, "cmdメニュー"}, {Qt::Key_F3, "cmd顧客参照"}, {Qt::Key_F7, "cmd印刷"},
                    {Qt::Key_F8, "cmd伝票"}, {Qt::Key_F9, "cmdクリア"}}},
    {"SeikyuList", {{Qt::Key_F1, "cmd戻る"}, {Qt::Key_F2, "cmdメニュー"}, {Qt::Key_F7, "cmd印刷"}, {Qt::Key_F8, "cmd元帳"},
                    {Qt::Key_F9, "cmdクリア"}, {Qt::Key_F11, "cmd全選択"}, {Qt::Key_F12, "cmd全解除"}}},
    {"Hosyu", {{Qt::Key_F1, "cmd戻る"}, {Qt::Key_F2, "cmdメニュー"}, {Qt::Key_Escape, "cmd閉じる"}, {Qt::Key_F3, "cmd顧客参照"},
               {Qt::Key_F5, "cmd登録"}, {Qt::Key_F6, "cmd削除"}, {Qt::Key_F3, "cmd顧客商品実績"},
               {Qt::Key_F5, "cmd登録商品実績"}, {Qt::Key_F6, "cmd行削除"}}},
    {"ZandakaList", {{Qt::Key_F1, "cmd戻る"}, {Qt::Key_F2, "cmdメニュー"}, {Qt::Key_F3, "cmd顧客参照"}, {Qt::Key_F7, "cmd印刷"},
                     {Qt::Key_F8, "cmd売上一覧"}, {Qt::Key_F9, "cmdクリア"}, {Qt::Key_Escape, "cmd閉じる"}}},
    {"UriageList", {{Qt::Key_F1, "cmd戻る"}, {Qt::Key_F2, "cmdメニュー"}, {Qt::Key_F3, "cmd顧客参照"}, {Qt::Key_F6, "cmd請求書"},
                    {Qt::Key_F7, "cmd印刷"}, {Qt::Key_F8, "cmd売上伝票"}, {Qt::Key_F9, "cmdクリア"}}},
    {"MonthList", {{Qt::Key_F1, "cmd戻る"}, {Qt::Key_F2, "cmdメニュー"}, {Qt::Key_F7, "cmd印刷"}, {Qt::Key_F9, "cmdクリア"},
                   {Qt::Key_Escape, "cmd閉じる"}}},
    {"DaysList", {{Qt::Key_F1, "cmd戻る"}, {Qt::Key_F2, "cmdメニュー"}, {Qt::Key_F7, "cmd印刷"}, {Qt::Key_F9, "cmdクリア"},
                  {Qt::Key_Escape, "cmd閉じる"}}},
    {"KokyakuJuni", {{Qt::Key_F1, "cmd戻る"}, {Qt::Key_F2, "cmdメニュー"}, {Qt::Key_F7, "cmd印刷"}, {Qt::Key_F9, "cmdクリア"}}},
    {"SyohinJuni", {{Qt::Key_F1, "cmd戻る"}, {Qt::Key_F2, "cmdメニュー"}, {Qt::Key_F7, "cmd印刷"}, {Qt::Key_F9, "cmdクリア"}}},
};

TEST_F(ProgramScreens, EachScreensKeysPressTheButtonsItsKeyTableNames)
{
    for (const KeyTable &t : kKeyTables) {
        const QString name = QString::fromUtf8(t.screen);
        SCOPED_TRACE(t.screen);
        auto *screen = qobject_cast<ui::Screen *>(showFresh(name));
        ASSERT_TRUE(screen);
        // Each binding becomes a text such as "F5 cmd登録". A binding whose button is null leaves
        // only the key and a space, which matches no entry of the table.
        QStringList bound, expected;
        for (const ui::Screen::CommandKey &c : screen->commandKeys())
            bound << QKeySequence(c.key).toString() + QLatin1Char(' ') + (c.button ? c.button->objectName() : QString());
        for (const auto &[key, button] : t.keys)
            expected << QKeySequence(key).toString() + QLatin1Char(' ') + QString::fromUtf8(button);
        // Sorting removes the order but keeps duplicates, so the comparison is exact both ways: a
        // missing binding, an extra one and one made twice all fail.
        bound.sort();
        expected.sort();
        // Joined into one standard string each, so that a mismatch prints both tables as readable
        // text.
        EXPECT_EQ(bound.join(QStringLiteral(", ")).toStdString(), expected.join(QStringLiteral(", ")).toStdString());
    }
}

TEST_F(ProgramScreens, EveryLegendKeyClicksItsButtonOrClosesTheScreen)
{
    // Counts the keys really pressed; those skipped because their button is hidden or disabled do
    // not add to it.
    int checked = 0;
    for (const QString &name : core::registeredScreenNames()) {
        auto *first = qobject_cast<ui::Screen *>(showFresh(name));
        if (!first)
            continue;
        // Only the number of keys is kept from this first showing. Every key then gets a fresh
        // screen, because the key before it may have closed the screen, opened another or switched
        // a panel.
        const int bound = int(first->commandKeys().size());
        for (int i = 0; i < bound; ++i) {
            auto *screen = qobject_cast<ui::Screen *>(showFresh(name));
            ASSERT_TRUE(screen);
            // Qt reports a focus widget only inside the active window, and the key is sent to that
            // widget.
            QApplication::setActiveWindow(screen);
            // The index relies on a fresh screen listing its keys in the same order each time. The
            // entry is copied, so it can still be read after the key has closed the screen it came
            // from.
            const ui::Screen::CommandKey c = screen->commandKeys().at(i);
            ASSERT_TRUE(c.button);
            if (!c.button->isVisibleTo(screen) || !c.button->isEnabled())
                continue;  // a key of a panel not in view
            SCOPED_TRACE((name + QLatin1Char(' ') + c.button->objectName()).toStdString());
            // The spy has to be connected before the key is sent, or the click would go uncounted.
            QSignalSpy clicked(c.button.data(), &QAbstractButton::clicked);
            QTest::keyClick(focusOrWindow(screen), Qt::Key(c.key));
            settle();
            // Esc is judged by its effect, the screen no longer being loaded. For the other keys
            // exactly one click is required, so a key that fires its button twice fails as well.
            if (c.key == Qt::Key_Escape)
                EXPECT_EQ(core::loadedScreen(name), nullptr) << "Esc leaves the screen loaded";
            else
                EXPECT_EQ(clicked.count(), 1) << "the key does not click its button";
            // What the key opened on the screen (a panel) reads whole too.
            if (core::loadedScreen(name) == screen && screen->isVisible()) {
                // Reached only while this same instance is still loaded. The pointers are compared
                // before the screen is asked whether it is visible, so a closed screen is never
                // called.
                const QStringList faults = textsThatDoNotFit(screen);
                EXPECT_TRUE(faults.isEmpty()) << qPrintable(faults.join(QLatin1Char('\n')));
            }
            ++checked;
        }
    }
    // Guards against a pass in which nearly every key was skipped; at least 21 must have been
    // pressed.
    EXPECT_GT(checked, 20);
}

// The widget the clerk sees at the focused control's centre is that control.
bool inView(QWidget *window, QWidget *w)
{
    // isVisibleTo asks about the control and its parents below the window, so a field inside a
    // hidden panel fails here even if it is not hidden itself.
    if (!w->isVisibleTo(window) || !w->isEnabled() || w->width() <= 0 || w->height() <= 0)
        return false;
    // childAt finds the innermost visible child at that point. For a combo box this may be its
    // line edit, hence the ancestor test; if another panel covers the control, the hit belongs to
    // that panel and the result is false.
    QWidget *hit = window->childAt(w->mapTo(window, w->rect().center()));
    return hit && (hit == w || w->isAncestorOf(hit));
}

// Walks from whatever holds the focus on entry, so the caller must set the focus and let it settle
// first. The second argument only names the place in messages.
void expectTabStaysInView(QWidget *screen, const QString &where)
{
    QWidget *start = QApplication::focusWidget();
    // A round of Tab cannot have more stops than the screen has widgets. This bounds the loop when
    // Tab enters a cycle that never returns to the start, or a control that keeps the key.
    const int steps = int(screen->findChildren<QWidget *>().size());
    for (int i = 0; i < steps; ++i) {
        QWidget *f = QApplication::focusWidget();
        // Ends the walk when nothing holds the focus or it has moved to another window. If that is
        // so from the beginning, no control is checked.
        if (!f || f->window() != screen)
            break;
        EXPECT_TRUE(inView(screen, f)) << qPrintable(where) << ": Tab reached " << qPrintable(f->objectName())
                                       << " (" << f->metaObject()->className() << "), which is out of view";
        // The key goes to the control that holds the focus now, so the walk follows the real tab
        // order. A control out of view is reported and the walk goes on from it.
        QTest::keyClick(f, Qt::Key_Tab);
        if (QApplication::focusWidget() == start)
            break;
    }
}

TEST_F(ProgramScreens, TabReachesOnlyControlsInViewOnEveryScreen)
{
    for (const QString &name : core::registeredScreenNames()) {
        QWidget *screen = showFresh(name);
        ASSERT_TRUE(screen);
        QApplication::setActiveWindow(screen);
        settle();
        expectTabStaysInView(screen, name);
    }
}

TEST_F(ProgramScreens, TabInTheCustomerDetailPanelRoundsItsFields)
{
    QWidget *screen = showFresh(QStringLiteral("Kokyaku"));
    ASSERT_TRUE(screen);
    QApplication::setActiveWindow(screen);
    // The detail fields are not in view until this button has opened their panel, so the click
    // comes before the focus is set.
    screen->findChild<QAbstractButton *>(QStringLiteral("cmd詳細"))->click();
    settle();
    QWidget *mail = screen->findChild<QWidget *>(QStringLiteral("txtMail"));
    ASSERT_TRUE(mail);
    mail->setFocus();
    settle();
    QTest::keyClick(mail, Qt::Key_Tab);
    // The same step that Enter takes from txtMail in the focus test's table; Shift+Tab then has to
    // lead straight back.
    EXPECT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("cmb税区分"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget(), mail);
    // The focus is on txtMail again, so this walk starts inside the panel and not in the grid.
    expectTabStaysInView(screen, QStringLiteral("Kokyaku with the detail panel"));
}

} // namespace
} // namespace screentest
