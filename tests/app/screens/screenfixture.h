#pragma once

#include "app/screens.h"
#include "core/screens/mainmenu.h"
#include "core/screens/navigation.h"
#include "core/screens/wrappers.h"
#include "core/session.h"
#include "tests/support/screenkit.h"

#include <QApplication>
#include <QDialog>
#include <gtest/gtest.h>

namespace screentest {

// The whole program's screens over a fresh program folder, the menu loaded
// as at start-up; every modal window is answered No or cancelled, and
// recorded.
class ProgramScreens : public ::testing::Test
{
protected:
    void SetUp() override
    {
        core::session() = core::Session{};
        core::MenuEnvironment &env = core::menuEnvironment();
        env.programFolder = files.folder();
        env.today = [] { return QDate(2024, 4, 15); };
        env.loadedBefore = true;  // no monthly maintenance
        modal.answerWith([this](const ui::ModalRequest &r) {
            asked << r.kind + QLatin1Char(':') + r.text;
            if (r.kind == QLatin1String("dialog") || r.kind == QLatin1String("printer"))
                return ui::ModalAnswer::ofCode(QDialog::Rejected);
            return ui::ModalAnswer::ofCode(r.buttons == ui::MsgButtons::YesNo ? ui::No : ui::Ok);
        });
        core::setProcessEndHandler([](int) {});
        app::registerScreens();
        app::registerLayouts();
        ASSERT_TRUE(core::showMainMenu());
        addSampleRows();
        settle();
    }

    // Rows in the widest forms their columns take in practice (a free-dial
    // number, a postal code with its hyphen), so that lists show them.
    static void addSampleRows()
    {
        db::Database &data = core::session().gDataDB;
        ASSERT_FALSE(data.exec(QStringLiteral(
            "INSERT INTO 顧客マスタ (名称, ふりがな, 郵便番号, 住所1, 住所2, 電話番号, FAX, 敬称, 税区分, 税端数, 税処理) "
            "VALUES ('山田商店', 'やまだしょうてん', '100-0001', '東京都千代田区', '1-1', '0120-123-4567', "
            "'0120-123-4568', '様', '外税', '四捨五入', '請求書')")).isError());
        ASSERT_FALSE(data.exec(QStringLiteral(
            "INSERT INTO 商品マスタ (code, 名称, ふりがな, 商品区分, 単位, 単価, 非課税, クイック) "
            "VALUES (1, 'ボールペン', 'ぼーるぺん', '文具', 'ダース', 99999999, 0, 0)")).isError());
    }

    void TearDown() override
    {
        core::setShutdownInProgress(true);
        const QList<QWidget *> screens = core::loadedScreens();
        for (QWidget *w : screens)
            core::unloadScreen(w);
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible())
                w->close();
        settle();
        core::setShutdownInProgress(false);
        core::setProcessEndHandler(nullptr);
        core::closeDatabases(core::session());
    }

    static void settle() { testing_support::settle(); }

    // A screen shown fresh: unloaded first when it was loaded.
    QWidget *showFresh(const QString &name)
    {
        if (QWidget *old = core::loadedScreen(name); old && name != QLatin1String(core::kMainMenuName)) {
            core::unloadScreen(old);
            settle();
        }
        QWidget *w = core::showScreen(name);
        settle();
        return w;
    }

    testing_support::TestFiles files;
    testing_support::ModalScript modal;
    QStringList asked;
};

} // namespace screentest
