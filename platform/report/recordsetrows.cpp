/*
 * Feeds a layout's run with rows from a database: rewind() opens a stream and moves to its first
 * row, and value() reads the current row, remembering each field's column until the next rewind().
 */
#include "platform/report/recordsetrows.h"

#include <QRegularExpression>

namespace report {

RecordsetRows::RecordsetRows(db::Database database, QString recordSource)
    : m_database(std::move(database)), m_source(std::move(recordSource))
{
}

void RecordsetRows::rewind()
{
    // Whitespace must follow the word, so a table named selections is still taken as a name and
    // quoted.
    static const QRegularExpression statement(QStringLiteral("^\\s*select\\s"),
                                              QRegularExpression::CaseInsensitiveOption);
    const QString source = m_source.trimmed();
    const QString sql = statement.match(source).hasMatch()
        ? source
        : QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(db::Database::quoteName(source));
    m_rows = m_database.stream(sql);
    // Positions found in the last read may not fit this one's columns.
    m_columns.clear();
    m_error = m_rows.error();
    if (m_error)
        m_rows = db::Recordset();
    else
        m_rows.moveFirst();
}

QVariant RecordsetRows::value(const QString &field) const
{
    if (m_rows.eof())
        return QVariant();
    auto column = m_columns.constFind(field);
    if (column == m_columns.constEnd())
        column = m_columns.insert(field, m_rows.fieldIndex(field));
    return toVariant(m_rows.value(*column));
}

QVariant RecordsetRows::toVariant(const db::Value &value)
{
    return value.toVariant();
}

} // namespace report
