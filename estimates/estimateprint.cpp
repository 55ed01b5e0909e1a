/*
 * Turns the estimate's fields into print header values and builds the rows of w見積書明細印刷. The header
 * step has to come first: it puts the totals into the print header as text, and the table step
 * reads that text back for the amounts of the tax rows. Item rows come from w見積明細 instead, with
 * quantity and price each split into a whole part and a fraction column.
 */
#include "estimates/estimateprint.h"

#include "platform/base/format.h"
#include "platform/db/transaction.h"

namespace estimates {

using base::Currency;

namespace {

// A quantity or price as a fixed-point amount of four decimals.
std::optional<Currency> exact(const db::Value &v)
{
    // Null stays apart from 0: a line without a quantity gets Null columns, while 0 is stored as
    // 0.
    if (v.isNull())
        return std::nullopt;
    // Taken as it is, so that an exact amount does not pass through a double.
    if (v.kind() == db::Value::Kind::Currency)
        return v.toCurrency();
    bool ok = false;
    const double d = v.toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return Currency::tryFromDouble(d);
}

// With four decimals, 12.75 is 127500 units and gives 12; -1.5 gives -1.
qint64 wholeOf(Currency v)
{
    return v.units() / Currency::UnitsPerYen;  // toward zero
}

// The two digits after the point, for a value that is there and not 0.
db::Value decimalPart(const std::optional<Currency> &v, bool on)
{
    // With the setting off the column stays Null and the row holds the whole part alone: 12.75
    // becomes 12, not 13.
    if (!on || !v || v->units() == 0)
        return {};
    return base::splitDecimal(*v, base::FractionDigits::TwoDigits).fraction;
}

// A total the header holds as text, back as the amount of its row.
db::Value amountOf(const QString &text)
{
    // totalText gives an empty text for 0 as well as for no total, so both come back as Null.
    if (text.isEmpty())
        return {};
    return db::Value::from(base::parseCurrency(text));
}

} // namespace

EstimatePaper estimatePaper(const QString &listText)
{
    return listText == u"E-401" ? EstimatePaper::E401 : EstimatePaper::A4;
}

QString printFormKey(EstimatePaper paper)
{
    return paper == EstimatePaper::E401 ? QStringLiteral("E401") : QStringLiteral("EA4");
}

QString totalText(const std::optional<Currency> &value)
{
    if (!value)
        return {};
    return base::formatCurrency(*value, u"###,###,###,###");
}

QString deliveryDateText(const std::optional<QDate> &date, const core::Settings &settings)
{
    if (!date || !date->isValid())
        return {};
    return base::formatDateBySetting(*date, settings.g年号, u"ggg ee年 mm月 dd日");
}

void setEstimatePrintHeader(core::PrintHeader &prn, const EstimatePrintFields &f, const core::Settings &st, int lineCount)
{
    prn.gPrn伝票番号 = f.伝票番号;
    prn.gPrn日付 = f.日付;
    prn.gPrn自社郵便番号 = st.g郵便番号;
    prn.gPrn自社住所1 = st.g住所1;
    // Cleared because prn outlives the call and would keep an earlier value.
    prn.gPrn自社住所2 = QString();
    prn.gPrn自社電話番号 = st.g電話番号;
    prn.gPrn自社FAX = st.gFAX;
    prn.gPrn自社名 = st.g自社名;
    prn.gPrn自社名2 = st.g自社名2;
    prn.gPrn郵便番号 = f.郵便番号;
    prn.gPrn住所1 = f.住所1;
    prn.gPrn住所2 = f.住所2;
    prn.gPrn電話番号 = f.電話番号;
    prn.gPrnFAX = f.FAX;
    prn.gPrn顧客名 = f.顧客名;
    prn.gPrn印刷名 = f.印刷名称;
    prn.gPrn有効期限 = f.有効期限;
    prn.gPrn支払条件 = f.支払条件;
    prn.gPrn受渡場所 = f.受渡場所;
    prn.gPrn敬称 = f.敬称;
    prn.gPrn担当者 = f.担当;
    prn.gPrn件名 = f.件名;
    // A missing or invalid date is stored as Null, not as the empty text deliveryDateText returns.
    const QString due = deliveryDateText(f.納期, st);
    prn.gPrn納期 = due.isEmpty() ? db::Value() : db::Value(due);
    // An empty total prints nothing rather than an earlier print's figure.
    prn.gPrn合計 = totalText(f.合計);
    prn.gPrn税抜計 = totalText(f.税抜計);
    prn.gPrn税計 = totalText(f.税計);
    prn.gPrn明細数 = lineCount;
}

db::Error fillEstimatePrintTable(db::Database &work, const core::Settings &st, const core::PrintHeader &prn)
{
    // Declared before the transaction, so it is destroyed after it and still covers the commit or
    // rollback.
    db::UnsyncedWrites scratch(work);  // refilled for every print
    db::Transaction t(work);
    if (db::Error e = work.exec(QStringLiteral("DELETE FROM w見積書明細印刷")))
        return e;
    // rowid settles the order of lines that share a 行番号.
    db::Recordset source = work.query(
        QStringLiteral("SELECT 商品名, 数量, 単位, 単価, 金額 FROM w見積明細 ORDER BY 行番号, rowid"));
    if (!source.isValid() || source.error()) {
        if (source.error())
            return source.error();
        return db::Error(db::Error::Kind::Statement, QStringLiteral("the estimate's lines cannot be read"));
    }
    const QString insert = QStringLiteral("INSERT INTO w見積書明細印刷 (商品名, 数量, 数量小数部, 単位, 単価, 単価小数部, 金額) "
                                          "VALUES (?, ?, ?, ?, ?, ?, ?)");
    for (; !source.eof(); source.moveNext()) {
        const db::Value name = source.value(QStringLiteral("商品名"));
        // Skips the rows Clear見積明細 created that were never filled: their name is still Null.
        if (name.isNull())
            continue;
        const std::optional<Currency> 数量 = exact(source.value(QStringLiteral("数量")));
        const std::optional<Currency> 単価 = exact(source.value(QStringLiteral("単価")));
        // A quantity of 2.5 at 1200.25 gives the whole parts 2 and 1200. 金額 is copied as stored,
        // not worked out from the cut values.
        const db::Params row = {name,
                                数量 ? db::Value(double(wholeOf(*数量))) : db::Value(),
                                decimalPart(数量, st.g数量小数),
                                source.value(QStringLiteral("単位")),
                                単価 ? db::Value(Currency::fromYen(wholeOf(*単価))) : db::Value(),
                                decimalPart(単価, st.g単価小数),
                                source.value(QStringLiteral("金額"))};
        if (db::Error e = work.exec(insert, row))
            return e;
    }
    const QString footer = QStringLiteral("INSERT INTO w見積書明細印刷 (商品名, 金額) VALUES (?, ?)");
    // Two rows or one follow the items. The amounts come from the texts in prn, so
    // setEstimatePrintHeader must have run for this estimate, or the totals of another print would
    // be written.
    if (st.g税計算) {
        if (db::Error e = work.exec(footer, {kTaxExcludedRow, amountOf(prn.gPrn税抜計)}))
            return e;
        if (db::Error e = work.exec(footer, {kTaxRow, amountOf(prn.gPrn税計)}))
            return e;
    } else if (db::Error e = work.exec(footer, {kNoTaxRow, db::Value()})) {
        return e;
    }
    return t.commit();
}

} // namespace estimates
