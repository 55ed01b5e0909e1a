#include "maintenancefixture.h"

#include "maintenance/fddbackup.h"
#include "platform/lha/lha.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace maintenance;
using maintenance_testing::MaintenanceFixture;

namespace {

QByteArray bytesOf(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Disks are folders disk1, disk2, …; the drive is a link that the user
// points at the disk the prompt asks for ("sets the disk").
struct FddBackup : MaintenanceFixture
{
    core::Session s;
    QTemporaryDir media;
    QStringList boxes;       // the boxes as asked, "name k/n"
    QList<int> insertOrder;  // the disk set at each "set disk" prompt; empty: the one asked for
    QHash<FddBox, int> cancelAt;  // answered Cancel the n-th time (from 1)
    QHash<FddBox, int> seen;

    void SetUp() override
    {
        s.gDataDB = data;
        s.gWorkDB = work;
        s.paths.gDataFolder = files.dataFolder();
        s.paths.gDataDBPath = files.dataPath();
        s.paths.gWorkDBPath = files.workPath();
        customer(QStringLiteral("山田"));
    }
    QString disk(int k) const { return media.path() + QStringLiteral("/disk%1/").arg(k); }
    QString drive() const { return media.path() + QStringLiteral("/drive/"); }
    void insert(int k)
    {
        QDir().mkpath(disk(k));
        QFile::remove(media.path() + QStringLiteral("/drive"));
        QFile::link(disk(k), media.path() + QStringLiteral("/drive"));
    }
    QStringList onDisk(int k) const
    {
        QStringList files = QDir(disk(k)).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
        return files;
    }
    FddPrompts prompts()
    {
        FddPrompts p;
        p.ask = [this](const FddMessage &m) {
            static const char *const names[] = {"PackOk", "PackError", "Prepare", "SetDisk", "NoDisk", "Protected", "Saved",
                                                "WriteFailed", "FirstDisk", "WrongSet", "Count", "SetDisk", "WrongDisk",
                                                "ReadFailed", "UnpackOk", "UnpackError", "NotOurs", "ReadDone", "WrittenDisk"};
            boxes << QString::fromLatin1(names[int(m.box)]);
            const int k = m.text.section(u'/', 0, 0).toInt();
            if (m.box == FddBox::SetDiskBackup || m.box == FddBox::SetDiskRestore || m.box == FddBox::FirstDisk) {
                const int want = m.box == FddBox::FirstDisk ? 1 : k;
                insert(insertOrder.isEmpty() ? want : insertOrder.takeFirst());
                if (m.box != FddBox::FirstDisk)
                    boxes.last() += QStringLiteral(" ") + QString::number(want);
            }
            return cancelAt.value(m.box) != ++seen[m.box];
        };
        return p;
    }
    // A data file that needs three disks: random bytes do not pack.
    void fill(int megabytes)
    {
        run(data, QStringLiteral("CREATE TABLE 詰め物 (b)"));
        for (int i = 0; i < megabytes; ++i)
            run(data, QStringLiteral("INSERT INTO 詰め物 VALUES (randomblob(1000000))"));
    }
    QStringList customers() { return column(s.gDataDB, QStringLiteral("SELECT 名称 FROM 顧客マスタ ORDER BY rowid")); }
};

} // namespace

TEST(FddPieces, ThePiecesCutTheArchiveAtEvery1440000Bytes)
{
    struct Case { qint64 size; QList<qint64> pieces; };
    const Case cases[] = {
        {1, {1}}, {1440000, {1440000}}, {1440001, {1440000, 1}}, {2880000, {1440000, 1440000}}, {2880001, {1440000, 1440000, 1}},
    };
    QTemporaryDir dir;
    const QString folder = dir.path() + QLatin1Char('/');
    for (const Case &c : cases) {
        SCOPED_TRACE(c.size);
        QByteArray bytes(c.size, Qt::Uninitialized);
        for (qint64 i = 0; i < c.size; ++i)
            bytes[i] = char(i * 7919 % 251);
        writeBytes(folder + QStringLiteral("a.lzh"), bytes);
        const int n = fddDiskCount(c.size);
        ASSERT_EQ(n, c.pieces.size());
        ASSERT_FALSE(splitArchive(folder + QStringLiteral("a.lzh"), folder, n));
        QByteArray joined;
        for (int k = 1; k <= n; ++k) {
            const QByteArray piece = bytesOf(folder + fddPieceName(k));
            EXPECT_EQ(piece.size(), c.pieces[k - 1]);
            joined += piece;
        }
        EXPECT_EQ(joined, bytes);
    }
    EXPECT_EQ(fddPieceName(12), QStringLiteral("rumo2d012"));
}

TEST(FddPieces, EachDriveLetterIsAFolderUnderTheDriveRoot)
{
    qputenv("RUMO_DRIVE_ROOT", "/mnt/disks");
    EXPECT_EQ(fddDriveFolder(QStringLiteral("A:")), QStringLiteral("/mnt/disks/A/"));
    qunsetenv("RUMO_DRIVE_ROOT");
    EXPECT_EQ(fddDriveFolder(QStringLiteral("G:")), QStringLiteral("/media/G/"));
}

TEST_F(FddBackup, ASetOfThreeDisksComesBackByteForByte)
{
    fill(3);
    // What else is on a disk stays; an old set's files go.
    QDir().mkpath(disk(2));
    writeBytes(disk(2) + QStringLiteral("手紙.txt"), "keep");
    writeBytes(disk(2) + QStringLiteral("RUMO2D009"), "old");
    FDDBuckUp(s, drive(), prompts());
    EXPECT_EQ(boxes, QStringList({"PackOk", "Prepare", "SetDisk 1", "SetDisk 2", "SetDisk 3", "Saved"}));
    EXPECT_EQ(onDisk(1), QStringList({"rumo2ctl", "rumo2d001"}));
    EXPECT_EQ(onDisk(2), QStringList({"rumo2d002", "手紙.txt"}));
    EXPECT_EQ(onDisk(3), QStringList{"rumo2d003"});
    EXPECT_EQ(bytesOf(disk(1) + QStringLiteral("rumo2ctl")), QByteArray("Rumo2FddNum =3"));
    EXPECT_EQ(QFileInfo(disk(1) + QStringLiteral("rumo2d001")).size(), kFddPieceSize);
    // The archive and the control file leave the data folder; the pieces stay.
    EXPECT_FALSE(QFile::exists(files.dataFolder() + QStringLiteral("rumo2data2K.lzh")));
    EXPECT_FALSE(QFile::exists(files.dataFolder() + QStringLiteral("rumo2ctl")));
    EXPECT_TRUE(QFile::exists(files.dataFolder() + QStringLiteral("rumo2d003")));

    // The joined pieces are an archive of a consistent copy of the data file.
    QByteArray joined;
    for (int k = 1; k <= 3; ++k)
        joined += bytesOf(disk(k) + fddPieceName(k));
    writeBytes(media.path() + QStringLiteral("/joined.lzh"), joined);
    ASSERT_FALSE(lha::unpack(media.path() + QStringLiteral("/joined.lzh"), "rumo2data2K.mdb", media.path() + QStringLiteral("/x.mdb")));
    EXPECT_EQ(count(data, QStringLiteral("SELECT COUNT(*) FROM 詰め物")), 3);

    run(data, QStringLiteral("DELETE FROM 顧客マスタ"));
    run(data, QStringLiteral("DROP TABLE 詰め物"));
    boxes.clear();
    // Disk 3 set where disk 2 is asked for is caught by its name.
    insertOrder = {1, 1, 3, 2, 3};
    ReadFromFDD(s, drive(), prompts());
    EXPECT_EQ(boxes, QStringList({"FirstDisk", "Count", "SetDisk 1", "SetDisk 2", "WrongDisk", "SetDisk 2", "SetDisk 3", "UnpackOk",
                                  "ReadDone"}));
    EXPECT_EQ(customers(), QStringList{QStringLiteral("山田")});
    EXPECT_EQ(count(s.gDataDB, QStringLiteral("SELECT COUNT(*) FROM 詰め物")), 3);
    EXPECT_FALSE(QFile::exists(files.dataFolder() + QStringLiteral("rumo2data2K.lzh")));
}

TEST_F(FddBackup, AOneDiskSetCarriesTheArchiveWholeAndIsFoundWhateverTheCase)
{
    FDDBuckUp(s, drive(), prompts());
    EXPECT_EQ(boxes, QStringList({"PackOk", "Prepare", "SetDisk 1", "Saved"}));
    EXPECT_EQ(onDisk(1), QStringList({"rumo2ctl", "rumo2data2K.lzh"}));
    EXPECT_EQ(bytesOf(disk(1) + QStringLiteral("rumo2ctl")), QByteArray("Rumo2FddNum =1"));
    QFile::rename(disk(1) + QStringLiteral("rumo2data2K.lzh"), disk(1) + QStringLiteral("RUMO2DATA2K.LZH"));
    QFile::rename(disk(1) + QStringLiteral("rumo2ctl"), disk(1) + QStringLiteral("RUMO2CTL"));
    run(data, QStringLiteral("DELETE FROM 顧客マスタ"));
    boxes.clear();
    ReadFromFDD(s, drive(), prompts());
    EXPECT_EQ(boxes, QStringList({"FirstDisk", "Count", "SetDisk 1", "UnpackOk", "ReadDone"}));
    EXPECT_EQ(customers(), QStringList{QStringLiteral("山田")});
}

TEST_F(FddBackup, ASetThatDoesNotUnpackToOurDataFileChangesNothing)
{
    QDir().mkpath(disk(1));
    writeBytes(disk(1) + QStringLiteral("rumo2ctl"), "Rumo2FddNum =1");
    // Damaged: the CRC of the member fails.
    FDDBuckUp(s, drive(), prompts());
    QByteArray archive = bytesOf(disk(1) + QStringLiteral("rumo2data2K.lzh"));
    archive[archive.size() / 2] = char(archive[archive.size() / 2] ^ 0x55);
    writeBytes(disk(1) + QStringLiteral("rumo2data2K.lzh"), archive);
    customer(QStringLiteral("後から"));
    boxes.clear();
    ReadFromFDD(s, drive(), prompts());
    EXPECT_EQ(boxes.mid(3), QStringList({"UnpackError", "ReadDone"}));
    EXPECT_EQ(customers(), QStringList({QStringLiteral("山田"), QStringLiteral("後から")}));

    // Whole, but not a data file.
    writeBytes(media.path() + QStringLiteral("/text"), "not a database");
    ASSERT_FALSE(lha::packFile(disk(1) + QStringLiteral("rumo2data2K.lzh"), media.path() + QStringLiteral("/text"), "rumo2data2K.mdb"));
    boxes.clear();
    ReadFromFDD(s, drive(), prompts());
    EXPECT_EQ(boxes.mid(3), QStringList({"NotOurs", "ReadDone"}));
    EXPECT_EQ(customers(), QStringList({QStringLiteral("山田"), QStringLiteral("後から")}));

    // A control file without a number asks for no disk.
    writeBytes(disk(1) + QStringLiteral("rumo2ctl"), "Rumo2FddNum =");
    boxes.clear();
    ReadFromFDD(s, drive(), prompts());
    EXPECT_EQ(boxes, QStringList({"FirstDisk", "Count", "UnpackError", "ReadDone"}));
    EXPECT_EQ(customers(), QStringList({QStringLiteral("山田"), QStringLiteral("後から")}));
    EXPECT_FALSE(QFile::exists(files.dataPath() + QStringLiteral(".restore")));
}

TEST_F(FddBackup, MissingDisksWrongSetsAndFailedCopiesAskAgainAndCancelEndsAtOnce)
{
    // No disk in the drive: asked again until cancelled.
    cancelAt = {{FddBox::NoDisk, 2}};
    QDir().mkpath(disk(1));
    insertOrder = {};
    auto p = prompts();
    auto ask = p.ask;
    p.ask = [&](const FddMessage &m) {
        const bool ok = ask(m);
        QFile::remove(media.path() + QStringLiteral("/drive"));  // the disk is taken out again
        return ok;
    };
    FDDBuckUp(s, drive(), p);
    EXPECT_EQ(boxes, QStringList({"PackOk", "Prepare", "SetDisk 1", "NoDisk", "SetDisk 1", "NoDisk"}));

    // A disk whose piece cannot be written is reported, never saved.
    fill(2);
    QDir().mkpath(disk(2) + QStringLiteral("rumo2d002"));
    boxes.clear();
    seen.clear();
    cancelAt = {{FddBox::WriteFailed, 2}};
    FDDBuckUp(s, drive(), prompts());
    EXPECT_EQ(boxes, QStringList({"PackOk", "Prepare", "SetDisk 1", "SetDisk 2", "WriteFailed", "SetDisk 2", "WriteFailed"}));

    // A disk of no set, then cancel.
    QDir().mkpath(disk(5));
    boxes.clear();
    seen.clear();
    cancelAt = {{FddBox::WrongSet, 2}};
    insertOrder = {5};
    ReadFromFDD(s, drive(), prompts());
    EXPECT_EQ(boxes, QStringList({"FirstDisk", "WrongSet", "WrongSet"}));
    EXPECT_EQ(customers(), QStringList{QStringLiteral("山田")});
}

// A disk of this backup set again is refused before anything on it is
// deleted; the same disk is asked for until the right one comes, and a
// Cancel there ends the run with no "saved".
TEST_F(FddBackup, ADiskAlreadyWrittenIsRefusedAndKeptWhole)
{
    fill(3);
    insertOrder = {1, 1, 2, 2, 1, 3};
    FDDBuckUp(s, drive(), prompts());
    EXPECT_EQ(boxes, QStringList({"PackOk", "Prepare", "SetDisk 1", "SetDisk 2", "WrittenDisk", "SetDisk 2", "SetDisk 3",
                                  "WrittenDisk", "SetDisk 3", "WrittenDisk", "SetDisk 3", "Saved"}));
    EXPECT_EQ(onDisk(1), QStringList({"rumo2ctl", "rumo2d001"}));
    EXPECT_EQ(onDisk(2), QStringList{"rumo2d002"});
    EXPECT_EQ(onDisk(3), QStringList{"rumo2d003"});
    for (int k = 1; k <= 3; ++k)
        EXPECT_EQ(bytesOf(disk(k) + fddPieceName(k)), bytesOf(files.dataFolder() + fddPieceName(k))) << k;

    // A disk of an earlier backup is no disk of this one: it is written over.
    boxes.clear();
    seen.clear();
    run(data, QStringLiteral("INSERT INTO 詰め物 VALUES (randomblob(10))"));
    insertOrder = {1, 1};
    cancelAt = {{FddBox::WrittenDisk, 1}};
    FDDBuckUp(s, drive(), prompts());
    EXPECT_EQ(boxes, QStringList({"PackOk", "Prepare", "SetDisk 1", "SetDisk 2", "WrittenDisk"}));
    EXPECT_EQ(onDisk(1), QStringList({"rumo2ctl", "rumo2d001"}));
    EXPECT_EQ(bytesOf(disk(1) + fddPieceName(1)), bytesOf(files.dataFolder() + fddPieceName(1)));
    EXPECT_EQ(onDisk(2), QStringList{"rumo2d002"});
}
