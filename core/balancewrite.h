#pragma once

// The writes of the balance walk (core/balance.cpp): whole yen into
// 顧客元帳.残高, in one statement over the rows a where selects.

#include "platform/db/database.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

namespace core {

struct RowYen
{
    qint64 rowId;
    qint64 yen;
};

// Every row that matches where (with params) and is listed gets its yen;
// the others are not written. Listed in the order the where visits the
// rows (ascending in an index it uses) each row is found at once; any order
// works. A value beyond the currency's range stores its end, as a saturated
// Currency does.
db::Error writeBalances(db::Database &data, const std::vector<RowYen> &values, const QString &where,
                        const db::Params &params = {});

// The same write as the rows are visited: step gets each row matching where
// (its rowid and stepColumns, undecoded) and gives the yen to store or
// nothing to leave the row. The engine chooses the order of the visit (an
// index the where uses gives its order, but nothing promises it): a step
// that depends on the order checks it.
using YenStep = std::function<std::optional<qint64>(qint64 rowId, const QList<db::Database::RawValue> &columns)>;
db::Error walkBalances(db::Database &data, const QString &where, const db::Params &params, const QStringList &stepColumns,
                       const YenStep &step);

} // namespace core
