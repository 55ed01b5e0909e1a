#pragma once

#include "estimates/screens/mitumori.h"
#include "tests/core/screens/shellfixture.h"

#include "platform/ui/datefield.h"
#include "platform/ui/grid.h"
#include "platform/ui/listfield.h"
#include "platform/ui/numberfield.h"
#include "platform/ui/panel.h"
#include "platform/ui/textfield.h"
#include "platform/ui/twips.h"

#include <QApplication>
#include <QDialog>
#include <QTabWidget>
#include <QTest>

namespace estimates_testing {

// The program's menu over fresh files, the estimate screen opened from its
// button; message boxes answered from a script and recorded.
class MitumoriScreen : public shelltest::ShellTest
{
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        registered << QStringLiteral("Mitumori") << QStringLiteral("Hint") << QStringLiteral("MitumoriList")
                   << QStringLiteral("Uden");
        core::registerScreen(QStringLiteral("Mitumori"), &estimates::createMitumori);
        core::registerScreen(QStringLiteral("Hint"), [this] { return new shelltest::WorkScreen(&log); });
        registerWorkScreen(QStringLiteral("MitumoriList"));
        registerWorkScreen(QStringLiteral("Uden"));
        core::setHintKeysHandler([this](const QString &f, const QString &c, const QString &t) { hintKeys = {f, c, t}; });
    }

    // Lookup dialogs are worked by drive while shown, then close as by their
    // close box; message boxes take the shell's answers.
    ui::ModalAnswer answer(const ui::ModalRequest &r) override
    {
        if (r.kind == QStringLiteral("dialog") && drive) {
            auto *d = static_cast<QDialog *>(r.dialog);
            QApplication::setActiveWindow(d);
            drive(d);
            return ui::ModalAnswer::ofCode(QDialog::Rejected);
        }
        return ShellTest::answer(r);
    }
    std::function<void(QDialog *)> drive;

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
    db::Value slot(const QString &kind, int code)
    {
        return files.openData().scalar(QStringLiteral("SELECT sname FROM コードマスタ WHERE kcode = ? AND code = ?"),
                                       {kind, QStringLiteral("%1").arg(code, 2, 10, QLatin1Char('0'))});
    }
    void counter(const db::Value &v) { data(QStringLiteral("UPDATE 自社情報 SET 見積書番号MAX = ?"), {v}); }

    QWidget *mainMenu()
    {
        if (!menuScreen)
            menuScreen = core::showMainMenu();
        return menuScreen;
    }
    // The menu's 見積書, as the clerk opens the screen.
    estimates::Mitumori *open()
    {
        shelltest::click(mainMenu(), QStringLiteral("cmd見積"));
        screen = qobject_cast<estimates::Mitumori *>(core::loadedScreen(QStringLiteral("Mitumori")));
        EXPECT_TRUE(screen);
        if (screen)
            activate(screen);
        return screen;
    }
    void activate(QWidget *w)
    {
        QApplication::setActiveWindow(w);
        QApplication::processEvents();
    }

    template<class W = QWidget> W *child(const char *name)
    {
        W *w = screen ? screen->findChild<W *>(QString::fromUtf8(name)) : nullptr;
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
    void press(int key)
    {
        QApplication::processEvents();
        QWidget *w = QApplication::focusWidget() ? QApplication::focusWidget() : static_cast<QWidget *>(screen);
        QTest::keyClick(w, Qt::Key(key));
        shelltest::settle();
    }
    void focus(const char *name)
    {
        QWidget *w = child(name);
        if (auto *tab = child<QTabWidget>("SSTab1"); tab && tab->isAncestorOf(w))
            for (int i = 0; i < tab->count(); ++i)
                if (tab->widget(i)->isAncestorOf(w))
                    tab->setCurrentIndex(i);
        w->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
    }
    // Types into a field and leaves it for the date field, as Tab or a click would.
    void enter(const char *name, const QString &value, const char *next = "txt日付")
    {
        focus(name);
        setText(name, value);
        focus(next);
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
    int workCount(const QString &sql)
    {
        return core::session().gWorkDB.scalar(sql).toInt();
    }

    QWidget *menuScreen = nullptr;
    estimates::Mitumori *screen = nullptr;
    QStringList hintKeys;
};

} // namespace estimates_testing
