// Draws the pictures of the pre-printed sheet models into the program
// folder's DenpyoImg/ at build time: for each model a filled-in example
// (…k.jpg) and the blank layout (….jpg), as clean diagrams of the sheet.
//
// Usage: rumo_denpyoimg <output folder>

#include "settings/senyodenpyo.h"

#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QStringList>

#include <cstdio>

namespace {

// Paints simplified pictures of sheet models and saves two JPEGs per model, one with example
// entries and one blank. main walks the picture list from the settings module, finds the matching
// Sheet by model code, and hands it to draw, which sets up the image and picks a painter by Kind.
// The painters stack blocks from top to bottom: header and table return the y where they end, so
// the next block can start there. Sizes are mostly fractions of the rectangle passed in, and the
// example figures come from one shared sample array, which keeps amounts and totals in agreement.
enum class Kind { Slip, Invoice, Summary, Continuous, Estimate, Labels, Envelope, Ledger };

// One row of the layout table in sheets(). A Sheet describes the form alone; the output file names
// come from the picture list that main walks.
struct Sheet
{
    // Compared with the picture list's model code in main, so it must match that spelling exactly.
    // It is also printed in the corner of the picture.
    const char *model;
    Kind kind;
    // Listed from top to bottom for Slip and Invoice, where the count also divides the page
    // height. Summary, Continuous, Estimate and Ledger take the first entry as their title, so for
    // these the list must not be empty; Labels and Envelope do not read it.
    QStringList parts;  // the titles of the parts the sheet is split into
    // Body rows of the table in each part, without the caption row. For Labels it is the number of
    // labels on the sheet, and for Continuous it also selects the layout (see draw). Summary and
    // Envelope do not read it and carry 0.
    int lines;
};

// Builds the table of known layouts. A model in the picture list without a row here makes main
// stop with an error, while a row here that the picture list does not mention is simply not drawn.
QList<Sheet> sheets()
{
    const QString 控 = QStringLiteral("納品書（控）");
    const QString 納品書 = QStringLiteral("納品書");
    const QString 受領書 = QStringLiteral("受領書");
    const QString 請求書 = QStringLiteral("請求書");
    return {
        {"D-401", Kind::Slip, {控, 納品書, 受領書}, 6},
        {"D-402", Kind::Slip, {控, 納品書}, 8},
        {"D-403", Kind::Slip, {控, 請求書, 納品書, 受領書}, 6},
        {"B-401", Kind::Invoice, {請求書}, 15},
        {"B-402", Kind::Invoice, {QStringLiteral("請求書（控）"), 請求書}, 8},
        {"B-403", Kind::Invoice, {請求書}, 12},
        {"B-404", Kind::Invoice, {請求書}, 15},
        {"B-405", Kind::Invoice, {請求書}, 14},
        {"B-601", Kind::Summary, {QStringLiteral("合計請求書")}, 0},
        {"D-501", Kind::Continuous, {納品書}, 6},
        {"B-501", Kind::Continuous, {請求書}, 10},
        {"E-401", Kind::Estimate, {QStringLiteral("御見積書")}, 15},
        {"K-401", Kind::Labels, {}, 12},
        {"W-401", Kind::Envelope, {}, 0},
        {"LG-401", Kind::Ledger, {QStringLiteral("得意先元帳")}, 30},
        {"LG-402", Kind::Ledger, {QStringLiteral("得意先元帳")}, 28},
    };
}

// kInk marks what belongs to the printed form, kFill the example entries written into it, and
// kTint the background of caption cells and highlighted boxes. Keeping to this split is what lets
// the filled picture be told apart from the form beneath it.
const QColor kInk(40, 60, 120);
const QColor kFill(30, 30, 30);
const QColor kTint(232, 238, 250);

// Sizes are in pixels, so the text scales with the picture's geometry and not with a screen
// resolution. The fraction is cut off and 6 is the floor: 7.8 gives 7, and 4.2 gives 6. The floor
// also keeps tiny rectangles from producing a size of 0, which Qt does not accept.
QFont font(double pixels, bool bold = false)
{
    QFont f(QStringLiteral("IPAPGothic"));
    f.setPixelSize(qMax(6, int(pixels)));
    f.setBold(bold);
    return f;
}

// Draws one line of text inside r. Pen and font are restored afterwards, so callers can mix this
// with their own line drawing without setting their pen again.
void text(QPainter &p, const QRectF &r, const QString &t, double size, int align = Qt::AlignCenter,
          const QColor &color = kInk, bool bold = false)
{
    p.save();
    p.setPen(color);
    p.setFont(font(size, bold));
    p.drawText(r, align | Qt::TextSingleLine, t);
    p.restore();
}

// Without the tint the rectangle has no brush, so it can be drawn over existing content as a plain
// outline. table relies on this when it frames the tinted caption row.
void box(QPainter &p, const QRectF &r, bool tinted = false)
{
    p.save();
    p.setPen(QPen(kInk, 1.2));
    p.setBrush(tinted ? QBrush(kTint) : Qt::NoBrush);
    p.drawRect(r);
    p.restore();
}

void perforation(QPainter &p, double y, double left, double right)
{
    p.save();
    p.setPen(QPen(QColor(120, 120, 120), 1, Qt::DashLine));
    p.drawLine(QPointF(left, y), QPointF(right, y));
    p.restore();
}

// An example article. The texts are UTF-8 bytes and must be read with fromUtf8. The line amount is
// not stored but worked out as qty times price wherever it is needed.
struct Sample
{
    const char *name;
    int qty;
    const char *unit;
    int price;
};

// The line amounts are 2400, 2400 and 1050, together 5850. The number of entries sets how many
// table rows get filled and at which row the ledger places its payment, so adding an entry moves
// those rows along.
const Sample kSamples[] = {
    {"コピー用紙 A4 500枚", 5, "冊", 480},
    {"ボールペン 黒", 20, "本", 120},
    {"クリアファイル 10枚組", 3, "袋", 350},
};

// Formats with the Japanese locale's digit grouping whatever the locale of the build machine, so
// 5850 becomes "5,850".
QString yen(qint64 v) { return QLocale(QLocale::Japanese).toString(v); }

// The header of a document: title, customer box, our company and the number.
double header(QPainter &p, const QRectF &r, const QString &title, bool filled, const QString &honorific)
{
    // The header is measured in h, the smaller of a twelfth of the height and a thirtieth of the
    // width, so that it fits both flat and narrow parts. For the four-part slip, a part about 189
    // high and 521 wide gives min(15.75, 17.4) = 15.75. The returned position lies 5.3 h below
    // r.top(): 1.6 title, 0.5 gap, 2.6 customer box and 0.6 gap, here about 83 pixels.
    const double u = r.height() / 12.0;  // one unit of the part's height
    const double h = qMin(u, r.width() / 30.0);
    text(p, QRectF(r.left(), r.top(), r.width(), h * 1.6), title, h * 1.1, Qt::AlignCenter, kInk, true);
    p.save();
    p.setPen(QPen(kInk, 1));
    const double tw = r.width() * 0.28;
    const double ty = r.top() + h * 1.6;
    p.drawLine(QPointF(r.center().x() - tw / 2, ty), QPointF(r.center().x() + tw / 2, ty));
    p.drawLine(QPointF(r.center().x() - tw / 2, ty + 2), QPointF(r.center().x() + tw / 2, ty + 2));
    p.restore();

    const double top = ty + h * 0.5;
    const QRectF customer(r.left(), top, r.width() * 0.48, h * 2.6);
    p.save();
    p.setPen(QPen(kInk, 1));
    p.drawLine(customer.bottomLeft(), customer.bottomRight());
    p.restore();
    // The honorific is part of the printed form and appears on the blank sheet too. It sits at the
    // right end of the customer line; the name below stops 1.5 h short of that end to leave room
    // for it.
    text(p, customer.adjusted(0, 0, -h * 0.2, 0), honorific, h * 0.7, Qt::AlignRight | Qt::AlignBottom);
    if (filled) {
        // Ends 1.1 h above the customer line, which leaves the strip beneath it for the larger
        // name.
        text(p, customer.adjusted(h * 0.2, 0, 0, -h * 1.1), QStringLiteral("〒100-0001  東京都千代田区見本町1-2-3"),
             h * 0.5, Qt::AlignLeft | Qt::AlignBottom, kFill);
        text(p, customer.adjusted(h * 0.2, 0, -h * 1.5, 0), QStringLiteral("見本商事株式会社"), h * 0.85,
             Qt::AlignLeft | Qt::AlignBottom, kFill);
    }

    const QRectF company(r.left() + r.width() * 0.58, top, r.width() * 0.42, h * 2.6);
    const QRectF number(company.left(), company.top(), company.width(), h * 0.8);
    box(p, number);
    // Three texts share this box: the caption at the left, the date at the right, and on the
    // filled sheet the number, indented by 1.4 h to clear the caption.
    text(p, number.adjusted(h * 0.2, 0, 0, 0), QStringLiteral("No."), h * 0.5, Qt::AlignLeft | Qt::AlignVCenter);
    text(p, number.adjusted(0, 0, -h * 0.2, 0), filled ? QStringLiteral("2024年 4月 15日") : QStringLiteral("年　 月　 日"),
         h * 0.5, Qt::AlignRight | Qt::AlignVCenter, filled ? kFill : kInk);
    if (filled)
        text(p, number.adjusted(h * 1.4, 0, 0, 0), QStringLiteral("000123"), h * 0.5, Qt::AlignLeft | Qt::AlignVCenter, kFill);
    // The company box begins 1 h below the top of the block, 0.2 h under the number box, and keeps
    // the remaining 1.6 h. Name and telephone number take one half each.
    const QRectF own = company.adjusted(0, h * 1.0, 0, 0);
    p.save();
    p.setPen(QPen(kInk, 1, Qt::DotLine));
    p.drawRect(own);
    p.restore();
    if (filled) {
        text(p, own.adjusted(h * 0.2, 0, 0, -own.height() / 2), QStringLiteral("株式会社 サンプル商店"), h * 0.6,
             Qt::AlignLeft | Qt::AlignVCenter, kFill);
        text(p, own.adjusted(h * 0.2, own.height() / 2, 0, 0), QStringLiteral("TEL 03-0000-0000"), h * 0.45,
             Qt::AlignLeft | Qt::AlignVCenter, kFill);
    } else {
        text(p, own, QStringLiteral("（自社名・住所・電話番号）"), h * 0.45);
    }
    return customer.bottom() + h * 0.6;
}

// The lines table: columns with captions, n rows; the first rows filled in.
double table(QPainter &p, const QRectF &r, const QStringList &captions, const QList<double> &widths, int rows,
             bool filled, const std::function<QStringList(int)> &sample)
{
    // One extra row is counted for the captions, so 6 lines in a height of 140 give rows of 20.
    const double rowH = r.height() / (rows + 1);
    double x = r.left();
    // Column edges, starting with the left border, so xs holds one entry more than widths. Column
    // c runs from xs[c] to xs[c + 1]; there must be at least as many widths as captions, and the
    // widths should add up to 1 for the last column to end at the right border.
    QList<double> xs{x};
    for (double w : widths) {
        x += w * r.width();
        xs << x;
    }
    // The tinted row goes first and the outer frame after it, so that the fill does not cover the
    // frame's line.
    box(p, QRectF(r.left(), r.top(), r.width(), rowH), true);
    box(p, r);
    p.save();
    p.setPen(QPen(kInk, 0.8));
    // Skips the first and last edges, which the frame has already drawn.
    for (int i = 1; i < xs.size() - 1; ++i)
        p.drawLine(QPointF(xs[i], r.top()), QPointF(xs[i], r.bottom()));
    p.setPen(QPen(kInk, 0.5));
    for (int i = 1; i <= rows; ++i)
        p.drawLine(QPointF(r.left(), r.top() + rowH * i), QPointF(r.right(), r.top() + rowH * i));
    p.restore();
    // Limited by the row height and by the table width, so that a table with few, tall rows does
    // not get text too wide for its columns.
    const double fs = qMin(rowH * 0.55, r.width() / 45.0);
    for (int c = 0; c < captions.size(); ++c)
        text(p, QRectF(xs[c], r.top(), xs[c + 1] - xs[c], rowH), captions[c], fs);
    if (filled) {
        // Asks the callback for the cells of each body row, counted from 0. An empty list leaves
        // the row blank, and cells beyond the captions are ignored.
        for (int row = 0; row < rows; ++row) {
            const QStringList cells = sample(row);
            for (int c = 0; c < cells.size() && c < captions.size(); ++c) {
                // Texts go left and figures right. The first column is always left-aligned; the
                // third is too in tables with more than five columns, because the article name
                // stands there in the invoice and the ledger. In the five-column tables the third
                // column is the unit, which goes right.
                const int align = c == 0 || (captions.size() > 5 && c == 2) ? Qt::AlignLeft | Qt::AlignVCenter
                                                                              : Qt::AlignRight | Qt::AlignVCenter;
                text(p, QRectF(xs[c] + 3, r.top() + rowH * (row + 1), xs[c + 1] - xs[c] - 6, rowH), cells[c], fs,
                     align, kFill);
            }
        }
    }
    return r.bottom();
}

// Gives name, quantity, unit, price and amount in this order. The invoice and ledger callbacks
// pick cells by index, so a change of order must be carried over to them.
QStringList sampleLine(int row)
{
    // Rows past the samples return an empty list, which table leaves blank and the invoice
    // callback passes on before indexing.
    if (row >= int(std::size(kSamples)))
        return {};
    const Sample &s = kSamples[row];
    return {QString::fromUtf8(s.name), QString::number(s.qty), QString::fromUtf8(s.unit), yen(s.price),
            yen(qint64(s.qty) * s.price)};
}

// The sum before tax, 2400 + 2400 + 1050 = 5850. Computing it from the samples keeps the totals
// boxes in step with the table lines.
qint64 sampleTotal()
{
    qint64 t = 0;
    for (const Sample &s : kSamples)
        t += qint64(s.qty) * s.price;
    return t;
}

// Boxes in a row: captions over values.
void totals(QPainter &p, const QRectF &r, const QStringList &captions, const QStringList &values, bool filled)
{
    // Shares the width equally among the captions, which therefore must not be empty. The upper 45
    // percent of each column holds the caption and the rest the value.
    const double w = r.width() / captions.size();
    for (int i = 0; i < captions.size(); ++i) {
        const QRectF cap(r.left() + w * i, r.top(), w, r.height() * 0.45);
        const QRectF val(cap.left(), cap.bottom(), w, r.height() - cap.height());
        box(p, cap, true);
        box(p, val);
        text(p, cap, captions[i], qMin(cap.height() * 0.6, w / 7.5));
        // The boxes are drawn even when there is no value for them, so a shorter values list
        // leaves the last ones blank.
        if (filled && i < values.size())
            text(p, val.adjusted(0, 0, -4, 0), values[i], qMin(val.height() * 0.55, w / 7.0),
                 Qt::AlignRight | Qt::AlignVCenter, kFill);
    }
}

void slipPart(QPainter &p, const QRectF &r, const QString &title, int lines, bool filled)
{
    const double y = header(p, r, title, filled, QStringLiteral("様"));
    // Keeps the lowest 16 percent of the part free for the totals and the remark: a gap of 2,
    // boxes of 12 and 2 left over. The table takes whatever lies between the header and this line.
    const double bottom = r.bottom() - r.height() * 0.16;
    table(p, QRectF(r.left(), y, r.width(), bottom - y),
          {QStringLiteral("品　名"), QStringLiteral("数量"), QStringLiteral("単位"), QStringLiteral("単価"), QStringLiteral("金　額")},
          {0.46, 0.12, 0.08, 0.14, 0.20}, lines, filled, sampleLine);
    const qint64 net = sampleTotal();
    // Ten percent in whole yen, with a fraction cut off by the integer division: 5850 gives 585,
    // and the total becomes 6435.
    const qint64 tax = net / 10;
    totals(p, QRectF(r.left() + r.width() * 0.4, bottom + r.height() * 0.02, r.width() * 0.6, r.height() * 0.12),
           {QStringLiteral("小計"), QStringLiteral("消費税"), QStringLiteral("合計")},
           {yen(net), yen(tax), yen(net + tax)}, filled);
    if (filled)
        text(p, QRectF(r.left(), bottom + r.height() * 0.02, r.width() * 0.38, r.height() * 0.12),
             QStringLiteral("備考: 毎度ありがとうございます"), r.height() * 0.035, Qt::AlignLeft | Qt::AlignVCenter, kFill);
}

void invoicePart(QPainter &p, const QRectF &r, const QString &title, int lines, bool filled)
{
    double y = header(p, r, title, filled, QStringLiteral("御中"));
    const double h = r.height() * 0.08;
    const qint64 net = sampleTotal();
    const qint64 tax = net / 10;
    // The amounts have to add up across the row: 52000 billed before and 52000 paid leave 0
    // carried over, so the new bill is just 5850 + 585 = 6435. With another carried amount the
    // last value would have to include it.
    totals(p, QRectF(r.left(), y, r.width(), h),
           {QStringLiteral("前回御請求額"), QStringLiteral("御入金額"), QStringLiteral("繰越金額"),
            QStringLiteral("今回御買上額"), QStringLiteral("消費税額"), QStringLiteral("今回御請求額")},
           {yen(52000), yen(52000), yen(0), yen(net), yen(tax), yen(net + tax)}, filled);
    y += h + r.height() * 0.02;
    table(p, QRectF(r.left(), y, r.width(), r.bottom() - y),
          {QStringLiteral("月日"), QStringLiteral("伝票No."), QStringLiteral("品　名"), QStringLiteral("数量"),
           QStringLiteral("単価"), QStringLiteral("金　額")},
          {0.09, 0.11, 0.40, 0.10, 0.13, 0.17}, lines, filled, [](int row) {
              // Rearranges the sample for six columns: a date and slip number go in front, and
              // quantity and unit share a cell. Row 0 becomes "4/3", "118", the name, "5冊", the
              // price and the amount; row 1 is dated "4/7" with number 119.
              QStringList l = sampleLine(row);
              if (l.isEmpty())
                  return l;
              return QStringList{QStringLiteral("4/%1").arg(3 + row * 4), QStringLiteral("%1").arg(118 + row), l[0],
                                 l[1] + l[2], l[3], l[4]};
          });
}

void summaryPart(QPainter &p, const QRectF &r, const QString &title, bool filled)
{
    double y = header(p, r, title, filled, QStringLiteral("御中"));
    text(p, QRectF(r.left(), y, r.width(), r.height() * 0.05),
         filled ? QStringLiteral("2024年 3月 21日 ～ 2024年 4月 20日 締切分") : QStringLiteral("年　 月　 日 ～ 　年　 月　 日 締切分"),
         r.height() * 0.022, Qt::AlignLeft | Qt::AlignVCenter, filled ? kFill : kInk);
    // From here y moves down by fixed shares of the height, each covering a block and the gap
    // after it. The totals rows are 0.10 high and step by 0.13 and 0.16, so a taller block needs a
    // larger step as well.
    y += r.height() * 0.07;
    const qint64 net = sampleTotal();
    const qint64 tax = net / 10;
    totals(p, QRectF(r.left(), y, r.width(), r.height() * 0.1),
           {QStringLiteral("前回御請求額"), QStringLiteral("御入金額"), QStringLiteral("繰越金額")},
           {yen(52000), yen(52000), yen(0)}, filled);
    y += r.height() * 0.13;
    totals(p, QRectF(r.left(), y, r.width(), r.height() * 0.1),
           {QStringLiteral("今回御買上額"), QStringLiteral("消費税額"), QStringLiteral("今回御請求額")},
           {yen(net), yen(tax), yen(net + tax)}, filled);
    y += r.height() * 0.16;
    const QRectF bank(r.left(), y, r.width(), r.height() * 0.14);
    box(p, bank);
    text(p, bank.adjusted(8, 4, 0, -bank.height() * 0.6), QStringLiteral("お振込先"), r.height() * 0.02,
         Qt::AlignLeft | Qt::AlignVCenter);
    if (filled)
        text(p, bank.adjusted(8, bank.height() * 0.35, 0, 0), QStringLiteral("見本銀行 本店 普通 1234567"),
             r.height() * 0.024, Qt::AlignLeft | Qt::AlignVCenter, kFill);
}

void estimate(QPainter &p, const QRectF &r, const QString &title, int lines, bool filled)
{
    double y = header(p, r, title, filled, QStringLiteral("御中"));
    const double h = r.height() * 0.035;
    const QStringList terms{QStringLiteral("有効期限"), QStringLiteral("支払条件"), QStringLiteral("受渡場所")};
    const QStringList termValues{QStringLiteral("御見積日より30日"), QStringLiteral("月末締め翌月末払い"),
                                 QStringLiteral("御社指定場所")};
    // Draws the three terms on the left half, each taking 1.2 h. Captions and rules are part of
    // the blank form; the values start 4 h in, past the captions.
    for (int i = 0; i < terms.size(); ++i) {
        const QRectF line(r.left(), y, r.width() * 0.5, h);
        text(p, line, terms[i], h * 0.6, Qt::AlignLeft | Qt::AlignVCenter);
        if (filled)
            text(p, line.adjusted(h * 4, 0, 0, 0), termValues[i], h * 0.6, Qt::AlignLeft | Qt::AlignVCenter, kFill);
        p.save();
        p.setPen(QPen(kInk, 0.8));
        p.drawLine(line.bottomLeft(), line.bottomRight());
        p.restore();
        y += h * 1.2;
    }
    const qint64 net = sampleTotal();
    // Goes back up by 3.6 h, the three term lines of 1.2 h, so the amount box starts level with
    // the first term on the right side. Adding or removing a term means changing this factor too.
    const QRectF amount(r.left() + r.width() * 0.55, y - h * 3.6, r.width() * 0.45, h * 2.4);
    box(p, amount, true);
    text(p, amount.adjusted(6, 0, 0, 0), QStringLiteral("御見積金額"), h * 0.65, Qt::AlignLeft | Qt::AlignVCenter);
    if (filled)
        text(p, amount.adjusted(0, 0, -8, 0), QStringLiteral("￥") + yen(net + net / 10) + QStringLiteral("-"), h * 0.9,
             Qt::AlignRight | Qt::AlignVCenter, kFill, true);
    y += h * 0.6;
    // Reserves the lowest tenth for the totals, which use 1.5 percent as a gap and 7.5 percent for
    // the boxes.
    const double bottom = r.bottom() - r.height() * 0.1;
    table(p, QRectF(r.left(), y, r.width(), bottom - y),
          {QStringLiteral("品　名"), QStringLiteral("数量"), QStringLiteral("単位"), QStringLiteral("単価"), QStringLiteral("金　額")},
          {0.46, 0.12, 0.08, 0.14, 0.20}, lines, filled, sampleLine);
    totals(p, QRectF(r.left() + r.width() * 0.4, bottom + r.height() * 0.015, r.width() * 0.6, r.height() * 0.075),
           {QStringLiteral("小計"), QStringLiteral("消費税"), QStringLiteral("合計")},
           {yen(net), yen(net / 10), yen(net + net / 10)}, filled);
}

void ledger(QPainter &p, const QRectF &r, const QString &title, int lines, bool monthly, bool filled)
{
    // Passes half the height, since header measures itself by the rectangle it gets and would
    // otherwise be free to grow with the tall page. The table then starts where the header ends,
    // not at the middle of the sheet.
    double y = header(p, QRectF(r.left(), r.top(), r.width(), r.height() * 0.5), title, filled, QStringLiteral("様"));
    QStringList caps{QStringLiteral("月日"), QStringLiteral("伝票No."), QStringLiteral("品　名"), QStringLiteral("数量"),
                     QStringLiteral("単価"), QStringLiteral("売上金額"), QStringLiteral("入金額"), QStringLiteral("残高")};
    table(p, QRectF(r.left(), y, r.width(), r.bottom() - y), caps, {0.08, 0.09, 0.29, 0.08, 0.11, 0.12, 0.11, 0.12},
          lines, filled, [monthly](int row) -> QStringList {
              // table asks for rows one by one and nothing is kept between calls, so the balance
              // is rebuilt from the opening 52000 for each row. It runs 54400, 56800 and 57850
              // over the three sales rows.
              qint64 balance = 52000;
              if (row == 0)
                  return {QStringLiteral("4/1"), QString(), QStringLiteral("前月繰越"), QString(), QString(), QString(),
                          QString(), yen(balance)};
              // Row 0 is the opening balance, so sample row - 1 belongs to row. The unit, l[2], is
              // left out because the ledger has no column for it.
              if (row <= int(std::size(kSamples))) {
                  for (int i = 0; i < row; ++i)
                      balance += qint64(kSamples[i].qty) * kSamples[i].price;
                  QStringList l = sampleLine(row - 1);
                  return {QStringLiteral("4/%1").arg(2 + row * 3), QString::number(118 + row), l[0], l[1], l[3], l[4],
                          QString(), yen(balance)};
              }
              // The row after the last sale pays off the opening 52000. What remains, 57850 -
              // 52000 = 5850, equals the sum of the samples, which is why sampleTotal() can stand
              // in as the balance.
              if (row == int(std::size(kSamples)) + 1)
                  return {QStringLiteral("4/20"), QString(), QStringLiteral("入金"), QString(), QString(), QString(),
                          yen(52000), yen(sampleTotal())};
              // The monthly variant adds a row with the sums of sales and payments, directly after
              // the payment.
              if (monthly && row == int(std::size(kSamples)) + 2)
                  return {QString(), QString(), QStringLiteral("＊＊ 月　計 ＊＊"), QString(), QString(),
                          yen(sampleTotal()), yen(52000), yen(sampleTotal())};
              return {};
          });
}

void labels(QPainter &p, const QRectF &r, int count, bool filled)
{
    const int cols = 2;
    // Whole rows of two, so count should be even and at least 2: 12 labels give 6 rows. An odd
    // count would put the last label below r, because the division drops the remainder.
    const int rows = count / cols;
    const double gap = r.width() * 0.03;
    const double w = (r.width() - gap) / cols;
    const double h = (r.height() - gap * (rows - 1)) / rows;
    const QStringList names{QStringLiteral("見本商事株式会社 御中"), QStringLiteral("サンプル工業 様"),
                            QStringLiteral("見本書店 御中"), QStringLiteral("試作電機株式会社 御中")};
    for (int i = 0; i < count; ++i) {
        // Fills from left to right, then downwards: label 5, counted from 0, lands in column 1 of
        // row 2.
        const QRectF cell(r.left() + (i % cols) * (w + gap), r.top() + (i / cols) * (h + gap), w, h);
        p.save();
        p.setPen(QPen(kInk, 1.2));
        p.drawRoundedRect(cell, 8, 8);
        p.restore();
        // The labels after the last name stay empty, so the filled sheet looks partly used. The
        // postal code and the block number are made from i + 1.
        if (filled && i < names.size()) {
            text(p, cell.adjusted(12, 6, 0, -h * 0.6), QStringLiteral("〒100-000%1").arg(i + 1), h * 0.12,
                 Qt::AlignLeft | Qt::AlignVCenter, kFill);
            text(p, cell.adjusted(12, h * 0.3, 0, -h * 0.35), QStringLiteral("東京都千代田区見本町%1-2-3").arg(i + 1),
                 h * 0.12, Qt::AlignLeft | Qt::AlignVCenter, kFill);
            text(p, cell.adjusted(12, h * 0.55, -8, -h * 0.1), names[i], h * 0.15, Qt::AlignLeft | Qt::AlignVCenter, kFill);
        }
    }
}

void envelope(QPainter &p, const QRectF &r, bool filled)
{
    // A long envelope seen from the front, flap open above it.
    const QRectF body(r.left() + r.width() * 0.2, r.top() + r.height() * 0.12, r.width() * 0.6, r.height() * 0.82);
    // The path is left open at its base. Qt closes it for filling but draws no line there; the top
    // edge of the body, painted next, supplies it.
    QPainterPath flap;
    flap.moveTo(body.topLeft());
    flap.lineTo(body.center().x(), r.top());
    flap.lineTo(body.topRight());
    p.save();
    p.setPen(QPen(kInk, 1.2));
    p.setBrush(QColor(250, 246, 236));
    p.drawPath(flap);
    p.drawRect(body);
    p.restore();
    const QRectF window(body.left() + body.width() * 0.12, body.top() + body.height() * 0.08, body.width() * 0.76,
                        body.height() * 0.22);
    p.save();
    p.setPen(QPen(kInk, 1));
    // Painted after the body, in white, to stand out as an opening in the tinted paper. The
    // address has to follow it or it would be covered.
    p.setBrush(QColor(255, 255, 255));
    p.drawRoundedRect(window, 6, 6);
    p.restore();
    if (filled) {
        const double fs = window.width() / 17.0;
        text(p, window.adjusted(10, 6, 0, -window.height() * 0.6), QStringLiteral("〒100-0001"), fs * 0.9,
             Qt::AlignLeft | Qt::AlignVCenter, kFill);
        text(p, window.adjusted(10, window.height() * 0.32, 0, -window.height() * 0.34),
             QStringLiteral("東京都千代田区見本町1-2-3"), fs * 0.9, Qt::AlignLeft | Qt::AlignVCenter, kFill);
        text(p, window.adjusted(10, window.height() * 0.6, 0, 0), QStringLiteral("見本商事株式会社 御中"), fs,
             Qt::AlignLeft | Qt::AlignVCenter, kFill);
    } else {
        text(p, window, QStringLiteral("（宛名の窓）"), window.height() * 0.15);
    }
    text(p, QRectF(body.left(), body.bottom() - body.height() * 0.14, body.width(), body.height() * 0.1),
         QStringLiteral("株式会社 サンプル商店"), body.height() * 0.035, Qt::AlignCenter, filled ? kFill : kInk);
    // Fold marks of the sheet that goes in.
    p.save();
    p.setPen(QPen(QColor(150, 150, 150), 1, Qt::DashLine));
    for (int i = 1; i <= 2; ++i) {
        // Places the marks at 0.35 and 0.68 of the body's height, the first just below the window,
        // which ends at 0.30.
        const double y = body.top() + body.height() * (0.33 * i + 0.02);
        p.drawLine(QPointF(body.left() + 6, y), QPointF(body.right() - 6, y));
    }
    p.restore();
}

void continuous(QPainter &p, const QRectF &page, const Sheet &s, bool filled)
{
    // Tractor margins with their holes on both sides.
    const double margin = page.width() * 0.06;
    p.save();
    p.setPen(QPen(QColor(150, 150, 150), 1, Qt::DashLine));
    p.drawLine(QPointF(page.left() + margin, page.top()), QPointF(page.left() + margin, page.bottom()));
    p.drawLine(QPointF(page.right() - margin, page.top()), QPointF(page.right() - margin, page.bottom()));
    p.setPen(QPen(kInk, 1));
    // Holes are spaced by a share of the margin's width, so a taller page gets more of them and
    // not larger ones.
    for (double y = page.top() + margin * 0.5; y < page.bottom(); y += margin * 0.85) {
        p.drawEllipse(QPointF(page.left() + margin * 0.5, y), margin * 0.18, margin * 0.18);
        p.drawEllipse(QPointF(page.right() - margin * 0.5, y), margin * 0.18, margin * 0.18);
    }
    p.restore();
    // Insets the form by more than the margin at the sides, so it stays clear of the dashed tear
    // lines.
    const QRectF inner = page.adjusted(margin * 1.4, margin * 0.8, -margin * 1.4, -margin * 0.8);
    // The same test as wide in draw, and the two must agree: 6 lines use the slip form on a
    // landscape picture, 10 lines the invoice form on a portrait one.
    if (s.kind == Kind::Continuous && s.lines <= 6)
        slipPart(p, inner, s.parts.first(), s.lines, filled);
    else
        invoicePart(p, inner, s.parts.first(), s.lines, filled);
}

QImage draw(const Sheet &s, bool filled)
{
    const bool wide = s.kind == Kind::Continuous && s.lines <= 6;
    // Portrait pictures are 600 by 848, close to the 1 to 1.414 proportion of an A4 sheet; the
    // short continuous form is a little over twice as wide as it is high.
    const QSize size = wide ? QSize(760, 360) : QSize(600, 848);
    QImage img(size, QImage::Format_RGB32);
    // A new QImage holds undefined pixels, so the background has to be filled before painting
    // starts.
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);

