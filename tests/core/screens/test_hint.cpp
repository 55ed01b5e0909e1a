/*
 * Checks the hint screen against the hint table in the work file. Each test sets the keys of a
 * hint, opens the screen, presses its buttons and then compares three things: the text on the
 * screen, the record read straight from the table, and the message boxes that were asked. Form and
 * control name together identify a record. The message boxes are answered with Yes unless a test
 * changes messageAnswer before the click.
 */
#include "helpersfixture.h"

#include "core/hints.h"
#include "core/screens/hint.h"
#include "platform/ui/commandbutton.h"

#include <QLabel>
#include <QPlainTextEdit>

using namespace core;
using helperstest::ScreenTest;

namespace {

class HintTest : public ScreenTest
{
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        registerScreen(QStringLiteral("Hint"), &createHint);
    }
    QWidget *open(const char *form, const char *ctl, const char *title)
    {
        // The keys must be set before the screen is shown, since a loaded screen keeps the ones it
        // was opened with.
        setHintKeys(QString::fromUtf8(form), QString::fromUtf8(ctl), QString::fromUtf8(title));
        return showScreen(QStringLiteral("Hint"));
    }
    static QPlainTextEdit *contents(QWidget *h) { return h->findChild<QPlainTextEdit *>(QStringLiteral("txtContents")); }
    static QString label(QWidget *h, const char *name) { return h->findChild<QLabel *>(QString::fromUtf8(name))->text(); }
    // Reads the table without going through the screen. No value means that there is no record,
    // which is different from a record with an empty text.
    std::optional<QString> stored(const char *form, const char *ctl)
    {
        return ReadHint(session().gWorkDB, QString::fromUtf8(form), QString::fromUtf8(ctl));
    }
    // Needed before opening another hint, because showScreen returns the loaded screen with its
    // old text. settle() lets the close finish first.
    void closeHint()
    {
        click(loadedScreen(QStringLiteral("Hint")), "cmd閉じる");
        settle();
        ASSERT_FALSE(loadedScreen(QStringLiteral("Hint")));
    }
};

} // namespace

TEST_F(HintTest, OpensOnTheKeysOfItsButtonWithTheStoredHint)
{
    QWidget *h = open("Kokyaku", "cmdHint", "顧客情報");
    ASSERT_TRUE(h);
    EXPECT_EQ(h->objectName(), "Hint");
    EXPECT_EQ(h->windowTitle(), "ヒント        ");
    EXPECT_EQ(label(h, "lblFormName"), "Kokyaku");
    EXPECT_EQ(label(h, "lblCtlName"), "cmdHint");
    EXPECT_EQ(label(h, "lblFormTitle"), "顧客情報");
    // Dereferencing is valid only because a fresh work file already holds a hint for this button.
    EXPECT_EQ(contents(h)->toPlainText(), *stored("Kokyaku", "cmdHint"));
    EXPECT_TRUE(contents(h)->isReadOnly());

    // Another hint button while it is open: it keeps the first screen's hint.
    QWidget *again = open("syohin", "cmdHint", "商品一覧");
    EXPECT_EQ(again, h);
    EXPECT_EQ(label(h, "lblFormName"), "Kokyaku");
    EXPECT_EQ(contents(h)->toPlainText(), *stored("Kokyaku", "cmdHint"));
}

TEST_F(HintTest, EditSaveAndOpenAgain)
{
    // Starts from a missing record, so the save further down has to create one. The call returns
    // an error object, and false means that it succeeded.
    ASSERT_FALSE(Deleteヒント(session().gWorkDB, QStringLiteral("Hosyu"), QStringLiteral("cmdHint3")));
    QWidget *h = open("Hosyu", "cmdHint3", "保守");
    EXPECT_EQ(contents(h)->toPlainText(), "");
    auto *edit = h->findChild<ui::CommandButton *>(QStringLiteral("cmd編集"));
    EXPECT_EQ(edit->backColor(), QColor(209, 209, 205));
    click(h, "cmd編集");
    EXPECT_FALSE(contents(h)->isReadOnly());
    // The button's colour shows the state: grey while the text is locked, red while it can be
    // edited.
    EXPECT_EQ(edit->backColor(), QColor(255, 128, 128));
    contents(h)->setPlainText(QStringLiteral("一括削除の前に、データのコピーを取ってください。"));
    click(h, "cmd登録");
    // Saving asks first and reports afterwards, so an accepted save leaves exactly two messages.
    EXPECT_EQ(messages(), (QStringList{QStringLiteral("登録の確認: ヒント を登録します。よろしいですか"),
                                      QStringLiteral("登録完了: データ  ヒント を登録しました。")}));
    EXPECT_EQ(stored("Hosyu", "cmdHint3"), QStringLiteral("一括削除の前に、データのコピーを取ってください。"));
    EXPECT_EQ(session().gWorkDB.scalar(QStringLiteral("SELECT FormTitle FROM RuHint WHERE FormName = 'Hosyu' AND CtlName = 'cmdHint3'")).toString(), "保守");
    // A neighbouring hint of the same form must not take the new text.
    EXPECT_NE(stored("Hosyu", "cmdHint4"), stored("Hosyu", "cmdHint3"));

    closeHint();
    h = open("Hosyu", "cmdHint3", "保守");
    EXPECT_EQ(contents(h)->toPlainText(), "一括削除の前に、データのコピーを取ってください。");
}

