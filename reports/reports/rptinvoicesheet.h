#pragma once

#include "core/settings.h"
#include "core/state.h"
#include "platform/db/database.h"
#include "platform/report/layout.h"
#include "reports/reports/printformsheet.h"

#include <memory>

namespace reports {

// The invoice of one customer on a pre-printed invoice sheet, B-401 to
// B-405: the lines of w請求明細印刷 in the order written under a page header
// with the customer, the company, the issue date, the period, the page
// numbers and the amount boxes. The amounts print on the first page of a
// run; later pages show asterisks in their boxes. A sheet takes a fixed
// number of lines (38, 38, 19, 10, 14) so that the writers' page counts
// hold. Each run reads the print-form record at gPrnFormSlot, the invoice
// print header and the settings afresh.
class InvoiceSheet : public PrintFormSheet
{
public:
    enum class Model { B401, B402, B403, B404, B405 };

    InvoiceSheet(Model model, db::Database work, const core::PrintFormCache &forms, const core::PrintHeader &inv,
                 const core::Settings &settings);

    Model model() const { return m_model; }
    int linesPerSheet() const;

protected:
    const core::PrnFormRec &form() const { return m_form; }
    const core::PrintHeader &inv() const { return m_prn; }
    const core::Settings &settings() const { return m_settings; }
    void ActiveReport_ReportStart();

private:
    void PageHeader_Format();
    void Detail_Format();

    Model m_model;
    int m_linesOnPage = 0;
};

class rpt請求明細401 : public InvoiceSheet
{
public:
    rpt請求明細401(db::Database work, const core::PrintFormCache &forms, const core::PrintHeader &inv,
                 const core::Settings &settings)
        : InvoiceSheet(Model::B401, std::move(work), forms, inv, settings)
    {
    }
};

// With a running-balance column and no carried-forward box.
class rpt請求明細402 : public InvoiceSheet
{
public:
    rpt請求明細402(db::Database work, const core::PrintFormCache &forms, const core::PrintHeader &inv,
                 const core::Settings &settings)
        : InvoiceSheet(Model::B402, std::move(work), forms, inv, settings)
    {
    }
};

// With the customer's telephone and fax; two-line-high lines.
class rptB403 : public InvoiceSheet
{
public:
    rptB403(db::Database work, const core::PrintFormCache &forms, const core::PrintHeader &inv,
            const core::Settings &settings)
        : InvoiceSheet(Model::B403, std::move(work), forms, inv, settings)
    {
    }
};

// Half A4 (210 × 148.5 mm), in gInv印刷部数 copies.
class rptB404 : public InvoiceSheet
{
public:
    rptB404(db::Database work, const core::PrintFormCache &forms, const core::PrintHeader &inv,
            const core::Settings &settings)
        : InvoiceSheet(Model::B404, std::move(work), forms, inv, settings)
    {
    }
};

// The lines of B-405, printed inside its detail: 14 to a sheet, the page
// number being the parent's.
class rptB405明細 : public report::Layout
{
public:
    rptB405明細(db::Database work, const core::Settings &settings);

private:
    const core::Settings &m_settings;
    core::FitState m_fit;
    int m_linesOnPage = 0;
};

// The invoice with a receipt part in its page footer, filled on the first
// page only; the lines come from an rptB405明細 attached for each run.
class rptB405 : public InvoiceSheet
{
public:
    rptB405(db::Database work, const core::PrintFormCache &forms, const core::PrintHeader &inv,
            const core::Settings &settings);

private:
    void PageFooter_Format();

    db::Database m_work;
    int m_footerShift = 0;  // twips the receipt's reserved room gives to the lines
};

} // namespace reports
