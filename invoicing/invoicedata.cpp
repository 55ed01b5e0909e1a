#include "invoicing/invoicedata.h"

#include "core/ledger.h"
#include "core/rounding.h"
#include "core/smallhelpers.h"
#include "core/taxrate.h"
#include "invoicing/ledgerread.h"
#include "platform/base/format.h"
#include "platform/db/transaction.h"

#include <QTime>

#include <optional>

namespace invoicing {

namespace {

using Params = QList<db::Value>;

using ledgerread::from;
using ledgerread::money;
using ledgerread::upTo;

QString textOf(const db::Value &v) { return v.isNull() ? QString() : v.toString(); }

std::optional<Currency> decimalOf(const db::Value &v)
{
    if (v.isNull())
        return std::nullopt;
    if (v.kind() == db::Value::Kind::Currency)
        return v.toCurrency();
    return Currency::tryFromDouble(v.toDouble());
}

// The whole part of a quantity or price, and its two decimal digits when
// the setting shows decimals and the value is not 0 ("00" for a whole
// number).
struct Split
{
    db::Value whole, digits;
};

Split split(const db::Value &source, bool decimalsOn, bool money)
{
    const std::optional<Currency> value = decimalOf(source);
    if (!value)
        return {};
    const base::DecimalSplit s = base::splitDecimal(*value, base::FractionDigits::TwoDigits);
    Split out;
    out.whole = money ? db::Value(Currency::fromYen(s.whole)) : db::Value(s.whole);
    if (decimalsOn && !value->isZero())
        out.digits = db::Value(s.fraction);
    return out;
}

// The customer block of the header from 顧客マスタ; false when the name has
// no row (or the read failed), the header then keeping what was cleared.
bool readCustomer(db::Database &data, core::PrintHeader &inv, const QString &name, QString *税端数)
{
    bool found = false;
    const db::Error e = data.forEachRow(QStringLiteral("SELECT 住所1, 住所2, 名称, FAX, 敬称, 電話番号, 郵便番号, 税端数 "
                                                       "FROM 顧客マスタ WHERE 名称 = ? ORDER BY code LIMIT 1"),
                                        {name}, [&](const db::Database::Row &row) {
                                            inv.gInv住所1 = textOf(row.value(0));
                                            inv.gInv住所2 = textOf(row.value(1));
                                            inv.gInv名称 = textOf(row.value(2));
                                            inv.gInvFAX = textOf(row.value(3));
                                            inv.gInv敬称 = textOf(row.value(4));
                                            inv.gInv電話番号 = textOf(row.value(5));
                                            inv.gInv郵便番号 = textOf(row.value(6));
                                            *税端数 = textOf(row.value(7));
                                            found = true;
                                            return false;
                                        });
    return !e && found;
}

void setTotals(core::PrintHeader &inv, const InvoiceTotals &t)
{
    inv.gInv前回請求額 = t.前回請求額;
    inv.gInv売上計 = t.売上計;
    inv.gInv税計 = t.税計;
    inv.gInv入金計 = t.入金計;
    inv.gInv合計金額 = t.合計金額;
}

// Customer block, invoice date and totals, the part both builders share.
db::Error fillHeader(db::Database &data, const core::Settings &s, core::PrintHeader &inv, const QString &name,
                     const BatchInvoiceDates &dates, bool sheet)
{
    QString 税端数;
    if (readCustomer(data, inv, name, &税端数)) {
        const QDate day = dates.請求書印刷日.isValid() ? dates.請求書印刷日 : dates.today;
        inv.gInv請求日 = base::formatDate(day, u"yyyy/mm/dd");
        if (sheet)
            inv.gInv印刷日付 = dates.請求書印刷日;
    }
    InvoiceTotals totals;
    const db::Error e =
        Calc請求書合計(data, s, name, periodDate(dates.開始), periodDate(dates.終了), 税端数, totals);
    if (!e)
        setTotals(inv, totals);
    return e;
}

// A date-time column of a row in its usual stored spelling
// ("yyyy-MM-dd hh:mm:ss"), or none. The lines go through the work tables
// twice an invoice: decoding a stored moment asks the system's time zone,
// and writing the decoded value back spells it as it was stored.
std::optional<QByteArrayView> usualMoment(const db::Database::Row &row, int column)
{
    const db::Database::RawValue raw = row.raw(column);
    if (raw.type != db::Database::RawValue::Type::Text || raw.bytes.size() != 19
        || !db::parseUsualStorageDateTime(raw.bytes))
        return std::nullopt;
    return raw.bytes;
}

// A date-time column as the row's value to write again: its stored text
// where it has the usual spelling, else the decoded value.
db::Value storedMoment(const db::Database::Row &row, int column)
{
    if (const std::optional<QByteArrayView> usual = usualMoment(row, column))
        return db::Value(QString::fromLatin1(*usual));
    return row.value(column);
}

// The text of the decoded value (db::Value::toString(): "yyyy/MM/dd", and
// " hh:mm:ss" unless at midnight) made from the usual spelling.
QString momentText(QByteArrayView usual)
{
    QString text = QString::fromLatin1(usual.first(10));
    text[4] = u'/';
    text[7] = u'/';
    if (usual.sliced(11) != "00:00:00")
        text += u' ' + QString::fromLatin1(usual.sliced(11));
    return text;
}

QString sheetPeriodText(const QString &text)
{
    const QDate d = periodDate(text);
    return d.isValid() ? base::formatDate(d, u"yyyy/mm/dd") : text;
}

// The included tax of the lines taxed per invoice, reckoned as the period's
// tax row reckons it: tax-exempt lines left out, each line at the rate of
// its own day, the lines summed per rate, each rate's tax taken in whole
// yen, so a period across a rate change or of the largest amounts shows what
// the ledger holds.
db::Error 請求書内税表示(db::Database &data, const core::Settings &s, const QString &name, const QDate &start,
                   const QDate &end, const QString &税端数, Currency &out)
{
    QList<std::pair<double, Currency>> sums;
    db::Error e = data.forEach(
        QStringLiteral("SELECT substr(日付, 1, 10), SUM(金額) FROM 顧客元帳 WHERE 請求先名 = ? AND 日付 >= ? AND 日付 <= ? "
                       "AND 伝票区分 = %1 AND 税区分 = '内税' AND 非課税 = 0 AND 税処理 = '請求書' AND 金額 IS NOT NULL GROUP BY 1")
            .arg(core::sqlKind(core::k売上明細)),
        {name, from(start), upTo(end)}, [&](const QList<db::Value> &row) {
            const double r = core::GetZeiRate(row[0], s);
            qsizetype i = 0;
            while (i < sums.size() && sums[i].first != r)
                ++i;
            if (i == sums.size())
                sums.append({r, Currency()});
            sums[i].second += row[1].toCurrency();
            return true;
        });
    out = Currency();
    for (const auto &[rate, sum] : std::as_const(sums))
        out += core::請求書内税額(sum, rate, 税端数);
    return e;
}

} // namespace

QDate periodDate(const QString &text)
{
    if (const std::optional<QDate> d = base::parseDate(text.trimmed()))
        return *d;
    return {};
}

db::Error Calc請求書合計(db::Database &data, const core::Settings &s, const QString &name, const QDate &start,
                      const QDate &end, const QString &税端数, InvoiceTotals &out)
{
    out = {};
    if (name.isEmpty() || !start.isValid() || !end.isValid())
        return {};

    db::Error e;
    const db::Value last = ledgerread::balanceBefore(data, name, start, e);
    if (e)
        return e;

    // The sums of the period in one read: its statement is made once, and
    // stays prepared for the next customer of a batch.
    static const QString sums = [] {
        const ledgerread::PeriodTerms &k = ledgerread::periodTerms();
        return QStringLiteral("SELECT %1, %2, %3, %4, "
                              "%5 FROM 顧客元帳 WHERE 請求先名 = ? AND 日付 >= ? AND 日付 <= ?")
            .arg(ledgerread::sumWhen(k.期首, QStringLiteral("金額"), QStringLiteral("期首")),
                 ledgerread::sumWhen(k.売上, QStringLiteral("金額"), QStringLiteral("売上")),
                 ledgerread::sumWhen(k.外税, QStringLiteral("金額"), QStringLiteral("外税")),
                 ledgerread::sumWhen(k.内税, QStringLiteral("金額"), QStringLiteral("内税")),
                 ledgerread::sumWhen(k.入金 + QStringLiteral(" OR ") + k.値引, QStringLiteral("入金額"),
                                     QStringLiteral("入金")));
    }();
    enum { 期首, 売上, 外税, 内税, 入金 };
    QList<db::Value> row;
    if (db::Error re = data.forEachRow(sums, {name, from(start), upTo(end)}, [&](const db::Database::Row &r) {
            for (int i = 期首; i <= 入金; ++i)
                row << r.value(i);
            return false;
        }))
        return re;
    row.resize(入金 + 1);

    // An opening balance inside the period belongs to what was owed before
    // it: without it the amount due would miss the balance the list showed.
    out.前回請求額 = money(last) + money(row[期首]);
    out.売上計 = money(row[売上]);
    out.外税 = money(row[外税]);
    if (s.g内税消費税表示 != u"しない") {
        out.内税表示 = money(row[内税]);
        Currency b;
        if (db::Error be = 請求書内税表示(data, s, name, start, end, 税端数.isEmpty() ? s.g税端数 : 税端数, b))
            return be;
        out.内税表示 += b;
    }
    out.税計 = out.外税 + out.内税表示;
    out.入金計 = money(row[入金]);
    out.合計金額 = out.前回請求額 + out.売上計 + out.外税 - out.入金計;
    return {};
}

db::Error Fill請求明細_一括請求(db::Database &data, db::Database &work, const core::Settings &s, const QString &name,
                            const QDate &start, const QDate &end, int *count)
{
    *count = 0;
    db::Transaction t(work);
    if (db::Error e = work.exec(QStringLiteral("DELETE FROM w請求明細")))
        return e;
    const auto zeroEmpty = [&](const db::Value &v) {
        return !s.g単価数量ゼロ表示 && !v.isNull() && v.toDouble() == 0 ? db::Value() : v;
    };
    // The columns by their place in the select: every line of every
    // invoice of a batch goes through here.
    enum { 日付, 伝票番号, 伝票区分, 商品名, 単位, 単価, 数量, 金額, 入金額, 残高 };
    int written = 0;
    db::Error insert;
    db::Params values(8);
    const db::Error read = data.forEachRow(
        QStringLiteral("SELECT 日付, 伝票番号, 伝票区分, 商品名, 単位, 単価, 数量, 金額, 入金額, 残高 FROM 顧客元帳 "
                       "WHERE 請求先名 = ? AND 日付 >= ? AND 日付 <= ? "
                       "AND NOT (伝票区分 = %1 AND COALESCE(税区分, '') = '内税') "
                       "ORDER BY 日付, 伝票番号, 伝票区分, 行番号")
            .arg(core::sqlKind(core::k伝票外税)),
        {name, from(start), upTo(end)}, [&](const db::Database::Row &row) {
            const int kind = row.value(伝票区分).toInt();
            const bool payment = kind == 21 || kind == 23 || kind == 7;
            const db::Value number = row.value(伝票番号);
            const qint64 n = number.isNull() ? -1 : number.toLongLong();
            db::Value product = row.value(商品名);
            // The sheet builder passes over a line without a name; a payment
            // must not vanish from the lines while it counts in the payments.
            if (payment && product.isNull())
                product = db::Value(QString());
            db::Value amount;
            if (payment) {
                const db::Value paid = row.value(入金額);
                if (!paid.isNull())
                    amount = db::Value(-money(paid));
            } else {
                amount = row.value(金額);
            }
            values[0] = storedMoment(row, 日付);
            values[1] = n == 9999999 || n == 0 ? db::Value() : number;
            values[2] = std::move(product);
            values[3] = row.value(単位);
            values[4] = zeroEmpty(row.value(単価));
            values[5] = zeroEmpty(row.value(数量));
            values[6] = std::move(amount);
            values[7] = row.value(残高);
            insert = work.exec(QStringLiteral("INSERT INTO w請求明細 (日付, 伝票番号, 商品名, 単位, 単価, 数量, 金額, 残高) "
                                              "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                               values);
            if (insert)
                return false;
            ++written;
            return true;
        });
    if (read)
        return read;
    if (insert)
        return insert;
    if (db::Error e = t.commit())
        return e;
    *count = written;
    return {};
}

db::Error SetPrnData請求書専用伝票_一括請求(db::Database &data, db::Database &work, const core::Settings &s,
                                      core::PrintHeader &inv, const QString &name, const BatchInvoiceDates &dates)
{
    core::Clear請求書引数(inv);
    inv.gInv入金値引 = {};
    inv.gInv印刷日付 = QDate();
    inv.gInv領収日付.clear();
    inv.gInv但書.clear();
    inv.gInv領収書番号 = 0;
    inv.gInvトータルページ = db::Value();
    inv.gInv請求期間開始 = sheetPeriodText(dates.開始);
    inv.gInv請求期間終了 = sheetPeriodText(dates.終了);

    {
        db::Transaction t(work);
        if (db::Error e = work.exec(QStringLiteral("DELETE FROM w請求明細印刷")))
            return e;
        enum { 行番号, 日付, 伝票番号, 商品コード, 商品名, 数量, 単位, 単価, 金額, 残高 };
        std::optional<QString> lastDate;
        db::Value lastNumber(qint64(0));
        db::Error insert;
        db::Params values(12);
        const db::Error read = work.forEachRow(
            QStringLiteral("SELECT 行番号, 日付, 伝票番号, 商品コード, 商品名, 数量, 単位, 単価, 金額, 残高 "
                           "FROM w請求明細 ORDER BY rowid"),
            {}, [&](const db::Database::Row &row) {
                db::Value product = row.value(商品名);
                if (product.isNull())
                    return true;
                db::Value day;
                std::optional<QString> dayText;
                if (const std::optional<QByteArrayView> usual = usualMoment(row, 日付)) {
                    day = db::Value(QString::fromLatin1(*usual));
                    dayText = momentText(*usual);
                } else {
                    day = row.value(日付);
                    if (!day.isNull())
                        dayText = day.toString();
                }
                if (dayText && lastDate && *lastDate == *dayText)
                    day = db::Value();
                else
                    lastDate = dayText;
                db::Value number = row.value(伝票番号);
                if (!number.isNull() && !lastNumber.isNull() && number.toLongLong() == lastNumber.toLongLong())
                    number = db::Value();
                else
                    lastNumber = number;
                Split quantity = split(row.value(数量), s.g数量小数, false);
                Split price = split(row.value(単価), s.g単価小数, true);
                values[0] = row.value(行番号);
                values[1] = std::move(day);
                values[2] = std::move(number);
                values[3] = row.value(商品コード);
                values[4] = std::move(product);
                values[5] = std::move(quantity.whole);
                values[6] = std::move(quantity.digits);
                values[7] = row.value(単位);
                values[8] = std::move(price.whole);
                values[9] = std::move(price.digits);
                values[10] = row.value(金額);
                values[11] = row.value(残高);
                insert = work.exec(
                    QStringLiteral("INSERT INTO w請求明細印刷 (行番号, 日付, 伝票番号, 商品コード, 商品名, 数量, 数量小数部, "
                                   "単位, 単価, 単価小数部, 金額, 残高) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                    values);
                return !insert;
            });
        if (read)
            return read;
        if (insert)
            return insert;
        if (db::Error e = t.commit())
            return e;
    }
    return fillHeader(data, s, inv, name, dates, true);
}

db::Error SetPrnData請求書A4_一括請求(db::Database &data, const core::Settings &s, core::PrintHeader &inv,
                                  const QString &name, const BatchInvoiceDates &dates)
{
    core::Clear請求書引数(inv);
    inv.gInv入金値引 = {};
    inv.gInv請求期間開始 = dates.開始;
    inv.gInv請求期間終了 = dates.終了;
    return fillHeader(data, s, inv, name, dates, false);
}

BatchInvoicePaper batchInvoicePaper(const QString &paper)
{
    if (paper == u"B-401")
        return {QStringLiteral("B401"), QStringLiteral("rpt請求明細401"), false};
    if (paper == u"B-402")
        return {QStringLiteral("B402"), QStringLiteral("rpt請求明細402"), false};
    if (paper == u"B-403")
        return {QStringLiteral("B403"), QStringLiteral("rptB403"), false};
    if (paper == u"B-404")
        return {QStringLiteral("B404"), QStringLiteral("rptB404"), false};
    if (paper == u"B-405")
        return {QStringLiteral("B405"), QStringLiteral("rptB405"), false};
    if (paper == u"A4白紙")
        return {QStringLiteral("BA4"), QStringLiteral("rpt請求書"), true};
    return {QStringLiteral("BA4"), QStringLiteral("rpt請求書"), false};
}

} // namespace invoicing
