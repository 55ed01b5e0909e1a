/*
 * Reads cells as optional quantities and money, prices and rounds slip lines, and works out the
 * slip totals. The functions chain by their types: quantityOf and moneyOf feed the amount
 * functions, and the two sums of Sum明細 are the arguments of Calc伝票合計. Emptiness travels along as
 * an empty optional, so a blank cell gives a blank amount and not 0. No state is kept here; the
 * product lookup writes into the CurrentRecords it is handed.
 */
#include "sales/linemoney.h"

#include "core/rounding.h"
#include "core/taxrate.h"

namespace sales {

std::optional<double> quantityOf(const db::Value &v)
{
    if (v.isNull())
        return std::nullopt;
    bool ok = false;
    const double d = v.toDouble(&ok);
    return ok ? std::optional(d) : std::nullopt;
}

std::optional<Currency> moneyOf(const db::Value &v)
{
    if (v.isNull())
        return std::nullopt;
    bool ok = false;
    const Currency c = v.toCurrency(&ok);
    return ok ? std::optional(c) : std::nullopt;
}

Currency wholeYen(Currency c)
{
    const qint64 u = c.units();
    const qint64 y = u / Currency::UnitsPerYen;
    const qint64 rest = u % Currency::UnitsPerYen;
    // Division truncates toward zero and the remainder keeps the sign of the amount, so each sign
    // needs its own test: −2.5 yen gives y = −2 and a rest of minus half a yen, hence −3.
    if (rest >= Currency::UnitsPerYen / 2)
        return Currency::fromYen(y + 1);
    if (rest <= -Currency::UnitsPerYen / 2)
        return Currency::fromYen(y - 1);
    return Currency::fromYen(y);
}

double 掛率Of(const db::Value &rateField)
{
    if (rateField.isNull())
        return 100;
    bool ok = false;
    const double r = rateField.toDouble(&ok);
    // A value that does not convert counts as 100 as well, so the list price then stands
    // unchanged.
    return ok && r != 0 ? r : 100;
}

Currency 掛率単価(Currency listPrice, const db::Value &rateField, const core::Settings &s)
{
    // The rate is a percentage: a list price of 1,000 at 80 gives 1,000 * 80 / 100 = 800 before
    // rounding.
    return core::Round端数(listPrice.toDouble() * 掛率Of(rateField) / 100, s.g掛率端数, s.g掛率端数丸め位置);
}

std::optional<Currency> 金額by設定(const std::optional<double> &数量, const std::optional<Currency> &単価,
                                  const core::Settings &s)
{
    if (!数量 || !単価)
        return std::nullopt;
    return core::Round端数(*数量 * 単価->toDouble(), s.g金額端数, s.g金額端数丸め位置);
}

std::optional<Currency> 金額切り上げ(const std::optional<double> &数量, const std::optional<Currency> &単価)
{
    if (!数量 || !単価)
        return std::nullopt;
    return core::RoundYen(*数量 * 単価->toDouble(), QStringLiteral("切り上げ"));
}

伝票合計 Calc伝票合計(Currency total, Currency taxable, const 税設定 &tax, const std::function<double()> &rate)
{
    伝票合計 r;
    r.税抜計 = total;
    // 税計 and 合計 stay empty on this path, so a slip without amounts shows blanks there and not
    // zeros.
    if (total.isZero() && taxable.isZero())
        return r;
    const bool perSlip = tax.税処理 == u"伝票";
    if (tax.税区分 == u"外税" && perSlip) {
        const Currency t = core::外税額(taxable, rate(), tax.税端数);
        r.税計 = t;
        r.合計 = total + t;
    } else if (tax.税区分 == u"内税") {
        // The tax is taken out of the total, not added to it: a total of 1,100 holding a tax of
        // 100 gives 1,000, 100 and 1,100.
        const Currency t = core::内税額(taxable, rate(), tax.税端数);
        r.税計 = t;
        r.税抜計 = total - t;
        r.合計 = total;
        r.green = !perSlip;
    } else {
        // Exempt slips end here, and so does 外税 not handled per slip: 税計 stays empty and 合計
        // carries no tax.
        r.合計 = total;
    }
    return r;
}

明細合計 Sum明細(db::Database &work, const QString &table, bool emptyIsTaxable)
{
    明細合計 r;
    db::Recordset rs = work.query(
        QStringLiteral("SELECT 金額, 非課税 FROM %1 WHERE 金額 IS NOT NULL").arg(db::Database::quoteName(table)));
    if (!rs.isValid())
        return r;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        const Currency a = rs.value(0).toCurrency();
        r.total += a;
        const db::Value exempt = rs.value(1);
        if (exempt.isNull() ? emptyIsTaxable : !exempt.toBool())
            r.taxable += a;
    }
    return r;
}

void Seek商品with商品名(db::Database &data, core::CurrentRecords &r)
{
    // Names may repeat in the master; the rowid order makes the choice among them the same each
    // time.
    db::Recordset rs = data.query(QStringLiteral("SELECT code, 単位, 商品区分, 単価, 非課税, ふりがな, クイック "
                                                 "FROM 商品マスタ WHERE 名称 = ? ORDER BY rowid LIMIT 1"),
                                  {r.gSyohin名称.isNull() ? QString() : r.gSyohin名称.toString()});
    if (!rs.isValid() || rs.isEmpty()) {
        r.gSyohincode = 0;
        r.gSyohin商品区分 = QString();
        r.gSyohin単位.clear();
        r.gSyohin単価 = Currency();
        r.gSyohin非課税 = false;
        r.gSyohinふりがな = db::Value();
        return;
    }
    rs.moveFirst();
    r.gSyohincode = qint32(rs.value(0).toLongLong());
    r.gSyohin単位 = rs.value(1).toString();
    r.gSyohin商品区分 = rs.value(2).isNull() ? QString() : rs.value(2).toString();
    r.gSyohin単価 = rs.value(3).isNull() ? Currency() : rs.value(3).toCurrency();
    r.gSyohin非課税 = !rs.value(4).isNull() && rs.value(4).toBool();
    r.gSyohinふりがな = rs.value(5);
    r.gSyohinクイック = rs.value(6);
}

} // namespace sales
