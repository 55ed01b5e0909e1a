/*
 * Backs the data file up to a set of floppy disks and restores it from one. The backup packs a
 * copy into an archive in the data folder, cuts it into pieces when it exceeds one disk, writes a
 * control file with the disk count, and copies these out disk by disk. The restore reads the
 * count, joins the pieces into an archive again, unpacks it beside the data file and leaves the
 * swap to replaceDataFile. Both directions share eachDisk for the asking and retrying, and reach
 * the user only through the callbacks in FddPrompts.
 */
#include "maintenance/fddbackup.h"

#include "core/files.h"
#include "maintenance/datafilecopy.h"
#include "platform/lha/lha.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTemporaryFile>
#include <QThread>

#include <functional>

namespace maintenance {

namespace {

// The names and the control key are the format of a set: the backup writes them and the restore
// looks for the same ones, so changing any of them makes existing disks unreadable.
const QString kMember = QStringLiteral("rumo2data2K.mdb");
const QString kArchive = QStringLiteral("rumo2data2K.lzh");
const QString kControl = QStringLiteral("rumo2ctl");
const QString kControlKey = QStringLiteral("Rumo2FddNum =");
const QString kSaveTitle = QStringLiteral("フロッピーディスクへの保存");
const QString kReadTitle = QStringLiteral("フロッピーディスクの読込");
const QString kCheckTitle = QStringLiteral("フロッピーディスクのチェック");
constexpr qint64 kChunk = 256 * 1024;

// A number below 1 becomes empty text, so a message without a count shows a gap and not a 0.
// ofDisks(2, 5) gives "2/ 5".
QString number(int n) { return n < 1 ? QString() : QString::number(n); }
QString ofDisks(int k, int n) { return number(k) + QStringLiteral("/ ") + number(n); }

db::Error ioError(const QString &what) { return db::Error(db::Error::Kind::IO, what); }

// The file of that name in the folder, whatever the case of its letters.
QString findOnDisk(const QString &folder, const QString &name)
{
    // Names on a disk may come back in capitals while the file system here may tell case apart:
    // RUMO2CTL is found for rumo2ctl. The result is the path as spelled on the disk, or empty when
    // nothing matches.
    const QDir dir(folder);
    for (const QString &entry : dir.entryList(QDir::Files | QDir::Hidden))
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return dir.filePath(entry);
    return {};
}

// Copies length bytes (all when -1) from the source's position into the target.
bool copyBytes(QIODevice &from, QIODevice &to, qint64 length = -1)
{
    QByteArray buffer;
    // With -1, left stays negative and the loop runs until a read brings nothing. With a length it
    // counts down: 600 KB goes in chunks of 256, 256 and 88 KB, and a length of 0 copies nothing
    // and succeeds.
    qint64 left = length;
    while (left != 0) {
        const qint64 want = left < 0 ? kChunk : std::min(left, kChunk);
        buffer = from.read(want);
        // An empty read means the end of the source or an error. It is a success only when
        // everything was asked for and the end was reached; with a length still open the source
        // was too short.
        if (buffer.isEmpty())
            return left < 0 && from.atEnd();
        if (to.write(buffer) != buffer.size())
            return false;
        if (left > 0)
            left -= buffer.size();
    }
    return true;
}

// A file written whole under its name, or not at all.
bool writeWhole(const QString &target, QIODevice &from, qint64 length = -1)
{
    // QSaveFile writes to a temporary file and takes the target's name at commit. Returning before
    // that discards the data and leaves an existing target as it was.
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly) || !copyBytes(from, out, length))
        return false;
    return out.commit();
}

bool copyFileWhole(const QString &source, const QString &target)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    const qint64 size = in.size();
    // The size is compared on the target itself once the copy is committed, so a copy of a
    // different length counts as failed.
    return writeWhole(target, in) && QFileInfo(target).size() == size;
}

// The files of a set on a disk: only these are deleted before a set is written.
void removeSetFiles(const QString &folder)
{
    // Three or more digits, because fddPieceName pads to three but grows beyond 999. The anchors
    // keep names such as rumo2d001.bak out of the deletion.
    static const QRegularExpression piece(QStringLiteral("^rumo2d[0-9]{3,}$"), QRegularExpression::CaseInsensitiveOption);
    const QDir dir(folder);
    for (const QString &entry : dir.entryList(QDir::Files | QDir::Hidden))
        if (entry.compare(kControl, Qt::CaseInsensitive) == 0 || entry.compare(kArchive, Qt::CaseInsensitive) == 0 ||
            piece.match(entry).hasMatch())
            QFile::remove(dir.filePath(entry));
}

