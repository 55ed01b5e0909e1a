#pragma once

#include <QString>

namespace lookup::zipseek {

// GetKanaKey: the half-width katakana printed on the key of the JIS kana
// keyboard that sends this character (Latin layout, unshifted or shifted),
// or the half-width kana itself when the keyboard sends kana; "" for any
// other character. The code passed in is left unchanged.
QString GetKanaKey(const char16_t &code);

} // namespace lookup::zipseek
