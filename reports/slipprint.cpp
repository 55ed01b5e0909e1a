/*
 * Picks a slip paper, copies one page of lines at a time from w売伝明細 to w売伝明細印刷, and fills the
 * print header from the screen's fields. The paper table steers both the copying and the header,
 * so papers differ by their settings there. Pages chain through nextStart, which is the start of
 * the following fillSlipPage call until it is -1. Each call empties the page table first, so a
 * page must be used before the next one is filled.
 */
#include "reports/slipprint.h"

#include "core/postal.h"
#include "platform/base/currency.h"
#include "platform/base/format.h"
#include "platform/db/transaction.h"

#include <array>
#include <cmath>

namespace reports {

using base::Currency;

namespace {

// Sets what the five sheets share, payment included; papers() then adds where they differ.
SlipPaper sheet(const char16_t *paper, const char16_t *key, int lines)
{
    SlipPaper p;
    p.paper = QString::fromUtf16(paper);
    p.formKey = QString::fromUtf16(key);
    p.linesPerPage = lines;
    p.payment = true;
    return p;
}

const std::array<SlipPaper, 6> &papers()
{
    static const std::array<SlipPaper, 6> table = [] {
        std::array<SlipPaper, 6> t;
        t[0] = sheet(u"D-401", u"D401", 6);
        t[0].decimals = SlipDecimals::TwoDigits;
        t[0].copiesFlags = true;
        t[0].printNameSaved = true;
        t[0].remark = true;
        t[1] = sheet(u"D-402", u"D402", 6);
        t[1].paymentDate = true;
        t[1].remark = true;
        t[2] = sheet(u"D-403", u"D403", 6);
        t[2].remark = true;
        t[3] = sheet(u"D-404", u"D404", 43);
        t[4] = sheet(u"D-405", u"D405", 14);
        t[4].remark = true;
        // Built without sheet(), so linesPerPage stays 0 and isSheet() is false. This entry must
        // stay last, since slipPaper falls back to back().
        t[5].paper = QStringLiteral("A4白紙");
        t[5].formKey = QStringLiteral("DA4");
        t[5].companyNames = true;
        return t;
    }();
    return table;
}

// A quantity or price as exact money units (two decimals kept exact).
std::optional<Currency> exact(const db::Value &v)
{
    if (v.isNull())
        return std::nullopt;
    // A Currency is returned as it is, without a detour through double.
    if (v.kind() == db::Value::Kind::Currency)
        return v.toCurrency();
    bool ok = false;
    const double d = v.toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return Currency::tryFromDouble(d);
}

// A missing value gives Null under both rules. Zero gives Null only under TwoDigits; under the
// other rule it gives two spaces, as a whole number does.
db::Value decimalPart(const std::optional<Currency> &v, SlipDecimals rule)
{
    if (!v)
        return {};
    const bool zero = v->units() == 0;
    if (rule == SlipDecimals::TwoDigits) {
        if (zero)
            return {};
        return base::splitDecimal(*v, base::FractionDigits::TwoDigits).fraction;
    }
    const QString digits = zero ? QString() : base::splitDecimal(*v, base::FractionDigits::UpToTwoDigits).fraction;
    return digits.isEmpty() ? QStringLiteral("  ") : digits;
}

// The division cuts and does not round: 12.75 gives 12, and -12.75 gives -12.
qint64 wholeOf(Currency v)
{
    return v.units() / Currency::UnitsPerYen;  // toward zero
}

db::Value wholePart(const std::optional<Currency> &v)
{
    if (!v)
        return {};
    return double(wholeOf(*v));
}

} // namespace

const SlipPaper &slipPaper(const QString &listText)
{
    for (const SlipPaper &p : papers()) {
        if (p.isSheet() && p.paper == listText)
            return p;
    }
    return papers().back();
}

// count(商品名) leaves out Null names, the same rows fillSlipPage skips, so both agree on how many
// lines a sheet print has.
int countSlipLines(db::Database &work)
{
    db::Error e;
    const db::Value n = work.scalar(QStringLiteral("SELECT count(商品名) AS tnum FROM w売伝明細"), {}, &e);
    return e || n.isNull() ? -1 : n.toInt();
}

int slipPages(int lines, int linesPerPage)
{
    if (lines <= 0 || linesPerPage <= 0)
        return 0;
    // A started page counts as a whole one: 13 lines at 6 per page give 2 + 1 = 3, while 12 give
    // 2.
    return lines / linesPerPage + (lines % linesPerPage != 0 ? 1 : 0);
}

// Finds the last named row, then counts every row up to it, named or not. With rows 1 to 6 and
// names in 1, 2 and 5 the result is 5, where countSlipLines gives 3.
int a4LineCount(db::Database &work)
{
    db::Error e;
    const db::Value last = work.scalar(
        QStringLiteral("SELECT max(行番号) FROM w売伝明細 WHERE 商品名 IS NOT NULL"), {}, &e);
    if (e)
        return -1;
    // max over no rows is Null without an error, so this means no lines and not a failed read.
    if (last.isNull())
        return 0;
    const db::Value n = work.scalar(QStringLiteral("SELECT count(*) FROM w売伝明細 WHERE 行番号 <= ?"),
                                    {last.toLongLong()}, &e);
    return e ? -1 : n.toInt();
}

SlipPage fillSlipPage(db::Database &work, const SlipPaper &paper, const core::Settings &settings, int start)
{
    SlipPage page;
    db::UnsyncedWrites scratch(work);  // refilled for every page
    db::Transaction t(work);
    if ((page.error = work.exec(QStringLiteral("DELETE FROM w売伝明細印刷"))))
        return page;
    db::Recordset source = work.query(
        QStringLiteral("SELECT 行番号, 商品コード, 商品名, 数量, 単位, 単価, 金額, メモ, Bold FROM w売伝明細 "
                       "WHERE 行番号 >= ? ORDER BY 行番号"),
        {start});
    // A recordset that is invalid but carries no error gets one here; otherwise the caller would
    // take the failed read for an empty page.
    if (!source.isValid() || source.error()) {
        page.error = source.error();
        if (!page.error)
            page.error = db::Error(db::Error::Kind::Statement, QStringLiteral("the slip's lines cannot be read"));
        return page;
    }
    for (; !source.eof(); source.moveNext()) {
        if (source.value(QStringLiteral("商品名")).isNull())
            continue;
        // Tested after the Null check and before the insert, so nextStart is always a named line
        // and is set only when one is left. With 12 named lines at 6 per page, the second page
        // ends with -1 and no empty third page follows.
        if (page.lines == paper.linesPerPage) {
            page.nextStart = source.value(QStringLiteral("行番号")).toInt();
            break;
        }
        const std::optional<Currency> 数量 = exact(source.value(QStringLiteral("数量")));
        const std::optional<Currency> 単価 = exact(source.value(QStringLiteral("単価")));
        // With the setting off the decimals column stays Null, and the whole part is still cut:
        // 12.75 is stored as 12.
        const db::Value 数量小数部 = settings.g数量小数 ? decimalPart(数量, paper.decimals) : db::Value();
        const db::Value 単価小数部 = settings.g単価小数 ? decimalPart(単価, paper.decimals) : db::Value();
        const db::Value 単価whole = 単価 ? db::Value(Currency::fromYen(wholeOf(*単価))) : db::Value();
        // The values must keep the order of the column list in the INSERT below. Without
        // copiesFlags the code is Null and both flags are false.
        db::Params row = {source.value(QStringLiteral("行番号")),
                          paper.copiesFlags ? source.value(QStringLiteral("商品コード")) : db::Value(),
                          source.value(QStringLiteral("商品名")),
                          wholePart(数量),
                          数量小数部,
                          source.value(QStringLiteral("単位")),
                          単価whole,
                          単価小数部,
                          source.value(QStringLiteral("金額")),
                          paper.copiesFlags && source.value(QStringLiteral("メモ")).toBool(),
                          paper.copiesFlags && source.value(QStringLiteral("Bold")).toBool()};
        if ((page.error = work.exec(QStringLiteral("INSERT INTO w売伝明細印刷 (行番号, 商品コード, 商品名, 数量, "
                                                   "数量小数部, 単位, 単価, 単価小数部, 金額, メモ, Bold) "
                                                   "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                                    row)))
            return page;
        ++page.lines;
    }
    page.error = t.commit();
    return page;
}

namespace {

QString amountText(const std::optional<Currency> &amount)
{
    return amount ? base::formatCurrency(*amount, u"#,###") : QString();
}

} // namespace

void setSlipHeader(core::PrintHeader &prn, const SlipPaper &paper, const SlipFields &f,
                   const core::Settings &settings, bool withDate)
{
    prn.gPrn伝票番号 = f.伝票番号;
    prn.gPrn日付 = withDate ? f.日付 : QString();
    // Only sheets get the formatted postal code; plain A4 takes the field's text unchanged.
    prn.gPrn郵便番号 = paper.isSheet() ? core::Fmt郵便番号(f.郵便番号) : f.郵便番号;
    prn.gPrn住所1 = f.住所1;
    prn.gPrn住所2 = f.住所2;
    prn.gPrn電話番号 = f.電話番号;
    prn.gPrnFAX = f.FAX;
    prn.gPrn顧客名 = f.顧客名;
    prn.gPrn敬称 = f.敬称;
    prn.gPrn担当者 = f.担当;
    prn.gPrn印刷名 = paper.printNameSaved ? f.印刷名称 : f.印刷名;
    prn.gPrn税抜計 = amountText(f.税抜計);
    prn.gPrn税計 = amountText(f.税計);
    prn.gPrn合計 = amountText(f.合計);
    if (paper.payment)
        prn.gPrn入金計 = amountText(f.入金);
    if (paper.paymentDate) {
        prn.gPrn入金日付 = f.入金日付 ? db::Value(f.入金日付->toString(u"yyyy/MM/dd")) : db::Value();
        prn.gPrn但書 = f.但書;
    }
    if (paper.remark)
        prn.gPrn備考 = f.備考;
    if (paper.companyNames) {
        prn.gPrn自社名 = settings.g自社名;
        prn.gPrn自社名2 = settings.g自社名2;
    }
}

} // namespace reports
