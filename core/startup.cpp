#include "core/startup.h"

#include "core/schemaupgrade.h"
#include "core/settingsload.h"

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

void CompactWorkDB(const Paths &p, const QDate &today)
{
    if (!isFirstOfMonth(today))
        return;
    const QString temp = p.gDataFolder + QStringLiteral("Rumo2WorkCompct.mdb");
    if (isWorkFile(p.gWorkDBPath))
        db::Database::compact(p.gWorkDBPath, temp);
    QFile::remove(temp);
}

void CompactDataDB(const Paths &p, const QDate &today)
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
            d.backupTo(p.gDataFolder + QStringLiteral("Rumo2DataBack.mdb"));
    }
    db::Database::compact(p.gDataDBPath, temp);
    QFile::remove(temp);
}

bool isWorkFile(const QString &path)
{
    return hasTables(path, {QStringLiteral("管理"), QStringLiteral("テーブル更新情報")});
}

bool isDataFile(const QString &path)
{
    return hasTables(path, {QStringLiteral("自社情報")});
}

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
        CompactWorkDB(s.paths, o.today);

    if (!isWorkFile(s.paths.gWorkDBPath)) {
        r.message = QFileInfo::exists(s.paths.gWorkDBPath)
            ? QStringLiteral("作業ファイル %1 は本プログラムのデータベースではありません。").arg(s.paths.gWorkDBPath)
            : QStringLiteral("作業ファイル %1 がありません。").arg(s.paths.gWorkDBPath);
        return r;
    }
    db::Error e;
    db::Database work = db::Database::open(s.paths.gWorkDBPath, &e);
    if (!work.isOpen()) {
        r.message = QStringLiteral("作業ファイル %1 を開けません。").arg(s.paths.gWorkDBPath);
        return r;
    }
    s.gWorkDB = work;

    ReadDataEnv(s.gWorkDB, s.paths);
    s.paths.gDataDBPath = s.paths.gEnvDataPath.isNull()
        ? s.paths.gDataFolder + QStringLiteral("Rumo2Data2K.mdb")
        : s.paths.gEnvDataPath.toString();

    if (o.monthlyMaintenance)
        CompactDataDB(s.paths, o.today);

    if (!isDataFile(s.paths.gDataDBPath)) {
        r.message = QFileInfo::exists(s.paths.gDataDBPath)
            ? QStringLiteral("データファイル %1 は本プログラムのデータベースではありません。").arg(s.paths.gDataDBPath)
            : QStringLiteral("データファイル %1 がありません。").arg(s.paths.gDataDBPath);
        return r;
    }
    db::Database data = db::Database::open(s.paths.gDataDBPath, &e);
    if (!data.isOpen()) {
        r.message = QStringLiteral("データファイル %1 を開けません。").arg(s.paths.gDataDBPath);
        return r;
    }
    s.gDataDB = data;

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
