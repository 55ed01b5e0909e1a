/*
 * Pins down how text maps to the bytes of Windows code page 932: how wide a character counts,
 * whether it can be encoded, which bytes result and where a text is cut to fit a byte limit. Width
 * and encodability are separate answers: a character without a code still counts as two bytes,
 * because the full-width question mark written in its place takes two. That keeps the computed
 * length equal to the size of the encoded text, on which the cuts depend.
 */
#include "platform/base/cp932.h"

#include "tests/support/printers.h"

#include <gtest/gtest.h>

using namespace base;

namespace {

TEST(Cp932, KindsOfCharacters)
{
    // Look-alike pairs such as ～ and 〜 are both encodable although they are different code points.
    // The last entry is a lone surrogate, which is no character but must still get an answer.
    const struct { char32_t cp; CharKind kind; bool encodable; } cases[] = {
        {U'A', CharKind::SingleByte, true},
        {U' ', CharKind::SingleByte, true},
        {U'\\', CharKind::SingleByte, true},
        {U'~', CharKind::SingleByte, true},
        {0x7F, CharKind::SingleByte, true},
        {U'¥', CharKind::SingleByte, true},     // Windows gives it the byte 0x5C
        {U'‾', CharKind::SingleByte, true},     // 0x7E
        {U'ｱ', CharKind::HalfWidthKana, true},
        {U'｡', CharKind::HalfWidthKana, true},
        {U'ﾟ', CharKind::HalfWidthKana, true},
        {U'漢', CharKind::DoubleByte, true},
        {U'あ', CharKind::DoubleByte, true},
        {U'Ａ', CharKind::DoubleByte, true},
        {U'　', CharKind::DoubleByte, true},
        {U'～', CharKind::DoubleByte, true},
        {U'〜', CharKind::DoubleByte, true},
        {U'－', CharKind::DoubleByte, true},
        {U'−', CharKind::DoubleByte, true},
        {U'①', CharKind::DoubleByte, true},
        {U'㈱', CharKind::DoubleByte, true},
        {U'髙', CharKind::DoubleByte, true},
        {U'﨑', CharKind::DoubleByte, true},
        {U'￥', CharKind::DoubleByte, true},
        {U'¢', CharKind::DoubleByte, true},
        {U'€', CharKind::DoubleByte, false},
        {U'丂', CharKind::DoubleByte, false},
        {U'é', CharKind::DoubleByte, false},
        {U'😀', CharKind::DoubleByte, false},
        {U'𠮷', CharKind::DoubleByte, false},
        {0xD800, CharKind::DoubleByte, false},
    };
    for (const auto &c : cases) {
        // The cast makes a failure print the code point as a hexadecimal number.
        EXPECT_EQ(charKindCp932(c.cp), c.kind) << std::hex << unsigned(c.cp);
        EXPECT_EQ(isEncodableCp932(c.cp), c.encodable) << std::hex << unsigned(c.cp);
    }
}

TEST(Cp932, BytesAsWindows31J)
{
    // Several pairs share one code, for example ∥ and ‖ both giving 81 61, so encoding loses which
    // of the two was typed. The code 81 5C also shows that a trail byte can equal the backslash;
    // bytes cannot be searched for it one by one.
    const struct { const char16_t *text; const char *bytes; } cases[] = {
        {u"A~\\", "A~\\"},
        {u"\x1A\x1C\x7F", "\x1A\x1C\x7F"},
        {u"～", "\x81\x60"},
        {u"〜", "\x81\x60"},
        {u"－", "\x81\x7C"},
        {u"−", "\x81\x7C"},
        {u"￥", "\x81\x8F"},
        {u"¥", "\x5C"},
        {u"∥", "\x81\x61"},
        {u"‖", "\x81\x61"},
        {u"―", "\x81\x5C"},
        {u"—", "\x81\x5C"},
        {u"￢", "\x81\xCA"},
        {u"¬", "\x81\xCA"},
        {u"①", "\x87\x40"},
        {u"髙", "\xFB\xFC"},
        {u"ｱｲ", "\xB1\xB2"},
        {u"漢字", "\x8A\xBF\x8E\x9A"},
        {u"€", "\x81\x48"},    // unencodable: "？"
        {u"😀", "\x81\x48"},
    };
    for (const auto &c : cases) {
        const QString text = QString::fromUtf16(c.text);
        // The expected bytes end at the first zero byte, here and in qstrlen, so no case in the
        // table may contain one.
        EXPECT_EQ(toCp932(text), QByteArray(c.bytes)) << text.toStdString();
        EXPECT_EQ(byteLengthCp932(text), int(qstrlen(c.bytes))) << text.toStdString();
    }
}

TEST(Cp932, DecodesBack)
{
    // Holds only characters that survive the round trip. 〜 or ¥ would come back as ～ or a
    // backslash, as the next two checks show.
    const QString text = QStringLiteral("ABC漢字ｱｲｳ～－￥①㈱髙﨑\\~\x1A\x7F");
    EXPECT_EQ(fromCp932(toCp932(text)), text);
    EXPECT_EQ(fromCp932(QByteArray("\x81\x60")), QStringLiteral("～"));
    EXPECT_EQ(fromCp932(QByteArray("\x5C")), QStringLiteral("\\"));
    // A lead byte without a trail byte, and one before a byte that is no trail.
    EXPECT_EQ(fromCp932(QByteArray("A\x88")), QStringLiteral("A\uFFFD"));
    // Only the lead byte is replaced; the space after it is kept as a character of its own. The
    // literal is split before B because B is a hex digit and would be read as part of the escape.
    EXPECT_EQ(fromCp932(QByteArray("\x88" "\x20" "B")), QStringLiteral("\uFFFD B"));
}

TEST(Cp932, LengthsAndCuts)
{
    // length is the size of the whole text, cut the longest beginning that fits into max bytes.
    // For ABC漢 and 4, ABC takes 3 and the kanji would reach 5, so one byte stays unused. A
    // negative limit acts like zero.
    const struct { const char16_t *text; int length; int max; const char16_t *cut; } cases[] = {
        {u"", 0, 4, u""},
        {u"ABCDE", 5, 4, u"ABCD"},
        {u"ｱｲｳｴｵ", 5, 4, u"ｱｲｳｴ"},
        {u"ケース", 6, 4, u"ケー"},
        {u"個", 2, 4, u"個"},
        {u"Aケース", 7, 4, u"Aケ"},       // the 4th byte would be half of ー: left out
        {u"ABC漢", 5, 4, u"ABC"},
        {u"€€€", 6, 5, u"€€"},            // unencodable counts two bytes
        {u"😀A", 3, 2, u"😀"},            // one character, not two UTF-16 units
        {u"😀A", 3, 1, u""},
        {u"漢字", 4, 0, u""},
        {u"漢字", 4, -1, u""},
        {u"ABCDEFGHIJKLMNOPQRSTUVWXYZあいうえお", 36, 40, u"ABCDEFGHIJKLMNOPQRSTUVWXYZあいうえお"},
    };
    for (const auto &c : cases) {
        const QString text = QString::fromUtf16(c.text);
        EXPECT_EQ(byteLengthCp932(text), c.length) << text.toStdString();
        EXPECT_EQ(leftBytesCp932(text, c.max), QString::fromUtf16(c.cut)) << text.toStdString() << " / " << c.max;
    }
    // Forty bytes of twenty-one kanji keep twenty.
    const QString kanji(21, QChar(u'漢'));
    EXPECT_EQ(leftBytesCp932(kanji, 40), QString(20, QChar(u'漢')));
    // With single-byte letters the limit is met exactly: 41 bytes become 40.
    EXPECT_EQ(leftBytesCp932(QString(41, QLatin1Char('a')), 40).size(), 40);
}

} // namespace
