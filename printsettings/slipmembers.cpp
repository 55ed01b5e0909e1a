// The settings of the sales-slip sheets, the ledger sheets and the plain-A4
// layouts, one Member each.
#include "printsettings/memberparts.h"
#include "printsettings/members.h"

namespace printsettings {

namespace {

using namespace parts;

// The settings that every sales-slip sheet has: margins, the four main
// blocks from headRow on, and the company-information switch after them.
struct SlipSizes
{
    QList<int> names, companyNames, infos;
};

void nameAndInfoBlocks(QList<Control> &c, const SlipSizes &sizes, Typing sizeTyping, Typing fontTyping, int row)
{
    block(c, Block::顧客名, sizes.names, sizeTyping, fontTyping, true, row);
    block(c, Block::自社名, sizes.companyNames, sizeTyping, fontTyping, true, row + 1);
    block(c, Block::顧客情報, sizes.infos, sizeTyping, fontTyping, false, row + 2);
    block(c, Block::自社情報, sizes.infos, sizeTyping, fontTyping, false, row + 3);
}

void mainBlocks(QList<Control> &c, const SlipSizes &sizes, Typing sizeTyping, Typing fontTyping, int row)
{
    nameAndInfoBlocks(c, sizes, sizeTyping, fontTyping, row);
    c << switchBox(u"自社情報印刷", true, Control::OnNull::On, false, row + 4, 0);
}

Member slipSheet(const char16_t *key, const char16_t *sheet)
{
    Member m;
    m.key = QString::fromUtf16(key);
    m.screen = QStringLiteral("SetPrn") + m.key;
    m.caption = QStringLiteral("売上伝票 ") + QString::fromUtf16(sheet);
    m.askSubject = m.noticeSubject = m.key + QStringLiteral(" 伝票設定");
    m.helpKey = m.key;
    m.buttons = Member::Buttons::TwoByTwo;
    return m;
}

// Sales-slip sheet D-402: two parts and a receipt.
Member d402()
{
    using B = Control::OnBlank;
    Member m = slipSheet(u"D402", u"D-402");
    QList<Control> &c = m.controls;
    c << title(u"タイトル1", u"タイトル１", u"売上伝票(控)", 0, 0) << number(u"T1", u"Ｔ1", B::Zero, 0, 1);
    c << title(u"タイトル2", u"タイトル２", u"売上伝票", 1, 0) << number(u"T2", u"Ｔ2", B::Zero, 1, 1);
    c << number(u"LM", u"レフトマージン(LM)", B::Null, 2, 0) << number(u"TM1", u"ＴM1", B::Zero, 2, 1)
      << number(u"TM3", u"ＴM3", B::Zero, 2, 2);
    c << number(u"TM", u"トップマージン(TM)", B::Null, 3, 0) << number(u"TM2", u"ＴM2", B::Zero, 3, 1);
    m.headRow = 4;
    const QList<int> names = sizeRange(9, 18) << 20;
    nameAndInfoBlocks(c, {names, names, sizeRange(8, 14)}, Typing::PickOnly, Typing::Free, 5);
    receiptBlocks(c, 9);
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

// Sales-slip sheet D-401: three parts, each under its own title.
Member d401()
{
    using B = Control::OnBlank;
    Member m = slipSheet(u"D401", u"D-401");
    QList<Control> &c = m.controls;
    c << title(u"タイトル1", u"タイトル１", u"売上伝票(控)", 0, 0) << number(u"T1", u"Ｔ1", B::Zero, 0, 1);
    c << title(u"タイトル2", u"タイトル２", u"売上伝票", 1, 0) << number(u"T2", u"Ｔ2", B::Zero, 1, 1);
    c << title(u"タイトル3", u"タイトル３", u"請求書", 2, 0) << number(u"T3", u"Ｔ3", B::Zero, 2, 1);
    // A Null title shows the word the sheet prints for it.
    c[c.size() - 6].nullTitle = QStringLiteral("納品書");
    c[c.size() - 4].nullTitle = QStringLiteral("請求書");
    c[c.size() - 2].nullTitle = QStringLiteral("納品書(控)");
    c << number(u"LM", u"レフトマージン(LM)", B::Null, 3, 0) << number(u"TM1", u"ＴM1", B::Zero, 3, 1)
      << number(u"TM3", u"ＴM3", B::Zero, 3, 2);
    c << number(u"TM", u"トップマージン(TM)", B::Null, 4, 0) << number(u"TM2", u"ＴM2", B::Zero, 4, 1);
    m.headRow = 5;
    const QList<int> names = sizeRange(9, 18) << sizeRange(20, 28, 2);
    mainBlocks(c, {names, names, sizeRange(7, 14) << 16 << 18}, Typing::Free, Typing::NoTyping, 6);
    // Three parts a third of the sheet each, two cut lines between them.
    m.markers = {
        label(u"TM", 2400, 30, 400),
        label(u"LM", 30, 3700, 400),
        label(u"TM1", 30, 260),
        label(u"タイトル1", 1800, 260, 1300),
        label(u"T1", 3200, 260, 400),
        frame(u"顧客名", 250, 620, 2400, 480),
        frame(u"顧客情報", 250, 1160, 2400, 760),
        frame(u"自社名", 2800, 620, 2300, 480),
        frame(u"自社情報", 2800, 1160, 2300, 760),
        line(2440),
        label(u"TM2", 30, 2560),
        label(u"タイトル2", 1800, 2560, 1300),
        label(u"T2", 3200, 2560, 400),
        frame(u"顧客名", 250, 2920, 2400, 480),
        frame(u"自社名", 2800, 2920, 2300, 480),
        line(4900),
        label(u"TM3", 30, 5020),
        label(u"タイトル3", 1800, 5020, 1300),
        label(u"T3", 3200, 5020, 400),
        frame(u"顧客名", 250, 5380, 2400, 480),
        frame(u"自社名", 2800, 5380, 2300, 480),
    };
    return m;
}

// Sales-slip sheets D-403 and D-405: two parts under their own titles, one
// cut line; the block frames of D-405 name the size they set.
Member twoPartSheet(const char16_t *key, const char16_t *sheet, const SlipSizes &sizes, bool sizeFrames)
{
    using B = Control::OnBlank;
    Member m = slipSheet(key, sheet);
    QList<Control> &c = m.controls;
    c << title(u"タイトル1", u"タイトル１", u"売上伝票(控)", 0, 0) << number(u"T1", u"Ｔ1", B::Zero, 0, 1);
    c << title(u"タイトル2", u"タイトル２", u"売上伝票", 1, 0) << number(u"T2", u"Ｔ2", B::Zero, 1, 1);
    c << number(u"LM", u"レフトマージン(LM)", B::Null, 2, 0) << number(u"TM1", u"ＴM1", B::Zero, 2, 1);
    c << number(u"TM", u"トップマージン(TM)", B::Null, 3, 0) << number(u"TM2", u"ＴM2", B::Zero, 3, 1);
    m.headRow = 4;
    mainBlocks(c, sizes, Typing::PickOnly, Typing::Free, 5);
    const char16_t *names[4] = {u"顧客名", u"顧客情報", u"自社名", u"自社情報"};
    const char16_t *sized[4] = {u"顧客名サイズ", u"顧客情報サイズ", u"自社名サイズ", u"自社情報サイズ"};
    const char16_t *const *f = sizeFrames ? sized : names;
    m.markers = {
        label(u"TM", 2400, 30, 400),
        label(u"LM", 30, 3400, 400),
        label(u"TM1", 30, 300),
        label(u"タイトル1", 1800, 300, 1300),
        label(u"T1", 3200, 300, 400),
        frame(f[0], 250, 760, 2400, 600),
        frame(f[1], 250, 1460, 2400, 1000),
        frame(f[2], 2800, 760, 2300, 600),
        frame(f[3], 2800, 1460, 2300, 1000),
        line(3690),
        label(u"TM2", 30, 3860),
        label(u"タイトル2", 1800, 3860, 1300),
        label(u"T2", 3200, 3860, 400),
        frame(f[0], 250, 4320, 2400, 600),
        frame(f[2], 2800, 4320, 2300, 600),
    };
    return m;
}

// Sales-slip sheet D-404: one slip under one title.
Member d404()
{
    using B = Control::OnBlank;
    Member m = slipSheet(u"D404", u"D-404");
    QList<Control> &c = m.controls;
    c << title(u"タイトル1", u"タイトル", u"売上伝票", 0, 0) << number(u"T1", u"Ｔ1", B::Zero, 0, 1);
    c << number(u"LM", u"レフトマージン(LM)", B::Null, 1, 0);
    c << number(u"TM", u"トップマージン(TM)", B::Null, 2, 0);
    m.headRow = 3;
    const QList<int> names = sizeRange(9, 18) << 20;
    mainBlocks(c, {names, names, sizeRange(8, 14)}, Typing::PickOnly, Typing::Free, 4);
    m.markers = {
        label(u"TM", 2400, 30, 400),
        label(u"LM", 30, 3600, 400),
        label(u"タイトル", 1800, 330, 1300),
        label(u"T1", 3200, 330, 400),
        frame(u"顧客名サイズ", 250, 800, 2400, 700),
        frame(u"顧客情報サイズ", 250, 1600, 2400, 1100),
        frame(u"自社名サイズ", 2800, 800, 2300, 700),
        frame(u"自社情報サイズ", 2800, 1600, 2300, 1100),
    };
    return m;
}

// Ledger sheets LG-401 and LG-402: the heading and the page margins only.
Member ledgerSheet(const char16_t *key, const char16_t *sheet, const char16_t *askSubject,
                   const char16_t *noticeSubject, std::optional<QString> nullTitle, bool standardButtons)
{
    using B = Control::OnBlank;
    Member m;
    m.key = QString::fromUtf16(key);
    m.screen = QStringLiteral("SetPrn") + m.key;
    m.caption = QStringLiteral("売上元帳 ") + QString::fromUtf16(sheet);
    m.askSubject = QString::fromUtf16(askSubject);
    m.noticeSubject = QString::fromUtf16(noticeSubject);
    m.helpKey = m.key;
    m.buttons = Member::Buttons::Column;
    m.buttonPictures = true;
    m.standardButtons = standardButtons;
    QList<Control> &c = m.controls;
    c << title(u"タイトル1", u"タイトル", u"売上元帳", 0, 0);
    c.last().nullTitle = nullTitle;
    c << number(u"LM", u"レフトマージン(LM)", B::Null, 1, 0);
    c << number(u"TM", u"トップマージン(TM)", B::Null, 2, 0);
    // One ledger page: heading and customer on top, the lines below.
    m.markers = {
        label(u"TM", 2400, 30, 400),
        label(u"LM", 30, 3600, 400),
        frame(u"タイトル", 1700, 330, 2000, 420),
        line(1100),
        line(1400),
    };
    return m;
}

// The plain-A4 layouts: one title, the page margins, the ruling colour; the
// title offset is kept though no A4 layout applies it.
Member a4(const char16_t *key, const char16_t *document, const char16_t *helpKey, const char16_t *defaultTitle)
{
    using B = Control::OnBlank;
    Member m;
    m.key = QString::fromUtf16(key);
    m.screen = QStringLiteral("SetPrn") + m.key;
    m.caption = QString::fromUtf16(document) + QStringLiteral("　A4白紙");
    m.askSubject = m.noticeSubject = QStringLiteral("A4白紙 伝票設定");
    m.helpKey = QString::fromUtf16(helpKey);
    m.buttons = Member::Buttons::Column;
    QList<Control> &c = m.controls;
    c << title(u"タイトル1", u"タイトル", defaultTitle, 0, 0);
    // The delivery note prints no title for a Null one.
    if (m.key == u"DA4")
        c.last().nullTitle = QString();
    c << number(u"T1", u"", B::Zero, 0, 1);
    c.last().hidden = true;
    c << number(u"LM", u"レフトマージン(LM)", B::Null, 1, 0);
    c << number(u"TM", u"トップマージン(TM)", B::Null, 2, 0);
    c << colour(u"白紙罫線色", u"白紙用紙の罫線の色", 3, 0);
    m.headRow = 4;
    const QList<int> names = sizeRange(9, 18) << 20;
    mainBlocks(c, {names, names, sizeRange(8, 14)}, Typing::PickOnly, Typing::NoTyping, 5);
    // A sample of the printed page: title, the customer on the left, the
    // company on the right, then the ruled lines.
    m.markers = {
        label(u"TM", 2400, 30, 400),
        label(u"LM", 30, 3600, 400),
        label(u"タイトル", 2100, 300, 1300),
        frame(u"顧客名", 250, 800, 2500, 560),
        frame(u"顧客情報", 250, 1420, 2500, 800),
        frame(u"自社名", 3000, 800, 2150, 560),
        frame(u"自社情報", 3000, 1420, 2150, 800),
        line(2600),
        line(2900),
        line(6600),
    };
    return m;
}

} // namespace

QList<Member> slipMembers()
{
    const QList<int> names = sizeRange(9, 18) << 20;
    const QList<int> d405Names = sizeRange(9, 18) << sizeRange(20, 32, 2);
    const QList<int> d405Company = sizeRange(11, 18) << sizeRange(20, 34, 2);
    return {
        d401(),
        d402(),
        twoPartSheet(u"D403", u"D-403", {names, names, sizeRange(8, 14)}, false),
        d404(),
        twoPartSheet(u"D405", u"D-405", {d405Names, d405Company, sizeRange(8, 14)}, true),
        // Both sheets print 顧客元帳 for a Null heading, and show it.
        ledgerSheet(u"LG401D", u"LG-401", u"LG-401 伝票設定", u"LG-401 伝票設定", QStringLiteral("顧客元帳"), false),
        ledgerSheet(u"LG402D", u"LG-402", u"LG402 伝票設定", u"LG-402 伝票設定", QStringLiteral("顧客元帳"), true),
        a4(u"DA4", u"売上伝票", u"DA4", u"売上伝票"),
        a4(u"BA4", u"請求書", u"A4", u"請求書"),
        a4(u"EA4", u"見積書", u"A4", u"見積書"),
    };
}

} // namespace printsettings
