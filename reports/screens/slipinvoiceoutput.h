#pragma once

// The invoice of the one slip on the slip screen, as its invoice buttons
// call it: to the preview, or to the printer after the printer dialog. An
// invoice that cannot go out says so.

#include "reports/reports/slipinvoice.h"
#include "reports/reports/slipsheets.h"
#include "reports/screens/slipoutput.h"

class QPrinter;
class QWidget;

namespace reports {

// paperText: the text of the invoice paper list; today: the issue date of
// a sheet printed with dates. A failure shows the notice 印刷/失敗 for
// "請求書".
SlipPrintOutcome Exec請求書印刷(const QString &paperText, const SlipInvoiceFields &fields, bool withDates,
                                bool preview, const QDate &today, SlipPrintContext &context, QWidget *parent = nullptr,
                                QPrinter *printer = nullptr);

} // namespace reports
