#include "sales/invoicetax.h"

#include "core/dates.h"
#include "core/ledger.h"
#include "core/taxrate.h"
#include "platform/base/format.h"

#include <QHash>
#include <QList>

namespace sales {

namespace {

const QTime k請求書消費税時刻(23, 59, 50);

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

} // namespace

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
                   const QString &税端数, QDateTime *rowAt)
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
    QDate first = dateOf(fromText);
    if (!closing.isValid() || !first.isValid())
        return {};

    // A tax row left from an earlier closing day (the customer's closing day
    // changed) ends the period before it, so no day is taxed twice. Only a
    // row dated inside the period can move its start (one before its first
    // day closed an earlier period): the period's rows are read, not the
    // customer's whole history.
    const db::Value latest = data.scalar(
        QStringLiteral("SELECT \"日付\" FROM \"顧客元帳\" WHERE \"請求先名\" = ? AND \"伝票区分\" IN (") + core::sqlKinds(core::k請求書税Kinds) +
            QStringLiteral(") AND \"日付\" >= ? AND \"日付\" < ? ORDER BY \"日付\" DESC, \"伝票区分\" DESC, \"行番号\" DESC LIMIT 1"),
        {billingName, first.toString(u"yyyy-MM-dd"), db::storageDate(closing)}, &e);
    if (e)
        return e;
    if (!latest.isNull()) {
        const QDate after = latest.toDateTime().date().addDays(1);
        if (after > first)
            first = after;
    }

    // Lines grouped by the rate of their own day.
    QList<RateSums> sums;
    QHash<QString, qsizetype> byDay;
    e = data.forEach(
        QStringLiteral("SELECT \"税区分\", \"金額\", substr(\"日付\", 1, 10) FROM \"顧客元帳\" WHERE \"請求先名\" = ? AND \"日付\" >= ? "
                       "AND \"日付\" < ? AND \"伝票区分\" = ") + core::sqlKind(core::k売上明細) + QStringLiteral(" AND \"非課税\" = 0 AND \"税処理\" = '請求書' "
                       "AND \"金額\" IS NOT NULL"),
        {billingName, db::storageDate(first), db::storageDate(closing.addDays(1))},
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

    // Each rate's sum is taxed and rounded on its own, as an invoice shows
    // the tax per rate.
    base::Currency addedTax, includedTax;
    for (const RateSums &sum : std::as_const(sums)) {
        addedTax += core::外税額(sum.added, sum.rate, 税端数);
        includedTax += core::請求書内税額(sum.included, sum.rate, 税端数);
    }

    const QDateTime rowTime(closing, k請求書消費税時刻);
    if (rowAt)
        *rowAt = rowTime;
    const QString at = db::storageDateTime(rowTime);
    const QString where = QStringLiteral("\"請求先名\" = ? AND \"伝票区分\" IN (") + core::sqlKinds(core::k請求書税Kinds) + QStringLiteral(") AND \"日付\" = ?");
    const base::Currency zero;
    if (addedTax == zero && includedTax == zero) {
        e = data.exec(QStringLiteral("DELETE FROM \"顧客元帳\" WHERE ") + where, {billingName, at});
        // No row there: nothing changed that a walk must reach.
        if (!e && rowAt && data.changes() == 0)
            *rowAt = QDateTime();
        return e;
    }

    const bool only内税 = addedTax == zero;
    const QString label = s.g内税消費税表示.isEmpty() ? QStringLiteral("しない") : s.g内税消費税表示;
    const db::Value kind = only内税 ? core::k請求書内税 : core::k請求書消費税;
    const db::Value name = only内税 ? label : QStringLiteral("消費税");
    const db::Value taxKind = only内税 ? QStringLiteral("内税")
                                       : (includedTax == zero ? QStringLiteral("外税") : QStringLiteral("混在"));
    const db::Value amount = only内税 ? db::Value() : db::Value(addedTax);
    const db::Value inner = includedTax == zero ? db::Value() : db::Value(includedTax);

    const db::Value rowid = data.scalar(QStringLiteral("SELECT rowid FROM \"顧客元帳\" WHERE ") + where +
                                            QStringLiteral(" ORDER BY rowid LIMIT 1"),
                                        {billingName, at}, &e);
    if (e)
        return e;
    if (rowid.isNull())
        return data.exec(QStringLiteral("INSERT INTO \"顧客元帳\" (\"日付\", \"顧客名\", \"請求先名\", \"行番号\", \"伝票区分\", "
                                        "\"商品名\", \"税区分\", \"金額\", \"内税額\", \"税処理\") "
                                        "VALUES (?, ?, ?, 1, ?, ?, ?, ?, ?, '請求書')"),
                         {at, billingName, billingName, kind, name, taxKind, amount, inner});
    return data.exec(QStringLiteral("UPDATE \"顧客元帳\" SET \"顧客名\" = ?, \"請求先名\" = ?, \"行番号\" = 1, \"伝票区分\" = ?, "
                                    "\"商品名\" = ?, \"税区分\" = ?, \"金額\" = ?, \"内税額\" = ?, \"税処理\" = '請求書' "
                                    "WHERE rowid = ?"),
                     {billingName, billingName, kind, name, taxKind, amount, inner, rowid});
}

} // namespace sales
