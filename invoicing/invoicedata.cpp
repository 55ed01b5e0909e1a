#include "invoicing/invoicedata.h"

#include "core/ledger.h"
#include "core/rounding.h"
#include "core/smallhelpers.h"
#include "core/taxrate.h"
#include "invoicing/ledgerread.h"
#include "platform/base/format.h"
#include "platform/db/recordset.h"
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
    db::Recordset rs = data.query(QStringLiteral("SELECT 住所1, 住所2, 名称, FAX, 敬称, 電話番号, 郵便番号, 税端数 "
                                                 "FROM 顧客マスタ WHERE 名称 = ? ORDER BY code LIMIT 1"),
                                  {name});
    if (rs.error() || rs.isEmpty())
        return false;
    rs.moveFirst();
    inv.gInv住所1 = textOf(rs["住所1"]);
    inv.gInv住所2 = textOf(rs["住所2"]);
    inv.gInv名称 = textOf(rs["名称"]);
    inv.gInvFAX = textOf(rs["FAX"]);
    inv.gInv敬称 = textOf(rs["敬称"]);
    inv.gInv電話番号 = textOf(rs["電話番号"]);
    inv.gInv郵便番号 = textOf(rs["郵便番号"]);
    *税端数 = textOf(rs["税端数"]);
    return true;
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

    const ledgerread::PeriodTerms &k = ledgerread::periodTerms();
    db::Recordset rs = data.query(
        QStringLiteral("SELECT %1, %2, %3, %4, "
                       "%5 FROM 顧客元帳 WHERE 請求先名 = ? AND 日付 >= ? AND 日付 <= ?")
            .arg(ledgerread::sumWhen(k.期首, QStringLiteral("金額"), QStringLiteral("期首")),
                 ledgerread::sumWhen(k.売上, QStringLiteral("金額"), QStringLiteral("売上")),
                 ledgerread::sumWhen(k.外税, QStringLiteral("金額"), QStringLiteral("外税")),
                 ledgerread::sumWhen(k.内税, QStringLiteral("金額"), QStringLiteral("内税")),
                 ledgerread::sumWhen(k.入金 + QStringLiteral(" OR ") + k.値引, QStringLiteral("入金額"),
                                     QStringLiteral("入金"))),
        {name, from(start), upTo(end)});
    if (rs.error())
        return rs.error();
    rs.moveFirst();

    // An opening balance inside the period belongs to what was owed before
    // it: without it the amount due would miss the balance the list showed.
    out.前回請求額 = money(last) + money(rs["期首"]);
    out.売上計 = money(rs["売上"]);
    out.外税 = money(rs["外税"]);
    if (s.g内税消費税表示 != u"しない") {
        out.内税表示 = money(rs["内税"]);
        Currency b;
        if (db::Error be = 請求書内税表示(data, s, name, start, end, 税端数.isEmpty() ? s.g税端数 : 税端数, b))
            return be;
        out.内税表示 += b;
    }
    out.税計 = out.外税 + out.内税表示;
    out.入金計 = money(rs["入金"]);
    out.合計金額 = out.前回請求額 + out.売上計 + out.外税 - out.入金計;
    return {};
}

db::Error Fill請求明細_一括請求(db::Database &data, db::Database &work, const core::Settings &s, const QString &name,
                            const QDate &start, const QDate &end, int *count)
{
    *count = 0;
    db::Recordset rs = data.query(
        QStringLiteral("SELECT 日付, 伝票番号, 伝票区分, 商品名, 単位, 単価, 数量, 金額, 入金額, 残高 FROM 顧客元帳 "
                       "WHERE 請求先名 = ? AND 日付 >= ? AND 日付 <= ? "
                       "AND NOT (伝票区分 = %1 AND COALESCE(税区分, '') = '内税') "
                       "ORDER BY 日付, 伝票番号, 伝票区分, 行番号")
            .arg(core::sqlKind(core::k伝票外税)),
        {name, from(start), upTo(end)});
    if (rs.error())
        return rs.error();

    db::Transaction t(work);
    if (db::Error e = work.exec(QStringLiteral("DELETE FROM w請求明細")))
        return e;
    int written = 0;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        const int kind = rs["伝票区分"].toInt();
        const bool payment = kind == 21 || kind == 23 || kind == 7;
        const db::Value number = rs["伝票番号"];
        const qint64 n = number.isNull() ? -1 : number.toLongLong();
        const auto zeroEmpty = [&](const db::Value &v) {
            return !s.g単価数量ゼロ表示 && !v.isNull() && v.toDouble() == 0 ? db::Value() : v;
        };
        db::Value product = rs["商品名"];
        // The sheet builder passes over a line without a name; a payment
        // must not vanish from the lines while it counts in the payments.
        if (payment && product.isNull())
            product = db::Value(QString());
        const db::Value amount = payment ? (rs["入金額"].isNull() ? db::Value() : db::Value(-money(rs["入金額"])))
                                         : rs["金額"];
        if (db::Error e = work.exec(QStringLiteral("INSERT INTO w請求明細 (日付, 伝票番号, 商品名, 単位, 単価, 数量, 金額, 残高) "
                                                   "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                                    {rs["日付"], n == 9999999 || n == 0 ? db::Value() : number, product, rs["単位"],
                                     zeroEmpty(rs["単価"]), zeroEmpty(rs["数量"]), amount, rs["残高"]}))
            return e;
        ++written;
    }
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

    db::Recordset lines = work.query(QStringLiteral("SELECT 行番号, 日付, 伝票番号, 商品コード, 商品名, 数量, 単位, 単価, 金額, 残高 "
                                                    "FROM w請求明細 ORDER BY rowid"));
    if (lines.error())
        return lines.error();
    {
        db::Transaction t(work);
        if (db::Error e = work.exec(QStringLiteral("DELETE FROM w請求明細印刷")))
            return e;
        std::optional<QString> lastDate;
        db::Value lastNumber(qint64(0));
        for (lines.moveFirst(); !lines.eof(); lines.moveNext()) {
            const db::Value product = lines["商品名"];
            if (product.isNull())
                continue;
            db::Value day = lines["日付"];
            if (!day.isNull() && lastDate && *lastDate == day.toString())
                day = db::Value();
            else
                lastDate = day.isNull() ? std::nullopt : std::optional(day.toString());
            db::Value number = lines["伝票番号"];
            if (!number.isNull() && !lastNumber.isNull() && number.toLongLong() == lastNumber.toLongLong())
                number = db::Value();
            else
                lastNumber = number;
            const Split quantity = split(lines["数量"], s.g数量小数, false);
            const Split price = split(lines["単価"], s.g単価小数, true);
            if (db::Error e = work.exec(
                    QStringLiteral("INSERT INTO w請求明細印刷 (行番号, 日付, 伝票番号, 商品コード, 商品名, 数量, 数量小数部, "
                                   "単位, 単価, 単価小数部, 金額, 残高) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                    {lines["行番号"], day, number, lines["商品コード"], product, quantity.whole, quantity.digits,
                     lines["単位"], price.whole, price.digits, lines["金額"], lines["残高"]}))
                return e;
        }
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
