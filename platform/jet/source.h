#pragma once

// The source database of a conversion: the file of an older edition or of
// the earlier format, opened read-only by its path. A Jet file is staged
// into a temporary SQLite file first (stager.h); an SQLite file is read in
// place through a read-only connection. Either way the converters read an
// SQLite database, by the table and column names of the file, letter case
// ignored.

#include "platform/db/database.h"
#include "platform/jet/format.h"
#include "platform/jet/stager.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

namespace jet {

struct OpenOptions;
struct OpenResult;

class SourceDatabase
{
public:
    enum class Status { Ok, TableMissing, OrderColumnMissing, Failed };

    // One column of an ORDER BY; japanese orders by the Japanese collation.
    struct OrderKey
    {
        QString column;
        bool japanese = false;
    };

    struct Rows
    {
        Status status = Status::Failed;
        QString missing;  // the table or column that is not there
        db::Recordset rows;
        bool isOk() const { return status == Status::Ok; }
    };

    SourceDatabase() = default;

    bool isOpen() const;
    SourceFormat format() const;
    // The user's file.
    QString path() const;

    QStringList tables() const;
    // The file's own spelling of a table or column name; empty when missing.
    std::optional<QString> tableName(const QString &name) const;
    std::optional<QString> columnName(const QString &table, const QString &column) const;
    // The columns of a table in the file's order; empty when it is missing.
    QStringList columns(const QString &table) const;

    // Every column of every row of the table, in the order given. A table
    // with unreadable values has one more column, RowColumn, numbering its
    // rows for unreadableColumns().
    Rows select(const QString &table, const QList<OrderKey> &orderBy = {}) const;

    // A name no Jet column can have (it holds a dot).
    static inline const QString RowColumn = QStringLiteral("rumo.row");

    // The columns of one row whose values could not be read (staged as
    // Null), by the row's RowColumn; letter case of the table ignored.
    QStringList unreadableColumns(const QString &table, qint64 row) const;

    // The SQLite database to read with statements of one's own.
    db::Database database() const;

    // What staging could not copy (columns of pictures and the like) or
    // read (values staged as Null).
    QList<StageNote> skippedColumns() const;
    QList<StageNote> unreadableValues() const;

    // Closes the database and removes the staged copy (also when the last
    // copy of this object goes).
    void close();

private:
    struct State;
    std::shared_ptr<State> m_state;
    friend OpenResult openSource(const QString &path, const OpenOptions &options);
};

struct OpenOptions
{
    QStringList tables;        // for a Jet file: the tables to stage; empty: all
    int timeoutSeconds = 0;    // for a Jet file; 0: by the file's size
    QString tempFolder;        // where the staged copy goes; empty: the system's
    std::function<void(qint64 rowsDone, qint64 rowsTotal)> progress;
};

struct OpenResult
{
    enum class Status {
        Opened,
        NotFound,     // no file at the path
        NotReadable,  // not a database we read, or damaged
        Failed        // our side: the stager or the temporary folder
    };
    Status status = Status::Failed;
    SourceDatabase source;
    QString detail;  // for logs and tests, never for the user
};

// Tells the file's format by its header and opens it read-only.
OpenResult openSource(const QString &path, const OpenOptions &options = {});

} // namespace jet
