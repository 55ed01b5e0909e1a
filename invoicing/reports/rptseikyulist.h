#pragma once

#include "platform/db/database.h"
#include "platform/report/layout.h"

#include <QDate>
#include <QString>

namespace invoicing {

// What the invoice list prints over its rows: the period as the screen's
// fields stand when printing.
struct 請求一覧Header
{
    QString 年号;        // the company setting: "西暦" prints Western dates
    QString 開始日付;    // gList開始日付, "yyyy/mm/dd" or empty
    QString 終了日付;    // gList終了日付
    QDate 印刷日 = QDate::currentDate();
};

// The invoice list: every row of w請求一覧, ticked or not, in the order the
// screen wrote them, under a header with the period, the print date and
// Page n/m on every page.
class rpt請求一覧 : public report::Layout
{
public:
    rpt請求一覧(db::Database work, const 請求一覧Header &header);
};

} // namespace invoicing
