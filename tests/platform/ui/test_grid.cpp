/*
 * Checks the grid widget from the outside: it types, clicks, drags and moves the current cell,
 * then compares the order of the grid's signals, the values the grid shows and the values that
 * reached the row source. An edit passes through stages that the tests keep apart: text in an open
 * editor, a value pending in the current row after the column events, and a row written to the
 * source after the row events. A handler can replace or cancel at the column stage and cancel at
 * the row stage, and a cancelled write also holds back the move that caused it. Most tests share a
 * fixture with three product rows and a signal log; the paging test builds its own large grid.
 */
#include "platform/base/currency.h"
#include "platform/ui/grid.h"
#include "platform/ui/griddropdown.h"
#include "platform/ui/gridmodel.h"
#include "platform/ui/ime.h"
#include "platform/ui/twips.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>
#include <functional>
#include <gtest/gtest.h>

#include "tests/support/printers.h"

using namespace ui;
using base::Currency;

namespace {

// Makes values readable in the signal log. Currency is a custom type and is printed by its own
// method; a Null value comes out as empty text, which is why a log line for a cell that held
// nothing reads "→もも".
QString str(const QVariant &v)
{
    if (v.metaType() == QMetaType::fromType<Currency>())
        return v.value<Currency>().toString();
    return v.toString();
}

// A product list: tick, code, name, unit, price.
struct GridFixture : ::testing::Test {
    QWidget window;
    Grid *grid = nullptr;
    QLineEdit *other = nullptr;
    // Observes the source that the grid takes over in SetUp. Through it a test sees what was
    // really written, but it may be used only while the grid still holds that source.
    MemoryRowSource *rows = nullptr;
    // Signals in the order they arrived. Tests clear it after positioning the cursor, so that the
    // move there does not appear in the comparison.
    QStringList log;

    void SetUp() override
    {
        auto *lay = new QVBoxLayout(&window);
        grid = new Grid(&window);
        other = new QLineEdit(&window);
        lay->addWidget(grid);
        lay->addWidget(other);
        // The second list gives the defaults for fields a new row leaves out: an added row without
        // a code gets 0. The fields stand in the same order as the grid columns, so column 4 is 単価
        // on both sides.
        auto src = std::make_unique<MemoryRowSource>(
            QStringList{QStringLiteral("チェック"), QStringLiteral("code"), QStringLiteral("名称"),
                        QStringLiteral("単位"), QStringLiteral("単価")},
            QVector<QVariant>{false, 0, QVariant(), QVariant(), QVariant()});
        rows = src.get();
        // The rows differ on purpose: the prices are 120, 0 and Null, to tell a zero from an
        // absent value, and the third row is the one already ticked.
        rows->appendRow({false, 1, QStringLiteral("りんご"), QStringLiteral("個"), QVariant::fromValue(Currency::fromYen(120))});
        rows->appendRow({false, 2, QStringLiteral("みかん"), QStringLiteral("箱"), QVariant::fromValue(Currency::fromYen(0))});
        rows->appendRow({true, 3, QStringLiteral("ぶどう"), QVariant(), QVariant()});
        grid->setColumns({GridColumn::check(QStringLiteral("チェック"), QString()),
                          GridColumn::number(QStringLiteral("code"), QStringLiteral("code"), GridColumn::Kind::Integer,
                                             QString()),
                          GridColumn::text(QStringLiteral("名称"), QStringLiteral("名称")),
                          GridColumn::text(QStringLiteral("単位"), QStringLiteral("単位")),
                          GridColumn::number(QStringLiteral("単価"), QStringLiteral("単価"), GridColumn::Kind::Currency,
                                             QStringLiteral("#,###"))});
        grid->setSource(std::move(src));
        window.resize(600, 400);
        window.show();
        QApplication::setActiveWindow(&window);
        grid->setFocus();
        // Connected here, before any handler a test adds. Qt calls handlers in the order of
        // connection, so the log holds the proposed value as it was before a test's own rule
        // changes it.
        QObject::connect(grid, &Grid::beforeColumnUpdate, [this](ColumnUpdate *u) {
            log << QStringLiteral("beforeCol %1,%2 %3→%4").arg(u->row).arg(u->column).arg(str(u->oldValue), str(u->value));
        });
        QObject::connect(grid, &Grid::afterColumnUpdate,
                         [this](int r, int c) { log << QStringLiteral("afterCol %1,%2").arg(r).arg(c); });
        QObject::connect(grid, &Grid::beforeRowUpdate,
                         [this](RowUpdate *u) { log << QStringLiteral("beforeRow %1").arg(u->row); });
        QObject::connect(grid, &Grid::afterRowUpdate, [this](int r) { log << QStringLiteral("afterRow %1").arg(r); });
        // The arguments name the cell that was left; by the time of the signal the grid already
        // stands on the new one, so the destination is read from the grid.
        QObject::connect(grid, &Grid::rowColumnChanged, [this](int r, int c) {
            log << QStringLiteral("rowColChange from %1,%2 to %3,%4").arg(r).arg(c).arg(grid->currentRow()).arg(grid->currentColumn());
        });
    }

    // Reads the source, not the grid. While an edit is pending the two differ, and many tests rely
    // on that difference.
    QString stored(int position, const char *field) const { return rows->value(position, QString::fromUtf8(field)).toString(); }
    QWidget *focused() const { return QApplication::focusWidget(); }
    // Key events carrying the characters (QTest's key clicks know ASCII only).
    void type(const QString &text)
    {
        // The focus widget is looked up again for each event, because the first character usually
        // opens an editor that takes the focus; the following characters must go to that editor
        // and not to the grid.
        for (QChar ch : text) {
            // Qt names letter keys by their capital, so "x" is sent with the key code of X and the
            // text "x". Characters outside ASCII have no key code here and are carried by the
            // event's text alone.
            const int k = ch.unicode() < 128 ? QChar(ch).toUpper().unicode() : int(Qt::Key_unknown);
            QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier, QString(ch));
            QApplication::sendEvent(focused(), &press);
            QKeyEvent release(QEvent::KeyRelease, k, Qt::NoModifier, QString(ch));
            QApplication::sendEvent(focused(), &release);
        }
    }
    void key(Qt::Key k) { QTest::keyClick(focused(), k); }
    // Given in the coordinates of the viewport, which is the widget that must receive the mouse
    // events, not the grid itself.
    QPoint cellCenter(int r, int c) const { return grid->visualRect(grid->gridModel()->index(r, c)).center(); }
};

} // namespace

