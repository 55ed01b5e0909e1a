#pragma once

#include "masters/screens/rptcommon.h"
#include "platform/db/database.h"
#include "platform/report/layout.h"

class QWidget;

namespace masters {

// The product list: the product screen's list w商品マスタ in stored order,
// one line a product.
class rpt商品リスト : public report::Layout
{
public:
    rpt商品リスト(db::Database work, const ListReportHeader &header);
};

// The print panel's buttons of the product screen: sets gList区分 to the
// class filter's text and runs a new rpt商品リスト over the work file, to a
// preview window of its own (returned) or to the printer after the printer
// dialog.
report::PreviewWindow *Prn商品リスト(const QString &区分, bool preview, QWidget *parent = nullptr);

// Gives the product screen's print buttons this layout: they then run
// Prn商品リスト with the class text they set in gList区分.
void install商品リスト印刷();

} // namespace masters
