/*
 * Checks two parts that need no database: the message catalogue and the stack of form names.
 * lookupMessage finds an entry by action and kind, and returns its title, its style and a text
 * into which some entries insert the subject. FormStackState keeps the five newest names and drops
 * the oldest when a sixth is pushed.
 */
#include "core/formstack.h"
#include "core/messages.h"

#include <gtest/gtest.h>

using namespace core;

TEST(MessageCatalogue, EveryEntryHasItsTextTitleAndStyle)
{
    using S = MessageStyle;
    // The first three fields are the arguments of the lookup, the others the expected answer. A
    // subject of x that is absent from the expected text shows that the entry ignores its subject.
    struct Case { const char *action, *kind, *subject, *title, *text; S style; };
    // Blanks are part of the texts: with an empty subject 削除/完了 keeps both blanks before を. The
    // default button differs too, Yes for registering and No for deleting or printing.
    const Case cases[] = {
        {"登録", "確認", "自社情報", "登録の確認", "自社情報 を登録します。よろしいですか", S::QuestionYesDefault},
        {"登録", "完了", "ヒント", "登録完了", "データ  ヒント を登録しました。", S::Notice},
        {"登録", "完了2", "商品", "登録完了", "商品 を登録しました。", S::Notice},
        {"登録", "チェック", "x", "入力項目のチェック", "入力必須項目が空白です。", S::Notice},
        {"登録", "商品未登録", "x", "入力項目のチェック", "登録商品データがありません。", S::Notice},
        {"登録", "失敗", "顧客", "登録の失敗", "データ  顧客 を登録できませんでした。", S::Caution},
        {"転記", "確認", "売上伝票", "登録の確認", "売上伝票 に転記します。よろしいですか", S::QuestionNoDefault},
        {"削除", "確認", "ヒント", "削除の確認", "すべてのデータを削除します。よろしいですか", S::QuestionNoDefault},
        {"削除", "伝票確認", "123", "削除の確認", "伝票 123 を削除します。よろしいですか", S::QuestionNoDefault},
        {"削除", "伝票確認2", "指定された顧客", "削除の確認", "指定された顧客 を削除します。よろしいですか", S::QuestionNoDefault},
        {"削除", "削除不可能", "元帳があるため", "削除の拒否", "元帳があるため削除できません。", S::Notice},
        {"削除", "伝票完了2", "x", "削除の完了", "x を削除しました。", S::Notice},
        {"削除", "完了", "", "削除の完了", "データ  を削除しました。", S::Notice},
        {"削除", "失敗", "顧客", "削除の失敗", "データ  顧客 を削除できませんでした。", S::Caution},
        {"入力", "区分なし", "x", "入力注意", "区分が指定されていません。区分を指定してください", S::Caution},
        {"入力", "必須入力なし", "顧客が", "入力注意", "顧客が指定されていません。確認してください", S::Caution},
        {"入力", "重複", "顧客", "入力注意", "顧客が重複しています。確認してください", S::Caution},
        {"入力", "範囲外", "締日", "入力注意", "締日が指定範囲外です。確認してください", S::Caution},
        {"行指定", "指定なし", "x", "入力注意", "行が指定されていません。行指定してください。", S::Caution},
        {"印刷", "確認", "請求書", "印刷の確認", "請求書を印刷します。よろしいですか", S::QuestionNoDefault},
        {"その他", "コピー完了", "データを", "コピー完了", "データをコピーしました。", S::Notice},
        {"その他", "読込み完了", "データを", "読込完了", "データを読込みしました。", S::Notice},
        {"その他", "メッセージ", "自由な文", "", "自由な文", S::Notice},
        {"その他", "ファイルなし", "郵便番号辞書", "ファイルなし", "郵便番号辞書がありません。確認してください。", S::Notice},
        {"その他", "確認", "実行します", "確認", "実行します、よろしいですか", S::QuestionYesDefault},
    };
    for (const Case &c : cases) {
        const auto m = lookupMessage(QString::fromUtf8(c.action), QString::fromUtf8(c.kind), QString::fromUtf8(c.subject));
        // Stops the test at a missing entry, since the lines below dereference the result.
        ASSERT_TRUE(m.has_value()) << c.action << "/" << c.kind;
        EXPECT_EQ(m->title, QString::fromUtf8(c.title)) << c.action << "/" << c.kind;
        EXPECT_EQ(m->text, QString::fromUtf8(c.text)) << c.action << "/" << c.kind;
        EXPECT_EQ(m->style, c.style) << c.action << "/" << c.kind;
    }
}

TEST(MessageCatalogue, UnknownPairsAndNearMissesMatchNothing)
{
    // Both words must match exactly. An unknown action, a trailing blank or a full-width digit
    // gives an empty optional, not a near entry.
    EXPECT_FALSE(lookupMessage("クリア", "確認", "x"));
    EXPECT_FALSE(lookupMessage("登録", "確認 ", "x"));   // trailing blank
    EXPECT_FALSE(lookupMessage("登録", "完了２", "x"));  // full-width digit
    EXPECT_FALSE(lookupMessage("", "", ""));
}

TEST(FormStack, HoldsFiveEntriesAndPopsInOrder)
{
    FormStackState st;
    // Popping an empty stack is allowed and reports false.
    EXPECT_FALSE(st.pop());
    for (const char *n : {"A", "B", "C", "D", "E", "F"})
        st.push(QString::fromUtf8(n));
    // Index 0 is the newest name. Six pushes into five places leave F, E, D, C, B, so five pops
    // succeed and the sixth fails.
    EXPECT_EQ(st.entries()[0], "F");
    EXPECT_EQ(st.entries()[4], "B");  // A fell out
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(st.pop());
    EXPECT_FALSE(st.pop());
    EXPECT_TRUE(st.isEmpty());
}
