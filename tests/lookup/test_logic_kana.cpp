// The kana tables: kana buttons, kana keys and the reading form of the dictionary.
#include "lookup/kana.h"
#include "lookup/zipseek/kanakey.h"
#include "lookup/zipseek/localarea.h"

#include <gtest/gtest.h>

using namespace lookup;

namespace {

// Checks the character conversions and the area split of the lookup on plain strings, without a
// dialog or a database. Kana buttons give full-width and half-width katakana, keyboard keys give
// half-width kana, and any kana text is brought to the half-width form in which the dictionary
// keeps its readings. The last test splits an area text into prefecture and city. The tables pair
// inputs with expected results and include inputs that must give a blank or nothing.
TEST(GetKanaStr, GivesTheKatakanaAndHalfWidthKatakanaOfAButton)
{
    struct Case { const char16_t *hira, *kata, *lokata; };
    // Half-width katakana has no form of its own for ヰ and ヱ, so these fall back to ｲ and ｴ.
    const Case cases[] = {
        {u"か", u"カ", u"ｶ"}, {u"ん", u"ン", u"ﾝ"}, {u"を", u"ヲ", u"ｦ"}, {u"あ", u"ア", u"ｱ"},
        {u"ゐ", u"ヰ", u"ｲ"}, {u"ゑ", u"ヱ", u"ｴ"}, {u"ほ", u"ホ", u"ﾎ"}, {u"よ", u"ヨ", u"ﾖ"},
        // Outside the table: a half-width space in both.
        {u"が", u" ", u" "}, {u"ぁ", u" ", u" "}, {u"カ", u" ", u" "}, {u"　", u" ", u" "}, {u"", u" ", u" "},
    };
    for (const Case &c : cases) {
        // Both start as x so that an output left unset would show up as a mismatch.
        QString kata = QStringLiteral("x"), lokata = QStringLiteral("x");
        GetKanaStr(QString::fromUtf16(c.hira), kata, lokata);
        EXPECT_EQ(kata, QString::fromUtf16(c.kata)) << QString::fromUtf16(c.hira).toStdString();
        EXPECT_EQ(lokata, QString::fromUtf16(c.lokata)) << QString::fromUtf16(c.hira).toStdString();
    }
}

TEST(KanaButtons, CaptionsRunFromAToNAndEndWithASpaceAndNothing)
{
    EXPECT_EQ(kanaButtonCaption(0), QStringLiteral("あ"));
    // ゐ and ゑ stand at 36 and 38, apart from わ and を and well before ん at 47. Index 48 is a
    // full-width space, and 49 already gives an empty string.
    EXPECT_EQ(kanaButtonCaption(36), QStringLiteral("ゐ"));
    EXPECT_EQ(kanaButtonCaption(38), QStringLiteral("ゑ"));
    EXPECT_EQ(kanaButtonCaption(47), QStringLiteral("ん"));
    EXPECT_EQ(kanaButtonCaption(48), QStringLiteral("　"));
    EXPECT_EQ(kanaButtonCaption(49), QString());
}

TEST(GetKanaKey, MapsTheKeysOfTheKanaKeyboard)
{
    using zipseek::GetKanaKey;
    struct Case { char16_t key; const char16_t *kana; };
    // Upper and lower case give the same kana, and a half-width kana gives itself. Keys without a
    // kana give an empty string, among them the voiced mark ﾞ, which therefore cannot be part of a
    // type-ahead reading.
    const Case cases[] = {
        {u's', u"ﾄ"}, {u'S', u"ﾄ"}, {u'ﾄ', u"ﾄ"}, {u'3', u"ｱ"}, {u'\\', u"ﾛ"}, {u']', u"ﾑ"},
        {u'1', u"ﾇ"}, {u'^', u"ﾍ"}, {u'-', u"ﾎ"}, {u';', u"ﾚ"}, {u':', u"ｹ"}, {u'/', u"ﾒ"}, {u'Z', u"ﾂ"},
        {u' ', u""}, {u'\r', u""}, {u'@', u""}, {u'[', u""}, {u'!', u""}, {u'ｦ', u""}, {u'ｰ', u""},
        {u'ﾞ', u""}, {u'あ', u""}, {u'Ａ', u""}, {u'\b', u""},
    };
    for (const Case &c : cases) {
        const char16_t code = c.key;
        // The failure text prints the code as a number because some keys are control characters.
        EXPECT_EQ(GetKanaKey(code), QString::fromUtf16(c.kana)) << int(c.key);
        EXPECT_EQ(code, c.key);
    }
}

TEST(ToHalfWidthKana, BringsEveryKanaFormToTheDictionaryForm)
{
    // A voiced kana becomes two characters, so じ turns into ｼ and ﾞ.
    EXPECT_EQ(toHalfWidthKana(QStringLiteral("しんじゅく")), QStringLiteral("ｼﾝｼﾞｭｸ"));
    EXPECT_EQ(toHalfWidthKana(QStringLiteral("シンジュク")), QStringLiteral("ｼﾝｼﾞｭｸ"));
    EXPECT_EQ(toHalfWidthKana(QStringLiteral("ｼﾝｼﾞｭｸ")), QStringLiteral("ｼﾝｼﾞｭｸ"));
    EXPECT_EQ(toHalfWidthKana(QStringLiteral("ぱーく１ヴ")), QStringLiteral("ﾊﾟｰｸ1ｳﾞ"));
    // The wildcards * and ? pass through unchanged, which lets a converted reading still serve as
    // a search pattern.
    EXPECT_EQ(toHalfWidthKana(QStringLiteral("*ﾁｮｳ?")), QStringLiteral("*ﾁｮｳ?"));
}

TEST(LocalArea, SplitsAtTheLongestPrefectureNameItBeginsWith)
{
    const QStringList prefectures{QStringLiteral("北海道"), QStringLiteral("東京都"), QStringLiteral("京都府"),
                                  QStringLiteral("大阪府"), QStringLiteral("神奈川県")};
    struct Case { QString area, prefecture, city; };
    // 東京都府中市 also contains 京都府 from its second character on, but only a name at the very start
    // counts. 京都市 begins with no full prefecture name, so both parts stay empty and the text is
    // not kept as a city.
    const Case cases[] = {
        {QStringLiteral("京都府京都市"), QStringLiteral("京都府"), QStringLiteral("京都市")},
        {QStringLiteral("北海道札幌市中央区"), QStringLiteral("北海道"), QStringLiteral("札幌市中央区")},
        {QStringLiteral("東京都"), QStringLiteral("東京都"), QString()},
        {QStringLiteral("東京都府中市"), QStringLiteral("東京都"), QStringLiteral("府中市")},
        {QStringLiteral("京都市"), QString(), QString()},
        {QStringLiteral("府中市"), QString(), QString()},
        {QStringLiteral("横浜"), QString(), QString()},
        {QString(), QString(), QString()},
    };
    for (const Case &c : cases) {
        const zipseek::LocalArea a = zipseek::splitLocalArea(c.area, prefectures);
        EXPECT_EQ(a.prefecture, c.prefecture) << c.area.toStdString();
        EXPECT_EQ(a.city, c.city) << c.area.toStdString();
    }
}

} // namespace
