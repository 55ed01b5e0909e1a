/*
 * Builds the column names and parameter marks of an SQL statement; three columns need "?, ?, ?",
 * with values bound in the order of the names.
 */
#include "core/sqltext.h"

#include "platform/db/database.h"

namespace core {

QString columnList(const QStringList &names)
{
    QStringList quoted;
    for (const QString &n : names)
        quoted << db::Database::quoteName(n);
    return quoted.join(QStringLiteral(", "));
}

QString paramMarks(qsizetype n)
{
    return QStringList(n, QStringLiteral("?")).join(QStringLiteral(", "));
}

} // namespace core
