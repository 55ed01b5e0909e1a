#pragma once

// The slip print as the slip screen's print buttons call it: the runs of
// the paper to the preview (a window per run) or, after one printer dialog,
// to the printer as one job. A print that cannot go out says so.

#include "reports/reports/slipsheets.h"
#include "platform/report/output.h"

class QPrinter;
class QWidget;

namespace reports {

using SlipPrintOutcome = report::OutputOutcome;

// paperText: the text of the paper list. printer: the printer of the print,
// or nullptr for a new one on the default printer. A failure shows the
// notice 印刷/失敗 for "売上伝票".
SlipPrintOutcome Exec納品書印刷(const QString &paperText, const SlipFields &fields, bool withDate, bool preview,
                                SlipPrintContext &context, QWidget *parent = nullptr, QPrinter *printer = nullptr);

} // namespace reports
