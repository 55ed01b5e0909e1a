#pragma once

// Display formats of numbers and dates in the classic Basic "Format" style,
// and the parsing of display texts back into values. docs/platform-base.md
// lists the formats and the choices made.

#include "platform/base/currency.h"
#include "platform/base/era.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringView>

#include <optional>

namespace base {

// Numbers. A format is one of the named formats "Standard" (#,##0.00),
// "Fixed" (0.00), "Currency" (¥#,##0), "Percent" (0.00%) and
// "General Number" (any case; an empty format is General Number too), or a
// pattern of up to four sections "positive;negative;zero;null" built from
// 0 (a digit or 0), # (a digit or nothing), . (decimal point), , (thousands
// separator between digit placeholders; before the point or at the end it
// divides by 1000), % (times 100), \x and "text" (literals) and any other
// character (a literal).
//
// Display rounds half away from zero. A double shows its fifteen significant
// digits first, so 2.675 under "0.00" gives "2.68". A negative value whose
// display is all zeros shows no minus.
QString formatNumber(double value, QStringView format);
QString formatCurrency(Currency value, QStringView format);
QString formatInteger(qint64 value, QStringView format);

// Dates. Tokens (any case): yyyy, yy, m, mm, d, dd, h, hh, n, nn, s, ss
// (m/mm right after an hour or right before a second is the minute),
// g (era letter M/T/S/H/R), gg (era abbreviation 明/大/昭/平/令),
// ggg (era name), e (era year), ee (era year in two digits);
// \x and "text" are literals, as is any other character.
// An invalid date gives empty text. A date before 1868 has no era: the era
// tokens print nothing and e/ee print the Western year.
QString formatDate(QDate date, QStringView format);
QString formatDateTime(const QDateTime &dateTime, QStringView format);
QString formatTime(QTime time, QStringView format);

// "yyyy/mm/dd" (or westernFormat) when the 年号 setting is "西暦", else eraFormat.
QString formatDateBySetting(QDate date, const QString &年号setting, QStringView eraFormat,
                            QStringView westernFormat = u"yyyy/mm/dd");

// The number of decimals a number format shows (its first section's digit
// placeholders after the point; 2 for "Standard"); -1 for General Number,
// which shows every decimal. Number fields take it as their input precision.
int formatDecimals(QStringView format);

// Whether a format is a date format (it has date tokens and no digit
// placeholders and is not a named number format).
bool isDateFormat(QStringView format);

// A display text formatted again, as a report field does with a value given
// as text: a number text under a number format (exactly, as written), a date
// text under a date format; any other text comes back unchanged.
QString formatText(QStringView text, QStringView format);

// Parsing display texts and what a clerk types. Dates: Western with "/", "-"
// or "." or 年月日 ("2024/04/01", "24/4/1", "2024年4月1日"), eight digits
// ("20240401"), era forms ("R06.04.01", "R6/4/1", "R 06/04/01",
// "令和6年4月1日", "令和 6年 4月 1日", "令和元年5月1日", "R060401");
// full-width digits and letters are accepted, and a time of day after a
// blank is ignored. Two-digit Western years: 00–29 → 2000–2029,
// 30–99 → 1930–1999. Invalid dates and era years outside their era
// ("H01/01/07", "S64/01/08") are refused.
std::optional<QDate> parseDate(QStringView text);
// A date with an optional time of day ("2024/04/01 13:05:09", "2024-04-01
// 13:05"); a date alone is midnight.
std::optional<QDateTime> parseDateTime(QStringView text);
// A month text ("2019/04", "19/04", "H31/04", "平成31年04月", "2019年 04月",
// "201904") as the first day of that month; an era month must have a day in
// its era.
std::optional<QDate> parseMonth(QStringView text);
// Numbers as parseDecimal accepts them: blanks around, full-width digits, a
// leading "¥", a minus or plus sign, thousands separators. Empty text,
// blanks alone and anything else are refused.
std::optional<double> parseNumber(QStringView text);
std::optional<Currency> parseCurrency(QStringView text);

// A quantity or unit price split for the small decimal fields of the sheets:
// the whole part cut toward zero, and the digits of the fraction.
// TwoDigits: the fraction's absolute value shown "0.00" (rounded half away
// from zero; a carry into the whole part is dropped), always two digits.
// UpToTwoDigits: the first two digits of the fraction, cut, without a
// trailing zero ("" for a whole number).
// The sign: a negative value whose whole part is 0 carries its minus on the
// fraction ("-50" for -0.5); otherwise the whole part carries it.
enum class FractionDigits { TwoDigits, UpToTwoDigits };
struct DecimalSplit
{
    qint64 whole = 0;
    QString fraction;
};
DecimalSplit splitDecimal(Currency value, FractionDigits digits);

} // namespace base
