/*
 * Checks FitFontSize, which picks the largest font size at which a text is narrower than a given
 * width. It sorts the characters into ten width classes, adds up their widths from a table with
 * one row per size, and tries the sizes downwards from 12. All input and output travels through a
 * FitState, which the two helpers fill and hand back.
 */
#include "core/fitfont.h"

#include <gtest/gtest.h>

using namespace core;

namespace {

qint16 fit(const QString &text, double width, qint16 lines = 0)
{
    FitState f;
    f.gFitText = text;
    f.gFitWidth = width;
    f.gFitLines = lines;
    // No real result is 99, so a call that leaves the size unset cannot pass for one that chose
    // it.
    f.gFitSize = 99;
    FitFontSize(f);
    return f.gFitSize;
}

FitState counted(const QString &text)
{
    FitState f;
    f.gFitText = text;
    // Wide enough for the short test texts to fit at 12, so gFitTextWidth is left holding the
    // width at that size.
    f.gFitWidth = 1000;
    FitFontSize(f);
    return f;
}

} // namespace

TEST(FitFont, SizesAtTheLimits)
{
    const QString kanji20(20, u'漢');
    const QString kanji21(21, u'漢');
    const QString kanji40(40, u'漢');
    // The text must be strictly narrower than the width, and 12 is also the answer when nothing
    // fits. In the last row ten letters take 18 mm at size 10, equal to the width, and 19 mm at 9,
    // so the choice falls to 8.
    const struct { const char *name; QString text; double width; qint16 lines; qint16 size; } cases[] = {
        {"width 0 turns fitting off", kanji40, 0, 0, 12},
        {"an empty text fits at 12", QString(), 10, 0, 12},
        {"20 kanji: 84 mm at 12", kanji20, 85, 0, 12},
        {"21 kanji: 80.85 mm at 11", kanji21, 85, 0, 11},
        {"ABC: 7.2 mm at 11", QStringLiteral("ABC"), 7.5, 0, 11},
        {"40 kanji on two lines of 50 mm: 98 mm at 7", kanji40, 50, 2, 7},
        {"40 kanji on one line of 50 mm: nothing fits", kanji40, 50, 0, 12},
        {"line mode 1 is line mode 0", kanji21, 85, 1, 11},
        {"line mode 3 fits nothing", QStringLiteral("A"), 85, 3, 12},
        {"a width equal to the text does not fit", QString(10, u'漢'), 42, 0, 11},
        {"characters outside every list weigh nothing", QStringLiteral("???;:[]"), 0.1, 0, 12},
        {"class 2 is wider at 9 than at 10", QString(10, u'ａ'), 18, 0, 8},
    };
    for (const auto &c : cases)
        EXPECT_EQ(fit(c.text, c.width, c.lines), c.size) << c.name;
}

TEST(FitFont, ClassesFollowTheListsLiterally)
{
    // Each text belongs wholly to one class, so its count is expected there and zero in the other
    // nine.
    const struct { const char *name; const char *text; int cls; int count; } cases[] = {
        {"kanji", "漢字", 0, 2},
        {"hiragana of the list", "あいう", 4, 3},
        {"ideographic space", "　", 4, 1},
        {"hiragana missing from the list", "ぢっづばびぶべぼゃゅょらりるれろゎゐ", 0, 18},
        {"katakana of the list", "アイウー", 3, 4},
        {"katakana missing from the list", "ヂッヅバビブベボャュョラリルレロヮヰヴヵヶ", 0, 21},
        {"full-width capitals", "ＡＢＧ", 1, 3},
        {"full-width M is in no list", "Ｍ", 0, 1},
        {"full-width symbols", "！＃〒※", 1, 4},
        {"full-width small letters", "ａｚ", 2, 2},
        {"full-width digits", "０９", 5, 2},
        {"half-width katakana", "ｱｲｳﾞ", 6, 4},
        {"single-byte capitals and symbols", "AZ#-. ", 7, 6},
        {"single-byte small letters", "az", 8, 2},
        {"single-byte digits", "09", 9, 2},
        {"a character outside the code page counts as kanji", "😀", 0, 1},
        // Classified as the code page holds them: − and ‖ are its － and ∥, ‾ its ~.
        {"JIS forms of full-width symbols", "−‖", 1, 2},
        {"the overline is the code page's tilde", "‾", 7, 1},
    };
    for (const auto &c : cases) {
        const FitState f = counted(QString::fromUtf8(c.text));
        for (int i = 0; i < 10; ++i)
            EXPECT_EQ(f.gFitCount[i], i == c.cls ? c.count : 0) << c.name << " class " << i;
    }
    // These characters are in no list and, unlike unlisted full-width ones, do not fall back to
    // the kanji class.
    const FitState none = counted(QStringLiteral("\"?;[]\\^`|:"));
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(none.gFitCount[i], 0) << i;
}

TEST(FitFont, TheWidthTable)
{
    FitState f;
    InitFitTable(f);
    // Rows run from the largest size to the smallest: row 0 is 12, row 2 is 10, row 3 is 9 and row
    // 7 is 5.
    EXPECT_EQ(f.gFitTable[0].size, 12);
    EXPECT_EQ(f.gFitTable[7].size, 5);
    EXPECT_DOUBLE_EQ(f.gFitTable[3].width[2], 1.9);   // size 9, class 2
    EXPECT_DOUBLE_EQ(f.gFitTable[2].width[2], 1.8);   // size 10, class 2
    EXPECT_DOUBLE_EQ(f.gFitTable[0].width[0], 4.2);
    EXPECT_DOUBLE_EQ(f.gFitTable[7].width[9], 0.85);
    // A mixed text: 2 kanji (4.2), 3 capitals (2.65), 2 digits (2.1) at 12.
    FitState m = counted(QStringLiteral("山田ABC12"));
    // 8.4 + 7.95 + 4.2 gives 20.55 mm; the comparison allows for floating-point rounding.
    EXPECT_DOUBLE_EQ(m.gFitTextWidth, 2 * 4.2 + 3 * 2.65 + 2 * 2.1);
}
