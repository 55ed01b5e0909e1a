/*
 * Turns the open sales slip into an invoice in three steps: slipInvoicePaper picks the routine and
 * layout name, fillSlipInvoice copies the slip's lines into that routine's work table and sets the
 * print header, and makeSlipInvoiceLayout builds the layout by that name. The routine decides
 * which table is filled, which lines pass and whether figures are split into whole part and
 * decimals. The fill must succeed before the layout is run. The header is changed only after the
 * table is committed, so a database error leaves it as it was.
 */
#include "reports/reports/slipinvoice.h"

#include "core/smallhelpers.h"
#include "platform/base/format.h"
#include "platform/db/recordset.h"
#include "platform/db/transaction.h"
#include "reports/reports/rptinvoicea4.h"
#include "reports/reports/rptinvoicesheet.h"

#include <optional>

namespace reports {

namespace {

using Routine = SlipInvoicePaper::Routine;

// The slip number as a whole number where it is one.
db::Value slipNumberValue(const QString &shown)
{
    bool ok = false;
    // "00123" becomes the number 123, while "A-12" is no number and is stored as shown; an empty
    // field is stored as Null.
    const qint64 n = shown.trimmed().toLongLong(&ok);
    if (ok)
        return db::Value(n);
    return shown.isEmpty() ? db::Value() : db::Value(shown);
}

std::optional<base::Currency> decimalOf(const db::Value &v)
{
    if (v.isNull())
        return std::nullopt;
    if (v.kind() == db::Value::Kind::Currency)
        return v.toCurrency();
    // Any other kind goes through a double, and gives nothing when a currency cannot hold it.
    return base::Currency::tryFromDouble(v.toDouble());
}

// The whole part (cut toward zero) and the decimal digits of a quantity or
// unit price as the sheet shows them; the digits stay Null while the
// setting is off.
struct Split
{
    db::Value whole, digits;
};

Split split(const db::Value &source, bool decimalsOn, Routine routine)
{
    // A missing or unreadable figure leaves both parts Null, so the row shows no figure rather
    // than a zero.
    const std::optional<base::Currency> value = decimalOf(source);
    if (!value)
        return {};
    const bool upToTwo = routine == Routine::B403;
    const base::DecimalSplit s = base::splitDecimal(
        *value, upToTwo ? base::FractionDigits::UpToTwoDigits : base::FractionDigits::TwoDigits);
    Split out{db::Value(s.whole), {}};
    if (!decimalsOn)
        return out;
    // B403 gets two spaces when there are no decimals to show. The other sheets take two digits,
    // except that a zero value leaves the digits Null.
    if (upToTwo)
        out.digits = db::Value(s.fraction.isEmpty() ? QStringLiteral("  ") : s.fraction);
    else if (!value->isZero())
        out.digits = db::Value(s.fraction);
    return out;
}

} // namespace

SlipInvoicePaper slipInvoicePaper(const QString &paperText)
{
    if (paperText == QStringLiteral("B-401"))
        return {Routine::Sheet, QStringLiteral("B401"), QStringLiteral("rpt請求明細401")};
    if (paperText == QStringLiteral("B-402"))
        return {Routine::Sheet, QStringLiteral("B402"), QStringLiteral("rpt請求明細402")};
    if (paperText == QStringLiteral("B-403"))
        return {Routine::B403, QStringLiteral("B403"), QStringLiteral("rptB403")};
    // Any text not matched exactly above, an empty one included, ends up here.
    return {Routine::A4, QStringLiteral("BA4"), QStringLiteral("rpt請求書")};
}

db::Error fillSlipInvoice(db::Database &work, core::PrintHeader &inv, const SlipInvoicePaper &paper,
                          const SlipInvoiceFields &fields, const core::Settings &settings, bool withDates,
                          const QDate &today)
{
    const bool a4 = paper.routine == Routine::A4;
    const QString table = a4 ? QStringLiteral("w請求明細") : QStringLiteral("w請求明細印刷");

    // The A4 invoice takes the lines in stored order, the sheets in the order of their line
    // numbers.
    db::Recordset lines = work.query(a4 ? QStringLiteral("SELECT * FROM w売伝明細 ORDER BY rowid")
                                        : QStringLiteral("SELECT * FROM w売伝明細 ORDER BY 行番号"));
    if (lines.error())
        return lines.error();

    // Opened after the read has succeeded. A return before commit leaves the delete and the
    // inserts uncommitted, so the old rows are not lost.
    db::Transaction t(work);
    if (db::Error e = work.exec(QStringLiteral("DELETE FROM \"%1\"").arg(table)))
        return e;

    // One switch for both kinds of paper: without dates, day is empty and the date columns below
    // are Null, even if the slip has a date.
    const std::optional<QDate> day = withDates ? fields.日付 : std::nullopt;
    // The A4 rows and the A4 invoice hold the date as text.
    const QString dayText = day ? base::formatDate(*day, u"yyyy/mm/dd") : QString();
    const db::Value number = slipNumberValue(fields.伝票番号);
    int written = 0;
    bool firstSource = true;
    for (lines.moveFirst(); !lines.eof(); lines.moveNext()) {
        const db::Value name = lines.value(QStringLiteral("商品名"));
        // A4 drops lines whose name is Null or empty; the sheets drop only Null, so a line with an
        // empty name keeps its place there.
        const bool passes = a4 ? !name.isNull() && !name.toString().isEmpty() : !name.isNull();
        if (passes) {
            db::Error e;
            if (a4) {
                // A4 rows take quantity and unit price undivided and repeat the slip number, and
                // the date if there is one, on each row.
                e = work.exec(QStringLiteral("INSERT INTO w請求明細 (日付, 伝票番号, 商品名, 数量, 単位, 単価, 金額) "
                                             "VALUES (?, ?, ?, ?, ?, ?, ?)"),
                              {day ? db::Value(dayText) : db::Value(), number, name, lines.value(QStringLiteral("数量")),
                               lines.value(QStringLiteral("単位")), lines.value(QStringLiteral("単価")),
                               lines.value(QStringLiteral("金額"))});
            } else {
                const Split quantity = split(lines.value(QStringLiteral("数量")), settings.g数量小数, paper.routine);
                const Split price = split(lines.value(QStringLiteral("単価")), settings.g単価小数, paper.routine);
                // Only the B-401 and B-402 sheets carry the product code and the two flags; B403
                // rows get a Null code and false flags.
                const bool flags = paper.routine == Routine::Sheet;
                e = work.exec(QStringLiteral("INSERT INTO w請求明細印刷 (行番号, 日付, 伝票番号, 商品コード, 商品名, 数量, "
                                             "数量小数部, 単位, 単価, 単価小数部, 金額, メモ, Bold) "
                                             "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                              {lines.value(QStringLiteral("行番号")), firstSource && day ? db::Value(*day) : db::Value(),
                               firstSource ? number : db::Value(),
                               flags ? lines.value(QStringLiteral("商品コード")) : db::Value(), name, quantity.whole,
                               quantity.digits, lines.value(QStringLiteral("単位")), price.whole, price.digits,
                               lines.value(QStringLiteral("金額")),
                               flags && lines.value(QStringLiteral("メモ")).toBool(),
                               flags && lines.value(QStringLiteral("Bold")).toBool()});
            }
            if (e)
                return e;
            ++written;
        }
        // Cleared after the first line read, whether or not it was written, so the date and number
        // belong to that source line and never move to a later one.
        firstSource = false;
    }
    if (db::Error e = t.commit())
        return e;

    // Must come before the assignments below, since clearing afterwards could undo them.
    core::Clear請求書引数(inv);
    inv.gInv郵便番号 = fields.郵便番号;
    inv.gInv住所1 = fields.住所1;
    inv.gInv住所2 = fields.住所2;
    inv.gInv名称 = fields.顧客名;
    inv.gInv敬称 = fields.敬称;
    inv.gInv前回請求額 = {};
    inv.gInv入金計 = {};
    inv.gInv入金値引 = {};
    inv.gInv売上計 = fields.税抜計.value_or(base::Currency());
    inv.gInv税計 = fields.税計.value_or(base::Currency());
    inv.gInv合計金額 = fields.合計.value_or(base::Currency());
    inv.gInv請求期間開始.clear();
    inv.gInv請求期間終了.clear();
    if (paper.routine == Routine::B403)
        inv.gInv電話番号 = fields.電話番号;
    if (a4) {
        inv.gInv請求日 = dayText;
        // Every row written, so that no line after a gap is left off.
        inv.gInvページ行数 = written;
    } else {
        inv.gInv印刷日付 = withDates ? today : QDate();
    }
    return {};
}

std::unique_ptr<report::Layout> makeSlipInvoiceLayout(const SlipInvoicePaper &paper, db::Database work,
                                                      const core::PrintFormCache &forms,
                                                      const core::PrintHeader &inv,
                                                      const core::Settings &settings)
{
    // Chosen by layout name, so these strings must match those set in slipInvoicePaper; an
    // unmatched name gives the A4 invoice. Each branch returns, so work is moved only once.
    if (paper.layout == QStringLiteral("rpt請求明細401"))
        return std::make_unique<rpt請求明細401>(std::move(work), forms, inv, settings);
    if (paper.layout == QStringLiteral("rpt請求明細402"))
        return std::make_unique<rpt請求明細402>(std::move(work), forms, inv, settings);
    if (paper.layout == QStringLiteral("rptB403"))
        return std::make_unique<rptB403>(std::move(work), forms, inv, settings);
    return std::make_unique<rpt請求書>(std::move(work), forms, inv, settings);
}

} // namespace reports
