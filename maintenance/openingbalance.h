#pragma once

// The opening receivable balances of the maintenance screen's first tab.
//
// A billing customer's opening balance is one row of 顧客元帳 of line kind 0:
// 日付 the opening date at 00:00:01, 伝票番号 0, 行番号 0, 商品名 "売上期首",
// 請求先名 and 顧客名 the customer, 金額 the balance (残高 then follows from
// the walk). Every save dates all of them with one date.
//
// The tab's rows live in w売上期首 (チェック, 請求先名, 残高; insertion order),
// its name drop-down in w売上期首名称. The save and the deletion read the
// table, so it always holds exactly what the grid shows.
//
// Saving (Entry売上期首), in one transaction on the data file:
//  1. every kind-0 row is deleted;
//  2. each row of w売上期首 with a name gets its opening row when its balance
//     is neither empty nor 0, and a customer row (名称 and 請求先名 the name)
//     when no customer has that 名称;
//  3. the balances of every customer concerned are walked again: those of
//     the table from the opening moment, and every customer whose opening
//     row was deleted from the earlier of its old date and the new one, so
//     that no balance keeps an opening amount that is gone.
// The tab is then read back, so that it shows every stored opening balance.
//
// Deleting (LineDelete) removes the opening rows of the ticked customers and
// walks each of them again from its first row, in one transaction; the
// ticked rows then leave the table.

#include "platform/base/currency.h"
#include "platform/db/database.h"

#include <QDate>
#include <QDateTime>
#include <QString>

#include <optional>

namespace maintenance {

inline constexpr qint64 k期首残高Limit = 999999999;

// The moment of the opening rows of a date: 00:00:01.
QDateTime openingMoment(const QDate &date);

// Refills w売上期首名称 with every customer's 名称, by reading.
db::Error AddCmd顧客名in売上期首(db::Database &data, db::Database &work);

// Replaces w売上期首 by the stored opening balances (name and 金額, unticked),
// in the order they were written. The date of the first one (an invalid
// date when it has none); nothing when there are none or the read failed.
std::optional<QDate> Read売上期首(db::Database &data, db::Database &work, db::Error *error = nullptr);

// The sum of 残高 over w売上期首; none when no row has one.
std::optional<base::Currency> Calc売上期首(db::Database &work);

// What refuses a save: no date, or a name on more than one row (Latin case
// ignored, rows without a name passed over).
struct OpeningCheck
{
    enum class Problem { None, NoDate, Duplicate };
    Problem problem = Problem::None;
    QString name;  // the duplicated name
    bool ok() const { return problem == Problem::None; }
};
OpeningCheck Chk売上期首(db::Database &work, const std::optional<QDate> &date);

// The save; the date must be valid (checked before). Nothing changes when it
// fails.
db::Error Entry売上期首(db::Database &data, db::Database &work, const QDate &date);

// Deletes the stored opening balances of the ticked rows and walks those
// customers again; the ticked rows then leave w売上期首. Nothing changes
// when it fails.
db::Error LineDelete(db::Database &data, db::Database &work);

} // namespace maintenance