TEST_F(GridFixture, DisplayTextFollowsKindAndFormat)
{
    EXPECT_EQ(grid->text(0, 4), QStringLiteral("120"));
    EXPECT_EQ(grid->text(1, 4), QString()) << "#,### shows 0 as blank";
    EXPECT_EQ(grid->text(2, 4), QString()) << "Null shows blank";
    // Only the format changes, not the stored values: the 0 that "#,###" showed as blank appears
    // as "0.00" under "Standard".
    grid->setColumnFormat(4, QStringLiteral("Standard"));
    EXPECT_EQ(grid->text(0, 4), QStringLiteral("120.00"));
    EXPECT_EQ(grid->text(1, 4), QStringLiteral("0.00"));
    EXPECT_EQ(grid->text(0, 2), QStringLiteral("りんご"));
    EXPECT_EQ(grid->gridModel()->data(grid->gridModel()->index(2, 0), Qt::CheckStateRole).toInt(), int(Qt::Checked));

    struct Case { GridColumn column; QVariant value; QString expected; };
    auto textIn = [](const char *format) {
        GridColumn c = GridColumn::text("t", "");
        c.format = QString::fromUtf8(format);
        return c;
    };
    // The value need not have the column's type: the text "1,200" is read as an amount and a
    // timestamp text as a date. In a text column "2019/04" becomes H31/04, because the new era
    // begins only in May 2019, while a text that is no date, such as 売上, is shown as it is.
    const QList<Case> cases = {
        {GridColumn::number("n", "", GridColumn::Kind::Integer, "#,###"), 1234567, "1,234,567"},
        {GridColumn::number("n", "", GridColumn::Kind::Number, "Standard"), 1234.5, "1,234.50"},
        {GridColumn::number("n", "", GridColumn::Kind::Currency, "#,###"), QString("1,200"), "1,200"},
        {GridColumn::date("d", "", "yy/mm/dd"), QDate(2024, 4, 1), "24/04/01"},
        {GridColumn::date("d", "", "ggg ee年mm月dd日"), QDate(2024, 4, 1), "令和 06年04月01日"},
        {GridColumn::date("d", "", "yy/mm/dd"), QString("2024-04-01 00:00:00"), "24/04/01"},
        // Text columns re-format date and month texts.
        {textIn("gee/mm/dd"), QString("2007/07/10"), "H19/07/10"},
        {textIn("yy/mm"), QString("2024/04"), "24/04"},
        {textIn("gee/mm"), QString("R06/04"), "R06/04"},
        {textIn("gee/mm"), QString("2019/04"), "H31/04"},
        {textIn("yy/mm"), QString("売上"), "売上"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(gridDisplayText(c.column, c.value), c.expected) << c.expected.toStdString();
}

// Enter moves only one column to the right within row 0, yet the row is written before that move.
// The column events come first, then the row events, then the change of cell, and the source
// already has the new text afterwards.
TEST_F(GridFixture, TypedEditRunsTheCycleInOrderAndWritesTheRowByRowid)
{
    grid->setCurrentCell(0, 2);
    log.clear();
    type(QStringLiteral("なし"));
    key(Qt::Key_Return);
    EXPECT_EQ(log, (QStringList{"beforeCol 0,2 りんご→なし", "afterCol 0,2", "beforeRow 0", "afterRow 0",
                                "rowColChange from 0,2 to 0,3"}));
    EXPECT_EQ(stored(0, "名称"), QStringLiteral("なし"));
    EXPECT_FALSE(grid->isDirty());
}

TEST_F(GridFixture, MovingDownWritesTheRowBeforeTheMove)
{
    grid->setCurrentCell(1, 4);
    log.clear();
    type(QStringLiteral("1500"));
    key(Qt::Key_Down);
    EXPECT_EQ(log, (QStringList{"beforeCol 1,4 0→1500", "afterCol 1,4", "beforeRow 1", "afterRow 1",
                                "rowColChange from 1,4 to 2,4"}));
    // The typed digits have become a Currency by the time they are stored, not a text; comparing
    // the display alone would not show the difference.
    EXPECT_EQ(rows->value(1, "単価").value<Currency>(), Currency::fromYen(1500));
    EXPECT_EQ(grid->text(1, 4), QStringLiteral("1,500"));
}

// A cancelled column update drops the typed text, closes the editor and also stops the Down key
// from moving. This differs from a cancelled row update, where the edit stays pending.
TEST_F(GridFixture, CancelledColumnUpdateKeepsTheOldValueAndTheCell)
{
    QObject::connect(grid, &Grid::beforeColumnUpdate, [](ColumnUpdate *u) { u->cancel = true; });
    grid->setCurrentCell(0, 2);
    type(QStringLiteral("x"));
    key(Qt::Key_Down);
    EXPECT_EQ(grid->currentRow(), 0);
    EXPECT_EQ(grid->currentColumn(), 2);
    EXPECT_EQ(grid->value(0, 2).toString(), QStringLiteral("りんご"));
    EXPECT_FALSE(grid->isEditing());
}

// The grid reads the value back from the update object after the handlers ran, so a handler may
// put in another one. The typed 1,000,000,000 is above the limit of 999,999,999 and is replaced
// before it reaches the row.
TEST_F(GridFixture, ColumnUpdateMayReplaceTheValue)
{
    QObject::connect(grid, &Grid::beforeColumnUpdate, [](ColumnUpdate *u) {
        if (u->column == 4 && u->value.value<Currency>() > Currency::fromYen(999999999))
            u->value = QVariant::fromValue(Currency());
    });
    grid->setCurrentCell(0, 4);
    type(QStringLiteral("1000000000"));
    EXPECT_TRUE(grid->commit());
    EXPECT_EQ(rows->value(0, "単価").value<Currency>(), Currency());
}

// A column rule that writes its row at once and, for a value out of range,
// empties the cell and puts the cursor back on its column, whatever ended
// the edit; a value in range lets the move that ended the edit go on.
TEST_F(GridFixture, ColumnRuleWritesTheRowAndCanKeepTheCursorOnItsColumn)
{
    bool written = false;
    // Calls back into the grid while the grid is still ending the edit: it sets a value, moves the
    // cursor and commits from within the signal. The commit must write the row there and then, and
    // the cursor position the rule chose must win over the move that was about to follow.
    QObject::connect(grid, &Grid::afterColumnUpdate, [&](int r, int c) {
        if (c != 4)
            return;
        if (grid->value(r, 4).value<Currency>() > Currency::fromYen(999)) {
            grid->setValue(r, 4, QVariant());
            grid->setCurrentColumn(4);
        }
        written = grid->commit() && !grid->isDirty();
    });
    struct Case { const char *name; std::function<void()> end; int row, column; };
    // The row and column say where each ending leads when the rule does not interfere. Enter on
    // the last column wraps to the start of the next row, (1, 0), and losing the focus moves
    // nothing, so the cell stays (0, 4).
    const QList<Case> cases = {
        {"Enter", [&] { key(Qt::Key_Return); }, 1, 0},
        {"Down", [&] { key(Qt::Key_Down); }, 1, 4},
        {"a click on another cell", [&] { QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cellCenter(2, 2)); }, 2, 2},
        {"a move by code", [&] { grid->setCurrentCell(2, 2); }, 2, 2},
        {"the focus leaving", [&] { other->setFocus(); }, 0, 4},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        grid->setFocus();
        ASSERT_TRUE(grid->setCurrentCell(0, 4));
        type(QStringLiteral("5000"));
        written = false;
        c.end();
        EXPECT_TRUE(written) << "the rule's commit wrote the row";
        EXPECT_TRUE(rows->value(0, "単価").isNull());
        EXPECT_EQ(grid->currentRow(), 0);
        EXPECT_EQ(grid->currentColumn(), 4);
        EXPECT_FALSE(grid->isEditing());

        // The second half starts from the cell where the refused 5000 left the cursor. With 50,
        // below the rule's limit of 999, the same ending must now be carried through. The focus is
        // given back explicitly because one of the endings takes it away.
        grid->setFocus();
        type(QStringLiteral("50"));
        written = false;
        c.end();
        EXPECT_TRUE(written);
        EXPECT_EQ(rows->value(0, "単価").value<Currency>(), Currency::fromYen(50));
        EXPECT_EQ(grid->currentRow(), c.row);
        EXPECT_EQ(grid->currentColumn(), c.column);
    }
}

TEST_F(GridFixture, BeforeRowUpdateTurnsEmptyTextIntoNullOrCancels)
{
    // Values set while the row update is being announced still go into the row about to be
    // written. Null cells carry no text type and are passed over, so only cells holding empty text
    // are changed.
    QObject::connect(grid, &Grid::beforeRowUpdate, [this](RowUpdate *u) {
        for (int c = 0; c < grid->columnCount(); ++c)
            if (grid->value(u->row, c).typeId() == QMetaType::QString && grid->value(u->row, c).toString().isEmpty())
                grid->setValue(u->row, c, QVariant());
    });
    grid->setCurrentCell(0, 3);
    grid->setValue(0, 3, QString());
    EXPECT_TRUE(grid->commit());
    EXPECT_TRUE(rows->value(0, "単位").isNull());

    bool cancel = true;
    // Added to the first rule, which stays connected. The flag is captured by reference, so the
    // test can refuse a write and later let the same pending edit through.
    QObject::connect(grid, &Grid::beforeRowUpdate, [&](RowUpdate *u) { u->cancel = cancel; });
    grid->setValue(0, 2, QStringLiteral("変更"));
    // Moving to another row needs the pending row written first. The write is refused, so the move
    // reports failure and the source keeps りんご.
    EXPECT_FALSE(grid->setCurrentCell(1, 2));
    EXPECT_EQ(grid->currentRow(), 0);
    EXPECT_EQ(stored(0, "名称"), QStringLiteral("りんご"));
    cancel = false;
    EXPECT_TRUE(grid->setCurrentCell(1, 2));
    EXPECT_EQ(stored(0, "名称"), QStringLiteral("変更"));
}

// Typing moves the focus from the grid to its own editor, and that must not count as leaving: the
// list ends with exactly one "left" and one "entered", both from the switch to the other field and
// back.
TEST_F(GridFixture, PendingEditIsWrittenWhenTheFocusLeaves)
{
    QStringList focus;
    QObject::connect(grid, &Grid::focusLeft, [&] { focus << "left"; });
    QObject::connect(grid, &Grid::focusEntered, [&] { focus << "entered"; });
    grid->setCurrentCell(2, 2);
    type(QStringLiteral("巨峰"));
    other->setFocus();
    EXPECT_EQ(stored(2, "名称"), QStringLiteral("巨峰"));
    grid->setFocus();
    EXPECT_EQ(focus, (QStringList{"left", "entered"}));
}

// A grid that goes away with the focus in its editor takes no more focus
// changes: by the time its widget parts are destroyed (and the focus moves),
// it no longer listens.
TEST_F(GridFixture, AGridDestroyedWithTheFocusNoLongerWatchesTheFocus)
{
    grid->setCurrentCell(0, 2);
    type(QStringLiteral("梨"));
    ASSERT_TRUE(grid->isEditing());
    ASSERT_NE(focused(), grid);
    bool stillWatching = false;
    // Emitted from a base-class destructor, when the grid's own destructor has already finished.
    // Disconnect returns true only if it found a connection to break, so a true result here would
    // mean the application's focus signal still reached a half-destroyed grid.
    QObject::connect(grid, &QObject::destroyed, [&](QObject *g) {
        stillWatching = QObject::disconnect(qApp, &QApplication::focusChanged, g, nullptr);
    });
    delete grid;
    grid = nullptr;
    EXPECT_FALSE(stillWatching);
    other->setFocus();
    EXPECT_EQ(focused(), other);
}

// The position equal to the row count is a legal place for the cursor, one past the last row. Qt's
// item views pick a current cell themselves when they receive the focus without having one; the
// grid must not let that pull it back onto a row.
TEST_F(GridFixture, FocusKeepsThePositionPastTheLastRow)
{
    other->setFocus();
    grid->setCurrentCell(grid->rowCount(), 1);
    grid->setFocus();
    EXPECT_TRUE(grid->isPastLastRow());
}

// A value set by code in the current row joins the pending edit and waits for the commit: the
// grid's code becomes 77 while the source still says 1. Neither way fires column events; the
// commit then fires only the row events.
TEST_F(GridFixture, ProgramValuesFireNoEventsAndGoWithTheRow)
{
    grid->setCurrentCell(0, 2);
    log.clear();
    grid->setValue(0, QStringLiteral("code"), 77);
    grid->setValue(1, QStringLiteral("名称"), QStringLiteral("別の行")); // another row: written at once
    EXPECT_EQ(stored(1, "名称"), QStringLiteral("別の行"));
    EXPECT_EQ(stored(0, "code"), QStringLiteral("1"));
    EXPECT_TRUE(log.isEmpty());
    EXPECT_TRUE(grid->commit());
    EXPECT_EQ(stored(0, "code"), QStringLiteral("77"));
    EXPECT_EQ(log, (QStringList{"beforeRow 0", "afterRow 0"}));
}

TEST_F(GridFixture, KeyDownCanConsumeEnterAndKeyPressCanConsumeCharacters)
{
    QObject::connect(grid, &Grid::keyDown, [](GridKey *k) {
        if (k->event->key() == Qt::Key_Return)
            k->consumed = true;
    });
    // The "q" arrives when the editor opened by "a" already has the focus, so the signal has to
    // cover keys typed into the editor too. Consuming it leaves "ab", and the consumed Enter
    // leaves the editor open.
    QObject::connect(grid, &Grid::keyPress, [](GridKey *k) {
        if (k->event->text() == QLatin1String("q"))
            k->consumed = true;
    });
    grid->setCurrentCell(0, 2);
    type(QStringLiteral("aqb"));
    key(Qt::Key_Return);
    EXPECT_EQ(grid->currentColumn(), 2);
    EXPECT_TRUE(grid->isEditing());
    EXPECT_TRUE(grid->commit());
    EXPECT_EQ(stored(0, "名称"), QStringLiteral("ab"));
}

// Key press comes for every key that gives a character, Enter, Backspace and
// Esc included, after key down; a key press rule that consumes Enter stops the
// grid's own move.
TEST_F(GridFixture, KeyPressSeesEnterBackspaceAndEscAfterKeyDown)
{
    QStringList keys;
    QObject::connect(grid, &Grid::keyDown, [&](GridKey *k) { keys << QStringLiteral("down %1").arg(k->event->key(), 0, 16); });
    QObject::connect(grid, &Grid::keyPress, [&](GridKey *k) {
        keys << QStringLiteral("press %1").arg(k->event->key(), 0, 16);
        // Shows a screen's own Enter rule: it moves down instead of right. Marking the key as
        // consumed keeps the grid from adding its own step to the right afterwards.
        if (k->event->key() == Qt::Key_Return && grid->currentColumn() == 2) {
            k->consumed = true;
            grid->setCurrentCell(grid->currentRow() + 1, 2);
        }
    });
    grid->setCurrentCell(0, 2);
    key(Qt::Key_Return);
    EXPECT_EQ(grid->currentRow(), 1);
    EXPECT_EQ(grid->currentColumn(), 2) << "the rule's move, not the grid's";
    EXPECT_EQ(keys, (QStringList{"down 1000004", "press 1000004"}));
    keys.clear();
    type(QStringLiteral("x"));
    key(Qt::Key_Backspace);
    key(Qt::Key_Escape);
    key(Qt::Key_Right);
    key(Qt::Key_F2);
    // Key codes in hexadecimal: X, Backspace and Esc each appear first as down, then as press,
    // while Right and F2 give no character and appear as down only.
    EXPECT_EQ(keys, (QStringList{"down 58", "press 58", "down 1000003", "press 1000003", "down 1000000",
                                 "press 1000000", "down 1000014", "down 1000031"}));
    EXPECT_FALSE(grid->isEditing()) << "Esc dropped the edit";
    EXPECT_EQ(stored(1, "名称"), QStringLiteral("みかん"));
}

// The typed text ends with a space on purpose, since Space flips a checkable cell in Qt's own item
// views; here it must leave the tick alone. Double clicks flip it, and they pass through the
// column events just like a typed edit.
TEST_F(GridFixture, TickColumnIgnoresTypingAndDoubleClickFlipsThroughTheCycle)
{
    grid->setCurrentCell(0, 0);
    type(QStringLiteral("1x "));
    EXPECT_FALSE(grid->isEditing());
    EXPECT_FALSE(grid->value(0, 0).toBool());
    log.clear();
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cellCenter(0, 0));
    EXPECT_TRUE(grid->value(0, 0).toBool());
    EXPECT_EQ(log.value(0), QStringLiteral("beforeCol 0,0 false→true"));
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cellCenter(0, 0));
    EXPECT_FALSE(grid->value(0, 0).toBool());
}

