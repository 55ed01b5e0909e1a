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
// A work or data file that is missing or not ours fails the start-up; no
// file is ever created in its place.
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
};

void SetPaths(Paths &p, const QString &programFolder);
// Sets gEnvDataPath from 管理.DataPath; any failure leaves it Null.
void ReadDataEnv(db::Database &work, Paths &p);
// Monthly maintenance; each failing step is skipped. Only when today is the 1st.
void CompactWorkDB(const Paths &p, const QDate &today, const MaintenanceProgress &progress = {});
void CompactDataDB(const Paths &p, const QDate &today, const MaintenanceProgress &progress = {});

// The steps' names as the progress reports them.
extern const char16_t *const kStepCompactWork;
extern const char16_t *const kStepBackupData;
extern const char16_t *const kStepCompactData;

// True when the file is a work file or data file of ours.
bool isWorkFile(const QString &path);
bool isDataFile(const QString &path);

StartupResult runStartup(Session &s, const StartupOptions &options);

// Closes both connections (exit, and before a reload replaces them).
void closeDatabases(Session &s);

} // namespace core
