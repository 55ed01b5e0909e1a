#pragma once

#include "platform/db/value.h"

#include <QDate>
#include <QString>

#include <optional>
#include <utility>

namespace core {

// Date texts are "yyyy/mm/dd". A closing day is a whole number: 0, 31, or
// one beyond the month's length mean the month's last day.

// The calendar day of a date value, or of a date text in any of the
// program's display forms; a time of day plays no part. Nothing for Null,
// an empty text or one that is no date.
std::optional<QDate> dateOf(const db::Value &v);

// The closing period that contains a date, for a closing day: one rule for
// the whole system. A month's closing date is its day c, or its last day
// when c is 0, 31, beyond the month's length or not a day at all; a date
// belongs to the first closing date on or after it, and its period starts
// the day after the previous closing date. from and to receive the period
// as date texts; an empty or unreadable date leaves them as they were. A
// closing day other than 0 and 31 that is not below the days of the date's
// month is lowered to that number in the caller's variable.
void Get請求期間(const db::Value &date, int &締日, QString &from, QString &to);

// The same period as dates: the closing period of a closing day that holds
// day; two null dates for a null day.
std::pair<QDate, QDate> 請求期間(QDate day, int 締日);

// The period one month back (months < 0) or forward from [start, end]: the
// closing period of the closing day that holds the day before the start, or
// the day after the end, so that stepping never leaves out or repeats a day.
// A list screen steps its period by this one rule.
std::pair<QDate, QDate> Step請求期間(QDate start, QDate end, int closingDay, int months);

// The date moved by number months ("m": the day stays, or the target
// month's last day is taken) or days ("d"). An empty date, an unreadable
// one or another interval comes back unchanged; otherwise a date value.
db::Value AddDate(const db::Value &date, const QString &interval, int number);

// The first and the last day of today's month.
QString Get月初日(QDate today = QDate::currentDate());
QString Get月末日(QDate today = QDate::currentDate());
// The same as dates.
QDate 月初日(QDate today = QDate::currentDate());
QDate 月末日(QDate today = QDate::currentDate());

// The number of days of the month of a date text ("yyyy/mm/dd"; a text that
// is no date is read by the positions of "yyyy/mm/dd" when it has ten
// characters, else of "yy/mm/dd"); 0 for an empty text.
qint16 Get月日数(const QString &dateText);

} // namespace core
