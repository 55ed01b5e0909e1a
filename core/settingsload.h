#pragma once

#include "core/settings.h"
#include "platform/db/database.h"

namespace core {

// Loads every setting from the first row of 自社情報. An empty (Null)
// column gives the setting's default, or leaves it as it was where it has
// none; a value that cannot be converted leaves its setting as it was. With
// no row, nothing changes.
void Load設定(db::Database &data, Settings &s);

// Reads the nine texts of the company profile again, as Load設定 reads them.
void Read自社プロフィール(db::Database &data, Settings &s);

// Reads the four paper choices again, with their own defaults.
void Read伝票用紙(db::Database &data, Settings &s);

// Writes the two detail-row counts in use back to 自社情報 (exit).
db::Error Save設定(db::Database &data, const Settings &s);

} // namespace core
