#pragma once

#include "core/session.h"

#include <QDate>
#include <QString>
#include <functional>

namespace core {

// The start-up sequence of the main menu's load (design notes):
//  1. paths from the program folder;
//  2. monthly maintenance of the work file (only at the first start of the
//     process, before any connection exists: compaction is a VACUUM INTO a
//     temporary file and an atomic rename, so an interruption leaves the
//     original whole and a leftover temporary file is removed first);
//  3. open the work file and bring it up to the program's template of it
//     (templateupgrade.h); 4. ReadDataEnv; 5. the data file's path;
//  6. monthly backup (backup API) and compaction of the data file;
//  7. open the data file and add the tables it lacks; 8. CreateNewTable; 9. Load設定; 10. the postal path.
// Each file is checked before anything is written to it: a work or data file
// that is missing, not usable, not ours or damaged fails the start-up with a
// message of its own; no file is ever created in its place, and a damaged
// data file is neither backed up nor compacted.
using MaintenanceProgress = std::function<void(const QString &step, int percent)>;

struct StartupOptions
{
    QString programFolder;
    QDate today;                        // the day test of the monthly maintenance
    bool monthlyMaintenance = true;     // false on a reload of the menu
    // The monthly maintenance's steps as they go: what is being done and how
    // far (0 to 100). Not called on other days.
    MaintenanceProgress progress;
};

struct StartupResult
{
    bool ok = false;
    QString message;  // for the start-up report when not ok
    // What the clerk is told while the start goes on (a monthly backup that
    // could not be made); empty when there is nothing to tell.
    QString notice;
};

void SetPaths(Paths &p, const QString &programFolder);
// Sets gEnvDataPath from 管理.DataPath; any failure leaves it Null.
void ReadDataEnv(db::Database &work, Paths &p);
// Monthly maintenance; a failing compaction is skipped. Only when today is the
// 1st, and only on a file that has been checked whole.
void CompactWorkDB(const Paths &p, const QDate &today, const MaintenanceProgress &progress = {});
// The data file's step: the backup copy, then the compaction. A backup that
// cannot be made leaves the data file and the last backup as they were and
// gives the notice that says why; otherwise the result is empty.
QString CompactDataDB(const Paths &p, const QDate &today, const MaintenanceProgress &progress = {});
// That notice: needed is the data file's size, free the room left in the
// backup's folder (-1 when it cannot be told), e what failed. Japanese
// throughout; the figures only where the room is short.
QString backupFailureText(const QString &backupPath, qint64 needed, qint64 free, const db::Error &e);
// The program's own temporary files (compaction, backup copy) left by an
// interrupted run, with their journals, and super-journals beside the two
// files that no journal names any more. Only while no connection exists.
void RemoveLeftovers(const Paths &p);

// The steps' names as the progress reports them.
extern const char16_t *const kStepCompactWork;
extern const char16_t *const kStepBackupData;
extern const char16_t *const kStepCompactData;

// What a look at a work or data file found, before anything is written to it.
enum class FileState {
    Ours,          // ours, and whole as far as it was checked
    Missing,
    NotAFile,      // a folder or another kind of entry
    NoAccess,      // the file or its folder may not be read or written
    Busy,          // another program holds it
    NotADatabase,  // not an SQLite file at all
    NotOurs,       // an SQLite file without the tables and key columns of ours
    Damaged,       // the engine finds its structure broken
};

// How closely the file's structure is checked: Whole reads every page
// (PRAGMA quick_check); Sized does so for a file up to kWholeCheckBytes and
// otherwise checks the master tables only; Shape checks the tables alone.
enum class CheckDepth { Shape, Sized, Whole };
inline constexpr qint64 kWholeCheckBytes = 16 * 1024 * 1024;  // read whole in about 50 ms

// A file found Ours is handed back in kept, when given, on the connection
// that checked it, so that it need not be opened again.
FileState checkWorkFile(const QString &path, CheckDepth depth, db::Database *kept = nullptr);
FileState checkDataFile(const QString &path, CheckDepth depth, db::Database *kept = nullptr);
// True when the file is a work file or data file of ours and whole.
bool isWorkFile(const QString &path);
bool isDataFile(const QString &path);

// The start-up report of a file that is not usable; label is "作業ファイル"
// or "データファイル"; a damaged data file names the backup to restore from.
QString fileProblemText(FileState state, const QString &label, const QString &path, const QString &backupPath);
// The backup copy of the data file in the data folder.
QString backupPathOf(const Paths &p);

StartupResult runStartup(Session &s, const StartupOptions &options);
// The first start's look at both files, begun on a thread of its own so that
// it runs while the program builds its windows; on a day without the monthly
// maintenance it then brings both files up to date there as well (nothing is
// written to either before both passed) and reads the company settings over
// a copy of settings. The next runStartup with the maintenance, the same
// folder and a day of the same check depth waits for it and takes its
// verdict, its connections, those settings and the damage it met (reported
// there) instead of doing that work again. A call while one is pending does
// nothing.
void beginStartupChecks(const QString &programFolder, const QDate &today, const Settings &settings = Settings());

// Closes both connections (exit, and before a reload replaces them).
void closeDatabases(Session &s);

} // namespace core
