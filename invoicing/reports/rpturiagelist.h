#pragma once

#include "platform/db/database.h"
#include "platform/report/layout.h"

#include <QDate>
#include <QString>

namespace invoicing {

// What the sales list prints over its rows: the customer, the period and
// the header totals as the screen shows them when printing (the payment
// discounts are not among them), and the settings that shape the dates and
// the decimals.
struct 売上一覧PrintHeader
{
    QString 年号;        // "西暦" prints Western dates, any other value the era
    bool 数量小数 = false;
    bool 単価小数 = false;
    QString 顧客名;      // gList顧客名; empty for all customers
    QString 開始日付;    // gList開始日付, "yyyy/mm/dd"
    QString 終了日付;    // gList終了日付
    QString 繰越;        // gList繰越 … gList伝票枚数: the boxes' texts
    QString 合計;
    QString 税計;
    QString 入金計;
    QString 残高計;
    QString 伝票枚数;
    QDate 印刷日 = QDate::currentDate();  // the day of printing, not the panel's date
};

// The sales list on plain paper, landscape: the rows of w売上一覧 in the
// order the screen wrote them, under a header with the conditions, the
// totals and Page n/m on every page; each line underlined.
class rpt売上一覧 : public report::Layout
{
public:
    rpt売上一覧(db::Database work, const 売上一覧PrintHeader &header);
};

} // namespace invoicing
