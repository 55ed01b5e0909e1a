#pragma once

// Shared by the product screen's two source files.

#include "core/session.h"

namespace masters::syohin_detail {

inline db::Database &dataDb() { return core::session().gDataDB; }
inline db::Database &workDb() { return core::session().gWorkDB; }

// Grid columns, by index.
enum Col { Cチェック, Ccode, C名称, C商品区分, C単位, C単価, C非課税, Cふりがな, Cクイック };

} // namespace masters::syohin_detail
