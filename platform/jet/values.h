#pragma once

// How values of a Jet file become the program's values. Pure functions, so
// that the rules are tested without a file.

#include "platform/base/currency.h"
#include "platform/db/value.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>
#include <QStringView>
#include <optional>

namespace jet {

// A Jet date: days since 1899-12-30, the fraction being the time of day
// (for days before that, the fraction still counts forward from midnight).
// Rounded to the nearest second; 24:00:00 is midnight of the next day.
// Years 1 to 9999 only; anything else (NaN included) is empty. The result
// is in UTC, so that no local clock change can shift it.
std::optional<QDateTime> jetDateTime(double days);

// The engine's currency text ("12.7500", "-0.5000"): an optional minus,
// digits, and at most four decimals, parsed exactly. Empty for anything
// else and for values outside the 64-bit range.
std::optional<base::Currency> parseJetCurrency(QStringView text);

// Yes/no as the engine and older programs write it: any non-zero number is
// yes (the engine's yes is -1), 0 is no; the words True/False, Yes/No,
// On/Off in any case. Empty for anything else and for Null.
std::optional<bool> jetYesNo(const db::Value &value);

// The code page of a Jet 3 file, from its first page: two bytes at 0x3C,
// inside the part of the header that the engine masks. Empty when the page
// is too short.
std::optional<int> jetCodePage(QByteArrayView page0);

// The iconv charset for a code page; CP1252 for one we do not know.
QByteArray charsetForCodePage(int codePage);

} // namespace jet
