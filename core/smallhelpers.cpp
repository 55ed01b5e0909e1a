/*
 * Independent helpers for progress, text, record sets and shared state. They keep nothing between
 * calls: each works on its arguments, and several change them in place, such as the text that
 * ChkTextLenB shortens or the hand-over and print fields that the Clear functions reset.
 */
#include "core/smallhelpers.h"

#include "platform/base/textcut.h"

#include <cmath>

namespace core {

void CalcProgress(Progress &p, qint64 counter)
{
    if (p.gProgressTotal == 0)
        return;
    // Rounded to the nearest whole number, a half to the even one.
    p.gProgressStep = static_cast<qint64>(std::nearbyint(static_cast<double>(p.gProgressTotal) / 9));
    // A total of 4 gives 4 / 9, rounded to 0, and the modulo below would then divide by zero.
    if (p.gProgressStep == 0)
        p.gProgressStep = 1;
    // With a total of 90 the step is 10, so counters 10, 20 and 30 each add 10 percent. A counter
    // of 0 is a multiple too and also adds 10.
    if (p.gProgressPercent < 100 && counter % p.gProgressStep == 0)
        p.gProgressPercent = std::min(p.gProgressPercent + 10, 100);
}

bool ChkTextLenB(QString &text, int limit)
{
    if (static_cast<qint64>(text.size()) * 2 <= limit)
        return true;
    // An odd limit rounds down: 5 allows two characters. A negative limit counts as 0.
    text.truncate(base::graphemeCut(text, std::max(limit, 0) / 2));
    return false;
}

int FindTrueRec(db::Recordset &rs, const QString &column)
{
    if (!rs.isValid() || rs.fieldIndex(column) < 0)
        return 0;
    return rs.findFirst([&](const db::Recordset &r) { return r.value(column).toBool(); }) ? 1 : 0;
}

// With "-" as separator, "A-B" gives "B" in mode 0 and "A" in mode 2.
db::Value CutStr(const QString &text, const db::Value &separator, int mode)
{
    if (mode == 2 && separator.isNumeric() && separator.toDouble() == 0) {
        const qsizetype nul = text.indexOf(QChar(u'\0'));
        const QString head = nul < 0 ? text : text.left(nul);
        return head.isEmpty() ? db::Value() : db::Value(head);
    }
    const qsizetype at = text.indexOf(separator.toString());
    if (at < 0)
        return text;
    switch (mode) {
    case 0: return text.mid(at + 1);
    case 2: return text.left(at);
    default: return {};
    }
}

void Clear売伝引数(HandOver &h)
{
    h.g見積転記 = false;
    h.g見積転記見積番号.clear();
    h.g見積転記売伝番号.clear();
}

void Clear請求書引数(PrintHeader &p)
{
    p.gInv住所1.clear();
    p.gInv住所2.clear();
    p.gInv請求日.clear();
    p.gInvFAX.clear();
    p.gInv敬称.clear();
    p.gInv名称.clear();
    p.gInv電話番号.clear();
    p.gInv郵便番号.clear();
    p.gInv請求期間開始.clear();
    p.gInv請求期間終了.clear();
    p.gInv合計金額 = {};
    p.gInv税計 = {};
    p.gInv売上計 = {};
    p.gInv前回請求額 = {};
    p.gInv入金計 = {};
}

QString trimBlanks(const QString &s)
{
    // b and e enclose the part kept, with e just past its end. For a text of blanks alone b
    // reaches e, and the result is empty.
    qsizetype b = 0, e = s.size();
    while (b < e && s[b] == u' ')
        ++b;
    while (e > b && s[e - 1] == u' ')
        --e;
    return s.mid(b, e - b);
}

} // namespace core
