#pragma once

// The backup of the data file over several disks and its restore.
//
// The set: the data file packed into the LHA archive "rumo2data2K.lzh" (one
// member "rumo2data2K.mdb"), cut into pieces of at most 1,440,000 bytes,
// "rumo2d001", "rumo2d002", …, one a disk, and the control file "rumo2ctl"
// ("Rumo2FddNum =" and the number of disks, nothing after it) on the first
// disk. A set of one disk carries the archive whole and no piece.
//
// Design notes:
//  1. The packed file is a consistent copy of the data file in use (the
//     file gDataDBPath names, wherever the setting puts it), made with the
//     engine's backup, never the file itself.
//  2. On a disk only the files of a set (the control file, the archive and
//     the pieces) are deleted before the disk's own file is written, and
//     never on a disk this backup has already written: a disk that holds
//     one of its earlier pieces, byte for byte, is refused and the same
//     disk asked for again.
//  3. Every file written to a disk is written under a temporary name and
//     renamed once whole; a copy to or from a disk that fails is reported
//     and the same disk asked for again, never ended as done.
//  4. The restore unpacks the member to a staged file beside the data file
//     and replaces the data file as the copy back does (datafilecopy.h): a
//     set that does not unpack, or holds no data file of ours, leaves the
//     data file as it was.
//  5. Names on a disk are found without regard to case.
//
// A "drive" A: to G: is a folder: the folder of that letter under the drive
// root ("/media/A" …; docs/maintenance.md), where a medium is mounted or
// linked.

#include "core/session.h"

#include <QString>
#include <functional>

namespace maintenance {

inline constexpr qint64 kFddPieceSize = 1440000;

// The boxes of the backup and the restore, each with its own text.
enum class FddBox {
    PackOk, PackError, Prepare, SetDiskBackup, NoDisk, Protected, Saved, WriteFailed,
    FirstDisk, WrongSet, Count, SetDiskRestore, WrongDisk, ReadFailed, UnpackOk, UnpackError, NotOurs, ReadDone,
    WrittenDisk,
};

enum class FddButtons { Ok, OkCancel };
enum class FddIcon { None, Exclamation, Information };

struct FddMessage
{
    FddBox box;
    QString title;  // empty: the application's title
    QString text;
    FddButtons buttons = FddButtons::Ok;
    FddIcon icon = FddIcon::None;
};

// The box of that kind; k the disk, n the number of disks (n < 1 shows no
// number), report the text the archive step gives.
FddMessage fddMessage(FddBox box, int k = 0, int n = 0, const QString &report = {});

// What the backup and the restore show: a box (true for OK), and the
// progress line (empty text hides it).
struct FddPrompts
{
    std::function<bool(const FddMessage &)> ask;
    std::function<void(const QString &)> progress;
};

// The number of disks for an archive of that size (at least one).
int fddDiskCount(qint64 archiveSize);
QString fddPieceName(int k);
// The folder that stands for a drive ("A:" … "G:"), under the drive root:
// the environment's RUMO_DRIVE_ROOT when set, otherwise "/media".
QString fddDriveFolder(const QString &drive);
// A usable disk is there / it can be written.
bool GoodDrive(const QString &folder);
bool WriteTest(const QString &folder);

// The steps of the backup and the restore as they stand alone.
// Packs a consistent copy of the open data file into the archive; the
// report for the pack box, or an error.
db::Error CreateLzhFile(db::Database &data, const QString &folder, QString *report);
// Cuts the archive into its n pieces in the folder.
db::Error splitArchive(const QString &archive, const QString &folder, int n);

// The backup to the disks in the drive's folder.
void FDDBuckUp(core::Session &s, const QString &driveFolder, const FddPrompts &prompts);
// The restore from them; the data file is replaced only by a whole set.
void ReadFromFDD(core::Session &s, const QString &driveFolder, const FddPrompts &prompts);

} // namespace maintenance
