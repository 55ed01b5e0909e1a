#pragma once

// The part of staging that touches libmdb. It runs in the stager process
// only (see stager.h): libmdb is not hardened against damaged files, so
// nothing here runs inside the program.

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace jet {

// Exit codes of the stager process.
enum class StageStatus { Ok = 0, Usage = 1, NotJet = 2, Damaged = 3, WriteFailed = 4 };

struct StageEvents
{
    std::function<void(qint64 rowsDone, qint64 rowsTotal)> progress;
    // A column that is not copied (pictures and other binary objects).
    std::function<void(const QString &table, const QString &column, const QString &kind)> skippedColumn;
    // Values that could not be read and were staged as Null: the staged rows
    // (their rowid, 1 for the first row) that hold them.
    std::function<void(const QString &table, const QString &column, const QList<qint64> &rows)> unreadable;
};

// Copies the tables of the Jet file at source into a new SQLite file at
// target, with typed columns. tables empty: every user table; otherwise the
// tables of those names (letter case ignored) that the file has. The source
// is opened read-only. detail, when given, says what went wrong.
StageStatus stageJetFile(const QString &source, const QString &target, const QStringList &tables,
                         const StageEvents &events, QString *detail = nullptr);

} // namespace jet
