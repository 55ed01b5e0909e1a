#include "sales/invoicetax.h"

#include "core/dates.h"
#include "core/ledger.h"
#include "core/rounding.h"
#include "core/taxrate.h"
#include "platform/base/format.h"

namespace sales {

namespace {

const QTime k請求書消費税時刻(23, 59, 50);

QDate dateOf(const QString &text)
{
    const std::optional<QDate> d = base::parseDate(text);
    return d ? *d : QDate();
}

// The days of the closing period that holds date.
bool periodOf(const QDateTime &date, const db::Value &締日, QDate &first, QDate &closing)
{
    int c = 締日.isNull() ? 0 : 締日.toInt();
    if (c <= 0)
        c = 31;
    QString fromText, toText;
    int cc = c;
    core::Get請求期間(db::Value(date.date()), cc, fromText, toText);
    closing = dateOf(toText);
    first = dateOf(fromText);
    return closing.isValid() && first.isValid();
}

} // namespace

QDateTime taxRowMoment(const QDateTime &date, const db::Value &締日)
{
    QDate first, closing;
    if (!date.isValid() || !periodOf(date, 締日, first, closing))
        return {};
    return QDateTime(closing, k請求書消費税時刻);
}

db::Error Calc消費税(db::Database &data, const core::Settings &s, const QString &billingName,
                   const QDateTime &date, const db::Value &締日, const QString &税端数)
{
    if (billingName.isEmpty() || !date.isValid())
        return {};
    QDate first, closing;
    if (!periodOf(date, 締日, first, closing))
        return {};

    // A tax row left from an earlier closing day (the customer's closing day
    // changed) ends the period before it, so no day is taxed twice.
    db::Error e;
    const db::Value latest = data.scalar(
        QStringLiteral("SELECT \"日付\" FROM \"顧客元帳\" WHERE \"請求先名\" = ? AND \"伝票区分\" IN (15, 16) "
                       "AND \"日付\" < ? ORDER BY \"日付\" DESC, \"伝票区分\" DESC, \"行番号\" DESC LIMIT 1"),
        {billingName, db::storageDate(closing)}, &e);
    if (e)
        return e;
    if (!latest.isNull()) {
        const QDate after = latest.toDateTime().date().addDays(1);
        if (after > first)
            first = after;
    }

    base::Currency added, included;
    e = data.forEach(
        QStringLiteral("SELECT \"税区分\", \"金額\" FROM \"顧客元帳\" WHERE \"請求先名\" = ? AND \"日付\" >= ? "
                       "AND \"日付\" < ? AND \"伝票区分\" = 1 AND \"非課税\" = 0 AND \"税処理\" = '請求書' "
                       "AND \"金額\" IS NOT NULL"),
        {billingName, db::storageDate(first), db::storageDate(closing.addDays(1))},
        [&](const QList<db::Value> &row) {
            const QString kind = row[0].toString();
            if (kind == u"外税")
                added += row[1].toCurrency();
            else if (kind == u"内税")
                included += row[1].toCurrency();
            return true;
        });
    if (e)
        return e;

    const double r = core::GetZeiPer(db::Value(date.date()), s);
    const base::Currency addedTax = core::RoundYen(added.toDouble() * r, 税端数);
    const double b = included.toDouble();
    const base::Currency includedTax = core::RoundYen(b - b / (1 + r), 税端数);

    const QString at = db::storageDateTime(QDateTime(closing, k請求書消費税時刻));
    const QString where = QStringLiteral("\"請求先名\" = ? AND \"伝票区分\" IN (15, 16) AND \"日付\" = ?");
    const base::Currency zero;
    if (addedTax == zero && includedTax == zero)
        return data.exec(QStringLiteral("DELETE FROM \"顧客元帳\" WHERE ") + where, {billingName, at});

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
