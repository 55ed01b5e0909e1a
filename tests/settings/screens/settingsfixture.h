#pragma once

#include "tests/core/screens/shellfixture.h"

#include "settings/screens/jisyainfo.h"
#include "settings/screens/senyodenpyolist.h"
#include "settings/screens/setdenpyo.h"
#include "settings/screens/settinginfo.h"

#include <QAbstractButton>
#include <QDialog>
#include <QTest>

namespace settingstest {

// The program's screens of the settings on a fresh program folder, reached
// through the menu; modal windows answered from a script.
class SettingsScreenTest : public shelltest::ShellTest
{
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        modal.answerWith(nullptr);
        add("JisyaInfo", &settings::createJisyaInfo);
        add("SettingInfo", &settings::createSettingInfo);
        add("SetDenpyo", &settings::createSetDenpyo);
        add("SenyoDenpyoList", &settings::createSenyoDenpyoList);
        ASSERT_TRUE(core::showMainMenu()) << "start-up failed";
    }

    void add(const char *name, core::ScreenFactory factory)
    {
        registered << QString::fromUtf8(name);
        core::registerScreen(QString::fromUtf8(name), std::move(factory));
    }

    // Opens a screen with its menu button, as the user does.
    QWidget *openFromMenu(const char *button, const char *screen)
    {
        pressButton(menu(), button);
        QWidget *w = core::loadedScreen(QString::fromUtf8(screen));
        EXPECT_TRUE(w && w->isVisible()) << screen;
        return w;
    }

    template<class T = QWidget>
    T *child(QWidget *screen, const QString &name)
    {
        return testing_support::child<T>(screen, name);
    }

    // A real mouse click on a button.
    void pressButton(QWidget *screen, const char *name) { testing_support::mouseClick(screen, QString::fromUtf8(name)); }

    // Puts the focus into a field as a click would.
    void focus(QWidget *field)
    {
        field->window()->activateWindow();
        QApplication::setActiveWindow(field->window());
        field->setFocus(Qt::MouseFocusReason);
    }

    // Types into a field and leaves it with Tab.
    void type(QWidget *field, const QString &text, bool replace = true)
    {
        focus(field);
        if (replace) {
            QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(field, Qt::Key_Backspace);
        }
        testing_support::typeText(field, text);
        QTest::keyClick(field, Qt::Key_Tab);
    }

    void key(QWidget *field, Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        focus(field);
        QTest::keyClick(field, k, m);
        shelltest::settle();
    }

    // Message boxes in the order they were asked: title and text.
    QStringList messages() const { return testing_support::messageTexts(ui::Modal::history(), QStringLiteral(" | ")); }

    db::Value column(const char *col)
    {
        db::Database d = files.openData();
        return d.scalar(QStringLiteral("SELECT \"%1\" FROM \"自社情報\" ORDER BY rowid LIMIT 1").arg(QString::fromUtf8(col)));
    }
    void setColumn(const char *col, const db::Value &v)
    {
        db::Database d = files.openData();
        ASSERT_FALSE(d.exec(QStringLiteral("UPDATE \"自社情報\" SET \"%1\" = ?").arg(QString::fromUtf8(col)), {v}));
    }
    db::Value kanri(const char *col)
    {
        db::Database w = files.openWork();
        return w.scalar(QStringLiteral("SELECT \"%1\" FROM \"管理\" ORDER BY rowid LIMIT 1").arg(QString::fromUtf8(col)));
    }

    // Answers in order; after the script, はい to questions and OK to notices.
    QList<ui::ModalAnswer> &script = modal.answers;
    // Works a modal dialog of our own (a lookup) while it is shown.
    std::function<void(QDialog *)> &drive = modal.drive;
};

inline ui::ModalAnswer no() { return ui::ModalAnswer::ofCode(ui::No); }
inline ui::ModalAnswer yes() { return ui::ModalAnswer::ofCode(ui::Yes); }
inline ui::ModalAnswer ok() { return ui::ModalAnswer::ofCode(ui::Ok); }
inline ui::ModalAnswer path(const QString &p) { return ui::ModalAnswer::ofPath(p); }

} // namespace settingstest
