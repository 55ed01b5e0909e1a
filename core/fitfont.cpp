#include "core/fitfont.h"

#include "platform/base/cp932.h"

#include <QHash>

namespace core {

namespace {

// The class lists, character for character as the width table was measured
// for them. Some kana are missing and some characters stand twice: the
// lists are kept as they are, so that a text gets the size it always got.
const QString kClass1 = QStringLiteral("ＡＢＣＤＥＦＧＨＩＧＪＫＬＮＯＰＱＲＳＴＵＶＷＸＹＺ！＃＄％＆’（）＝－φ∮〇∥〆≠±／§≦〒※");
const QString kClass2 = QStringLiteral("ａｂｃｄｅｆｇｈｉｊｋｌｍｎｏｑｐｒｓｔｕｖｗｘｙｚ");
const QString kClass3 = QStringLiteral("アイウエオカキクケコサシスセソタチツテトナニヌネノハヒフヘホマミムメモヤユヨワヱヲンァィゥェォガギグゲゴザジズゼゾダジズデドパピプペポー");
const QString kClass4 = QStringLiteral("あいうえおかきくけこさしすせそたちつてとなにぬねのはひふへほまみむめもやゆよわゑをんぁぃぅぇぉがぎぐげござじずぜぞだじずでどぱぴぷぺぽ　");
const QString kClass5 = QStringLiteral("０１２３４５６７８９");
const QString kClass7 = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ#$%&'()=~!-.,/_<>+*@{} ");
const QString kClass8 = QStringLiteral("abcdefghijklmnopqrstuvwxyz");
const QString kClass9 = QStringLiteral("0123456789");

bool listed(const QString &list, const QString &ch)
{
    return list.contains(ch);
}

// The class of one character, or -1 when it counts in none. The lists are
// matched against the character as the code page holds it, so that a form
// the conversion folds into a listed one (− into －) counts with it.
int classOf(char32_t cp)
{
    const QString ch = base::fromCp932(base::toCp932(QString::fromUcs4(&cp, 1)));
    switch (base::charKindCp932(cp)) {
    case base::CharKind::SingleByte:
        if (listed(kClass9, ch)) return 9;
        if (listed(kClass7, ch)) return 7;
        if (listed(kClass8, ch)) return 8;
        return -1;
    case base::CharKind::DoubleByte:
        if (listed(kClass4, ch)) return 4;
        if (listed(kClass3, ch)) return 3;
        if (listed(kClass1, ch)) return 1;
        if (listed(kClass2, ch)) return 2;
        if (listed(kClass5, ch)) return 5;
        return 0;
    case base::CharKind::HalfWidthKana:
        return 6;
    }
    return -1;
}

} // namespace

void InitFitTable(FitState &f)
{
    static const FitWidthRow table[8] = {
        {12, {4.2, 3.1, 2.15, 3.7, 3.85, 2.6, 2.55, 2.65, 1.85, 2.1}},
        {11, {3.85, 2.85, 2.0, 3.4, 3.5, 2.4, 2.3, 2.4, 1.65, 1.9}},
        {10, {3.5, 2.55, 1.8, 3.1, 3.15, 2.2, 2.1, 2.2, 1.5, 1.75}},
        {9, {3.15, 2.3, 1.9, 2.8, 2.85, 2.0, 1.9, 2.0, 1.35, 1.55}},
        {8, {2.8, 2.05, 1.45, 2.5, 2.55, 1.75, 1.7, 1.8, 1.25, 1.4}},
        {7, {2.45, 1.8, 1.25, 2.2, 2.25, 1.55, 1.5, 1.55, 1.05, 1.2}},
        {6, {2.1, 1.55, 1.1, 1.85, 1.85, 1.35, 1.3, 1.35, 0.9, 1.05}},
        {5, {1.75, 1.3, 0.9, 1.55, 1.6, 1.1, 1.05, 1.1, 0.75, 0.85}},
    };
    for (int i = 0; i < 8; ++i)
        f.gFitTable[i] = table[i];
}

void FitFontSize(FitState &f)
{
    f.gFitSize = 12;
    if (f.gFitWidth == 0)
        return;
    InitFitTable(f);
    f.gFitCount.fill(0);
    // A character's class is found through the code page once per thread:
    // the lines of a batch of invoices ask for the same few hundred again.
    thread_local QHash<char32_t, int> classes;
    for (const char32_t cp : f.gFitText.toUcs4()) {
        auto known = classes.constFind(cp);
        if (known == classes.constEnd())
            known = classes.insert(cp, classOf(cp));
        const int c = *known;
        if (c >= 0)
            ++f.gFitCount[c];
    }
    double available = 0;
    if (f.gFitLines == 0 || f.gFitLines == 1)
        available = f.gFitWidth;
    else if (f.gFitLines == 2)
        available = f.gFitWidth * 2;
    else
        return;
    for (const FitWidthRow &row : f.gFitTable) {
        // Summed class by class in one order, so that a text at the edge
        // always gets the same answer.
        double width = 0;
        for (int c = 0; c < 10; ++c)
            width = width + f.gFitCount[c] * row.width[c];
        f.gFitTextWidth = width;
        if (width < available) {
            f.gFitSize = row.size;
            return;
        }
    }
}

} // namespace core
