#include "platform/report/pagepainter.h"

#include "platform/report/fonts.h"
#include "platform/report/units.h"

#include <QPageSize>
#include <QPainter>

namespace report {

QPageLayout pageLayout(const PageSetup &setup)
{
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
    painter.scale(dotsPerInchX / TwipsPerInch, dotsPerInchY / TwipsPerInch);
}

void paintPage(QPainter &painter, const Page &page)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    for (const PageItem &item : page.items()) {
        const QRectF box(item.left, item.top, item.width, item.height);
        switch (item.kind) {
        case PageItem::Kind::Text:
            if (item.width <= 0 || item.height <= 0)
                break;
            painter.setFont(twipsFont(item.fontFamily, item.fontSize, item.bold, item.italic));
            painter.setPen(item.color);
            painter.drawText(box, textFlags(item.alignment, item.wordWrap), item.text);
            break;
        case PageItem::Kind::Line:
        case PageItem::Kind::Rectangle:
        case PageItem::Kind::RoundRectangle: {
            QPen pen(item.color, item.lineWidth);
            pen.setCapStyle(Qt::SquareCap);
            pen.setJoinStyle(Qt::MiterJoin);
            painter.setPen(pen);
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
            painter.drawImage(box, item.picture);
            break;
        }
    }
    painter.restore();
}

} // namespace report
