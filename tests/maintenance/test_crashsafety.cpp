/*
 * Kills a copy back, a restore from disks and a full reset while they run, and checks that the
 * data file then holds the complete state from before or from after. Each test body plays two
 * roles. As the child it opens the files, calls ready and performs the one operation; as the
 * parent it gives a CrashLoop a prepare step that builds the starting files and a verdict that
 * judges what is left. A verdict returns an empty string for an acceptable state and a description
 * otherwise.
 */
#include "maintenance/bulkdeletion.h"
#include "maintenance/datafilecopy.h"
#include "maintenance/fddbackup.h"
#include "tests/support/crashloop.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace maintenance;
using testing_support::CrashLoop;
using testing_support::TestFiles;

namespace {

// Big enough that the kills land inside the copy (random bytes do not
// pack), small enough that the set of the restore fits one disk.
constexpr int kMegabytes = 1;

// The paths are put together by hand here and must name the same files that the two connections
// have open.
core::Session sessionOn(const QString &folder, db::Database data, db::Database work)
{
    core::Session s;
    s.gDataDB = std::move(data);
    s.gWorkDB = std::move(work);
    s.paths.gDataFolder = folder + QStringLiteral("/data/");
    s.paths.gDataDBPath = s.paths.gDataFolder + QStringLiteral("Rumo2Data2K.mdb");
    s.paths.gWorkDBPath = s.paths.gDataFolder + QStringLiteral("Rumo2Work2K.mdb");
    return s;
}

void customer(db::Database &data, const QString &name)
{
    // ASSERT_FALSE returns from this helper only: a failed insert fails the test, but the caller
    // carries on.
    ASSERT_FALSE(data.exec(QStringLiteral("INSERT INTO 顧客マスタ (名称, ふりがな, 残高) VALUES (?, ?, 0)"), {name, name}));
}

// The data file holds "新" (with its filler) to make the source, then only "旧".
void prepareOldAndNew(TestFiles &f, const std::function<void(core::Session &)> &keepNew)
{
    core::Session s = sessionOn(f.folder(), f.openData(), f.openWork());
    customer(s.gDataDB, QStringLiteral("新"));
    ASSERT_FALSE(s.gDataDB.exec(QStringLiteral("CREATE TABLE 詰め物 (b)")));
    for (int i = 0; i < kMegabytes; ++i)
        ASSERT_FALSE(s.gDataDB.exec(QStringLiteral("INSERT INTO 詰め物 VALUES (randomblob(1000000))")));
    // Must run at this point, while the file still holds 新 and the filler; everything after it
    // turns the file into the old state.
    keepNew(s);
    ASSERT_FALSE(s.gDataDB.exec(QStringLiteral("DROP TABLE 詰め物")));
    // Clears the table so that 旧 ends up as the only customer, which lets a single name tell the
    // two states apart.
    ASSERT_FALSE(s.gDataDB.exec(QStringLiteral("DELETE FROM 顧客マスタ")));
    customer(s.gDataDB, QStringLiteral("旧"));
}

// The data file is the old one or the new one, never a mix or neither.
QString oldOrNew(TestFiles &f, bool completed)
{
    db::Database data = f.openData();
    if (!data.isOpen())
        return QStringLiteral("the data file does not open");
    QStringList names;
    data.forEach(QStringLiteral("SELECT 名称 FROM 顧客マスタ"), {}, [&](const QList<db::Value> &r) {
        names << r.value(0).toString();
        return true;
    });
    // Joining all the names exposes a mix: both customers would give two names with a comma, and
    // an emptied table an empty string, and neither matches below.
    const QString found = names.join(u',');
    // Accepted even when the run was not completed, because the kill can land after the new file
    // is in place but before the child has finished.
    if (found == QStringLiteral("新"))
        return {};
    // Once the operation has completed, the old content is a failure, since the replacement must
    // then have happened.
    if (found == QStringLiteral("旧") && !completed)
        return {};
    return QStringLiteral("the data file holds \"%1\"").arg(found);
}

} // namespace

