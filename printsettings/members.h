#pragma once
// The member lists the descriptor table is made of; members() in member.h
// joins them in this order.
#include "printsettings/member.h"

namespace printsettings {

QList<Member> slipMembers();
QList<Member> invoiceMembers();

} // namespace printsettings
