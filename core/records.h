#pragma once

#include "core/settings.h"
#include "core/state.h"
#include "platform/db/database.h"

#include <QString>

namespace core {

// Reads the current customer from 顧客マスタ. Key kind "名称": the row whose
// 名称 equals gKokyaku名称 (the data file's text equality, which ignores the
// case of Latin letters); "code": the row whose code equals gKokyakucode.
// Empty tax columns (Null or empty text) take the company's settings. When
// no row matches, gKokyaku名称 becomes empty and the fields follow their
// not-found rules, some keeping the previous customer's values. A failed
// read counts as no row. Another key kind does nothing.
void Read顧客マスタ(db::Database &data, const Settings &s, CurrentRecords &r, const QString &keyKind);

// Reads the current product from 商品マスタ by gSyohincode. No such product:
// gSyohincode 0, class and unit empty, price 0, not exempt; the name stays.
// A product's empty columns leave the unit, class, price and exemption as
// they were.
void Seek商品withコード(db::Database &data, CurrentRecords &r);

// The code of a new row of the product list: the highest code of the work
// table w商品マスタ plus 1, or 1 when it has none.
qint32 GetNew商品コード(db::Database &work);

} // namespace core
