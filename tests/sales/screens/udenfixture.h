#pragma once

#include "sales/screens/uden.h"
#include "tests/core/screens/menuscreenfixture.h"

#include "platform/ui/datefield.h"
#include "platform/ui/grid.h"
#include "platform/ui/listfield.h"
#include "platform/ui/numberfield.h"
#include "platform/ui/panel.h"
#include "platform/ui/textfield.h"
#include "platform/ui/twips.h"

#include <QApplication>
#include <QTabWidget>
#include <QTest>

namespace sales_testing {

// The program's menu over fresh files, the slip screen opened from its
// button; message boxes answered from a script and recorded.
class UdenScreen : public shelltest::MenuScreenTest
{
protected:
    void SetUp() override
    {
        MenuScreenTest::SetUp();
        registered << QStringLiteral("Uden");
        core::registerScreen(QStringLiteral("Uden"), &sales::createUden);
        registerHint();
    }
    QWidget *shownScreen() const override { return uden; }

    void counter(const db::Value &v) { data(QStringLiteral("UPDATE 自社情報 SET 売上伝票番号MAX = ?"), {v}); }

    // The menu's 売上伝票, as the clerk opens the screen.
    sales::Uden *open()
    {
        uden = openFromMenu<sales::Uden>(QStringLiteral("cmd売上伝票"), QStringLiteral("Uden"));
        return uden;
    }
    void focus(const char *name)
    {
        QWidget *w = child(name);
        w->setFocus();
        QApplication::processEvents();
    }
    int workCount(const QString &table)
    {
        return core::session().gWorkDB.scalar(QStringLiteral("SELECT count(*) FROM %1").arg(table)).toInt();
    }
    int heightFor(int lines) const { return ui::twipsToPixelsY(7980 + 315 * (lines - 6), uden); }

    sales::Uden *uden = nullptr;
};

} // namespace sales_testing
