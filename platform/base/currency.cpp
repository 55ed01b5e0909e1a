/*
 * Turns whole yen, doubles and decimal text into a count of ten-thousandths and back, and does
 * arithmetic on that count. Doubles and text go through an unsigned 128-bit magnitude with the
 * sign kept apart; it is rounded half to even first and checked against the 64-bit range after, so
 * rounding cannot slip past the limit. The operators build on the checked methods and replace a
 * refused result by the nearer end of the range.
 */
#include "platform/base/currency.h"

#include "platform/base/decimal_p.h"

#include <cmath>
#include <cstdlib>

namespace base {

namespace {

using u128 = unsigned __int128;

constexpr u128 kMaxMagnitude = u128(1) << 63; // |min()|; max() is one less

Currency saturated(bool negative)
{
    return negative ? Currency::min() : Currency::max();
}

// Signed units from a magnitude, empty when it does not fit.
std::optional<qint64> signedUnits(bool negative, u128 magnitude)
{
    if (negative) {
        if (magnitude > kMaxMagnitude)
            return std::nullopt;
        // Negating as unsigned lets the magnitude 2^63 become min() without signed overflow.
        return qint64(0 - quint64(magnitude));
    }
    if (magnitude >= kMaxMagnitude)
        return std::nullopt;
    return qint64(magnitude);
}

// The double's exact value times 10000, rounded half to even; empty when the
// result leaves the range.
std::optional<qint64> exactUnits(double value)
{
    if (!std::isfinite(value))
        return std::nullopt;
    if (value == 0)
        return 0;
    int exponent = 0;
    const double fraction = std::frexp(std::fabs(value), &exponent); // [0.5, 1)
    // |value| = mantissa * 2^(exponent - 53), mantissa a 53-bit integer.
    const quint64 mantissa = quint64(std::ldexp(fraction, 53));
    const int shift = exponent - 53;
    const u128 scaled = u128(mantissa) * Currency::UnitsPerYen; // < 2^67
    const bool negative = value < 0;
    u128 magnitude;
    if (shift >= 0) {
        // The scaled mantissa is already above 2^65 here, so such a value is far out of range;
        // returning also keeps the shift below the 128-bit width.
        if (shift > 63)
            return std::nullopt;
        magnitude = scaled << shift;
        // Shifting back reveals bits lost off the top.
        if ((magnitude >> shift) != scaled)
            return std::nullopt;
    } else {
        const int down = -shift;
        // The scaled value is under 2^67, so this much shifting leaves far less than half a unit.
        // It also keeps the shifts below 128 bits.
        if (down >= 100)
            return 0;
        const u128 quotient = scaled >> down;
        const u128 remainder = scaled - (quotient << down);
        const u128 half = u128(1) << (down - 1);
        magnitude = quotient;
        // 0.03125 is exactly 312.5 units and stays at the even 312; 0.09375 is 937.5 and goes up
        // to 938.
        if (remainder > half || (remainder == half && (quotient & 1)))
            ++magnitude;
    }
    return signedUnits(negative, magnitude);
}

} // namespace

Currency Currency::fromYen(qint64 yen)
{
    qint64 units;
    if (__builtin_mul_overflow(yen, UnitsPerYen, &units))
        return saturated(yen < 0);
    return Currency(units);
}

Currency Currency::fromDouble(double value)
{
    // Needs its own test: NaN would come back empty below and, not being less than 0, saturate to
    // max(). Infinities do take that path, by their sign.
    if (std::isnan(value))
        return Currency();
    if (const auto units = exactUnits(value))
        return Currency(*units);
    return saturated(value < 0);
}

std::optional<Currency> Currency::tryFromDouble(double value)
{
    if (const auto units = exactUnits(value))
        return Currency(*units);
    return std::nullopt;
}

std::optional<Currency> Currency::fromString(QStringView text)
{
    const auto decimal = detail::parseDecimal(text);
    if (!decimal)
        return std::nullopt;
    const std::string whole = decimal->wholeDigits();
    const std::string fraction = decimal->fractionDigits(4);
    // Nineteen whole digits and four decimals stay below 10^23, so the sum cannot overflow 128
    // bits; signedUnits decides the real range.
    if (whole.size() > 19)
        return std::nullopt;
    u128 magnitude = 0;
    for (char c : whole + fraction)
        magnitude = magnitude * 10 + u128(c - '0');

    // Digits below a ten-thousandth: round half to even.
    const int firstDropped = decimal->pointPos + 4;
    if (firstDropped < int(decimal->digits.size())) {
        const size_t at = size_t(std::max(firstDropped, 0));
        const bool below = firstDropped < 0; // value < 0.00001: rounds to 0
        if (!below) {
            const char d = decimal->digits[at];
            const bool more = at + 1 < decimal->digits.size(); // normalized: non-zero digits follow
            // For "0.00015" the kept magnitude is 1 and the dropped digit an exact 5, so the odd 1
            // becomes 2. "0.00025" stays at 2.
            if (d > '5' || (d == '5' && (more || (magnitude & 1))))
                ++magnitude;
        }
    }
    const auto units = signedUnits(decimal->negative, magnitude);
    if (!units)
        return std::nullopt;
    return Currency(*units);
}

double Currency::toDouble() const
{
    // Below 2^53 ten-thousandths both operands are exact, so the quotient is
    // the correctly rounded double of the amount; above, the decimal text is.
    constexpr qint64 exact = qint64(1) << 53;
    if (m_units >= -exact && m_units <= exact)
        return double(m_units) / double(UnitsPerYen);
    return std::strtod(toString().toLatin1().constData(), nullptr);
}

qint64 Currency::roundedYen() const
{
    const qint64 whole = m_units / UnitsPerYen;
    const qint64 rest = m_units % UnitsPerYen; // same sign as m_units
    const qint64 half = UnitsPerYen / 2;
    // 2.5 yen stays 2 and 3.5 becomes 4. Division cuts toward zero, so -3.5 gives -3 and a rest of
    // -5000, and the second test takes it to -4.
    if (rest > half || (rest == half && (whole & 1)))
        return whole + 1;
    if (rest < -half || (rest == -half && (whole & 1)))
        return whole - 1;
    return whole;
}

QString Currency::toString() const
{
    const detail::Decimal d = detail::Decimal::fromUnits(m_units, 4);
    if (d.isZero())
        return QStringLiteral("0");
    const std::string whole = d.wholeDigits();
    std::string fraction = d.fractionDigits(4);
    // -12345000 units have the decimals "5000", trimmed to "5" for "-1234.5"; whole yen lose all
    // four and the point too.
    while (!fraction.empty() && fraction.back() == '0')
        fraction.pop_back();
    QString out;
    if (d.negative)
        out += QLatin1Char('-');
    out += whole.empty() ? QStringLiteral("0") : QString::fromLatin1(whole.data(), qsizetype(whole.size()));
    if (!fraction.empty())
        out += QLatin1Char('.') + QString::fromLatin1(fraction.data(), qsizetype(fraction.size()));
    return out;
}

QDebug operator<<(QDebug debug, Currency value)
{
    // Restores the caller's spacing, which nospace() changes.
    QDebugStateSaver saver(debug);
    debug.nospace() << "Currency(" << value.toString() << ')';
    return debug;
}

bool Currency::addChecked(Currency other)
{
    qint64 r;
    if (__builtin_add_overflow(m_units, other.m_units, &r))
        return false;
    // Stored only after the overflow test, so a refused sum leaves the amount as it was.
    m_units = r;
    return true;
}

bool Currency::subtractChecked(Currency other)
{
    qint64 r;
    if (__builtin_sub_overflow(m_units, other.m_units, &r))
        return false;
    m_units = r;
    return true;
}

bool Currency::multiplyChecked(qint64 factor)
{
    qint64 r;
    if (__builtin_mul_overflow(m_units, factor, &r))
        return false;
    m_units = r;
    return true;
}

Currency Currency::operator-() const
{
    // The magnitude of min() is one more than max(), so its negation saturates.
    return m_units == std::numeric_limits<qint64>::min() ? max() : Currency(-m_units);
}

Currency &Currency::operator+=(Currency other)
{
    if (!addChecked(other))
        *this = saturated(other.m_units < 0);
    return *this;
}

Currency &Currency::operator-=(Currency other)
{
    // Here the direction is reversed: taking away a positive amount can only pass min().
    if (!subtractChecked(other))
        *this = saturated(other.m_units > 0);
    return *this;
}

Currency &Currency::operator*=(qint64 factor)
{
    // Zero counts as positive here, which is harmless because a product with zero never overflows.
    const bool negative = (m_units < 0) != (factor < 0);
    if (!multiplyChecked(factor))
        *this = saturated(negative);
    return *this;
}

} // namespace base