TEST_F(GridFixture, TypingInALockedColumnNeverJumpsToAnotherRow)
{
    grid->setColumnLocked(3, true);
    grid->setCurrentCell(0, 3);
    grid->setFocus();
    // Qt's item views answer typing in a cell that cannot be edited by searching for a row that
    // begins with that text. Row 1 holds exactly this unit, so the cursor would jump there if the
    // search were left active.
    type(QStringLiteral("箱"));  // the unit of row 1
    EXPECT_EQ(grid->currentRow(), 0);
    EXPECT_FALSE(grid->isEditing());
}

// Clicks on a tick cell that is already current, typed characters and F2:
// no editor ever opens on a tick, and only the column's own toggle flips it.
TEST_F(GridFixture, TickCellThatIsCurrentNeverOpensAnEditor)
{
    struct Case { GridColumn::CheckToggle toggle; bool afterClick; bool afterDoubleClick; };
    const QList<Case> cases = {
        {GridColumn::CheckToggle::DoubleClick, false, true},
        {GridColumn::CheckToggle::Click, true, false}, // the second click of the double click flips back
        {GridColumn::CheckToggle::None, false, false},
    };
    int doubleClicks = 0;
    QObject::connect(grid, &Grid::cellDoubleClicked, [&](int, int) { ++doubleClicks; });
    for (const Case &c : cases) {
        const int n = int(c.toggle);
        // Changes the column definition in place, so one grid can run through the three toggle
        // modes.
        grid->gridModel()->column(0).checkToggle = c.toggle;
        grid->setValue(0, 0, false);
        ASSERT_TRUE(grid->setCurrentCell(0, 0));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cellCenter(0, 0));
        EXPECT_FALSE(grid->isEditing()) << n;
        EXPECT_EQ(grid->value(0, 0).toBool(), c.afterClick) << n;
        type(QStringLiteral("a 1"));
        key(Qt::Key_F2);
        EXPECT_FALSE(grid->isEditing()) << n;
        EXPECT_EQ(grid->value(0, 0).toBool(), c.afterClick) << n;
        // A double click as it comes: a click, then the second press.
        grid->setValue(0, 0, false);
        doubleClicks = 0;
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cellCenter(0, 0));
        if (c.toggle == GridColumn::CheckToggle::Click)
            QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, cellCenter(0, 0));
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cellCenter(0, 0));
        EXPECT_FALSE(grid->isEditing()) << n;
        EXPECT_EQ(grid->value(0, 0).toBool(), c.afterDoubleClick) << n;
        EXPECT_EQ(doubleClicks, 1) << n;
        // Ends the held button so that the next case does not begin in the middle of a press.
        QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, cellCenter(0, 0));
    }
}

