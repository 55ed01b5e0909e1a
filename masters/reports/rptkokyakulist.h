#pragma once

#include "masters/reports/rptcommon.h"
#include "platform/db/database.h"
#include "platform/report/layout.h"

namespace masters {

// The customer list: the rows of w顧客一覧印刷 in stored order, two lines a
// customer, under a header with the class and the day of printing.
class rpt顧客一覧 : public report::Layout
{
public:
    rpt顧客一覧(db::Database work, const ListReportHeader &header);
};

} // namespace masters
