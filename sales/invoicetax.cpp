#include "sales/invoicetax.h"

#include "core/dates.h"
#include "core/ledger.h"
#include "core/taxrate.h"
#include "platform/base/format.h"

#include <QHash>
#include <QList>
#include <QSet>

#include <algorithm>
#include <optional>

namespace sales {

namespace {

const QTime k請求書消費税時刻(23, 59, 50);

// Up to this many invoice tax rows in the file, those of a customer's months
// are found among them all.
constexpr int kFewTaxRows = 256;

QDate dateOf(const QString &text)
{
    const std::optional<QDate> d = base::parseDate(text);
    return d ? *d : QDate();
}

// The taxable sums of a period at one rate.
struct RateSums
{
    double rate = 0;
    base::Currency added, included;
};

struct Taxes
{
    base::Currency added, included;
    bool none() const { return added == base::Currency() && included == base::Currency(); }
};

// Whole days, first to last.
using Days = std::pair<QDate, QDate>;

// The tax of the per-invoice lines of the days: each line at the rate of its
// own day, the lines summed per rate, each rate's sum taxed and rounded on
// its own, as an invoice shows the tax per rate.
db::Error taxOf(db::Database &data, const core::Settings &s, const QString &billingName, const QList<Days> &spans,
                const QString &税端数, Taxes &out)
{
    QList<RateSums> sums;
    QHash<QString, qsizetype> byDay;
    for (const Days &span : spans) {
        const db::Error e = data.forEach(
            QStringLiteral("SELECT \"税区分\", \"金額\", substr(\"日付\", 1, 10) FROM \"顧客元帳\" WHERE \"請求先名\" = ? AND \"日付\" >= ? "
                           "AND \"日付\" < ? AND \"伝票区分\" = ") + core::sqlKind(core::k売上明細) + QStringLiteral(" AND \"非課税\" = 0 AND \"税処理\" = '請求書' "
                           "AND \"金額\" IS NOT NULL"),
            {billingName, db::storageDate(span.first), db::storageDate(span.second.addDays(1))},
            [&](const QList<db::Value> &row) {
                const QString day = row[2].toString();
                auto at = byDay.constFind(day);
                if (at == byDay.cend()) {
                    const double r = core::GetZeiPer(db::Value(day), s);
                    qsizetype i = 0;
                    while (i < sums.size() && sums[i].rate != r)
                        ++i;
                    if (i == sums.size())
                        sums.append(RateSums{r, {}, {}});
                    at = byDay.insert(day, i);
                }
                RateSums &sum = sums[*at];
                const QString kind = row[0].toString();
                if (kind == u"外税")
                    sum.added += row[1].toCurrency();
                else if (kind == u"内税")
                    sum.included += row[1].toCurrency();
                return true;
            });
        if (e)
            return e;
    }
    out = {};
    for (const RateSums &sum : std::as_const(sums)) {
        out.added += core::外税額(sum.added, sum.rate, 税端数);
        out.included += core::請求書内税額(sum.included, sum.rate, 税端数);
    }
    return {};
}

// The columns of a tax row that hold its taxes (both not 0).
struct RowValues
{
    db::Value kind, name, taxKind, amount, inner;
};

RowValues rowValues(const core::Settings &s, const Taxes &t)
{
    const base::Currency zero;
    const bool only内税 = t.added == zero;
    const QString label = s.g内税消費税表示.isEmpty() ? QStringLiteral("しない") : s.g内税消費税表示;
    RowValues v;
    v.kind = only内税 ? core::k請求書内税 : core::k請求書消費税;
    v.name = only内税 ? label : QStringLiteral("消費税");
    v.taxKind = only内税 ? QStringLiteral("内税") : (t.included == zero ? QStringLiteral("外税") : QStringLiteral("混在"));
    v.amount = only内税 ? db::Value() : db::Value(t.added);
    v.inner = t.included == zero ? db::Value() : db::Value(t.included);
    return v;
}

db::Error updateRow(db::Database &data, const QString &billingName, const RowValues &v, const db::Value &rowid)
{
    return data.exec(QStringLiteral("UPDATE \"顧客元帳\" SET \"顧客名\" = ?, \"請求先名\" = ?, \"行番号\" = 1, \"伝票区分\" = ?, "
                                    "\"商品名\" = ?, \"税区分\" = ?, \"金額\" = ?, \"内税額\" = ?, \"税処理\" = '請求書' "
                                    "WHERE rowid = ?"),
                     {billingName, billingName, v.kind, v.name, v.taxKind, v.amount, v.inner, rowid});
}

// A tax row of the customer as stored.
struct StoredRow
{
    db::Value rowid;
    QDateTime at;
    int kind = 0;
    QString taxKind;
    std::optional<base::Currency> amount, inner;
};

std::optional<base::Currency> moneyOf(const db::Value &v)
{
    if (v.isNull())
        return std::nullopt;
    return v.toCurrency();
}

bool holds(const StoredRow &r, const RowValues &v)
{
    return r.kind == v.kind.toInt() && r.taxKind == v.taxKind.toString() && r.amount == moneyOf(v.amount) &&
           r.inner == moneyOf(v.inner);
}

} // namespace

void TaxRowsTouched::add(const QDateTime &t)
{
    if (!t.isValid())
        return;
    if (!first.isValid() || t < first)
        first = t;
    if (!last.isValid() || t > last)
        last = t;
}

db::Value 請求締日(db::Database &data, const QString &billingName, db::Error *error)
{
    db::Error e;
    const db::Value c = data.scalar(
        QStringLiteral("SELECT \"締日\" FROM \"顧客マスタ\" WHERE \"名称\" = ? ORDER BY rowid LIMIT 1"), {billingName}, &e);
    if (error)
        *error = e;
    return c;
}

db::Error Calc消費税(db::Database &data, const core::Settings &s, const QString &billingName, const QDateTime &date,
                   const QString &税端数, TaxRowsTouched *touched)
{
    if (billingName.isEmpty() || !date.isValid())
        return {};
    db::Error e;
    const db::Value 締日 = 請求締日(data, billingName, &e);
    if (e)
        return e;
    int c = 締日.isNull() ? 0 : 締日.toInt();
    if (c <= 0)
        c = 31;
    QString fromText, toText;
    int cc = c;
    core::Get請求期間(db::Value(date.date()), cc, fromText, toText);
    const QDate closing = dateOf(toText);
    const QDate first = dateOf(fromText);
    if (!closing.isValid() || !first.isValid())
        return {};

    // The period's row holds every line of the period.
    Taxes taxes;
    if ((e = taxOf(data, s, billingName, {{first, closing}}, 税端数, taxes)))
        return e;
    const QDateTime rowTime(closing, k請求書消費税時刻);
    const QString at = db::storageDateTime(rowTime);
    const QString where = QStringLiteral("\"請求先名\" = ? AND \"伝票区分\" IN (") + core::sqlKinds(core::k請求書税Kinds) + QStringLiteral(") AND \"日付\" = ?");
    if (taxes.none()) {
        if ((e = data.exec(QStringLiteral("DELETE FROM \"顧客元帳\" WHERE ") + where, {billingName, at})))
            return e;
        // A period without a row and without tax leaves the ledger as it was.
        if (touched && data.changes() > 0)
            touched->add(rowTime);
    } else {
        if (touched)
            touched->add(rowTime);
        const RowValues v = rowValues(s, taxes);
        const db::Value rowid = data.scalar(QStringLiteral("SELECT rowid FROM \"顧客元帳\" WHERE ") + where +
                                                QStringLiteral(" ORDER BY rowid LIMIT 1"),
                                            {billingName, at}, &e);
        if (e)
            return e;
        e = rowid.isNull() ? data.exec(QStringLiteral("INSERT INTO \"顧客元帳\" (\"日付\", \"顧客名\", \"請求先名\", \"行番号\", \"伝票区分\", "
                                                      "\"商品名\", \"税区分\", \"金額\", \"内税額\", \"税処理\") "
                                                      "VALUES (?, ?, ?, 1, ?, ?, ?, ?, ?, '請求書')"),
                                       {at, billingName, billingName, v.kind, v.name, v.taxKind, v.amount, v.inner})
                           : updateRow(data, billingName, v, rowid);
        if (e)
            return e;
    }

    // Rows left from an earlier closing day (dated on no closing date of
    // this one). Such a row holds the lines from the day after the former
    // row before it, a month back at most, to its own date, less those of
    // the periods that have a row of their own. Those that hold days of
    // this period are recomputed, and the next one after a row that goes,
    // whose days then reach further back. The rows read reach past the last
    // of them by the longest period.
    const QDate lastFormer = closing.addMonths(3);
    const auto isClosingDate = [c](const QDate &day) { return core::請求期間(day, c).second == day; };
    QList<StoredRow> former;
    QSet<QDate> periodRows;
    // The customer's rows of those months are many; a file that holds few
    // invoice tax rows (a shop that taxes per slip) reads them all, through
    // the index of the kind, instead.
    const QString taxKinds = core::sqlKinds(core::k請求書税Kinds);
    db::Value few = data.scalar(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'index' AND name = '顧客元帳_伝票区分' "
                                               "AND tbl_name = '顧客元帳'"),
                                {}, &e);
    if (!e && !few.isNull())
        few = data.scalar(QStringLiteral("SELECT count(*) <= %1 FROM (SELECT 1 FROM \"顧客元帳\" INDEXED BY \"顧客元帳_伝票区分\" "
                                         "WHERE \"伝票区分\" IN (%2) LIMIT %3)")
                              .arg(kFewTaxRows)
                              .arg(taxKinds)
                              .arg(kFewTaxRows + 1),
                          {}, &e);
    if (e)
        return e;
    e = data.forEach(QStringLiteral("SELECT rowid, \"日付\", \"伝票区分\", \"税区分\", \"金額\", \"内税額\" FROM \"顧客元帳\" ")
                         + (few.toBool() ? QStringLiteral("INDEXED BY \"顧客元帳_伝票区分\" ") : QString())
                         + QStringLiteral("WHERE \"請求先名\" = ? AND \"伝票区分\" IN (") + taxKinds +
                         QStringLiteral(") AND \"日付\" >= ? AND \"日付\" < ? ORDER BY \"日付\", rowid"),
                     {billingName, db::storageDate(first.addMonths(-2)), db::storageDate(lastFormer.addMonths(2))},
                     [&](const QList<db::Value> &r) {
                         const QDateTime when = r[1].toDateTime();
                         if (!when.isValid())
                             return true;
                         if (isClosingDate(when.date()))
                             periodRows.insert(when.date());
                         else
                             former.append({r[0], when, r[2].toInt(), r[3].toString(), moneyOf(r[4]), moneyOf(r[5])});
                         return true;
                     });
    if (e)
        return e;
    QDate previous;
    bool previousWent = false;
    for (const StoredRow &row : std::as_const(former)) {
        const QDate day = row.at.date();
        if (day > lastFormer)
            break;
        QDate reach = day.addMonths(-1).addDays(1);
        if (previous.isValid() && previous >= reach)
            reach = previous.addDays(1);
        const bool overlaps = day >= first && reach <= closing;
        if (!overlaps && !previousWent) {
            previous = day;
            continue;
        }
        QList<Days> spans;
        for (QDate x = reach; x <= day;) {
            const QDate end = core::請求期間(x, c).second;
            if (!end.isValid())
                break;
            if (!periodRows.contains(end))
                spans.append({x, std::min(end, day)});
            x = end.addDays(1);
        }
        Taxes owed;
        if ((e = taxOf(data, s, billingName, spans, 税端数, owed)))
            return e;
        previousWent = owed.none();
        if (previousWent) {
            if ((e = data.exec(QStringLiteral("DELETE FROM \"顧客元帳\" WHERE rowid = ?"), {row.rowid})))
                return e;
            if (touched)
                touched->add(row.at);
            continue;
        }
        previous = day;
        const RowValues v = rowValues(s, owed);
        if (holds(row, v))
            continue;
        if ((e = updateRow(data, billingName, v, row.rowid)))
            return e;
        if (touched)
            touched->add(row.at);
    }
    return {};
}

} // namespace sales
