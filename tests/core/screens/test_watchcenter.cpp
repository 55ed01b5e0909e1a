/*
 * Checks the watch center, the dialog shown after a slip's save has stopped halfway, with its
 * three ways on: reopen the slip, discard its backups, or just close. A test fakes the failed save
 * by filling the backup tables and the session's watch record, lists the buttons to press and
 * calls ShowFrmWatchCenter(). The fixture's answer() then receives the dialog, notes its texts and
 * presses the buttons in order. Results are read from the backup tables, the reopen flags and the
 * loaded screens.
 */
#include "helpersfixture.h"

#include "core/screens/hint.h"
#include "core/screens/watchcenter.h"
#include "core/watch.h"

#include <QDialog>
#include <QLabel>

using namespace core;
using helperstest::ScreenTest;

namespace {

// A slip screen as the watch center meets it: when it loads with its reopen
// flag on, it restores the slip from the backups and turns the flag off.
struct SlipStandIn : QWidget
{
    // The flag is a pointer to member, so the caller picks which field of the watch record is
    // tested and cleared. restored is written only when the flag is on, and it must outlive the
    // constructor's call.
    SlipStandIn(const QString &name, bool WatchRecord::*flag, const QString &backup, QString *restored)
    {
        setObjectName(name);
        WatchRecord &w = session().watch;
        if (w.*flag) {
            *restored = session().gWorkDB.scalar(QStringLiteral("SELECT group_concat(名称, ',') FROM \"%1\"").arg(backup)).toString();
            w.*flag = false;
        }
    }
};

class WatchCenterTest : public ScreenTest
{
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        registerScreen(QStringLiteral("Uden"), [this] {
            // Built at each load, so every opening of the screen looks at the flag afresh.
            return new SlipStandIn(QStringLiteral("Uden"), &WatchRecord::gWatch売上再表示, QStringLiteral("w顧客元帳ヘッダバック"), &restored);
        });
        registerScreen(QStringLiteral("Hint"), &createHint);
    }

    // A sales-slip save that stopped at step 4 of 6.
    void failedSalesSave()
    {
        db::Database &work = session().gWorkDB;
        ASSERT_FALSE(work.exec(QStringLiteral("INSERT INTO w顧客元帳ヘッダバック (Judge, 伝票番号, 名称) VALUES (0, 1024, '山田商店')")));
        ASSERT_FALSE(work.exec(QStringLiteral("INSERT INTO w売伝明細バック (行番号, 商品名) VALUES (1, 'ボルト'), (2, NULL)")));
        WatchRecord &w = session().watch;
        // Cleared after the backup rows are in and before the fields are set, so nothing from an
        // earlier case is left in the record.
        ClearWatch(w);
        w.gWatch処理区分 = QStringLiteral("売上伝票");
        w.gWatch工程数 = 6;
        w.gWatch伝票番号 = QStringLiteral("1024");
        w.gWatch日付 = QStringLiteral("2007/07/02");
        w.gWatch顧客名 = QStringLiteral("山田商店");
        w.gWatch工程 = 4;
    }
    // Stopped at step 1 of 3. Slip number and customer stay empty, and the dialog leaves out their
    // lines.
    void failedPaymentSave()
    {
        ASSERT_FALSE(session().gWorkDB.exec(QStringLiteral("INSERT INTO w入金伝票バック (行番号, 名称, 入金額) VALUES (1, '田中', 5000)")));
        WatchRecord &w = session().watch;
        ClearWatch(w);
        w.gWatch処理区分 = QStringLiteral("入金伝票");
        w.gWatch工程数 = 3;
        w.gWatch日付 = QStringLiteral("2007/07/02");
        w.gWatch工程 = 1;
    }
    int rows(const char *table)
    {
        return session().gWorkDB.scalar(QStringLiteral("SELECT COUNT(*) FROM \"%1\"").arg(QString::fromUtf8(table))).toInt();
    }

    // The buttons pressed on the watch center, in order; what it showed.
    QList<const char *> presses;
    QString shownProc, shownTitle;
    QString restored;
    // True when the first press did not finish the dialog; set at the end of answer().
    bool stillOpenAfterFirst = false;
    // Shows the dialog and lets queued work run while it is open, as the
    // modal loop of the real program does.
    bool liveLoop = false;

