#pragma once

#include "core/settings.h"
#include "platform/db/value.h"

namespace core {

// The consumption-tax rate, as a fraction, of estimates and batch invoices
// on a date: 5 % when the date or the switch date 税実施 is empty or 税率 is
// 0; 税率 from the switch date on; 3 % before it. 税率2 plays no part. The
// date is a date value or a date text (Western or era form).
double GetZeiRate(const db::Value &date, const Settings &s);

// The rate of the sales slip on a date: 5 % when the date or 税実施 is
// empty; 税率2 from the switch date on, 税率 before it; a rate of 0 gives 5 %.
double GetZeiPer(const db::Value &date, const Settings &s);

} // namespace core
