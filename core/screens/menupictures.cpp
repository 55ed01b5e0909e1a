/*
 * Paints the main menu's pictures and the program icon into images. drawMenuPicture() picks a
 * drawing by index; the drawings pass a lambda to painted(), which sets up the image and the
 * painter around it. drawMenuPicture() and menuPictureSize() share the size constants, so a
 * picture's size can be asked without drawing it. Nothing is kept between calls.
 */
#include "core/screens/menupictures.h"

#include <QColor>
#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QString>

namespace core {

namespace {

constexpr QSize kBanner1Size(460, 64);
constexpr QSize kBanner5Size(460, 40);
constexpr QSize kDecorationSize(56, 56);

// A picture of the given size painted by draw on a transparent ground, antialiased.
template <class Draw>
QImage painted(QSize size, Draw draw)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels, so the ground is cleared before anything is painted.
    image.fill(Qt::transparent);
    {
        // The inner block ends the painter before its image is returned.
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        draw(p);
    }
    return image;
}

QImage banner(QSize size, const QColor &from, const QColor &to, const QString &text,
              const QString &subText)
{
    return painted(size, [&](QPainter &p) {
        QLinearGradient g(0, 0, size.width(), 0);
        g.setColorAt(0, from);
        g.setColorAt(1, to);
        QPainterPath frame;
        // The half-pixel inset centres the 1-pixel outline on pixel centres: at width 460 it runs
        // from 0.5 to 459.5 and stays sharp and uncut.
        frame.addRoundedRect(QRectF(0.5, 0.5, size.width() - 1, size.height() - 1), 6, 6);
        p.fillPath(frame, g);
        p.setPen(QPen(from.darker(140), 1));
        p.drawPath(frame);
        p.setPen(Qt::white);
        QFont f = p.font();
        f.setBold(true);
        // Integer arithmetic: a height of 64 gives 25-pixel text, a height of 40 gives 16.
        f.setPixelSize(size.height() * 2 / 5);
        p.setFont(f);
        // With a sub text the main text gets the upper two thirds, 42 of 64 pixels; without one it
        // is centred in the whole height.
        const int split = subText.isEmpty() ? size.height() : size.height() * 2 / 3;
        p.drawText(QRect(12, 0, size.width() - 24, split), Qt::AlignVCenter | Qt::AlignLeft, text);
        if (!subText.isEmpty()) {
            f.setBold(false);
            f.setPixelSize(size.height() / 5);
            p.setFont(f);
            // At height 64 this box starts at 38 and is 22 high, which holds the 12-pixel sub
            // text.
            p.drawText(QRect(12, split - 4, size.width() - 24, size.height() - split),
                       Qt::AlignTop | Qt::AlignRight, subText);
        }
    });
}

// A ledger: its cover, its page and the page's ruled lines.
void drawLedger(QPainter &p, const QColor &cover, const QRectF &coverRect, const QRectF &page, qreal rulePen)
{
    p.setBrush(cover);
    p.setPen(QPen(QColor(24, 56, 96), 1.5));
    p.drawRoundedRect(coverRect, 3, 3);
    p.setBrush(QColor(250, 246, 232));
    p.drawRect(page);
    p.setPen(QPen(QColor(160, 160, 160), rulePen));
    // The rules keep clear of the page's edges: a page from 10 to 46 gets them at 17, 23, 29, 35
    // and 41.
    for (qreal y = page.top() + 7; y < page.bottom() - 2; y += 6)
        p.drawLine(QPointF(page.left() + 3, y), QPointF(page.right() - 3, y));
}

// Decoration: a ledger, a slip and a stack of coins.

QImage ledgerPicture()
{
    return painted(kDecorationSize, [](QPainter &p) {
        drawLedger(p, QColor(44, 96, 152), QRectF(8, 6, 38, 44), QRectF(14, 10, 28, 36), 1);
    });
}

QImage slipPicture()
{
    return painted(kDecorationSize, [](QPainter &p) {
        p.setPen(QPen(QColor(120, 90, 40), 1.5));
        p.setBrush(QColor(255, 252, 240));
        p.drawRect(QRectF(10, 8, 36, 42));
        p.setBrush(QColor(214, 120, 60));
        // The coloured head band is drawn over the slip's top edge without an outline of its own.
        p.setPen(Qt::NoPen);
        p.drawRect(QRectF(10, 8, 36, 7));
        p.setPen(QPen(QColor(150, 150, 150), 1));
        // Four rows, at 22, 28, 34 and 40, each with a wide and a narrow column.
        for (int y = 22; y < 46; y += 6) {
            p.drawLine(QPointF(14, y), QPointF(34, y));
            p.drawLine(QPointF(36, y), QPointF(42, y));
        }
    });
}

QImage coinsPicture()
{
    return painted(kDecorationSize, [](QPainter &p) {
        p.setPen(QPen(QColor(150, 110, 20), 1.5));
        for (int i = 0; i < 4; ++i) {
            p.setBrush(i % 2 ? QColor(236, 196, 80) : QColor(246, 212, 100));
            // Drawn from the bottom up at 34, 26, 18 and 10. Each coin is 14 high, so it covers
            // the top 6 units of the one below.
            p.drawEllipse(QRectF(10, 34 - i * 8, 36, 14));
        }
    });
}

} // namespace

QImage drawProgramIcon(int size)
{
    return painted(QSize(size, size), [size](QPainter &p) {
        // The drawing below is laid out on a 64 by 64 grid; a size of 32 halves it, pen widths
        // included.
        p.scale(size / 64.0, size / 64.0);
        QLinearGradient g(0, 0, 64, 64);
        g.setColorAt(0, QColor(36, 84, 150));
        g.setColorAt(1, QColor(96, 160, 220));
        QPainterPath frame;
        frame.addRoundedRect(QRectF(2, 2, 60, 60), 12, 12);
        p.fillPath(frame, g);
        p.setPen(QPen(QColor(36, 84, 150).darker(140), 1.5));
        p.drawPath(frame);
        // The ledger, its pages and lines, and a coin for the money it keeps.
        drawLedger(p, QColor(44, 96, 152).darker(130), QRectF(14, 10, 32, 44), QRectF(19, 14, 23, 36), 1.2);
        p.setPen(QPen(QColor(150, 110, 20), 1.5));
        p.setBrush(QColor(246, 212, 100));
        // Painted after the ledger so that it lies over the ledger's lower right corner.
        p.drawEllipse(QRectF(36, 38, 20, 20));
        p.setPen(QPen(QColor(150, 110, 20), 1.2));
        // The inner ring shares the coin's centre, 46 by 48.
        p.drawEllipse(QRectF(40.5, 42.5, 11, 11));
    });
}

QSize menuPictureSize(int index)
{
    switch (index) {
    case 0: return kBanner1Size;
    case 4: return kBanner5Size;
    // An unknown index also gets this size, while drawMenuPicture() answers it with a null image.
    default: return kDecorationSize;
    }
}

QImage drawMenuPicture(int index)
{
    switch (index) {
    case 0:
        return banner(kBanner1Size, QColor(36, 84, 150), QColor(96, 160, 220), QStringLiteral("RumoⅡ 販売管理"),
                      QStringLiteral("サポート・最新情報はこちら"));
    case 1: return ledgerPicture();
    case 2: return slipPicture();
    case 3: return coinsPicture();
    case 4:
        return banner(kBanner5Size, QColor(170, 80, 40), QColor(230, 150, 80), QStringLiteral("専用伝票のご案内"),
                      QString());
    default: return QImage();
    }
}

} // namespace core
