/*
 * Works the company profile screen through keys and clicks and checks three places: the boxes, the
 * 自社情報 row in the data file, and the settings held by the running session. Each test starts with
 * the screen opened from the main menu. Answers to message boxes are put into script before the
 * key that raises them, and messages() then shows what was asked. The postal code tests depend on
 * the dictionary file in the program folder and remove it to see the screen work without it.
 */
#include "settingsfixture.h"

#include "core/settingsload.h"
#include "platform/com/create.h"
#include "platform/com/zipseek.h"
#include "platform/ui/textfield.h"

#include <QFile>
#include <QLineEdit>
#include <QFrame>

using namespace settingstest;

namespace {

class JisyaInfoScreen : public SettingsScreenTest
{
protected:
    // The base class has to run first, because it registers the screens and shows the menu whose
    // button is pressed here. A failed ASSERT in SetUp keeps the test body from running with a
    // null screen.
    void SetUp() override
    {
        SettingsScreenTest::SetUp();
        s = openFromMenu("cmd自社情報", "JisyaInfo");
        ASSERT_TRUE(s);
    }
    // A box is named after its database column, so "自社名" finds txt自社名 here and the same word reads
    // the stored value through column().
    ui::TextField *box(const char *column) { return child<ui::TextField>(s, QStringLiteral("txt") + QString::fromUtf8(column)); }

    // Not owned by the test. The screen can unload during a test, as F1 does below, and the
    // pointer must not be used after that.
    QWidget *s = nullptr;
};

} // namespace

TEST_F(JisyaInfoScreen, TheProfileIsSavedAndReachesTheDocumentsAtOnce)
{
    EXPECT_EQ(s->windowTitle(), QString("自社情報"));
    EXPECT_EQ(QApplication::focusWidget(), box("自社名"));
    const std::pair<const char *, const char *> typed[] = {
        {"自社名", "株式会社 サンプル商店"}, {"自社名2", "営業部"}, {"電話番号", "03-0000-0000"},
        {"FAX", "03-0000-0001"}, {"取引銀行1", "見本銀行 本店"},
    };
    for (const auto &[col, text] : typed)
        box(col)->setText(QString::fromUtf8(text));  // input-method text arrives committed

    // The first answer goes to the question before saving, the second to the notice afterwards.
    script = {yes(), ok()};
    key(box("FAX"), Qt::Key_F5);
    EXPECT_EQ(messages(), QStringList({"登録の確認 | 自社情報 を登録します。よろしいですか",
                                       "登録完了 | データ  自社情報 を登録しました。"}));
    // column() opens the data file anew for each call, so this reads what was really stored and
    // not what the screen still holds.
    for (const auto &[col, text] : typed)
        EXPECT_EQ(column(col).toString(), QString::fromUtf8(text)) << col;
    EXPECT_EQ(column("取引銀行3").kind(), db::Value::Kind::Text) << "an empty box is stored as empty text";
    EXPECT_EQ(QApplication::focusWidget(), box("自社名"));

    // The next document prints the saved profile, without a load of the settings.
    const core::Settings &shown = core::session().settings;
    // shown is a reference to the session's settings, so the later checks see each new save
    // without fetching it again.
    EXPECT_EQ(shown.g自社名, QString("株式会社 サンプル商店"));
    EXPECT_EQ(shown.gFAX, QString("03-0000-0001"));
    EXPECT_EQ(shown.g取引銀行1, QString("見本銀行 本店"));
    // Kept as text to show at the end that saving the profile did not reset a setting that this
    // screen does not edit.
    const QString rate = QString::number(shown.g税率);

    // A box emptied and saved prints nothing; an answer No changes nothing.
    box("取引銀行1")->clear();
    script = {yes(), ok()};
    key(box("取引銀行1"), Qt::Key_F5);
    EXPECT_EQ(shown.g取引銀行1, QString(""));
    box("自社名")->setText("別の名前");
    script = {no()};
    key(box("自社名"), Qt::Key_F5);
    EXPECT_EQ(shown.g自社名, QString("株式会社 サンプル商店"));
    EXPECT_EQ(QString::number(shown.g税率), rate) << "the other settings stay as loaded";
}

// After No there is just the one question and no completion notice, and the column is still null.
// F9 then empties the box without asking, so the message count stays at 1.
TEST_F(JisyaInfoScreen, NoWritesNothingAndClearEmptiesTheBoxesOnly)
{
    box("自社名")->setText("見本商事");
    script = {no()};
    key(box("自社名"), Qt::Key_F5);
    EXPECT_EQ(messages().size(), 1);
    EXPECT_TRUE(column("自社名").isNull());
    EXPECT_EQ(box("自社名")->text(), QString("見本商事"));

    key(box("自社名"), Qt::Key_F9);
    EXPECT_EQ(box("自社名")->text(), QString(""));
    EXPECT_EQ(messages().size(), 1);
}

