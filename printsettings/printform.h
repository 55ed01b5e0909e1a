#pragma once

#include "platform/db/database.h"

#include <QHash>
#include <QList>
#include <QString>
#include <optional>
#include <utility>

namespace printsettings {

// One 印刷フォーム row by column name; Null kept apart from "" and 0.
using PrintFormRow = QHash<QString, db::Value>;

// The row of a key. An empty optional when the key has no row or the read
// failed; *error tells the two apart.
std::optional<PrintFormRow> fetchPrintForm(db::Database &data, const QString &key, db::Error *error = nullptr);

// Edits the key's row, or adds it when there is none, writing 型番 and
// exactly the given columns in one statement: all of them or none. Columns
// a save does not name keep what the row holds (Null in a new row).
db::Error writePrintForm(db::Database &data, const QString &key,
                         const QList<std::pair<QString, db::Value>> &columns);

} // namespace printsettings
