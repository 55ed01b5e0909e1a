/*
 * Tries out a set of independent helpers, one or two tests for each: progress counting, cutting
 * text to a byte limit, finding a ticked row, splitting and trimming strings, and clearing
 * hand-over arguments. Several of them work on the object passed in and not just through their
 * result, so the tests look at both: the text after a cut, the current row after a search, and the
 * fields a reset must leave alone.
 */
#include "core/smallhelpers.h"
#include "tests/support/testfiles.h"

#include <gtest/gtest.h>

using namespace core;

TEST(Progress, TenPercentPerNinthOfTheTotal)
{
    Progress p;
    p.gProgressTotal = 100;
    QList<int> raisedAt;
    for (int i = 1; i <= 100; ++i) {
        const int before = p.gProgressPercent;
        CalcProgress(p, i);
        if (p.gProgressPercent != before)
            raisedAt << i;
    }
    // The step is 100 / 9 = 11, and each multiple of it adds 10 percent. The ninth multiple is 99,
    // so the count ends at 90 and the last call, with 100, adds nothing.
    EXPECT_EQ(p.gProgressStep, 11);
    EXPECT_EQ(raisedAt, (QList<int>{11, 22, 33, 44, 55, 66, 77, 88, 99}));
    EXPECT_EQ(p.gProgressPercent, 90);

    Progress small;
    small.gProgressTotal = 4;  // 4 / 9 rounds to 0, taken as 1
    for (int i = 1; i <= 4; ++i)
        CalcProgress(small, i);
    EXPECT_EQ(small.gProgressStep, 1);
    EXPECT_EQ(small.gProgressPercent, 40);

    Progress capped;
    capped.gProgressTotal = 5;
    // 5 / 9 also ends as a step of 1, so each of these 21 calls is a multiple. Unlimited, they
    // would add up to 210; the percentage stops at 100.
    for (int i = 0; i <= 20; ++i)
        CalcProgress(capped, i);  // 0 counts as a multiple
    EXPECT_EQ(capped.gProgressPercent, 100);

    Progress none;
    // With a total of 0 the call changes nothing, even for index 0, which does raise the
    // percentage in the case above.
    CalcProgress(none, 0);
    EXPECT_EQ(none.gProgressPercent, 0);
    EXPECT_EQ(none.gProgressStep, 0);
}

TEST(TextLength, TwoBytesForEveryCharacter)
{
    const struct { QString text; bool fits; QString after; } cases[] = {
        {QString(20, u'あ'), true, QString(20, u'あ')},
        {QString(20, u'a'), true, QString(20, u'a')},
        {QString(21, u'a'), false, QString(20, u'a')},
        {QString(21, u'漢'), false, QString(20, u'漢')},
        {QString(21, u'ｱ'), false, QString(20, u'ｱ')},
        {QString(), true, QString()},
    };
    for (const auto &c : cases) {
        QString t = c.text;
        // The limit is in bytes, so 40 holds 20 characters, Latin letters and half-width kana
        // included. The result tells whether the text fitted; text that did not is cut in place.
        EXPECT_EQ(ChkTextLenB(t, 40), c.fits) << qPrintable(c.text);
        EXPECT_EQ(t, c.after);
    }
    QString odd = QStringLiteral("abcd");
    // An odd limit is not filled: two characters take 4 bytes, and a third would need 6, so 5
    // leaves "ab".
    EXPECT_FALSE(ChkTextLenB(odd, 5));
    EXPECT_EQ(odd, "ab");
}

