#include "core/startup.h"

#include "core/schemaupgrade.h"
#include "core/settingsload.h"
#include "core/templateupgrade.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStorageInfo>
#include <QThreadPool>
#include <future>
#include <optional>
#include <unistd.h>

namespace core {

namespace {

QString withSeparator(const QString &folder)
{
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

bool isFirstOfMonth(const QDate &today)
{
    return today.isValid() && today.day() == 1;
}

// Tables with the key columns that every version of a file has.
struct Shape
{
    const char *table;
    std::initializer_list<const char *> columns;
};

const Shape kWorkShape[] = {
    {"テーブル更新情報", {"テーブル名", "フィールド名", "型", "長さ", "存在"}},
    {"更新テーブル名", {"テーブル名"}},
};

const Shape kDataShape[] = {
    {"自社情報", {"自社名"}},
    {"顧客マスタ", {"名称", "ふりがな"}},
    {"商品マスタ", {"code", "名称"}},
    {"コードマスタ", {"kcode", "code", "sname"}},
    {"顧客元帳", {"請求先名", "日付", "伝票番号"}},
};

// The master tables checked in a file too large to be read whole at every start.
const char *const kWorkMasters[] = {"テーブル更新情報", "管理"};
const char *const kDataMasters[] = {"自社情報", "顧客マスタ", "商品マスタ", "コードマスタ", "売伝備考"};

FileState stateOf(const db::Error &e)
{
    switch (e.kind()) {
    case db::Error::Kind::Busy: return FileState::Busy;
    case db::Error::Kind::Damaged: return FileState::Damaged;
    case db::Error::Kind::IO: return FileState::NoAccess;
    default: return FileState::NotADatabase;
    }
}

// One pragma's answer: ok, or the state it stands for.
FileState integrity(db::Database &d, const QString &pragma)
{
    db::Recordset rs = d.query(pragma);
    if (!rs.isValid())
        return stateOf(rs.error());
    rs.moveFirst();
    return rs.value(0).toString() == QLatin1String("ok") ? FileState::Ours : FileState::Damaged;
}

template<size_t N, size_t M>
FileState checkShape(const QString &path, const Shape (&shape)[N], const char *const (&masters)[M], CheckDepth depth,
                     db::Database &d)
{
    const QFileInfo fi(path);
    if (!fi.exists())
        return FileState::Missing;
    if (!fi.isFile())
        return FileState::NotAFile;
    // The engine writes journals beside the file: both need reading and writing.
    if (::access(QFile::encodeName(fi.absoluteFilePath()).constData(), R_OK | W_OK) != 0
        || ::access(QFile::encodeName(fi.absolutePath()).constData(), R_OK | W_OK | X_OK) != 0)
        return FileState::NoAccess;
    db::Error e;
    d = db::Database::open(path, &e);
    if (!d.isOpen())
        return stateOf(e);
    d.setReportsDamage(false);
    if (d.isReadOnly())
        return FileState::NoAccess;
    for (const Shape &t : shape) {
        db::Recordset rs = d.query(QStringLiteral("SELECT name FROM pragma_table_info(?)"), {QString::fromUtf8(t.table)});
        if (!rs.isValid())
            return stateOf(rs.error());
        QStringList names;
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            names << rs.value(0).toString();
        for (const char *c : t.columns)
            if (!names.contains(QString::fromUtf8(c), Qt::CaseInsensitive))
                return FileState::NotOurs;
    }
    // Another program in the middle of a write holds the file.
    if (db::Error b = d.exec(QStringLiteral("BEGIN IMMEDIATE")))
        return stateOf(b);
    d.exec(QStringLiteral("ROLLBACK"));
    if (depth == CheckDepth::Shape)
        return FileState::Ours;
    if (depth == CheckDepth::Whole || fi.size() <= kWholeCheckBytes)
        return integrity(d, QStringLiteral("PRAGMA quick_check"));
    for (const char *t : masters) {
        const QString table = QString::fromUtf8(t);
        if (!d.hasTable(table))
            continue;
        const FileState st = integrity(d, QStringLiteral("PRAGMA quick_check(%1)").arg(db::Database::quoteName(table)));
        if (st != FileState::Ours)
            return st;
    }
    return FileState::Ours;
}

template<size_t N, size_t M>
FileState checkFile(const QString &path, const Shape (&shape)[N], const char *const (&masters)[M], CheckDepth depth,
                    db::Database *kept)
{
    db::Database d;
    const FileState state = checkShape(path, shape, masters, depth, d);
    if (kept && state == FileState::Ours) {
        d.setReportsDamage(true);
        *kept = d;
    }
    return state;
}

// Opens a file of ours into conn after checking it, unless the check's
// connection was kept there; otherwise says why in message.
bool openOurs(db::Database &conn, const QString &path, FileState state, const QString &label,
              const QString &backupPath, QString &message)
{
    if (state != FileState::Ours) {
        message = fileProblemText(state, label, path, backupPath);
        return false;
    }
    if (conn.isOpen())
        return true;
    db::Error e;
    db::Database d = db::Database::open(path, &e);
    if (!d.isOpen()) {
        message = QStringLiteral("%1 %2 を開けません。").arg(label, path);
        return false;
    }
    conn = d;
    return true;
}

// A super-journal is stale once none of the journals it lists is left: the
// engine only keeps it while a journal names it.
void removeStaleSuperJournals(const QString &dbPath)
{
    const QFileInfo fi(dbPath);
    static const QRegularExpression superName(QStringLiteral("-mj[0-9A-Fa-f]{8}$"));
    const QDir folder = fi.absoluteDir();
    const QStringList candidates = folder.entryList({fi.fileName() + QStringLiteral("-mj*")}, QDir::Files | QDir::Hidden);
    for (const QString &name : candidates) {
        if (!superName.match(name).hasMatch())
            continue;
        QFile f(folder.filePath(name));
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const QList<QByteArray> children = f.readAll().split('\0');
        f.close();
        bool named = false;
        for (const QByteArray &child : children)
            named = named || (!child.isEmpty() && QFileInfo::exists(QFile::decodeName(child)));
        if (!named)
            QFile::remove(folder.filePath(name));
    }
}

} // namespace

void SetPaths(Paths &p, const QString &programFolder)
{
    const QString root = withSeparator(QDir(programFolder).absolutePath());
    p.gDataFolder = root + QStringLiteral("data/");
    p.gDenpyoImgFolder = root + QStringLiteral("DenpyoImg/");
    p.gYubinDBPath = p.gDataFolder + QStringLiteral("yubin2000.mdb");
    p.gYubinFolder = p.gDataFolder;
    p.gDataDBPath = p.gDataFolder + QStringLiteral("Rumo2Data2K.mdb");
    p.gWorkDBPath = p.gDataFolder + QStringLiteral("Rumo2Work2K.mdb");
}

void ReadDataEnv(db::Database &work, Paths &p)
{
    p.gEnvDataPath = db::Value();
    db::Recordset rs = work.query(QStringLiteral("SELECT \"DataPath\" FROM \"管理\" ORDER BY rowid LIMIT 1"));
    if (!rs.isValid() || rs.isEmpty())
        return;
    rs.moveFirst();
    const db::Value v = rs.value(0);
    if (!v.isNull())
        p.gEnvDataPath = db::Value(v.toString());
}

const char16_t *const kStepCompactWork = u"作業ファイルを最適化しています";
const char16_t *const kStepBackupData = u"データファイルをバックアップしています";
const char16_t *const kStepCompactData = u"データファイルを最適化しています";

namespace {

db::Database::ProgressFn stepProgress(const MaintenanceProgress &progress, const char16_t *step)
{
    if (!progress)
        return {};
    const QString name = QString::fromUtf16(step);
    return [progress, name](int percent) { progress(name, percent); };
}

} // namespace

void CompactWorkDB(const Paths &p, const QDate &today, const MaintenanceProgress &progress)
{
    if (!isFirstOfMonth(today))
        return;
    const QString temp = p.gDataFolder + QStringLiteral("Rumo2WorkCompct.mdb");
    db::Database::compact(p.gWorkDBPath, temp, stepProgress(progress, kStepCompactWork));
    db::Database::removeFile(temp);
}

QString backupFailureText(const QString &backupPath, qint64 needed, qint64 free, const db::Error &e)
{
    constexpr int kFull = 13;  // the engine's code for a full disk
    QString why;
    if (free >= 0 && free < needed) {
        // Free space rounded down, the need rounded up: the room shown is
        // always less than the room needed.
        const qint64 mb = 1 << 20;
        why = QStringLiteral("ディスクの空き容量が足りません（空き %1 MB、必要 約 %2 MB）。")
                  .arg(free / mb)
                  .arg((needed + mb - 1) / mb);
    } else if ((e.nativeCode() & 0xff) == kFull) {
        why = QStringLiteral("ディスクの空き容量が足りません。");
    } else {
        // The engine's and the system's texts are English: the clerk is
        // told what failed, not those.
        why = QStringLiteral("書き込みに失敗しました。");
    }
    return QStringLiteral("月初めのバックアップ %1 を作成できませんでした。\r\n%2\r\n"
                          "データファイルの最適化も行いませんでした。%3")
        .arg(backupPath, why,
             QFileInfo(backupPath).isFile() ? QStringLiteral("前回のバックアップはそのまま残っています。")
                                            : QStringLiteral("以前のバックアップもありません。"));
}

QString CompactDataDB(const Paths &p, const QDate &today, const MaintenanceProgress &progress)
{
    if (!isFirstOfMonth(today))
        return {};
    const QString temp = p.gDataFolder + QStringLiteral("Rumo2DataCompct.mdb");
    db::Database::removeFile(temp);
    db::Error failed;
    {
        db::Database d = db::Database::open(p.gDataDBPath, &failed);
        if (d.isOpen())
            failed = d.backupTo(backupPathOf(p), stepProgress(progress, kStepBackupData));
    }
    // Without this month's copy the file is left as it is: compacting needs
    // as much room again, and the last good copy is all there is.
    if (failed) {
        const QStorageInfo disk(QFileInfo(backupPathOf(p)).absolutePath());
        return backupFailureText(backupPathOf(p), QFileInfo(p.gDataDBPath).size(),
                                 disk.isValid() ? disk.bytesAvailable() : -1, failed);
    }
    db::Database::compact(p.gDataDBPath, temp, stepProgress(progress, kStepCompactData));
    db::Database::removeFile(temp);
    return {};
}

void RemoveLeftovers(const Paths &p)
{
    for (const char *name : {"Rumo2WorkCompct.mdb", "Rumo2DataCompct.mdb", "Rumo2DataBack.mdb.part"})
        db::Database::removeFile(p.gDataFolder + QLatin1String(name));
    for (const QString &file : {p.gWorkDBPath, p.gDataDBPath}) {
        if (file.isEmpty())
            continue;
        db::Database::removeFile(file + QStringLiteral(".compact"));
        removeStaleSuperJournals(file);
    }
}

FileState checkWorkFile(const QString &path, CheckDepth depth, db::Database *kept)
{
    // Not 管理: without it the data file is the default one.
    return checkFile(path, kWorkShape, kWorkMasters, depth, kept);
}

FileState checkDataFile(const QString &path, CheckDepth depth, db::Database *kept)
{
    return checkFile(path, kDataShape, kDataMasters, depth, kept);
}

bool isWorkFile(const QString &path)
{
    return checkWorkFile(path, CheckDepth::Whole) == FileState::Ours;
}

bool isDataFile(const QString &path)
{
    return checkDataFile(path, CheckDepth::Whole) == FileState::Ours;
}

QString backupPathOf(const Paths &p)
{
    return p.gDataFolder + QStringLiteral("Rumo2DataBack.mdb");
}

QString fileProblemText(FileState state, const QString &label, const QString &path, const QString &backupPath)
{
    switch (state) {
    case FileState::Ours: return {};
    case FileState::Missing: return QStringLiteral("%1 %2 がありません。").arg(label, path);
    case FileState::NotAFile: return QStringLiteral("%1 %2 はファイルではありません。").arg(label, path);
    case FileState::NoAccess:
        return QStringLiteral("%1 %2 を読み書きする権限がありません。ファイルとそのフォルダの権限を確かめてください。").arg(label, path);
    case FileState::Busy:
        return QStringLiteral("%1 %2 は他のプログラムが使用中です。そのプログラムを閉じてから、もう一度起動してください。").arg(label, path);
    case FileState::NotADatabase:
    case FileState::NotOurs:
        return QStringLiteral("%1 %2 は本プログラムのデータベースではありません。").arg(label, path);
    case FileState::Damaged: {
        QString text = QStringLiteral("%1 %2 は壊れています。").arg(label, path);
        if (!backupPath.isEmpty())
            text += QFileInfo::exists(backupPath)
                ? QStringLiteral("バックアップ %1 から復元してください。").arg(backupPath)
                : QStringLiteral("バックアップ %1 はまだありません。").arg(backupPath);
        return text;
    }
    }
    return {};
}

void closeDatabases(Session &s)
{
    s.gDataDB.close();
    s.gWorkDB.close();
}

namespace {

// What the look at both files found, on the connections that looked.
struct CheckedFiles
{
    Paths paths;  // SetPaths, and 管理.DataPath as the look read it
    FileState workState = FileState::Missing;
    db::Database work;
    QString dataPath;  // the data file that was looked at; empty when the work file failed
    FileState dataState = FileState::Missing;
    db::Database data;
    // Brought up to date as well (a day without the monthly maintenance), and
    // the settings read.
    bool finished = false;
    Settings settings;
    QString damaged;  // the file a statement found damaged while finishing
};

QString dataPathFor(const Paths &p)
{
    return p.gEnvDataPath.isNull() ? p.gDataFolder + QStringLiteral("Rumo2Data2K.mdb") : p.gEnvDataPath.toString();
}

// The files' upgrade steps once both passed: the work file to its template,
// the data file's missing tables, leftovers beside a data file in another
// folder, the catalogue's columns and the stamp. proceed runs after the first
// two steps (the monthly maintenance comes after the work file's upgrade) and
// says whether to go on.
enum class Step { WorkUpgraded, TablesAdded };
bool bringUpToDate(const Paths &p, db::Database &data, db::Database &work, bool removeLeftovers,
                   const std::function<bool(Step)> &proceed)
{
    UpgradeWorkFile(work);  // a failure leaves the file as it was
    if (!proceed(Step::WorkUpgraded))
        return false;
    AddMissingDataTables(data);
    if (removeLeftovers && !p.gEnvDataPath.isNull())
        RemoveLeftovers(p);  // beside a data file in another folder
    if (!proceed(Step::TablesAdded))
        return false;
    CreateNewTable(data, work);
    return true;
}

// Reads both files and writes neither, unless finish: then, once both passed,
// it brings them up to date as well. The removal of leftovers comes first, as
// no connection exists yet. May run on a thread of its own: it touches no
// shared state, and the damage it meets is kept in damaged (finish) or left
// to the program's thread to meet again, which reports it.
CheckedFiles checkStartupFiles(const QString &programFolder, CheckDepth depth, bool removeLeftovers, bool finish,
                               const Settings &settings = Settings())
{
    CheckedFiles c;
    c.settings = settings;
    SetPaths(c.paths, programFolder);
    if (removeLeftovers)
        RemoveLeftovers(c.paths);
    c.workState = checkWorkFile(c.paths.gWorkDBPath, depth, &c.work);
    if (c.workState != FileState::Ours)
        return c;
    std::optional<db::ThreadDamageHandler> keep;
    if (finish)
        keep.emplace([&c](const QString &path) {
            if (c.damaged.isEmpty())
                c.damaged = path;
        });
    c.work.setReportsDamage(finish);
    ReadDataEnv(c.work, c.paths);
    c.work.setReportsDamage(true);
    c.dataPath = c.paths.gDataDBPath = dataPathFor(c.paths);
    if (!c.damaged.isEmpty())
        return c;
    c.dataState = checkDataFile(c.dataPath, depth, &c.data);
    if (finish && c.dataState == FileState::Ours) {
        if (bringUpToDate(c.paths, c.data, c.work, removeLeftovers, [&c](Step) { return c.damaged.isEmpty(); }))
            Load設定(c.data, c.settings);
        c.finished = c.damaged.isEmpty();
    }
    return c;
}

struct BegunChecks
{
    QString programFolder;
    CheckDepth depth = CheckDepth::Sized;
    std::future<CheckedFiles> result;
};

std::optional<BegunChecks> &begunChecks()
{
    static std::optional<BegunChecks> begun;
    return begun;
}

// The begun look, when it was begun for this start; otherwise the look now.
CheckedFiles takeOrCheck(const StartupOptions &o, CheckDepth depth)
{
    std::optional<BegunChecks> &begun = begunChecks();
    if (begun && o.monthlyMaintenance) {
        const bool same = begun->programFolder == o.programFolder && begun->depth == depth;
        CheckedFiles c = begun->result.get();
        begun.reset();
        if (same)
            return c;
        // Begun for another day (midnight passed): its connections close before the look now.
    }
    return checkStartupFiles(o.programFolder, depth, o.monthlyMaintenance, false);
}

CheckDepth depthFor(bool monthlyMaintenance, const QDate &today)
{
    // The first start of the process reads every page of a file of ordinary
    // size, and of any size before the monthly backup; a reload only looks
    // at the tables, as the files were checked at the start.
    if (!monthlyMaintenance)
        return CheckDepth::Shape;
    return isFirstOfMonth(today) ? CheckDepth::Whole : CheckDepth::Sized;
}

} // namespace

void beginStartupChecks(const QString &programFolder, const QDate &today, const Settings &settings)
{
    std::optional<BegunChecks> &begun = begunChecks();
    if (begun)
        return;
    const CheckDepth depth = depthFor(true, today);
    // On a thread of the global pool, which the menu's pictures take over after it.
    auto promise = std::make_shared<std::promise<CheckedFiles>>();
    begun.emplace(BegunChecks{programFolder, depth, promise->get_future()});
    // Without the monthly maintenance, the files are also brought up to date there.
    const bool finish = depth != CheckDepth::Whole;
    QThreadPool::globalInstance()->start([promise, programFolder, depth, finish, settings] {
        promise->set_value(checkStartupFiles(programFolder, depth, true, finish, settings));
    });
}

StartupResult runStartup(Session &s, const StartupOptions &o)
{
    StartupResult r;
    const bool monthly = o.monthlyMaintenance && isFirstOfMonth(o.today);
    const CheckDepth depth = depthFor(o.monthlyMaintenance, o.today);
    const QString work = QStringLiteral("作業ファイル");
    const QString data = QStringLiteral("データファイル");

    // Both files are checked before the maintenance touches either, so a
    // start that fails leaves every file as it was.
    CheckedFiles c = takeOrCheck(o, depth);
    s.paths = c.paths;
    if (!c.damaged.isEmpty()) {
        // Met by the begun look after both files passed: both connections
        // close and it is reported as any statement's finding is (the
        // program ends there).
        const QString path = c.damaged;
        c = CheckedFiles();
        db::reportDamage(path);
        r.message = path == s.paths.gWorkDBPath
            ? fileProblemText(FileState::Damaged, work, path, QString())
            : fileProblemText(FileState::Damaged, data, path, backupPathOf(s.paths));
        return r;
    }
    if (c.workState == FileState::Ours)
        s.gWorkDB = c.work;
    if (!openOurs(s.gWorkDB, s.paths.gWorkDBPath, c.workState, work, QString(), r.message))
        return r;
    if (!c.finished) {
        // Read again here, where a damaged page it meets is reported.
        ReadDataEnv(s.gWorkDB, s.paths);
    }
    s.paths.gDataDBPath = dataPathFor(s.paths);
    if (s.paths.gDataDBPath != c.dataPath) {
        c.data = db::Database();
        c.dataState = checkDataFile(s.paths.gDataDBPath, depth, &c.data);
    }
    if (c.dataState != FileState::Ours) {
        s.gWorkDB.close();
        r.message = fileProblemText(c.dataState, data, s.paths.gDataDBPath, backupPathOf(s.paths));
        return r;
    }
    s.gDataDB = c.data;
    const FileState dataState = c.dataState;
    auto maintenance = [&](Step step) {
        if (step != Step::WorkUpgraded || !monthly)
            return true;
        // No connection of ours may hold a file being compacted.
        s.gDataDB.close();
        s.gWorkDB.close();
        CompactWorkDB(s.paths, o.today, o.progress);
        if (!openOurs(s.gWorkDB, s.paths.gWorkDBPath, FileState::Ours, work, QString(), r.message))
            return false;
        r.notice = CompactDataDB(s.paths, o.today, o.progress);
        return openOurs(s.gDataDB, s.paths.gDataDBPath, dataState, data, backupPathOf(s.paths), r.message);
    };
    if (c.finished) {
        s.settings = c.settings;
    } else {
        if (!bringUpToDate(s.paths, s.gDataDB, s.gWorkDB, o.monthlyMaintenance, maintenance))
            return r;
        Load設定(s.gDataDB, s.settings);
    }
    if (!s.settings.gYubinDataPath.isEmpty()) {
        s.paths.gYubinDBPath = s.settings.gYubinDataPath;
        s.paths.gYubinFolder = QFileInfo(s.paths.gYubinDBPath).absolutePath() + QLatin1Char('/');
    }
    r.ok = true;
    return r;
}

} // namespace core
