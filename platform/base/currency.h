#pragma once

#include <QHashFunctions>
#include <QDebug>
#include <QString>
#include <QStringView>
#include <QtGlobal>

#include <compare>
#include <limits>
#include <optional>

namespace base {

// Money: a 64-bit count of ten-thousandths of a yen, the fixed-point type the
// stored amounts and unit prices use. Whole yen never pass through a double.
//
// Overflow: the operators +, -, unary - and * saturate at min()/max() and
// never wrap. Code that must refuse an amount the type cannot hold uses
// addChecked(), subtractChecked() or multiplyChecked(), which report the
// overflow and leave the value unchanged.
class Currency
{
public:
    static constexpr qint64 UnitsPerYen = 10000;

    constexpr Currency() = default;

    static constexpr Currency fromUnits(qint64 units) { return Currency(units); }
    // Saturates outside the range (about ±922 trillion yen).
    static Currency fromYen(qint64 yen);
    // The nearest ten-thousandth of the double's exact binary value, a tie
    // going to the even last digit; saturates outside the range, NaN gives 0.
    static Currency fromDouble(double value);
    // As fromDouble, but empty for NaN, infinities and values out of range.
    static std::optional<Currency> tryFromDouble(double value);
    // Decimal text as a clerk or a file writes it: blanks around, full-width
    // digits, a leading "¥"/"￥", a minus or plus sign, thousands separators
    // in the whole part. More than four decimals round to four, ties to even.
    // Empty for anything else and for values out of range.
    static std::optional<Currency> fromString(QStringView text);

    static constexpr Currency max() { return Currency(std::numeric_limits<qint64>::max()); }
    static constexpr Currency min() { return Currency(std::numeric_limits<qint64>::min()); }

    constexpr qint64 units() const { return m_units; }
    // The nearest double of the amount.
    double toDouble() const;
    // Whole yen, the fraction cut toward zero.
    constexpr qint64 toYen() const { return m_units / UnitsPerYen; }
    // Whole yen, a half yen going to the even yen.
    qint64 roundedYen() const;
    // "-1234.5": no separators, at most four decimals, no trailing zeros.
    QString toString() const;

    constexpr bool isZero() const { return m_units == 0; }
    constexpr bool isNegative() const { return m_units < 0; }

    // Checked arithmetic: false (value unchanged) when the result overflows.
    bool addChecked(Currency other);
    bool subtractChecked(Currency other);
    bool multiplyChecked(qint64 factor);

    Currency operator-() const;
    Currency &operator+=(Currency other);
    Currency &operator-=(Currency other);
    Currency &operator*=(qint64 factor);

    friend Currency operator+(Currency a, Currency b) { return a += b; }
    friend Currency operator-(Currency a, Currency b) { return a -= b; }
    friend Currency operator*(Currency a, qint64 factor) { return a *= factor; }
    friend Currency operator*(qint64 factor, Currency a) { return a *= factor; }

    friend constexpr auto operator<=>(Currency, Currency) = default;
    friend constexpr bool operator==(Currency, Currency) = default;

private:
    constexpr explicit Currency(qint64 units) : m_units(units) {}
    qint64 m_units = 0;
};

inline size_t qHash(Currency c, size_t seed = 0) noexcept { return ::qHash(c.units(), seed); }

// Prints toString(), so that a Currency in a QVariant shows in qDebug().
QDebug operator<<(QDebug debug, Currency value);

} // namespace base
