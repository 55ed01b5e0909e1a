#pragma once

// The sales list's invoice of one customer and period on a pre-printed
// sheet, B-401 to B-405: the header from the list's header totals and the
// customer, the lines copied from the list's rows (w売上一覧) into
// w請求明細印刷. Nothing is summed from the ledger: the invoice is the
// listing as the screen shows it.
//
// Invariants:
// 1. The customer is read again by the name the list was last read for,
//    so that name, address, lines and totals belong to one customer; a
//    name without a customer row prints that name and no other
//    customer's print name or address.
// 2. The line table is emptied and refilled in one transaction; on a
//    failure nothing may be printed.

#include "core/settings.h"
#include "core/state.h"
#include "platform/db/database.h"

#include <QDate>
#include <QString>

#include <optional>

namespace invoicing {

// What the sheet invoice reads from the sales list and its invoice panel,
// as the fields show them; dates null when their field is empty.
struct SalesListInvoiceFields
{
    QString customer;  // the name the list was last read for
    QString 繰越, 売上計, 税計, 入金額, 入金値引, 残高;
    QString 開始, 終了;
    QString paper;     // cmb請求明細用紙
    QDate 請求書印刷日;
    QString 部数;
    QDate 領収書日付;
    QString 但書;
    QString 領収書番号;  // num領収書番号MAX as shown
};

// The sheet of the paper field: its print form, layout, the lines a page
// takes for the page count (0: none), and whether it has a receipt part.
struct SalesListSheet
{
    QString formKey;
    QString layout;
    int linesPerPage = 0;
    bool receipt = false;        // B-404, B-405: receipt date and note
    bool receiptNumber = false;  // B-405
};
// Nothing for a paper other than "B-401" to "B-405".
std::optional<SalesListSheet> salesListSheet(const QString &paper);

// Fills the header and w請求明細印刷 for the sheet and loads its print form
// into gPrnFormSlot. An empty customer fills nothing and gives false in
// *ready, as a failure does.
db::Error SetPrnData請求書_売上一覧(db::Database &data, db::Database &work, const core::Settings &s,
                                core::PrintFormCache &forms, core::CurrentRecords &current, core::PrintHeader &inv,
                                const SalesListSheet &sheet, const SalesListInvoiceFields &f, bool *ready);

} // namespace invoicing
