#pragma once

#include "platform/db/database.h"

#include <QString>
#include <optional>

namespace core {

// The hint texts of the work file's RuHint, one per screen (FormName) and
// hint button (CtlName). Empty keys do nothing.

// The stored hint, or nothing when there is none (or the read fails).
std::optional<QString> ReadHint(db::Database &work, const QString &formName, const QString &ctlName);

// Stores a hint: every row of the pair is replaced by one, in one
// transaction, so the pair keeps its old hint when the write fails.
db::Error EntryHint(db::Database &work, const QString &formName, const QString &ctlName,
                    const QString &formTitle, const QString &contents);

// Deletes the hint of the pair.
db::Error Deleteヒント(db::Database &work, const QString &formName, const QString &ctlName);

} // namespace core
