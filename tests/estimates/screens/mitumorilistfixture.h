#pragma once

#include "estimates/screens/mitumori.h"
#include "estimates/screens/mitumorilist.h"
#include "tests/core/screens/menuscreenfixture.h"
#include "tests/estimates/estimatelistfixture.h"

#include "platform/ui/datefield.h"
#include "platform/ui/grid.h"
#include "platform/ui/listfield.h"
#include "platform/ui/textfield.h"
#include "platform/ui/twips.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QTest>

namespace estimates_testing {

// The program's menu over fresh files with the estimate screen and the
// estimate list registered; message boxes answered from a script and
// recorded, previews collected.
class MitumoriListScreen : public shelltest::MenuScreenTest
{
protected:
    void SetUp() override
    {
        MenuScreenTest::SetUp();
        registered << QStringLiteral("Mitumori") << QStringLiteral("MitumoriList");
        core::registerScreen(QStringLiteral("Mitumori"), &estimates::createMitumori);
        core::registerScreen(QStringLiteral("MitumoriList"), &estimates::createMitumoriList);
        registerHint();
    }
    QWidget *shownScreen() const override { return screen; }
    void TearDown() override
    {
        testing_support::closePreviews();
        ShellTest::TearDown();
    }

    // Message boxes take the queued answers, then はい / OK.
    ui::ModalAnswer answer(const ui::ModalRequest &r) override
    {
        // Lookup dialogs are worked by drive while shown, then close as by their close box.
        if (r.kind == QStringLiteral("dialog")) {
            auto *d = static_cast<QDialog *>(r.dialog);
            QApplication::setActiveWindow(d);
            if (drive)
                drive(d);
            return ui::ModalAnswer::ofCode(QDialog::Rejected);
        }
        asked << r.text;
        return ui::ModalAnswer::ofCode(answers.isEmpty() ? messageAnswer : answers.takeFirst());
    }

    // Stored estimates, written before or after the menu opens the file.
    void estimate(const Estimate &e)
    {
        db::Database d = files.openData();
        storeEstimate(d, e);
    }
    QStringList headers()
    {
        db::Database d = files.openData();
        return columnOf(d, "SELECT 伝票番号 FROM 見積書ヘッダ ORDER BY 伝票番号");
    }
    QStringList lineOwners()
    {
        db::Database d = files.openData();
        return columnOf(d, "SELECT DISTINCT 伝票番号 FROM 見積書 ORDER BY 伝票番号");
    }

    // The menu's 見積一覧, as the clerk opens the screen.
    estimates::MitumoriList *open()
    {
        screen = openFromMenu<estimates::MitumoriList>(QStringLiteral("cmd見積一覧"), QStringLiteral("MitumoriList"));
        return screen;
    }
    ui::Grid *grid() { return child<ui::Grid>("Grid見積一覧"); }
    ui::DateField *date(const char *name) { return child<ui::DateField>(name); }
    void setPeriod(std::optional<QDate> from, std::optional<QDate> to)
    {
        date("txt開始")->setDate(from);
        date("txt終了")->setDate(to);
    }
    std::pair<std::optional<QDate>, std::optional<QDate>> period()
    {
        return {date("txt開始")->date(), date("txt終了")->date()};
    }
    void click(const char *name) { testing_support::click(screen, QString::fromUtf8(name)); shelltest::settle(); }
    void focus(const char *name)
    {
        child(name)->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
    }
    // The estimate numbers the grid shows, in its order.
    QStringList shown()
    {
        QStringList out;
        for (int r = 0; r < grid()->rowCount(); ++r)
            out << grid()->value(r, QStringLiteral("伝票番号")).toString();
        return out;
    }
    int ticked() { return core::session().gWorkDB.scalar("SELECT COUNT(*) FROM w見積一覧 WHERE チェック <> 0").toInt(); }
    QStringList messages()
    {
        const QStringList out = asked;
        asked.clear();
        return out;
    }

    estimates::MitumoriList *screen = nullptr;
    QStringList asked;
    QList<int> answers;
    std::function<void(QDialog *)> drive;
};

} // namespace estimates_testing
