#pragma once

// The customer screen over fresh files: the session points at them, every
// message box is answered from a queue and recorded, preview windows are
// collected with their page lists.

#include "../kokyakufixture.h"
#include "core/session.h"
#include "masters/screens/kokyaku.h"
#include "platform/ui/grid.h"
#include "platform/ui/listfield.h"
#include "platform/ui/numberfield.h"
#include "platform/ui/textfield.h"
#include "tests/support/printers.h"
#include "tests/support/screenkit.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QTest>

#include <memory>

namespace masters_testing {

struct KokyakuScreenFixture : KokyakuFixture
{
    std::unique_ptr<masters::Kokyaku> screen;
    QList<ui::ModalRequest> asked;
    QList<int> answers;  // answers to the next questions; はい when empty
    // Drives the lookup dialogs like a user; a dialog it leaves open closes
    // without a choice.
    std::function<void(QDialog *)> driveDialog;
    testing_support::ModalScript modal;

    void SetUp() override
    {
        testing_support::openSession(files, data, work);
        core::Session &s = core::session();
        s.settings.g税区分 = QStringLiteral("外税");
        s.settings.g税端数 = QStringLiteral("切り捨て");
        s.settings.g税処理 = QStringLiteral("伝票");
        s.settings.g顧客クイック = QStringLiteral("しない");
        s.settings.g年号 = QStringLiteral("西暦");
        modal.answerWith([this](const ui::ModalRequest &r) {
            asked << r;
            if (r.kind == QStringLiteral("dialog")) {
                if (driveDialog)
                    driveDialog(static_cast<QDialog *>(r.dialog));
                return ui::ModalAnswer::ofCode(QDialog::Rejected);
            }
            return ui::ModalAnswer::ofCode(answers.isEmpty() ? ui::Yes : answers.takeFirst());
        });
    }

    void TearDown() override
    {
        closePreviews();
        screen.reset();
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (w->objectName() == QStringLiteral("TackForm2601"))
                delete w;
        }
        testing_support::closeSession();
    }

    masters::Kokyaku *open()
    {
        screen = std::make_unique<masters::Kokyaku>();
        screen->show();
        QApplication::setActiveWindow(screen.get());
        return screen.get();
    }

    template<typename T = QWidget> T *child(const QString &name) const
    {
        return testing_support::child<T>(screen.get(), name);
    }
    // A member of a control array: the widget of that name whose property
    // "index" is i.
    template<typename T = QWidget> static T *indexed(QWidget *parent, const QString &name, int i)
    {
        return testing_support::indexed<T>(parent, name, i);
    }
    ui::Grid *grid() const { return child<ui::Grid>(QStringLiteral("Grid顧客一覧")); }
    QString text(const QString &name) const
    {
        QWidget *w = child(name);
        if (auto *t = qobject_cast<QLineEdit *>(w))
            return t->text();
        if (auto *l = qobject_cast<ui::ListField *>(w))
            return l->text();
        return {};
    }
    void setText(const QString &name, const QString &value)
    {
        QWidget *w = child(name);
        if (auto *t = qobject_cast<QLineEdit *>(w))
            t->setText(value);
        else if (auto *l = qobject_cast<ui::ListField *>(w))
            l->setText(value);
    }
    void click(const QString &name) { testing_support::click(screen.get(), name); }
    // A key as the user presses it, into the field that has the focus.
    void key(int k)
    {
        QWidget *target = QApplication::focusWidget();
        QTest::keyClick(target && target->window() == screen.get() ? target : screen.get(), Qt::Key(k));
    }
    void focus(const QString &name)
    {
        child(name)->setFocus();
        QApplication::processEvents();
    }

    // The texts of the message boxes asked since the last call.
    QStringList messages()
    {
        const QStringList out = testing_support::messageTexts(asked, QStringLiteral("|"));
        asked.clear();
        return out;
    }

    // The page lists of the preview windows opened since the last call, which close.
    static QList<report::PageList> previews() { return testing_support::takePreviews(); }
    static void closePreviews() { testing_support::closePreviews(); }

    // Ticks in the list as the screen's grid shows them.
    int ticked() { return int(count(work, "SELECT COUNT(*) FROM w顧客一覧 WHERE チェック <> 0")); }
    int rowOf(const QString &name)
    {
        for (int r = 0; r < grid()->rowCount(); ++r) {
            if (grid()->value(r, QStringLiteral("名称")).toString() == name)
                return r;
        }
        return -1;
    }
};

} // namespace masters_testing
