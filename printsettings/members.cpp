// The layouts' settings screens as data: one Member each. A layout joins the
// program by its entry in one of the member lists (and its button on the
// paper-choice screen).
#include "printsettings/members.h"

namespace printsettings {

const QList<Member> &members()
{
    static const QList<Member> all = slipMembers() + invoiceMembers();
    return all;
}

} // namespace printsettings
