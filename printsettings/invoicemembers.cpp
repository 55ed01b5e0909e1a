// The settings of the invoice sheets, the summary invoice and the estimate
// sheet, one Member each.
#include "printsettings/memberparts.h"
#include "printsettings/members.h"

namespace printsettings {

QList<Member> invoiceMembers()
{
    return {};
}

} // namespace printsettings
