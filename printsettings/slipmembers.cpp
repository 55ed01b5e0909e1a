// The settings of the sales-slip sheets, the ledger sheets and the plain-A4
// layouts, one Member each.
#include "printsettings/memberparts.h"
#include "printsettings/members.h"

namespace printsettings {

namespace {

using namespace parts;

// Sales-slip sheet D-402: two parts and a receipt.
Member d402()
{
    using B = Control::OnBlank;
    Member m;
    m.screen = QStringLiteral("SetPrnD402");
    m.key = QStringLiteral("D402");
    m.caption = QStringLiteral("売上伝票 D-402");
    m.askSubject = m.noticeSubject = QStringLiteral("D402 伝票設定");
    m.helpKey = QStringLiteral("D402");
    m.buttons = Member::Buttons::TwoByTwo;
    QList<Control> &c = m.controls;
    c << title(u"タイトル1", u"タイトル１", u"売上伝票(控)", 0, 0) << number(u"T1", u"Ｔ1", B::Zero, 0, 1);
    c << title(u"タイトル2", u"タイトル２", u"売上伝票", 1, 0) << number(u"T2", u"Ｔ2", B::Zero, 1, 1);
    c << number(u"LM", u"レフトマージン(LM)", B::Null, 2, 0) << number(u"TM1", u"ＴM1", B::Zero, 2, 1)
      << number(u"TM3", u"ＴM3", B::Zero, 2, 2);
    c << number(u"TM", u"トップマージン(TM)", B::Null, 3, 0) << number(u"TM2", u"ＴM2", B::Zero, 3, 1);
    m.headRow = 4;
    const QList<int> names = sizeRange(9, 18) << 20;
    const QList<int> infos = sizeRange(8, 14);
    block(c, Block::顧客名, names, Typing::PickOnly, Typing::Free, true, 5);
    block(c, Block::自社名, names, Typing::PickOnly, Typing::Free, true, 6);
    block(c, Block::顧客情報, infos, Typing::PickOnly, Typing::Free, false, 7);
    block(c, Block::自社情報, infos, Typing::PickOnly, Typing::Free, false, 8);
    const QList<int> receiptNames = QList<int>{11, 12} << sizeRange(14, 32, 2);
    block(c, Block::領収書自社名, receiptNames, Typing::Free, Typing::Free, false, 9);
    block(c, Block::領収書自社情報, sizeRange(8, 14) << 16 << 18 << 20, Typing::Free, Typing::Free, false, 10);
    block(c, Block::領収書顧客名, receiptNames, Typing::Free, Typing::Free, false, 11);
    block(c, Block::領収書金額, sizeRange(14, 38, 2), Typing::Free, Typing::Free, false, 12);
    c << switchBox(u"自社情報印刷", true, Control::OnNull::On, false, 13, 0);
    // The sheet: the first part with its title at the top, the second below
    // the first cut line, the receipt below the second.
    m.markers = {
        label(u"TM", 2400, 30, 400),
        label(u"LM", 30, 4300, 400),
        label(u"TM1", 30, 330),
        label(u"タイトル1", 1800, 330, 1300),
        label(u"T1", 3200, 330, 400),
        frame(u"顧客名", 250, 750, 2400, 560),
        frame(u"顧客情報", 250, 1400, 2400, 900),
        frame(u"自社名", 2800, 750, 2300, 560),
        frame(u"自社情報", 2800, 1400, 2300, 900),
        line(2900),
        label(u"TM2", 30, 3050),
        label(u"タイトル2", 1800, 3050, 1300),
        label(u"T2", 3200, 3050, 400),
        line(5450),
        label(u"TM3", 30, 5600),
        frame(u"領収書自社名", 2800, 5950, 2300, 560),
        frame(u"領収書自社情報", 2800, 6600, 2300, 650),
    };
    return m;
}

} // namespace

QList<Member> slipMembers()
{
    return {d402()};
}

} // namespace printsettings
