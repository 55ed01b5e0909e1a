// Posting a slip and walking balances over large ledgers.
// (1) A 100-line slip saved for a billing customer with 100,000 ledger rows,
//     back-dated to the start of the last year: the rows all in that year
//     (every later balance of the customer moves) and spread over ten years
//     (the last year's tenth moves), beside the C rewrite of the same later
//     rows, in alternating pairs. Target: within 1.3 times the rewrite.
// (2) Every balance of 1,000,000 ledger rows of 1,000 billing customers
//     rewritten by the program's walk (one call per customer from its first
//     row), beside the reference walk on the SQLite C API over the same
//     table (bench/support/ledgerwalk.h), in alternating pairs, every
//     balance emptied before each. Target: within 1.3 times the reference.
// (3) The same walk over balances that already hold (the recalculation's
//     usual case: a healthy ledger, nothing to write), beside a C read of
//     the same rows in the ledger's index order, in alternating pairs.
//     Target: within 1.3 times the read.
// (4) That slip read back onto the screen's line table, and deleted again
//     (the tax row and the walk of the customer from its date included).
// Prints the figures.
#include "../support/iterations.h"
#include "../support/ledgerwalk.h"
#include "../support/pairs.h"
#include "tests/support/testfiles.h"
#include "core/balance.h"
#include "sales/slipdelete.h"
#include "sales/slipread.h"
#include "sales/slipsave.h"
#include "sales/worktables.h"

#include <QDir>
#include <QHash>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <cstdio>

