#pragma once

#include "platform/db/database.h"
#include "platform/report/layout.h"

#include <QDate>
#include <QString>

namespace estimates {

// What the estimate list prints in its page header, set by the list screen
// right before it runs the report.
struct 見積一覧ヘッダ
{
    QString 年号;      // the company setting g年号
    QString 顧客名;    // gList顧客名
    QString 開始日付;  // gList開始日付: a date text, or empty
    QString 終了日付;  // gList終了日付
    QDate 印刷日 = QDate::currentDate();
};

// The estimate list report: one line per row of w見積一覧 in stored order,
// under a header with the customer, the period, the day of printing and
// Page x / y. Rows print their dates "gee/mm/dd" under "和暦" and
// "yy/mm/dd" otherwise; the header prints "yyyy/mm/dd" under "西暦" and
// "gee/mm/dd" otherwise.
class rpt見積一覧 : public report::Layout
{
public:
    rpt見積一覧(db::Database work, const 見積一覧ヘッダ &header);
};

} // namespace estimates