    ui::ModalAnswer answer(const ui::ModalRequest &r) override
    {
        // Anything that is not a dialog, such as a plain message box, goes to the base fixture.
        if (r.kind != u"dialog" || !r.dialog)
            return ScreenTest::answer(r);
        EXPECT_EQ(r.dialog->objectName(), "FrmWatchCenter");
        EXPECT_EQ(r.dialog->windowTitle(), "ウォッチセンター");
        shownProc = r.dialog->findChild<QLabel *>(QStringLiteral("LblProcName"))->text();
        shownTitle = r.dialog->findChild<QLabel *>(QStringLiteral("LblTitleMsg"))->text();
        auto *dialog = static_cast<QDialog *>(r.dialog);
        if (liveLoop) {
            dialog->show();
            settle();
        }
        int finishedAt = -1;
        int pressing = 0;
        // Notes the index of the press during which the dialog first finished. With three presses
        // and an end on the third it is 2, so the dialog was still open after the first; an end on
        // the first gives 0, and -1 means it did not finish.
        QObject::connect(dialog, &QDialog::finished, dialog, [&] { if (finishedAt < 0) finishedAt = pressing; });
        for (; pressing < presses.size(); ++pressing)
            click(dialog, presses[pressing]);
        stillOpenAfterFirst = finishedAt != 0;
        return ui::ModalAnswer::ofCode(dialog->result());
    }
};

} // namespace

TEST_F(WatchCenterTest, ReopenBringsTheSlipBackOnceFromTheBackups)
{
    failedSalesSave();
    presses = {"cmd再表示"};
    ShowFrmWatchCenter(session());
    settle();
    EXPECT_EQ(shownProc, QStringLiteral("処理区分　　  :  売上伝票\r\n\r\n伝票番号　　  :  1024\r\n日　　　付　　  :  2007/07/02\r\n顧客名　　　   :  山田商店\r\n"));
    EXPECT_TRUE(shownTitle.startsWith(QStringLiteral("下記の伝票登録中に処理異常が検出されました。")));
    QWidget *uden = loadedScreen(QStringLiteral("Uden"));
    ASSERT_TRUE(uden);
    EXPECT_TRUE(uden->isVisible());
    EXPECT_EQ(restored, "山田商店");
    EXPECT_FALSE(session().watch.gWatch売上再表示);  // the slip screen took it

    // Closed without saving and opened again: a new slip, not a second restore.
    unloadScreen(uden);
    settle();
    restored.clear();
    showScreen(QStringLiteral("Uden"));
    EXPECT_EQ(restored, "");
    EXPECT_EQ(rows("w顧客元帳ヘッダバック"), 1);  // the backups stay until 中止 or the next save
}

TEST_F(WatchCenterTest, LoadingForASalesSlipClosesTheSlipScreen)
{
    // Opened before the failure is set up, with the reopen flag off, so it restores nothing and is
    // simply there to be closed.
    showScreen(QStringLiteral("Uden"));
    ASSERT_TRUE(loadedScreen(QStringLiteral("Uden")));
    failedSalesSave();
    presses = {"cmd閉じる"};
    ShowFrmWatchCenter(session());
    settle();
    EXPECT_FALSE(loadedScreen(QStringLiteral("Uden")));
}

TEST_F(WatchCenterTest, DiscardEmptiesTheSalesBackupsAndLeavesTheHintScreen)
{
    failedSalesSave();
    setHintKeys(QStringLiteral("Uden"), QStringLiteral("cmdHint"), QStringLiteral("売上伝票"));
    showScreen(QStringLiteral("Hint"));
    // Raised by hand to show that discarding also lowers it. Otherwise the next opening of the
    // slip would try to restore from emptied tables.
    session().watch.gWatch売上再表示 = true;
    presses = {"cmdキャンセル"};
    ShowFrmWatchCenter(session());
    settle();
    EXPECT_EQ(rows("w顧客元帳ヘッダバック"), 0);
    EXPECT_EQ(rows("w売伝明細バック"), 0);
    EXPECT_FALSE(session().watch.gWatch売上再表示);
    EXPECT_FALSE(loadedScreen(QStringLiteral("Uden")));
    EXPECT_TRUE(loadedScreen(QStringLiteral("Hint")));
}

