#pragma once

// Exact decimal numbers for parsing and display; private to platform_base.

#include <QString>
#include <QStringView>
#include <QtGlobal>

#include <optional>
#include <string>

namespace base::detail {

// value = (negative ? -1 : 1) * 0.d1d2d3... * 10^pointPos, that is: the first
// pointPos digits stand before the decimal point. No leading or trailing zero
// digits are kept; zero has no digits.
struct Decimal
{
    bool negative = false;
    std::string digits;
    int pointPos = 0;

    bool isZero() const { return digits.empty(); }
    void normalize();
    // Half away from zero, keeping `decimals` digits after the point.
    void roundHalfAwayFromZero(int decimals);
    // The digits before the point ("" for a value below 1).
    std::string wholeDigits() const;
    // Exactly `count` digits after the point (the value must be rounded already).
    std::string fractionDigits(int count) const;

    static Decimal fromInteger(qint64 value);
    static Decimal fromUnits(qint64 units, int scale);
    // Fifteen significant digits, as the classic display of a double.
    static Decimal fromDouble(double value);
};

// Full-width ASCII forms (digits, letters, signs) become ASCII and the
// ideographic space a blank; other characters stay.
QString foldWidth(QStringView text);

// A number as typed or displayed: blanks around, a leading "¥"/"￥"/"\",
// a sign ("-", "−", "+"), thousands separators in the whole part, one point.
std::optional<Decimal> parseDecimal(QStringView text);

} // namespace base::detail