TEST(TextLength, TheCutNeverFallsInsideACharacter)
{
    // A surrogate pair counts four bytes; the cut goes back to the start of
    // the character it would split, whole flags and marks included.
    const struct { const char *name; QString text; int limit; QString after; } cases[] = {
        {"surrogate pair", QStringLiteral("ab𠮷c"), 6, QStringLiteral("ab")},
        {"pair that fits whole", QStringLiteral("ab𠮷c"), 8, QStringLiteral("ab𠮷")},
        {"emoji", QStringLiteral("ok😀😀"), 8, QStringLiteral("ok😀")},
        {"flag", QStringLiteral("a🇯🇵"), 6, QStringLiteral("a")},
        {"combining mark", QStringLiteral("aか\u3099b"), 4, QStringLiteral("a")},
    };
    for (const auto &c : cases) {
        QString t = c.text;
        // False in all cases, also where the pair is kept: "ab𠮷" takes 4 + 4 = 8 bytes and fits,
        // but the c after it makes 10. In the last case か ends exactly at byte 4, yet its mark
        // would be left behind, so the cut goes back to "a".
        EXPECT_FALSE(ChkTextLenB(t, c.limit)) << c.name;
        EXPECT_EQ(t, c.after) << c.name;
    }
}

TEST(FindTrueRec, MovesToTheFirstTickedRow)
{
    testing_support::TestFiles f;
    db::Database work = f.openWork();
    ASSERT_FALSE(work.exec(QStringLiteral("CREATE TEMP TABLE t (チェック BOOLEAN, 名称 TEXT)")));
    for (const auto &[tick, name] : {std::pair{0, "a"}, {0, "b"}})
        ASSERT_FALSE(work.exec(QStringLiteral("INSERT INTO t VALUES (?, ?)"), {tick, QString::fromUtf8(name)}));
    db::Recordset rs = work.query(QStringLiteral("SELECT * FROM t ORDER BY rowid"));
    EXPECT_EQ(FindTrueRec(rs, QStringLiteral("チェック")), 0);

    ASSERT_FALSE(work.exec(QStringLiteral("INSERT INTO t VALUES (1, 'c'), (NULL, 'd'), (1, 'e')")));
    rs = work.query(QStringLiteral("SELECT * FROM t ORDER BY rowid"));
    // The result is a flag, not a position or a count: c is the third row and two rows are ticked,
    // yet it is 1. Rows with 0 are passed over, and the recordset is left standing on the row
    // found.
    EXPECT_EQ(FindTrueRec(rs, QStringLiteral("チェック")), 1);
    EXPECT_EQ(rs["名称"].toString(), "c");
    EXPECT_EQ(FindTrueRec(rs, QStringLiteral("ないカラム")), 0);
}

TEST(CutStr, AtTheFirstSeparator)
{
    const QString text = QStringLiteral("abc def ghi");
    // Mode 2 gives the text before the separator and mode 0 the text after it; mode 3 gives null.
    // Without a separator in the text, these modes all return it whole, as the loop below shows.
    EXPECT_EQ(CutStr(text, QStringLiteral(" "), 2), db::Value(QStringLiteral("abc")));
    EXPECT_EQ(CutStr(text, QStringLiteral(" "), 0), db::Value(QStringLiteral("def ghi")));
    EXPECT_TRUE(CutStr(text, QStringLiteral(" "), 3).isNull());
    for (int mode : {0, 2, 3})
        EXPECT_EQ(CutStr(QStringLiteral("abcdef"), QStringLiteral(" "), mode), db::Value(QStringLiteral("abcdef"))) << mode;
    // The separator counts as one character in mode 0.
    EXPECT_EQ(CutStr(QStringLiteral("ab--cd"), QStringLiteral("--"), 0), db::Value(QStringLiteral("-cd")));
    EXPECT_EQ(CutStr(QStringLiteral(" lead"), QStringLiteral(" "), 2), db::Value(QString()));
}

TEST(CutStr, AtTheFirstNulCharacter)
{
    const QString withNul = QStringLiteral("C:\\data") + QChar(u'\0') + QStringLiteral("rest");
    EXPECT_EQ(CutStr(withNul, 0, 2), db::Value(QStringLiteral("C:\\data")));
    EXPECT_EQ(CutStr(QStringLiteral("whole"), 0, 2), db::Value(QStringLiteral("whole")));
    // Null also comes back when there is nothing before the cut, as with an empty text or one that
    // starts with the NUL.
    EXPECT_TRUE(CutStr(QString(), 0, 2).isNull());
    EXPECT_TRUE(CutStr(QString(QChar(u'\0')) + QStringLiteral("x"), 0, 2).isNull());
    // The text "0" is an ordinary separator.
    EXPECT_EQ(CutStr(QStringLiteral("a0b"), QStringLiteral("0"), 2), db::Value(QStringLiteral("a")));
    // In mode 0 the number 0 matches the character "0", unlike in mode 2, where it stands for the
    // NUL character.
    EXPECT_EQ(CutStr(QStringLiteral("a0b"), 0, 0), db::Value(QStringLiteral("b")));
}