// A tick on another row is a move to that row first: the current row's edit
// is written through its events, and the tick then joins the new row's edit.
TEST_F(GridFixture, TickOnAnotherRowWritesThePendingRowFirst)
{
    // A typed edit is still in its editor and owes column events as well as row events; a value
    // set by code owes only the row events. The rows ticked are 1 and 0, both unticked at first,
    // so the flip reads false→true in both cases.
    struct Case { bool typed; int editRow; QString oldName, newName; int tickRow; };
    const QList<Case> cases = {
        {true, 0, "りんご", "なし", 1},  // typed, the editor still open
        {false, 2, "ぶどう", "巨峰", 0}, // set by code
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed ? "typed" : "set by code");
        ASSERT_TRUE(grid->setCurrentCell(c.editRow, 2));
        if (c.typed)
            type(c.newName);
        else
            grid->setValue(c.editRow, 2, c.newName);
        log.clear();
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cellCenter(c.tickRow, 0));
        // For the first case this builds: column events for 0,2, row events for 0, the change from
        // 0,2 to 1,0, then column events for 1,0. No row event for row 1 follows, because its tick
        // stays pending until the commit at the end.
        QStringList expected;
        if (c.typed)
            expected << QStringLiteral("beforeCol %1,2 %2→%3").arg(c.editRow).arg(c.oldName, c.newName)
                     << QStringLiteral("afterCol %1,2").arg(c.editRow);
        expected << QStringLiteral("beforeRow %1").arg(c.editRow) << QStringLiteral("afterRow %1").arg(c.editRow)
                 << QStringLiteral("rowColChange from %1,2 to %2,0").arg(c.editRow).arg(c.tickRow)
                 << QStringLiteral("beforeCol %1,0 false→true").arg(c.tickRow)
                 << QStringLiteral("afterCol %1,0").arg(c.tickRow);
        EXPECT_EQ(log, expected);
        EXPECT_EQ(rows->value(c.editRow, "名称").toString(), c.newName);
        EXPECT_TRUE(grid->value(c.tickRow, 0).toBool());
        EXPECT_TRUE(grid->commit());
        EXPECT_TRUE(rows->value(c.tickRow, "チェック").toBool());
    }
}

