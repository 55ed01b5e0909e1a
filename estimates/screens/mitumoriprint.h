#pragma once

// The estimate print as the estimate screen calls it: the run of the chosen
// paper to the preview window or, after the printer dialog, to the printer.
// A print that cannot go out says so.

#include "estimates/reports/estimateprintrun.h"
#include "platform/report/output.h"

class QPrinter;
class QWidget;

namespace estimates {

using EstimatePrintOutcome = report::OutputOutcome;

// paperText: the text of the paper list ("E-401", anything else plain A4).
// printer: the printer of the print, or nullptr for a new one on the default
// printer. A run without pages (plain A4 with no lines) prints nothing and
// asks nothing. A failure shows the notice 印刷/失敗 for "見積書".
EstimatePrintOutcome printEstimate(const QString &paperText, const EstimatePrintFields &fields, bool preview,
                                   EstimatePrintContext &context, QWidget *parent = nullptr,
                                   QPrinter *printer = nullptr);

} // namespace estimates
