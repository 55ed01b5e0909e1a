#pragma once

#include "tests/core/screens/shellfixture.h"

#include "platform/ui/listfield.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

namespace shelltest {

// The program's menu over fresh files and one screen opened from it, as the
// clerk opens it: what the screen tests built that way share. The helpers
// look in shownScreen().
class MenuScreenTest : public ShellTest
{
protected:
    virtual QWidget *shownScreen() const = 0;

    // The hint screen as a stand-in that keeps the keys it was given.
    void registerHint()
    {
        registered << QStringLiteral("Hint");
        core::registerScreen(QStringLiteral("Hint"), [this] { return new WorkScreen(&log); });
        core::setHintKeysHandler([this](const QString &f, const QString &c, const QString &t) { hintKeys = {f, c, t}; });
    }

    // Rows written to the data file (before or after the menu opens it).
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

    QWidget *mainMenu()
    {
        if (!menuScreen)
            menuScreen = core::showMainMenu();
        return menuScreen;
    }
    // The menu's button clicked; the screen it loads, activated.
    template<class S> S *openFromMenu(const QString &button, const QString &screenName)
    {
        testing_support::click(mainMenu(), button);
        auto *s = qobject_cast<S *>(core::loadedScreen(screenName));
        EXPECT_TRUE(s) << qPrintable(screenName);
        if (s)
            activate(s);
        return s;
    }
    void activate(QWidget *w)
    {
        QApplication::setActiveWindow(w);
        QApplication::processEvents();
    }

    template<class W = QWidget> W *child(const char *name)
    {
        QWidget *s = shownScreen();
        W *w = s ? s->findChild<W *>(QString::fromUtf8(name)) : nullptr;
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
    void setText(const char *name, const QString &value)
    {
        QWidget *w = child(name);
        if (auto *l = qobject_cast<ui::ListField *>(w))
            l->setText(value);
        else if (auto *t = qobject_cast<QLineEdit *>(w))
            t->setText(value);
    }
    QStringList items(const char *name)
    {
        QStringList out;
        if (auto *l = child<ui::ListField>(name))
            for (int i = 0; i < l->count(); ++i)
                out << l->itemText(i);
        return out;
    }
    // The key at the focus, or at the screen when nothing has it.
    void press(int key)
    {
        QApplication::processEvents();
        QWidget *w = QApplication::focusWidget() ? QApplication::focusWidget() : shownScreen();
        QTest::keyClick(w, Qt::Key(key));
        testing_support::settle();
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

    QWidget *menuScreen = nullptr;
    QStringList hintKeys;
};

} // namespace shelltest
