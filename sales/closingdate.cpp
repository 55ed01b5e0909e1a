/*
 * Finds the closing date for a day by reducing a text to its date and taking the period's end from
 * Get請求期間; the period's start is dropped.
 */
#include "sales/closingdate.h"

#include "core/dates.h"
#include "platform/base/format.h"

namespace sales {

QString Get次回締日(const db::Value &date, int 締日)
{
    db::Value day = date;
    if (date.kind() == db::Value::Kind::Text) {
        const std::optional<QDateTime> dt = base::parseDateTime(date.toString().trimmed());
        if (!dt)
            return {};
        day = db::Value(dt->date());
    }
    int c = 締日; // Get請求期間 lowers its argument to the month's length
    QString from, to;
    core::Get請求期間(day, c, from, to);
    return to;
}

} // namespace sales
