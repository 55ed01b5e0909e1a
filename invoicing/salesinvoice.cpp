/*
 * Prepares an invoice from what the sales list shows. SetPrnData請求書_売上一覧 clears the print header,
 * loads the print form, looks up the customer and takes the totals from the screen's texts;
 * copyLines then rewrites w請求明細印刷 from w売上一覧, and its line count gives the number of pages. The
 * sheet from salesListSheet decides which receipt and page fields are filled. *ready turns true
 * only at the very end, so a caller must check it as well as the error.
 */
#include "invoicing/salesinvoice.h"

#include "core/printform.h"
#include "core/records.h"
#include "core/smallhelpers.h"
#include "invoicing/invoicedata.h"
#include "platform/base/format.h"
#include "platform/db/recordset.h"
#include "platform/db/transaction.h"

#include <cmath>

namespace invoicing {

namespace {

using base::Currency;

// Text that cannot be read as an amount counts as zero and does not stop the print.
Currency boxAmount(const QString &shown)
{
    return base::parseCurrency(shown).value_or(Currency());
}

// Goes through a real date, so the header gets one fixed form, such as 2007/06/21, or an empty
// text when the field holds no date.
QString dayText(const QString &shown)
{
    const QDate d = periodDate(shown);
    return d.isValid() ? base::formatDate(d, u"yyyy/mm/dd") : QString();
}

// Blank text is caught before parsing, which lets callers tell a missing number from a typed 0.
std::optional<double> numberOf(const QString &shown)
{
    return shown.trimmed().isEmpty() ? std::nullopt : base::parseNumber(shown);
}

// The whole part and up to two decimal digits, whatever the settings: two
// blanks for a whole number; a value between -1 and 0 keeps its minus on
// the digits.
struct Split
{
    // Both stay Null when there is no usable source value, which differs from the two blanks of a
    // whole number.
    db::Value whole, digits;
};

// A currency value is used as it is; other kinds go through double, and one that does not convert
// to Currency leaves both parts Null. money decides only whether the whole part is stored as
// Currency. A quantity of 3 gives 3 and two blanks.
Split split(const db::Value &source, bool money)
{
    if (source.isNull())
        return {};
    const std::optional<Currency> value = source.kind() == db::Value::Kind::Currency
                                              ? std::optional(source.toCurrency())
                                              : Currency::tryFromDouble(source.toDouble());
    if (!value)
        return {};
    const base::DecimalSplit s = base::splitDecimal(*value, base::FractionDigits::UpToTwoDigits);
    return {money ? db::Value(Currency::fromYen(s.whole)) : db::Value(s.whole),
            db::Value(s.fraction.isEmpty() ? QStringLiteral("  ") : s.fraction)};
}

// Empties and refills the print table in one transaction. Each error return comes before the
// commit, and *written stays 0 until the commit has succeeded.
db::Error copyLines(db::Database &work, int *written)
{
    *written = 0;
    db::Recordset rows = work.query(QStringLiteral("SELECT * FROM w売上一覧 ORDER BY rowid"));
    if (rows.error())
        return rows.error();
    db::Transaction t(work);
    if (db::Error e = work.exec(QStringLiteral("DELETE FROM w請求明細印刷")))
        return e;
    db::Value lastDate;  // none yet; an empty date equals nothing
    // Starting at 0 makes a slip number of 0 on the first lines count as a repeat, so it is not
    // printed.
    db::Value lastNumber(qint64(0));
    int count = 0;
    for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
        const db::Value product = rows["商品名"];
        // Skipped before the date and number are compared, so a row without a product neither
        // counts as a line nor uses up the date that the next printed line should show.
        if (product.isNull())
            continue;
        // Three lines dated 21, 21 and 22 store 21, Null and 22. A line with a Null date resets
        // the comparison, so the same day after it is printed again. Slip numbers work alike but
        // separately: a new date does not bring back a repeated number.
        db::Value day = rows["日付"];
        if (!day.isNull() && !lastDate.isNull() && day.toString() == lastDate.toString())
            day = db::Value();
        else
            lastDate = day;
        db::Value number = rows["伝票番号"];
        if (!number.isNull() && !lastNumber.isNull() && number.toString() == lastNumber.toString())
            number = db::Value();
        else
            lastNumber = number;
        const Split quantity = split(rows["数量"], false);
        const Split price = split(rows["単価"], true);
        if (db::Error e = work.exec(QStringLiteral("INSERT INTO w請求明細印刷 (行番号, 日付, 伝票番号, 商品名, 数量, 数量小数部, "
                                                   "単位, 単価, 単価小数部, 金額, 残高, メモ) "
                                                   "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                                    {rows["行番号"], day, number, product, quantity.whole, quantity.digits,
                                     rows["単位"], price.whole, price.digits, rows["金額"], rows["残高"],
                                     rows["メモ"].isNull() ? db::Value(false) : db::Value(rows["メモ"].toBool())}))
            return e;
        ++count;
    }
    if (db::Error e = t.commit())
        return e;
    *written = count;
    return {};
}

} // namespace

