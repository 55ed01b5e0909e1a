/*
 * Keeps the table of eras and looks up an entry by date or by designator. The date lookup depends
 * on the rows staying in order, oldest first.
 */
#include "platform/base/era.h"

namespace base {

const QList<Era> &eras()
{
    static const QList<Era> table = {
        {QStringLiteral("明治"), QStringLiteral("明"), QLatin1Char('M'), QDate(1868, 9, 8), QDate(1868, 1, 1)},
        {QStringLiteral("大正"), QStringLiteral("大"), QLatin1Char('T'), QDate(1912, 7, 30), QDate(1912, 7, 30)},
        {QStringLiteral("昭和"), QStringLiteral("昭"), QLatin1Char('S'), QDate(1926, 12, 25), QDate(1926, 12, 25)},
        {QStringLiteral("平成"), QStringLiteral("平"), QLatin1Char('H'), QDate(1989, 1, 8), QDate(1989, 1, 8)},
        {QStringLiteral("令和"), QStringLiteral("令"), QLatin1Char('R'), QDate(2019, 5, 1), QDate(2019, 5, 1)},
    };
    return table;
}

std::optional<Era> eraOf(QDate date)
{
    if (!date.isValid())
        return std::nullopt;
    const QList<Era> &all = eras();
    // Going from the newest back, the first era already begun is the right one: 2019-04-30 is too
    // early for 令和 and stops at 平成.
    for (auto it = all.crbegin(); it != all.crend(); ++it) {
        if (date >= it->countsFrom)
            return *it;
    }
    return std::nullopt;
}

std::optional<Era> eraByDesignator(QStringView designator)
{
    for (const Era &era : eras()) {
        // Case is ignored for the letter alone; names and abbreviations must match exactly.
        if (designator.size() == 1 && designator[0].toUpper() == era.letter)
            return era;
        if (designator == era.name || designator == era.abbreviation)
            return era;
    }
    return std::nullopt;
}

} // namespace base