// The grids indent names with ordinary blanks; a full-width space or a tab is
// part of the name.
TEST(TrimBlanks, OnlyOrdinaryBlanksAtBothEndsGo)
{
    struct Case { const char *in, *out; };
    const Case cases[] = {
        {"  鉛筆  ", "鉛筆"},
        {"赤 鉛筆", "赤 鉛筆"},
        {"　鉛筆　", "　鉛筆　"},
        {" \t鉛筆\t ", "\t鉛筆\t"},
        {"   ", ""},
        {"", ""},
    };
    // QString::trimmed could not stand in for this: it would also take the tabs and full-width
    // spaces that these cases keep.
    for (const Case &c : cases)
        EXPECT_EQ(trimBlanks(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
}

TEST(HandOverResets, EstimateTransfer)
{
    HandOver h;
    h.g見積転記 = true;
    h.g見積転記見積番号 = QStringLiteral("12");
    h.g見積転記売伝番号 = QStringLiteral("345");
    h.gOpen売伝番号 = QStringLiteral("9");
    Clear売伝引数(h);
    EXPECT_FALSE(h.g見積転記);
    EXPECT_EQ(h.g見積転記見積番号, "");
    EXPECT_EQ(h.g見積転記売伝番号, "");
    EXPECT_EQ(h.gOpen売伝番号, "9");
}

TEST(HandOverResets, InvoiceHeaderKeepsWhatTheRoutinesSetThemselves)
{
    PrintHeader p;
    const base::Currency amount = base::Currency::fromYen(1234);
    p.gInv郵便番号 = QStringLiteral("1000001");
    p.gInv名称 = QStringLiteral("山田");
    p.gInv住所1 = p.gInv住所2 = p.gInv電話番号 = p.gInvFAX = p.gInv敬称 = p.gInv請求日 = QStringLiteral("x");
    p.gInv請求期間開始 = p.gInv請求期間終了 = QStringLiteral("2007/01/01");
    p.gInv前回請求額 = p.gInv売上計 = p.gInv税計 = p.gInv入金計 = p.gInv合計金額 = amount;
    p.gInv印刷名 = QStringLiteral("印刷名");
    p.gInv入金値引 = amount;
    p.gInvページ行数 = 30;
    p.gInv印刷部数 = 2;
    p.gInv但書 = QStringLiteral("お品代");
    p.gInv領収書番号 = 55;
    p.gInv印刷日付 = QDate(2007, 1, 31);
    // The fields were all given visible values first, so both halves can be seen: ten texts and
    // five amounts are cleared, while the seven fields checked at the end come through unchanged.
    Clear請求書引数(p);
    for (const QString *t : {&p.gInv郵便番号, &p.gInv名称, &p.gInv住所1, &p.gInv住所2, &p.gInv電話番号, &p.gInvFAX,
                             &p.gInv敬称, &p.gInv請求日, &p.gInv請求期間開始, &p.gInv請求期間終了})
        EXPECT_EQ(*t, "");
    for (const base::Currency *c : {&p.gInv前回請求額, &p.gInv売上計, &p.gInv税計, &p.gInv入金計, &p.gInv合計金額})
        EXPECT_TRUE(c->isZero());
    EXPECT_EQ(p.gInv印刷名, "印刷名");
    EXPECT_EQ(p.gInv入金値引, amount);
    EXPECT_EQ(p.gInvページ行数, 30);
    EXPECT_EQ(p.gInv印刷部数, 2);
    EXPECT_EQ(p.gInv但書, "お品代");
    EXPECT_EQ(p.gInv領収書番号, 55);
    EXPECT_EQ(p.gInv印刷日付, QDate(2007, 1, 31));
}
