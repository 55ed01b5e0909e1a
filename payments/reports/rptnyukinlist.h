#pragma once

#include "platform/db/database.h"
#include "platform/report/layout.h"

#include <QDate>
#include <QString>

namespace payments {

// What the payment list prints over its rows: the conditions and the total
// as the screen shows them when printing.
struct 入金一覧Header
{
    QString 年号;        // the company setting: "西暦" prints Western dates
    QString 顧客名;      // gList顧客名; empty for all customers
    QString 開始日付;    // gList開始日付, "yyyy/mm/dd" or empty
    QString 終了日付;    // gList終了日付
    QString 合計;        // gList合計, the total as displayed
    QDate 印刷日 = QDate::currentDate();
};

// The payment list: the rows of w入金一覧 in the order the screen wrote them,
// under a header with the conditions, the total and Page n/m on every page.
class rpt入金一覧 : public report::Layout
{
public:
    rpt入金一覧(db::Database work, const 入金一覧Header &header);
};

} // namespace payments