bool sameContent(const QString &a, const QString &b)
{
    QFile fa(a), fb(b);
    if (!fa.open(QIODevice::ReadOnly) || !fb.open(QIODevice::ReadOnly) || fa.size() != fb.size())
        return false;
    while (!fa.atEnd()) {
        const QByteArray chunk = fa.read(kChunk);
        // A chunk that is empty before the end is a read error and counts as different content.
        if (chunk.isEmpty() || chunk != fb.read(kChunk))
            return false;
    }
    return true;
}

// The disk of this backup (1 … k - 1) that the drive still holds, or 0: it
// carries that disk's piece as the data folder has it. Writing disk k there
// would delete it.
int writtenDiskInDrive(const QString &drive, const QString &folder, int k)
{
    // For disk 1 the loop does not run and the answer is 0. The comparison needs the pieces in the
    // data folder, so they must stay there while the disks are being written.
    for (int j = 1; j < k; ++j) {
        const QString onDisk = findOnDisk(drive, fddPieceName(j));
        if (!onDisk.isEmpty() && sameContent(onDisk, folder + fddPieceName(j)))
            return j;
    }
    return 0;
}

bool ask(const FddPrompts &p, FddBox box, int k = 0, int n = 0, const QString &report = {})
{
    // With no ask callback every question counts as answered with OK.
    return p.ask ? p.ask(fddMessage(box, k, n, report)) : true;
}

void progress(const FddPrompts &p, const QString &text)
{
    if (p.progress)
        p.progress(text);
}

// What became of a disk of the set: done, to be put in again, or the run
// stops.
enum class DiskStep { Done, Again, Stop };

// A failed step of a disk: the clerk is told, and either tries the disk
// again or stops the run.
DiskStep retry(const FddPrompts &p, FddBox box, int k = 0, int n = 0)
{
    // OK means try the same disk again, Cancel ends the run.
    return ask(p, box, k, n) ? DiskStep::Again : DiskStep::Stop;
}

// The disks of the set, 1 to n, in turn: the clerk is asked to put in disk
// k (setDisk), and again while the drive holds no disk; then work does the
// disk. False when the clerk stops the run.
bool eachDisk(const FddPrompts &p, FddBox setDisk, const QString &drive, int n,
              const std::function<DiskStep(int k)> &work)
{
    // k advances only when the work reports Done. After Again the same disk is asked for once
    // more, so the pieces are handled strictly in order, which the restore relies on when it
    // appends them.
    for (int k = 1; k <= n;) {
        if (!ask(p, setDisk, k, n))
            return false;
        // The drive is tested after the question, since only then can the disk have been changed.
        const DiskStep step = GoodDrive(drive) ? work(k) : retry(p, FddBox::NoDisk);
        if (step == DiskStep::Stop)
            return false;
        if (step == DiskStep::Done)
            ++k;
    }
    return true;
}

// The number after the control key; 0 when there is none.
int readDiskCount(const QString &controlPath)
{
    QFile f(controlPath);
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QString text = QString::fromLatin1(f.read(4096));
    if (!text.startsWith(kControlKey))
        return 0;
    bool ok = false;
    // The text after the key is trimmed before conversion, so "Rumo2FddNum =3" and "Rumo2FddNum =
    // 3" both give 3. Text that is not a number, or a number below 1, gives 0.
    const int n = text.mid(kControlKey.size()).trimmed().toInt(&ok);
    return ok && n > 0 ? n : 0;
}

} // namespace