// The typed text passes its column update and is then held by the refused row update. It therefore
// stays as a pending value in row 0, the source is unchanged, and the double click neither moves
// the cursor nor sets the tick.
TEST_F(GridFixture, TickOnAnotherRowIsRefusedWithTheRowUpdate)
{
    QObject::connect(grid, &Grid::beforeRowUpdate, [](RowUpdate *u) { u->cancel = true; });
    grid->setCurrentCell(0, 2);
    type(QStringLiteral("なし"));
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cellCenter(1, 0));
    EXPECT_EQ(grid->currentRow(), 0);
    EXPECT_FALSE(grid->value(1, 0).toBool());
    EXPECT_EQ(grid->value(0, 2).toString(), QStringLiteral("なし")) << "the edit stays pending";
    EXPECT_TRUE(grid->isDirty());
    EXPECT_EQ(stored(0, "名称"), QStringLiteral("りんご"));
}

// The click on the tick ends the editor but stays within row 0, so no row write is needed in
// between; a single commit then stores both the name and the tick.
TEST_F(GridFixture, TickOnTheCurrentRowKeepsItsOtherEdits)
{
    grid->setCurrentCell(0, 2);
    type(QStringLiteral("なし"));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cellCenter(0, 0));
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cellCenter(0, 0));
    EXPECT_TRUE(grid->commit());
    EXPECT_EQ(stored(0, "名称"), QStringLiteral("なし"));
    EXPECT_TRUE(rows->value(0, "チェック").toBool());
}

