/*
 * Copies the data file out, and swaps a new data file in for the one in use. Paths are resolved
 * through links first, so that comparisons and renames concern the real file. ReadDataFileFrom
 * makes a staged copy and passes it to replaceDataFile, which checks it, lets go of the old file,
 * renames and reopens. Both work on the caller's session: its data connection is closed and opened
 * anew, and its settings are loaded again.
 */
#include "maintenance/datafilecopy.h"

#include "core/schemaupgrade.h"
#include "core/settingsload.h"
#include "core/startup.h"
#include "core/templateupgrade.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>

namespace maintenance {

namespace {

// One spelling of a path for comparisons: links and "..", resolved as far
// as the path exists.
QString samePathKey(const QString &path)
{
    const QFileInfo fi(path);
    const QString canonical = fi.canonicalFilePath();
    if (!canonical.isEmpty())
        return canonical;
    // canonicalFilePath is empty for a file that does not exist yet, such as a new copy target, so
    // only the folder is resolved and the file name is put back on.
    const QString folder = QFileInfo(fi.absolutePath()).canonicalFilePath();
    return QDir::cleanPath((folder.isEmpty() ? fi.absolutePath() : folder) + QLatin1Char('/') + fi.fileName());
}

// The file a path names through any link, which is the one to replace.
QString fileBehind(const QString &path)
{
    const QFileInfo fi(path);
    // A rename onto a link would replace the link itself and leave the file it points to as it
    // was.
    return fi.isSymLink() && !fi.canonicalFilePath().isEmpty() ? fi.canonicalFilePath() : path;
}

// Lets go every attach of the data file on the work connection, so that no
// handle keeps the replaced file.
void detachDataFile(db::Database &work, const QString &dataPath)
{
    if (!work.isOpen())
        return;
    const QString key = samePathKey(dataPath);
    QStringList aliases;
    work.forEach(QStringLiteral("PRAGMA database_list"), {}, [&](const QList<db::Value> &r) {
        const QString name = r.value(1).toString();
        if (name != QLatin1String("main") && name != QLatin1String("temp") && samePathKey(r.value(2).toString()) == key)
            aliases << name;
        return true;
    });
    // The names are gathered first so that nothing is detached while the list is still being read.
    for (const QString &a : aliases)
        work.detach(a);
}

bool reopen(core::Session &s)
{
    s.gDataDB = db::Database::open(s.paths.gDataDBPath);
    if (!s.gDataDB.isOpen())
        return false;
    core::AddMissingDataTables(s.gDataDB);
    core::CreateNewTable(s.gDataDB, s.gWorkDB);
    core::Load設定(s.gDataDB, s.settings);
    return true;
}

} // namespace

CopyRefusal refusedCopyPath(const core::Paths &paths, const QString &path)
{
    const QString key = samePathKey(path);
    if (!paths.gDataDBPath.isEmpty() && key == samePathKey(paths.gDataDBPath))
        return CopyRefusal::DataFileInUse;
    if (!paths.gWorkDBPath.isEmpty() && key == samePathKey(paths.gWorkDBPath))
        return CopyRefusal::WorkFile;
    return CopyRefusal::None;
}

db::Error SaveDataFileTo(db::Database &data, const QString &target, const CopyProgress &progress)
{
    return data.backupTo(fileBehind(target), progress);
}

QString stagedDataPath(const core::Paths &paths) { return fileBehind(paths.gDataDBPath) + QStringLiteral(".restore"); }

ReplaceOutcome ReadDataFileFrom(core::Session &s, const QString &source, const CopyProgress &progress)
{
    const QString staged = stagedDataPath(s.paths);
    db::Database::removeFile(staged);
    {
        db::Database src = db::Database::openReadOnly(source);
        if (!src.isOpen())
            return ReplaceOutcome::NotOurs;
        src.setReportsDamage(false);
        // Damage found while copying lies in the chosen file and is answered as NotOurs; other
        // errors give Failed.
        if (const db::Error e = src.backupTo(staged, progress))
            return e.kind() == db::Error::Kind::Damaged ? ReplaceOutcome::NotOurs : ReplaceOutcome::Failed;
    }
    return replaceDataFile(s, staged);
}

ReplaceOutcome replaceDataFile(core::Session &s, const QString &staged)
{
    if (core::checkDataFile(staged, core::CheckDepth::Whole) != core::FileState::Ours) {
        db::Database::removeFile(staged);
        return ReplaceOutcome::NotOurs;
    }
    const QString target = fileBehind(s.paths.gDataDBPath);
    detachDataFile(s.gWorkDB, s.paths.gDataDBPath);
    s.gDataDB.close();
    // A journal left beside the old file would be played into the new one.
    bool clear = true;
    // The removal stands before "&& clear", so the other side files are still tried after one
    // fails; a single failure blocks the swap.
    for (const char *suffix : {"-journal", "-wal", "-shm"})
        if (QFileInfo::exists(target + QLatin1String(suffix)))
            clear = QFile::remove(target + QLatin1String(suffix)) && clear;
    // The renamed file keeps its own permissions, so those of the old file are put on it
    // beforehand.
    if (QFileInfo::exists(target))
        QFile::setPermissions(staged, QFile::permissions(target));
    // std::rename can replace an existing target, which QFile::rename refuses to do.
    const bool swapped = clear && std::rename(QFile::encodeName(staged).constData(), QFile::encodeName(target).constData()) == 0;
    if (!swapped)
        db::Database::removeFile(staged);
    // Needed after a failed swap too, because the data connection was closed above.
    if (!reopen(s))
        return ReplaceOutcome::Failed;
    return swapped ? ReplaceOutcome::Replaced : ReplaceOutcome::Failed;
}

} // namespace maintenance
