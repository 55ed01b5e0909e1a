#pragma once

// The work tables the customer prints read, filled from the ticked rows of
// the customer list w顧客一覧 right before each print.

#include "platform/db/database.h"

#include <QString>

namespace masters {

// The name line of an address label: the name, a full-width space and the
// honorific without its surrounding blanks.
QString Tack名称(const QString &名称, const QString &敬称);

// wタックシール印刷: first 開始位置 rows without values (the skipped label
// positions, 0 to 11), then one row per ticked customer in the list's stored
// order, its postal code in the display form. The number of customer rows.
int Fillタックシール印刷(db::Database &work, int 開始位置);

// w顧客一覧印刷: the ticked rows of w顧客一覧, in its stored order. The
// number of rows.
int Fill顧客一覧印刷(db::Database &work);

// w顧客マスタ: for each ticked row of w顧客一覧, every 顧客マスタ row of its
// name with all its columns; only those of the class 区分 when it is not
// empty. The number of rows.
int Fill顧客マスタ印刷(db::Database &data, db::Database &work, const QString &区分);

} // namespace masters
