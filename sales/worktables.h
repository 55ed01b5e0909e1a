#pragma once

// The work tables of the sales-slip screen: the slip's lines (w売伝明細 and
// its reordering copy w売伝明細ソート) and the three tables behind the grid's
// drop-downs (w売伝商品, w売伝単位参照, w売伝商品区分). Functions over the
// two connections, so that the screen and tests call them alike. The
// estimate's grid has tables of the same shape and fills them through the
// same functions, naming its own table.

#include "core/codeentry.h"
#include "platform/db/database.h"

#include <QStringList>

#include <array>
#include <optional>

namespace sales {

// The columns of w売伝明細, in their fixed order. w売伝明細ソート,
// w売伝明細バック and the estimate's line table have the same columns in the
// same order, so that whole rows copy between them with "select *".
inline constexpr std::array<const char16_t *, 16> k売伝明細Columns = {
    u"行番号", u"商品コード", u"商品名", u"商品名DD", u"商品区分", u"単位", u"数量", u"単価",
    u"金額", u"非課税", u"メモ", u"Bold", u"実績取得", u"かな", u"クイック", u"小計"};

// The rows of a cleared slip.
inline constexpr int k伝票明細行数 = 100;

// Rebuilds w売伝明細 as 100 empty rows numbered 1 to 100, the four flags
// 非課税, メモ, Bold and 実績取得 No and every other column empty. One
// transaction: the table is rebuilt whole or left as it was.
db::Error Clear伝票明細(db::Database &work);

// The slip's product pick list; the estimate names its own (w見積商品).
inline const QString k売伝商品 = QStringLiteral("w売伝商品");

// Empties the product pick list.
db::Error Clear商品参照(db::Database &work, const QString &table = k売伝商品);

// Fills the product pick list from 商品マスタ by reading: every product
// (mode "すべて", and any mode but "クイック") or the quick products only
// (mode "クイック"). One statement copies the rows across the two files.
// The list is emptied first, so a failed copy leaves it empty.
db::Error Read商品名(db::Database &data, db::Database &work, const QString &mode, const QString &table = k売伝商品);

// Fills the product pick list with what the customer bought before, most
// often bought first (no product code). An empty name leaves the list as it
// is.
db::Error Read売上実績(db::Database &data, db::Database &work, const QString &顧客名,
                     const QString &table = k売伝商品);

// The code lists are the core's (shared with the estimate).
using core::Readコードリスト;

// Refills a drop-down table (w売伝単位参照 for "単位", w売伝商品区分 for
// "商品区分") with the values of the kind, in code order, and gives the
// values written. The table is emptied first.
QStringList Read参照リスト(db::Database &data, db::Database &work, const QString &kind, const QString &table);

// The names of the quick customers (クイック "する") by reading; nullopt
// when there is none or the read fails, so that the list keeps what it holds.
std::optional<QStringList> AddCmd顧客名(db::Database &data);

} // namespace sales
