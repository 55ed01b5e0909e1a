/*
 * Totals an estimate and describes its line tables by handing the slip code in sales the
 * estimate's own table names and tax fields. The Calc見積合計 that takes a database only sums the
 * lines and passes the sums to the other one, which holds the tax rules.
 */
#include "estimates/estimatelines.h"

#include "core/taxrate.h"
#include "estimates/estimatetables.h"

namespace estimates {

sales::伝票合計 Calc見積合計(db::Database &work, const 見積税設定 &tax, const db::Value &date,
                            const core::Settings &s)
{
    return Calc見積合計(sales::Sum明細(work, k見積明細, true), tax, date, s);
}

sales::伝票合計 Calc見積合計(const sales::明細合計 &sums, const 見積税設定 &tax, const db::Value &date,
                            const core::Settings &s)
{
    if (!s.g税計算) {
        // Lines summing to 1000 give 1000 in both fields; the date's rate is not looked up.
        sales::伝票合計 r;
        r.税抜計 = sums.total;
        r.合計 = sums.total;
        return r;
    }
    // An estimate's tax is always reckoned on the estimate itself.
    sales::伝票合計 r = sales::Calc伝票合計(sums.total, sums.taxable, {tax.税区分, QStringLiteral("伝票"), tax.税端数},
                                          [&] { return core::GetZeiRate(date, s); });
    // An empty estimate still shows its total of 0.
    if (!r.合計)
        r.合計 = r.税抜計;
    return r;
}

sales::LineTables 見積明細Tables()
{
    sales::LineTables t{k見積明細, QStringLiteral("w見積明細ソート"), k見積明細行数};
    t.blankFlags = false;
    return t;
}

int GetLineNum見積明細(db::Database &work)
{
    return sales::GetLineNum(work, k見積明細, sales::LineCount::ToLastFilled);
}

} // namespace estimates
