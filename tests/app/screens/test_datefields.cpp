// The date fields of every kind of screen, left as a clerk leaves them: a
// text that is no date is refused with the range caution for 日付, the text
// kept and the focus in the field; an empty field keeps its screen's rule.
#include "tests/app/screens/screenfixture.h"

#include "core/dates.h"
#include "platform/ui/datefield.h"
#include "tests/support/printers.h"

#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>

namespace screentest {
namespace {

// What a field left empty holds afterwards.
enum class WhenEmpty { Stays, Today, MonthFirst, MonthEnd };

struct FieldRow
{
    const char *screen;
    const char *field;
    int key;  // how the clerk goes on: Enter where the field's table has it, else Tab
    WhenEmpty empty;
    const char *opener = nullptr;  // the button that shows the field's panel
};

constexpr int Enter = Qt::Key_Return, Tab = Qt::Key_Tab;

const FieldRow kFields[] = {
    {"Uden", "txt日付", Enter, WhenEmpty::Today},
    {"Mitumori", "txt日付", Enter, WhenEmpty::Stays},
    {"Mitumori", "txt納期", Enter, WhenEmpty::Stays, "cmd支払条件"},
    {"Nden", "txt日付", Enter, WhenEmpty::Today},
    {"SeikyuList", "txt開始", Enter, WhenEmpty::MonthFirst},
    {"SeikyuList", "txt終了", Enter, WhenEmpty::MonthEnd},
    {"MitumoriList", "txt開始", Enter, WhenEmpty::MonthFirst},
    {"MitumoriList", "txt終了", Enter, WhenEmpty::MonthEnd},
    {"UriageList", "txt開始", Tab, WhenEmpty::MonthFirst},
    {"UriageList", "txt終了", Enter, WhenEmpty::MonthEnd},
    {"NyukinList", "txt終了", Tab, WhenEmpty::MonthEnd},
    {"KokyakuJuni", "txt開始", Tab, WhenEmpty::MonthFirst},
    {"MonthList", "txt開始", Tab, WhenEmpty::Stays},
    {"Hosyu", "txt日付", Tab, WhenEmpty::Stays},
    {"SettingInfo", "txt税実施", Tab, WhenEmpty::Stays},
};

struct TextCase
{
    const char *name;
    QString typed;  // empty: the field emptied
};

const TextCase kTexts[] = {
    {"impossible", QStringLiteral("2026/02/30")},
    {"unreadable", QStringLiteral("26/2/x")},
    {"empty", QString()},
};

const QString kRefused = QStringLiteral("message:日付が指定範囲外です。確認してください");

std::optional<QDate> expectedWhenEmpty(WhenEmpty e)
{
    switch (e) {
    case WhenEmpty::Stays: return std::nullopt;
    case WhenEmpty::Today: return QDate::currentDate();
    case WhenEmpty::MonthFirst: return core::月初日();
    case WhenEmpty::MonthEnd: return core::月末日();
    }
    return std::nullopt;
}

// The tab pages and stacks over the field turned to it.
void bringForward(QWidget *field, QWidget *screen)
{
    for (QWidget *w = field; w && w != screen; w = w->parentWidget()) {
        QWidget *page = w;
        QWidget *holder = w->parentWidget();
        if (auto *stack = qobject_cast<QStackedWidget *>(holder)) {
            stack->setCurrentWidget(page);
            if (auto *tabs = qobject_cast<QTabWidget *>(stack->parentWidget()))
                tabs->setCurrentWidget(page);
        }
    }
}

TEST_F(ProgramScreens, EveryKindOfDateFieldRefusesATextThatIsNoDateAndKeepsItsEmptyRule)
{
    core::session().settings.g年号 = QStringLiteral("西暦");
    for (const FieldRow &row : kFields) {
        for (const TextCase &c : kTexts) {
            SCOPED_TRACE(std::string(row.screen) + " " + row.field + ": " + c.name);
            QWidget *screen = showFresh(QString::fromUtf8(row.screen));
            ASSERT_TRUE(screen);
            QApplication::setActiveWindow(screen);
            settle();
            auto *field = screen->findChild<ui::DateField *>(QString::fromUtf8(row.field));
            ASSERT_TRUE(field);
            if (row.opener)
                testing_support::click(screen, QString::fromUtf8(row.opener));
            bringForward(field, screen);
            settle();
            ASSERT_TRUE(field->isVisible());
            field->setDate(QDate(2024, 4, 10));
            field->setFocus(Qt::OtherFocusReason);
            settle();
            ASSERT_TRUE(field->hasFocus());
            field->selectAll();
            QTest::keyClick(field, Qt::Key_Delete);
            testing_support::typeText(field, c.typed);
            asked.clear();
            QTest::keyClick(field, Qt::Key(row.key));
            settle();
            if (!c.typed.isEmpty()) {
                EXPECT_EQ(asked, QStringList{kRefused});
                EXPECT_TRUE(field->hasFocus());
                EXPECT_EQ(field->text(), c.typed);
                EXPECT_EQ(field->date(), std::nullopt);
            } else {
                EXPECT_EQ(asked, QStringList{});
                EXPECT_EQ(field->date(), expectedWhenEmpty(row.empty));
            }
        }
    }
}

} // namespace
} // namespace screentest
