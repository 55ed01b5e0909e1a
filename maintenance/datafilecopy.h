#pragma once

// The data file copied out to a file of the user's choice and copied back
// from one, and the replacement of the data file in use that the copy back
// and the restore from disks share.
//
// Replacing the data file (replaceDataFile), in this order:
//  1. the new file, staged beside the data file, must be a data file of ours
//     and whole; otherwise it is removed and the data file stays untouched;
//  2. every attach of the data file on the work connection is let go and the
//     data connection is closed;
//  3. the staged file is renamed over the data file (one atomic step in one
//     folder), taking its access rights;
//  4. the data file is opened again and brought up as a start brings it up:
//     tables and columns it lacks are added and the settings are read.
// A failure before step 3 leaves the old file in use, reopened.

#include "core/session.h"
#include "platform/db/database.h"

#include <QString>
#include <functional>

namespace maintenance {

// Why a copy's target or source is refused.
enum class CopyRefusal {
    None,
    DataFileInUse,  // the data file the program works on
    WorkFile,       // the program's work file
};
CopyRefusal refusedCopyPath(const core::Paths &paths, const QString &path);

// How far a copy has come, 0 to 100.
using CopyProgress = std::function<void(int percent)>;

// A consistent copy of the open data file under the chosen path (a file
// already there is replaced only once the copy is whole).
db::Error SaveDataFileTo(db::Database &data, const QString &target, const CopyProgress &progress = {});

// What a replacement of the data file came to.
enum class ReplaceOutcome {
    Replaced,
    NotOurs,  // the new file is not a data file of ours, or is damaged: nothing changed
    Failed,   // it could not be copied or swapped in: the old file is in use
};

// Where a new data file is staged: beside the data file, so that it can
// take its place by a rename.
QString stagedDataPath(const core::Paths &paths);

// Copies the chosen file to the staged path (a consistent copy, read only
// from the source) and puts it in place of the data file.
ReplaceOutcome ReadDataFileFrom(core::Session &s, const QString &source, const CopyProgress &progress = {});

// Puts the staged file in place of the data file (the steps above).
ReplaceOutcome replaceDataFile(core::Session &s, const QString &staged);

} // namespace maintenance