// Dragging with the button held (no row drag) moves the current cell in the
// view; the move runs the row update like any other and a refusal holds it.
TEST_F(GridFixture, CellFollowingAHeldButtonWritesTheRowOrStays)
{
    bool cancel = true;
    QObject::connect(grid, &Grid::beforeRowUpdate, [&](RowUpdate *u) { u->cancel = cancel; });
    grid->setCurrentCell(0, 2);
    grid->setValue(0, 2, QStringLiteral("変更"));
    QWidget *vp = grid->viewport();
    // Plays a drag: press on row 0, a move that names the left button as held, and a release on
    // the target row. The move event is sent at once, so the position can be checked as soon as
    // the helper returns.
    auto dragTo = [&](int row) {
        QTest::mousePress(vp, Qt::LeftButton, {}, cellCenter(0, 2));
        QMouseEvent move(QEvent::MouseMove, cellCenter(row, 2), vp->mapToGlobal(cellCenter(row, 2)), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(vp, &move);
        QTest::mouseRelease(vp, Qt::LeftButton, {}, cellCenter(row, 2));
    };
    dragTo(1);
    EXPECT_EQ(grid->currentRow(), 0);
    EXPECT_EQ(grid->currentIndex().row(), 0) << "the view goes back with the grid";
    EXPECT_EQ(grid->value(0, 2).toString(), QStringLiteral("変更"));
    // A second value set after the refused drag proves that the pending row was neither dropped
    // nor started afresh; the later drag then writes both fields together.
    grid->setValue(0, 3, QStringLiteral("本"));
    EXPECT_EQ(grid->value(0, 2).toString(), QStringLiteral("変更")) << "the pending edit is still whole";
    cancel = false;
    dragTo(1);
    EXPECT_EQ(grid->currentRow(), 1);
    EXPECT_EQ(stored(0, "名称"), QStringLiteral("変更"));
    EXPECT_EQ(stored(0, "単位"), QStringLiteral("本"));
}

// The open edit belongs to the row and not to its number. When row 0 goes, ぶどう moves from 2 to 1,
// and the cursor, the editor and the later write must move with it, or the text would land in the
// wrong row.
TEST_F(GridFixture, DeletingARowAboveAnOpenEditKeepsTheEditOnItsRow)
{
    grid->setCurrentCell(2, 2);
    type(QStringLiteral("巨峰"));
    ASSERT_TRUE(grid->isEditing());
    EXPECT_TRUE(grid->deleteRow(0));
    EXPECT_EQ(grid->currentRow(), 1);
    EXPECT_TRUE(grid->commit());
    EXPECT_EQ(stored(1, "名称"), QStringLiteral("巨峰"));
    EXPECT_EQ(stored(0, "名称"), QStringLiteral("みかん"));
}

TEST_F(GridFixture, PastTheLastRowAndMovesByCode)
{
    grid->moveFirst();
    int steps = 0;
    // Three rows take three steps, 0→1→2→3, and the loop ends only because the last step is
    // allowed to go past the end. There the view has no current index, and reading a cell gives
    // Null.
    while (!grid->isPastLastRow()) {
        grid->moveNext();
        ++steps;
    }
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(grid->currentRow(), grid->rowCount());
    EXPECT_FALSE(grid->currentIndex().isValid());
    EXPECT_TRUE(grid->value(grid->currentRow(), 2).isNull());
    EXPECT_TRUE(grid->setCurrentCell(1, 2));
    EXPECT_EQ(grid->currentIndex(), grid->gridModel()->index(1, 2));
    grid->setCurrentDisplayedRow(2);
    EXPECT_EQ(grid->currentRow(), 2);
}

// Fields are matched by name, and the result is the position of the new row, 3 after rows 0 to 2.
// Deleting the current row leaves the cursor on the row that moves up into its place, and a
// refresh goes back to row 0.
TEST_F(GridFixture, AppendAndDeleteRows)
{
    auto row = grid->appendRow({{QStringLiteral("名称"), QStringLiteral("もも")}});
    ASSERT_TRUE(row);
    EXPECT_EQ(*row, 3);
    EXPECT_EQ(grid->rowCount(), 4);
    EXPECT_EQ(grid->value(3, QStringLiteral("code")).toInt(), 0) << "the table's default";
    grid->setCurrentCell(1, 2);
    EXPECT_TRUE(grid->deleteCurrentRow());
    EXPECT_EQ(grid->rowCount(), 3);
    EXPECT_EQ(rows->size(), 3);
    EXPECT_EQ(grid->value(grid->currentRow(), 2).toString(), QStringLiteral("ぶどう"));
    grid->refresh();
    EXPECT_EQ(grid->currentRow(), 0);
}

// A grid that allows new rows shows an empty line after its last row; what
// is typed there becomes a new row of the table when the row is written.
TEST_F(GridFixture, NewRowLineAddsTheTypedRow)
{
    grid->setAllowAddNew(true);
    EXPECT_EQ(grid->gridModel()->rowCount(), 4) << "the view shows the new-row line";
    // The model counts the new-row line, the grid does not. Position 3 is therefore past the last
    // row for the grid but still a real index for the view.
    EXPECT_EQ(grid->rowCount(), 3);
    grid->setCurrentCell(2, 2);
    key(Qt::Key_Down);
    EXPECT_EQ(grid->currentRow(), 3);
    EXPECT_TRUE(grid->isPastLastRow());
    EXPECT_EQ(grid->currentIndex(), grid->gridModel()->index(3, 2)) << "the new-row line is highlighted";
    EXPECT_FALSE(grid->isAddingRow());
    log.clear();
    type(QStringLiteral("もも"));
    EXPECT_TRUE(grid->isAddingRow());
    key(Qt::Key_Return);
    // The same position 3 is the new-row line before the write and an ordinary row after it: the
    // row count grows to 4, and the empty line moves on to position 4.
    EXPECT_EQ(log, (QStringList{"beforeCol 3,2 →もも", "afterCol 3,2", "beforeRow 3", "afterRow 3",
                                "rowColChange from 3,2 to 3,3"}));
    EXPECT_EQ(rows->size(), 4);
    EXPECT_EQ(stored(3, "名称"), QStringLiteral("もも"));
    EXPECT_EQ(stored(3, "code"), QStringLiteral("0")) << "fields not typed take the table's defaults";
    EXPECT_EQ(grid->rowCount(), 4);
    EXPECT_FALSE(grid->isPastLastRow());
    EXPECT_FALSE(grid->isAddingRow());

    // Passing over the new line without typing adds nothing.
    key(Qt::Key_Down);
    EXPECT_EQ(grid->currentRow(), 4);
    key(Qt::Key_Up);
    EXPECT_EQ(rows->size(), 4);
    EXPECT_EQ(grid->currentRow(), 3);
}

// An empty grid that allows new rows stands on its new line; a refused row
// write keeps what was typed there, and a row added by code meanwhile goes
// above it.
TEST_F(GridFixture, NewRowLineOfAnEmptyGridAndRowsAddedByCode)
{
    while (grid->rowCount() > 0)
        grid->deleteRow(0);
    grid->setAllowAddNew(true);
    grid->refresh();
    EXPECT_EQ(grid->currentRow(), 0);
    EXPECT_TRUE(grid->isPastLastRow());
    grid->setCurrentCell(0, 2);
    type(QStringLiteral("A"));
    // Down writes the first row, which pushes the new-row line from 0 to 1; the cursor ends on
    // that line, ready for the next entry.
    key(Qt::Key_Down);
    EXPECT_EQ(rows->size(), 1);
    EXPECT_EQ(stored(0, "名称"), QStringLiteral("A"));
    EXPECT_EQ(grid->currentRow(), 1) << "down from the line it added goes on to the new line";

    bool cancel = true;
    QObject::connect(grid, &Grid::beforeRowUpdate, [&](RowUpdate *u) { u->cancel = cancel; });
    type(QStringLiteral("B"));
    key(Qt::Key_Up);
    // The refused write keeps the cursor on the line and "B" unsaved; the source still has one
    // row.
    EXPECT_EQ(grid->currentRow(), 1);
    EXPECT_TRUE(grid->isAddingRow());
    EXPECT_EQ(rows->size(), 1);

    cancel = false;
    // The row added by code takes position 1, so the pending "B" is shifted to 2 together with the
    // cursor. Row events are allowed again by now, and the commit stores it behind "X" as the
    // third row.
    ASSERT_TRUE(grid->appendRow({{QStringLiteral("名称"), QStringLiteral("X")}}));
    EXPECT_EQ(grid->currentRow(), 2) << "the row being added stays on the new line";
    EXPECT_EQ(grid->value(2, 2).toString(), QStringLiteral("B"));
    EXPECT_EQ(grid->value(1, 2).toString(), QStringLiteral("X"));
    EXPECT_TRUE(grid->commit());
    EXPECT_EQ(rows->size(), 3);
    EXPECT_EQ(stored(2, "名称"), QStringLiteral("B"));
    EXPECT_EQ(grid->currentRow(), 2);
    EXPECT_FALSE(grid->isPastLastRow());
    EXPECT_EQ(grid->currentIndex(), grid->gridModel()->index(2, 2));
}

TEST_F(GridFixture, DropDownPickSetsTheCellAndSkipsTheColumnRules)
{
    auto units = std::make_unique<MemoryRowSource>(QStringList{QStringLiteral("sname"), QStringLiteral("単価")});
    units->appendRow({QStringLiteral("ダース"), 12});
    units->appendRow({QStringLiteral("本"), 1});
    GridDropDown dd(std::move(units), {GridColumn::text(QStringLiteral("sname"), QString()),
                                        GridColumn::number(QStringLiteral("単価"), QString(), GridColumn::Kind::Integer, {})});
    grid->setColumnDropDown(3, &dd);
    // Receives the whole row that was picked, by field name, so a screen can also use fields that
    // the cell does not store, such as the price.
    QHash<QString, QVariant> picked;
    QObject::connect(grid, &Grid::dropDownPicked, [&](int, int, const QHash<QString, QVariant> &p) { picked = p; });
    grid->setCurrentCell(0, 3);
    type(QStringLiteral("ダ")); // opens the editor
    auto *combo = qobject_cast<QComboBox *>(focused());
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->currentText(), QStringLiteral("ダース")) << "typed text completes from the list";
    log.clear();
    // Stands for a user's pick of the second entry. The value goes directly into the pending row
    // without column events; the commit afterwards still writes the row.
    emit combo->activated(1);
    EXPECT_EQ(grid->value(0, 3).toString(), QStringLiteral("本"));
    EXPECT_EQ(picked.value(QStringLiteral("単価")).toInt(), 1);
    EXPECT_TRUE(log.isEmpty()) << log.join(';').toStdString();
    EXPECT_TRUE(grid->commit());
    EXPECT_EQ(stored(0, "単位"), QStringLiteral("本"));

    // Typed text that leaves the cell goes through the column rules.
    grid->setCurrentCell(1, 3);
    // This unit is not in the list, so the list offers completions but does not limit what may be
    // typed. The edit runs the column events that a pick skipped.
    type(QStringLiteral("袋"));
    log.clear();
    key(Qt::Key_Return);
    EXPECT_EQ(log.value(0), QStringLiteral("beforeCol 1,3 箱→袋"));

    // A column whose picks count as typed: the picked value stays in the
    // editor and the column rules follow when the edit ends.
    grid->gridModel()->column(3).pickAsTyped = true;
    picked.clear();
    grid->setCurrentCell(2, 3);
    type(QStringLiteral("ダ"));
    combo = qobject_cast<QComboBox *>(focused());
    ASSERT_NE(combo, nullptr);
    log.clear();
    // Emitting the signal does not change the combo box itself. The entry is selected first
    // because in this mode the picked text stays in the editor and is taken from there when Enter
    // ends the edit.
    combo->setCurrentIndex(0);
    emit combo->activated(0);
    EXPECT_EQ(picked.value(QStringLiteral("sname")).toString(), QStringLiteral("ダース"));
    EXPECT_TRUE(grid->isEditing());
    EXPECT_TRUE(log.isEmpty()) << log.join(';').toStdString();
    key(Qt::Key_Return);
    // Only the first two entries are compared; the row events and the move follow them. The old
    // value is empty because the third row has no unit.
    EXPECT_EQ(log.mid(0, 2), (QStringList{"beforeCol 2,3 →ダース", "afterCol 2,3"}));
    EXPECT_EQ(stored(2, "単位"), QStringLiteral("ダース"));
}