TEST_F(WatchCenterTest, DiscardOfAPaymentSlipAlsoClosesTheHintScreen)
{
    failedPaymentSave();
    setHintKeys(QStringLiteral("Nden"), QStringLiteral("cmdHint"), QStringLiteral("入金伝票"));
    showScreen(QStringLiteral("Hint"));
    presses = {"cmdキャンセル"};
    ShowFrmWatchCenter(session());
    settle();
    // Compared in full, with the separate blank line after the kind.
    EXPECT_EQ(shownProc, QStringLiteral("処理区分　　  :  入金伝票\r\n\r\n日　　　付　　  :  2007/07/02\r\n"));
    EXPECT_EQ(rows("w入金伝票バック"), 0);
    EXPECT_FALSE(session().watch.gWatch入金再表示);
    EXPECT_FALSE(loadedScreen(QStringLiteral("Hint")));
}

// The counterpart of discarding: the row stays, so the payment slip can still be brought back, and
// the reopen flag is not raised.
TEST_F(WatchCenterTest, CloseKeepsBackupsAndFlagsAndClosesTheHintScreen)
{
    failedPaymentSave();
    showScreen(QStringLiteral("Hint"));
    presses = {"cmd閉じる"};
    ShowFrmWatchCenter(session());
    settle();
    EXPECT_EQ(rows("w入金伝票バック"), 1);
    EXPECT_FALSE(session().watch.gWatch入金再表示);
    EXPECT_FALSE(loadedScreen(QStringLiteral("Hint")));
}

// Nden is not registered here. The flag stays on because it is the slip screen that lowers it when
// it loads.
TEST_F(WatchCenterTest, ReopenOfAPaymentSlipWhoseScreenIsNotThereShowsNothing)
{
    failedPaymentSave();
    presses = {"cmd再表示"};
    ShowFrmWatchCenter(session());
    settle();
    EXPECT_TRUE(session().watch.gWatch入金再表示);
    EXPECT_FALSE(loadedScreen(QStringLiteral("Nden")));
}

TEST_F(WatchCenterTest, ClosingWithNoScreenLeftShowsTheMenu)
{
    registerScreen(QStringLiteral("MainMenu"), [] { return new QWidget; });
    // Closing and discarding leave no window, so the menu must come; reopening brings up Uden, so
    // it must not.
    const struct { const char *button; bool menu; } cases[] = {
        {"cmd閉じる", true}, {"cmdキャンセル", true}, {"cmd再表示", false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.button);
        // The slip screen was the only one; the failed save closed it.
        unloadScreen(showScreen(QStringLiteral("Uden")));
        failedSalesSave();
        // Queued work must run while the dialog is in view, since the wait for the last window to
        // go is part of what is tested.
        liveLoop = true;
        presses = {c.button};
        ShowFrmWatchCenter(session());
        settle();
        QWidget *menu = loadedScreen(QStringLiteral("MainMenu"));
        EXPECT_EQ(menu && menu->isVisible(), c.menu);
        // The flag keeps the unloading of the last screen from bringing the menu back, and is
        // lowered only after the queued work has run.
        setShutdownInProgress(true);  // clears the way for the next case
        for (QWidget *w : loadedScreens())
            unloadScreen(w);
        settle();
        setShutdownInProgress(false);
    }
}

TEST_F(WatchCenterTest, AnotherKindLeavesTheButtonsWithoutEffect)
{
    WatchRecord &w = session().watch;
    // A kind that is neither of the two slips handled above. The payment row is there to show that
    // discarding does not touch another kind's backups.
    w.gWatch処理区分 = QStringLiteral("見積書");
    ASSERT_FALSE(session().gWorkDB.exec(QStringLiteral("INSERT INTO w入金伝票バック (行番号) VALUES (1)")));
    presses = {"cmd再表示", "cmdキャンセル", "cmd閉じる"};
    ShowFrmWatchCenter(session());
    settle();
    // Speaks for the first press alone; the other two are judged by the row, the flags and the
    // absent slip screen.
    EXPECT_TRUE(stillOpenAfterFirst);
    EXPECT_EQ(rows("w入金伝票バック"), 1);
    EXPECT_FALSE(w.gWatch売上再表示 || w.gWatch入金再表示);
    EXPECT_FALSE(loadedScreen(QStringLiteral("Uden")));
}
