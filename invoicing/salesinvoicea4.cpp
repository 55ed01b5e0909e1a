/*
 * Turns what the sales list shows into the data of an A4 invoice: header amounts and dates are
 * parsed back from displayed text, and the lines are copied from one work table to another. The
 * fill goes customer, header, lines, line count, print form. A caller has to test both the error
 * and ready, since an empty customer gives no error and still nothing to print.
 */
#include "invoicing/salesinvoicea4.h"

#include "core/printform.h"
#include "core/records.h"
#include "core/smallhelpers.h"
#include "invoicing/invoicedata.h"
#include "platform/base/format.h"
#include "platform/db/transaction.h"

namespace invoicing {

namespace {

base::Currency boxAmount(const QString &shown) { return base::parseCurrency(shown).value_or(base::Currency()); }

QString dayText(const QString &shown)
{
    const QDate d = periodDate(shown);
    return d.isValid() ? base::formatDate(d, u"yyyy/mm/dd") : QString();
}

// Goes into both the INSERT and the SELECT list through %1, so target and source columns stay
// paired by position; each name must exist in both tables.
const QString kColumns = QStringLiteral("行番号, 日付, 伝票番号, 伝票名, 伝票区分, 商品名, 数量, 単位, 単価, 金額, 残高, メモ, "
                                        "顧客コード, 担当者, 商品コード, 入金額");

} // namespace

db::Error GetLine請求書(db::Database &work, int *count)
{
    *count = 0;
    db::Error e;
    const db::Value n = work.scalar(QStringLiteral("SELECT COUNT(*) FROM w請求明細"), {}, &e);
    if (!e)
        *count = int(n.toLongLong());
    return e;
}

db::Error Fill請求書A4_売上一覧(db::Database &data, db::Database &work, const core::Settings &s,
                                 core::PrintFormCache &forms, core::CurrentRecords &current, core::PrintHeader &inv,
                                 const SalesListInvoiceFields &f, const QDate &today, bool *ready)
{
    *ready = false;
    if (f.customer.isEmpty())
        return {};
    // Has to come before the customer is read: the branch without a customer row sets the name
    // alone and relies on the other header fields being cleared.
    core::Clear請求書引数(inv);

    // Search key going in and result coming out: a name empty after the read is taken as no
    // customer row.
    current.gKokyaku名称 = f.customer;
    core::Read顧客マスタ(data, s, current, QStringLiteral("名称"));
    if (!current.gKokyaku名称.isEmpty()) {
        inv.gInv名称 = current.gKokyaku名称;
        inv.gInv敬称 = current.gKokyaku敬称;
        inv.gInv郵便番号 = current.gKokyaku郵便番号;
        inv.gInv住所1 = current.gKokyaku住所1;
        inv.gInv住所2 = current.gKokyaku住所2;
    } else {
        // A ledger name without a customer row: that name, nobody's address.
        inv.gInv名称 = f.customer;
    }
    inv.gInv請求日 = base::formatDate(f.請求書印刷日.isValid() ? f.請求書印刷日 : today, u"yyyy/mm/dd");
    inv.gInv前回請求額 = boxAmount(f.繰越);
    inv.gInv売上計 = boxAmount(f.売上計);
    inv.gInv税計 = boxAmount(f.税計);
    inv.gInv入金計 = boxAmount(f.入金額);
    inv.gInv入金値引 = boxAmount(f.入金値引);
    inv.gInv合計金額 = boxAmount(f.残高);
    inv.gInv請求期間開始 = dayText(f.開始);
    inv.gInv請求期間終了 = dayText(f.終了);

    {
        db::Transaction t(work);
        if (db::Error e = work.exec(QStringLiteral("DELETE FROM w請求明細")))
            return e;
        if (db::Error e = work.exec(QStringLiteral("INSERT INTO w請求明細 (%1) SELECT %1 FROM w売上一覧 ORDER BY rowid").arg(kColumns)))
            return e;
        if (db::Error e = t.commit())
            return e;
    }
    int lines = 0;
    if (db::Error e = GetLine請求書(work, &lines))
        return e;
    inv.gInvページ行数 = lines;

    const QString formKey = batchInvoicePaper(QStringLiteral("A4白紙")).formKey;
    forms.gPrnFormSlot = core::Read印刷フォーム(data, forms, formKey);
    // The lines are already committed by now; the error, with ready still false, tells the caller
    // not to print them.
    if (forms.gPrnFormSlot <= 0)
        return db::Error(db::Error::Kind::Statement, QStringLiteral("no print-form slot for ") + formKey);
    *ready = true;
    return {};
}

} // namespace invoicing
