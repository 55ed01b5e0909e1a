#pragma once

// The two screens that share the slip's parts (sales/lineui), the sales slip
// and the estimate, as the rows of one table: each opened from the menu over
// fresh files, message boxes answered from a script and recorded.

#include "estimates/screens/mitumori.h"
#include "sales/screens/uden.h"
#include "tests/core/screens/menuscreenfixture.h"

#include <QApplication>

namespace slipscreens_testing {

struct SlipScreenRow
{
    const char *name;     // the row's name
    const char *button;   // the menu button that opens it
    const char *screen;
    QWidget *(*create)();
    const char *lines;    // its line table
    bool slip;
};

inline const SlipScreenRow kScreens[] = {
    {"Uden", "cmd売上伝票", "Uden", &sales::createUden, "w売伝明細", true},
    {"Mitumori", "cmd見積", "Mitumori", &estimates::createMitumori, "w見積明細", false},
};

inline void PrintTo(const SlipScreenRow &s, std::ostream *os) { *os << s.name; }

inline std::string rowName(const ::testing::TestParamInfo<SlipScreenRow> &info) { return info.param.name; }

class SlipScreensTest : public shelltest::MenuScreenTest, public ::testing::WithParamInterface<SlipScreenRow>
{
protected:
    void SetUp() override
    {
        MenuScreenTest::SetUp();
        const SlipScreenRow &p = GetParam();
        registered << QString::fromUtf8(p.screen);
        core::registerScreen(QString::fromUtf8(p.screen), p.create);
        registerHint();
        if (!p.slip) {
            registerWorkScreen(QStringLiteral("MitumoriList"));
            registerWorkScreen(QStringLiteral("Uden"));
        }
    }
    QWidget *shownScreen() const override { return screen; }

    bool open()
    {
        screen = openFromMenu<QWidget>(QString::fromUtf8(GetParam().button), QString::fromUtf8(GetParam().screen));
        return screen != nullptr;
    }
    bool slip() const { return GetParam().slip; }
    // Types into a header field and leaves it for the date, as Tab would.
    void leaveWith(const char *name, const QString &value)
    {
        child(name)->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        setText(name, value);
        child("txt日付")->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
    }

    QWidget *screen = nullptr;
};

} // namespace slipscreens_testing
