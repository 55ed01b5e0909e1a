/*
 * Builds the customer block and the yen total as text from print header values, leaving out the
 * parts that are empty.
 */
#include "estimates/reports/estimateblocks.h"

#include "core/postal.h"
#include "reports/reports/invoiceblocks.h"
#include "reports/reports/sheetcommon.h"

namespace estimates {

using reports::kCrLf;

QString estimateCustomerBlock(const core::PrintHeader &prn)
{
    QString t = reports::addressLines(core::Fmt郵便番号(prn.gPrn郵便番号), prn.gPrn住所1, prn.gPrn住所2);
    if (!prn.gPrn電話番号.isEmpty())
        t += QStringLiteral("TEL ") + prn.gPrn電話番号 + QStringLiteral("    ");
    if (!prn.gPrnFAX.isEmpty())
        t += QStringLiteral("FAX  ") + prn.gPrnFAX + kCrLf;
    // The fax part brings its own line break, so one is added here only for a telephone number
    // without a fax.
    if (!prn.gPrn電話番号.isEmpty() && prn.gPrnFAX.isEmpty())
        t += kCrLf;
    return t;
}

QString yenTotal(const QString &total)
{
    // The sheets' yen sign: the program's faces draw U+005C as a backslash.
    return total.isEmpty() ? QString() : QStringLiteral("¥") + total;
}

} // namespace estimates
