#pragma once

#include "platform/db/value.h"

#include <QString>

namespace sales {

// The closing date of the invoice period that holds a date, for a closing
// day, as "yyyy/mm/dd": the last day of the period that Get請求期間 gives, so
// that the invoice-period tax lines always fall inside the period the
// invoices and the sales list show. A closing day of 0, 31 or more, or one
// beyond the month's length, means the month's last day. The date is a date
// value or a text, with or without a time of day (the time plays no part);
// empty or unreadable gives the empty text.
QString Get次回締日(const db::Value &date, int 締日);

} // namespace sales
