#pragma once

// The sales list's invoice of one customer and period on plain A4: the
// header from the list's header boxes and the customer, the lines the
// list's rows (w売上一覧) copied whole into w請求明細, which the A4 layout
// reads itself. The paper's print form and layout are the batch run's A4
// ones (batchInvoicePaper("A4白紙")).
//
// Invariants:
// 1. The customer is read again by the name the list was last read for;
//    a name without a customer row prints that name and no other
//    customer's address.
// 2. w請求明細 is emptied and refilled in one transaction; on a failure the
//    caller must not print.
// 3. The line count counts every row of w請求明細, so that the layout's
//    page count never cuts the last lines off.

#include "core/settings.h"
#include "core/state.h"
#include "invoicing/salesinvoice.h"
#include "platform/db/database.h"

#include <QDate>

namespace invoicing {

// The rows of w請求明細: every row, a payment without a kind of money and
// a blank line included (*count 0 on a failure).
db::Error GetLine請求書(db::Database &work, int *count);

// Fills the A4 header, w請求明細 and gInvページ行数 and loads the "BA4" print
// form into gPrnFormSlot. The print date field's date is the invoice date,
// today when it is empty; the copies and receipt fields are not read. An
// empty customer fills nothing and gives false in *ready, as a failure does.
db::Error Fill請求書A4_売上一覧(db::Database &data, db::Database &work, const core::Settings &s,
                                 core::PrintFormCache &forms, core::CurrentRecords &current, core::PrintHeader &inv,
                                 const SalesListInvoiceFields &f, const QDate &today, bool *ready);

} // namespace invoicing