    const QRectF page = QRectF(QPointF(0, 0), QSizeF(size)).adjusted(4, 4, -4, -4);
    p.setPen(QPen(QColor(180, 180, 180), 1));
    p.drawRect(page);
    const QRectF area = page.adjusted(page.width() * 0.06, page.height() * 0.04, -page.width() * 0.06,
                                      -page.height() * 0.04);

    // The model code, small, in the corner as the sheets carry it.
    text(p, QRectF(page.right() - 90, page.bottom() - 18, 84, 14), QString::fromLatin1(s.model), 10,
         Qt::AlignRight | Qt::AlignVCenter, QColor(130, 130, 130));

    switch (s.kind) {
    case Kind::Slip:
    case Kind::Invoice: {
        const int n = int(s.parts.size());
        // Parts divide the page, not the inset area, so that the perforations fall at exact
        // fractions of the sheet. Each form uses the middle 90 percent of its share: with four
        // parts of 210 pixels it is 189 high, with 10.5 free above and below.
        const double partH = page.height() / n;
        for (int i = 0; i < n; ++i) {
            const QRectF part(area.left(), page.top() + partH * i + partH * 0.05, area.width(), partH * 0.9);
            if (s.kind == Kind::Slip)
                slipPart(p, part, s.parts[i], s.lines, filled);
            else
                invoicePart(p, part, s.parts[i], s.lines, filled);
            // Draws the line at the top of each part but the first, which gives one perforation
            // fewer than there are parts.
            if (i > 0)
                perforation(p, page.top() + partH * i, page.left(), page.right());
        }
        break;
    }
    case Kind::Summary: summaryPart(p, area, s.parts.first(), filled); break;
    case Kind::Continuous: continuous(p, page, s, filled); break;
    case Kind::Estimate: estimate(p, area, s.parts.first(), s.lines, filled); break;
    case Kind::Labels: labels(p, area, s.lines, filled); break;
    case Kind::Envelope: envelope(p, area, filled); break;
    // The ledger models share one painter, and the model code decides whether the monthly total
    // row appears.
    case Kind::Ledger: ledger(p, area, s.parts.first(), s.lines, QLatin1String(s.model) == QLatin1String("LG-402"), filled); break;
    }
    // Ends painting before the image is returned, so that no painter is still active on it.
    p.end();
    return img;
}

} // namespace

