#pragma once

#include <QChar>
#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace base {

// A Japanese era: 明治, 大正, 昭和, 平成, 令和.
struct Era
{
    QString name;         // "平成" (format "ggg")
    QString abbreviation; // "平" (format "gg")
    QChar letter;         // 'H' (format "g")
    QDate start;          // first day of the era
    // First day that counts as this era. Only Meiji differs from start:
    // dates of 1868 before its start day count as Meiji 1.
    QDate countsFrom;

    // The era year of a date of this era: 1 for the year the era began.
    int yearOf(QDate date) const { return date.year() - start.year() + 1; }
    // The Western year of an era year.
    int westernYear(int eraYear) const { return start.year() + eraYear - 1; }

    friend bool operator==(const Era &a, const Era &b) { return a.letter == b.letter; }
};

// The five eras, oldest first.
const QList<Era> &eras();
// The era of a date; empty before 1868-01-01 and for an invalid date.
std::optional<Era> eraOf(QDate date);
// The era by its letter (any case), its name or its abbreviation.
std::optional<Era> eraByDesignator(QStringView designator);

} // namespace base
