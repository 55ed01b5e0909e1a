#pragma once

// The lookups the slip and the estimate screens share. Each creates one
// object of its library for one call, sets its inputs, shows its dialog
// (modal, through the program's modal seam), reads the answer and lets the
// object go.

#include "platform/base/currency.h"
#include "platform/db/value.h"

#include <QString>
#include <optional>

namespace core {

struct CurrentRecords;

// What the product lookup handed back.
struct 商品選択
{
    bool single = true;
    db::Value code;  // single: Null or empty when nothing was chosen
    QString name, category, unit;
    base::Currency price;
    bool exempt = false;
    int markCnt = 0;
    QString codes;  // multiple: each code followed by ","
};
// The product lookup, single or multiple by the setting. Nothing when no
// lookup could be had or it was closed.
std::optional<商品選択> askProduct();

// The chosen memo, the chosen customer's name; empty when none was chosen.
QString askMemo();
QString askCustomer();

struct 郵便選択
{
    QString code, address;  // empty when none was chosen
};
// The postal lookup. Nothing, after saying so, when the dictionary is not
// there.
std::optional<郵便選択> askPostal();

// Reads the product `code` with nothing of the product read before left in
// the current records: an empty unit or class stays empty, an empty price is
// 0, an empty exemption is No.
void Seek商品afresh(CurrentRecords &cur, qint32 code);

} // namespace core
