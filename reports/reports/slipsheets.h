#pragma once

// The slip print run: for a sheet, page by page, w売伝明細印刷 filled with
// the page's lines, the page values and the print-form record set, and the
// sheet's layout run once (one object for the whole print); for plain A4 the
// delivery note run once. Every run is laid out before the next page
// rewrites the shared values, so the runs can be shown or printed after.

#include "core/settings.h"
#include "core/state.h"
#include "platform/db/database.h"
#include "platform/report/layout.h"
#include "platform/report/pagelist.h"
#include "reports/slipprint.h"

#include <QList>
#include <memory>

namespace reports {

// What a slip print reads and writes.
struct SlipPrintContext
{
    db::Database data;
    db::Database work;
    core::PrintFormCache &forms;
    core::PrintHeader &prn;
    const core::Settings &settings;
};

// The layout of a paper: D-401, D-402 and the plain-A4 note; the other
// sheets join here as their layouts are built (nullptr until then).
std::unique_ptr<report::Layout> makeSlipLayout(const SlipPaper &paper, SlipPrintContext &context);

struct SlipPrintRun
{
    QList<report::PageList> runs;  // one per page of a sheet; one for A4
    QString error;                 // why the print cannot go out; empty: none
    bool failed() const { return !error.isEmpty(); }
};

// Runs the print of the open slip on a paper: the header values from the
// screen's fields, then the pages. A slip without lines runs no sheet (the
// A4 note still runs, and prints nothing). A failed write or read, a paper
// without a layout or a failed run stops the print with the reason.
SlipPrintRun runSlipPrint(const SlipPaper &paper, const SlipFields &fields, bool withDate, SlipPrintContext &context);

} // namespace reports