// Builds the title, text, buttons and icon of a box without showing it. k and n matter only to the
// boxes that name a disk or a count, and report only to PackOk and UnpackOk. The boxes whose
// answer steers the run offer Cancel; the plain notices have OK alone.
FddMessage fddMessage(FddBox box, int k, int n, const QString &report)
{
    using B = FddButtons;
    using I = FddIcon;
    switch (box) {
    case FddBox::PackOk: return {box, {}, QStringLiteral("[書庫ファイル ＯＫ]\r\n") + report, B::Ok, I::None};
    case FddBox::PackError: return {box, {}, QStringLiteral("[書庫ファイル　作成エラー]"), B::Ok, I::None};
    case FddBox::Prepare:
        return {box, kSaveTitle, number(n) + QStringLiteral(" 枚のフロッピーディスクを準備してださい。"), B::OkCancel, I::Exclamation};
    case FddBox::SetDiskBackup:
        return {box, kSaveTitle, ofDisks(k, n) + QStringLiteral("枚目のフロッピーディスクをセットしてください。"), B::OkCancel, I::Exclamation};
    case FddBox::NoDisk:
        return {box, kCheckTitle, QStringLiteral("フロッピーディスクがセットされていません。確認してください。"), B::OkCancel, I::Exclamation};
    case FddBox::Protected:
        return {box, kCheckTitle, QStringLiteral("フロッピーディスクが書き込み可能ではありません。確認してください。"), B::OkCancel, I::Exclamation};
    case FddBox::Saved: return {box, kSaveTitle, QStringLiteral("保存が終了しました。"), B::Ok, I::Information};
    case FddBox::WriteFailed:
        return {box, kSaveTitle, ofDisks(k, n) + QStringLiteral("枚目のフロッピーディスクに保存できませんでした。確認してください。"), B::OkCancel,
                I::Exclamation};
    case FddBox::FirstDisk:
        return {box, kReadTitle, QStringLiteral("RumoⅡ Pro") + QStringLiteral("をバックアップしたフロッピーディスクの「1」をセットしてださい。"),
                B::OkCancel, I::Exclamation};
    case FddBox::WrongSet:
        return {box, kCheckTitle, QStringLiteral("フロッピーディスクが違います。確認してください。"), B::OkCancel, I::Exclamation};
    case FddBox::Count:
        return {box, kCheckTitle, QStringLiteral("フロッピーディスクは ") + number(n) + QStringLiteral(" 枚です。よろしいですか。"), B::OkCancel,
                I::Exclamation};
    case FddBox::SetDiskRestore:
        return {box, kReadTitle, ofDisks(k, n) + QStringLiteral("枚目のフロッピーディスクをセットしてください。"), B::OkCancel, I::Exclamation};
    case FddBox::WrongDisk:
        return {box, kCheckTitle, QStringLiteral("これは ") + number(k) + QStringLiteral(" 枚目のフロッピーディスクではありません。確認してください。"),
                B::OkCancel, I::Exclamation};
    case FddBox::ReadFailed:
        return {box, kReadTitle, ofDisks(k, n) + QStringLiteral("枚目のフロッピーディスクを読込めませんでした。確認してください。"), B::OkCancel,
                I::Exclamation};
    case FddBox::UnpackOk: return {box, {}, QStringLiteral("[書庫解凍 ＯＫ]\r\n") + report, B::Ok, I::None};
    case FddBox::UnpackError: return {box, {}, QStringLiteral("[書庫解凍　エラー]"), B::Ok, I::None};
    case FddBox::NotOurs:
        return {box, kReadTitle, QStringLiteral("読み込んだデータは本プログラムのデータファイルではありません。データファイルは元のままです。"), B::Ok,
                I::Exclamation};
    case FddBox::ReadDone: return {box, kReadTitle, QStringLiteral("読込が終了しました。"), B::Ok, I::Information};
    case FddBox::WrittenDisk:
        return {box, kCheckTitle, QStringLiteral("これは保存済みの ") + number(k) + QStringLiteral(" 枚目のフロッピーディスクです。確認してください。"),
                B::OkCancel, I::Exclamation};
    }
    return {box, {}, {}, B::Ok, I::None};
}

// Rounds up, so that a remainder gets a disk of its own. With P for kFddPieceSize, 2P bytes need 2
// disks and 2P + 1 bytes need 3; an empty archive still counts as 1.
int fddDiskCount(qint64 archiveSize)
{
    if (archiveSize <= kFddPieceSize)
        return 1;
    return int((archiveSize + kFddPieceSize - 1) / kFddPieceSize);
}

// Pads to three digits: disk 7 is rumo2d007, disk 1000 is rumo2d1000.
QString fddPieceName(int k) { return QStringLiteral("rumo2d%1").arg(k, 3, 10, QLatin1Char('0')); }

QString fddDriveFolder(const QString &drive)
{
    QString root = qEnvironmentVariable("RUMO_DRIVE_ROOT");
    if (root.isEmpty())
        root = QStringLiteral("/media");
    QString letter = drive.trimmed();
    if (letter.endsWith(QLatin1Char(':')))
        letter.chop(1);
    // cleanPath drops a trailing slash, so one is added at the end: callers append file names
    // directly. With RUMO_DRIVE_ROOT unset, "A:" becomes "/media/A/".
    return QDir::cleanPath(root + QLatin1Char('/') + letter) + QLatin1Char('/');
}

