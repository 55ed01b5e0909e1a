#pragma once

#include "platform/db/database.h"

#include <QString>
#include <QStringList>

namespace settings {

// The paper of each printed document: a sheet model code as printed
// ("D-401") or "A4白紙" for plain A4 paper.
struct 伝票用紙
{
    QString 売上伝票用紙;
    QString 請求書用紙;
    QString 見積書用紙;
    QString 売上一覧用紙;
};

// The papers each document can be printed on, in their order.
QStringList items売上伝票用紙();
QStringList items請求書用紙();
QStringList items見積書用紙();
QStringList items売上一覧用紙();

// The first paper of each list.
伝票用紙 Clear伝票設定();

// Shows the four paper columns of the first row over p: a stored value as it
// is (also one that is no item of its list); a Null column gives "A4白紙" for
// estimates and the sales list and leaves the other two as they were. False
// when there is no row.
bool Read伝票設定(db::Database &data, 伝票用紙 &p);

// Writes the four papers into the first row, appending the row when the
// table is empty; no other column is written.
db::Error Entry伝票設定(db::Database &data, const 伝票用紙 &p);

} // namespace settings
