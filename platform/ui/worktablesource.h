#pragma once

#include "platform/db/database.h"
#include "platform/ui/rowsource.h"

namespace ui {

// A grid's rows from a table of a database (the work file's tables), in
// stored order (rowid). Rowids are read whole; values a page at a time, by a
// rowid range. Writes go to the row by rowid with bound parameters.
class WorkTableSource : public RowSource {
public:
    WorkTableSource(db::Database database, const QString &table);

    QStringList fieldNames() const override { return m_fields; }
    QVector<qint64> rowids() override;
    QVector<QVector<QVariant>> fetch(const QVector<qint64> &ids) override;
    bool update(qint64 rowid, const QHash<int, QVariant> &values) override;
    bool remove(qint64 rowid) override;
    std::optional<qint64> append(const QHash<int, QVariant> &values) override;

    const QString &table() const { return m_table; }
    // The error of the last statement that failed.
    const db::Error &lastError() const { return m_error; }

private:
    db::Database m_db;
    QString m_table;
    QStringList m_fields;
    QString m_selectList;
    db::Error m_error;
};

// Grid values and database values: Currency stays exact both ways, Null stays Null.
QVariant variantFromValue(const db::Value &v);
db::Value valueFromVariant(const QVariant &v);

} // namespace ui
