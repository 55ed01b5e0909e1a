/*
 * Holds numbers as strings of decimal digits with a point position, so that scaling and rounding
 * work on the digits themselves and not on binary fractions. The factories and parseDecimal fill
 * in sign, digits and point, and normalize() then brings them to the one form the other methods
 * rely on. Rounding works on that form, and the two digit readers cut the string at the point. The
 * fraction reader cuts without rounding, so rounding has to come first.
 */
#include "platform/base/decimal_p.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace base::detail {

void Decimal::normalize()
{
    // Each leading zero dropped moves the point one place left, while trailing zeros leave it
    // alone: "00120" with pointPos 3 (001.20) becomes "12" with pointPos 1.
    size_t lead = 0;
    while (lead < digits.size() && digits[lead] == '0')
        ++lead;
    digits.erase(0, lead);
    pointPos -= int(lead);
    while (!digits.empty() && digits.back() == '0')
        digits.pop_back();
    // Zero loses its sign too, so "-0" or a negative value rounded away shows no minus.
    if (digits.empty()) {
        pointPos = 0;
        negative = false;
    }
}

void Decimal::roundHalfAwayFromZero(int decimals)
{
    // Both the number of digits kept and the index of the first one dropped. For 2.675 to two
    // decimals, "2675" with pointPos 1 gives 3: the '5' there rounds "267" up to "268".
    const int keep = pointPos + decimals;
    if (keep >= int(digits.size()))
        return;
    // Below a tenth of the last kept place nothing can round up. With keep at 0 it still can: 0.5
    // to no decimals becomes 1.
    if (keep < 0) {
        digits.clear();
        normalize();
        return;
    }
    const bool up = digits[size_t(keep)] >= '5';
    digits.resize(size_t(keep));
    if (up) {
        int i = keep - 1;
        while (i >= 0 && digits[size_t(i)] == '9') {
            digits[size_t(i)] = '0';
            --i;
        }
        if (i >= 0) {
            ++digits[size_t(i)];
        } else {
            // The carry ran through every kept digit: 9.99 to one decimal goes from "99" to "00"
            // to "100", and the point moves right to give 10.0.
            digits.insert(digits.begin(), '1');
            ++pointPos;
        }
    }
    normalize();
}

std::string Decimal::wholeDigits() const
{
    if (pointPos <= 0)
        return {};
    std::string s = digits.substr(0, size_t(std::min<int>(pointPos, int(digits.size()))));
    // Puts back the zeros that normalize() stripped: 1200 is stored as "12" with pointPos 4.
    s.append(size_t(std::max<int>(0, pointPos - int(digits.size()))), '0');
    return s;
}

std::string Decimal::fractionDigits(int count) const
{
    std::string s;
    s.reserve(size_t(std::max(count, 0)));
    for (int place = 0; place < count; ++place) {
        // The index is negative for zeros right after the point: 0.05 is "5" with pointPos -1, so
        // place 0 gives '0' and place 1 gives '5'.
        const int index = pointPos + place; // digit with place value 10^-(place+1)
        s.push_back(index >= 0 && index < int(digits.size()) ? digits[size_t(index)] : '0');
    }
    return s;
}

Decimal Decimal::fromInteger(qint64 value)
{
    return fromUnits(value, 0);
}

Decimal Decimal::fromUnits(qint64 units, int scale)
{
    Decimal d;
    d.negative = units < 0;
    // Negated as unsigned, because the lowest qint64 has no positive counterpart.
    quint64 magnitude = d.negative ? 0 - quint64(units) : quint64(units);
    d.digits = std::to_string(magnitude);
    d.pointPos = int(d.digits.size()) - scale;
    d.normalize();
    return d;
}

Decimal Decimal::fromDouble(double value)
{
    Decimal d;
    // NaN and the infinities become zero here, so a caller that must tell them apart tests first.
    if (!std::isfinite(value) || value == 0)
        return d;
    // A whole number of fewer than 15 digits has them all among the 15
    // significant digits below: the same digits, without the printing.
    if (std::fabs(value) < 1e15 && value == std::trunc(value))
        return fromUnits(qint64(value), 0);
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.14e", value);
    const char *p = buf;
    if (*p == '-') {
        d.negative = true;
        ++p;
    }
    // Taking digits alone skips the decimal separator, whichever one the locale prints.
    for (; *p && *p != 'e'; ++p) {
        if (*p >= '0' && *p <= '9')
            d.digits.push_back(*p);
    }
    const int exponent = *p == 'e' ? std::atoi(p + 1) : 0;
    // The printed form has one digit before its point, this type has none, hence the extra place.
    d.pointPos = exponent + 1;
    d.normalize();
    return d;
}

QString foldWidth(QStringView text)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (u >= 0xFF01 && u <= 0xFF5E)
            out.append(QChar(char16_t(u - 0xFF01 + 0x21)));
        else if (u == 0x3000)
            out.append(QLatin1Char(' '));
        else
            out.append(c);
    }
    return out;
}

std::optional<Decimal> parseDecimal(QStringView text)
{
    const QString folded = foldWidth(text).trimmed();
    QStringView s(folded);
    qsizetype i = 0;
    const auto skipBlanks = [&] {
        while (i < s.size() && s[i].isSpace())
            ++i;
    };
    const auto isYen = [](QChar c) {
        return c == QChar(0x00A5) || c == QChar(0xFFE5) || c == QLatin1Char('\\');
    };
    const auto isSign = [](QChar c) {
        return c == QLatin1Char('-') || c == QLatin1Char('+') || c == QChar(0x2212);
    };

    Decimal d;
    bool signSeen = false;
    bool yenSeen = false;
    // Sign and yen mark may come in either order, each once at most: "-¥5" and "¥ -5" both pass.
    while (i < s.size() && (isSign(s[i]) || isYen(s[i]))) {
        if (isYen(s[i])) {
            if (yenSeen)
                return std::nullopt;
            yenSeen = true;
        } else {
            if (signSeen)
                return std::nullopt;
            signSeen = true;
            d.negative = s[i] != QLatin1Char('+');
        }
        ++i;
        skipBlanks();
    }

    std::string whole;
    bool lastWasDigit = false;
    for (; i < s.size(); ++i) {
        const QChar c = s[i];
        if (c.unicode() >= '0' && c.unicode() <= '9') {
            whole.push_back(char(c.unicode()));
            lastWasDigit = true;
        } else if (c == QLatin1Char(',')) {
            // A separator stands between two digits.
            if (!lastWasDigit || i + 1 >= s.size() || !(s[i + 1].unicode() >= '0' && s[i + 1].unicode() <= '9'))
                return std::nullopt;
            lastWasDigit = false;
        } else {
            break;
        }
    }
    std::string fraction;
    if (i < s.size() && s[i] == QLatin1Char('.')) {
        for (++i; i < s.size() && s[i].unicode() >= '0' && s[i].unicode() <= '9'; ++i)
            fraction.push_back(char(s[i].unicode()));
    }
    // ".5" and "5." pass, but a lone "." or a sign without digits is refused, as is anything left
    // after the number.
    if (i != s.size() || (whole.empty() && fraction.empty()))
        return std::nullopt;

    d.digits = whole + fraction;
    d.pointPos = int(whole.size());
    d.normalize();
    return d;
}

} // namespace base::detail
