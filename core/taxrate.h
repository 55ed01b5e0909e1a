#pragma once

#include "core/settings.h"
#include "platform/base/currency.h"
#include "platform/db/value.h"

#include <QString>

namespace core {

// The consumption-tax rate, as a fraction, of estimates and batch invoices
// on a date. The settings screen shows one rate setting (税率 before the
// switch date 税実施, 税率2 from it), so one date gives one rate wherever
// it is asked: this is the slip's rule, GetZeiPer. The date is a date value
// or a date text (Western or era form).
double GetZeiRate(const db::Value &date, const Settings &s);

// The rate of the sales slip on a date: 5 % when the date or 税実施 is
// empty; 税率2 from the switch date on, 税率 before it; a rate of 0 gives 5 %.
double GetZeiPer(const db::Value &date, const Settings &s);

// Tax to whole yen by the rounding text 税端数 ("切り捨て" toward zero,
// "四捨五入" halves away from zero, anything else away from zero), reckoned
// in integers so that it is exact over the whole money range; a double
// would lose the yen past ten digits. The rate is a fraction, taken to the
// hundredth of a percent.
// Added tax: amount × rate.
base::Currency 外税額(base::Currency amount, double rate, const QString &税端数);
// Included tax of a slip: the amount less its net part amount / (1 + rate),
// the net part held to four decimals first.
base::Currency 内税額(base::Currency amount, double rate, const QString &税端数);
// Included tax of an invoice period: amount − amount / (1 + rate), unrounded
// until the end.
base::Currency 請求書内税額(base::Currency amount, double rate, const QString &税端数);

} // namespace core