TEST_F(GridFixture, ACellStoresWhatItShowsWithoutControlCharacters)
{
    auto units = std::make_unique<MemoryRowSource>(QStringList{QStringLiteral("sname")});
    units->appendRow({QStringLiteral("ダース")});
    GridDropDown dd(std::move(units), {GridColumn::text(QStringLiteral("sname"), QString())});
    grid->setColumnDropDown(3, &dd);
    const QString nul(QChar(u'\0'));
    struct Case {
        const char *name;
        QString input;
        QString kept;
    };
    const QList<Case> cases = {
        {"NUL", QStringLiteral("甲") + nul + QStringLiteral("乙"), QStringLiteral("甲乙")},
        {"TAB and NUL", QStringLiteral("特注\t品") + nul + QStringLiteral("X"), QStringLiteral("特注品X")},
        {"CR/LF", QStringLiteral("一行目\r\n二行目"), QStringLiteral("一行目二行目")},
        {"other C0, DEL and C1", QStringLiteral("\x1b[1m\a小\x7f") + QChar(0x85) + QStringLiteral("切手"), QStringLiteral("[1m小切手")},
        {"controls only", QStringLiteral("\t\r\n"), QString()},
    };
    for (const int column : {2, 3}) {  // a text cell, a drop-down cell
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(c.name) + (column == 2 ? " in a text cell" : " in a drop-down cell"));
            grid->setCurrentCell(0, column);
            type(QStringLiteral("x"));  // opens the editor
            QApplication::clipboard()->setText(c.input);
            // The text column opens a plain line edit, the drop-down column a combo box. For a
            // combo box the first cast gives null and its inner line edit is used, so the same
            // paste works for both.
            QWidget *editor = focused();
            QLineEdit *edit = qobject_cast<QLineEdit *>(editor);
            if (auto *combo = qobject_cast<QComboBox *>(editor))
                edit = combo->lineEdit();
            ASSERT_NE(edit, nullptr);
            edit->selectAll();
            QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
            EXPECT_EQ(edit->text(), c.kept) << "the editor shows what the cell will store";
            key(Qt::Key_Return);
            ASSERT_FALSE(grid->isDirty());
            // When nothing is left after the controls are dropped, the source gets Null and not an
            // empty text. With characters left, it gets exactly what the editor showed.
            EXPECT_EQ(rows->value(0, column == 2 ? QStringLiteral("名称") : QStringLiteral("単位")),
                      c.kept.isEmpty() ? QVariant() : QVariant(c.kept));
        }
    }
    // A text column parses no control character into a value, whatever way it came.
    EXPECT_EQ(gridParseText(GridColumn::text("t", ""), QStringLiteral("a\tb") + nul)->toString(), QStringLiteral("ab"));
    EXPECT_TRUE(gridParseText(GridColumn::text("t", ""), QStringLiteral("\r\n"))->isNull());
}

