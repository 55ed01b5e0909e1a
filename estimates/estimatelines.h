#pragma once

// The lines of the estimate on the screen: their totals and tax, their count
// for printing and the table pair the line operations rebuild them through.
// The money rules are the slip's (sales/linemoney.h, sales/lineops.h), called
// with the estimate's own tables and tax rules.

#include "core/settings.h"
#include "platform/db/database.h"
#include "sales/linemoney.h"
#include "sales/lineops.h"

#include <QString>

namespace estimates {

// The estimate's tax fields as the header shows them.
struct 見積税設定
{
    QString 税区分;  // "外税", "内税", anything else: no tax
    QString 税端数;  // "切り捨て", "四捨五入", anything else rounds up
};

// The three totals from the lines of w見積明細: every amount counts, a line
// is taxed unless marked exempt, and the tax follows the estimate's own
// rate of its date. With the tax calculation off the total is the sum.
sales::伝票合計 Calc見積合計(db::Database &work, const 見積税設定 &tax, const db::Value &date,
                            const core::Settings &s);
// The same from the two sums of those lines.
sales::伝票合計 Calc見積合計(const sales::明細合計 &sums, const 見積税設定 &tax, const db::Value &date,
                            const core::Settings &s);

// w見積明細 and its sort copy; an inserted line holds no value at all.
sales::LineTables 見積明細Tables();

// The lines in use down to the last one with a name or an amount other than
// 0, empty lines in between included, so a print covers every line the
// totals hold.
int GetLineNum見積明細(db::Database &work);

} // namespace estimates
