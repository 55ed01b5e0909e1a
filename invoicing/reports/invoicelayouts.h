#pragma once

// The invoice layouts that the invoicing prints run, made by name over the
// print context: the five invoice sheets, the plain-A4 invoice and the
// summary invoice sheet.

#include "core/settings.h"
#include "core/state.h"
#include "platform/db/database.h"
#include "platform/report/layout.h"

#include <QString>

#include <memory>

namespace invoicing {

// What an invoice print reads and writes besides its screen.
struct InvoicePrintContext
{
    db::Database data;
    db::Database work;
    core::PrintFormCache &forms;
    core::PrintHeader &prn;
    const core::Settings &settings;
};

// A fresh layout of that name over the work file: "rpt請求明細401",
// "rpt請求明細402", "rptB403", "rptB404", "rptB405", "rpt合計請求書B601";
// any other name the plain-A4 invoice rpt請求書. The caller has loaded the
// paper's print-form record into gPrnFormSlot.
std::unique_ptr<report::Layout> makeInvoiceLayout(const QString &layout, InvoicePrintContext &context);

} // namespace invoicing