bool GoodDrive(const QString &folder)
{
    const QFileInfo fi(folder);
    // On Unix a folder must be executable as well as readable before the files in it can be
    // opened.
    return fi.isDir() && fi.isReadable() && fi.isExecutable();
}

bool WriteTest(const QString &folder)
{
    // Writes a real byte, because permission bits do not show a write-protected medium. The flush
    // pushes the byte out of Qt's buffer so that an error appears here; the probe file is deleted
    // when the object goes out of scope.
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral("rumo2probe-XXXXXX")));
    return probe.open() && probe.write("x", 1) == 1 && probe.flush();
}

db::Error CreateLzhFile(db::Database &data, const QString &folder, QString *report)
{
    const QString archive = folder + kArchive;
    if (QFileInfo::exists(archive)) {
        QFile::remove(archive);
        QThread::msleep(300);
    }
    // The open data file is not packed directly: backupTo makes a consistent copy, and the archive
    // stores that copy under kMember, without the .pack ending.
    const QString copy = folder + kMember + QStringLiteral(".pack");
    db::Database::removeFile(copy);
    if (db::Error e = data.backupTo(copy))
        return e;
    db::Error e = lha::packFile(archive, copy, kMember.toLatin1());
    // Removed before the packing result is looked at, so the copy does not stay behind after a
    // failure either.
    db::Database::removeFile(copy);
    if (e)
        return e;
    QList<lha::Member> members;
    // The report is an extra: if the archive cannot be listed, it stays as it was and the function
    // still succeeds.
    if (report && !lha::list(archive, &members) && !members.isEmpty()) {
        const lha::Member &m = members.first();
        const QLocale c(QLocale::English);
        // A whole percentage, rounded down: 1000 bytes packed to 250 give 25. An empty member is
        // given 100, which avoids a division by zero.
        const int ratio = m.originalSize > 0 ? int(m.packedSize * 100 / m.originalSize) : 100;
        *report = QStringLiteral("%1  %2 → %3 バイト (%4%)")
                      .arg(QString::fromLatin1(m.name), c.toString(m.originalSize), c.toString(m.packedSize))
                      .arg(ratio);
    }
    return {};
}

db::Error splitArchive(const QString &archive, const QString &folder, int n)
{
    QFile in(archive);
    if (!in.open(QIODevice::ReadOnly))
        return ioError(QStringLiteral("cannot read %1").arg(archive));
    for (int k = 1; k <= n; ++k) {
        // writeWhole reads on from where the last piece ended, so the position tells what remains.
        // An archive of 2P + 10 bytes, P being kFddPieceSize, is cut into P, P and 10.
        const qint64 length = std::min(kFddPieceSize, in.size() - in.pos());
        const QString piece = folder + fddPieceName(k);
        if (!writeWhole(piece, in, length) || QFileInfo(piece).size() != length)
            return ioError(QStringLiteral("cannot write %1").arg(piece));
    }
    return {};
}

void FDDBuckUp(core::Session &s, const QString &drive, const FddPrompts &p)
{
    const QString folder = s.paths.gDataFolder;
    const QString archive = folder + kArchive;
    QString report;
    progress(p, QStringLiteral("書庫ファイルを作成中です･･･"));
    const db::Error packed = CreateLzhFile(s.gDataDB, folder, &report);
    progress(p, QString());
    if (packed) {
        ask(p, FddBox::PackError);
        return;
    }
    ask(p, FddBox::PackOk, 0, 0, report);
    const qint64 size = core::GetFileSizeOf(archive);
    if (size < 0)
        return;
    const int n = fddDiskCount(size);
    const QString control = folder + kControl;
    // A single disk takes the archive itself, so nothing is split. splitArchive returns an error
    // object, hence the negation.
    bool written = n == 1 || !splitArchive(archive, folder, n);
    if (written) {
        QSaveFile f(control);
        written = f.open(QIODevice::WriteOnly) && f.write((kControlKey + QString::number(n)).toLatin1()) > 0 && f.commit();
    }
    if (!written) {
        ask(p, FddBox::PackError);
        return;
    }
    if (!ask(p, FddBox::Prepare, 0, n))
        return;
    const bool saved = eachDisk(p, FddBox::SetDiskBackup, drive, n, [&](int k) {
        // Both tests come before removeSetFiles, so a protected disk, or one already written in
        // this run, is refused before anything on it is deleted.
        if (!WriteTest(drive))
            return retry(p, FddBox::Protected);
        if (const int written = writtenDiskInDrive(drive, folder, k))
            return retry(p, FddBox::WrittenDisk, written, n);
        // Clears an earlier set first, which frees its space and keeps old pieces from mixing with
        // the new ones.
        removeSetFiles(drive);
        progress(p, ofDisks(k, n) + QStringLiteral(" 枚目のフロッピーディスクに保存中です･･･"));
        // Only disk 1 carries the control file, which is why the restore asks for that disk first.
        bool ok = k != 1 || copyFileWhole(control, drive + kControl);
        if (ok)
            ok = n == 1 ? copyFileWhole(archive, drive + kArchive) : copyFileWhole(folder + fddPieceName(k), drive + fddPieceName(k));
        progress(p, QString());
        return ok ? DiskStep::Done : retry(p, FddBox::WriteFailed, k, n);
    });
    if (!saved)
        return;
    // Reached only after every disk is written. After a stopped run the archive stays until
    // CreateLzhFile removes it at the next backup.
    QFile::remove(archive);
    QFile::remove(control);
    ask(p, FddBox::Saved);
}

