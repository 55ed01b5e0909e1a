/*
 * Converts lengths between twips and pixels at a widget's logical DPI, separately for each axis
 * and rounded to the nearest whole number, and places widgets by the result.
 */
#include "platform/ui/twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <cmath>

namespace ui {

namespace {
constexpr double TwipsPerInch = 1440.0;

double dpiX(const QWidget *w)
{
    if (w)
        return w->logicalDpiX();
    // Without a widget the primary screen decides; 96 remains for when there is no screen.
    if (const QScreen *s = QGuiApplication::primaryScreen())
        return s->logicalDotsPerInchX();
    return 96.0;
}

double dpiY(const QWidget *w)
{
    if (w)
        return w->logicalDpiY();
    if (const QScreen *s = QGuiApplication::primaryScreen())
        return s->logicalDotsPerInchY();
    return 96.0;
}
} // namespace

int twipsToPixelsX(int twips, const QWidget *w) { return int(std::lround(twips * dpiX(w) / TwipsPerInch)); }
int twipsToPixelsY(int twips, const QWidget *w) { return int(std::lround(twips * dpiY(w) / TwipsPerInch)); }
// Rounding makes a round trip inexact: at 96 DPI 100 twips become 7 pixels, and those become 105
// twips.
int pixelsToTwipsX(int pixels, const QWidget *w) { return int(std::lround(pixels * TwipsPerInch / dpiX(w))); }
int pixelsToTwipsY(int pixels, const QWidget *w) { return int(std::lround(pixels * TwipsPerInch / dpiY(w))); }

void placeTwips(QWidget *w, int left, int top, int width, int height)
{
    w->setGeometry(twipsToPixelsX(left, w), twipsToPixelsY(top, w), twipsToPixelsX(width, w), twipsToPixelsY(height, w));
}

} // namespace ui
