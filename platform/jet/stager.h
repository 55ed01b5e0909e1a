#pragma once

// Staging a Jet file into SQLite in a process of its own. libmdb is not
// hardened against damaged files: whatever it does with one (a crash, a
// hang, memory without end) ends that process, never the program. The
// stager opens the file read-only and writes only its target file; the
// program waits with a time limit and throws the target away on failure.

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace jet {

struct StageNote
{
    QString table;
    QString column;
    QString what;   // for a skipped column its kind; for unreadable values empty
    qint64 count = 0;
    QList<qint64> rows;  // for unreadable values: the staged rows (rowid) holding them
};

struct StageOptions
{
    QStringList tables;  // empty: every user table
    // Seconds the stager may take; 0: by the file's size (at least 60 s).
    int timeoutSeconds = 0;
    // Called as rows are copied; the caller may let the screen repaint.
    std::function<void(qint64 rowsDone, qint64 rowsTotal)> progress;
};

struct StageResult
{
    enum class Outcome { Staged, NotReadable, Failed };
    Outcome outcome = Outcome::Failed;
    QString detail;  // for logs and tests, never for the user
    QList<StageNote> skippedColumns;
    QList<StageNote> unreadableValues;
};

// Runs the stager on source, writing target (which must not exist). On any
// outcome but Staged the target is removed.
StageResult runStager(const QString &source, const QString &target, const StageOptions &options = {});

// The stager executable: beside the program, or in RUMO_PROGRAM_DIR in tests.
QString stagerPath();
void setStagerPath(const QString &path);

// The name of the stager executable in the program folder.
inline constexpr char StagerName[] = "PrjRumo2Stage";

} // namespace jet
