#pragma once

#include "estimates/screens/mitumori.h"
#include "tests/core/screens/menuscreenfixture.h"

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
class MitumoriScreen : public shelltest::MenuScreenTest
{
protected:
    void SetUp() override
    {
        MenuScreenTest::SetUp();
        registered << QStringLiteral("Mitumori");
        core::registerScreen(QStringLiteral("Mitumori"), &estimates::createMitumori);
        registerHint();
        registerWorkScreen(QStringLiteral("MitumoriList"));
        registerWorkScreen(QStringLiteral("Uden"));
    }
    QWidget *shownScreen() const override { return screen; }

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

    db::Value slot(const QString &kind, int code)
    {
        return files.openData().scalar(QStringLiteral("SELECT sname FROM コードマスタ WHERE kcode = ? AND code = ?"),
                                       {kind, QStringLiteral("%1").arg(code, 2, 10, QLatin1Char('0'))});
    }
    void counter(const db::Value &v) { data(QStringLiteral("UPDATE 自社情報 SET 見積書番号MAX = ?"), {v}); }

    // The menu's 見積書, as the clerk opens the screen.
    estimates::Mitumori *open()
    {
        screen = openFromMenu<estimates::Mitumori>(QStringLiteral("cmd見積"), QStringLiteral("Mitumori"));
        return screen;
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
    int workCount(const QString &sql)
    {
        return core::session().gWorkDB.scalar(sql).toInt();
    }

    estimates::Mitumori *screen = nullptr;
};

} // namespace estimates_testing
