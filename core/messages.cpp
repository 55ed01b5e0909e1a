/*
 * Builds a message's title, text and style from a fixed catalogue keyed by action and kind. A
 * lookup walks the entries in order, takes the first one whose two keys both match, and joins the
 * text before the subject, the subject and the text after it. The catalogue is constexpr and
 * points to literals; QStrings are made from it only for the entry found.
 */
#include "core/messages.h"

#include <array>

namespace core {

namespace {

// The rows of kEntries fill these fields by position, so a change of order here must be made in
// every row too.
struct Entry
{
    const char16_t *action;
    const char16_t *kind;
    const char16_t *title;
    // Blanks next to the subject belong to these texts: 削除 with 伝票確認 and the subject 123 gives "伝票
    // 123 を削除します。よろしいですか".
    const char16_t *before;  // text before the subject
    const char16_t *after;   // text after the subject
    bool usesSubject;
    MessageStyle style;
};

using S = MessageStyle;

// In the catalogue's order: actions first match in this order, then kinds.
constexpr std::array kEntries = {
    Entry{u"登録", u"確認", u"登録の確認", u"", u" を登録します。よろしいですか", true, S::QuestionYesDefault},
    Entry{u"登録", u"完了", u"登録完了", u"データ  ", u" を登録しました。", true, S::Notice},
    Entry{u"登録", u"完了2", u"登録完了", u"", u" を登録しました。", true, S::Notice},
    Entry{u"登録", u"チェック", u"入力項目のチェック", u"入力必須項目が空白です。", u"", false, S::Notice},
    Entry{u"登録", u"商品未登録", u"入力項目のチェック", u"登録商品データがありません。", u"", false, S::Notice},
    Entry{u"登録", u"失敗", u"登録の失敗", u"データ  ", u" を登録できませんでした。", true, S::Caution},
    Entry{u"転記", u"確認", u"登録の確認", u"", u" に転記します。よろしいですか", true, S::QuestionNoDefault},
    Entry{u"削除", u"確認", u"削除の確認", u"すべてのデータを削除します。よろしいですか", u"", false, S::QuestionNoDefault},
    Entry{u"削除", u"伝票確認", u"削除の確認", u"伝票 ", u" を削除します。よろしいですか", true, S::QuestionNoDefault},
    Entry{u"削除", u"伝票確認2", u"削除の確認", u"", u" を削除します。よろしいですか", true, S::QuestionNoDefault},
    Entry{u"削除", u"削除不可能", u"削除の拒否", u"", u"削除できません。", true, S::Notice},
    Entry{u"削除", u"伝票完了2", u"削除の完了", u"", u" を削除しました。", true, S::Notice},
    Entry{u"削除", u"完了", u"削除の完了", u"データ ", u" を削除しました。", true, S::Notice},
    Entry{u"削除", u"失敗", u"削除の失敗", u"データ  ", u" を削除できませんでした。", true, S::Caution},
    Entry{u"入力", u"区分なし", u"入力注意", u"区分が指定されていません。区分を指定してください", u"", false, S::Caution},
    Entry{u"入力", u"必須入力なし", u"入力注意", u"", u"指定されていません。確認してください", true, S::Caution},
    Entry{u"入力", u"重複", u"入力注意", u"", u"が重複しています。確認してください", true, S::Caution},
    Entry{u"入力", u"範囲外", u"入力注意", u"", u"が指定範囲外です。確認してください", true, S::Caution},
    Entry{u"行指定", u"指定なし", u"入力注意", u"行が指定されていません。行指定してください。", u"", false, S::Caution},
    Entry{u"印刷", u"確認", u"印刷の確認", u"", u"を印刷します。よろしいですか", true, S::QuestionNoDefault},
    Entry{u"印刷", u"失敗", u"印刷の失敗", u"", u" を印刷できませんでした。", true, S::Caution},
    Entry{u"その他", u"コピー完了", u"コピー完了", u"", u"コピーしました。", true, S::Notice},
    Entry{u"その他", u"読込み完了", u"読込完了", u"", u"読込みしました。", true, S::Notice},
    Entry{u"その他", u"メッセージ", u"", u"", u"", true, S::Notice},
    Entry{u"その他", u"ファイルなし", u"ファイルなし", u"", u"がありません。確認してください。", true, S::Notice},
    Entry{u"その他", u"確認", u"確認", u"", u"、よろしいですか", true, S::QuestionYesDefault},
};

} // namespace

std::optional<Message> lookupMessage(const QString &action, const QString &kind, const QString &subject)
{
    for (const Entry &e : kEntries) {
        // Whole keys are compared, so 完了 does not pick up 完了2.
        if (action != QStringView(e.action) || kind != QStringView(e.kind))
            continue;
        Message m;
        m.title = QString::fromUtf16(e.title);
        // Where usesSubject is false the caller's subject is dropped, as for 登録 with チェック. For その他
        // with メッセージ both fixed parts are empty, so the text is the subject alone.
        m.text = QString::fromUtf16(e.before) + (e.usesSubject ? subject : QString()) + QString::fromUtf16(e.after);
        m.style = e.style;
        return m;
    }
    // An unknown pair has no fallback message, so the caller has to handle the empty result.
    return std::nullopt;
}

} // namespace core
