#include "core/taxrate.h"

#include "platform/base/format.h"

#include <optional>

namespace core {

namespace {

constexpr double kDefault = 5.0 / 100;

// The calendar day of a date value or text; a time of day plays no part.
std::optional<QDate> dayOf(const db::Value &v)
{
    switch (v.kind()) {
    case db::Value::Kind::Null:
        return std::nullopt;
    case db::Value::Kind::Date:
    case db::Value::Kind::DateTime: {
        const QDate d = v.toDate();
        return d.isValid() ? std::optional(d) : std::nullopt;
    }
    case db::Value::Kind::Text:
        return base::parseDate(v.toString().trimmed());
    default:
        return std::nullopt;
    }
}

} // namespace

double GetZeiRate(const db::Value &date, const Settings &s)
{
    const std::optional<QDate> day = dayOf(date);
    const std::optional<QDate> from = dayOf(s.g税実施);
    if (!day || !from || s.g税率 == 0)
        return kDefault;
    return *from <= *day ? s.g税率 / 100 : 3.0 / 100;
}

double GetZeiPer(const db::Value &date, const Settings &s)
{
    const std::optional<QDate> day = dayOf(date);
    const std::optional<QDate> from = dayOf(s.g税実施);
    if (!day || !from)
        return kDefault;
    const double percent = *from <= *day ? s.g税率2 : s.g税率;
    return percent == 0 ? kDefault : percent / 100;
}

} // namespace core
