#pragma once

// The Japanese code page (CP932 / Windows-31J) byte rules: byte lengths, byte
// cuts and the kind of each character. Text stays QString everywhere; this
// is only how many bytes a character would take in that code page.
//
// A character that CP932 cannot encode counts as two bytes (DoubleByte), as
// a full-width replacement would; toCp932 writes it as "？" (0x81 0x48).

#include <QByteArray>
#include <QString>
#include <QStringView>

namespace base {

enum class CharKind {
    SingleByte = 0,   // ASCII and the other one-byte characters
    DoubleByte = 1,   // two bytes (also every character CP932 cannot encode)
    HalfWidthKana = 3 // the one-byte katakana 0xA1–0xDF
};

QByteArray toCp932(QStringView text);
// Bytes that are no CP932 character become U+FFFD.
QString fromCp932(const QByteArray &bytes);

int byteLengthCp932(QStringView text);
CharKind charKindCp932(char32_t codePoint);
bool isEncodableCp932(char32_t codePoint);
// The longest start of the text that takes at most maxBytes; a character
// that would cross the limit is left out whole, never split.
QString leftBytesCp932(QStringView text, int maxBytes);

} // namespace base