TEST_F(GridFixture, RowDragReportsFromAndToRows)
{
    grid->setRowDragEnabled(true);
    QList<int> started, dropped;
    QObject::connect(grid, &Grid::rowDragStarted, [&](int r, int) { started << r; });
    // Puts both ends of the drag into one list, so {0, 2} reads as one drop from row 0 to row 2; a
    // second drop would make the list longer.
    QObject::connect(grid, &Grid::rowDropped, [&](int from, int to) { dropped << from << to; });
    QWidget *vp = grid->viewport();
    QTest::mousePress(vp, Qt::LeftButton, {}, cellCenter(0, 2));
    QMouseEvent move(QEvent::MouseMove, cellCenter(2, 2), vp->mapToGlobal(cellCenter(2, 2)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(vp, &move);
    // Checked before the release: with row drag enabled the held move already counts as dragging
    // and the cursor has followed, but the drop is reported only when the button goes up.
    EXPECT_TRUE(grid->isDragging());
    EXPECT_EQ(grid->currentRow(), 2) << "the current cell follows the pointer";
    QTest::mouseRelease(vp, Qt::LeftButton, {}, cellCenter(2, 2));
    EXPECT_EQ(started, QList<int>{0});
    EXPECT_EQ(dropped, (QList<int>{0, 2}));
    EXPECT_FALSE(grid->isDragging());
}

TEST_F(GridFixture, VisibleRowsAndWidthsInTwips)
{
    grid->setRowHeightTwips(315);
    grid->setVisibleRows(6);
    const int h6 = grid->height();
    grid->setVisibleRows(15);
    // Comparing two heights cancels out what does not depend on the number of rows, such as the
    // header: going from 6 to 15 rows must add exactly 9 row heights.
    EXPECT_EQ(grid->height() - h6, 9 * twipsToPixelsY(315, grid));
    EXPECT_EQ(grid->verticalHeader()->sectionSize(0), twipsToPixelsY(315, grid));
    // A twip is 1/1440 inch, so 2880 is two inches. The pixel count depends on the screen, which
    // is why the expectation uses the conversion and not a fixed number.
    grid->setColumnWidthTwips(2, 2880);
    EXPECT_EQ(grid->columnWidth(2), twipsToPixelsX(2880, grid));
    grid->setColumnVisible(4, false);
    EXPECT_TRUE(grid->isColumnHidden(4));
    grid->setCurrentCell(0, 3);
    // With column 4 hidden, column 3 is the last one visible, so Right has nowhere to go and the
    // cursor stays.
    key(Qt::Key_Right);
    EXPECT_EQ(grid->currentColumn(), 3) << "hidden columns take no cursor";
}

TEST(GridLazyTest, HundredThousandRowsAreReadAPageAtATime)
{
    auto src = std::make_unique<MemoryRowSource>(QStringList{QStringLiteral("n"), QStringLiteral("名称")});
    for (int i = 0; i < 100000; ++i)
        src->appendRow({i, QStringLiteral("行%1").arg(i)});
    MemoryRowSource *raw = src.get();
    Grid grid;
    grid.setColumns({GridColumn::number(QStringLiteral("n"), QStringLiteral("n"), GridColumn::Kind::Integer, "#,###"),
                     GridColumn::text(QStringLiteral("名称"), QStringLiteral("名称"))});
    grid.setSource(std::move(src));
    grid.setVisibleRows(15);
    grid.show();
    // Lets the pending paint events run, so that the rows on screen are read from the source
    // before the jump to the end.
    QApplication::processEvents();
    EXPECT_EQ(grid.rowCount(), 100000);
    grid.setCurrentCell(99999, 1);
    QApplication::processEvents();
    EXPECT_EQ(grid.text(99999, 0), QStringLiteral("99,999"));
    // Showing the start and jumping to row 99,999 must cost a few pages, not the 100,000 rows
    // between them. The count is taken before the loop below, which reads pages all the way
    // through.
    EXPECT_LE(raw->fetchedRows(), 8 * GridModel::PageSize);

    // Reading every row passes far more pages than the cache keeps.
    for (int r = 0; r < 100000; r += 97)
        ASSERT_EQ(grid.value(r, 1).toString(), QStringLiteral("行%1").arg(r));
    // Goes back to the start after the pages there have given way to later ones: the row has to be
    // read again and still give its own value.
    EXPECT_EQ(grid.text(5, 0), QStringLiteral("5"));
}

// Enter from (0, 3) goes to (0, 4) and then wraps to (1, 0). Tab does not move between cells, as
// it would by default in Qt's table view, but ends the open edit, writes its row and passes the
// focus on.
TEST_F(GridFixture, EnterMovesRightThenToTheNextRowAndTabLeavesTheGrid)
{
    grid->setCurrentCell(0, 3);
    key(Qt::Key_Return);
    EXPECT_EQ(grid->currentColumn(), 4);
    key(Qt::Key_Return);
    EXPECT_EQ(grid->currentRow(), 1);
    EXPECT_EQ(grid->currentColumn(), 0);
    grid->setCurrentCell(1, 2);
    type(QStringLiteral("xy"));
    key(Qt::Key_Tab);
    EXPECT_EQ(focused(), other);
    EXPECT_EQ(stored(1, "名称"), QStringLiteral("xy"));
}

// In this mode the grid does not flip the tick but still reports the double click, so a screen can
// decide for itself what the click means.
TEST_F(GridFixture, CheckToggleNoneLeavesTicksToTheScreen)
{
    grid->gridModel()->column(0).checkToggle = GridColumn::CheckToggle::None;
    int doubleClicks = 0;
    QObject::connect(grid, &Grid::cellDoubleClicked, [&](int, int) { ++doubleClicks; });
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cellCenter(0, 0));
    EXPECT_FALSE(grid->value(0, 0).toBool());
    EXPECT_EQ(doubleClicks, 1);
}

TEST_F(GridFixture, FrozenLeftPartStaysWhileTheRestScrollsAndTicksThere)
{
    // Five columns of 3000 twips, a little over two inches each, do not fit into 400 pixels, so
    // the grid has to scroll sideways for the checks below.
    for (int c = 0; c < grid->columnCount(); ++c)
        grid->setColumnWidthTwips(c, 3000);
    grid->setFixedWidth(400);
    grid->setFrozenColumns(2);
    QTableView *frozen = grid->frozenView();
    ASSERT_NE(frozen, nullptr);
    EXPECT_FALSE(frozen->isColumnHidden(0));
    EXPECT_TRUE(frozen->isColumnHidden(2));
    EXPECT_EQ(frozen->width(), 2 * twipsToPixelsX(3000, grid));

    grid->setCurrentCell(1, 4);
    EXPECT_GT(grid->horizontalScrollBar()->value(), 0);
    // The frozen part lies over the left of the grid, so scrolling a cell into view is not enough;
    // its left edge must also clear the width of that part.
    EXPECT_GE(grid->visualRect(grid->gridModel()->index(1, 4)).left(), frozen->width())
        << "a scrolling cell is not hidden under the fixed part";

    // The position comes from the frozen view and the click goes to its viewport, since that view
    // covers the column in the grid. Both show the same model, so the tick changes in the grid and
    // its current cell follows.
    const QPoint tick = frozen->visualRect(grid->gridModel()->index(1, 0)).center();
    QTest::mouseDClick(frozen->viewport(), Qt::LeftButton, {}, tick);
    EXPECT_TRUE(grid->value(1, 0).toBool());
    EXPECT_EQ(grid->currentColumn(), 0);
}

// The state is checked on the grid and again on the open editor, since each receives the input in
// turn. It is on for text columns, so that the first key can already start a conversion, and off
// for the price column.
TEST_F(GridFixture, InputMethodFollowsTheCurrentColumn)
{
    grid->setCurrentCell(0, 2);
    EXPECT_TRUE(isImeOpen(grid));
    grid->setCurrentCell(0, 4);
    EXPECT_FALSE(isImeOpen(grid));
    type(QStringLiteral("5"));
    ASSERT_TRUE(grid->isEditing());
    EXPECT_FALSE(isImeOpen(focused())) << "number editors take no input-method text";
    grid->commit();
    grid->setCurrentCell(0, 3);
    type(QStringLiteral("k"));
    EXPECT_TRUE(isImeOpen(focused()));
}
