/*
 * Reports a failed print to the log and the clerk, and returns Failed so that a caller can pass it
 * straight on.
 */
#include "core/screens/printnotice.h"

#include "core/screens/showmsg.h"

namespace core {

report::OutputOutcome printFailed(const QString &subject, const QString &why)
{
    qWarning("%s not printed: %s", qPrintable(subject), qPrintable(why));
    ShowMsg(QStringLiteral("印刷"), QStringLiteral("失敗"), subject);
    return report::OutputOutcome::Failed;
}

} // namespace core
