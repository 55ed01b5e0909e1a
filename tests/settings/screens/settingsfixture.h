#pragma once

#include "tests/core/screens/shellfixture.h"

#include "settings/screens/jisyainfo.h"
#include "settings/screens/senyodenpyolist.h"
#include "settings/screens/setdenpyo.h"
#include "settings/screens/settinginfo.h"

#include <QAbstractButton>
#include <QDialog>
#include <QInputMethodEvent>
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
        T *w = screen ? screen->findChild<T *>(name) : nullptr;
        EXPECT_TRUE(w) << qPrintable(name);
        return w;
    }

    // A real mouse click on a button.
    void pressButton(QWidget *screen, const char *name)
    {
        auto *b = child<QAbstractButton>(screen, QString::fromUtf8(name));
        ASSERT_TRUE(b);
        QTest::mouseClick(b, Qt::LeftButton);
        shelltest::settle();
    }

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
        bool ascii = true;
        for (QChar c : text)
            ascii = ascii && c.unicode() < 0x80;
        if (ascii) {
            QTest::keyClicks(field, text);
        } else {
            // Japanese text arrives committed by the input method.
            QInputMethodEvent commit;
            commit.setCommitString(text);
            QApplication::sendEvent(field, &commit);
        }
        QTest::keyClick(field, Qt::Key_Tab);
    }

    void key(QWidget *field, Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        focus(field);
        QTest::keyClick(field, k, m);
        shelltest::settle();
    }

    // Message boxes in the order they were asked: title and text.
    QStringList messages() const
    {
        QStringList out;
        for (const ui::ModalRequest &r : ui::Modal::history())
            if (r.kind == QStringLiteral("message"))
                out << r.title + QStringLiteral(" | ") + r.text;
        return out;
    }

    // Answers in order; after the script, はい to questions and OK to notices.
    ui::ModalAnswer answer(const ui::ModalRequest &r) override
    {
        if (r.kind == QStringLiteral("dialog") && drive) {
            auto *d = static_cast<QDialog *>(r.dialog);
            d->activateWindow();
            QApplication::setActiveWindow(d);
            drive(d);
            return ui::ModalAnswer::ofCode(QDialog::Rejected);
        }
        if (!script.isEmpty())
            return script.takeFirst();
        if (r.kind == QStringLiteral("message"))
            return ui::ModalAnswer::ofCode(r.buttons == ui::MsgButtons::YesNo ? ui::Yes : ui::Ok);
        return {};
    }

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

    QList<ui::ModalAnswer> script;
    // Works a modal dialog of our own (a lookup) while it is shown.
    std::function<void(QDialog *)> drive;
};

inline ui::ModalAnswer no() { return ui::ModalAnswer::ofCode(ui::No); }
inline ui::ModalAnswer yes() { return ui::ModalAnswer::ofCode(ui::Yes); }
inline ui::ModalAnswer ok() { return ui::ModalAnswer::ofCode(ui::Ok); }
inline ui::ModalAnswer path(const QString &p) { return ui::ModalAnswer::ofPath(p); }

} // namespace settingstest
