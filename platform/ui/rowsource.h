#pragma once

#include <QHash>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <optional>

namespace ui {

// Rows of one table as a grid or a drop-down sees them: a fixed order of
// rowids, and the values of rows fetched by rowid. Values are QVariants; a
// null QVariant is Null, distinct from empty text and from 0.
class RowSource {
public:
    virtual ~RowSource() = default;

    virtual QStringList fieldNames() const = 0;
    int fieldIndex(const QString &name) const { return int(fieldNames().indexOf(name)); }

    // The rowids in display order, read again on each call.
    virtual QVector<qint64> rowids() = 0;
    // The values of the given rows, in the order asked (one vector per row,
    // one value per field); a row that no longer exists gives an empty vector.
    virtual QVector<QVector<QVariant>> fetch(const QVector<qint64> &ids) = 0;
    // Writes the given fields (by field index) of one row.
    virtual bool update(qint64 rowid, const QHash<int, QVariant> &values) = 0;
    virtual bool remove(qint64 rowid) = 0;
    // Adds a row; fields not given take the table's defaults. The new rowid.
    virtual std::optional<qint64> append(const QHash<int, QVariant> &values) = 0;
};

// Rows held in memory: result lists of lookups, drop-down values, tests.
class MemoryRowSource : public RowSource {
public:
    explicit MemoryRowSource(QStringList fields, QVector<QVariant> defaults = {});

    QStringList fieldNames() const override { return m_fields; }
    QVector<qint64> rowids() override;
    QVector<QVector<QVariant>> fetch(const QVector<qint64> &ids) override;
    bool update(qint64 rowid, const QHash<int, QVariant> &values) override;
    bool remove(qint64 rowid) override;
    std::optional<qint64> append(const QHash<int, QVariant> &values) override;

    // Convenience for filling: one value per field, in field order.
    qint64 appendRow(const QVector<QVariant> &values);
    void clear();
    int size() const { return int(m_rows.size()); }
    QVariant value(int position, const QString &field) const;

    // How often fetch() was asked and for how many rows, for callers that
    // must show they read lazily.
    int fetchCalls() const { return m_fetchCalls; }
    int fetchedRows() const { return m_fetchedRows; }

private:
    struct Row {
        qint64 rowid;
        QVector<QVariant> values;
    };
    int positionOf(qint64 rowid) const;
    QStringList m_fields;
    QVector<QVariant> m_defaults;
    QVector<Row> m_rows;
    qint64 m_nextRowid = 1;
    int m_fetchCalls = 0;
    int m_fetchedRows = 0;
};

} // namespace ui
