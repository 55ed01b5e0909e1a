#pragma once

// The row transfer every table converter runs: the rows of one source table,
// in a given order, merged into one table of the data file by a key. A row
// whose key finds a stored row overwrites that row's mapped columns, every
// other row is added, nothing is deleted. Each converter is a TableMap, a
// declaration of its source, order, key and columns, run by transferTable.

#include "platform/db/database.h"
#include "platform/jet/source.h"

#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

namespace conversion {

// What a conversion shows while it runs: the row label of its screen and
// the screen's chance to repaint and take input. Either may be empty.
struct Progress
{
    std::function<void(const QString &text)> rowText;
    std::function<void()> yield;
    // Rows that have no yield of their own still let the screen repaint this
    // often, or a long table looks like a hung program.
    int repaintEveryMs = 100;
    mutable QElapsedTimer sinceRepaint{};

    void setRow(const QString &text) const { if (rowText) rowText(text); }
    void letRepaint() const
    {
        if (!yield)
            return;
        yield();
        sinceRepaint.start();
    }
    // Once per row: a repaint when the last one is longer ago than repaintEveryMs.
    void keepPainting() const
    {
        if (!yield)
            return;
        if (!sinceRepaint.isValid() || sinceRepaint.elapsed() >= repaintEveryMs)
            letRepaint();
    }
};

// One source row while it is converted.
struct RowContext
{
    const db::Recordset *source = nullptr;  // standing on the row
    db::Value name;                         // a customer name looked up in the source
    // The stored value of a target column on the row the key found; Null on
    // a new row.
    std::function<db::Value(const QString &column)> stored;
    // The source columns of this row whose values the reader could not read
    // (they read as Null), case-folded.
    QStringList unreadable;
    // Set when a value was taken from one of them.
    mutable bool usedUnreadable = false;

    bool has(const QString &column) const { return source->fieldIndex(column) >= 0; }
    db::Value value(const QString &column) const
    {
        if (!unreadable.isEmpty() && unreadable.contains(column.toCaseFolded()))
            usedUnreadable = true;
        return source->value(column);
    }
};

// One assignment of the column map.
struct ColumnMap
{
    QString target;
    // The value, or nothing when the source cannot give it (a column the
    // source table lacks): the column is then left out of the row.
    std::function<std::optional<db::Value>(const RowContext &)> value;
    bool skipWhenNull = false;  // a Null leaves the stored value as it is
    QString source;             // the source column copied; empty for the others
};

ColumnMap copy(const QString &column);
ColumnMap copyFrom(const QString &target, const QString &source);
ColumnMap constant(const QString &target, const db::Value &v);
ColumnMap computed(const QString &target, std::function<db::Value(const RowContext &)> fn);

// Where a converter shows the row in hand, and whether it lets the screen
// repaint between rows.
struct RowLabel
{
    enum class At { None, BeforeColumns, BeforeSave, AfterSave };
    At at = At::None;
    // The text; nothing keeps the label's previous text.
    std::function<std::optional<QString>(const RowContext &)> text;
    bool yieldBefore = false;   // repaint, then set the label
    bool yieldAfter = false;    // set the label, then repaint
    bool clearAround = false;   // the label emptied at the start and at the end
    bool yieldOnceAtStart = false;
};

// The label shows a source column; a Null shows "" (nullText) or keeps the
// previous text.
std::function<std::optional<QString>(const RowContext &)> labelOf(const QString &column, bool nullKeeps);

struct TableMap
{
    QString subject;              // names the table in the failure notice
    QString sourceTable;
    QList<jet::SourceDatabase::OrderKey> order;
    QString targetTable;
    // Target columns matched null-safe against the row's mapped values. Empty
    // with firstRowOnly: the one-row table, its first row written.
    QStringList key;
    // Key columns that must hold a value, or the row is skipped.
    QStringList requiredKey;
    bool firstRowOnly = false;    // only the first source row, onto the first stored row
    QList<ColumnMap> columns;
    RowLabel label;
    // Reads what the rows need of the source before the first row (the
    // customer names of its codes).
    std::function<void(const jet::SourceDatabase &)> setup;
    // Fills the context before the lookup (the customer name of a code).
    std::function<void(RowContext &)> prepare;
    // Refuses a row before its save (a product code another product holds);
    // called with the stored row's rowid, or -1 for a new row.
    std::function<bool(db::Database &data, const QHash<QString, db::Value> &values, qint64 rowId)> refuse;
};

// What one step did. A step with refused rows or values left out did not
// store everything the source held.
struct StepCounts
{
    QString subject;
    qint64 read = 0;
    qint64 added = 0;
    qint64 edited = 0;
    qint64 refused = 0;          // rows not stored
    qint64 leftOut = 0;          // values that do not fit their column
    bool sourceMissing = false;  // no such table, or no column of its order
    bool complete() const { return refused == 0 && leftOut == 0; }
};

// Converts a value into the form of a target column of the given engine
// type code: numbers and numeric text into numbers, numbers into text,
// dates and date text into whole-second date-times, numbers into yes/no.
// Nothing when it cannot convert. Null stays Null; text is never cut.
std::optional<db::Value> coerce(const db::Value &v, int typeCode);

StepCounts transferTable(const jet::SourceDatabase &source, db::Database &data, const TableMap &map,
                         const Progress &progress);

// The 名称 of each customer code of the source's own 顧客マスタ (the first
// row of a code in stored order).
QHash<qint64, db::Value> sourceCustomerNames(const jet::SourceDatabase &source);

// The name of a customer code: "" for an empty code or one no customer has.
db::Value nameForCode(const QHash<qint64, db::Value> &names, const db::Value &code);

} // namespace conversion
