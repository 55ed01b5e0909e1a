#pragma once

#include <QString>

namespace lookup {

// The kana of a kana button: the full-width katakana (kata) and the
// half-width katakana (lokata) of one of the 48 hiragana あ–ん, ゐ and ゑ.
// Any other caption gives a half-width space in both.
void GetKanaStr(const QString &hira, QString &kata, QString &lokata);

// A reading in the form the postal dictionary stores: hiragana and
// full-width katakana become half-width katakana (voiced sounds as two
// characters), full-width Latin letters and digits become half-width.
QString toHalfWidthKana(const QString &text);

} // namespace lookup

namespace lookup {

// Caption of kana button i (0–49) of the product and customer lookups:
// あ … ん, then a full-width space (48) and no caption (49).
QString kanaButtonCaption(int index);

} // namespace lookup
