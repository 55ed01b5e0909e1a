#pragma once

#include "platform/db/database.h"

#include <QStringList>

namespace core {

// An existing work or data file made by an earlier build lacks what was added
// since; the build and the install never replace it. These bring it up to the
// template of it that the program carries (built into the executable), once
// per template: the template's stamp goes into the file's header
// (user_version), so a start with nothing to do only compares two numbers.
// All in one transaction: an interruption leaves the file as it was.

// The work file: every table it lacks, created from the template's DDL with
// the template's rows; the tables that the program alone writes (the field
// catalogue, the sheet catalogue and the sheet help texts) replaced by the
// template's; and a scratch table whose columns are another build's made
// again. The user's setting 管理, the hints the user edits and the recovery
// backups keep their rows (made again only while empty), and every table the
// template lacks is left alone.
bool UpgradeWorkFile(db::Database &work);

// The data file: only the tables it lacks, with the template's rows. No row
// of an existing table is touched; new columns are CreateNewTable's.
bool AddMissingDataTables(db::Database &data);

// The work file's tables that the template holds whole.
const QStringList &workTablesReplacedWhole();

// 管理, RuHint and the recovery backups.
bool workTableHoldsUserRows(const QString &table);

struct TemplatePolicy
{
    QStringList replacedWhole;  // brought to the template's rows
    // Set: an existing table whose columns differ from the template's is
    // made again unless this says it holds the user's rows and it has any.
    // Unset: existing tables are left alone.
    bool (*holdsUserRows)(const QString &table) = nullptr;
};

// For tests: the same, with a template file of the test's own.
bool upgradeFromTemplate(db::Database &target, const QString &templatePath, const TemplatePolicy &policy);

} // namespace core
