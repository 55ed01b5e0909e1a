/*
 * Picks the consumption-tax rate for a date and works out added or included tax in whole yen.
 * GetZeiPer turns the percent settings into a fraction, the form the three tax functions take as
 * their rate. Those convert it to integer basis points, build a quotient in 128-bit integers and
 * leave the final rounding to roundQuotient.
 */
#include "core/taxrate.h"

#include "core/dates.h"

#include <cmath>
#include <optional>

namespace core {

namespace {

constexpr double kDefault = 5.0 / 100;

qint64 basisPoints(double rate)
{
    // Rounded, not cut: 0.07 has no exact double, and a product just under 700 would be cut to
    // 699.
    return std::llround(rate * 10000);
}

// num / den (den > 0) to a whole number by the rounding text.
qint64 roundQuotient(__int128 num, __int128 den, const QString &mode)
{
    const __int128 q = num / den;
    const __int128 r = num % den;
    // Integer division truncates toward zero, so the step outward needs the sign: -15 over 10
    // gives q = -1, and 四捨五入 makes it -2.
    const int away = num < 0 ? -1 : 1;
    if (r == 0 || mode == u"切り捨て")
        return qint64(q);
    if (mode == u"四捨五入")
        return qint64((r < 0 ? -r : r) * 2 >= den ? q + away : q);
    return qint64(q + away);
}

base::Currency yen(qint64 y)
{
    return base::Currency::fromYen(y);
}

} // namespace

double GetZeiRate(const db::Value &date, const Settings &s)
{
    return GetZeiPer(date, s);
}

double GetZeiPer(const db::Value &date, const Settings &s)
{
    const std::optional<QDate> day = dateOf(date);
    const std::optional<QDate> from = dateOf(s.g税実施);
    if (!day || !from)
        return kDefault;
    const double percent = *from <= *day ? s.g税率2 : s.g税率;
    return percent == 0 ? kDefault : percent / 100;
}

base::Currency 外税額(base::Currency amount, double rate, const QString &税端数)
{
    const __int128 units = amount.units();
    return yen(roundQuotient(units * basisPoints(rate), __int128(10000) * base::Currency::UnitsPerYen, 税端数));
}

base::Currency 内税額(base::Currency amount, double rate, const QString &税端数)
{
    // The net part to the nearest ten-thousandth of a yen, a tie to even.
    const __int128 units = amount.units();
    const __int128 den = 10000 + basisPoints(rate);
    const __int128 num = units * 10000;
    __int128 net = num / den;
    const __int128 r = num % den;
    const __int128 twice = (r < 0 ? -r : r) * 2;
    if (twice > den || (twice == den && (net % 2) != 0))
        net += num < 0 ? -1 : 1;
    // 1000 yen at 10 % has a net part of 909.0909 and so a tax of 90.9091: 切り捨て gives 90, 四捨五入 91.
    return yen(roundQuotient(units - net, base::Currency::UnitsPerYen, 税端数));
}

base::Currency 請求書内税額(base::Currency amount, double rate, const QString &税端数)
{
    const __int128 units = amount.units();
    const qint64 bp = basisPoints(rate);
    return yen(roundQuotient(units * bp, __int128(10000 + bp) * base::Currency::UnitsPerYen, 税端数));
}

} // namespace core