namespace {

void BM_SaveBackDatedSlip(benchmark::State &state)
{
    testing_support::TestFiles f;  // fresh copies of the templates
    db::Database data = db::Database::open(f.dataPath());
    db::Database work = db::Database::open(f.workPath());
    const int years = int(state.range(0));
    bench_support::fillLedger(data, 1, 100000, years);
    core::Calc残高(data, QStringLiteral("顧客0"), QDateTime(QDate(2000, 1, 1), QTime(0, 0)));
    core::Settings s;
    core::WatchRecord w;
    int round = 0;
    const auto save = [&] {
        sales::Clear伝票明細(work);
        // Another quantity each time: the slip's total changes, so every
        // later balance moves.
        work.exec(QStringLiteral("UPDATE w売伝明細 SET 商品名 = '品' || 行番号, 商品コード = 行番号, 数量 = ?, 単価 = 150, "
                                 "金額 = 150 * ?, 単位 = '個'"),
                  {2 + round % 2, 2 + round % 2});
        ++round;
        sales::売上伝票 slip;
        slip.伝票番号 = QStringLiteral("500");
        slip.読込番号 = 500;
        slip.日付 = QDate(2007, 1, 1);
        slip.時刻 = QStringLiteral("09:00:00");
        slip.顧客名 = QStringLiteral("顧客0");
        slip.税区分 = QStringLiteral("外税");
        slip.税処理 = QStringLiteral("伝票");
        slip.税端数 = QStringLiteral("切り捨て");
        slip.税計 = db::Value(base::Currency::fromYen(1500));
        slip.入金 = db::Value(base::Currency::fromYen(1000));
        sales::SaveContext ctx{data, work, s, w};
        QElapsedTimer t;
        t.start();
        if (sales::Entry売上伝票(ctx, slip) != sales::SaveOutcome::Saved)
            return -1.0;
        return bench_support::msSince(t);
    };
    if (save() < 0)
        state.SkipWithError("the first save failed");
    bench_support::Pairs pairs(QStringLiteral("save"), QStringLiteral("rewrite"));
    for (auto _ : state) {
        if (!pairs.run(state, save, [&] {
                // The same later rows rewritten, each by one yen (a rewrite by
                // nothing would leave the pages as they were and write none);
                // the next save's walk moves them back.
                return bench_support::shiftLaterRows(f.dataPath(), QStringLiteral("顧客0"), QStringLiteral("2007-01-01 09:00:00"), 1);
            }))
            break;
    }
    pairs.report(state);
}
BENCHMARK(BM_SaveBackDatedSlip)->Arg(1)->Arg(10)->Iterations(11)->Unit(benchmark::kMillisecond)->UseRealTime();

// The back-dated 100-line slip of BM_SaveBackDatedSlip, saved once.
sales::売上伝票 savedSlip(db::Database &data, db::Database &work, const core::Settings &s, core::WatchRecord &w)
{
    sales::Clear伝票明細(work);
    work.exec(QStringLiteral("UPDATE w売伝明細 SET 商品名 = '品' || 行番号, 商品コード = 行番号, 数量 = 2, 単価 = 150, 金額 = 300, 単位 = '個'"));
    sales::売上伝票 slip;
    slip.伝票番号 = QStringLiteral("500");
    slip.日付 = QDate(2007, 1, 1);
    slip.顧客名 = QStringLiteral("顧客0");
    slip.税区分 = QStringLiteral("外税");
    slip.税処理 = QStringLiteral("伝票");
    slip.税端数 = QStringLiteral("切り捨て");
    slip.税計 = db::Value(base::Currency::fromYen(1500));
    slip.入金 = db::Value(base::Currency::fromYen(1000));
    sales::SaveContext ctx{data, work, s, w};
    sales::Entry売上伝票(ctx, slip);
    return slip;
}

void BM_ReadAndDeleteSlip(benchmark::State &state)
{
    testing_support::TestFiles f;  // fresh copies of the templates
    db::Database data = db::Database::open(f.dataPath());
    db::Database work = db::Database::open(f.workPath());
    bench_support::fillLedger(data, 1, 100000);
    core::Calc残高(data, QStringLiteral("顧客0"), QDateTime(QDate(2000, 1, 1), QTime(0, 0)));
    core::Settings s;
    core::WatchRecord w;
    bench_support::Iterations reads(QStringLiteral("read")), deletions(QStringLiteral("delete"));
    for (auto _ : state) {
        state.PauseTiming();
        const sales::売上伝票 saved = savedSlip(data, work, s, w);
        sales::売上伝票 shown;
        shown.伝票番号 = saved.伝票番号;
        state.ResumeTiming();
        QElapsedTimer t;
        t.start();
        if (!sales::Read売上伝票(data, work, s, 500, shown))
            state.SkipWithError("the read found no slip");
        reads.add(bench_support::msSince(t));
        t.start();
        if (sales::DeleteUden(data, s, 500, shown) != sales::DeleteOutcome::Deleted)
            state.SkipWithError("the deletion failed");
        deletions.add(bench_support::msSince(t));
    }
    reads.report(state, QStringLiteral("read"));
    deletions.report(state, QStringLiteral("delete"));
}
BENCHMARK(BM_ReadAndDeleteSlip)->Iterations(15)->Unit(benchmark::kMillisecond)->UseRealTime();

// Every stored balance emptied, so that each walk writes every row.
void emptyBalances(const QString &path)
{
    db::Database data = db::Database::open(path);
    data.exec(QStringLiteral("UPDATE 顧客元帳 SET 残高 = NULL"));
    data.exec(QStringLiteral("UPDATE 顧客マスタ SET 残高 = NULL"));
}

void BM_WalkEveryBalance(benchmark::State &state)
{
    testing_support::TestFiles f;  // fresh copies of the templates
    QStringList names;
    {
        db::Database data = db::Database::open(f.dataPath());
        bench_support::fillLedger(data, 1000, 1000);
        for (int c = 0; c < 1000; ++c)
            names << QStringLiteral("顧客%1").arg(c);
    }
    QString left;  // what the first walk left: every walk must leave the same
    const auto same = [&](double ms) {
        db::Database data = db::Database::open(f.dataPath());
        const QString print = bench_support::balanceFingerprint(data);
        if (left.isEmpty())
            left = print;
        return print == left ? ms : -1;
    };
    bench_support::Pairs pairs(QStringLiteral("walk"), QStringLiteral("baseline"));
    for (auto _ : state) {
        const bool ok = pairs.run(
            state,
            [&] {
                emptyBalances(f.dataPath());
                db::Database data = db::Database::open(f.dataPath());
                QElapsedTimer t;
                t.start();
                db::Transaction tr(data);
                for (const QString &n : names)
                    if (core::Calc残高(data, n, QDateTime(QDate(2000, 1, 1), QTime(0, 0))))
                        return -1.0;
                if (tr.commit())
                    return -1.0;
                return same(bench_support::msSince(t));
            },
            [&] {
                emptyBalances(f.dataPath());
                return same(bench_support::referenceWalk(f.dataPath()));
            });
        if (!ok)
            break;
    }
    pairs.report(state);
}
BENCHMARK(BM_WalkEveryBalance)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_WalkHeldBalances(benchmark::State &state)
{
    testing_support::TestFiles f;  // fresh copies of the templates
    QStringList names;
    for (int c = 0; c < 1000; ++c)
        names << QStringLiteral("顧客%1").arg(c);
    const QDateTime start(QDate(2000, 1, 1), QTime(0, 0));
    const auto walk = [&] {
        db::Database data = db::Database::open(f.dataPath());
        QElapsedTimer t;
        t.start();
        db::Transaction tr(data);
        for (const QString &n : names)
            if (core::Calc残高(data, n, start))
                return -1.0;
        if (tr.commit())
            return -1.0;
        return bench_support::msSince(t);
    };
    QString held;
    {
        db::Database data = db::Database::open(f.dataPath());
        bench_support::fillLedger(data, 1000, 1000);
    }
    if (walk() < 0)
        state.SkipWithError("the first walk failed");
    {
        db::Database data = db::Database::open(f.dataPath());
        held = bench_support::balanceFingerprint(data);
    }
    // Every walk must leave the balances as they were.
    const auto same = [&](double ms) {
        db::Database data = db::Database::open(f.dataPath());
        return bench_support::balanceFingerprint(data) == held ? ms : -1;
    };
    bench_support::Pairs pairs(QStringLiteral("walk"), QStringLiteral("read"));
    for (auto _ : state) {
        if (!pairs.run(state, [&] { return same(walk()); },
                       [&] { return bench_support::readInLedgerOrder(f.dataPath()); }))
            break;
    }
    pairs.report(state);
}
BENCHMARK(BM_WalkHeldBalances)->Iterations(7)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
