/*
 * Paints the items of a page in twips and describes the run's paper to Qt. A caller gives the
 * device the pageLayout(), scales its painter once with scaleToTwips(), and then passes pages to
 * paintPage(). Items are painted in list order, so later ones cover earlier ones. The painter's
 * state is saved and restored around each page, so no font, pen or hint carries over to the next.
 */
#include "platform/report/pagepainter.h"

#include "platform/report/fontcache_p.h"
#include "platform/report/fonts.h"
#include "platform/report/units.h"

#include <QPageSize>
#include <QPainter>
#include <QPen>

#include <optional>

namespace report {

QPageLayout pageLayout(const PageSetup &setup)
{
    // The size is given in portrait measures, as the orientation below turns it. ExactMatch keeps
    // Qt from replacing a custom size with a standard one close to it.
    const QPageSize size = setup.paperSize() == PaperSize::A4
        ? QPageSize(QPageSize::A4)
        : QPageSize(QSizeF(millimetresFromTwips(setup.paperWidth()),
                           millimetresFromTwips(setup.paperHeight())),
                    QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
    const auto orientation = setup.orientation() == Orientation::Landscape
        ? QPageLayout::Landscape : QPageLayout::Portrait;
    return QPageLayout(size, orientation, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

void scaleToTwips(QPainter &painter, double dotsPerInchX, double dotsPerInchY)
{
    // At 600 dots per inch the factor is 600 / 1440, so 1440 twips cover 600 dots.
    painter.scale(dotsPerInchX / TwipsPerInch, dotsPerInchY / TwipsPerInch);
}

void paintPage(QPainter &painter, const Page &page)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    // The font and the text pen are set when they change: a page sets the
    // same few again and again, and each setting is resolved anew.
    const PageItem *fontOf = nullptr;
    // Empty until a text sets the pen; an empty optional differs from every colour, so the first
    // text sets it.
    std::optional<QColor> textPen;
    // So is a rule's pen, made again only for another colour or weight.
    std::optional<QPen> linePen;
    for (const PageItem &item : page.items()) {
        const QRectF box(item.left, item.top, item.width, item.height);
        switch (item.kind) {
        case PageItem::Kind::Text:
            // Only texts are skipped for an empty box: a horizontal line has height 0 and must
            // still print.
            if (item.width <= 0 || item.height <= 0)
                break;
            if (!fontOf || fontOf->fontFamily != item.fontFamily || fontOf->fontSize != item.fontSize
                || fontOf->bold != item.bold || fontOf->italic != item.italic) {
                painter.setFont(fontcache::font(item.fontFamily, item.fontSize, item.bold, item.italic));
                // Pointing at the item is enough, as the page's list outlives the loop.
                fontOf = &item;
            }
            if (textPen != item.color) {
                painter.setPen(item.color);
                textPen = item.color;
            }
            painter.drawText(box, textFlags(item.alignment, item.wordWrap), item.text);
            break;
        case PageItem::Kind::Line:
        case PageItem::Kind::Rectangle:
        case PageItem::Kind::RoundRectangle: {
            if (!linePen || linePen->color() != item.color || linePen->width() != item.lineWidth) {
                linePen.emplace(item.color, item.lineWidth);
                // Square caps reach half the pen's width past each end, 10 twips for a 20 twip
                // line, so that rules meeting at a corner close it.
                linePen->setCapStyle(Qt::SquareCap);
                linePen->setJoinStyle(Qt::MiterJoin);
            }
            painter.setPen(*linePen);
            // The painter now holds the rule's pen. Without the reset, black text after a red line
            // that follows black text would be taken as already set and print red.
            textPen.reset();
            painter.setBrush(Qt::NoBrush);
            if (item.kind == PageItem::Kind::Line)
                painter.drawLine(QLineF(item.left, item.top, item.left + item.width,
                                        item.top + item.height));
            else if (item.kind == PageItem::Kind::Rectangle)
                painter.drawRect(box);
            else
                painter.drawRoundedRect(box, item.radius, item.radius);
            break;
        }
        case PageItem::Kind::Picture:
            // The picture is stretched to fill the box; its proportions are not kept.
            painter.drawImage(box, item.picture);
            break;
        }
    }
    painter.restore();
}

} // namespace report
