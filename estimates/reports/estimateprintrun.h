#pragma once

// The estimate print run: the header values from the screen's fields, for
// the sheet E-401 its print table, the print-form record of the paper, and
// the paper's layout run once. The run is laid out at once, so the pages can
// be shown or printed after the shared values change again.

#include "core/settings.h"
#include "core/state.h"
#include "estimates/estimateprint.h"
#include "platform/db/database.h"
#include "platform/report/layout.h"
#include "platform/report/pagelist.h"

#include <memory>

namespace estimates {

// What an estimate print reads and writes.
struct EstimatePrintContext
{
    db::Database data;
    db::Database work;
    core::PrintFormCache &forms;
    core::PrintHeader &prn;
    const core::Settings &settings;
};

std::unique_ptr<report::Layout> makeEstimateLayout(EstimatePaper paper, EstimatePrintContext &context);

struct EstimatePrintRun
{
    report::PageList pages;
    QString error;  // why the print cannot go out; empty: none
    bool failed() const { return !error.isEmpty(); }
};

// Runs the print of the estimate on the screen. A failed write or read of
// the work file, a print-form row that cannot be loaded or a failed run
// stops the print with the reason.
EstimatePrintRun runEstimatePrint(EstimatePaper paper, const EstimatePrintFields &fields,
                                  EstimatePrintContext &context);

} // namespace estimates
