#pragma once

// The money of slip lines, shared by the sales slip and the estimate: the
// customer rate, rated prices, line amounts, the slip totals with their tax
// and the product read by name (the rate of a customer class is the core's
// Read掛率). Pure functions over plain values, and reads over the two
// connections, so that both screens and the tests call them alike. Money is
// base::Currency; doubles appear only where the rounding rules work in them.

#include "core/settings.h"
#include "core/state.h"
#include "platform/base/currency.h"
#include "platform/db/database.h"

#include <QString>

#include <functional>
#include <optional>

namespace sales {

using base::Currency;

// The limits of the line's number cells, inclusive.
inline constexpr double k数量Limit = 999999.99;
inline const Currency k単価Limit = Currency::fromUnits(999999999999LL);  // 99,999,999.99
inline const Currency k金額Limit = Currency::fromYen(9999999999LL);

// A cell's value as a quantity or as money; empty when it holds no number.
std::optional<double> quantityOf(const db::Value &v);
std::optional<Currency> moneyOf(const db::Value &v);
// A money value as "#,###" shows it: to whole yen, halves away from zero.
Currency wholeYen(Currency c);

// The customer rate in percent as prices use it: the field's value when it
// is neither empty nor 0, else 100.
double 掛率Of(const db::Value &rateField);

// A list price at the customer's rate, rounded by the rate settings
// (g掛率端数 at g掛率端数丸め位置).
Currency 掛率単価(Currency listPrice, const db::Value &rateField, const core::Settings &s);

// The amount of a line by the amount settings (g金額端数 at
// g金額端数丸め位置); empty when the quantity or the price is empty.
std::optional<Currency> 金額by設定(const std::optional<double> &数量, const std::optional<Currency> &単価,
                                  const core::Settings &s);
// The amount moved up to whole yen, away from zero, whatever the settings
// say (a typed product name, the product lookup); empty as above.
std::optional<Currency> 金額切り上げ(const std::optional<double> &数量, const std::optional<Currency> &単価);

// The slip's tax settings as the header shows them.
struct 税設定
{
    QString 税区分;  // "外税", "内税", "非課税"
    QString 税処理;  // "伝票", "請求書"
    QString 税端数;  // "切り捨て", "四捨五入", "切り上げ"
};

// The three total fields: an empty optional is an empty field.
struct 伝票合計
{
    Currency 税抜計;
    std::optional<Currency> 税計;
    std::optional<Currency> 合計;
    bool green = false;  // included tax handled per invoice: both shown in green
};

// The totals of a slip from the sum of all line amounts and the sum of the
// taxable ones. Nothing is computed only when both sums are 0: amounts that
// cancel out (1,000 taxable, −1,000 exempt) still owe the tax of the taxable
// part. rate is asked only when a tax is computed.
伝票合計 Calc伝票合計(Currency total, Currency taxable, const 税設定 &tax, const std::function<double()> &rate);

// The two sums over a line table (w売伝明細, or the estimate's w見積明細):
// every 金額, and those of the lines whose 非課税 is No. An empty flag counts
// in the total only, unless emptyIsTaxable (the estimate's lines start with
// empty flags, and a line is exempt only when marked so). A sum that cannot
// be read stays 0.
struct 明細合計
{
    Currency total;
    Currency taxable;
};
明細合計 Sum明細(db::Database &work, const QString &table, bool emptyIsTaxable = false);

// Fills the current product from 商品マスタ by the name in gSyohin名称 (the
// first row with that name). No such product: code 0, unit, class and
// reading empty, price 0, taxable; the name and quick flag stay. A product's
// empty unit, class or price gives an empty text and 0, and an empty
// exemption No, so nothing of the product read before reaches the line.
void Seek商品with商品名(db::Database &data, core::CurrentRecords &r);

} // namespace sales
