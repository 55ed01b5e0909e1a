/*
 * Reads, replaces and deletes hint texts keyed by a screen name and a control name. All three
 * functions bind the names as parameters and return before touching the database when either is
 * empty, which the two writers report as success.
 */
#include "core/hints.h"

namespace core {

std::optional<QString> ReadHint(db::Database &work, const QString &formName, const QString &ctlName)
{
    if (formName.isEmpty() || ctlName.isEmpty())
        return std::nullopt;
    db::Recordset rs = work.query(
        QStringLiteral("SELECT \"Contents\" FROM \"RuHint\" WHERE \"FormName\" = ? AND \"CtlName\" = ? ORDER BY rowid LIMIT 1"),
        {formName, ctlName});
    if (!rs.isValid() || rs.isEmpty())
        return std::nullopt;
    rs.moveFirst();
    // A row with an empty text gives an empty string, not nullopt, so a caller can tell it from a
    // missing hint.
    return rs.value(0).toString();
}

db::Error EntryHint(db::Database &work, const QString &formName, const QString &ctlName,
                    const QString &formTitle, const QString &contents)
{
    if (formName.isEmpty() || ctlName.isEmpty())
        return {};
    db::Transaction t(work);
    if (t.error())
        return t.error();
    // Must come before the INSERT, or it would remove the new row too. It also clears duplicates
    // of the pair.
    if (db::Error e = work.exec(QStringLiteral("DELETE FROM \"RuHint\" WHERE \"FormName\" = ? AND \"CtlName\" = ?"),
                                {formName, ctlName}))
        return e;
    if (db::Error e = work.exec(
            QStringLiteral("INSERT INTO \"RuHint\" (\"FormName\", \"CtlName\", \"FormTitle\", \"Contents\") VALUES (?, ?, ?, ?)"),
            {formName, ctlName, formTitle, contents}))
        return e;
    return t.commit();
}

db::Error Deleteヒント(db::Database &work, const QString &formName, const QString &ctlName)
{
    if (formName.isEmpty() || ctlName.isEmpty())
        return {};
    return work.exec(QStringLiteral("DELETE FROM \"RuHint\" WHERE \"FormName\" = ? AND \"CtlName\" = ?"),
                     {formName, ctlName});
}

} // namespace core
