/*
 * Writes a page list as plain text that can be compared line by line. textDump makes the first
 * line from the caption and page setup, then walks the pages and their items in order, giving each
 * item one line. The helpers above it turn single values into text in one fixed form, so equal
 * pages give equal dumps.
 */
#include "platform/report/textdump.h"

#include <QStringList>

namespace report {

namespace {

QString number(double value)
{
    QString text = QString::number(value, 'f', 2);
    // Two decimals guarantee a point, so the loop stops there and never eats zeros of the whole
    // part: 100 goes from "100.00" to "100." and then to "100", and 10.5 ends as "10.5".
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text;
}

QString quoted(const QString &text)
{
    QString out;
    out.reserve(text.size() + 2);
    out += QLatin1Char('"');
    for (QChar ch : text) {
        // Escaping line breaks keeps an item on one line; escaping quotes and backslashes keeps
        // the closing quote recognisable, so a"b is written as "a\"b".
        if (ch == QLatin1Char('\n'))
            out += QLatin1String("\\n");
        else if (ch == QLatin1Char('\t'))
            out += QLatin1String("\\t");
        else if (ch == QLatin1Char('"') || ch == QLatin1Char('\\'))
            out += QLatin1Char('\\') + ch;
        else
            out += ch;
    }
    out += QLatin1Char('"');
    return out;
}

QString colour(const QColor &color)
{
    if (color == QColor(Qt::black))
        return QString();
    // The leading space belongs to the result, so callers append it directly and black leaves no
    // gap.
    return QLatin1Char(' ') + color.name(QColor::HexRgb);
}

QString kindName(PageItem::Kind kind)
{
    switch (kind) {
    case PageItem::Kind::Text: return QStringLiteral("text");
    case PageItem::Kind::Line: return QStringLiteral("line");
    case PageItem::Kind::Rectangle: return QStringLiteral("rect");
    case PageItem::Kind::RoundRectangle: return QStringLiteral("roundrect");
    case PageItem::Kind::Picture: return QStringLiteral("picture");
    }
    return QString();
}

QString flags(const PageItem &item)
{
    // The letters come in a fixed order: bold, left-aligned, wrapped text gives LBW.
    QString f;
    switch (item.alignment) {
    case Alignment::Left: f += QLatin1Char('L'); break;
    case Alignment::Center: f += QLatin1Char('C'); break;
    case Alignment::Right: f += QLatin1Char('R'); break;
    }
    if (item.bold)
        f += QLatin1Char('B');
    if (item.italic)
        f += QLatin1Char('I');
    if (item.wordWrap)
        f += QLatin1Char('W');
    return f;
}

} // namespace

QString textDump(const PageList &pages)
{
    const PageSetup &setup = pages.setup();
    QStringList lines;
    lines << QStringLiteral("report %1 page %2x%3 copies %4")
                 .arg(quoted(pages.caption()), number(setup.pageWidth()),
                      number(setup.pageHeight()))
                 .arg(setup.copies());
    for (qsizetype p = 0; p < pages.count(); ++p) {
        const Page page = pages.page(p);
        for (const PageItem &item : page.items()) {
            // Pages count from 1 here. A page without items leaves no line, so the numbers can
            // skip.
            QString line = QStringLiteral("%1 %2 %3 %4 %5 %6")
                               .arg(p + 1)
                               .arg(kindName(item.kind))
                               .arg(item.left)
                               .arg(item.top)
                               .arg(item.width)
                               .arg(item.height);
            switch (item.kind) {
            case PageItem::Kind::Text:
                // No space stands between %3 and %4 because colour brings its own: "LB #ff0000",
                // or just "LB" for black. Passing all five strings in one arg call keeps a %1
                // inside the text from being replaced.
                line += QStringLiteral(" %1 %2 %3%4 %5")
                            .arg(item.fontFamily, number(item.fontSize), flags(item),
                                 colour(item.color), quoted(item.text));
                break;
            case PageItem::Kind::Line:
            case PageItem::Kind::Rectangle:
            case PageItem::Kind::RoundRectangle:
                line += QStringLiteral(" w%1").arg(item.lineWidth);
                if (item.kind == PageItem::Kind::RoundRectangle)
                    line += QStringLiteral(" r%1").arg(item.radius);
                line += colour(item.color);
                break;
            case PageItem::Kind::Picture:
                // The image's own size in pixels, apart from the width and height it takes on the
                // page.
                line += QStringLiteral(" %1x%2").arg(item.picture.width()).arg(item.picture.height());
                break;
            }
            line += QLatin1Char(' ') + item.name;
            lines << line;
        }
    }
    // join only separates lines, so the last one needs its own line break.
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

} // namespace report