TEST_F(HintTest, AnsweringNoStoresNothing)
{
    QWidget *h = open("Uden", "cmdHint", "売上伝票");
    const std::optional<QString> before = stored("Uden", "cmdHint");
    // Read-only blocks typing by the user but not setPlainText, so the test can change the text
    // without pressing cmd編集.
    contents(h)->setPlainText(QStringLiteral("変更"));
    messageAnswer = ui::No;
    click(h, "cmd登録");
    // Only the question was asked; a second message would mean that the save went on after No.
    EXPECT_EQ(messages().size(), 1);
    EXPECT_EQ(stored("Uden", "cmdHint"), before);
}

TEST_F(HintTest, ClearingAndSavingStoresAnEmptyHint)
{
    QWidget *h = open("Nden", "cmdHint", "入金伝票");
    click(h, "cmdクリア");
    EXPECT_EQ(contents(h)->toPlainText(), "");
    EXPECT_TRUE(stored("Nden", "cmdHint").has_value() && !stored("Nden", "cmdHint")->isEmpty());  // クリア stores nothing
    click(h, "cmd登録");
    // The record must still exist: an optional without a value would not equal QString(), whereas
    // an empty text does.
    EXPECT_EQ(stored("Nden", "cmdHint"), QString());
}

TEST_F(HintTest, DeleteRemovesOnlyThisHint)
{
    QWidget *h = open("Hosyu", "cmdHint3", "保守");
    click(h, "cmd削除");
    EXPECT_EQ(messages(), (QStringList{QStringLiteral("削除の確認: すべてのデータを削除します。よろしいですか"),
                                      QStringLiteral("削除の完了: データ ヒント を削除しました。")}));
    EXPECT_FALSE(stored("Hosyu", "cmdHint3").has_value());
    // cmdHint4 belongs to the same form, so its survival shows that the delete matches the control
    // name as well.
    EXPECT_TRUE(stored("Hosyu", "cmdHint4").has_value());
    EXPECT_EQ(contents(h)->toPlainText(), "");
}

TEST_F(HintTest, AFailedWriteSaysSoAndKeepsTheOldHint)
{
    QWidget *h = open("MainMenu", "cmdHint", "メインメニュー");
    const std::optional<QString> before = stored("MainMenu", "cmdHint");
    // Temporary triggers exist only on the connection that creates them, so the screen must write
    // through session().gWorkDB to meet them. RAISE(ABORT) makes the insert fail as a real write
    // error would.
    ASSERT_FALSE(session().gWorkDB.exec(QStringLiteral("CREATE TEMP TRIGGER refuse BEFORE INSERT ON RuHint BEGIN SELECT RAISE(ABORT, 'refused'); END")));
    ASSERT_FALSE(session().gWorkDB.exec(QStringLiteral("CREATE TEMP TRIGGER refuseDelete BEFORE DELETE ON RuHint BEGIN SELECT RAISE(ABORT, 'refused'); END")));
    contents(h)->setPlainText(QStringLiteral("新しい文"));
    click(h, "cmd登録");
    click(h, "cmd削除");
    // Both actions are confirmed with Yes and then fail, so each question is followed by its
    // failure message and not by the one for success.
    EXPECT_EQ(messages(), (QStringList{QStringLiteral("登録の確認: ヒント を登録します。よろしいですか"),
                                      QStringLiteral("登録の失敗: データ  ヒント を登録できませんでした。"),
                                      QStringLiteral("削除の確認: すべてのデータを削除します。よろしいですか"),
                                      QStringLiteral("削除の失敗: データ  ヒント を削除できませんでした。")}));
    EXPECT_EQ(stored("MainMenu", "cmdHint"), before);
    // The new text stays on the screen after both failures, so the user loses nothing that was
    // typed.
    EXPECT_EQ(contents(h)->toPlainText(), "新しい文");
}

TEST_F(HintTest, EditTwiceIsReadOnlyAgain)
{
    QWidget *h = open("CodeMaster", "cmdHint", "コード表");
    click(h, "cmd編集");
    click(h, "cmd編集");
    EXPECT_TRUE(contents(h)->isReadOnly());
    // The second press must also restore the grey, or the button would still signal editing on a
    // locked text.
    EXPECT_EQ(h->findChild<ui::CommandButton *>(QStringLiteral("cmd編集"))->backColor(), QColor(209, 209, 205));
}
