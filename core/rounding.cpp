/*
 * Rounds by scaling the amount until the wanted digit stands in the units place, adjusting it for
 * the mode, cutting the fraction off and scaling back. Every known position takes this one path.
 */
#include "core/rounding.h"

#include <cmath>

namespace core {

namespace {

constexpr double kLimit = 9999999999.99;

enum class Scale { Hundredths, Tenths, Units, Tens, Hundreds, Unknown };

Scale scaleOf(const QString &position)
{
    if (position == u"小数点３位")
        return Scale::Hundredths;
    if (position == u"小数点２位")
        return Scale::Tenths;
    if (position == u"小数点１位")
        return Scale::Units;
    if (position == u"１の位")
        return Scale::Tens;
    if (position == u"１０の位")
        return Scale::Hundreds;
    return Scale::Unknown;
}

// Each step stores its double before the next one, so that no intermediate
// is kept in a wider register (the build also forbids fused multiply-add).
double adjust(double v, const QString &mode)
{
    volatile double r = v;
    if (mode == u"切り捨て") {
        if (r > 0)
            r = r + 0.00000001;
    } else if (mode == u"四捨五入") {
        r = r > 0 ? r + 0.5 : r - 0.5;
    } else {
        // Adding slightly less than 1 keeps whole numbers whole: 5 becomes 5.99999 and is cut to
        // 5, while 5.2 becomes 6.19999 and gives 6.
        r = r > 0 ? r + 0.99999 : r - 0.99999;
    }
    return r;
}

} // namespace

base::Currency Round端数(double amount, const QString &mode, const QString &position)
{
    // The negated range test also turns away NaN, which fails both comparisons.
    if (!(amount <= kLimit && amount >= -kLimit))
        return {};
    const Scale scale = scaleOf(position);
    volatile double v = amount;
    switch (scale) {
    case Scale::Hundredths: v = v * 100; break;
    case Scale::Tenths: v = v * 10; break;
    case Scale::Units: break;
    case Scale::Tens: v = v / 10; break;
    case Scale::Hundreds: v = v / 100; break;
    case Scale::Unknown: return {};
    }
    v = adjust(v, mode);
    // For 1234.5 at １の位 with 四捨五入, 123.45 became 123.95; the cut leaves 123 and the scaling below
    // gives 1230.
    v = std::trunc(v);
    switch (scale) {
    case Scale::Hundredths: v = v / 100; break;
    case Scale::Tenths: v = v / 10; break;
    case Scale::Units: break;
    case Scale::Tens: v = v * 10; break;
    case Scale::Hundreds: v = v * 100; break;
    case Scale::Unknown: break;
    }
    return base::Currency::fromDouble(v);
}

base::Currency RoundYen(double amount, const QString &mode)
{
    return Round端数(amount, mode, QStringLiteral("小数点１位"));
}

} // namespace core
