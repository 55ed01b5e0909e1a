/*
 * Sums the slip amounts over a run of months or days and writes one row per span into a work
 * table. The two Read functions turn a start date into a list of labelled spans, and fillTotals
 * does the rest for both. It works in two passes inside one transaction: the first inserts amounts
 * and running totals, the second adds the shares, which need the total of the whole run. An error
 * in writing or an overflowing total ends the run before the commit.
 */
#include "aggregates/salestotals.h"

#include "aggregates/shares.h"
#include "core/smallhelpers.h"
#include "platform/base/format.h"

#include <optional>

namespace aggregates {

namespace {

struct Span
{
    QString label;
    // Both days are included; a daily span has the same day in both.
    QDate from, to;
};

// One aggregate query per span, then the shares over the run's total. A
// span whose query fails keeps its label alone, like one without slips.
集計結果 fillTotals(db::Database &data, db::Database &work, const QString &table, const QString &labelColumn,
                    const QList<Span> &spans, core::Progress &progress, const ProgressShown &shown)
{
    集計結果 result;
    db::UnsyncedWrites scratch(work);
    // Declared after `scratch`, so it is destroyed first: the transaction ends while `scratch` is
    // still in place, on the early returns too.
    db::Transaction t(work);
    if ((result.error = t.error()))
        return result;
    const QString quoted = db::Database::quoteName(table);
    if ((result.error = work.exec(QStringLiteral("DELETE FROM %1").arg(quoted))))
        return result;
    progress.gProgressTotal = spans.size();
    progress.gProgressPercent = 0;
    const QString insert = QStringLiteral("INSERT INTO %1 (%2, \"金額\", \"累計\") VALUES (?, ?, ?)")
                               .arg(quoted, db::Database::quoteName(labelColumn));
    // Slip headers carry the day alone; the bounds take whole days all the same.
    const QString sum = QStringLiteral("SELECT SUM(\"金額\") FROM \"顧客元帳ヘッダ\" WHERE \"日付\" >= ? AND \"日付\" <= ?");
    // Row ids and amounts of the rows that have an amount, kept for the second pass.
    QList<std::pair<qint64, base::Currency>> amounts;
    base::Currency running;
    for (qsizetype i = 0; i < spans.size(); ++i) {
        const Span &s = spans[i];
        db::Error readError;
        const db::Value total = data.scalar(sum,
                                            {db::storageDateTime(QDateTime(s.from, QTime(0, 0))),
                                             db::storageDateTime(QDateTime(s.to, QTime(23, 59, 59)))},
                                            &readError);
        db::Value amount, cumulative;
        // A span without an amount leaves both columns null and the running total as it was.
        // Amounts of 300, none and 100 store running totals of 300, null and 400, and the second
        // pass then gives shares of 75, null and 25.
        if (!readError && !total.isNull()) {
            const base::Currency a = total.toCurrency();
            if (!running.addChecked(a)) {
                result.error = db::Error(db::Error::Kind::Statement, QStringLiteral("the total is beyond what an amount holds"));
                return result;
            }
            amount = db::Value(a);
            cumulative = db::Value(running);
        }
        if ((result.error = work.exec(insert, {s.label, amount, cumulative})))
            return result;
        // The row id has to be taken before the next insert replaces it.
        if (!amount.isNull())
            amounts.append({work.lastInsertRowId(), amount.toCurrency()});
        ++result.行数;
        core::CalcProgress(progress, i + 1);
        if (shown)
            shown(progress.gProgressPercent);
    }
    const QString update = QStringLiteral("UPDATE %1 SET \"構成比\" = ? WHERE rowid = ?").arg(quoted);
    for (const auto &[rowid, amount] : amounts) {
        const std::optional<double> share = 構成比(amount, running);
        // Without a share, or with a share of 0, the update is skipped and the column keeps the
        // null it had from the insert.
        if (share && *share != 0 && (result.error = work.exec(update, {*share, rowid})))
            return result;
    }
    if ((result.error = t.commit()))
        return result;
    result.合計 = running;
    return result;
}

} // namespace

// For 2007-03-15 this gives 2006-04-15, so the run covers April 2006 to March 2007. From 29
// February the year step lands on the 28th, which still leads to March.
QDate 既定開始月(QDate today) { return today.addYears(-1).addMonths(1); }

int 日別集計日数(QDate start)
{
    if (!start.isValid())
        return 0;
    // From 2007-03-15 the count runs to 04-15, 31 days ending on 04-14. From 2007-01-31 addMonths
    // stops at 02-28, so there are 28 days, the last being 02-27.
    return start.day() == 1 ? start.daysInMonth() : int(start.daysTo(start.addMonths(1)));
}

集計結果 Read月別集計(db::Database &data, db::Database &work, const QString &年号, QDate start,
                      core::Progress &progress, const ProgressShown &shown)
{
    QList<Span> spans;
    // Every month counts from the start itself, so none is skipped or repeated.
    for (int i = 0; i < 12 && start.isValid(); ++i) {
        const QDate d = start.addMonths(i);
        // The day within the month is dropped here, so a start on the 15th still counts whole
        // months.
        const QDate first(d.year(), d.month(), 1);
        spans.append({base::formatDateBySetting(first, 年号, u"gee/mm", u"yyyy/mm"), first,
                      first.addDays(first.daysInMonth() - 1)});
    }
    return fillTotals(data, work, QStringLiteral("w月別集計"), QStringLiteral("月"), spans, progress, shown);
}

集計結果 Read日別集計(db::Database &data, db::Database &work, const QString &年号, QDate start,
                      core::Progress &progress, const ProgressShown &shown)
{
    QList<Span> spans;
    const int days = 日別集計日数(start);
    for (int i = 0; i < days; ++i) {
        const QDate d = start.addDays(i);
        spans.append({base::formatDateBySetting(d, 年号, u"gee/mm/dd", u"yyyy/mm/dd"), d, d});
    }
    return fillTotals(data, work, QStringLiteral("w日別集計"), QStringLiteral("日"), spans, progress, shown);
}

} // namespace aggregates