// Maps the paper's name to its print-form key and layout name; other papers give nullopt. Only
// B-404 and B-405 set more than these two, among it their 10 and 14 lines to a page, which the
// page count needs.
std::optional<SalesListSheet> salesListSheet(const QString &paper)
{
    if (paper == u"B-401")
        return SalesListSheet{QStringLiteral("B401"), QStringLiteral("rpt請求明細401")};
    if (paper == u"B-402")
        return SalesListSheet{QStringLiteral("B402"), QStringLiteral("rpt請求明細402")};
    if (paper == u"B-403")
        return SalesListSheet{QStringLiteral("B403"), QStringLiteral("rptB403")};
    if (paper == u"B-404")
        return SalesListSheet{QStringLiteral("B404"), QStringLiteral("rptB404"), 10, true, false};
    if (paper == u"B-405")
        return SalesListSheet{QStringLiteral("B405"), QStringLiteral("rptB405"), 14, true, true};
    return std::nullopt;
}

db::Error SetPrnData請求書_売上一覧(db::Database &data, db::Database &work, const core::Settings &s,
                                core::PrintFormCache &forms, core::CurrentRecords &current, core::PrintHeader &inv,
                                const SalesListSheet &sheet, const SalesListInvoiceFields &f, bool *ready)
{
    *ready = false;
    // No customer is not an error: the header stays untouched and *ready false.
    if (f.customer.isEmpty())
        return {};
    // Must come before the fills below: several fields are set only for some sheets and would
    // otherwise keep the values of the previous print.
    core::Clear請求書引数(inv);

    forms.gPrnFormSlot = core::Read印刷フォーム(data, forms, sheet.formKey);
    // The slot is used as an index into gPrnForm just below, so zero and negative results have to
    // stop here.
    if (forms.gPrnFormSlot <= 0)
        return db::Error(db::Error::Kind::Statement, QStringLiteral("no print-form slot for ") + sheet.formKey);
    if (sheet.receiptNumber && forms.gPrnForm[forms.gPrnFormSlot].領収書番号印刷) {
        // An empty field prints no number, never the last receipt's again.
        const std::optional<double> n = numberOf(f.領収書番号);
        // Decimals are cut off, not rounded: 12.7 becomes 12.
        inv.gInv領収書番号 = n ? qint64(std::trunc(*n)) : 0;
    }

    // The name goes in as the search key and is read back from the same field: empty after the
    // call means that no customer was found.
    current.gKokyaku名称 = f.customer;
    core::Read顧客マスタ(data, s, current, QStringLiteral("名称"));
    if (!current.gKokyaku名称.isEmpty()) {
        inv.gInv郵便番号 = current.gKokyaku郵便番号;
        inv.gInv住所1 = current.gKokyaku住所1;
        inv.gInv住所2 = current.gKokyaku住所2;
        // The customer's print name takes precedence; the plain name serves only when that is
        // empty.
        inv.gInv名称 = current.gKokyaku印刷名.isEmpty() ? current.gKokyaku名称 : current.gKokyaku印刷名;
        inv.gInv敬称 = current.gKokyaku敬称;
        inv.gInv電話番号 = current.gKokyaku電話番号;
    } else {
        // A ledger name without a customer row: that name, nobody's address.
        inv.gInv名称 = f.customer;
    }

    // These totals are the amounts on the screen, not new sums, so the invoice agrees with the
    // list the user sees.
    inv.gInv前回請求額 = boxAmount(f.繰越);
    inv.gInv入金計 = boxAmount(f.入金額);
    inv.gInv売上計 = boxAmount(f.売上計);
    inv.gInv税計 = boxAmount(f.税計);
    inv.gInv合計金額 = boxAmount(f.残高);
    inv.gInv請求期間開始 = dayText(f.開始);
    inv.gInv請求期間終了 = dayText(f.終了);
    if (sheet.receipt) {
        inv.gInv領収日付 = f.領収書日付.isValid() ? base::formatDate(f.領収書日付, u"yyyy/mm/dd") : QString();
        inv.gInv但書 = f.但書;
    }
    inv.gInv入金値引 = boxAmount(f.入金値引);
    inv.gInv印刷日付 = f.請求書印刷日;

    int lines = 0;
    // The header is already filled here, so after a failure it holds this customer while *ready is
    // still false.
    if (db::Error e = copyLines(work, &lines))
        return e;
    if (sheet.linesPerPage > 0) {
        // Rounds up to whole pages: at 10 lines a page, 20 lines give 29 / 10 = 2 and 21 give 30 /
        // 10 = 3. No lines still make one page.
        inv.gInvトータルページ = db::Value(lines == 0 ? 1 : (lines + sheet.linesPerPage - 1) / sheet.linesPerPage);
        const std::optional<double> n = numberOf(f.部数);
        // A blank field, 0 or a fraction such as 0.5 gives one copy; 2.9 gives 2.
        inv.gInv印刷部数 = n && qint64(std::trunc(*n)) != 0 ? int(std::trunc(*n)) : 1;
    }
    *ready = true;
    return {};
}

} // namespace invoicing
