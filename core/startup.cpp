#include "core/startup.h"

#include "core/schemaupgrade.h"
#include "core/settingsload.h"
#include "core/templateupgrade.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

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

bool hasTables(const QString &path, const QStringList &tables)
{
    db::Error e;
    db::Database d = db::Database::open(path, &e);
    if (!d.isOpen())
        return false;
    for (const QString &t : tables)
        if (!d.hasTable(t))
            return false;
    return true;
}

// Opens a file of ours into conn; otherwise says why in message. The file
// is opened once: the tables that make it ours are looked for on the
// connection that is kept.
bool openOurs(db::Database &conn, const QString &path, const QString &table, const QString &label, QString &message)
{
    db::Error e;
    db::Database d = db::Database::open(path, &e);
    if (!d.isOpen() || !d.hasTable(table)) {
        message = QFileInfo::exists(path)
            ? QStringLiteral("%1 %2 は本プログラムのデータベースではありません。").arg(label, path)
            : QStringLiteral("%1 %2 がありません。").arg(label, path);
        return false;
    }
    conn = d;
    return true;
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
    if (isWorkFile(p.gWorkDBPath))
        db::Database::compact(p.gWorkDBPath, temp, stepProgress(progress, kStepCompactWork));
    QFile::remove(temp);
}

void CompactDataDB(const Paths &p, const QDate &today, const MaintenanceProgress &progress)
{
    if (!isFirstOfMonth(today))
        return;
    const QString temp = p.gDataFolder + QStringLiteral("Rumo2DataCompct.mdb");
    QFile::remove(temp);
    if (!isDataFile(p.gDataDBPath))
        return;  // nothing to keep; the open below reports it
    {
        db::Database d = db::Database::open(p.gDataDBPath);
        if (d.isOpen())
            d.backupTo(p.gDataFolder + QStringLiteral("Rumo2DataBack.mdb"), stepProgress(progress, kStepBackupData));
    }
    db::Database::compact(p.gDataDBPath, temp, stepProgress(progress, kStepCompactData));
    QFile::remove(temp);
}

// Not 管理: without it the data file is the default one.
const QString kWorkFileTable = QStringLiteral("テーブル更新情報");
const QString kDataFileTable = QStringLiteral("自社情報");

bool isWorkFile(const QString &path) { return hasTables(path, {kWorkFileTable}); }

bool isDataFile(const QString &path) { return hasTables(path, {kDataFileTable}); }

void closeDatabases(Session &s)
{
    s.gDataDB.close();
    s.gWorkDB.close();
}

StartupResult runStartup(Session &s, const StartupOptions &o)
{
    StartupResult r;
    SetPaths(s.paths, o.programFolder);
    if (o.monthlyMaintenance)
        CompactWorkDB(s.paths, o.today, o.progress);

    if (!openOurs(s.gWorkDB, s.paths.gWorkDBPath, kWorkFileTable, QStringLiteral("作業ファイル"), r.message))
        return r;
    UpgradeWorkFile(s.gWorkDB);  // a failure leaves the file as it was

    ReadDataEnv(s.gWorkDB, s.paths);
    s.paths.gDataDBPath = s.paths.gEnvDataPath.isNull()
        ? s.paths.gDataFolder + QStringLiteral("Rumo2Data2K.mdb")
        : s.paths.gEnvDataPath.toString();

    if (o.monthlyMaintenance)
        CompactDataDB(s.paths, o.today, o.progress);

    if (!openOurs(s.gDataDB, s.paths.gDataDBPath, kDataFileTable, QStringLiteral("データファイル"), r.message))
        return r;
    AddMissingDataTables(s.gDataDB);

    CreateNewTable(s.gDataDB, s.gWorkDB);
    Load設定(s.gDataDB, s.settings);
    if (!s.settings.gYubinDataPath.isEmpty()) {
        s.paths.gYubinDBPath = s.settings.gYubinDataPath;
        s.paths.gYubinFolder = QFileInfo(s.paths.gYubinDBPath).absolutePath() + QLatin1Char('/');
    }
    r.ok = true;
    return r;
}

} // namespace core
