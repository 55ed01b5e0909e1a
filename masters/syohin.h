#pragma once

#include "platform/db/database.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace masters {

// The product list: the screen edits the work table w商品マスタ, and only
// saving and deleting write 商品マスタ. Each row remembers in 元code the code
// under which it was read (Null for a row added on the screen).

struct 商品件数
{
    qint64 listed = 0; // rows of w商品マスタ
    qint64 total = 0;  // products of 商品マスタ
};

// The count as the screen shows it: "12" or, with a category chosen, "12 / 340".
QString 商品数Text(const 商品件数 &count, bool filtered);

// Called with the percentage to show while a list is read or saved.
using ProgressFn = std::function<void(int percent)>;

// Empties w商品マスタ.
db::Error Clear商品マスタ(db::Database &work);

// Reads the products of one category (every product for an empty filter),
// ordered by name, into w商品マスタ. A failed read leaves the list empty.
商品件数 Read商品マスタ(db::Database &data, db::Database &work, const QString &filter,
                        const ProgressFn &progress = {});
商品件数 Count商品マスタ(db::Database &data, db::Database &work);

// The unit and category values of the code lists in code order, free slots
// left out; each refill writes w商品マスタ単位 / w商品マスタ区分 as well.
QStringList Read商品マスタ単位(db::Database &data, db::Database &work);
QStringList Read商品区分(db::Database &data, db::Database &work);

// The code of a new row: the highest code of the list plus 1, moved up past
// every code that 商品マスタ holds, so a new row never names a stored product
// even while the list shows one category. Nothing when no 32-bit code is left.
std::optional<qint32> New商品コード(db::Database &data, db::Database &work);

// Saving the list. A row is saved when it has a code other than 0 and it was
// read or received a name; rows added and never named are skipped. The save
// is refused, with nothing written, while two rows carry one code or a row
// carries a code (typed, or changed from the one it was read under) that
// another product of 商品マスタ holds. Otherwise every row is written in one
// transaction: the product with its code is edited, or a new one is added.
struct 商品登録結果
{
    enum class Refusal { None, Duplicate, Taken };
    db::Error error;
    Refusal refusal = Refusal::None;
    qint64 code = 0;   // the refused code
    qint64 rowid = -1; // the refused row of w商品マスタ
    qint64 saved = 0;
    bool ok() const { return !error && refusal == Refusal::None; }
};
商品登録結果 Entry商品マスタ(db::Database &data, db::Database &work, const ProgressFn &progress = {});

// The number of ticked rows of w商品マスタ.
qint64 Countチェック(db::Database &work);

// Deletes the ticked rows: the products they were read from leave 商品マスタ
// (in one transaction), then the rows leave w商品マスタ. On failure both stay.
struct 商品削除結果
{
    db::Error error;
    qint64 deleted = 0; // products removed from 商品マスタ
    qint64 rows = 0;    // rows removed from w商品マスタ
};
商品削除結果 LineDelete商品マスタ(db::Database &data, db::Database &work);

} // namespace masters
