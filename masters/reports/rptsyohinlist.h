#pragma once

#include "masters/reports/rptcommon.h"
#include "platform/db/database.h"
#include "platform/report/layout.h"

namespace masters {

// The product list: the product screen's list w商品マスタ in stored order,
// one line a product.
class rpt商品リスト : public report::Layout
{
public:
    rpt商品リスト(db::Database work, const ListReportHeader &header);
};

} // namespace masters
