// The settings of the invoice sheets, the summary invoice and the estimate
// sheet, one Member each, with the drawing of each blank sheet.
#include "printsettings/memberparts.h"
#include "printsettings/members.h"

#include <utility>

namespace printsettings {

namespace {

using namespace parts;
using B = Control::OnBlank;
using N = Control::OnNull;

// White has to be given as a fill of its own, because a frame's back of 0 means no fill.
constexpr unsigned kWhite = 0xFFFFFF;
// The receipt's frames, in the peach of the sheet's receipt part.
constexpr unsigned kPeach = 0xFDE6D7;
constexpr unsigned kPeachLight = 0xFDEBDF;

// Starts a layout with its texts, all derived from the key: B401 gives the subject "B401 伝票設定" for
// both the question and the notice. Controls and markers are left empty, and headRow, sheetHeight
// and buttons keep their defaults until the caller sets them.
Member sheet(const char16_t *screen, const char16_t *key, const char16_t *caption)
{
    Member m;
    m.screen = QString::fromUtf16(screen);
    m.key = QString::fromUtf16(key);
    m.caption = QString::fromUtf16(caption);
    m.askSubject = m.noticeSubject = m.key + QStringLiteral(" 伝票設定");
    m.helpKey = m.key;
    return m;
}

// The four blocks of every sheet, from `row` down: the two names with their
// bold boxes, then the two informations.
void mainBlocks(QList<Control> &c, const QList<int> &names, const QList<int> &infos, int row)
{
    // Takes four grid rows, so the caller's next free row is row + 4: from row 3 the blocks fill
    // rows 3 to 6. The name blocks add three controls each and the information blocks two, in the
    // order they are listed here.
    block(c, Block::顧客名, names, Typing::PickOnly, Typing::Free, true, row);
    block(c, Block::自社名, names, Typing::PickOnly, Typing::Free, true, row + 1);
    block(c, Block::顧客情報, infos, Typing::PickOnly, Typing::Free, false, row + 2);
    block(c, Block::自社情報, infos, Typing::PickOnly, Typing::Free, false, row + 3);
}

// For a title whose Null differs from its cleared state: クリア shows `cleared`, a Null column shows
// `onNull`. With title() alone both would show the same text.
Control titleWithNull(const char16_t *caption, const char16_t *cleared, const char16_t *onNull)
{
    Control t = title(u"タイトル1", caption, cleared, 0, 0);
    t.nullTitle = QString::fromUtf16(onNull);
    return t;
}

// 9 to 18 one apart, then 20, 22, 24, 26 and 28: fifteen sizes.
const QList<int> kNames28 = sizeRange(9, 18) << sizeRange(20, 28, 2);
const QList<int> kInfos14 = sizeRange(8, 14);

using Column = std::pair<const char16_t *, int>;

// A ruled table of the sheet: a row of heads, then `rows` rows.
void table(QList<Marker> &out, int x, int y, const QList<Column> &columns, int headHeight, int rows, int rowHeight)
{
    // The column widths alone set the table's width, and the height is the heads plus the rows.
    // The invoice lines of B-401 come to 4575 wide and 220 + 38 × 120 = 4780 high, so from y 2340
    // they end at 7120, inside the default sheet height of 7380. Check this sum when changing a
    // row count or height.
    int width = 0;
    for (const Column &c : columns)
        width += c.second;
    const int height = headHeight + rows * rowHeight;
    out << rule(x, y, width, height) << rule(x, y + headHeight, width, 0);
    int left = x;
    // A vertical line follows each column but the last, whose right edge the outer box already
    // draws.
    for (qsizetype i = 0; i < columns.size(); ++i) {
        out << printed(columns[i].first, left, y, columns[i].second, headHeight);
        left += columns[i].second;
        if (i + 1 < columns.size())
            out << rule(left, y, 0, height);
    }
    // Starts at 1 and stops before `rows`, since the line under the heads and the bottom of the
    // box are drawn above. A table of one row therefore gets no line here.
    for (int r = 1; r < rows; ++r)
        out << rule(x, y + headHeight + r * rowHeight, width, 0);
}

// The amount boxes of an invoice: one row under its heads.
void amounts(QList<Marker> &out, int x, int y, const QList<const char16_t *> &heads, int width, int boxHeight)
{
    // The boxes share the width equally by whole-number division, and the remainder is dropped:
    // 4575 over six heads gives 762 each, so the row is 4572 wide, 3 twips short. Five heads
    // divide evenly, at 915. The heads are 190 high, so the whole takes 190 + boxHeight downwards.
    QList<Column> columns;
    for (const char16_t *h : heads)
        columns << Column{h, width / int(heads.size())};
    table(out, x, y, columns, 190, 1, boxHeight);
}

// The order here is the order of the boxes from left to right.
const QList<const char16_t *> kInvoiceAmounts = {u"前回請求額", u"御入金額", u"繰越金額",
                                                 u"今回売上額", u"消費税額", u"今回請求額"};
// These widths add up to 4575, the width passed to amounts() beside them, which keeps the right
// edges of the two tables together. Widening one column means narrowing another.
const QList<Column> kInvoiceLines = {{u"日付", 430},   {u"伝票番号", 520}, {u"品名", 1555}, {u"数量", 420},
                                     {u"単位", 330},   {u"単価", 560},     {u"金額", 760}};

// The customer's name line with its honorific.
void customerLine(QList<Marker> &out, int x, int y)
{
    // y is the height of the underline, not the top of the text: the honorific's box runs from y -
    // 280 to y - 10, so it stands just above the line. It starts 20 twips before the line's end
    // and reaches x + 2120.
    out << rule(x, y, 1900, 0) << printed(u"様", x + 1880, y - 280, 240, 270);
}

// Invoice sheet B-401: invoice details, the customer at the upper left and
// the company at the upper right, its title printed on the sheet.
Member b401()
{
    // Grid rows run from the margins in 0 and 1 through the list heads in 2 and the blocks in 3 to
    // 6 to the switches in 7; a row put in between moves all those after it. There is no title
    // control, as the title is part of the sheet's printed words.
    Member m = sheet(u"SetPrnB401", u"B401", u"請求書 B-401");
    QList<Control> &c = m.controls;
    c << number(u"LM", u"レフトマージン(LM)", B::Null, 0, 0);
    c << number(u"TM", u"トップマージン(TM)", B::Null, 1, 0);
    m.headRow = 2;
    mainBlocks(c, kNames28, kInfos14, 3);
    // The first switch is hidden but stays in the controls, so columns() still names its column.
    c << switchBox(u"数量計印刷", false, N::Keep, true, 7, 0) << switchBox(u"自社情報印刷", true, N::On, false, 7, 1);

    QList<Marker> &s = m.markers;
    s << printed(u"請　求　書", 1250, 60, 1300, 330) << rule(1350, 390, 1100, 0);
    customerLine(s, 480, 1350);
    s << printed(u"下記の通りご請求申し上げます。", 480, 1420, 1900, 200);
    s << printed(u"頁", 4800, 1420, 250, 200);
    amounts(s, 480, 1680, kInvoiceAmounts, 4575, 330);
    table(s, 480, 2340, kInvoiceLines, 220, 38, 120);
    // The frames show where the blocks print: the customer name's ends at 960 + 375 = 1335, just
    // above the underline at 1350.
    s << frame(u"自社名", 3300, 240, 1635, 315, kWhite) << frame(u"自社情報", 3300, 600, 1695, 675, kWhite)
      << frame(u"顧客情報", 480, 480, 1815, 435, kWhite) << frame(u"顧客名", 480, 960, 1755, 375, kWhite)
      << label(u"TM", 2700, 60, 400) << label(u"LM", 60, 2640, 400) << line(2520, 480);
    return m;
}

// Invoice sheets B-402 to B-404: a title of ours with its offset; the
// markers differ by sheet.
Member b40x(const char16_t *screen, const char16_t *key, const char16_t *caption)
{
    // Sets up the controls alone; the caller adds the markers. The title takes grid row 0 with its
    // offset beside it, so everything below lies one row lower than on B-401: heads in 3, blocks
    // in 4 to 7, switches in 8.
    Member m = sheet(screen, key, caption);
    QList<Control> &c = m.controls;
    // クリア empties the title, while a Null column shows 請求書. An empty T1 saves 0, whereas the empty
    // margins below save Null.
    c << titleWithNull(u"タイトル", u"", u"請求書") << number(u"T1", u"Ｔ1", B::Zero, 0, 1);
    c << number(u"LM", u"レフトマージン(LM)", B::Null, 1, 0);
    c << number(u"TM", u"トップマージン(TM)", B::Null, 2, 0);
    m.headRow = 3;
    mainBlocks(c, kNames28, kInfos14, 4);
    c << switchBox(u"数量計印刷", false, N::Keep, true, 8, 0) << switchBox(u"自社情報印刷", true, N::On, false, 8, 1);
    return m;
}

// B-402: the lines with a running balance, no carried-forward box.
Member b402()
{
    Member m = b40x(u"SetPrnB402", u"B402", u"請求書 B-402");
    QList<Marker> &s = m.markers;
    customerLine(s, 360, 1290);
    s << printed(u"下記の通りご請求申し上げます。", 360, 1400, 1900, 200) << printed(u"頁", 4800, 1400, 250, 200);
    // Five boxes here, 915 wide each, as 繰越金額 is left out.
    amounts(s, 480, 1700, {u"前回請求額", u"御入金額", u"今回売上額", u"消費税額", u"今回請求額"}, 4575, 330);
    // 残高 takes the place of 単位, and the other widths are trimmed so that the total stays 4575. The
    // table ends at 2480 + 220 + 38 × 115 = 7070.
    table(s, 480, 2480,
          {{u"日付", 420}, {u"伝票番号", 500}, {u"品名", 1455}, {u"数量", 400}, {u"単価", 500}, {u"金額", 600},
           {u"残高", 700}},
          220, 38, 115);
    s << frame(u"自社名", 3240, 300, 1635, 315, kWhite) << frame(u"自社情報", 3240, 660, 1695, 675, kWhite)
      << frame(u"顧客情報", 360, 540, 1815, 375, kWhite) << frame(u"顧客名", 360, 960, 1815, 315, kWhite)
      << label(u"タイトル", 600, 240) << label(u"T1", 1500, 0, 400) << drop(1320, 0, 260)
      << label(u"TM", 2520, 60, 400) << label(u"LM", 60, 2820, 400) << line(2700, 480);
    return m;
}

// B-403: the customer's telephone under the address; half as many lines,
// twice as high.
Member b403()
{
    Member m = b40x(u"SetPrnB403", u"B403", u"請求書 B-403");
    QList<Marker> &s = m.markers;
    customerLine(s, 360, 1290);
    s << printed(u"下記の通りご請求申し上げます。", 360, 1400, 1900, 200) << printed(u"頁", 4800, 1400, 250, 200);
    amounts(s, 480, 1700, kInvoiceAmounts, 4575, 330);
    // 19 rows of 230 take the same 4370 twips as the 38 rows of 115 on B-402, so both tables end
    // at 7070.
    table(s, 480, 2480, kInvoiceLines, 220, 19, 230);
    s << frame(u"自社名", 3240, 300, 1635, 315, kWhite) << frame(u"自社情報", 3240, 660, 1695, 675, kWhite)
      << frame(u"顧客情報", 360, 540, 1815, 375, kWhite) << frame(u"顧客名", 360, 960, 1815, 315, kWhite)
      << label(u"タイトル", 660, 180) << label(u"T1", 1500, 0, 400) << drop(1380, 0, 220)
      << label(u"TM", 2520, 60, 400) << label(u"LM", 60, 2820, 400) << line(2700, 480);
    return m;
}

// B-404: a half sheet of ten lines.
Member b404()
{
    Member m = b40x(u"SetPrnB404", u"B404", u"請求書 B-404");
    // The marker positions below have to fit this shorter height: the table ends at 1800 + 190 +
    // 10 × 150 = 3490, and the edge for LM is drawn at 1860 instead of 2700.
    m.sheetHeight = 3675;
    QList<Marker> &s = m.markers;
    customerLine(s, 360, 1170);
    s << printed(u"頁", 4800, 1170, 250, 160);
    amounts(s, 480, 1260, kInvoiceAmounts, 4575, 250);
    table(s, 480, 1800, kInvoiceLines, 190, 10, 150);
    s << frame(u"自社名サイズ", 3240, 120, 1635, 315, kWhite) << frame(u"自社情報サイズ", 3240, 480, 1695, 615, kWhite)
      << frame(u"顧客情報サイズ", 360, 480, 1815, 315, kWhite) << frame(u"顧客名サイズ", 360, 840, 1815, 315, kWhite)
      << label(u"タイトル", 660, 240) << label(u"T1", 1560, 0, 400) << drop(1380, 0, 280)
      << label(u"TM", 2520, 60, 400) << label(u"LM", 60, 1980, 400) << line(1860, 480);
    return m;
}

// B-405: the invoice above, the receipt below the cut line.
Member b405()
{
    Member m = sheet(u"SetPrnB405", u"B405", u"請求書 B-405");
    m.buttons = Member::Buttons::TwoByTwo;
    QList<Control> &c = m.controls;
    // Uses plain title(), so クリア and a Null column both show 請求書.
    c << title(u"タイトル1", u"タイトル１", u"請求書", 0, 0) << number(u"T1", u"Ｔ1", B::Zero, 0, 1);
    c << number(u"LM", u"レフトマージン(LM)", B::Null, 1, 0) << number(u"TM", u"トップマージン(TM)", B::Null, 1, 1);
    m.headRow = 2;
    // The invoice's blocks take rows 3 to 6 and the receipt's 7 to 10, which is why the switches
    // start at 11. The name sizes stop at 20 here.
    mainBlocks(c, sizeRange(9, 18) << 20, kInfos14, 3);
    receiptBlocks(c, 7);
    c << switchBox(u"数量計印刷", true, N::On, true, 11, 0) << switchBox(u"領収書番号印刷", true, N::On, false, 11, 1);
    c << switchBox(u"自社情報印刷", true, N::On, false, 12, 1);

    QList<Marker> &s = m.markers;
    customerLine(s, 240, 1050);
    s << printed(u"頁", 4800, 1040, 250, 180);
    amounts(s, 480, 1250, kInvoiceAmounts, 4575, 260);
    // Ends at 1800 + 200 + 14 × 195 = 4730, just above the キリトリ words at 4760 and the cut line at
    // 4900. One more row would run over both.
    table(s, 480, 1800, kInvoiceLines, 200, 14, 195);
    s << rule(0, 4900, 5355, 0) << printed(u"キリトリ", 2300, 4760, 800, 140);
    s << printed(u"領　収　書", 1700, 4990, 1500, 300) << rule(1800, 5290, 1300, 0);
    s << rule(4000, 5000, 1050, 250) << printed(u"No.", 4000, 5000, 300, 250);
    s << printed(u"年　　月　　日", 3500, 5330, 1550, 220);
    customerLine(s, 480, 5620);
    s << rule(2000, 5700, 1900, 420) << printed(u"￥", 2000, 5700, 180, 420);
    s << printed(u"但し", 480, 6200, 300, 200) << rule(800, 6390, 3200, 0);
    s << printed(u"上記正に領収いたしました。", 1380, 6360, 2055, 170);
    s << rule(240, 6550, 950, 700) << printed(u"収入印紙", 240, 6550, 950, 700);
    s << rule(4300, 6580, 650, 650) << printed(u"印", 4300, 6580, 650, 650);
    // The fill tells the two halves apart: white frames belong to the invoice, peach ones to the
    // receipt below the cut line.
    s << frame(u"自社名", 3360, 180, 1695, 315, kWhite) << frame(u"自社情報", 3360, 540, 1695, 615, kWhite)
      << frame(u"顧客情報", 240, 420, 1815, 315, kWhite) << frame(u"顧客名", 240, 780, 1815, 255, kWhite)
      << frame(u"領収書顧客名", 480, 5340, 1635, 255, kPeach) << frame(u"領収書金額", 2160, 5760, 1575, 315, kPeach)
      << frame(u"領収書自社名", 1380, 6540, 2055, 255, kPeach)
      << frame(u"領収書自社情報", 1380, 6840, 2055, 315, kPeachLight);
    s << label(u"タイトル", 720, 180) << label(u"T1", 1680, 0, 400) << drop(1440, 0, 220)
      << label(u"TM", 2700, 60, 400) << label(u"LM", 60, 3420, 400) << line(3360, 480);
    return m;
}

// Summary invoice sheet B-601: three invoices one below another, each
// moved down by its own offset, parted by two cut lines.
Member b601()
{
    Member m = sheet(u"SetPrnB601", u"B601", u"合計請求書 B-601");
    QList<Control> &c = m.controls;
    // Listed in the order Tab takes them: the margins, then the three parts.
    c << number(u"LM", u"レフトマージン(LM)", B::Null, 0, 0) << number(u"TM", u"トップマージン(TM)", B::Null, 1, 0);
    // One offset for each of the three parts, placed in the columns beside the margins; left
    // empty, each saves 0.
    c << number(u"TM1", u"ＴM1", B::Zero, 0, 1) << number(u"TM2", u"ＴM2", B::Zero, 1, 1)
      << number(u"TM3", u"ＴM3", B::Zero, 0, 2);
    m.headRow = 2;
    mainBlocks(c, kNames28, sizeRange(8, 14) << 16 << 18, 3);
    c << switchBox(u"自社情報印刷", true, N::On, false, 7, 1);

    // The height of one invoice; three of them make 7380, the default sheet height. The parts
    // start at 0, 2460 and 4920.
    constexpr int kPart = 2460;
    QList<Marker> &s = m.markers;
    for (int part = 0; part < 3; ++part) {
        const int top = part * kPart;
        s << printed(u"合　計　請　求　書", 1800, top + 120, 1700, 280) << rule(1900, top + 400, 1500, 0);
        s << printed(u"日付", 3700, top + 120, 400, 200) << rule(4100, top + 320, 950, 0);
        customerLine(s, 560, top + 1170);
        s << printed(u"請求期間", 560, top + 1360, 700, 200) << rule(1260, top + 1560, 1700, 0);
        amounts(s, 460, top + 1660, {u"前回請求額", u"入金額", u"繰越額", u"税抜額", u"税額", u"合計金額"}, 4440, 330);
    }
    // The frames stand outside the loop, so they are drawn over the first invoice only, though the
    // sheet has one set of block controls for all three parts.
    s << frame(u"顧客情報", 560, 470, 1800, 330, kWhite) << frame(u"顧客名", 560, 850, 1800, 300, kWhite)
      << frame(u"自社名", 3010, 500, 1700, 280, kWhite) << frame(u"自社情報", 3010, 850, 1800, 560, kWhite);
    s << label(u"TM", 4700, 30, 400) << label(u"LM", 60, 1500, 400) << line(1440, 480);
    s << drop(300, 0, 300) << label(u"TM1", 360, 60, 500);
    // A label is 240 high, so starting 250 above the cut line leaves it 10 twips clear of that
    // line.
    s << line(kPart) << label(u"切取線　1", 4200, kPart - 250, 1100);
    s << drop(300, kPart, 300) << label(u"TM2", 360, kPart + 60, 500);
    s << line(2 * kPart) << label(u"切取線　2", 4200, 2 * kPart - 250, 1100);
    s << drop(300, 2 * kPart, 300) << label(u"TM3", 360, 2 * kPart + 60, 500);
    return m;
}

// Estimate sheet E-401: its title and the titles of the four seal boxes.
Member e401()
{
    Member m = sheet(u"SetPrnE401", u"E401", u"見積書 E-401");
    QList<Control> &c = m.controls;
    // A Null title prints お見積書, and shows it.
    c << titleWithNull(u"タイトル", u"", u"お見積書");
    // Stands in row 0 over column 2, directly above the four seal-box titles in rows 1 to 4. Those
    // rows are also why the list heads wait until row 5.
    m.heads = {{QStringLiteral("印鑑欄タイトル"), 0, 2}};
    // Listed in the order Tab takes them: the offsets, then the seal-box
    // titles one below another.
    c << number(u"LM", u"レフトマージン(LM)", B::Null, 1, 0) << number(u"TM", u"トップマージン(TM)", B::Null, 2, 0)
      << number(u"T1", u"Ｔ1", B::Zero, 1, 1);
    // With empty texts and no nullTitle, these show nothing both after クリア and for a Null.
    c << title(u"印鑑タイトル1", u"", u"", 1, 2) << title(u"印鑑タイトル2", u"", u"", 2, 2)
      << title(u"印鑑タイトル3", u"", u"", 3, 2) << title(u"印鑑タイトル4", u"", u"", 4, 2);
    m.headRow = 5;
    mainBlocks(c, sizeRange(9, 18) << sizeRange(20, 30, 2), kInfos14, 6);
    c << switchBox(u"自社情報印刷", true, N::On, false, 10, 1);

    QList<Marker> &s = m.markers;
    s << rule(360, 120, 1900, 270);
    customerLine(s, 360, 1110);
    const char16_t *heads[] = {u"件名", u"有効期限", u"支払条件", u"納入場所", u"納期"};
    for (int i = 0; i < 5; ++i)
        s << printed(heads[i], 360, 1200 + i * 220, 700, 200) << rule(360, 1400 + i * 220, 2300, 0);
    s << rule(360, 2320, 2400, 280) << printed(u"合計金額", 360, 2320, 700, 280);
    s << printed(u"No.", 3240, 150, 300, 200) << rule(3540, 350, 1500, 0);
    s << printed(u"年　　月　　日", 3540, 420, 1500, 220);
    // Four boxes of 450 side by side span 1800, the length of the line drawn across them next.
    // That line, 220 below their top, parts the title strip from the 400 left for the seal.
    for (int i = 0; i < 4; ++i)
        s << rule(3240 + i * 450, 1600, 450, 620);
    s << rule(3240, 1820, 1800, 0);
    table(s, 360, 2850, {{u"品名", 2055}, {u"数量", 500}, {u"単位", 400}, {u"単価", 700}, {u"金額", 900}}, 220, 20,
          200);
    s << frame(u"自社名", 3240, 780, 1635, 315, kWhite) << frame(u"自社情報", 3240, 1140, 1695, 375, kWhite)
      << frame(u"顧客情報", 360, 420, 1815, 375, kWhite) << frame(u"顧客名", 360, 840, 1815, 255, kWhite);
    s << label(u"タイトル", 600, 180) << label(u"T1", 1620, 0, 400) << drop(1440, 0, 240)
      << label(u"TM", 2520, 60, 400) << label(u"LM", 60, 2820, 400) << line(2700, 480)
      << label(u"印鑑タイトル", 3720, 1620, 1300);
    return m;
}

} // namespace

// Builds the list anew at each call, so a pointer to a Member in it lasts only as long as the
// caller keeps that list.
QList<Member> invoiceMembers()
{
    return {b401(), b402(), b403(), b404(), b405(), b601(), e401()};
}

} // namespace printsettings
