#pragma once

#include "platform/db/database.h"
#include "platform/report/rowsource.h"

#include <QHash>
#include <QString>

namespace report {

// The rows of a record source of a database, read afresh by every run: a
// table name (read in stored order) or a select statement as it stands. A
// read that fails gives no rows; error() tells why.
class RecordsetRows : public RowSource
{
public:
    RecordsetRows(db::Database database, QString recordSource);

    QString recordSource() const { return m_source; }
    const db::Error &error() const { return m_error; }

    void rewind() override;
    bool atEnd() const override { return m_rows.eof(); }
    void moveNext() override { m_rows.moveNext(); }
    QVariant value(const QString &field) const override;

    // Money stays exact (a base::Currency), Null stays invalid.
    static QVariant toVariant(const db::Value &value);

private:
    db::Database m_database;
    QString m_source;
    db::Recordset m_rows;
    db::Error m_error;
    // Each field's column, found once per read: every control bound to a
    // field asks for it on every row.
    mutable QHash<QString, int> m_columns;
};

} // namespace report