TEST(MaintenanceCrash, ACopyBackKilledAnywhereLeavesTheOldDataFileOrTheNewOne)
{
    // The child has to leave through this branch; falling through would make it start a crash loop
    // of its own.
    if (CrashLoop::isChild()) {
        const QString folder = qEnvironmentVariable("RUMO_CRASH_CHILD");
        core::Session s = sessionOn(folder, CrashLoop::childData(), CrashLoop::childWork());
        CrashLoop::ready();
        // The outcome is dropped on purpose of the setup: the parent judges only the file left on
        // disk.
        ReadDataFileFrom(s, folder + QStringLiteral("/copy.mdb"), {});
        return;
    }
    CrashLoop loop;
    loop.prepare = [](TestFiles &f) {
        prepareOldAndNew(f, [&](core::Session &s) { ASSERT_FALSE(SaveDataFileTo(s.gDataDB, f.folder() + QStringLiteral("/copy.mdb"), {})); });
    };
    loop.verdict = oldOrNew;
    loop.run();
    // A loop in which no kill landed would pass without having tested an interruption.
    EXPECT_GT(loop.kills, 0);
}

TEST(MaintenanceCrash, ARestoreFromDisksKilledAnywhereLeavesTheOldDataFileOrTheNewOne)
{
    if (CrashLoop::isChild()) {
        const QString folder = qEnvironmentVariable("RUMO_CRASH_CHILD");
        core::Session s = sessionOn(folder, CrashLoop::childData(), CrashLoop::childWork());
        CrashLoop::ready();
        ReadFromFDD(s, folder + QStringLiteral("/disk/"), {});
        return;
    }
    CrashLoop loop;
    loop.prepare = [](TestFiles &f) {
        prepareOldAndNew(f, [&](core::Session &s) {
            // One disk holds the whole set: every prompt is answered OK.
            QDir().mkpath(f.folder() + QStringLiteral("/disk"));
            FDDBuckUp(s, f.folder() + QStringLiteral("/disk/"), {});
            // The backup call hands back nothing that is checked here, so the control file on the
            // disk stands as the sign that a set was written.
            ASSERT_TRUE(QFileInfo::exists(f.folder() + QStringLiteral("/disk/rumo2ctl")));
        });
    };
    loop.verdict = oldOrNew;
    loop.run();
    EXPECT_GT(loop.kills, 0);
}

TEST(MaintenanceCrash, AFullResetKilledAnywhereLeavesEverythingOrTheDefaultRowAlone)
{
    if (CrashLoop::isChild()) {
        db::Database data = CrashLoop::childData();
        CrashLoop::ready();
        runBulkDeletion(data, 7);
        return;
    }
    CrashLoop loop;
    loop.prepare = [](TestFiles &f) {
        db::Database data = f.openData();
        customer(data, QStringLiteral("山田"));
        // An update without an insert: it relies on the company row that a new data file already
        // has.
        ASSERT_FALSE(data.exec(QStringLiteral("UPDATE 自社情報 SET 自社名 = '店'")));
        // The recursion starts at 1 and adds one while i is below 20000, which makes exactly 20000
        // ledger rows. The verdict repeats that number, so change both together.
        ASSERT_FALSE(data.exec(QStringLiteral(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20000) "
            "INSERT INTO 顧客元帳 (伝票番号, 日付, 行番号, 伝票区分, 顧客名, 請求先名, 金額) "
            "SELECT i, '2024-01-01 00:00:00', 0, 1, '山田', '山田', 100 FROM n")));
        ASSERT_FALSE(data.exec(QStringLiteral("INSERT INTO 商品売上実績 (顧客名称, code, 名称) VALUES ('山田', 1, '品')")));
    };
    loop.verdict = [](TestFiles &f, bool completed) -> QString {
        db::Database data = f.openData();
        // Ledger rows, customers, sales records and company names in one string. group_concat
        // skips nulls, so IFNULL turns a null name into "-"; a missing company row would leave the
        // last part empty and fail.
        const QString state = QStringLiteral("%1 %2 %3 %4")
                                  .arg(data.scalar(QStringLiteral("SELECT COUNT(*) FROM 顧客元帳")).toLongLong())
                                  .arg(data.scalar(QStringLiteral("SELECT COUNT(*) FROM 顧客マスタ")).toLongLong())
                                  .arg(data.scalar(QStringLiteral("SELECT COUNT(*) FROM 商品売上実績")).toLongLong())
                                  .arg(data.scalar(QStringLiteral("SELECT group_concat(IFNULL(自社名, '-')) FROM 自社情報")).toString());
        // "0 0 0 -" is the finished reset and passes at any time; the untouched state passes only
        // if the run was cut short. Something like "0 1 1 店", with just the ledger emptied, is
        // refused.
        if (state == QStringLiteral("0 0 0 -") || (!completed && state == QStringLiteral("20000 1 1 店")))
            return {};
        return QStringLiteral("the data file holds %1").arg(state);
    };
    loop.run();
    EXPECT_GT(loop.kills, 0);
}
