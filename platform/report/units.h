#pragma once

#include <QColor>
#include <QtGlobal>

// Lengths of the report engine are twips (1/1440 inch) throughout; font sizes
// are points (20 twips each).
namespace report {

constexpr int TwipsPerInch = 1440;
constexpr int TwipsPerPoint = 20;

constexpr double twipsFromMillimetres(double mm) { return mm * TwipsPerInch / 25.4; }
constexpr double millimetresFromTwips(double twips) { return twips * 25.4 / TwipsPerInch; }

// A line weight of 1 is one screen pixel, 1/96 inch.
constexpr int TwipsPerLineWeight = 15;

// A colour stored the Windows way, red in the lowest byte (0x00BBGGRR), as
// the print settings keep their ruling colour.
inline QColor colorFromBgr(quint32 value)
{
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

} // namespace report
