/*
 * Works out shares of a total, row limits and default periods from its arguments alone, keeping no
 * state.
 */
#include "aggregates/shares.h"

namespace aggregates {

std::optional<double> 構成比(base::Currency amount, base::Currency total)
{
    if (total.isZero())
        return std::nullopt;
    return amount.toDouble() / total.toDouble() * 100;
}

int 表示順位上限(const QString &text)
{
    bool ok = false;
    // NFKC turns full-width digits into ASCII, so "５０" gives 50. Zero, negative or overflowing
    // numbers fall back to every row.
    const int n = text.normalized(QString::NormalizationForm_KC).trimmed().toInt(&ok);
    return ok && n > 0 ? n : k全順位;
}

期間 既定期間(QDate start, QDate end, QDate today)
{
    auto first = [](QDate d) { return QDate(d.year(), d.month(), 1); };
    auto last = [](QDate d) { return QDate(d.year(), d.month(), d.daysInMonth()); };
    if (!start.isValid() && !end.isValid())
        return {first(today), last(today)};
    if (!end.isValid())
        return {start, last(start)};
    if (!start.isValid())
        return {first(end), end};
    return {start, end};
}

} // namespace aggregates
