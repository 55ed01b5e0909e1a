#pragma once

#include <QString>

namespace core {

// The message catalogue on screen: shows the box of (action, kind) with the
// subject set into its text, modal, and answers true only when a question
// was answered はい. A pair the catalogue does not hold shows nothing and
// answers false.
bool ShowMsg(const QString &action, const QString &kind, const QString &subject);

// The entries of one action, as ShowMsg answers them.
bool Msg登録(const QString &kind, const QString &subject);
bool Msg転記(const QString &kind, const QString &subject);
bool Msg削除(const QString &kind, const QString &subject);
bool Msg入力(const QString &kind, const QString &subject);
bool Msg行指定(const QString &kind, const QString &subject);
bool Msg印刷(const QString &kind, const QString &subject);
bool Msgその他(const QString &kind, const QString &subject);

// Every date field's refusal of a text that is no date, told as the
// catalogue's range caution for 日付 ("日付が指定範囲外です。確認してください"):
// installed once when the program starts.
void installDateCaution();

} // namespace core
