#pragma once

// The invoice of the one slip on the sales-slip screen: which invoice paper
// takes which routine, the invoice print header and the invoice work table
// filled from the screen's fields and its lines in w売伝明細, and the layout
// that prints it. Functions over the work file and plain values, so that the
// screen and tests call them alike.

#include "core/settings.h"
#include "core/state.h"
#include "platform/base/currency.h"
#include "platform/db/database.h"
#include "platform/report/layout.h"

#include <QDate>
#include <QString>

#include <memory>
#include <optional>

namespace reports {

// The slip screen's fields the invoice reads: a text field or a list its
// text, the slip date and the amounts as values (none: the field is empty,
// an amount then 0 on the invoice). The invoice papers format them.
struct SlipInvoiceFields
{
    QString 伝票番号;
    std::optional<QDate> 日付;
    QString 郵便番号, 住所1, 住所2, 電話番号;
    QString 顧客名, 敬称;
    std::optional<base::Currency> 税抜計, 税計, 合計;
};

// The invoice paper of the screen's paper text: "B-401" and "B-402" the
// sheets with their lines' flags, "B-403" the sheet with the customer's
// telephone, any other text the plain-A4 invoice.
struct SlipInvoicePaper
{
    enum class Routine { Sheet, B403, A4 };
    Routine routine;
    QString formKey;  // the 印刷フォーム row
    QString layout;   // the registered layout
};
SlipInvoicePaper slipInvoicePaper(const QString &paperText);

// Fills the invoice print header and the paper's work table (w請求明細印刷
// for the sheets, w請求明細 for A4) from the slip: no previous invoice, no
// payments, no discount, no period. withDates gives the sheets today as the
// issue date and the first line the slip date, and the A4 invoice the slip
// date on the invoice and on every row. The A4 line count is the number of
// rows written. The table is refilled in one transaction: on an error it
// keeps its earlier rows and the invoice must not print.
db::Error fillSlipInvoice(db::Database &work, core::PrintHeader &inv, const SlipInvoicePaper &paper,
                          const SlipInvoiceFields &fields, const core::Settings &settings, bool withDates,
                          const QDate &today);

// A fresh layout of the paper over the work file; the caller has loaded the
// paper's print-form record into gPrnFormSlot.
std::unique_ptr<report::Layout> makeSlipInvoiceLayout(const SlipInvoicePaper &paper, db::Database work,
                                                      const core::PrintFormCache &forms,
                                                      const core::PrintHeader &inv,
                                                      const core::Settings &settings);

} // namespace reports
