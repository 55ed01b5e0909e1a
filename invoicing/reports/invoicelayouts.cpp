/*
 * Turns a layout name into a new report object bound to the context's work database, print forms
 * and settings. The comparisons are exact, and whatever matches none of them falls through to the
 * last return, so the caller gets a report even for a misspelt name.
 */
#include "invoicing/reports/invoicelayouts.h"

#include "reports/reports/rptinvoicea4.h"
#include "reports/reports/rptinvoicesheet.h"
#include "reports/reports/rptsummaryinvoice.h"

namespace invoicing {

std::unique_ptr<report::Layout> makeInvoiceLayout(const QString &layout, InvoicePrintContext &c)
{
    using namespace reports;
    if (layout == u"rpt請求明細401")
        return std::make_unique<rpt請求明細401>(c.work, c.forms, c.prn, c.settings);
    if (layout == u"rpt請求明細402")
        return std::make_unique<rpt請求明細402>(c.work, c.forms, c.prn, c.settings);
    if (layout == u"rptB403")
        return std::make_unique<rptB403>(c.work, c.forms, c.prn, c.settings);
    if (layout == u"rptB404")
        return std::make_unique<rptB404>(c.work, c.forms, c.prn, c.settings);
    if (layout == u"rptB405")
        return std::make_unique<rptB405>(c.work, c.forms, c.prn, c.settings);
    // This constructor takes no print header, so values set in c.prn do not reach it from here.
    if (layout == u"rpt合計請求書B601")
        return std::make_unique<rpt合計請求書B601>(c.work, c.forms, c.settings);
    return std::make_unique<rpt請求書>(c.work, c.forms, c.prn, c.settings);
}

} // namespace invoicing