// Returns 0 when the pictures are written, 2 for a wrong number of arguments and 1 for a failure.
// It stops at the first failure, and pictures saved before that stay in the folder.
int main(int argc, char **argv)
{
    // Must run before QGuiApplication is constructed, which is when Qt chooses its platform
    // plugin. The offscreen plugin lets the tool run on a build machine without a display; a
    // platform already set in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: rumo_denpyoimg <output folder>\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    // Creates missing parent folders as well, and succeeds when the folder already exists.
    if (!QDir().mkpath(out.path())) {
        std::fprintf(stderr, "cannot create %s\n", argv[1]);
        return 1;
    }
    const QList<Sheet> all = sheets();
    for (const settings::伝票画像 &pictures : settings::伝票画像一覧()) {
        auto it = std::find_if(all.begin(), all.end(), [&](const Sheet &s) { return pictures.model == QLatin1String(s.model); });
        if (it == all.end()) {
            std::fprintf(stderr, "no layout for %s\n", qPrintable(pictures.model));
            return 1;
        }
        for (bool filled : {true, false}) {
            // picture1 names the filled example and picture2 the blank layout.
            const QString file = out.filePath(filled ? pictures.picture1 : pictures.picture2);
            // The format is given explicitly, so the file is a JPEG whatever its extension; 90 is
            // the quality on Qt's scale from 0 to 100.
            if (!draw(*it, filled).save(file, "JPG", 90)) {
                std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
                return 1;
            }
        }
    }
    return 0;
}
