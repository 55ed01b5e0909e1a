// The screen データ変換 as a clerk uses it: 実　行 at once, the captions,
// the closing notice, and no second run or closing while one is under way.
#include "conversion/screens/frmdatachange.h"
#include "tests/support/printers.h"
#include "tests/support/screenkit.h"
#include "tests/support/sourcebuilder.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>

using namespace testing_support;

namespace {

QString S(const char *s) { return QString::fromUtf8(s); }

struct DataChangeScreen : ::testing::Test
{
    TestFiles files;
    ModalScript script;
    std::unique_ptr<conversion::FrmDataHenkan> screen;
    void SetUp() override
    {
        openSession(files);
        core::session().paths.gDataFolder = files.dataFolder();
        screen = std::make_unique<conversion::FrmDataHenkan>();
        screen->show();
        settle();
    }
    void TearDown() override
    {
        screen.reset();
        closeSession();
    }
    QString explanationShown() { return child<QLabel>(screen.get(), S("Lbl説明"))->text(); }
};

} // namespace

TEST_F(DataChangeScreen, ExplainsItselfAndSaysSoWhenTheDataFolderHoldsNoEarlierFile)
{
    EXPECT_EQ(explanationShown().split(u'\n').size(), 4);
    click(screen.get(), S("cmd実行"));
    EXPECT_EQ(script.messages(), QStringList{S("RumoⅡ販売管理 | Access97のデータは見つかりませんでした。")});
    EXPECT_EQ(explanationShown(), conversion::FrmDataHenkan::explanation());
}

TEST_F(DataChangeScreen, ARunRefusesButtonsAndClosingAndEndsWithTheExplanationGone)
{
    ASSERT_TRUE(writeSourceFile(files.dataFolder() + S("Rumo2Data.mdb"),
                                {{S("顧客マスタ"), {S("名称 text"), S("ふりがな text")}, {{S("山田"), S("やまだ")}}}})
                    .isEmpty());
    QStringList seen;
    bool refusedClose = false;
    script.answerWith([&](const ui::ModalRequest &r) {
        seen << r.text;
        return ui::ModalAnswer::ofCode(0);
    });
    // Mid-run, as the first caption shows: the buttons are off and closing is refused.
    bool checked = false;
    QTimer::singleShot(0, screen.get(), [&] {
        checked = true;
        EXPECT_TRUE(screen->isRunning());
        EXPECT_FALSE(child<QPushButton>(screen.get(), S("cmd実行"))->isEnabled());
        EXPECT_FALSE(child<QPushButton>(screen.get(), S("cmd閉じる"))->isEnabled());
        refusedClose = !screen->close();
    });
    screen->cmd実行_Click();
    EXPECT_TRUE(checked);
    EXPECT_TRUE(refusedClose);
    EXPECT_EQ(seen, QStringList{S("コンバートが終了しました")});
    EXPECT_EQ(explanationShown(), QString());
    EXPECT_EQ(files.openData().scalar(S("SELECT COUNT(*) FROM 顧客マスタ WHERE 名称 = '山田'")).toLongLong(), 1);
    EXPECT_TRUE(child<QPushButton>(screen.get(), S("cmd閉じる"))->isEnabled());
}

// A clerk who clicks, types or closes a window while a long run repaints:
// nothing of it happens, then or once the run is over.
TEST_F(DataChangeScreen, ClicksKeysAndClosesDuringARunAreDroppedNotKeptForLater)
{
    ASSERT_TRUE(writeSourceFile(files.dataFolder() + S("Rumo2Data.mdb"),
                                {{S("顧客マスタ"), {S("名称 text"), S("ふりがな text")}, {{S("山田"), S("やまだ")}}}})
                    .isEmpty());
    QStringList seen;
    script.answerWith([&](const ui::ModalRequest &r) {
        seen << r.text;
        return ui::ModalAnswer::ofCode(0);
    });
    QWidget other;
    auto *edit = new QLineEdit(&other);
    other.show();
    settle();
    auto *run = child<QPushButton>(screen.get(), S("cmd実行"));
    QTimer::singleShot(0, screen.get(), [&] {
        const QPointF at = QRectF(run->rect()).center();
        for (QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease})
            QCoreApplication::postEvent(run, new QMouseEvent(t, at, run->mapToGlobal(at), Qt::LeftButton,
                                                             t == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                                                             Qt::NoModifier));
        QCoreApplication::postEvent(edit, new QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, S("a")));
        QCoreApplication::postEvent(&other, new QCloseEvent);
    });
    screen->cmd実行_Click();
    settle();
    EXPECT_EQ(seen, QStringList{S("コンバートが終了しました")});  // one run, not a second
    EXPECT_EQ(edit->text(), QString());
    EXPECT_TRUE(other.isVisible());
}
