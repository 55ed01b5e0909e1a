/*
 * Converts kana between hiragana, full-width and half-width katakana, and captions the kana
 * buttons. Single button kana go through strings matched by position, whole readings through a
 * table indexed by code point.
 */
#include "lookup/kana.h"

#include <QHash>

namespace lookup {

namespace {

// The three strings run in parallel, 48 characters each, and a position in one is used in the
// others. ゐ and ゑ stand last and share the half-width ｲ and ｴ with い and え.
const QString kHira = QStringLiteral("あいうえおかきくけこさしすせそたちつてとなにぬねのはひふへほまみむめもやゆよらりるれろわをんゐゑ");
const QString kKata = QStringLiteral("アイウエオカキクケコサシスセソタチツテトナニヌネノハヒフヘホマミムメモヤユヨラリルレロワヲンヰヱ");
const QString kLoKata = QStringLiteral("ｱｲｳｴｵｶｷｸｹｺｻｼｽｾｿﾀﾁﾂﾃﾄﾅﾆﾇﾈﾉﾊﾋﾌﾍﾎﾏﾐﾑﾒﾓﾔﾕﾖﾗﾘﾙﾚﾛﾜｦﾝｲｴ");

// Full-width katakana U+30A1 … U+30F6 in half-width form.
const char16_t *const kHalfOfKata[] = {
    u"ｧ", u"ｱ", u"ｨ", u"ｲ", u"ｩ", u"ｳ", u"ｪ", u"ｴ", u"ｫ", u"ｵ",
    u"ｶ", u"ｶﾞ", u"ｷ", u"ｷﾞ", u"ｸ", u"ｸﾞ", u"ｹ", u"ｹﾞ", u"ｺ", u"ｺﾞ",
    u"ｻ", u"ｻﾞ", u"ｼ", u"ｼﾞ", u"ｽ", u"ｽﾞ", u"ｾ", u"ｾﾞ", u"ｿ", u"ｿﾞ",
    u"ﾀ", u"ﾀﾞ", u"ﾁ", u"ﾁﾞ", u"ｯ", u"ﾂ", u"ﾂﾞ", u"ﾃ", u"ﾃﾞ", u"ﾄ", u"ﾄﾞ",
    u"ﾅ", u"ﾆ", u"ﾇ", u"ﾈ", u"ﾉ",
    u"ﾊ", u"ﾊﾞ", u"ﾊﾟ", u"ﾋ", u"ﾋﾞ", u"ﾋﾟ", u"ﾌ", u"ﾌﾞ", u"ﾌﾟ", u"ﾍ", u"ﾍﾞ", u"ﾍﾟ", u"ﾎ", u"ﾎﾞ", u"ﾎﾟ",
    u"ﾏ", u"ﾐ", u"ﾑ", u"ﾒ", u"ﾓ",
    u"ｬ", u"ﾔ", u"ｭ", u"ﾕ", u"ｮ", u"ﾖ",
    u"ﾗ", u"ﾘ", u"ﾙ", u"ﾚ", u"ﾛ",
    u"ﾜ", u"ﾜ", u"ｲ", u"ｴ", u"ｦ", u"ﾝ", u"ｳﾞ", u"ｶ", u"ｹ",
};
// Guards the 86 entries: one missing would shift every later kana.
static_assert(sizeof(kHalfOfKata) / sizeof(kHalfOfKata[0]) == 0x30F6 - 0x30A1 + 1);

} // namespace

void GetKanaStr(const QString &hira, QString &kata, QString &lokata)
{
    // Set first, so that both early returns leave the spaces.
    kata = QStringLiteral(" ");
    lokata = QStringLiteral(" ");
    if (hira.size() != 1)
        return;
    const qsizetype i = kHira.indexOf(hira.at(0));
    if (i < 0)
        return;
    kata = kKata.at(i);
    lokata = kLoKata.at(i);
}

QString toHalfWidthKana(const QString &text)
{
    QString out;
    out.reserve(text.size() * 2);
    for (QChar ch : text) {
        char16_t c = ch.unicode();
        // か U+304B becomes カ U+30AB, which is entry 10 of the table, ｶ.
        if (c >= 0x3041 && c <= 0x3096)  // hiragana → katakana
            c = char16_t(c + 0x60);
        if (c >= 0x30A1 && c <= 0x30F6) {
            out += QString::fromUtf16(kHalfOfKata[c - 0x30A1]);
        } else if (c >= 0xFF01 && c <= 0xFF5E) {  // full-width Latin, digits, signs
            out += QChar(char16_t(c - 0xFEE0));
        } else {
            switch (c) {
            case u'ー': out += u'ｰ'; break;
            case u'・': out += u'･'; break;
            case u'゛': out += u'ﾞ'; break;
            case u'゜': out += u'ﾟ'; break;
            case u'　': out += u' '; break;
            default: out += QChar(c);
            }
        }
    }
    return out;
}

} // namespace lookup

namespace lookup {

QString kanaButtonCaption(int index)
{
    // ゐ and ゑ fill the gaps of the や row, so that rows of five stay aligned.
    static const QString captions = QStringLiteral("あいうえおかきくけこさしすせそたちつてとなにぬねのはひふへほまみむめもやゐゆゑよらりるれろわをん　");
    if (index < 0 || index >= captions.size())
        return QString();
    return captions.mid(index, 1);
}

} // namespace lookup
