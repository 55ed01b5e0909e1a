#pragma once

#include "masters/reports/rptcommon.h"
#include "platform/db/database.h"
#include "platform/report/layout.h"

namespace masters {

// The customer detail sheets: every column of the rows of w顧客マスタ as
// label and value pairs in eight lines, customers ordered by reading.
class rpt顧客詳細 : public report::Layout
{
public:
    rpt顧客詳細(db::Database work, const ListReportHeader &header);
};

} // namespace masters
