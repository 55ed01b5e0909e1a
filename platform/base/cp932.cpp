/*
 * Answers byte questions and converts text from two sets of lookup tables, one by code point and
 * one by byte. ICU is used just to fill them, once, on the first call that needs them; after that
 * each call is an array lookup. Measuring, cutting and encoding walk the text by code point and
 * share the same kinds, so a measured length matches what encoding writes. Decoding walks the
 * bytes from the front, because a trail byte can look like ASCII or a lead byte.
 */
#include "platform/base/cp932.h"
#include "platform/base/textcut.h"

#include <unicode/ucnv.h>

#include <array>
#include <memory>
#include <stdexcept>

namespace base {

namespace {

// ICU's "windows-31j" (ibm-943_P15A-2003) with its fallbacks on, so that the
// JIS-table forms of a few characters (U+301C 〜, U+2016 ‖, U+2212 −,
// U+2014 —, U+00A5 ¥, U+203E ‾) take the bytes Windows gives them. ICU's
// table swaps the control bytes 0x1A, 0x1C and 0x7F; Windows-31J maps ASCII
// one to one, so ASCII is taken as it stands.
constexpr const char *kConverterName = "windows-31j";

// Shares the kind array with the CharKind values 0, 1 and 3, so it must stay different from each
// of them.
constexpr quint8 kUnencodable = 0xFF;

struct Tables
{
    // For a two-byte character the lead byte is the high half: "？" is held as 0x8148.
    std::array<quint16, 0x10000> bytes{};    // BMP code point -> byte(s)
    std::array<quint8, 0x10000> kind{};      // CharKind value or kUnencodable
    std::array<char16_t, 256> single{};      // one-byte character -> UTF-16 (0 = none or lead byte)
    // The bytes 0x81 0x48 are found at 1 * 256 + 0x48 = 328.
    std::array<char16_t, 128 * 256> pair{};  // (lead - 0x80, trail) -> UTF-16 (0 = none)
};

// The gap 0xA0–0xDF holds the one-byte katakana, so a byte there must not swallow the one after
// it.
bool isLeadByte(quint8 b)
{
    return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

// Trail bytes overlap ASCII letters and lead bytes, so this test means something only right after
// a lead byte.
bool isTrailByte(quint8 b)
{
    return (b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFC);
}

struct ConverterCloser
{
    void operator()(UConverter *c) const { ucnv_close(c); }
};

std::unique_ptr<UConverter, ConverterCloser> openConverter()
{
    UErrorCode error = U_ZERO_ERROR;
    std::unique_ptr<UConverter, ConverterCloser> c(ucnv_open(kConverterName, &error));
    if (U_FAILURE(error))
        throw std::runtime_error("ICU has no windows-31j converter");
    ucnv_setFallback(c.get(), true);
    // With the stop callbacks an unmappable character is an error. ICU's default would put in a
    // substitute, which the table builder would take for a real mapping.
    ucnv_setFromUCallBack(c.get(), UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &error);
    ucnv_setToUCallBack(c.get(), UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &error);
    return c;
}

Tables buildTables()
{
    Tables t;
    auto converter = openConverter();
    UConverter *c = converter.get();

    for (char32_t cp = 0; cp < 0x10000; ++cp) {
        if (cp < 0x80) {
            t.bytes[cp] = quint16(cp);
            t.kind[cp] = quint8(CharKind::SingleByte);
            continue;
        }
        t.kind[cp] = kUnencodable;
        // Half of a surrogate pair is no character, so it keeps the unencodable mark set above.
        if (cp >= 0xD800 && cp <= 0xDFFF)
            continue;
        const UChar u = UChar(cp);
        char out[8];
        UErrorCode error = U_ZERO_ERROR;
        ucnv_resetFromUnicode(c);
        const int32_t n = ucnv_fromUChars(c, out, sizeof out, &u, 1, &error);
        if (U_FAILURE(error) || n < 1 || n > 2)
            continue;
        if (n == 1) {
            const quint8 b = quint8(out[0]);
            t.bytes[cp] = b;
            // U+FF71 ｱ encodes as 0xB1 and becomes HalfWidthKana; a one-byte result outside
            // 0xA1–0xDF counts as SingleByte.
            t.kind[cp] = quint8(b >= 0xA1 && b <= 0xDF ? CharKind::HalfWidthKana : CharKind::SingleByte);
        } else {
            t.bytes[cp] = quint16((quint8(out[0]) << 8) | quint8(out[1]));
            t.kind[cp] = quint8(CharKind::DoubleByte);
        }
    }
    // The JIS-table forms of ¢ £ ¬, which Windows maps to their full-width
    // counterparts and ICU's fallbacks leave out.
    for (auto [cp, bytes] : {std::pair<char32_t, quint16>{0x00A2, 0x8191}, {0x00A3, 0x8192}, {0x00AC, 0x81CA}}) {
        // A mapping ICU did supply wins. These entries serve encoding only: 0x8191 decodes to the
        // full-width ￠, so ¢ does not survive a round trip.
        if (t.kind[cp] == kUnencodable) {
            t.bytes[cp] = bytes;
            t.kind[cp] = quint8(CharKind::DoubleByte);
        }
    }

    // Gives 0 for bytes that fail or that yield more than one UTF-16 unit, matching the "none"
    // mark of the decoding tables.
    const auto decode = [c](const char *in, int length) -> char16_t {
        UChar out[4];
        UErrorCode error = U_ZERO_ERROR;
        ucnv_resetToUnicode(c);
        const int32_t n = ucnv_toUChars(c, out, 4, in, length, &error);
        return U_FAILURE(error) || n != 1 ? 0 : char16_t(out[0]);
    };
    for (int b = 0; b < 256; ++b) {
        if (b < 0x80) {
            t.single[size_t(b)] = char16_t(b);
        } else if (!isLeadByte(quint8(b))) {
            // Lead bytes are skipped by the test above and keep 0, since alone they are no
            // character.
            const char in = char(b);
            t.single[size_t(b)] = decode(&in, 1);
        }
    }
    for (int lead = 0x81; lead <= 0xFC; ++lead) {
        if (!isLeadByte(quint8(lead)))
            continue;
        for (int trail = 0x40; trail <= 0xFC; ++trail) {
            if (!isTrailByte(quint8(trail)))
                continue;
            const char in[2] = {char(lead), char(trail)};
            t.pair[size_t((lead - 0x80) * 256 + trail)] = decode(in, 2);
        }
    }
    return t;
}

const Tables &tables()
{
    // Initialised once even when several threads arrive together. If the converter cannot be
    // opened the exception reaches the caller, and the next call tries again.
    static const Tables t = buildTables();
    return t;
}

// Calls f(codePoint, unitCount) for each code point; a lone surrogate is a
// code point of its own (and not encodable).
template <typename F>
void forEachCodePoint(QStringView text, F f)
{
    for (qsizetype i = 0; i < text.size();) {
        const char16_t u = text[i].unicode();
        // The callback also gets the index of the first unit, and stops the walk by returning
        // false. The bounds test lets a high surrogate at the very end count as a lone one.
        if (QChar::isHighSurrogate(u) && i + 1 < text.size() && QChar::isLowSurrogate(text[i + 1].unicode())) {
            if (!f(QChar::surrogateToUcs4(u, text[i + 1].unicode()), i, 2))
                return;
            i += 2;
        } else {
            if (!f(char32_t(u), i, 1))
                return;
            i += 1;
        }
    }
}

int byteCount(CharKind kind)
{
    return kind == CharKind::DoubleByte ? 2 : 1;
}

} // namespace

CharKind charKindCp932(char32_t codePoint)
{
    // Must come before the lookup, as the table ends at 0xFFFF.
    if (codePoint >= 0x10000)
        return CharKind::DoubleByte; // CP932 has no character beyond the BMP
    const quint8 k = tables().kind[codePoint];
    return k == kUnencodable ? CharKind::DoubleByte : CharKind(k);
}

bool isEncodableCp932(char32_t codePoint)
{
    return codePoint < 0x10000 && tables().kind[codePoint] != kUnencodable;
}

// "Aｱ漢" gives 1 + 1 + 2 = 4.
int byteLengthCp932(QStringView text)
{
    int total = 0;
    forEachCodePoint(text, [&](char32_t cp, qsizetype, qsizetype) {
        total += byteCount(charKindCp932(cp));
        return true;
    });
    return total;
}

QString leftBytesCp932(QStringView text, int maxBytes)
{
    int total = 0;
    qsizetype end = 0;
    forEachCodePoint(text, [&](char32_t cp, qsizetype at, qsizetype units) {
        total += byteCount(charKindCp932(cp));
        // For "A漢字" and a limit of 4 the totals run 1, 3, 5: the walk stops at 字 with end = 2,
        // leaving "A漢". A limit below 1 leaves end at 0.
        if (total > maxBytes)
            return false;
        end = at + units;
        return true;
    });
    return leftGraphemes(text, end);
}

QByteArray toCp932(QStringView text)
{
    const Tables &t = tables();
    QByteArray out;
    // Enough for any text: a single unit gives at most two bytes, and a surrogate pair gives two
    // bytes for its two units.
    out.reserve(text.size() * 2);
    forEachCodePoint(text, [&](char32_t cp, qsizetype, qsizetype) {
        if (cp >= 0x10000 || t.kind[cp] == kUnencodable) {
            out.append("\x81\x48", 2); // "？"
        } else if (t.kind[cp] == quint8(CharKind::DoubleByte)) {
            out.append(char(t.bytes[cp] >> 8));
            out.append(char(t.bytes[cp] & 0xFF));
        } else {
            out.append(char(t.bytes[cp]));
        }
        return true;
    });
    return out;
}

QString fromCp932(const QByteArray &bytes)
{
    const Tables &t = tables();
    QString out;
    out.reserve(bytes.size());
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const quint8 b = quint8(bytes[i]);
        if (!isLeadByte(b)) {
            const char16_t u = t.single[b];
            // A table value of 0 means "no character" except for byte 0 itself, which is a real
            // NUL and is kept.
            out.append(u != 0 || b == 0 ? QChar(u) : QChar(QChar::ReplacementCharacter));
            continue;
        }
        // A valid pair without a character uses up both bytes for one U+FFFD. After a bad trail
        // only the lead is used up, so 0x81 0x20 becomes U+FFFD and a space.
        if (i + 1 < bytes.size() && isTrailByte(quint8(bytes[i + 1]))) {
            const char16_t u = t.pair[size_t((b - 0x80) * 256 + quint8(bytes[i + 1]))];
            out.append(u != 0 ? QChar(u) : QChar(QChar::ReplacementCharacter));
            ++i;
        } else {
            out.append(QChar(QChar::ReplacementCharacter)); // a lead byte without its trail
        }
    }
    return out;
}

} // namespace base