TEST_F(JisyaInfoScreen, LeavingThePostalCodeFillsAnEmptyAddress)
{
    struct Case { const char *code; const char *addressBefore; const char *addressAfter; };
    const Case cases[] = {
        {"1000001", "", "東京都千代田区千代田"},
        {"1000001", "大阪府", "大阪府"},       // a typed address is never overwritten
        {"100-0001", "", ""},                 // passed as typed: no hyphen removed
        {"9999999", "", ""},
        {"", "", ""},
    };
    for (const Case &c : cases) {
        box("住所1")->setText(QString::fromUtf8(c.addressBefore));
        // type() leaves the field with Tab, and it is this leaving that starts the address search.
        type(box("郵便番号"), QString::fromUtf8(c.code));
        EXPECT_EQ(box("住所1")->text(), QString::fromUtf8(c.addressAfter)) << c.code << " / " << c.addressBefore;
    }
    // Without the dictionary, leaving the code finds nothing and says nothing. The lookup button
    // reports the missing file instead, as a later test shows.
    QFile::remove(files.yubinPath());
    box("住所1")->clear();
    type(box("郵便番号"), "1000001");
    EXPECT_EQ(box("住所1")->text(), QString(""));
    EXPECT_TRUE(messages().isEmpty());
}

// Enter and Down go forward, Up goes back, in the order 自社名, 自社名2, 郵便番号.
TEST_F(JisyaInfoScreen, EnterAndTheArrowsMoveThroughTheBoxes)
{
    key(box("自社名"), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), box("自社名2"));
    key(box("自社名2"), Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), box("郵便番号"));
    key(box("郵便番号"), Qt::Key_Up);
    EXPECT_EQ(QApplication::focusWidget(), box("自社名2"));
}

TEST_F(JisyaInfoScreen, ThePostalLookupFillsTheCodeAndTheAddress)
{
    ASSERT_TRUE(com::create<com::ClsZipSeek>()) << "the postal lookup library is built with the program";
    box("住所1")->setText("古い住所");
    // Set before the button is pressed, because the function has to work the dialog while it is
    // open.
    drive = [](QDialog *d) {
        auto *code = d->findChild<QLineEdit *>("TXT郵便番号");
        ASSERT_TRUE(code);
        code->setText("1000005");
        QTest::keyClick(code, Qt::Key_Return);
        QTest::keyClick(code, Qt::Key_F10);
    };
    pressButton(s, "cmd郵便番号");
    // An address chosen in the lookup replaces 古い住所, whereas leaving the postal code box only
    // fills an empty address.
    EXPECT_EQ(box("郵便番号")->text(), QString("1000005"));
    EXPECT_EQ(box("住所1")->text(), QString("東京都千代田区丸の内"));
    // Asks the screen for its own focus field, which Qt remembers even while another window is
    // active.
    EXPECT_EQ(s->focusWidget(), box("住所1"));

    // Closed without a choice: both boxes keep what they hold.
    drive = [](QDialog *d) { QTest::keyClick(d, Qt::Key_Escape); };
    pressButton(s, "cmd郵便番号");
    EXPECT_EQ(box("郵便番号")->text(), QString("1000005"));
    EXPECT_EQ(box("住所1")->text(), QString("東京都千代田区丸の内"));

    // Without the dictionary the lookup is not opened.
    drive = nullptr;
    QFile::remove(files.yubinPath());
    pressButton(s, "cmd郵便番号");
    EXPECT_EQ(messages().last(), QString("ファイルなし | 郵便番号辞書がありません。確認してください。"));
}

TEST_F(JisyaInfoScreen, TheNameFrameOpensTheHintAndTheKeysNavigate)
{
    registerWorkScreen("Hint");
    QStringList keys;
    core::setHintKeysHandler([&](const QString &f, const QString &c, const QString &t) { keys = {f, c, t}; });
    auto *frame = child<QFrame>(s, "ImFrame3D5");
    // The click lands near the top right corner of the frame, 3 pixels in from both edges.
    QTest::mouseClick(frame, Qt::LeftButton, {}, QPoint(frame->width() - 3, 3));
    EXPECT_EQ(keys, QStringList({"JisyaInfo", "ImFrame3D5", "自社情報"}));

    // Unassigned keys do nothing at screen level.
    box("自社名")->setText("見本商事");
    for (Qt::Key k : {Qt::Key_F3, Qt::Key_F6, Qt::Key_Escape})
        key(box("自社名"), k);
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_EQ(core::loadedScreen("JisyaInfo"), s);
    EXPECT_EQ(box("自社名")->text(), QString("見本商事"));

    // F2 goes to the menu, F1 back: the screen unloads.
    key(box("自社名"), Qt::Key_F2);
    EXPECT_TRUE(menu()->isActiveWindow() || menu()->isVisible());
    EXPECT_EQ(history()[0], QString("JisyaInfo"));
    // F2 brought up the menu but left this screen loaded, so it is activated again before F1 is
    // sent to it.
    s->activateWindow();
    key(box("自社名"), Qt::Key_F1);
    EXPECT_FALSE(core::loadedScreen("JisyaInfo"));
}

TEST_F(JisyaInfoScreen, AFailedSaveIsReportedAsFailed)
{
    {
        db::Database d = files.openData();
        // An ordinary trigger is stored in the data file and so also acts on the program's own
        // connection; a TEMP one would be seen only by the connection that made it.
        ASSERT_FALSE(d.exec("CREATE TRIGGER refuse BEFORE UPDATE ON \"自社情報\" BEGIN SELECT RAISE(ABORT, 'locked'); END"));
    }
    box("自社名")->setText("見本商事");
    // No script is set, so the question before saving gets the default はい and the save really
    // reaches the trigger.
    key(box("自社名"), Qt::Key_F5);
    EXPECT_EQ(messages().last(), QString("登録の失敗 | データ  自社情報 を登録できませんでした。"));
    EXPECT_TRUE(column("自社名").isNull());
}
