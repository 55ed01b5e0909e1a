// The maintenance screen's full balance recalculation (残高再計算) over a
// ledger of 100,000 rows shared by the customers that have slips (argument:
// how many, 1 or 200): sales lines, slip taxes and slip payments with an
// opening balance each, every stored balance wrong before the run. Prints
// the time of a run and how often the progress was reported. At 1,000,000
// rows it is paired with the reference walk (balances emptied) and with a
// C read of the rows (balances already holding).
#include "../support/iterations.h"
#include "../support/ledgerwalk.h"
#include "../support/pairs.h"
#include "maintenance/balancerecalc.h"
#include "maintenance/fddbackup.h"
#include "tests/support/testfiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QRandomGenerator>
#include <benchmark/benchmark.h>

namespace {

void fillLedger(db::Database &data, int customers, int rows)
{
    QRandomGenerator rng(7);
    db::Transaction t(data);
    const int perCustomer = rows / customers;
    const QDateTime start(QDate(2005, 1, 1), QTime(10, 0));
    for (int c = 0; c < customers; ++c) {
        const QString name = QStringLiteral("顧客%1").arg(c);
        data.exec(QStringLiteral("INSERT INTO 顧客マスタ (名称, ふりがな) VALUES (?, ?)"), {name, name});
        data.exec(QStringLiteral("INSERT INTO 顧客元帳ヘッダ (伝票番号, 日付, 請求先名, 名称) VALUES (?, '2005-01-01', ?, ?)"),
                  {c + 1, name, name});
        data.exec(QStringLiteral("INSERT INTO 顧客元帳 (伝票番号, 日付, 行番号, 伝票区分, 金額, 商品名, 顧客名, 請求先名, 残高) "
                                 "VALUES (0, '2004-12-31 00:00:01', 0, 0, 100000, '売上期首', ?, ?, 1)"),
                  {name, name});
        for (int i = 1; i < perCustomer; ++i) {
            const int kind = i % 10 == 9 ? 7 : i % 10 == 8 ? 5 : 1;
            const qint64 amount = rng.bounded(50000);
            data.exec(QStringLiteral("INSERT INTO 顧客元帳 (伝票番号, 日付, 行番号, 伝票区分, 金額, 入金額, 商品名, メモ, 税区分, "
                                     "顧客名, 請求先名, 残高) VALUES (?, ?, ?, ?, ?, ?, '品', 0, '外税', ?, ?, 1)"),
                      {1000 + i / 10, db::storageDateTime(start.addSecs(qint64(i) * 3600)), i % 10, kind,
                       kind == 7 ? db::Value() : db::Value(base::Currency::fromYen(amount)),
                       kind == 7 ? db::Value(base::Currency::fromYen(amount)) : db::Value(), name, name});
        }
    }
    t.commit();
}

void BM_RecalcEveryBalance(benchmark::State &state)
{
    testing_support::TestFiles f;
    db::Database data = db::Database::open(f.dataPath());
    const int customers = int(state.range(0));
    fillLedger(data, customers, 100000);
    bench_support::Iterations times(QStringLiteral("recalc"));
    int reports = 0;
    for (auto _ : state) {
        state.PauseTiming();
        data.exec(QStringLiteral("UPDATE 顧客元帳 SET 残高 = 1"));
        reports = 0;
        state.ResumeTiming();
        QElapsedTimer t;
        t.start();
        const maintenance::RecalcResult r = maintenance::Recalc残高(data, [&](const QString &, qint64, qint64) { ++reports; });
        if (!r.ok())
            state.SkipWithError("the recalculation failed");
        times.add(bench_support::msSince(t));
    }
    state.counters["progress_reports"] = reports;
    times.report(state);
}
BENCHMARK(BM_RecalcEveryBalance)->Arg(1)->Arg(200)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();

// The full recalculation over 1,000,000 ledger rows of 1,000 customers with
// slips, beside the reference walk on the SQLite C API over the same file,
// in alternating pairs, every balance emptied before each. Target: within
// 1.3 times the reference at the paired median.
void BM_RecalcBesideReference(benchmark::State &state)
{
    testing_support::TestFiles f;
    {
        db::Database data = db::Database::open(f.dataPath());
        bench_support::fillLedger(data, 1000, 1000);
    }
    const auto empty = [&] {
        db::Database data = db::Database::open(f.dataPath());
        data.exec(QStringLiteral("UPDATE 顧客元帳 SET 残高 = NULL"));
        data.exec(QStringLiteral("UPDATE 顧客マスタ SET 残高 = NULL"));
    };
    QString left;  // what the first run left: every run must leave the same
    const auto same = [&](double ms) {
        db::Database data = db::Database::open(f.dataPath());
        const QString print = bench_support::balanceFingerprint(data);
        if (left.isEmpty())
            left = print;
        return print == left ? ms : -1;
    };
    bench_support::Pairs pairs(QStringLiteral("recalc"), QStringLiteral("reference"));
    for (auto _ : state) {
        const bool ok = pairs.run(
            state,
            [&] {
                empty();
                db::Database data = db::Database::open(f.dataPath());
                QElapsedTimer t;
                t.start();
                const maintenance::RecalcResult r = maintenance::Recalc残高(data);
                if (!r.ok() || r.walked != 1000)
                    return -1.0;
                return same(bench_support::msSince(t));
            },
            [&] {
                empty();
                return same(bench_support::referenceWalk(f.dataPath()));
            });
        if (!ok)
            break;
    }
    pairs.report(state);
}
BENCHMARK(BM_RecalcBesideReference)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();

// The full recalculation over the same 1,000,000 rows when every balance
// already holds (its usual case, a healthy ledger: nothing to write),
// beside a C read of the same rows in the ledger's index order, in
// alternating pairs. Target: within 1.3 times the read.
void BM_RecalcHeldBesideRead(benchmark::State &state)
{
    testing_support::TestFiles f;
    const auto recalc = [&] {
        db::Database data = db::Database::open(f.dataPath());
        QElapsedTimer t;
        t.start();
        const maintenance::RecalcResult r = maintenance::Recalc残高(data);
        if (!r.ok() || r.walked != 1000)
            return -1.0;
        return bench_support::msSince(t);
    };
    {
        db::Database data = db::Database::open(f.dataPath());
        bench_support::fillLedger(data, 1000, 1000);
    }
    if (recalc() < 0)
        state.SkipWithError("the first recalculation failed");
    QString held;
    {
        db::Database data = db::Database::open(f.dataPath());
        held = bench_support::balanceFingerprint(data);
    }
    // Every run must leave the balances as they were.
    const auto same = [&](double ms) {
        db::Database data = db::Database::open(f.dataPath());
        return bench_support::balanceFingerprint(data) == held ? ms : -1;
    };
    bench_support::Pairs pairs(QStringLiteral("recalc"), QStringLiteral("read"));
    for (auto _ : state) {
        if (!pairs.run(state, [&] { return same(recalc()); },
                       [&] { return bench_support::readInLedgerOrder(f.dataPath()); }))
            break;
    }
    pairs.report(state);
}
BENCHMARK(BM_RecalcHeldBesideRead)->Iterations(7)->Unit(benchmark::kMillisecond)->UseRealTime();

// The backup over disks of a data file with that ledger (200 customers)
// and its restore: each disk a folder, the drive a link set to the disk
// each prompt asks for. Prints the file's size, the disks and both times.
void BM_BackupOverDisksAndRestore(benchmark::State &state)
{
    testing_support::TestFiles f;
    core::Session s;
    s.gDataDB = db::Database::open(f.dataPath());
    s.gWorkDB = db::Database::open(f.workPath());
    s.paths.gDataFolder = f.dataFolder();
    s.paths.gDataDBPath = f.dataPath();
    s.paths.gWorkDBPath = f.workPath();
    fillLedger(s.gDataDB, 200, int(state.range(0)));
    QTemporaryDir media;
    const QString drive = media.path() + QStringLiteral("/drive");
    int disks = 0;
    maintenance::FddPrompts p;
    p.ask = [&](const maintenance::FddMessage &m) {
        if (m.box == maintenance::FddBox::SetDiskBackup || m.box == maintenance::FddBox::SetDiskRestore ||
            m.box == maintenance::FddBox::FirstDisk) {
            const int k = m.box == maintenance::FddBox::FirstDisk ? 1 : m.text.section(u'/', 0, 0).toInt();
            disks = std::max(disks, k);
            const QString disk = media.path() + QStringLiteral("/disk%1").arg(k);
            QDir().mkpath(disk);
            QFile::remove(drive);
            QFile::link(disk, drive);
        }
        return true;
    };
    bench_support::Iterations backup(QStringLiteral("backup")), restore(QStringLiteral("restore"));
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        maintenance::FDDBuckUp(s, drive + QLatin1Char('/'), p);
        backup.add(bench_support::msSince(t));
        t.restart();
        maintenance::ReadFromFDD(s, drive + QLatin1Char('/'), p);
        restore.add(bench_support::msSince(t));
    }
    state.counters["data_file_bytes"] = double(QFileInfo(f.dataPath()).size());
    state.counters["disks"] = disks;
    backup.report(state, QStringLiteral("backup"));
    restore.report(state, QStringLiteral("restore"));
}
BENCHMARK(BM_BackupOverDisksAndRestore)->Arg(100000)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
