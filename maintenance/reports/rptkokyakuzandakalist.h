#pragma once

#include "platform/db/database.h"
#include "platform/report/layout.h"

#include <QDate>
#include <QString>

namespace maintenance {

// What the balance list prints over its rows.
struct 顧客残高一覧Header
{
    QString 年号;    // the company setting: "西暦" prints Western dates
    QString 区分;    // gList区分: the category chosen, empty for all
    QDate 印刷日 = QDate::currentDate();
};

// The balance list: 名称 and 残高 of each row of w顧客残高一覧 in the order
// the screen wrote them, under a header with the day of printing, the
// category and Page n/m on every page. No total line.
class rpt顧客残高一覧 : public report::Layout
{
public:
    rpt顧客残高一覧(db::Database work, const 顧客残高一覧Header &header);
};

} // namespace maintenance
