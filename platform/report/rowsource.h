#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>

#include <functional>

namespace report {

// One row of a data source: values by column name.
using Row = QHash<QString, QVariant>;

// The rows a layout prints, read forward from the first. A run rewinds the
// source first, so one source serves every run of a layout.
class RowSource
{
public:
    virtual ~RowSource();
    // Back before the first row; then atEnd() tells whether there is one.
    virtual void rewind() = 0;
    virtual bool atEnd() const = 0;
    virtual void moveNext() = 0;
    // The current row's value of a column; invalid for an unknown column or
    // past the end.
    virtual QVariant value(const QString &field) const = 0;
};

// Rows held in a list, printed in list order.
class RowList : public RowSource
{
public:
    RowList() = default;
    explicit RowList(QList<Row> rows) : m_rows(std::move(rows)) {}

    void append(const Row &row) { m_rows.append(row); }
    qsizetype size() const { return m_rows.size(); }

    void rewind() override { m_index = 0; }
    bool atEnd() const override { return m_index >= m_rows.size(); }
    void moveNext() override;
    QVariant value(const QString &field) const override;

private:
    QList<Row> m_rows;
    qsizetype m_index = 0;
};

// Rows fetched one at a time: fetch fills the next row and returns false
// when there is none; restart (optional) starts the fetching over.
class FetchedRows : public RowSource
{
public:
    using Fetch = std::function<bool(Row &)>;
    using Restart = std::function<void()>;

    explicit FetchedRows(Fetch fetch, Restart restart = {});

    void rewind() override;
    bool atEnd() const override { return m_atEnd; }
    void moveNext() override;
    QVariant value(const QString &field) const override;

private:
    void fetchNext();

    Fetch m_fetch;
    Restart m_restart;
    Row m_row;
    bool m_atEnd = true;
};

} // namespace report