void ReadFromFDD(core::Session &s, const QString &drive, const FddPrompts &p)
{
    if (!ask(p, FddBox::FirstDisk))
        return;
    while (!GoodDrive(drive))
        if (!ask(p, FddBox::NoDisk))
            return;
    QString control;
    while ((control = findOnDisk(drive, kControl)).isEmpty())
        if (!ask(p, FddBox::WrongSet))
            return;
    const int n = readDiskCount(control);
    if (!ask(p, FddBox::Count, 0, n))
        return;
    const QString archivePath = s.paths.gDataFolder + kArchive;
    QFile archive(archivePath);
    if (!archive.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        ask(p, FddBox::UnpackError);
        return;
    }
    const bool read = eachDisk(p, FddBox::SetDiskRestore, drive, n, [&](int k) {
        // Mirrors the backup: a set of one disk holds the archive under its own name, a larger set
        // holds numbered pieces. A missing name means that another disk is in the drive.
        const QString file = findOnDisk(drive, n == 1 ? kArchive : fddPieceName(k));
        if (file.isEmpty())
            return retry(p, FddBox::WrongDisk, k);
        progress(p, ofDisks(k, n) + QStringLiteral(" 枚目のフロッピーディスクを読込中です･･･"));
        // Marks where this disk's piece begins, so that a failed read can be undone without losing
        // the disks before it.
        const qint64 before = archive.size();
        QFile in(file);
        const qint64 expected = QFileInfo(file).size();
        // The explicit seek matters after a retry, because resize does not move the write position
        // back. The size check catches a piece that arrived incomplete.
        bool ok = in.open(QIODevice::ReadOnly) && archive.seek(before) && copyBytes(in, archive) && archive.flush() &&
                  archive.size() == before + expected;
        progress(p, QString());
        if (ok)
            return DiskStep::Done;
        // Cuts the partial piece off: if disk 2 breaks halfway, the archive shrinks back to the
        // length of disk 1.
        archive.resize(before);
        return retry(p, FddBox::ReadFailed, k, n);
    });
    if (!read)
        return;
    // Closed before lha opens the same file by its path, so that all data has been written out.
    archive.close();

    // Unpacked beside the data file, and put in its place only when whole
    // and ours.
    const QString staged = stagedDataPath(s.paths);
    QList<lha::Member> members;
    // An archive that cannot be listed is not unpacked; either error leads to the same box.
    db::Error e = lha::list(archivePath, &members);
    if (!e)
        e = lha::unpack(archivePath, kMember.toLatin1(), staged);
    // The joined archive is no longer needed, whether or not the unpacking worked.
    QFile::remove(archivePath);
    if (e) {
        db::Database::removeFile(staged);
        ask(p, FddBox::UnpackError);
    } else {
        // Taken before the swap, since replaceDataFile renames or removes the staged file.
        const qint64 size = QFileInfo(staged).size();
        switch (replaceDataFile(s, staged)) {
        case ReplaceOutcome::Replaced:
            ask(p, FddBox::UnpackOk, 0, 0, QStringLiteral("%1  %2 バイト").arg(kMember, QLocale(QLocale::English).toString(size)));
            break;
        case ReplaceOutcome::NotOurs: ask(p, FddBox::NotOurs); break;
        case ReplaceOutcome::Failed: ask(p, FddBox::UnpackError); break;
        }
    }
    ask(p, FddBox::ReadDone);
}

} // namespace maintenance
