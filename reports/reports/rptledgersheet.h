#pragma once

#include "core/settings.h"
#include "core/state.h"
#include "platform/db/database.h"
#include "platform/report/layout.h"

namespace reports {

// A customer's ledger on a pre-printed ledger sheet: the rows of
// w売上一覧印刷 in the order written, one line each, under a header with the
// title, the customer and the date in year, month and day boxes. The caller
// puts a blank row first for each line already used on the first sheet; a
// print that starts below line 1 (gList印刷開始行) leaves the first sheet's
// header as it is. Payments (kinds 21 and 7, stored negative) move into the
// payment column; zeros print nothing. Each run reads the print-form record
// at gPrnFormSlot, the list header and the settings afresh.
class LedgerSheet : public report::Layout
{
public:
    enum class Model { LG401, LG402 };

    LedgerSheet(Model model, db::Database work, const core::PrintFormCache &forms, const core::ListHeader &list,
                const core::Settings &settings);

    Model model() const { return m_model; }
    int linesPerSheet() const;

private:
    void ActiveReport_ReportStart();
    void PageHeader_Format();
    void Detail_Format();
    void PageFooter_Format();

    Model m_model;
    const core::PrintFormCache &m_forms;
    const core::ListHeader &m_list;
    const core::Settings &m_settings;
    core::PrnFormRec m_form;
    core::FitState m_fit;
    int m_page = 1;
    int m_linesOnPage = 0;  // lines printed on the page being laid out
};

// The ledger sheet LG-401 (print-form key LG401D): 30 lines a sheet.
class rpt顧客LG401 : public LedgerSheet
{
public:
    rpt顧客LG401(db::Database work, const core::PrintFormCache &forms, const core::ListHeader &list,
               const core::Settings &settings)
        : LedgerSheet(Model::LG401, std::move(work), forms, list, settings)
    {
    }
};

// The ledger sheet LG-402 (print-form key LG402D): 25 lines a sheet, product
// names fitted into their two-line field.
class rpt顧客LG402 : public LedgerSheet
{
public:
    rpt顧客LG402(db::Database work, const core::PrintFormCache &forms, const core::ListHeader &list,
               const core::Settings &settings)
        : LedgerSheet(Model::LG402, std::move(work), forms, list, settings)
    {
    }
};

} // namespace reports
