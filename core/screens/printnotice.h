#pragma once

// A document of a screen to the preview or the printer (report::previewOrPrint),
// and the notice 印刷/失敗 for the document's subject when it cannot go out.

#include "platform/report/output.h"

#include <QString>

#include <utility>

namespace core {

// A document that cannot go out: why goes to the log, the notice 印刷/失敗
// for subject to the clerk. Failed.
report::OutputOutcome printFailed(const QString &subject, const QString &why);

// report::previewOrPrint of the pages, the runs or a layout, saying a
// failure as printFailed does.
template<class Document>
report::OutputOutcome previewOrPrint(Document &&document, bool preview, const QString &subject,
                                     const report::OutputTarget &target = {})
{
    QString error;
    const report::OutputOutcome outcome =
        report::previewOrPrint(std::forward<Document>(document), preview, target, &error);
    return outcome == report::OutputOutcome::Failed ? printFailed(subject, error) : outcome;
}

} // namespace core
