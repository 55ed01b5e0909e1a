#pragma once

// The one way a report run leaves a screen: to a preview window of its own,
// or, after the printer dialog, to the printer. A print that cannot go out
// says so with the notice 印刷/失敗 for the document's subject.

#include "platform/report/pagelist.h"

#include <QString>

class QPrinter;
class QWidget;

namespace reports {

// What became of a document asked for on screen. Nothing: there was nothing
// to print, and nothing was shown or said.
enum class OutputOutcome { Printed, Shown, Nothing, Cancelled, Failed };

// The pages to a new preview window (Shown), or to printer after its dialog
// (Printed, Cancelled). printer null: a new one at high resolution on the
// default printer. The dialog belongs to parent, the preview window to
// previewParent (parent when not given).
OutputOutcome previewOrPrint(const report::PageList &pages, bool preview, const QString &subject, QWidget *parent,
                             QPrinter *printer = nullptr);
OutputOutcome previewOrPrint(const report::PageList &pages, bool preview, const QString &subject, QWidget *parent,
                             QWidget *previewParent, QPrinter *printer = nullptr);

// A document that cannot go out: why goes to the log, the notice 印刷/失敗
// for subject to the user. Failed.
OutputOutcome printFailed(const QString &subject, const QString &why);

} // namespace reports
