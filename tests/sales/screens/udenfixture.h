#pragma once

#include "sales/screens/uden.h"
#include "tests/core/screens/shellfixture.h"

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
class UdenScreen : public shelltest::ShellTest
{
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        registered << QStringLiteral("Uden") << QStringLiteral("Hint");
        core::registerScreen(QStringLiteral("Uden"), &sales::createUden);
        core::registerScreen(QStringLiteral("Hint"), [this] { return new shelltest::WorkScreen(&log); });
        core::setHintKeysHandler([this](const QString &f, const QString &c, const QString &t) { hintKeys = {f, c, t}; });
    }

    // Rows written to the data file before the menu opens it.
    void data(const QString &sql, const db::Params &p = {})
    {
        db::Database d = files.openData();
        const db::Error e = d.exec(sql, p);
        ASSERT_FALSE(e) << qPrintable(e.text());
    }
    void code(const QString &kind, int code, const QString &value)
    {
        data(QStringLiteral("UPDATE コードマスタ SET sname = ? WHERE kcode = ? AND code = ?"),
             {value, kind, QStringLiteral("%1").arg(code, 2, 10, QLatin1Char('0'))});
    }
    void counter(const db::Value &v) { data(QStringLiteral("UPDATE 自社情報 SET 売上伝票番号MAX = ?"), {v}); }

    QWidget *mainMenu()
    {
        if (!menuScreen)
            menuScreen = core::showMainMenu();
        return menuScreen;
    }
    // The menu's 売上伝票, as the clerk opens the screen.
    sales::Uden *open()
    {
        shelltest::click(mainMenu(), QStringLiteral("cmd売上伝票"));
        uden = qobject_cast<sales::Uden *>(core::loadedScreen(QStringLiteral("Uden")));
        EXPECT_TRUE(uden);
        if (uden)
            activate(uden);
        return uden;
    }
    void activate(QWidget *w)
    {
        QApplication::setActiveWindow(w);
        QApplication::processEvents();
    }

    template<class W = QWidget> W *child(const char *name)
    {
        W *w = uden ? uden->findChild<W *>(QString::fromUtf8(name)) : nullptr;
        EXPECT_TRUE(w) << name;
        return w;
    }
    QString text(const char *name)
    {
        QWidget *w = child(name);
        if (auto *l = qobject_cast<ui::ListField *>(w))
            return l->text();
        if (auto *t = qobject_cast<QLineEdit *>(w))
            return t->text();
        return {};
    }
    QStringList items(const char *name)
    {
        QStringList out;
        if (auto *l = child<ui::ListField>(name))
            for (int i = 0; i < l->count(); ++i)
                out << l->itemText(i);
        return out;
    }
    void press(int key)
    {
        QApplication::processEvents();
        QWidget *w = QApplication::focusWidget() ? QApplication::focusWidget() : static_cast<QWidget *>(uden);
        QTest::keyClick(w, Qt::Key(key));
        shelltest::settle();
    }
    void focus(const char *name)
    {
        QWidget *w = child(name);
        w->setFocus();
        QApplication::processEvents();
    }
    QString focused() const
    {
        return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
    }
    // The texts of the message boxes since the last call.
    QStringList messages()
    {
        QStringList out;
        for (const ui::ModalRequest &r : ui::Modal::history())
            out << r.text;
        ui::Modal::clearHistory();
        return out;
    }
    int workCount(const QString &table)
    {
        return core::session().gWorkDB.scalar(QStringLiteral("SELECT count(*) FROM %1").arg(table)).toInt();
    }
    int heightFor(int lines) const { return ui::twipsToPixelsY(7980 + 315 * (lines - 6), uden); }

    QWidget *menuScreen = nullptr;
    sales::Uden *uden = nullptr;
    QStringList hintKeys;
};

} // namespace sales_testing
