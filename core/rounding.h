#pragma once

#include "platform/base/currency.h"

#include <QString>

namespace core {

// Rounding of amounts and prices as the company settings prescribe. The mode
// is "切り捨て", "四捨五入" or any other text (rounds away from zero); the
// position names the digit rounded away: "小数点３位", "小数点２位",
// "小数点１位", "１の位", "１０の位". The arithmetic is done in doubles step
// by step, with the small additions that lift values binary arithmetic
// leaves just below a whole number; an amount outside ±9,999,999,999.99 or
// an unknown position gives 0.
base::Currency Round端数(double amount, const QString &mode, const QString &position);

// Whole yen: Round端数 at "小数点１位".
base::Currency RoundYen(double amount, const QString &mode);

} // namespace core
