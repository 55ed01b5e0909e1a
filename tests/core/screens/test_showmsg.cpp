/*
 * Checks the message catalogue: an action and a kind select an entry, which fixes the box's icon,
 * buttons, default, title and text. A handler stands in for the user, so no box waits for input;
 * it returns the fixture's current answer, and each request is kept in ui::Modal's history for the
 * checks. The history is shared by the whole process and is cleared around every test.
 */
#include "core/screens/showmsg.h"
#include "platform/ui/modal.h"

#include <gtest/gtest.h>

using namespace core;

namespace {

struct ShowMsgTest : ::testing::Test
{
    void SetUp() override
    {
        ui::Modal::clearHistory();
        // Captures this and reads answer at each call, so a test can change the reply between two
        // boxes. TearDown has to take the handler off before the fixture is destroyed.
        ui::Modal::setHandler([this](const ui::ModalRequest &) { return ui::ModalAnswer::ofCode(answer); });
    }
    void TearDown() override
    {
        ui::Modal::clearHandler();
        ui::Modal::clearHistory();
    }
    // Yes by default, so a false result in a test that leaves this alone comes from ShowMsg and
    // not from the reply.
    int answer = ui::Yes;
};

// One entry of each style: the box it shows and what はい and いいえ answer.
TEST_F(ShowMsgTest, EachStyleShowsItsButtonsDefaultAndIconAndAnswersOnlyAYesToAQuestion)
{
    struct Case {
        const char *action, *kind;
        ui::MsgIcon icon;
        ui::MsgButtons buttons;
        ui::MsgDefault dflt;
        bool yesAnswers;
    };
    using I = ui::MsgIcon;
    using B = ui::MsgButtons;
    using D = ui::MsgDefault;
    // Questions that default to the first button and questions that default to the second come
    // first, then the notices with a single OK.
    const Case cases[] = {
        {"登録", "確認", I::Question, B::YesNo, D::First, true},
        {"その他", "確認", I::Question, B::YesNo, D::First, true},
        {"転記", "確認", I::Question, B::YesNo, D::Second, true},
        {"削除", "伝票確認", I::Question, B::YesNo, D::Second, true},
        {"印刷", "確認", I::Question, B::YesNo, D::Second, true},
        {"登録", "完了", I::Information, B::Ok, D::First, false},
        {"その他", "メッセージ", I::Information, B::Ok, D::First, false},
        {"入力", "重複", I::Warning, B::Ok, D::First, false},
        {"行指定", "指定なし", I::Warning, B::Ok, D::First, false},
        {"登録", "失敗", I::Warning, B::Ok, D::First, false},
    };
    for (const Case &c : cases) {
        // Each entry is shown twice. 登録/確認 gives true for Yes and false for No, while 登録/完了 gives
        // false both times, even when the handler replies Yes.
        for (int reply : {int(ui::Yes), int(ui::No)}) {
            ui::Modal::clearHistory();
            answer = reply;
            const bool r = ShowMsg(QString::fromUtf8(c.action), QString::fromUtf8(c.kind), "件名");
            EXPECT_EQ(r, c.yesAnswers && reply == ui::Yes) << c.action << "/" << c.kind;
            ASSERT_EQ(ui::Modal::history().size(), 1) << c.action << "/" << c.kind;
            const ui::ModalRequest &q = ui::Modal::history().first();
            EXPECT_EQ(q.kind, QString("message"));
            EXPECT_EQ(q.icon, c.icon) << c.action << "/" << c.kind;
            EXPECT_EQ(q.buttons, c.buttons) << c.action << "/" << c.kind;
            // With a single button the default makes no difference, so that column of the table is
            // not compared.
            if (c.buttons == B::YesNo) {
                EXPECT_EQ(q.defaultButton, c.dflt) << c.action << "/" << c.kind;
            }
        }
    }
}

// The third argument takes the subject's place in the text. An empty one leaves two spaces after
// データ, and for その他/メッセージ it is the whole text.
TEST_F(ShowMsgTest, TheBoxCarriesTheCataloguesTitleAndText)
{
    ShowMsg("削除", "完了", "");
    ShowMsg("その他", "メッセージ", "保存しました");
    ASSERT_EQ(ui::Modal::history().size(), 2);
    EXPECT_EQ(ui::Modal::history()[0].title, QString("削除の完了"));
    EXPECT_EQ(ui::Modal::history()[0].text, QString("データ  を削除しました。"));
    EXPECT_EQ(ui::Modal::history()[1].title, QString("RumoⅡ販売管理"));  // the entry has no title of its own
    EXPECT_EQ(ui::Modal::history()[1].text, QString("保存しました"));
}

// Pairs must match exactly: neither a trailing space nor half-width kana is evened out. The
// handler would reply Yes, so false shows that no box was asked.
TEST_F(ShowMsgTest, AnUnknownPairShowsNothingAndAnswersNo)
{
    for (const auto &[action, kind] : {std::pair{"登録", "確認 "}, std::pair{"クリア", "確認"},
                                       std::pair{"削除", "ｶｸﾆﾝ"}, std::pair{"", ""}}) {
        EXPECT_FALSE(ShowMsg(QString::fromUtf8(action), QString::fromUtf8(kind), "x"));
    }
    EXPECT_TRUE(ui::Modal::history().isEmpty());
}

// Each wrapper supplies its own action, and the titles show which entry was reached; 転記 and 登録
// share the title 登録の確認. The last two calls return false despite the Yes, since those entries are
// notices.
TEST_F(ShowMsgTest, EachActionsOperationReachesOnlyItsOwnEntries)
{
    EXPECT_TRUE(Msg登録("確認", "ヒント"));
    EXPECT_TRUE(Msg転記("確認", "売上伝票"));
    EXPECT_TRUE(Msg削除("伝票確認2", "顧客"));
    EXPECT_TRUE(Msg印刷("確認", "請求書"));
    EXPECT_TRUE(Msgその他("確認", "実行"));
    EXPECT_FALSE(Msg入力("範囲外", "締日"));
    EXPECT_FALSE(Msg行指定("指定なし", ""));
    const QStringList titles = {"登録の確認", "登録の確認", "削除の確認", "印刷の確認", "確認",
                                "入力注意", "入力注意"};
    // Fatal on purpose: the loop below indexes the history by the length of titles.
    ASSERT_EQ(ui::Modal::history().size(), titles.size());
    for (int i = 0; i < titles.size(); ++i)
        EXPECT_EQ(ui::Modal::history()[i].title, titles[i]) << i;

    ui::Modal::clearHistory();
    EXPECT_FALSE(Msg削除("確認2", "x")) << "a kind of another action";
    EXPECT_FALSE(Msg入力("確認", "x"));
    EXPECT_TRUE(ui::Modal::history().isEmpty());
}

} // namespace
